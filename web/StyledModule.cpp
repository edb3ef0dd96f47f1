// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's mazes of the styles: one maze built as labyrinth-cli builds
// it (BuildStyledMaze, FindSeed for a difficulty), played through a graph
// session, painted and written as the command line's PNG and SVG, and named
// by the command and address that rebuild it. Beside LabyrinthModule.cpp,
// whose text buffer and pixel buffer the results share.

#include "BookPages.h"
#include "BuiltInMasks.h"
#include "MazeAnalysis.h"
#include "MazeFileName.h"
#include "MazeWeave.h"
#include "ModuleBuffers.h"
#include "PictureMask.h"
#include "SvgWriter.h"
#include "TGraphSession.h"
#include "UShapeDrawing.h"
#include "UStyledMaze.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// The maze of the styles as the page shows it: the request and its
// rebuild options, the game on it, and whether its route is shown.
struct TStyledGame {
    std::shared_ptr<TEntryStyle> Style;
    TStyledMaze Maze;
    TGraphSession Session;
    bool RouteShown = false;
    // The distance shading, made when first shown and again only when the
    // start moves: not on every step of the walker.
    TDistanceBands Bands;
    TCellId BandsFrom = NoCell;
    TWallPieces Walls; // its walls' pixels, for painting it again and again
};

// The maze's growth and its route's search, replayed step by step: the
// passages in the order the engine opened them (recorded by building the
// request again), then the cells in the order the search reached them.
struct TReplay {
    std::vector<TOpening> Growth;
    std::vector<TCellId> Search;
    TMazeGraph Graph; // the first Opened passages of Growth open
    std::int32_t Opened = 0;
};

std::unique_ptr<TStyledGame> Game;
std::optional<TReplay> Replay;        // made when first asked for, dropped with its maze
std::string Input;                    // bytes the page hands in (a mask, its name)
std::optional<TCellMask> PendingMask; // the mask the next build takes
// or the picture whose mask it takes, laid over the maze's box
struct TPendingPicture {
    std::uint32_t Width, Height;
    std::vector<std::uint8_t> Grey;
};
std::optional<TPendingPicture> PendingPicture;
std::string MaskPath; // as the rebuild command names the mask's file
std::string MaskName; // or the built-in mask's name
TBoardStyle Look;
bool Distances = false; // the cells shaded by their steps from the start
TBitmapCanvas StyledCanvas;

template <class TEntry, std::size_t N>
const char* NameAt(const TEntry (&Table)[N], std::int32_t Index)
{
    return KeepText(Index >= 0 && static_cast<std::size_t>(Index) < N
                        ? std::string(Table[static_cast<std::size_t>(Index)].Name)
                        : std::string());
}

const TTopology& Topology()
{
    return Game->Maze.Graph.Topology();
}

// The cells the pictures fill as the route: on the page the walker's trail
// after the start until the route is shown; a maze of the grid's look has
// them marked in its grid, from which its pictures are painted.
void ShowCells(std::vector<TCellId> Cells)
{
    TStyledMaze& maze = Game->Maze;
    auto mark = [&maze](bool On) {
        for (const TCellId cell : maze.Route) {
            const TCell place = Topology().Place(cell);
            std::uint8_t& flags = (*maze.Grid)[CellIndex(place.Row, place.Col)];
            flags = static_cast<std::uint8_t>(On ? flags | cfPath : flags & ~cfPath);
        }
    };
    // Only the marks change: the cells shown before lose theirs.
    if (maze.Grid)
        mark(false);
    maze.Route = std::move(Cells);
    if (maze.Grid)
        mark(true);
}

