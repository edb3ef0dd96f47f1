// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTCell.h"

#include <cstdint>
#include <vector>

// The cheapest frontier there is: removal moves the last entry into the gap.
// It changes the order of the entries, and so the mazes a seed gives, which is
// why it lives only here, as the lower bound the shipped frontier is timed
// against.
class TSwapRemoveFrontier {
public:
    void Reset(std::int32_t Rows, std::int32_t Cols);
    std::int32_t Count() const { return static_cast<std::int32_t>(FEntries.size()); }
    TCell At(std::int32_t Index) const { return FEntries[static_cast<std::size_t>(Index)]; }
    void Append(TCell Cell);
    void Remove(TCell Cell);

private:
    std::size_t Key(TCell Cell) const;

    std::vector<TCell> FEntries;
    std::vector<std::int32_t> FSlotOfCell; // indexed by Row * Cols + Col
    std::int32_t FCols = 0;
};
