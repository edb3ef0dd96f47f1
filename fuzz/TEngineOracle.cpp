// SPDX-License-Identifier: GPL-3.0-or-later
#include "TEngineOracle.h"

#include "MazeInvariants.h"
#include "RandomDraws.h"
#include "URandom.h"
#include "UTCell.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Judges engine calls by predicting their effect on a second grid and comparing the bytes. NewMaze
// accepts a grid after checking its draws and structure, then copies it into FShadow; Step, Clear
// and Solve run the engine on FGrid, apply the expected change to FShadow and compare the two.
// Solve also maps what the search could reach from the shadow as it stood before the call, so its
// shadow update has to wait until that map exists. RandomSeed is shared with the engine and is
// read around calls to count draws. NewMaze has to come first, since the other operations rely on
// its size, seed and copies.
constexpr std::uint8_t InReach = 0x01;
constexpr std::uint8_t OnRoute = 0x02;
// Lies outside the direction values, so a cell with no recorded parent can't be mistaken for one
// entered by a real direction.
constexpr std::uint8_t NoParent = 0xFF;
constexpr std::uint8_t Marks = cfVisited | cfFrontier | cfPath;
// Doubles as the goal index for a goal outside the store, as it is one past the last cell.
constexpr std::size_t StoreCells = std::size_t{MaxGridSide} * MaxGridSide;

// Undoes CellIndex, relying on MaxGridSide being a power of two: with a side of 1024, index 2053
// is row 2, column 5.
std::int32_t RowOf(std::size_t Cell)
{
    return static_cast<std::int32_t>(Cell >> GridRowShift);
}
std::int32_t ColOf(std::size_t Cell)
{
    return static_cast<std::int32_t>(Cell & (MaxGridSide - 1));
}

// Does no bounds check. Callers either test InStore first or step back to a parent that MapReach
// already visited.
std::size_t Neighbour(std::size_t Cell, TDirection Dir)
{
    return CellIndex(RowOf(Cell) + DirRow[Dir], ColOf(Cell) + DirCol[Dir]);
}

bool InStore(std::int32_t Row, std::int32_t Col)
{
    return InGrid(Row, Col, MaxGridSide, MaxGridSide);
}

} // namespace

TEngineOracle::TEngineOracle()
    : FGrid(std::make_unique<TMazeGrid>())
    , FShadow(std::make_unique<TMazeGrid>())
    , FFresh(std::make_unique<TMazeGrid>())
    , FScratch(std::make_unique<TMazeGrid>())
    , FParentDir(std::make_unique<TMazeGrid>())
{
    // FFresh needs no fill here because NewMaze overwrites it whole before Rebuild compares
    // against it.
    FGrid->fill(0);
    FShadow->fill(0);
    FScratch->fill(0);
    FParentDir->fill(NoParent);
}

// Keeps the pointer, not a copy, so Name must outlive the checks that follow; string literals do.
void TEngineOracle::BeginOp(std::int32_t Index, const char* Name)
{
    FOpIndex = Index;
    FOpName = Name;
}

void TEngineOracle::Fail(const char* What, std::size_t Cell) const
{
    std::fprintf(stderr,
                 "ENGINE INVARIANT BROKEN: %s at cell (%d, %d), byte 0x%02x, expected 0x%02x\n"
                 "  op #%d %s, maze %d x %d, maze seed %u, walker (%d, %d)\n",
                 What, RowOf(Cell), ColOf(Cell), (*FGrid)[Cell], (*FShadow)[Cell], FOpIndex, FOpName, FRows, FCols,
                 FSeed, FWalkerRow, FWalkerCol);
    // Stops the process on the spot, so libFuzzer keeps the input and no later operation runs on a
    // grid known to be wrong.
    __builtin_trap();
}

void TEngineOracle::Fail(const char* What) const
{
    std::fprintf(stderr, "ENGINE INVARIANT BROKEN: %s\n  op #%d %s, maze %d x %d, maze seed %u, walker (%d, %d)\n",
                 What, FOpIndex, FOpName, FRows, FCols, FSeed, FWalkerRow, FWalkerCol);
    __builtin_trap();
}

void TEngineOracle::Fail(const TMazeFault& Fault) const
{
    // No else is needed, because the overload called here never returns.
    if (Fault.Cell)
        Fail(Fault.What.c_str(), CellIndex(Fault.Cell->Row, Fault.Cell->Col));
    Fail(Fault.What.c_str());
}