// The scene as the page shows it (Playing) or as the command line writes it:
// the walker and the trail it left, or the walker on the start and only the
// route once shown.
TBoardScene StyledScene(bool Playing)
{
    const std::span<const TCellId> trail = Game->Session.Trail();
    if (Game->RouteShown)
        ShowCells(Game->Session.Route());
    else if (Playing)
        ShowCells({trail.begin() + 1, trail.end()});
    else
        ShowCells({});
    TBoardScene scene = MakeScene(Game->Maze, Look);
    // The session's maze: the built one with start and goal where the
    // player put them.
    scene.Graph = &Game->Session.Maze();
    const TCell start = Topology().Place(Game->Session.Start());
    scene.Start = start;
    scene.Goal = Topology().Place(Game->Session.Goal());
    scene.Walker = Playing ? Topology().Place(Game->Session.Walker()) : start;
    if (Distances) {
        if (Game->BandsFrom != Game->Session.Start()) {
            Game->Bands = DistanceBandsOf(Game->Session.Maze());
            Game->BandsFrom = Game->Session.Start();
        }
        scene.DistanceBands = Game->Bands;
    }
    return scene;
}

// The entry that rebuilds the maze: its style, with start and goal where
// they were moved from where the seed put them.
TBookEntry StyledEntry()
{
    const TMazeRequest& request = Game->Maze.Request;
    TBookEntry entry{request.Seed, Topology().Rows(), Topology().Cols(), {}, {}, Game->Style};
    const TCell start = Topology().Place(Game->Session.Start()), goal = Topology().Place(Game->Session.Goal());
    const TMazeGraph& built = Game->Maze.Graph;
    if (Game->Session.Start() != built.Start())
        entry.Start = start;
    if (Game->Session.Goal() != built.Goal())
        entry.Goal = goal;
    return entry;
}

TRebuildRequest StyledRebuild()
{
    TRebuildRequest request = RebuildRequest(StyledEntry());
    request.Solve = Game->RouteShown;
    request.Distances = Distances;
    return request;
}

TPoint UnitPoint(std::int32_t Tile, double X, double Y)
{
    const TShapeFrame frame = PictureFrame(Topology(), Tile);
    return {(X - frame.Left) / frame.Scale, (Y - frame.Top) / frame.Scale};
}

// 0 when Text is empty, else 1: an outcome for the page.
bool Ok(const std::string& Error)
{
    KeepText(Error);
    return Error.empty();
}

} // namespace

// The tables the style section offers, by index: their names as the command
// line takes them; an empty name past the end.
LABYRINTH_EXPORT(ShapeNameAt) const char* ShapeNameAt(std::int32_t Index)
{
    return NameAt(ShapeNames, Index);
}
LABYRINTH_EXPORT(AlgorithmNameAt) const char* AlgorithmNameAt(std::int32_t Index)
{
    return NameAt(AlgorithmNames, Index);
}
LABYRINTH_EXPORT(DifficultyNameAt) const char* DifficultyNameAt(std::int32_t Index)
{
    return NameAt(DifficultyNames, Index);
}
LABYRINTH_EXPORT(MaxBraid) std::int32_t ExportMaxBraid()
{
    return MaxBraid;
}
LABYRINTH_EXPORT(DefaultMix) std::int32_t ExportDefaultMix()
{
    return DefaultMix;
}
// Shapes whose rows have columns (polar has rings alone); false for no shape.
LABYRINTH_EXPORT(ShapeHasColumns) bool ShapeHasColumns(std::int32_t Shape)
{
    return Shape >= 0 && Shape < static_cast<std::int32_t>(std::size(ShapeNames)) &&
           ShapeNames[static_cast<std::size_t>(Shape)].Rules().HasColumns();
}

