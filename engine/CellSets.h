// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ShapeRules.h"

#include <cstdint>
#include <utility>
#include <vector>

// Disjoint sets of cells, with path halving and union by size. One array:
// a cell's parent, or for a set's root minus the set's size.
class TCellSets {
public:
    explicit TCellSets(std::int32_t Cells)
        : FParent(static_cast<std::size_t>(Cells), -1)
    {
    }
    TCellId Find(TCellId Cell)
    {
        while (FParent[Index(Cell)] >= 0) {
            const TCellId parent = FParent[Index(Cell)];
            if (FParent[Index(parent)] >= 0)
                FParent[Index(Cell)] = FParent[Index(parent)];
            Cell = parent;
        }
        return Cell;
    }
    // False when the two were in one set already.
    bool Join(TCellId A, TCellId B)
    {
        A = Find(A);
        B = Find(B);
        if (A == B)
            return false;
        if (FParent[Index(A)] > FParent[Index(B)])
            std::swap(A, B);
        FParent[Index(A)] += FParent[Index(B)];
        FParent[Index(B)] = A;
        return true;
    }

private:
    static std::size_t Index(TCellId Cell) { return static_cast<std::size_t>(Cell); }

    std::vector<TCellId> FParent;
};