// Leaves the walker where it was, so after a smaller maze it may stand outside the rectangle; Step
// allows for that.
void TEngineOracle::NewMaze(std::int32_t Rows, std::int32_t Cols, std::uint32_t Seed)
{
    FRows = Rows;
    FCols = Cols;
    FSeed = Seed;
    // The engine draws from this global, so it must be set before MakeMaze for the maze to depend
    // on Seed alone.
    RandomSeed = Seed;
    MakeMaze(*FGrid, Rows, Cols);
    FSeedAfterMaze = RandomSeed;
    CheckFreshMaze(Seed);
    *FFresh = *FGrid;
    *FShadow = *FGrid;
    // A new maze must leave zeros outside its rectangle, so marks excused for earlier searches are
    // no longer allowed.
    FOutsideStarts.clear();
    FOutsideRowsEnd = 0;
    CheckInvariants(MaxGridSide);
}

void TEngineOracle::Rebuild(std::uint8_t Junk)
{
    // Junk in every byte shows up any cell that MakeMaze reads before writing or fails to reset,
    // inside the maze or out.
    FGrid->fill(Junk);
    RandomSeed = FSeed;
    MakeMaze(*FGrid, FRows, FCols);
    if (RandomSeed != FSeedAfterMaze)
        Fail("the same seed and size drew a different number of times");
    if (std::memcmp(FGrid->data(), FFresh->data(), StoreCells) != 0)
        Fail("the same seed and size over a filled store gave another grid");
    *FShadow = *FGrid;
    FOutsideStarts.clear();
    FOutsideRowsEnd = 0;
    CheckInvariants(MaxGridSide);
}

void TEngineOracle::PlaceWalker(TCell Cell)
{
    FWalkerRow = Cell.Row;
    FWalkerCol = Cell.Col;
}

void TEngineOracle::Step(TDirection Dir)
{
    const bool inside = InGrid(FWalkerRow, FWalkerCol, FRows, FCols);
    // Needs the walker inside the store, though not inside the maze, because the index is used
    // unchecked.
    const std::size_t from = CellIndex(FWalkerRow, FWalkerCol);
    const bool open = ((*FShadow)[from] & PassageFlag(Dir)) != 0;
    std::int32_t row = FWalkerRow, col = FWalkerCol;
    const std::uint32_t seed = RandomSeed;
    // Works on copies of the position, so the engine's answer can be compared with the one worked
    // out here.
    const bool moved = StepWalker(*FGrid, row, col, Dir);
    if (RandomSeed != seed)
        Fail("the walker drew from the random source");
    if (moved != open)
        Fail(open ? "the walker did not pass an open passage" : "the walker went through a wall");
    if (open) {
        if (!inside)
            Fail("a walker outside the maze found a passage");
        const std::int32_t toRow = FWalkerRow + DirRow[Dir], toCol = FWalkerCol + DirCol[Dir];
        if (!InGrid(toRow, toCol, FRows, FCols))
            Fail("the walker left the maze");
        const std::size_t to = CellIndex(toRow, toCol);
        // Stepping onto a marked cell counts as turning back and flips the mark on the cell being
        // left. Being a flip, it also sets the mark if that cell had none. The target ends up
        // marked either way.
        if ((*FShadow)[to] & cfPath)
            (*FShadow)[from] ^= cfPath;
        (*FShadow)[to] |= cfPath;
        FWalkerRow = toRow;
        FWalkerCol = toCol;
    }
    if (row != FWalkerRow || col != FWalkerCol)
        Fail("the walker ended on the wrong cell");
    CheckMatchesShadow(CheckedRows());
    CheckInvariants(CheckedRows());
}

void TEngineOracle::Clear(std::int32_t Rows, std::int32_t Cols)
{
    ClearMarks(*FGrid, Rows, Cols);
    // Sizes of 0 or -1 skip the loops, so the call must then change nothing. Passages survive; the
    // other bits go.
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Cols; ++c)
            (*FShadow)[CellIndex(r, c)] &= cfPassages;
    CheckMatchesShadow(CheckedRows());
    // Holds only when the cleared rectangle covers the maze; a smaller one may rightly leave marks
    // behind.
    if (Rows >= FRows && Cols >= FCols && MazeHasMark(Marks))
        Fail("marks survived ClearMarks");
    CheckInvariants(CheckedRows());
}

