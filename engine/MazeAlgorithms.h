// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CellSets.h"
#include "MazeGraph.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The algorithms that grow a perfect maze (a spanning tree of the topology's
// cells) and the braiding that opens some of its dead ends. Each draws only
// from the one random source (RandomBelow), in the order written here, so a
// maze is a function of the seed set before the call and the options.
//
// A draw "among m" is RandomBelow(m) and takes the m candidates in slot
// order (a cell's neighbours) or cell order (cells); it is drawn even when m
// is 1, unless said otherwise. N is the number of cells. A cell's "present
// neighbours" are its slots that hold a cell.
//
//   classic        The window's generator, on any topology. On the square
//                  shape without a mask GrowMaze calls MakeMaze itself and
//                  converts. Elsewhere its rule, generalised: the start is
//                  one draw among N (there is no rectangle to draw a row and
//                  a column from); the frontier is the same ordered list
//                  (appended in slot order, closing up on removal); each
//                  pass draws an entry among the list's length, joins it by
//                  a direction scan to a neighbour in the maze and runs on by
//                  scans to frontier neighbours, as MakeMaze does. A scan
//                  draws among the cell's SlotCount() slots (4 on the square,
//                  absent neighbours included, as today) and tries the slots
//                  from the drawn one upwards, wrapping. O(N log N).
//   backtracker    Depth first: the start is drawn among N; then the top of
//                  a stack draws among its unvisited present neighbours,
//                  opens to the one drawn and pushes it, or is popped when
//                  it has none. N draws. O(N).
//   kruskal        Every wall listed once, by its lower cell, then slot;
//                  shuffled by Fisher-Yates (for i = E-1 down to 1, swap i
//                  with the draw among i + 1); then opened in that order
//                  when it joins two trees (union-find). E - 1 draws.
//                  O(E alpha(N)).
//   prim           True Prim over random weights: the start is drawn among
//                  N; each time a cell joins, each wall to a present
//                  neighbour outside the tree, in slot order, gets a weight
//                  drawn among 2^16; the lightest wall whose far side is
//                  outside the tree opens next (equal weights: the earlier
//                  drawn first). O(E).
//   wilson         Uniform over all spanning trees: the root is drawn among
//                  N; then from each cell outside the tree, in cell order, a
//                  random walk (one draw among the present neighbours per
//                  step) runs until it meets the tree and its loop-erased path
//                  joins it. Expected cost: the walks' steps, O(N log N) on a
//                  grid; at 1024 x 1024, 7 steps a cell on the square (7.4
//                  million, 0.3 s) to 12 on triangles and polar.
//   aldous-broder  Uniform over all spanning trees: a random walk from a
//                  start drawn among N, one draw among the present neighbours
//                  per step, opening the wall into every cell it enters for
//                  the first time, until every cell is in. Expected cost:
//                  the cover time, O(N (log N)^2) steps on a grid; at 1024 x
//                  1024, 100 steps a cell on the square (1.5 s), 60 on hex
//                  and polar, 220 on triangles (2.3 * 10^8 steps, 3 s).
//   eller          Square only, row by row from the top: in a row, each wall
//                  from the left between cells of different sets opens on a
//                  draw among 2 equal to 1 (the last row opens them all,
//                  without draws); then, except in the last row, each cell
//                  from the left opens south on a draw among 2 equal to 1,
//                  and each set that opened none, in the order of its
//                  leftmost cell, opens south from the cell drawn among its
//                  cells of the row. O(N alpha(N)).
//   sidewinder     Square only: the top row is one open corridor, no draws;
//                  below, a run grows eastwards from the first column: at
//                  each cell but the row's last a draw among 2 either opens
//                  east (1) or closes the run (0); a closed run (and the run
//                  at the row's end) opens north from the cell drawn among
//                  its cells. O(N).
//   binary-tree    Square only: each cell in cell order opens north or east,
//                  a draw among 2 (0 north, 1 east) where it has both; the
//                  top row opens east and the last column north without
//                  draws. The top row and last column are open corridors. O(N).
//   hunt-and-kill  The walk from a start drawn among N draws among the
//                  unvisited present neighbours and moves there; when it
//                  has none, the hunt takes the first unvisited cell in
//                  cell order that has a visited neighbour, opens to the one
//                  drawn among its visited neighbours, and walks on from it.
//                  About N draws. Near-linear: two levels of bits find the
//                  hunt's cell.
//   growing-tree   Active cells, first the start drawn among N. Each pass
//                  picks one: with mix 0 < M < 100, a draw among 100 below M
//                  picks the newest, else a draw among the active count picks
//                  the cell at that place of the active array (cells join it
//                  at the end; a leaving cell's place goes to the last one);
//                  mix 100 always takes the newest and mix 0 always draws a
//                  place, without the draw among 100. The cell draws among
//                  its unvisited present neighbours, opens to it and adds
//                  it, or leaves when it has none. Mix 100 is exactly the
//                  backtracker. O(N).

enum class TAlgorithm : std::uint8_t {
    Classic,
    Backtracker,
    Kruskal,
    Prim,
    Wilson,
    AldousBroder,
    Eller,
    Sidewinder,
    BinaryTree,
    HuntAndKill,
    GrowingTree,
};

