// SPDX-License-Identifier: GPL-3.0-or-later
#include "TSwapRemoveFrontier.h"

// Pairs a dense list of cells with a table of their slots, so removal needs no search; Reset must
// run first to size the table.
void TSwapRemoveFrontier::Reset(std::int32_t Rows, std::int32_t Cols)
{
    const std::size_t cells = static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Cols);
    FEntries.clear();
    FEntries.reserve(cells);
    if (FSlotOfCell.size() < cells)
        FSlotOfCell.resize(cells);
    FCols = Cols;
}

std::size_t TSwapRemoveFrontier::Key(TCell Cell) const
{
    return static_cast<std::size_t>(Cell.Row) * static_cast<std::size_t>(FCols) + static_cast<std::size_t>(Cell.Col);
}

void TSwapRemoveFrontier::Append(TCell Cell)
{
    FSlotOfCell[Key(Cell)] = Count();
    FEntries.push_back(Cell);
}

void TSwapRemoveFrontier::Remove(TCell Cell)
{
    const auto slot = static_cast<std::size_t>(FSlotOfCell[Key(Cell)]);
    // Removing A from A, B, C leaves C, B; C's slot must follow it, or its own removal would hit
    // the wrong entry.
    FEntries[slot] = FEntries.back();
    FSlotOfCell[Key(FEntries[slot])] = static_cast<std::int32_t>(slot);
    FEntries.pop_back();
}
