// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UMakeMaze.h"
#include "URandom.h"
#include "UTCell.h"

#include <algorithm>
#include <cstdint>

// The growing of one maze, over any frontier container that keeps the order
// of an ordered list (see MazeFrontier.h). MakeMaze runs it with the indexed
// frontier; the tests and benchmarks also run it with the plain list.
template <class TFrontier>
class TMazeGenerator {
public:
    // Grows a maze in the caller's grid, whose bytes hold the passage flags together with two
    // working marks, visited and frontier. Run picks a random frontier cell, GrowFrom joins it and
    // wanders on from there until it is stuck, and Run picks again until the frontier is empty.
    // Each cell after the first joins through exactly one passage, so no loops arise. The frontier
    // mark and the frontier container must change together, and the order of draws and appends
    // decides which maze a seed gives.
    TMazeGenerator(TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols, TFrontier& Frontier,
                   const TPassageOpened& Opened = {})
        : FGrid(Grid)
        , FRows(Rows)
        , FCols(Cols)
        , FFrontier(Frontier)
        , FOpened(Opened)
    {
    }

    void Run()
    {
        // Marks left from an earlier maze would make AddFrontier pass over cells.
        std::fill(FGrid.begin(), FGrid.end(), std::uint8_t{0});
        const std::int32_t r0 = RandomBelow(FRows);
        const std::int32_t c0 = RandomBelow(FCols);
        // The first cell is visited without ever being on the frontier and opens no passage. In a
        // grid of one cell the frontier stays empty and the loop never runs.
        Cell(r0, c0) |= cfVisited;
        FFrontier.Reset(FRows, FCols);
        AddFrontier(r0, c0);
        while (FFrontier.Count() > 0) {
            // Copy the entry: GrowFrom removes it at once.
            const TCell picked = FFrontier.At(RandomBelow(FFrontier.Count()));
            GrowFrom(picked.Row, picked.Col);
        }
        ClearMarks(FGrid, FRows, FCols);
    }

private:
    std::uint8_t& Cell(std::int32_t Row, std::int32_t Col) { return FGrid[CellIndex(Row, Col)]; }

    bool NeighbourHas(std::int32_t Row, std::int32_t Col, TDirection Dir, std::uint8_t Flags)
    {
        const std::int32_t r = Row + DirRow[Dir], c = Col + DirCol[Dir];
        return InGrid(r, c, FRows, FCols) && (Cell(r, c) & Flags) != 0;
    }

    void AddFrontier(std::int32_t Row, std::int32_t Col)
    {
        // The fixed order of directions sets the order of the list. Testing both marks keeps a
        // cell from being appended twice.
        for (TDirection d = drEast; d <= drSouth; ++d) {
            const std::int32_t r = Row + DirRow[d], c = Col + DirCol[d];
            if (InGrid(r, c, FRows, FCols) && (Cell(r, c) & (cfVisited | cfFrontier)) == 0) {
                Cell(r, c) |= cfFrontier;
                FFrontier.Append(TCell{r, c});
            }
        }
    }

    void RemoveFrontier(std::int32_t Row, std::int32_t Col)
    {
        // The exclusive or clears the mark only if it is set, so the cell must be on the frontier.
        Cell(Row, Col) ^= cfFrontier;
        FFrontier.Remove(TCell{Row, Col});
    }

    void OpenPassage(std::int32_t Row, std::int32_t Col, TDirection Dir)
    {
        Cell(Row, Col) |= PassageFlag(Dir);
        Cell(Row + DirRow[Dir], Col + DirCol[Dir]) |= PassageFlag(Opposite(Dir));
        if (FOpened)
            FOpened({Row, Col}, Dir);
    }

    void JoinMaze(std::int32_t Row, std::int32_t Col, TDirection Dir)
    {
        RemoveFrontier(Row, Col);
        Cell(Row, Col) |= cfVisited;
        if (Dir != drNone) {
            OpenPassage(Row, Col, Dir);
            return;
        }
        // One draw picks where the round of directions starts: 3 tries 3, 0, 1, 2. A frontier cell
        // has a visited neighbour, so the round finds one.
        const std::int32_t s = RandomBelow(4);
        for (std::int32_t i = 0; i < 4; ++i) {
            const TDirection d = (s + i) % 4;
            if (NeighbourHas(Row, Col, d, cfVisited)) {
                OpenPassage(Row, Col, d);
                return;
            }
        }
    }

    void GrowFrom(std::int32_t Row, std::int32_t Col)
    {
        // Joining comes first: it takes the cell off the frontier and marks it visited before its
        // neighbours are added.
        JoinMaze(Row, Col, drNone);
        AddFrontier(Row, Col);
        // AddFrontier has just marked every unvisited neighbour, so the walk ends only where none
        // is left. That last round still uses up a draw.
        for (bool moved = true; moved;) {
            moved = false;
            const std::int32_t s = RandomBelow(4);
            for (std::int32_t i = 0; i < 4 && !moved; ++i) {
                const TDirection d = (s + i) % 4;
                if (NeighbourHas(Row, Col, d, cfFrontier)) {
                    Row += DirRow[d];
                    Col += DirCol[d];
                    // Row and Col are already the new cell, so the passage opens back towards the
                    // cell just left. No direction is drawn for it.
                    JoinMaze(Row, Col, Opposite(d));
                    AddFrontier(Row, Col);
                    moved = true;
                }
            }
        }
    }

    TMazeGrid& FGrid;
    const std::int32_t FRows;
    const std::int32_t FCols;
    TFrontier& FFrontier;
    const TPassageOpened FOpened; // a copy: callers may pass a temporary
};