// Each algorithm's grow function, as GrowMaze calls it from the algorithm's
// row; Mix is read by growing-tree only.
void GrowClassic(TMazeGraph& Graph, std::int32_t Mix);
void GrowBacktracker(TMazeGraph& Graph, std::int32_t Mix);
void GrowKruskal(TMazeGraph& Graph, std::int32_t Mix);
void GrowPrim(TMazeGraph& Graph, std::int32_t Mix);
void GrowWilson(TMazeGraph& Graph, std::int32_t Mix);
void GrowAldousBroder(TMazeGraph& Graph, std::int32_t Mix);
void GrowEller(TMazeGraph& Graph, std::int32_t Mix);
void GrowSidewinder(TMazeGraph& Graph, std::int32_t Mix);
void GrowBinaryTree(TMazeGraph& Graph, std::int32_t Mix);
void GrowHuntAndKill(TMazeGraph& Graph, std::int32_t Mix);
void GrowGrowingTree(TMazeGraph& Graph, std::int32_t Mix);

struct TAlgorithmName {
    std::string_view Name;
    TAlgorithm Algorithm;
    void (*Grow)(TMazeGraph& Graph, std::int32_t Mix);
    // The shapes it grows: only the window's square grid without a mask
    // (its rows run east and its columns north), or every shape, masked or not.
    bool WindowGridOnly;
};

// The algorithms by the names a front end takes, classic (the default) first.
inline constexpr TAlgorithmName AlgorithmNames[] = {
    {"classic", TAlgorithm::Classic, GrowClassic, false},
    {"backtracker", TAlgorithm::Backtracker, GrowBacktracker, false},
    {"kruskal", TAlgorithm::Kruskal, GrowKruskal, false},
    {"prim", TAlgorithm::Prim, GrowPrim, false},
    {"wilson", TAlgorithm::Wilson, GrowWilson, false},
    {"aldous-broder", TAlgorithm::AldousBroder, GrowAldousBroder, false},
    {"eller", TAlgorithm::Eller, GrowEller, true},
    {"sidewinder", TAlgorithm::Sidewinder, GrowSidewinder, true},
    {"binary-tree", TAlgorithm::BinaryTree, GrowBinaryTree, true},
    {"hunt-and-kill", TAlgorithm::HuntAndKill, GrowHuntAndKill, false},
    {"growing-tree", TAlgorithm::GrowingTree, GrowGrowingTree, false},
};

const TAlgorithmName& AlgorithmRow(TAlgorithm Algorithm);
std::string_view AlgorithmName(TAlgorithm Algorithm);
std::optional<TAlgorithm> AlgorithmByName(std::string_view Name);

// Growing tree's share of newest picks, in percent.
inline constexpr std::int32_t MaxMix = 100;
inline constexpr std::int32_t DefaultMix = 50;

// Empty when Algorithm grows mazes on this topology, else one line naming
// the shapes it allows. The row-based ones (eller, sidewinder, binary-tree)
// grow one flat floor only.
std::string AlgorithmRefusal(TAlgorithm Algorithm, const TTopology& Topology);
// The same for a topology of Shape, masked or not, of Levels floors, before it is made.
std::string AlgorithmRefusal(TAlgorithm Algorithm, TShape Shape, bool Masked, std::int32_t Levels = 1);

// Grows a perfect maze on Graph, whose walls must all be closed, from the
// random source as it stands. The algorithm must allow the topology (see
// AlgorithmRefusal); Mix (0 .. MaxMix) is read by growing-tree only.
void GrowMaze(TMazeGraph& Graph, TAlgorithm Algorithm, std::int32_t Mix = DefaultMix);

// Kruskal's method (as kruskal above, the same draws) on a graph whose open
// passages Sets joins already: the walls listed are every slot of every
// cell (stairs too) when Taken is empty, else the sides of the cells that
// Taken (by cell) leaves free, on both of their cells.
void GrowKruskalAround(TMazeGraph& Graph, TCellSets& Sets, std::span<const std::uint8_t> Taken);

// The classic rule from a given start cell, without the start's draw: what
// GrowMaze runs for classic after drawing the start.
void GrowClassicFrom(TMazeGraph& Graph, TCellId Start);

// Braiding percent: 0 keeps the maze perfect, 100 opens every dead end that can be opened.
inline constexpr std::int32_t MaxBraid = 100;

// Opens walls of dead ends (cells with one passage) of a perfect maze.
// Only dead ends with a wall to a neighbour count: a cell with a single
// neighbour in the shape stays a dead end. A wall is a side (links are never
// opened) and no side of a weave's crossing (IsCrossing), whose corridors
// take all four. Of these D dead ends, T =
// floor(D * Percent / 100) must go. They are shuffled (Fisher-Yates from the
// cell order: for i = D-1 down to 1, swap i with the draw among i + 1) and
// taken in turn while fewer than T are gone; one that is no longer a dead
// end is skipped; otherwise it opens one wall, drawn among its walls to dead
// ends if it has any, else among all its walls. Opening a wall between two
// dead ends removes both, so the result removes exactly T dead ends, or T + 1
// when the last wall opened joined two of them. Returns how many went.
std::int32_t BraidMaze(TMazeGraph& Graph, std::int32_t Percent);
