// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAlgorithms.h"

#include "CellSets.h"
#include "MazeFrontier.h"
#include "MazeWeave.h"
#include "NamedValues.h"
#include "URandom.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <numeric>
#include <span>

namespace {

// Some slots of one cell, in slot order, and the draw among them.
struct TSlotList {
    std::array<std::int32_t, MaxSlots> Slots{};
    std::int32_t Count = 0;
    std::int32_t Drawn() const { return Slots[static_cast<std::size_t>(RandomBelow(Count))]; }
};

// The slots of Cell that lead to a cell and pass Test(slot, neighbour).
template <class TTest>
TSlotList SlotsWhere(const TTopology& Topology, TCellId Cell, TTest Test)
{
    TSlotList list;
    for (std::int32_t slot = 0, count = Topology.SlotCount(Cell); slot < count; ++slot) {
        const TCellId next = Topology.Neighbour(Cell, slot);
        if (next != NoCell && Test(slot, next))
            list.Slots[static_cast<std::size_t>(list.Count++)] = slot;
    }
    return list;
}

TSlotList PresentSlots(const TTopology& Topology, TCellId Cell)
{
    return SlotsWhere(Topology, Cell, [](std::int32_t, TCellId) { return true; });
}

// A cell number (or any count) as an index into a vector.
std::size_t Index(TCellId Cell)
{
    return static_cast<std::size_t>(Cell);
}

// One flag byte per cell, for the algorithms' working marks.
class TCellFlags {
public:
    explicit TCellFlags(std::int32_t Cells)
        : FFlags(static_cast<std::size_t>(Cells), 0)
    {
    }
    std::uint8_t operator[](TCellId Cell) const { return FFlags[Index(Cell)]; }
    void Set(TCellId Cell, std::uint8_t Value) { FFlags[Index(Cell)] = Value; }

private:
    std::vector<std::uint8_t> FFlags;
};

// The order-preserving frontier of the window's generator, keyed by cell
// number: a one-row view gives each cell its own slot.
class TCellList {
public:
    explicit TCellList(std::int32_t Cells) { FList.Reset(1, Cells); }
    std::int32_t Count() const { return FList.Count(); }
    TCellId At(std::int32_t Index) const { return FList.At(Index).Col; }
    void Append(TCellId Cell) { FList.Append({0, Cell}); }
    void Remove(TCellId Cell) { FList.Remove({0, Cell}); }

private:
    TIndexedFrontier FList;
};

TCellId DrawCell(const TMazeGraph& Graph)
{
    return RandomBelow(Graph.CellCount());
}

// ---- classic ---------------------------------------------------------------

class TClassicGrowth {
public:
    explicit TClassicGrowth(TMazeGraph& Graph)
        : FGraph(Graph)
        , FTopology(Graph.Topology())
        , FMarks(Graph.CellCount())
        , FFrontier(Graph.CellCount())
    {
    }

    void Run(TCellId Start)
    {
        FMarks.Set(Start, Visited);
        AddFrontier(Start);
        while (FFrontier.Count() > 0)
            GrowFrom(FFrontier.At(RandomBelow(FFrontier.Count())));
    }

private:
    static constexpr std::uint8_t Visited = 1;
    static constexpr std::uint8_t Frontier = 2;

    void AddFrontier(TCellId Cell)
    {
        for (std::int32_t slot = 0, count = FTopology.SlotCount(Cell); slot < count; ++slot) {
            const TCellId next = FTopology.Neighbour(Cell, slot);
            if (next != NoCell && FMarks[next] == 0) {
                FMarks.Set(next, Frontier);
                FFrontier.Append(next);
            }
        }
    }

    void Join(TCellId Cell)
    {
        FFrontier.Remove(Cell);
        FMarks.Set(Cell, Visited);
    }

    // The direction scan: the first slot from a drawn one whose neighbour
    // carries Mark, or -1.
    std::int32_t Scan(TCellId Cell, std::uint8_t Mark) const
    {
        const std::int32_t count = FTopology.SlotCount(Cell);
        const std::int32_t first = RandomBelow(count);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t slot = (first + i) % count;
            const TCellId next = FTopology.Neighbour(Cell, slot);
            if (next != NoCell && FMarks[next] == Mark)
                return slot;
        }
        return -1;
    }

