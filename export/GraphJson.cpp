// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphJson.h"

#include "DecimalText.h"
#include "MazeWeave.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

// The centres' decimals: a ten-thousandth of a cell.
constexpr std::int32_t CentrePlaces = 4;

// A million cells make some 70 MB of text: written through a buffer of its
// own, digits put in place, a block at a time.
class TJsonOut {
public:
    explicit TJsonOut(std::FILE* File)
        : FFile(File)
        , FBuffer(BufferSize)
    {
    }

    void Put(std::string_view Text)
    {
        char* at = Room(Text.size());
        Used(std::copy(Text.begin(), Text.end(), at));
    }
    // The longest 64-bit number takes 20 characters with its sign, so MaxDecimalChars is room
    // enough.
    void Put(std::int64_t Number)
    {
        char* at = Room(MaxDecimalChars);
        Used(std::to_chars(at, at + MaxDecimalChars, Number).ptr);
    }
    void PutCentre(double Coordinate)
    {
        char* at = Room(MaxDecimalChars);
        Used(PutDecimal(at, Coordinate, CentrePlaces));
    }
    // Writes what is left; false when any write failed.
    bool Finish()
    {
        Flush();
        return FOk;
    }

private:
    static constexpr std::size_t BufferSize = std::size_t{1} << 20;

    // Returns where the next Chars characters go. The pointer holds only until the next call,
    // which may flush or move the buffer, and Used must follow with the end of what was written,
    // or the text is lost.
    char* Room(std::size_t Chars)
    {
        // With 1048570 bytes used, asking for 32 would pass the 1048576 of the buffer, so the
        // block is written out and filling starts again at 0.
        if (FUsed + Chars > FBuffer.size())
            Flush();
        // A text longer than the whole buffer enlarges it. The flush above has already set FUsed
        // to 0, so Chars alone is the size needed.
        if (Chars > FBuffer.size())
            FBuffer.resize(Chars);
        return FBuffer.data() + FUsed;
    }
    void Used(char* End) { FUsed = static_cast<std::size_t>(End - FBuffer.data()); }
    void Flush()
    {
        // After one failed write FOk stays false and fwrite is not called again. The callers go on
        // formatting into the buffer and learn of the failure from Finish.
        FOk = FOk && std::fwrite(FBuffer.data(), 1, FUsed, FFile) == FUsed;
        FUsed = 0;
    }

    std::FILE* FFile;
    std::vector<char> FBuffer;
    std::size_t FUsed = 0;
    bool FOk = true;
};

// Cells are written in the order of their ids, since passages, start, goal and route refer to a
// cell by its place in this array. The text begins with a comma because other fields come before
// it.
void PutCells(TJsonOut& Out, const TTopology& Topology)
{
    Out.Put(", \"cells\": [");
    for (TCellId cell = 0; cell < Topology.CellCount(); ++cell) {
        const TCell place = Topology.Place(cell);
        const TPoint centre = Topology.Centre(cell);
        Out.Put(cell == 0 ? "{\"row\": " : ", {\"row\": ");
        Out.Put(place.Row);
        Out.Put(", \"col\": ");
        Out.Put(place.Col);
        // A maze of one level has no "level" key in its cells, just as WriteGraphJson leaves out
        // "levels".
        if (Topology.Levels() > 1) {
            Out.Put(", \"level\": ");
            Out.Put(Topology.Level(cell));
        }
        Out.Put(", \"x\": ");
        Out.PutCentre(centre.X);
        Out.Put(", \"y\": ");
        Out.PutCentre(centre.Y);
        Out.Put("}");
    }
    Out.Put("]");
}

void PutPassages(TJsonOut& Out, std::string_view Key, const std::vector<std::pair<TCellId, TCellId>>& Passages)
{
    Out.Put(", \"");
    Out.Put(Key);
    Out.Put("\": [");
    bool first = true;
    for (const auto& [a, b] : Passages) {
        Out.Put(first ? "[" : ", [");
        Out.Put(a);
        Out.Put(", ");
        Out.Put(b);
        Out.Put("]");
        first = false;
    }
    Out.Put("]");
}

