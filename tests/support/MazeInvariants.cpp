// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeInvariants.h"

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Finds the first broken rule in a maze grid and returns it as a TMazeFault, or nullopt if the
// rules hold. FindFreshMazeFault checks passages first, then stray bytes and the flag total, and
// last whether all cells are reached; the later steps rely on the earlier ones. These names are
// indexed by TDirection, so their order must match its values.
constexpr const char* DirName[] = {"east", "north", "west", "south"};

std::optional<TMazeFault> Fault(std::string What, std::int32_t Row, std::int32_t Col)
{
    return TMazeFault{std::move(What), TCell{Row, Col}};
}

// The first nonzero byte of columns From .. MaxGridSide - 1 of one row, or -1.
// memcmp first: the fuzzer runs this over the whole store after every new maze.
std::int32_t FirstNonzeroFrom(const TMazeGrid& Grid, std::int32_t Row, std::int32_t From)
{
    static const std::uint8_t zeros[MaxGridSide] = {};
    const std::uint8_t* row = Grid.data() + CellIndex(Row, 0);
    // When From equals MaxGridSide the length is 0, memcmp reports equality and the row has no
    // outside part to fault. Past this test a nonzero byte exists, so the scan below needs no
    // bound.
    if (std::memcmp(row + From, zeros, static_cast<std::size_t>(MaxGridSide - From)) == 0)
        return -1;
    std::int32_t c = From;
    while (row[c] == 0)
        ++c;
    return c;
}

// Flood fill from (0, 0). The neighbour is used without a bounds check, so FindPassageFault must
// have passed first, and the rectangle must hold at least one cell.
std::optional<TMazeFault> FindUnreachedCell(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    const std::int64_t cells = std::int64_t{Rows} * Cols;
    // Packs the rectangle with Cols cells to a row, apart from the store's own CellIndex: in a 2 x
    // 3 maze, (1, 2) becomes 5.
    auto index = [Cols](std::int32_t r, std::int32_t c) {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(Cols) + static_cast<std::size_t>(c);
    };
    std::vector<bool> seen(static_cast<std::size_t>(cells), false);
    std::vector<TCell> todo{{0, 0}};
    seen[0] = true;
    std::int64_t reached = 1;
    while (!todo.empty()) {
        const TCell at = todo.back();
        todo.pop_back();
        for (TDirection d = drEast; d <= drSouth; ++d) {
            if ((Grid[CellIndex(at.Row, at.Col)] & PassageFlag(d)) == 0)
                continue;
            const TCell next{at.Row + DirRow[d], at.Col + DirCol[d]};
            if (!seen[index(next.Row, next.Col)]) {
                seen[index(next.Row, next.Col)] = true;
                ++reached;
                todo.push_back(next);
            }
        }
    }
    if (reached == cells)
        return std::nullopt;
    // Fewer cells reached than exist means an unseen one is there to stop the loop. Division and
    // remainder by Cols undo the packing: 5 with 3 columns is row 1, column 2.
    std::size_t first = 0;
    while (seen[first])
        ++first;
    return Fault("only " + std::to_string(reached) + " of " + std::to_string(cells) +
                     " cells reached from (0, 0), the first one missed",
                 static_cast<std::int32_t>(first / static_cast<std::size_t>(Cols)),
                 static_cast<std::int32_t>(first % static_cast<std::size_t>(Cols)));
}

} // namespace

std::optional<TMazeFault> FindPassageFault(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    for (std::int32_t r = 0; r < Rows; ++r) {
        for (std::int32_t c = 0; c < Cols; ++c) {
            const std::uint8_t cell = Grid[CellIndex(r, c)];
            if ((cell & cfPassages) == 0)
                continue;
            for (TDirection d = drEast; d <= drSouth; ++d) {
                if ((cell & PassageFlag(d)) == 0)
                    continue;
                const std::int32_t nr = r + DirRow[d], nc = c + DirCol[d];
                // Must come before the partner test, which reads the neighbour's byte. A byte just
                // beyond the rectangle may still lie in the store, so reading it would not reveal
                // the fault.
                if (!InGrid(nr, nc, Rows, Cols))
                    return Fault(std::string("a passage leads out of the maze going ") + DirName[d], r, c);
                if ((Grid[CellIndex(nr, nc)] & PassageFlag(Opposite(d))) == 0)
                    return Fault(std::string("a passage going ") + DirName[d] + " lacks its partner flag", r, c);
            }
        }
    }
    return std::nullopt;
}

std::optional<TMazeFault> FindFreshMazeFault(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    if (auto fault = FindPassageFault(Grid, Rows, Cols))
        return fault;
    std::int64_t flags = 0;
    for (std::int32_t r = 0; r < MaxGridSide; ++r) {
        // Where the outside begins in this row. For a 2 x 3 maze, rows 0 and 1 are outside from
        // column 3, and from row 2 on the whole row is outside.
        const std::int32_t outsideFrom = r < Rows ? Cols : 0;
        for (std::int32_t c = 0; c < outsideFrom; ++c) {
            const std::uint8_t cell = Grid[CellIndex(r, c)];
            if (cell & ~cfPassages)
                return Fault("a fresh maze carries a mark", r, c);
            flags += std::popcount(static_cast<unsigned>(cell));
        }
        if (const std::int32_t c = FirstNonzeroFrom(Grid, r, outsideFrom); c >= 0)
            return Fault("a nonzero byte outside the maze", r, c);
    }
    const std::int64_t cells = std::int64_t{Rows} * Cols;
    // Each passage sets one flag in both its cells, so a 2 x 3 maze with 5 passages must hold 10
    // flags. The total belongs to no single cell, hence the fault without one.
    if (flags != 2 * (cells - 1))
        return TMazeFault{std::to_string(flags) + " passage flags in a fresh maze, expected " +
                              std::to_string(2 * (cells - 1)) + " (R*C - 1 passages)",
                          std::nullopt};
    // With R*C - 1 passages, connected means a spanning tree.
    return FindUnreachedCell(Grid, Rows, Cols);
}
