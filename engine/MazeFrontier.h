// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTCell.h"

#include <cstdint>
#include <vector>

// Two frontier containers with the same observable order: entries are
// appended at the end, reached by 0-based index, and a removal closes the gap
// keeping the later entries in order. The maze a seed gives depends on that
// order, so any faster container must agree with the plain list exactly.

// The plain ordered list: O(n) removal. Kept as the reference the fast one is
// tested and measured against.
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

// Order-preserving frontier with O(log n) indexing and removal. Every append
// gets the next sequence number; removed entries leave a hole, so the i-th
// live sequence number is the i-th entry of the list. Live numbers are bits
// in 64-bit words, and a Fenwick tree over the words' counts finds the word
// holding the i-th one. Buffers grow to the largest maze seen and are reused.
class TIndexedFrontier {
public:
    void Reset(std::int32_t Rows, std::int32_t Cols);
    std::int32_t Count() const { return FCount; }
    TCell At(std::int32_t Index) const;
    void Append(TCell Cell);
    void Remove(TCell Cell);

private:
    void AddToTree(std::size_t Word, std::int32_t Delta);
    // Where a cell's sequence number is kept: Row * Cols + Col.
    std::size_t Slot(TCell Cell) const
    {
        return static_cast<std::size_t>(Cell.Row) * static_cast<std::size_t>(FCols) +
               static_cast<std::size_t>(Cell.Col);
    }

    std::vector<TCell> FCellOfSeq;
    std::vector<std::int32_t> FSeqOfCell; // indexed by Row * Cols + Col
    std::vector<std::uint64_t> FLive;     // bit s set: sequence number s is on the list
    std::vector<std::int32_t> FTree;      // Fenwick tree, 1-based, over popcount(FLive[w])
    std::size_t FTopStep = 0;             // highest power of two <= number of words
    std::int32_t FCols = 0;
    std::int32_t FCount = 0;
    std::int32_t FAppended = 0;
};
