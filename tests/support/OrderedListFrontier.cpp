// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrderedListFrontier.h"

#include <algorithm>

// Keeps the cells in insertion order. Reset reserves room for the whole grid, so appending each
// cell once never reallocates. Remove shifts later cells down, keeping their order, and ignores an
// absent cell.
void TOrderedListFrontier::Reset(std::int32_t Rows, std::int32_t Cols)
{
    FEntries.clear();
    FEntries.reserve(static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Cols));
}

void TOrderedListFrontier::Remove(TCell Cell)
{
    const auto found = std::find(FEntries.begin(), FEntries.end(), Cell);
    if (found != FEntries.end())
        FEntries.erase(found);
}