void TEngineOracle::Solve(TCell Start, TCell Goal)
{
    // Must be read before the search, which sets cfVisited itself.
    const bool clean = !MazeHasMark(cfVisited);
    const std::size_t start = CellIndex(Start.Row, Start.Col);
    const bool goalInStore = InStore(Goal.Row, Goal.Col);
    const std::size_t goal = goalInStore ? CellIndex(Goal.Row, Goal.Col) : StoreCells;
    const std::uint32_t seedBefore = RandomSeed;
    const bool found = SolveMaze(*FGrid, Start.Row, Start.Col, Goal.Row, Goal.Col);

    // The search may enter the start and, through passages, cells it had not
    // visited before; in a perfect maze those form a tree hanging from the start.
    MapReach(start);
    const bool reachable = goalInStore && ((*FScratch)[goal] & InReach) != 0;
    if (found != reachable)
        Fail(found ? "the solver reported a goal it cannot reach" : "the solver missed a reachable goal");
    // Solver and map agree by now, so this catches a maze whose passages fail to connect two of
    // its own cells.
    if (!found && clean && InGrid(Start.Row, Start.Col, FRows, FCols) && InGrid(Goal.Row, Goal.Col, FRows, FCols))
        Fail("the solver failed between two cells of a clean maze");
    if (found)
        MarkRoute(start, goal);

    // Which cells were entered is the draws' choice; everything else follows.
    std::int64_t entered = 0;
    for (const std::size_t cell : FReach) {
        // The start counts as entered without a look at its bit. If the engine left it unmarked,
        // the shadow comparison below reports it.
        const bool wasEntered = cell == start || ((*FGrid)[cell] & cfVisited) != 0;
        if (!wasEntered) {
            if (!found)
                Fail("a failed search left a reachable cell unentered", cell);
            continue;
        }
        // FParentDir holds the direction taken into the cell, so its opposite leads back to the
        // parent: a cell entered going east has its parent to the west.
        if (cell != start && !((*FGrid)[Neighbour(cell, Opposite((*FParentDir)[cell]))] & cfVisited))
            Fail("the solver entered a cell without entering the way to it", cell);
        ++entered;
        // Entered cells off the route lose an older cfPath, and cells not entered keep their
        // bytes. After a failed search no cell is on the route.
        const bool route = ((*FScratch)[cell] & OnRoute) != 0;
        (*FShadow)[cell] = static_cast<std::uint8_t>((((*FShadow)[cell] | cfVisited) & ~cfPath) | (route ? cfPath : 0));
    }
    if (found && !((*FGrid)[goal] & cfVisited))
        Fail("the solver reported the goal without entering it", goal);
    // Recorded before the checks below, because CheckedRows and CheckInvariants both consult it.
    // Repeated starts may add duplicates, which do no harm.
    if (!InGrid(Start.Row, Start.Col, FRows, FCols)) {
        FOutsideStarts.push_back(start);
        FOutsideRowsEnd = std::max(FOutsideRowsEnd, Start.Row + 1);
    }
    CheckMatchesShadow(CheckedRows());
    // Three cells entered with the goal last make two draws, three entered in vain make three, and
    // a start that is also the goal makes none.
    const std::int64_t draws = entered - (found ? 1 : 0);
    if (RandomSeed != SeedAfterDraws(seedBefore, static_cast<std::uint64_t>(draws)))
        Fail("the solver did not draw once per cell entered (less the goal)");
    ForgetReach();
    CheckInvariants(CheckedRows());
}

// Breadth-first search with FReach as both queue and result. It expects FScratch to be zero, which
// ForgetReach restores. The start is taken even if already visited; other visited cells block the
// way.
void TEngineOracle::MapReach(std::size_t Start)
{
    FReach.clear();
    FReach.push_back(Start);
    (*FScratch)[Start] = InReach;
    // Goes by index because push_back may move the vector's storage while the loop runs.
    for (std::size_t next = 0; next < FReach.size(); ++next) {
        const std::size_t cell = FReach[next];
        for (TDirection d = drEast; d <= drSouth; ++d) {
            if (((*FShadow)[cell] & PassageFlag(d)) == 0)
                continue;
            if (!InStore(RowOf(cell) + DirRow[d], ColOf(cell) + DirCol[d]))
                Fail("a passage leads out of the store", cell);
            const std::size_t n = Neighbour(cell, d);
            if (((*FShadow)[n] & cfVisited) || ((*FScratch)[n] & InReach))
                continue;
            (*FScratch)[n] = InReach;
            (*FParentDir)[n] = static_cast<std::uint8_t>(d);
            FReach.push_back(n);
        }
    }
}

// Goal must have been reached by MapReach, or the walk back would read NoParent. The start has no
// parent and ends the loop before its entry is read.
void TEngineOracle::MarkRoute(std::size_t Start, std::size_t Goal)
{
    for (std::size_t cell = Goal; cell != Start; cell = Neighbour(cell, Opposite((*FParentDir)[cell])))
        (*FScratch)[cell] |= OnRoute;
    (*FScratch)[Start] |= OnRoute;
}

void TEngineOracle::ForgetReach()
{
    // Resets just the cells that were touched, so the cost follows the reach and not the size of
    // the store.
    for (const std::size_t cell : FReach) {
        (*FScratch)[cell] = 0;
        (*FParentDir)[cell] = NoParent;
    }
    FReach.clear();
}

