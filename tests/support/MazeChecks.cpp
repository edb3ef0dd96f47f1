// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeChecks.h"

#include "MazeInvariants.h"

#include <iomanip>
#include <optional>
#include <sstream>

namespace {

// Turns the optional fault found by the invariant checks into a GoogleTest result: no fault is
// success, and a fault without a cell is reported by its text alone. Both public checks pass their
// finder's answer straight through here.
testing::AssertionResult Verdict(const std::optional<TMazeFault>& Fault, const TMazeGrid& Grid)
{
    if (!Fault)
        return testing::AssertionSuccess();
    std::ostringstream text;
    text << Fault->What;
    if (const auto cell = Fault->Cell) {
        // Hex is switched on after the coordinates, so they stay decimal. The cast prints the byte
        // as a number, not a character.
        text << " at (" << cell->Row << ", " << cell->Col << "), byte 0x" << std::hex << std::setw(2)
             << std::setfill('0') << int(Grid[CellIndex(cell->Row, cell->Col)]);
    }
    return testing::AssertionFailure() << text.str();
}

} // namespace

testing::AssertionResult PassagesIntact(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    return Verdict(FindPassageFault(Grid, Rows, Cols), Grid);
}

testing::AssertionResult IsPerfectMaze(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    return Verdict(FindFreshMazeFault(Grid, Rows, Cols), Grid);
}