    void GrowFrom(TCellId Cell)
    {
        Join(Cell);
        FGraph.OpenPassage(Cell, Scan(Cell, Visited));
        AddFrontier(Cell);
        for (std::int32_t slot = Scan(Cell, Frontier); slot >= 0; slot = Scan(Cell, Frontier)) {
            FGraph.OpenPassage(Cell, slot);
            Cell = FTopology.Neighbour(Cell, slot);
            Join(Cell);
            AddFrontier(Cell);
        }
    }

    TMazeGraph& FGraph;
    const TTopology& FTopology;
    TCellFlags FMarks;
    TCellList FFrontier;
};

} // namespace

void GrowClassic(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    if (topology.Rules().IsWindowGrid() && !topology.IsMasked() && topology.Levels() == 1) {
        // A recording hears the passages in the order the window's
        // generator opens them, not in the grid's order.
        std::vector<TOpening>* record = Graph.Recording();
        TPassageOpened opened;
        if (record)
            opened = [record, &topology](TCell Cell, TDirection Dir) {
                record->push_back({topology.CellAt(Cell), Dir}); // a square's slots are its directions
            };
        const auto grid = std::make_unique<TMazeGrid>();
        MakeMaze(*grid, topology.Rows(), topology.Cols(), opened);
        Graph.RecordOpenings(nullptr);
        OpenGridPassages(Graph, *grid);
        Graph.RecordOpenings(record);
        return;
    }
    GrowClassicFrom(Graph, DrawCell(Graph));
}

// ---- depth first and growing tree ------------------------------------------

void GrowBacktracker(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    TCellFlags visited(Graph.CellCount());
    std::vector<TCellId> stack{DrawCell(Graph)};
    visited.Set(stack.back(), 1);
    while (!stack.empty()) {
        const TCellId cell = stack.back();
        const TSlotList open =
            SlotsWhere(topology, cell, [&visited](std::int32_t, TCellId next) { return visited[next] == 0; });
        if (open.Count == 0) {
            stack.pop_back();
            continue;
        }
        const std::int32_t slot = open.Drawn();
        Graph.OpenPassage(cell, slot);
        stack.push_back(topology.Neighbour(cell, slot));
        visited.Set(stack.back(), 1);
    }
}

namespace {

// The growing tree's active cells: the newest through a stack of arrivals
// that drops cells which have left when they come to the top, any cell by its
// place in an array where a leaving cell's place goes to the array's last
// cell. Every operation takes constant time.
class TActiveCells {
public:
    explicit TActiveCells(std::int32_t Cells)
        : FPlace(static_cast<std::size_t>(Cells), -1)
    {
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(FCells.size()); }
    TCellId AtPlace(std::int32_t Place) const { return FCells[static_cast<std::size_t>(Place)]; }
    TCellId Newest()
    {
        while (FPlace[Index(FArrivals.back())] < 0)
            FArrivals.pop_back();
        return FArrivals.back();
    }
    void Add(TCellId Cell)
    {
        FPlace[Index(Cell)] = Count();
        FCells.push_back(Cell);
        FArrivals.push_back(Cell);
    }
    void Remove(TCellId Cell)
    {
        const std::int32_t place = FPlace[Index(Cell)];
        FCells[static_cast<std::size_t>(place)] = FCells.back();
        FPlace[Index(FCells.back())] = place;
        FCells.pop_back();
        FPlace[Index(Cell)] = -1;
    }

private:
    std::vector<TCellId> FCells;
    std::vector<TCellId> FArrivals;
    std::vector<std::int32_t> FPlace; // by cell: its place in FCells, -1 when not active
};

} // namespace

