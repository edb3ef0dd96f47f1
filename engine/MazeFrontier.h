// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UTCell.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The generator's frontier: entries are appended at the end, reached by
// 0-based index, and a removal closes the gap keeping the later entries in
// order, as an ordered list does. The maze a seed gives depends on that
// order, so this container must agree with a plain list exactly (the tests
// hold it against one).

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