// Room for Size bytes the page writes before the call that reads them.
LABYRINTH_EXPORT(InputBuffer) char* InputBuffer(std::uint32_t Size)
{
    Input.assign(Size, '\0');
    return Input.data();
}
// The input as a text mask (MaskFromText) for the next build, named Input's
// name in the rebuild command by SetMaskPath; false with the reason as text.
LABYRINTH_EXPORT(SetTextMask) bool SetTextMask()
{
    TOutcome<TCellMask> mask = MaskFromText(Input);
    if (!mask.Ok())
        return Ok(mask.Error);
    PendingMask = std::move(mask.Value);
    PendingPicture.reset();
    return Ok({});
}
// The input as a picture's grey levels (0 black, 255 white, Width x Height
// of them, row after row), whose mask (MaskFromPicture) the next build
// takes, named Input's name by SetMaskPath; false with the reason as text.
LABYRINTH_EXPORT(SetPictureMask) bool SetPictureMask(std::uint32_t Width, std::uint32_t Height)
{
    TPendingPicture picture{Width, Height, std::vector<std::uint8_t>(Input.begin(), Input.end())};
    if (std::string fault = PictureFault({Width, Height, picture.Grey}); !fault.empty())
        return Ok(fault);
    PendingMask.reset();
    PendingPicture = std::move(picture);
    return Ok({});
}
LABYRINTH_EXPORT(MaxPictureMaskPixels) double MaxPictureMaskPixels()
{
    return static_cast<double>(MaxMaskPixels);
}
// The input as the name of a built-in mask (BuiltInMask) for the next
// build, which the rebuild command names so; false with the reason as text.
LABYRINTH_EXPORT(SetBuiltInMask) bool SetBuiltInMask()
{
    TOutcome<std::string> text = BuiltInMask(Input);
    TOutcome<TCellMask> mask = text.Ok() ? MaskFromText(*text.Value) : TOutcome<TCellMask>{std::nullopt, text.Error};
    if (!mask.Ok())
        return Ok(mask.Error);
    PendingMask = std::move(mask.Value);
    PendingPicture.reset();
    MaskPath.clear();
    MaskName = Input;
    return Ok({});
}
LABYRINTH_EXPORT(SetMaskPath) void SetMaskPath()
{
    MaskPath = Input;
    MaskName.clear();
}
LABYRINTH_EXPORT(ClearMask) void ClearMask()
{
    PendingMask.reset();
    PendingPicture.reset();
    MaskPath.clear();
    MaskName.clear();
}

// Builds the maze of the styles as labyrinth-cli does for the same options
// (a text mask giving the size, Level -1 for no difficulty, else the first
// seed from Seed on whose maze has it); false with the one line why, the
// maze shown before kept.
LABYRINTH_EXPORT(BuildStyled)
bool BuildStyled(std::int32_t Shape, std::int32_t Algorithm, std::int32_t Mix, std::int32_t Braid, std::int32_t Seed,
                 std::int32_t Rows, std::int32_t Cols, std::int32_t Level, std::int32_t Levels, std::int32_t Weave)
{
    if (Shape < 0 || Shape >= static_cast<std::int32_t>(std::size(ShapeNames)) || Algorithm < 0 ||
        Algorithm >= static_cast<std::int32_t>(std::size(AlgorithmNames)))
        return Ok("no such shape or algorithm");
    TMazeRequest request;
    request.Shape = ShapeNames[static_cast<std::size_t>(Shape)].Shape;
    request.Algorithm = AlgorithmNames[static_cast<std::size_t>(Algorithm)].Algorithm;
    request.Mix = Mix;
    request.Braid = Braid;
    request.Levels = Levels;
    request.Weave = Weave;
    request.Mask = PendingMask;
    request.Seed = Seed;
    request.Rows = PendingMask ? PendingMask->Rows() : Rows;
    request.Cols = PendingMask ? PendingMask->Cols() : (ShapeRulesOf(request.Shape).HasColumns() ? Cols : 0);
    // A picture is sampled over the cells of the size asked.
    if (PendingPicture) {
        TOutcome<TCellMask> mask =
            MaskFromPicture({PendingPicture->Width, PendingPicture->Height, PendingPicture->Grey}, request.Shape,
                            request.Rows, request.Cols, false);
        if (!mask.Ok())
            return Ok(mask.Error);
        request.Mask = std::move(mask.Value);
    }
    auto style = std::make_shared<TEntryStyle>();
    style->Request = request;
    style->MaskPath = request.Mask ? MaskPath : std::string();
    style->MaskName = request.Mask ? MaskName : std::string();
    style->SizeFromMask = PendingMask.has_value();
    std::optional<TMazeGraph> graph;
    if (Level >= 0 && Level < static_cast<std::int32_t>(std::size(DifficultyNames))) {
        style->Level = DifficultyNames[static_cast<std::size_t>(Level)].Level;
        TOutcome<TSeedFound> found = FindSeed(request, {0, style->Level});
        if (!found.Ok())
            return Ok(found.Error);
        request.Seed = found.Value->Seed;
        graph = std::move(found.Value->Maze);
    } else {
        TOutcome<TMazeGraph> built = BuildStyledMaze(request);
        if (!built.Ok())
            return Ok(built.Error);
        graph = std::move(built.Value);
    }
    TGraphSession session(*graph);
    Replay.reset();
    Game = std::make_unique<TStyledGame>(TStyledGame{
        std::move(style), MakeStyledMaze(request, std::move(*graph)), std::move(session), false, {}, NoCell, {}});
    return Ok({});
}
LABYRINTH_EXPORT(StyledSeed) std::int32_t StyledSeed()
{
    return Game ? Game->Maze.Request.Seed : 0;
}
LABYRINTH_EXPORT(StyledRows) std::int32_t StyledRows()
{
    return Game ? Topology().Rows() : 0;
}
LABYRINTH_EXPORT(StyledCols) std::int32_t StyledCols()
{
    return Game ? Topology().Cols() : 0;
}
LABYRINTH_EXPORT(StyledCellCount) std::int32_t StyledCellCount()
{
    return Game ? Topology().CellCount() : 0;
}