void TEngineOracle::CheckFreshMaze(std::uint32_t SeedBefore)
{
    // R*C + 1 + 2G draws, G passes of the frontier loop: 1 <= G <= R*C - 1
    // (each pass joins at least one cell), none for a single cell.
    const std::int64_t cells = std::int64_t{FRows} * FCols;
    // A 2 x 3 maze allows 9 to 17 draws, in steps of two. A single cell needs its own case: it
    // takes exactly 2, while the general lower bound would ask for 4.
    const std::int64_t most = cells == 1 ? 2 : 3 * cells - 1;
    const std::int64_t least = cells == 1 ? 2 : cells + 3;
    const std::int64_t draws = DrawsBetween(SeedBefore, RandomSeed, most);
    if (draws < least)
        Fail("MakeMaze drew outside R*C + 3 .. 3*R*C - 1");
    if ((draws - cells - 1) % 2 != 0)
        Fail("MakeMaze drew R*C + 1 plus an odd number");
    // Solve relies on SeedAfterDraws for its own draw count, so it is cross-checked here against
    // DrawsBetween.
    if (SeedAfterDraws(SeedBefore, static_cast<std::uint64_t>(draws)) != RandomSeed)
        Fail("SeedAfterDraws disagrees with drawing one by one");
    // The maze itself is judged by the checker the tests use.
    if (const auto fault = FindFreshMazeFault(*FGrid, FRows, FCols))
        Fail(*fault);
}

void TEngineOracle::CheckWholeStore()
{
    // The operation number stays that of the last BeginOp, so call this before tagging the next
    // operation.
    FOpName = "whole-store check of this and all earlier ops";
    CheckMatchesShadow(MaxGridSide);
    CheckInvariants(MaxGridSide);
}

std::int32_t TEngineOracle::CheckedRows() const
{
    // A maze of 5 rows gives 6; a search begun outside at row 40 raises that to 41. The cap keeps
    // a full-height maze from asking for a row past the store.
    return std::min(MaxGridSide, std::max(FRows + 1, FOutsideRowsEnd));
}

void TEngineOracle::CheckMatchesShadow(std::int32_t Rows) const
{
    const std::size_t bytes = CellIndex(Rows, 0);
    // The fast comparison settles the usual case; the slower scan runs just to find the first
    // differing cell, whose offset is its cell index.
    if (std::memcmp(FGrid->data(), FShadow->data(), bytes) == 0)
        return;
    const auto end = FGrid->begin() + static_cast<std::ptrdiff_t>(bytes);
    const auto [got, want] = std::mismatch(FGrid->begin(), end, FShadow->begin());
    Fail("the grid differs from what the operation promises", static_cast<std::size_t>(got - FGrid->begin()));
}

bool TEngineOracle::MazeHasMark(std::uint8_t Mark) const
{
    // Reads the real grid, not the shadow, and any one bit of Mark is enough.
    for (std::int32_t r = 0; r < FRows; ++r)
        for (std::int32_t c = 0; c < FCols; ++c)
            if ((*FGrid)[CellIndex(r, c)] & Mark)
                return true;
    return false;
}

void TEngineOracle::CheckInvariants(std::int32_t Rows) const
{
    for (std::int32_t r = 0; r < FRows; ++r) {
        for (std::int32_t c = 0; c < FCols; ++c) {
            const std::size_t cell = CellIndex(r, c);
            if ((*FGrid)[cell] & (cfFrontier | 0x80))
                Fail("a frontier mark or bit 7 outlived MakeMaze", cell);
        }
    }
    if (const auto fault = FindPassageFault(*FGrid, FRows, FCols))
        Fail(*fault);
    // Outside the rectangle: zero, except the start cells of searches begun there.
    static const std::uint8_t zeros[MaxGridSide] = {};
    for (std::int32_t r = 0; r < Rows; ++r) {
        // Rows crossing the maze are checked from its right edge, rows below it from column 0. A
        // full-width maze leaves zero bytes to compare, which counts as equal.
        const std::int32_t from = r < FRows ? FCols : 0;
        const std::uint8_t* row = FGrid->data() + CellIndex(r, 0);
        if (std::memcmp(row + from, zeros, static_cast<std::size_t>(MaxGridSide - from)) == 0)
            continue;
        for (std::int32_t c = from; c < MaxGridSide; ++c) {
            const std::size_t cell = CellIndex(r, c);
            if (row[c] == 0)
                continue;
            if (row[c] & ~(cfVisited | cfPath))
                Fail("a passage or stray bit outside the maze", cell);
            // The list permits a mark but does not demand one, so entries may stay after Clear has
            // wiped their cells.
            if (std::find(FOutsideStarts.begin(), FOutsideStarts.end(), cell) == FOutsideStarts.end())
                Fail("a mark outside the maze where no search began", cell);
        }
    }
}