void GrowGrowingTree(TMazeGraph& Graph, std::int32_t Mix)
{
    const TTopology& topology = Graph.Topology();
    TCellFlags visited(Graph.CellCount());
    TActiveCells active(Graph.CellCount());
    const TCellId start = DrawCell(Graph);
    visited.Set(start, 1);
    active.Add(start);
    while (active.Count() > 0) {
        const bool newest = Mix >= MaxMix || (Mix > 0 && RandomBelow(100) < Mix);
        const TCellId cell = newest ? active.Newest() : active.AtPlace(RandomBelow(active.Count()));
        const TSlotList open =
            SlotsWhere(topology, cell, [&visited](std::int32_t, TCellId next) { return visited[next] == 0; });
        if (open.Count == 0) {
            active.Remove(cell);
            continue;
        }
        const std::int32_t slot = open.Drawn();
        Graph.OpenPassage(cell, slot);
        const TCellId next = topology.Neighbour(cell, slot);
        visited.Set(next, 1);
        active.Add(next);
    }
}

namespace {

// ---- hunt and kill ---------------------------------------------------------

// A set of numbers 0 .. Size - 1 that finds its lowest member quickly: one
// bit per number and one summary bit per nonzero word.
class TLowestFirstSet {
public:
    explicit TLowestFirstSet(std::int32_t Size)
        : FWords((Index(Size) + 63) / 64, 0)
        , FSummary((FWords.size() + 63) / 64, 0)
    {
    }
    void Insert(std::int32_t Number)
    {
        const std::size_t word = Index(Number) / 64;
        FWords[word] |= Bit(Index(Number));
        FSummary[word / 64] |= Bit(word);
    }
    void Erase(std::int32_t Number)
    {
        const std::size_t word = Index(Number) / 64;
        FWords[word] &= ~Bit(Index(Number));
        if (FWords[word] == 0)
            FSummary[word / 64] &= ~Bit(word);
    }
    // The lowest member, -1 when empty.
    std::int32_t Lowest() const
    {
        for (std::size_t s = 0; s < FSummary.size(); ++s) {
            if (FSummary[s] == 0)
                continue;
            const std::size_t word = s * 64 + static_cast<std::size_t>(std::countr_zero(FSummary[s]));
            return static_cast<std::int32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(FWords[word])));
        }
        return -1;
    }

private:
    static std::uint64_t Bit(std::size_t Index) { return std::uint64_t{1} << (Index % 64); }
    std::vector<std::uint64_t> FWords;
    std::vector<std::uint64_t> FSummary;
};

} // namespace

void GrowHuntAndKill(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    TCellFlags visited(Graph.CellCount());
    // The hunt's candidates: unvisited cells with a visited neighbour.
    TLowestFirstSet bordering(Graph.CellCount());
    auto enter = [&](TCellId Cell) {
        visited.Set(Cell, 1);
        bordering.Erase(Cell);
        for (std::int32_t slot = 0, count = topology.SlotCount(Cell); slot < count; ++slot) {
            const TCellId next = topology.Neighbour(Cell, slot);
            if (next != NoCell && visited[next] == 0)
                bordering.Insert(next);
        }
    };
    TCellId cell = DrawCell(Graph);
    enter(cell);
    while (cell != NoCell) {
        const TSlotList open =
            SlotsWhere(topology, cell, [&visited](std::int32_t, TCellId next) { return visited[next] == 0; });
        if (open.Count > 0) {
            const std::int32_t slot = open.Drawn();
            Graph.OpenPassage(cell, slot);
            cell = topology.Neighbour(cell, slot);
            enter(cell);
            continue;
        }
        cell = bordering.Lowest();
        if (cell < 0)
            break;
        const TSlotList joined =
            SlotsWhere(topology, cell, [&visited](std::int32_t, TCellId next) { return visited[next] != 0; });
        Graph.OpenPassage(cell, joined.Drawn());
        enter(cell);
    }
}

namespace {

// ---- Kruskal and Prim ------------------------------------------------------

// A wall as one number: its cell times 8 plus its slot.
std::uint32_t WallCode(TCellId Cell, std::int32_t Slot)
{
    return static_cast<std::uint32_t>(Cell) << 3 | static_cast<std::uint32_t>(Slot);
}
TCellId WallCell(std::uint32_t Wall)
{
    return static_cast<TCellId>(Wall >> 3);
}
std::int32_t WallSlot(std::uint32_t Wall)
{
    return static_cast<std::int32_t>(Wall & 7u);
}

} // namespace