// The game: the walker through a slot, towards a point of a picture at Tile
// pixels a unit, start and goal placed at a point; false with the refusal
// as text.
LABYRINTH_EXPORT(StyledStep) bool StyledStep(std::int32_t Slot)
{
    if (Slot < 0 || Slot >= Topology().SlotCount(Game->Session.Walker()))
        return Ok("no such way");
    return Ok(Game->Session.StepThrough(Slot));
}
LABYRINTH_EXPORT(StyledStepToward) bool StyledStepToward(std::int32_t Tile, double X, double Y)
{
    return Ok(Game->Session.StepToward(UnitPoint(Tile, X, Y)));
}
LABYRINTH_EXPORT(StyledPlaceAt) bool StyledPlaceAt(std::int32_t Tile, double X, double Y, bool Goal)
{
    const TPoint at = UnitPoint(Tile, X, Y);
    return Ok(Goal ? Game->Session.PlaceGoalAt(at) : Game->Session.PlaceStartAt(at));
}
// The cell under a point of the picture, -1 for none.
LABYRINTH_EXPORT(StyledCellAt) std::int32_t StyledCellAt(std::int32_t Tile, double X, double Y)
{
    const TCellId cell = CellContaining(Topology(), UnitPoint(Tile, X, Y));
    return cell == NoCell ? -1 : cell;
}
LABYRINTH_EXPORT(StyledShowRoute) void StyledShowRoute()
{
    Game->RouteShown = true;
}
LABYRINTH_EXPORT(StyledReset) void StyledReset()
{
    Game->Session.Reset();
    Game->RouteShown = false;
}
LABYRINTH_EXPORT(StyledSolved) bool StyledSolved()
{
    return Game->RouteShown;
}
LABYRINTH_EXPORT(StyledAtGoal) bool StyledAtGoal()
{
    return Game->Session.AtGoal();
}
// Cell Which (0 start, 1 goal, 2 walker) by its number; its place as
// Row * 65536 + Col; its slots, and the cell beyond a slot (-1 none).
LABYRINTH_EXPORT(StyledCell) std::int32_t StyledCell(std::int32_t Which)
{
    const TCellId cells[] = {Game->Session.Start(), Game->Session.Goal(), Game->Session.Walker()};
    return Which >= 0 && Which < 3 ? cells[Which] : -1;
}
LABYRINTH_EXPORT(StyledPlace) std::int32_t StyledPlace(std::int32_t Cell)
{
    const TCell place = Topology().Place(Cell);
    return place.Row * 65536 + place.Col;
}
LABYRINTH_EXPORT(StyledSlotCount) std::int32_t StyledSlotCount(std::int32_t Cell)
{
    return Topology().SlotCount(Cell);
}
// The slots of Cell that are its sides; the rest are links (stairs, or a
// weave's under-passages, link k the way of side k).
LABYRINTH_EXPORT(StyledSideCount) std::int32_t StyledSideCount(std::int32_t Cell)
{
    return Topology().SideCount(Cell);
}
LABYRINTH_EXPORT(StyledLevels) std::int32_t StyledLevels()
{
    return Topology().Levels();
}
LABYRINTH_EXPORT(StyledLevel) std::int32_t StyledLevel(std::int32_t Cell)
{
    return Topology().Level(Cell);
}
LABYRINTH_EXPORT(StyledWoven) bool StyledWoven()
{
    return IsWoven(Topology());
}
LABYRINTH_EXPORT(StyledOpen) bool StyledOpen(std::int32_t Cell, std::int32_t Slot)
{
    return Game->Maze.Graph.HasPassage(Cell, Slot);
}
LABYRINTH_EXPORT(StyledNeighbour) std::int32_t StyledNeighbour(std::int32_t Cell, std::int32_t Slot)
{
    const TCellId other = Topology().Neighbour(Cell, Slot);
    return other == NoCell ? -1 : other;
}
// A cell's centre in a picture at Tile pixels a unit, times 16 (whole numbers
// for the page's marker).
LABYRINTH_EXPORT(StyledCentreX) std::int32_t StyledCentreX(std::int32_t Cell, std::int32_t Tile)
{
    return static_cast<std::int32_t>(std::lround(PictureFrame(Topology(), Tile).At(Topology().Centre(Cell)).X * 16));
}
LABYRINTH_EXPORT(StyledCentreY) std::int32_t StyledCentreY(std::int32_t Cell, std::int32_t Tile)
{
    return static_cast<std::int32_t>(std::lround(PictureFrame(Topology(), Tile).At(Topology().Centre(Cell)).Y * 16));
}

