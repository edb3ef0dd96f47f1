// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkedGridCases.h"

// Builds the table on the first call and returns the same vector from then on. In the trail case
// the marks cover (0, 0), (1, 0) and (1, 1), while the start is (0, 1).
const std::vector<TMarkedGridCase>& MarkedGridCases()
{
    static const std::vector<TMarkedGridCase> cases = {
        {"no marks", {"+--+--+--+", "|        |", "+--+--+  +", "|        |", "+--+--+--+"}, {0, 0}, {1, 0}, false},
        {"the route marked",
         {"+--+--+--+", "|** ** **|", "+--+--+  +", "|** ** **|", "+--+--+--+"},
         {0, 0},
         {1, 0},
         true},
        {"a trail off the route", {"+--+--+", "|**|  |", "+  +  +", "|** **|", "+--+--+"}, {0, 1}, {1, 1}, true},
        {"start on the goal", {"+--+", "|  |", "+--+"}, {0, 0}, {0, 0}, false},
    };
    return cases;
}
