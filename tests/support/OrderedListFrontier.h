// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTCell.h"

#include <cstdint>
#include <vector>

// The frontier as a plain ordered list, O(n) removal: the reference the
// generator's indexed frontier is tested and measured against. It runs the
// same generator code (TMazeGenerator) and must grow the same mazes.
class TOrderedListFrontier {
public:
    void Reset(std::int32_t Rows, std::int32_t Cols);
    std::int32_t Count() const { return static_cast<std::int32_t>(FEntries.size()); }
    TCell At(std::int32_t Index) const { return FEntries[static_cast<std::size_t>(Index)]; }
    void Append(TCell Cell) { FEntries.push_back(Cell); }
    void Remove(TCell Cell);

private:
    std::vector<TCell> FEntries;
};