// The picture: the command line's --format png of the maze (Playing 0; the
// walker on the start with Walker 1, as --walker), or the page's board
// (Playing 1: the walker where it is and the trail it left), each pixel
// Scale x Scale.
LABYRINTH_EXPORT(SetStyledLook)
void SetStyledLook(std::int32_t Tile, std::uint32_t Background, std::uint32_t Path, std::uint32_t Goal,
                   std::uint32_t Start, std::uint32_t Walls, bool Walker)
{
    auto rgb = [](std::uint32_t Value) -> TColor { return 0xFF000000u | (Value & 0xFFFFFFu); };
    Look = {Tile, {rgb(Background), rgb(Path), rgb(Goal), rgb(Start), rgb(Walls)}, Walker};
}
// Shade the cells by their steps from the start (On 1) or not, as
// --distances does; the shade of each band, 0xRRGGBB, for the key.
LABYRINTH_EXPORT(SetStyledDistances) void SetStyledDistances(bool On)
{
    Distances = On;
}
LABYRINTH_EXPORT(DistanceBandCount) std::int32_t DistanceBandCount()
{
    return DistanceBands;
}
LABYRINTH_EXPORT(DistanceShade) std::uint32_t DistanceShade(std::int32_t Band)
{
    return DistanceColor(Band) & 0xFFFFFFu;
}
// The replay of the maze as it stands: its growth recorded, its search from
// the game's start to its goal, made again when they have moved.
TReplay& ReplayOfGame()
{
    if (Replay && (Replay->Graph.Start() != Game->Session.Start() || Replay->Graph.Goal() != Game->Session.Goal()))
        Replay.reset();
    if (!Replay) {
        std::vector<TOpening> growth;
        TMazeGraph graph = std::move(*BuildStyledMaze(Game->Maze.Request, &growth).Value);
        graph.SetStart(Game->Session.Start());
        graph.SetGoal(Game->Session.Goal());
        std::vector<TCellId> search = SearchFromStart(graph, true).Order;
        graph.CloseAllPassages();
        Replay.emplace(TReplay{std::move(growth), std::move(search), std::move(graph), 0});
    }
    return *Replay;
}