void GrowKruskal(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    TCellSets sets(Graph.CellCount());
    GrowKruskalAround(Graph, sets, {});
}

void GrowKruskalAround(TMazeGraph& Graph, TCellSets& Sets, std::span<const std::uint8_t> Taken)
{
    const TTopology& topology = Graph.Topology();
    auto free = [Taken](TCellId Cell) { return Taken.empty() || Taken[Index(Cell)] == 0; };
    // Each wall once, from its lower cell: every slot (stairs too), or
    // around a weave's crossings the sides alone, its links being taken.
    std::vector<std::uint32_t> walls;
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell)
        for (std::int32_t slot = 0, count = Taken.empty() ? topology.SlotCount(cell) : topology.SideCount(cell);
             slot < count; ++slot)
            if (const TCellId next = topology.Neighbour(cell, slot); next > cell && free(cell) && free(next))
                walls.push_back(WallCode(cell, slot));
    for (std::size_t i = walls.size(); i-- > 1;)
        std::swap(walls[i], walls[static_cast<std::size_t>(RandomBelow(static_cast<std::int32_t>(i + 1)))]);
    for (const std::uint32_t wall : walls)
        if (Sets.Join(WallCell(wall), topology.Neighbour(WallCell(wall), WallSlot(wall))))
            Graph.OpenPassage(WallCell(wall), WallSlot(wall));
}

namespace {

// The walls of Prim's cut, lightest first and, among equal weights, in the
// order drawn. Weights share a list when the maze has fewer cells than there
// are weights (so a small maze needs small lists); each list is kept in that
// order, and the lists holding walls are found lowest first.
//
// A large maze holds nearly all its walls at once, most of them until late,
// so the memory, not the counting, sets the pace: each list keeps its walls
// side by side, read from the front and appended at the back, so walls
// popped one after another mostly share their cache lines, and the ends of
// the lists a cell's walls join are asked for before they are written.
class TWallsByWeight {
public:
    static constexpr std::int32_t Weights = 1 << 16;

    explicit TWallsByWeight(std::int32_t Cells)
        : FShift(std::countr_zero(static_cast<std::uint32_t>(Weights / Lists(Cells))))
        , FLists(Index(Lists(Cells)))
        , FFilled(Lists(Cells))
    {
    }
    bool Empty() const { return FCount == 0; }
    struct TWall {
        std::uint32_t Code; // WallCode
        TCellId Far;        // the cell it leads to, read once here instead of at every pop
    };
    // Asks the memory for the ends of the lists that walls of the given
    // weights join, so that their pushes wait for it once, not one by one.
    void Prefetch(std::span<const std::int32_t> Drawn) const
    {
        for (const std::int32_t weight : Drawn) {
            const TList& list = FLists[Index(weight >> FShift)];
            __builtin_prefetch(list.Entries.data() + list.Entries.size(), 1);
        }
    }
    void Push(std::int32_t Weight, TWall Wall)
    {
        const std::int32_t number = Weight >> FShift;
        TList& list = FLists[Index(number)];
        if (list.Entries.empty())
            FFilled.Insert(number);
        const std::uint32_t order = static_cast<std::uint32_t>(Weight) & FOrderMask;
        const TEntry entry{Wall.Code | (order << CodeBits), Wall.Far};
        if (FShift == 0 || list.Entries.empty() || (list.Entries.back().Key >> CodeBits) <= order) {
            list.Entries.push_back(entry);
        } else {
            // Lighter than the last: before the first heavier one.
            const auto later = std::upper_bound(
                list.Entries.begin() + static_cast<std::ptrdiff_t>(list.Read), list.Entries.end(), order,
                [](std::uint32_t Lighter, const TEntry& Entry) { return Lighter < (Entry.Key >> CodeBits); });
            list.Entries.insert(later, entry);
        }
        ++FCount;
    }
    TWall PopLightest()
    {
        const std::int32_t number = FFilled.Lowest();
        TList& list = FLists[Index(number)];
        const TEntry entry = list.Entries[list.Read++];
        if (list.Read == list.Entries.size()) {
            list.Entries.clear(); // keeps its room for the walls to come
            list.Read = 0;
            FFilled.Erase(number);
        }
        --FCount;
        return {entry.Key & FCodeMask, entry.Far};
    }

private:
    // One list per weight from 2^16 cells up, at least 64.
    static std::int32_t Lists(std::int32_t Cells)
    {
        return static_cast<std::int32_t>(
            std::clamp(std::bit_ceil(static_cast<std::uint32_t>(Cells)), 64u, static_cast<std::uint32_t>(Weights)));
    }
    // A wall in 8 bytes: where a list holds several weights (a maze of at
    // most 2^15 cells, whose walls' codes take 18 bits), the weight's bits
    // below the list's ride above the code.
    static constexpr std::int32_t CodeBits = 22;
    struct TEntry {
        std::uint32_t Key; // WallCode, and above CodeBits the weight within its list
        TCellId Far;
    };
    struct TList {
        std::vector<TEntry> Entries; // those before Read are popped
        std::size_t Read = 0;
    };

