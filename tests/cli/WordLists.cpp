// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordLists.h"

#include "MazeAlgorithms.h"
#include "MazeAnalysis.h"
#include "MazeStyle.h"
#include "PageLayout.h"

#include <algorithm>

namespace {

// Copies the Name of each entry in a table and sorts the copies, so that the lists
// ProgramWordLists returns do not depend on the order of the program's tables. Duplicates would be
// kept.
template <typename TRange>
std::vector<std::string> SortedNames(const TRange& Names)
{
    std::vector<std::string> words;
    for (const auto& entry : Names)
        words.emplace_back(entry.Name);
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

std::vector<TWordList> ProgramWordLists()
{
    return {
        {"--shape", SortedNames(ShapeNames)},
        {"--algorithm", SortedNames(AlgorithmNames)},
        {"--difficulty", SortedNames(DifficultyNames)},
        {"--paper", SortedNames(PaperSheets())},
    };
}