// The replay's steps: the growth's, and the growth's and the search's.
LABYRINTH_EXPORT(ReplayGrowthSteps) std::int32_t ReplayGrowthSteps()
{
    return static_cast<std::int32_t>(ReplayOfGame().Growth.size());
}
LABYRINTH_EXPORT(ReplaySteps) std::int32_t ReplaySteps()
{
    const TReplay& replay = ReplayOfGame();
    return static_cast<std::int32_t>(replay.Growth.size() + replay.Search.size());
}
// The picture after Steps steps of the replay, without the walker, each
// pixel Scale x Scale: the passages opened so far, then the cells the search
// has reached in the path colour.
LABYRINTH_EXPORT(PaintReplay) const std::uint32_t* PaintReplay(std::int32_t Steps, std::int32_t Scale)
{
    TReplay& replay = ReplayOfGame();
    const auto grown = static_cast<std::int32_t>(replay.Growth.size());
    const std::int32_t opened = std::clamp(Steps, 0, grown);
    if (opened < replay.Opened) {
        replay.Graph.CloseAllPassages();
        replay.Opened = 0;
    }
    for (; replay.Opened < opened; ++replay.Opened) {
        const TOpening& step = replay.Growth[static_cast<std::size_t>(replay.Opened)];
        replay.Graph.OpenPassage(step.Cell, step.Slot);
    }
    const auto searched =
        static_cast<std::size_t>(std::clamp(Steps - grown, 0, static_cast<std::int32_t>(replay.Search.size())));
    TBoardScene scene = MakeScene(Game->Maze, Look);
    scene.Graph = &replay.Graph;
    scene.Route = std::span<const TCellId>(replay.Search).first(searched);
    scene.Style.ShowWalker = false;
    // Drawn from the cells' geometry: a square's grid holds the whole maze.
    PaintShapeBand(StyledCanvas, scene, 0, ShapePictureSize(Topology().Bounds(), scene.Style.Tile).Height,
                   &Game->Walls);
    return CanvasToRgba(StyledCanvas, Scale < 1 ? 1 : Scale);
}

// The picture's size at cell size Tile, without building it: what fitting
// the board asks of every cell size.
LABYRINTH_EXPORT(StyledWidthAt) std::int32_t StyledWidthAt(std::int32_t Tile)
{
    return ShapePictureSize(Topology().Bounds(), Tile).Width;
}
LABYRINTH_EXPORT(StyledHeightAt) std::int32_t StyledHeightAt(std::int32_t Tile)
{
    return ShapePictureSize(Topology().Bounds(), Tile).Height;
}
LABYRINTH_EXPORT(PaintStyled) const std::uint32_t* PaintStyled(bool Playing, std::int32_t Scale)
{
    const TBoardScene scene = StyledScene(Playing);
    PaintExportBand(StyledCanvas, scene, 0, ExportPictureSize(scene).Height, &Game->Walls);
    return CanvasToRgba(StyledCanvas, Scale < 1 ? 1 : Scale);
}

// The command line's --format svg of the maze.
LABYRINTH_EXPORT(StyledSvg) const char* StyledSvg()
{
    const TBoardScene scene = StyledScene(false);
    return KeepText(FormatSvg(scene));
}
// The caption's title (German 1: the window's words, else English).
LABYRINTH_EXPORT(StyledCaptionTitle) const char* StyledCaptionTitle(std::int32_t German)
{
    return KeepText(MazeCaption(StyledEntry(), 0, false, German == 1 ? GermanCaptions : EnglishCaptions).Title);
}
// The command that rebuilds the maze as shown, and the same as the page's
// address with the cell size Tile.
LABYRINTH_EXPORT(StyledCommand) const char* StyledCommand()
{
    return KeepText(RebuildCommand(StyledRebuild()));
}
LABYRINTH_EXPORT(StyledAddress) const char* StyledAddress(std::int32_t Tile)
{
    TRebuildRequest request = StyledRebuild();
    request.Tile = Tile;
    return KeepText(RebuildAddress(request));
}
// Extension 0: png, 1: svg.
LABYRINTH_EXPORT(StyledFileName) const char* StyledFileName(std::int32_t Extension)
{
    return KeepText(MazeFileName(StyledScene(false), Extension == 1 ? ".svg" : ".png"));
}