    std::int32_t FShift; // a weight's list: Weight >> FShift
    std::uint32_t FOrderMask = (1u << FShift) - 1;
    std::uint32_t FCodeMask = FShift == 0 ? ~0u : (1u << CodeBits) - 1;
    std::vector<TList> FLists;
    TLowestFirstSet FFilled; // the lists holding walls
    std::int64_t FCount = 0;
};

} // namespace

void GrowPrim(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    TWallsByWeight walls(Graph.CellCount());
    TCellFlags inTree(Graph.CellCount());
    auto join = [&](TCellId Cell) {
        inTree.Set(Cell, 1);
        // The weights drawn in slot order first, then the walls pushed in the same order.
        std::array<std::int32_t, MaxSlots> weights{};
        std::array<TWallsByWeight::TWall, MaxSlots> drawn{};
        std::size_t count = 0;
        for (std::int32_t slot = 0, slots = topology.SlotCount(Cell); slot < slots; ++slot) {
            const TCellId next = topology.Neighbour(Cell, slot);
            if (next != NoCell && inTree[next] == 0) {
                weights[count] = RandomBelow(TWallsByWeight::Weights);
                drawn[count++] = {WallCode(Cell, slot), next};
            }
        }
        walls.Prefetch({weights.data(), count});
        for (std::size_t i = 0; i < count; ++i)
            walls.Push(weights[i], drawn[i]);
    };
    join(DrawCell(Graph));
    while (!walls.Empty()) {
        const TWallsByWeight::TWall wall = walls.PopLightest();
        if (inTree[wall.Far] != 0)
            continue;
        Graph.OpenPassage(WallCell(wall.Code), WallSlot(wall.Code));
        join(wall.Far);
    }
}

// ---- the uniform ones ------------------------------------------------------

void GrowWilson(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    TCellFlags inTree(Graph.CellCount());
    // The walk's last exit from each cell: overwriting it erases the loops.
    std::vector<std::int8_t> exitSlot(static_cast<std::size_t>(Graph.CellCount()), 0);
    inTree.Set(DrawCell(Graph), 1);
    for (TCellId first = 0; first < Graph.CellCount(); ++first) {
        for (TCellId cell = first; inTree[cell] == 0;) {
            const std::int32_t slot = PresentSlots(topology, cell).Drawn();
            exitSlot[Index(cell)] = static_cast<std::int8_t>(slot);
            cell = topology.Neighbour(cell, slot);
        }
        for (TCellId cell = first; inTree[cell] == 0;) {
            inTree.Set(cell, 1);
            Graph.OpenPassage(cell, exitSlot[Index(cell)]);
            cell = topology.Neighbour(cell, exitSlot[Index(cell)]);
        }
    }
}