void PutStats(TJsonOut& Out, const TMazeStats& Stats)
{
    Out.Put(", \"stats\": {\"cells\": ");
    Out.Put(Stats.Cells);
    Out.Put(", \"dead_ends\": ");
    Out.Put(Stats.DeadEnds);
    Out.Put(", \"route_length\": ");
    Out.Put(Stats.RouteLength);
    // An unset Turns leaves the key out, so a reader can tell "does not apply" from a count of 0;
    // Stairs works the same way.
    if (Stats.Turns) {
        Out.Put(", \"turns\": ");
        Out.Put(*Stats.Turns);
    }
    Out.Put(", \"junctions\": ");
    Out.Put(Stats.Junctions);
    if (Stats.Stairs) {
        Out.Put(", \"stairs\": ");
        Out.Put(*Stats.Stairs);
    }
    Out.Put(", \"difficulty\": \"");
    Out.Put(DifficultyName(Stats.Difficulty));
    Out.Put("\"}");
}

// Whether the picture shows a route: a maze of the styles its route, the
// window's maze its marks.
bool ShowsRoute(const TBoardScene& Scene)
{
    // Without GridGraph the scene's own Route decides. With it Route is not looked at, and a
    // single grid cell marked cfPath is enough.
    if (!Scene.GridGraph)
        return !Scene.Route.empty();
    for (std::int32_t r = 0; r < Scene.Rows; ++r)
        for (std::int32_t c = 0; c < Scene.Cols; ++c)
            if ((*Scene.Grid)[CellIndex(r, c)] & cfPath)
                return true;
    return false;
}

} // namespace

bool WriteGraphJson(std::FILE* File, const TBoardScene& Board)
{
    // Kept for the whole function: graph and topology below are references reached through this
    // scene.
    const TBoardScene scene = WithGridGraph(Board);
    const TMazeGraph& graph = *scene.Graph;
    const TTopology& topology = graph.Topology();
    // Needed even when the route is not shown, because the stats are measured along it. A route
    // the scene already has is taken as it is rather than searched for again.
    const std::vector<TCellId> route =
        scene.Route.empty() ? FindRoute(graph) : std::vector<TCellId>(scene.Route.begin(), scene.Route.end());

    TJsonOut out(File);
    out.Put("{\"shape\": \"");
    out.Put(ShapeName(topology.Shape()));
    out.Put("\", \"algorithm\": \"");
    // A scene without a Request is written as the Classic algorithm, and below with a braid of 0.
    out.Put(AlgorithmName(scene.Request ? scene.Request->Algorithm : TAlgorithm::Classic));
    out.Put("\", \"seed\": ");
    out.Put(scene.Seed);
    out.Put(", \"rows\": ");
    out.Put(topology.Rows());
    out.Put(", \"cols\": ");
    out.Put(topology.Cols());
    if (topology.Levels() > 1) {
        out.Put(", \"levels\": ");
        out.Put(topology.Levels());
    }
    out.Put(", \"braid\": ");
    out.Put(scene.Request ? scene.Request->Braid : 0);
    PutCells(out, topology);
    PutPassages(out, "passages", graph.PassageList());
    if (IsWoven(topology))
        PutPassages(out, "under_passages", UnderPassageList(graph));
    out.Put(", \"start\": ");
    out.Put(graph.Start());
    out.Put(", \"goal\": ");
    out.Put(graph.Goal());
    // Only the "route" key depends on this; "route_length" in the stats is written either way.
    if (ShowsRoute(scene)) {
        out.Put(", \"route\": [");
        for (std::size_t i = 0; i < route.size(); ++i) {
            if (i > 0)
                out.Put(", ");
            out.Put(route[i]);
        }
        out.Put("]");
    }
    // Given the same route as above, so "route_length" and the listed cells describe one path.
    PutStats(out, MeasureMaze(graph, route));
    out.Put("}\n");
    return out.Finish();
}
