// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeFrontier.h"

#include <algorithm>
#include <bit>

namespace {

// Position of the k-th (0-based) set bit of word; word has more than k bits set.
int SelectBit(std::uint64_t word, int k)
{
    int base = 0;
    for (int width : {32, 16, 8}) {
        const std::uint64_t lowMask = (std::uint64_t{1} << width) - 1;
        const int lowCount = std::popcount(word & lowMask);
        if (k >= lowCount) {
            k -= lowCount;
            word >>= width;
            base += width;
        } else {
            word &= lowMask;
        }
    }
    for (; k > 0; --k)
        word &= word - 1;
    return base + std::countr_zero(word);
}

} // namespace

void TIndexedFrontier::Reset(std::int32_t Rows, std::int32_t Cols)
{
    // Each cell is appended at most once per maze, so Rows * Cols numbers suffice.
    const std::size_t cells = static_cast<std::size_t>(Rows) * static_cast<std::size_t>(Cols);
    const std::size_t words = (cells + 63) / 64;
    if (FCellOfSeq.size() < cells) {
        FCellOfSeq.resize(cells);
        FSeqOfCell.resize(cells);
    }
    FLive.assign(words, 0);
    FTree.assign(words + 1, 0);
    FTopStep = std::bit_floor(words);
    FCols = Cols;
    FCount = 0;
    FAppended = 0;
}

void TIndexedFrontier::AddToTree(std::size_t Word, std::int32_t Delta)
{
    for (std::size_t i = Word + 1; i < FTree.size(); i += i & (~i + 1))
        FTree[i] += Delta;
}

TCell TIndexedFrontier::At(std::int32_t Index) const
{
    // Descend the Fenwick tree to the word holding the Index-th live number.
    std::size_t word = 0;
    std::int32_t rest = Index;
    for (std::size_t step = FTopStep; step > 0; step >>= 1) {
        const std::size_t next = word + step;
        if (next < FTree.size() && FTree[next] <= rest) {
            word = next;
            rest -= FTree[next];
        }
    }
    const std::size_t seq = word * 64 + static_cast<std::size_t>(SelectBit(FLive[word], rest));
    return FCellOfSeq[seq];
}

void TIndexedFrontier::Append(TCell Cell)
{
    const auto seq = static_cast<std::size_t>(FAppended++);
    FCellOfSeq[seq] = Cell;
    FSeqOfCell[Slot(Cell)] = static_cast<std::int32_t>(seq);
    FLive[seq / 64] |= std::uint64_t{1} << (seq % 64);
    AddToTree(seq / 64, +1);
    ++FCount;
}

void TIndexedFrontier::Remove(TCell Cell)
{
    const auto seq = static_cast<std::size_t>(FSeqOfCell[Slot(Cell)]);
    FLive[seq / 64] &= ~(std::uint64_t{1} << (seq % 64));
    AddToTree(seq / 64, -1);
    --FCount;
}