void GrowAldousBroder(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    TCellFlags visited(Graph.CellCount());
    TCellId cell = DrawCell(Graph);
    visited.Set(cell, 1);
    for (std::int32_t missing = Graph.CellCount() - 1; missing > 0;) {
        const std::int32_t slot = PresentSlots(topology, cell).Drawn();
        const TCellId next = topology.Neighbour(cell, slot);
        if (visited[next] == 0) {
            Graph.OpenPassage(cell, slot);
            visited.Set(next, 1);
            --missing;
        }
        cell = next;
    }
}

// ---- row by row, square only -----------------------------------------------

void GrowEller(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    const std::int32_t rows = topology.Rows(), cols = topology.Cols();
    TCellSets sets(Graph.CellCount());
    // For the row at hand: each cell's set (its root), whether it opens south,
    // and by root the set's cells in the row and whether one opens south.
    std::vector<TCellId> rootOf(Index(cols));
    std::vector<std::uint8_t> opensSouth(Index(cols));
    std::vector<std::int32_t> inRow(Index(Graph.CellCount()), 0);
    std::vector<std::uint8_t> setGoesSouth(Index(Graph.CellCount()), 0);
    for (std::int32_t r = 0; r < rows; ++r) {
        const TCellId first = r * cols;
        const bool last = r == rows - 1;
        for (std::int32_t c = 0; c + 1 < cols; ++c) {
            const TCellId cell = first + c;
            if (sets.Find(cell) != sets.Find(cell + 1) && (last || RandomBelow(2) == 1)) {
                sets.Join(cell, cell + 1);
                Graph.OpenPassage(cell, drEast);
            }
        }
        if (last)
            break;
        for (std::int32_t c = 0; c < cols; ++c) {
            rootOf[Index(c)] = sets.Find(first + c);
            ++inRow[Index(rootOf[Index(c)])];
        }
        for (std::int32_t c = 0; c < cols; ++c) {
            opensSouth[Index(c)] = RandomBelow(2) == 1 ? 1 : 0;
            setGoesSouth[Index(rootOf[Index(c)])] |= opensSouth[Index(c)];
        }
        // Each set that opened none, met at its leftmost cell, opens south
        // from its cell drawn among its cells in the row.
        for (std::int32_t c = 0; c < cols; ++c) {
            const TCellId root = rootOf[Index(c)];
            if (inRow[Index(root)] == 0)
                continue; // met before
            if (setGoesSouth[Index(root)] == 0) {
                std::int32_t at = c;
                for (std::int32_t skip = RandomBelow(inRow[Index(root)]); skip > 0; --skip) {
                    do
                        ++at;
                    while (rootOf[Index(at)] != root);
                }
                opensSouth[Index(at)] = 1;
            }
            inRow[Index(root)] = 0;
            setGoesSouth[Index(root)] = 0;
        }
        for (std::int32_t c = 0; c < cols; ++c) {
            if (opensSouth[Index(c)] != 0) {
                Graph.OpenPassage(first + c, drSouth);
                sets.Join(first + c, first + cols + c);
            }
        }
    }
}

void GrowSidewinder(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    const std::int32_t rows = topology.Rows(), cols = topology.Cols();
    for (std::int32_t c = 0; c + 1 < cols; ++c)
        Graph.OpenPassage(c, drEast);
    for (std::int32_t r = 1; r < rows; ++r) {
        const TCellId first = r * cols;
        std::int32_t runStart = 0;
        for (std::int32_t c = 0; c < cols; ++c) {
            if (c + 1 < cols && RandomBelow(2) == 1) {
                Graph.OpenPassage(first + c, drEast);
                continue;
            }
            Graph.OpenPassage(first + runStart + RandomBelow(c - runStart + 1), drNorth);
            runStart = c + 1;
        }
    }
}

void GrowBinaryTree(TMazeGraph& Graph, std::int32_t /*Mix*/)
{
    const TTopology& topology = Graph.Topology();
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell) {
        const bool north = topology.Neighbour(cell, drNorth) != NoCell;
        const bool east = topology.Neighbour(cell, drEast) != NoCell;
        if (north && east)
            Graph.OpenPassage(cell, RandomBelow(2) == 0 ? drNorth : drEast);
        else if (north || east)
            Graph.OpenPassage(cell, north ? drNorth : drEast);
    }
}

std::string_view AlgorithmName(TAlgorithm Algorithm)
{
    return AlgorithmRow(Algorithm).Name;
}

const TAlgorithmName& AlgorithmRow(TAlgorithm Algorithm)
{
    for (const TAlgorithmName& entry : AlgorithmNames)
        if (entry.Algorithm == Algorithm)
            return entry;
    return AlgorithmNames[0];
}

std::optional<TAlgorithm> AlgorithmByName(std::string_view Name)
{
    return ValueIn(AlgorithmNames, &TAlgorithmName::Algorithm, Name);
}

std::string AlgorithmRefusal(TAlgorithm Algorithm, const TTopology& Topology)
{
    return AlgorithmRefusal(Algorithm, Topology.Shape(), Topology.IsMasked(), Topology.Levels());
}

std::string AlgorithmRefusal(TAlgorithm Algorithm, TShape Shape, bool Masked, std::int32_t Levels)
{
    const TAlgorithmName& entry = AlgorithmRow(Algorithm);
    if (entry.WindowGridOnly && (!ShapeRulesOf(Shape).IsWindowGrid() || Masked)) {
        const auto shapes = ShapesWhere([](const TShapeRules& Rules) { return Rules.IsWindowGrid(); });
        return std::string(entry.Name) + " grows only the " + std::string(shapes.front()) + " shape, without a mask";
    }
    // Their rows run east and their columns north: one floor has no way up.
    if (entry.WindowGridOnly && Levels > 1)
        return std::string(entry.Name) + " grows mazes of one floor only";
    return {};
}

void GrowClassicFrom(TMazeGraph& Graph, TCellId Start)
{
    TClassicGrowth(Graph).Run(Start);
}

void GrowMaze(TMazeGraph& Graph, TAlgorithm Algorithm, std::int32_t Mix)
{
    AlgorithmRow(Algorithm).Grow(Graph, Mix);
}

std::int32_t BraidMaze(TMazeGraph& Graph, std::int32_t Percent)
{
    const TTopology& topology = Graph.Topology();
    auto isDeadEnd = [&Graph](TCellId Cell) { return Graph.PassageCount(Cell) == 1; };
    // Sides only (stairs are made by growing alone), and none of a crossing,
    // whose every side its corridors take.
    auto walls = [&](TCellId Cell, bool ToDeadEnds) {
        if (IsCrossing(Graph, Cell))
            return TSlotList{};
        return SlotsWhere(topology, Cell, [&](std::int32_t slot, TCellId next) {
            return slot < topology.SideCount(Cell) && !Graph.HasPassage(Cell, slot) &&
                   (!ToDeadEnds || isDeadEnd(next)) && !IsCrossing(Graph, next);
        });
    };
    std::vector<TCellId> deadEnds;
    for (TCellId cell = 0; cell < Graph.CellCount(); ++cell)
        if (isDeadEnd(cell) && walls(cell, false).Count > 0)
            deadEnds.push_back(cell);
    const auto target =
        static_cast<std::int32_t>(std::int64_t{Percent} * static_cast<std::int64_t>(deadEnds.size()) / MaxBraid);
    for (std::size_t i = deadEnds.size(); i-- > 1;)
        std::swap(deadEnds[i], deadEnds[static_cast<std::size_t>(RandomBelow(static_cast<std::int32_t>(i + 1)))]);
    std::int32_t removed = 0;
    for (std::size_t i = 0; i < deadEnds.size() && removed < target; ++i) {
        const TCellId cell = deadEnds[i];
        if (!isDeadEnd(cell))
            continue;
        const TSlotList toDeadEnds = walls(cell, true);
        const std::int32_t slot = toDeadEnds.Count > 0 ? toDeadEnds.Drawn() : walls(cell, false).Drawn();
        removed += isDeadEnd(topology.Neighbour(cell, slot)) ? 2 : 1;
        Graph.OpenPassage(cell, slot);
    }
    return removed;
}
