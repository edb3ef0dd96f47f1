// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageLayout.h"
#include "RebuildCommand.h"
#include "UMazeView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Pages of mazes for paper, drawn through a small canvas so the PDF writer
// (cairo) and the window's printing (QPainter) share every page. Paper is
// black ink on white: the screen's colours are left out, the route is a bold
// line through the cell centres, the start a disc and the goal a square, so a
// black-and-white printer keeps them all apart.

struct TPagePoint {
    double X = 0;
    double Y = 0;
};

struct TPageLine {
    TPagePoint From;
    TPagePoint To;
};

// An arc of the circle round Centre, from angle FromAngle to the larger
// ToAngle: clockwise on the page, whose y grows downwards.
struct TPageArc {
    TPagePoint Centre;
    double Radius = 0;
    double FromAngle = 0;
    double ToAngle = 0;
};

enum class TLineCap {
    Square, // reaches half the width past each end, so walls meeting at a corner close it
    Round,
};

// The advance of text in the caption font: what the layout wraps captions by.
class TTextMeasure {
public:
    virtual ~TTextMeasure() = default;
    // The advance of Text (UTF-8) in the caption font at Size points.
    virtual double TextWidth(std::string_view Text, double Size) const = 0;
};

// A closed loop of points on a page, its last point joined to its first.
using TPageLoop = std::vector<TPagePoint>;

// Draws in black on white pages, in points from the page's top-left corner;
// only a maze's distance shading has colours of its own.
class TPageCanvas : public TTextMeasure {
public:
    // Ends the page being drawn, if any, and starts a blank one.
    virtual void NewPage(const TPageSize& Size) = 0;
    virtual void StrokeLines(std::span<const TPageLine> Lines, double Width, TLineCap Cap) = 0;
    // Arcs, by default as short lines a tenth of a point from the true curve
    // at most; a canvas that draws curves draws them.
    virtual void StrokeArcs(std::span<const TPageArc> Arcs, double Width, TLineCap Cap);
    virtual void FillRect(const TBox& Box) = 0;
    virtual void FillCircle(TPagePoint Centre, double Radius) = 0;
    // Fills the loops, taken together (nonzero), in Color.
    virtual void FillLoops(std::span<const TPageLoop> Loops, TColor Color) = 0;
    // Text in the caption font, its baseline starting at Origin.
    virtual void DrawText(TPagePoint Origin, std::string_view Text, double Size) = 0;
};

// How a book's maze of the styles is asked for, beside its seed, size,
// start and goal: one for all the mazes of a book.
struct TEntryStyle {
    TMazeRequest Request;             // the shape, algorithm, mix, braid and mask; the entry gives the rest
    std::string MaskPath;             // the mask's file as the command line named it; empty: no mask
    std::string MaskName;             // a built-in mask's name (--mask-name); empty: none
    bool MaskStretch = false;         // a picture mask fills the maze's box
    bool SizeFromMask = false;        // a text mask gives the size: the command names no --rows or --cols
    std::optional<TDifficulty> Level; // the level the book asked for: its captions name it
};

// One maze of a book: everything that rebuilds it, and all the book's layout
// needs to know of it before it is built. Start and Goal are set where they
// are moved from where the seed puts them (ring and sector for polar mazes,
// whose Cols is 0).
struct TBookEntry {
    std::int32_t Seed = 0;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::optional<TCell> Start;
    std::optional<TCell> Goal;
    std::shared_ptr<const TEntryStyle> Style{}; // null: the window's maze
};

// The room the entry's maze takes on paper, in cells.
TMazeExtent EntryExtent(const TBookEntry& Entry);

// The entry that rebuilds the maze of Scene: its start or goal only where they
// were moved from where the seed put them, and are inside the maze (a reset to
// fewer rows may keep one outside, which no command can ask for).
TBookEntry SceneEntry(const TBoardScene& Scene);

// A book's title is at most this many characters, so that it fits across the
// narrowest named paper at MinCaptionSize.
inline constexpr std::int32_t MaxTitleLength = 64;

// The words of a caption, in the language of the program that prints: the
// command line's English, the window's German. The rebuild command is the
// same in both, as it is typed.
struct TCaptionWords {
    std::string_view Solution; // heads an answer key's caption
    std::string_view Seed;
    std::string_view NearStart; // the ends of the distance shading's key
    std::string_view Farthest;
};
inline constexpr TCaptionWords EnglishCaptions{"Solution", "seed", "near the start", "farthest"};
inline constexpr TCaptionWords GermanCaptions{"Lösung", "Startwert", "nah am Start", "am weitesten"};

struct TBookLayout {
    TPageSize Sheet = PaperSheet(TPaper::A4).Size; // either way up
    std::int32_t PerPage = 1;                      // 1, 2, 4, 6, 9 or 12 mazes on a page
    bool Solutions = false;                        // answer keys after the puzzles, on pages of their own
    std::optional<std::int32_t> SolutionsPerPage;  // answer keys on a page; none: PerPage
    std::string Title;                             // heads every puzzle page; empty: none
    TCaptionWords Words = EnglishCaptions;
    bool DistanceKey = false; // the mazes are shaded by distance: each page's foot shows the shades

    std::int32_t PerPageOf(bool Solved) const { return Solved ? SolutionsPerPage.value_or(PerPage) : PerPage; }
};

// The scene of maze Index (0 .. Count - 1), solved or not. The book asks for
// each maze once per part and draws it before asking for the next, so the
// source may rebuild every maze into one session.
using TBookSource = std::function<TBoardScene(std::int32_t Index, bool Solved)>;

// Called after each page with the pages done and the pages in all.
using TBookProgress = std::function<void(std::int32_t Done, std::int32_t Total)>;

// What a caption says: enough to rebuild the maze. Number 0 leaves the
// maze's number out.
struct TCaption {
    std::string Title;   // "3. Labyrinth 30 × 40 · seed 12345", "3. Solution · Labyrinth ..."
    std::string Command; // RebuildCommand
};
TCaption MazeCaption(const TBookEntry& Entry, std::int32_t Number, bool Solved,
                     const TCaptionWords& Words = EnglishCaptions);

// "Labyrinth 30 × 40", "Labyrinth hex 30 × 40", "Labyrinth polar 12 rings":
// what a caption and a copied command call the maze.
std::string MazeName(const TBookEntry& Entry);

// CellsSize for Entry's maze, with its floors as a third side ("64 × 64 × 8").
std::string MazeSize(const TBookEntry& Entry, std::string_view Times);

// What rebuilds the entry's maze: its seed, size and style, and --start
// and --goal where the entry moves them.
TRebuildRequest RebuildRequest(const TBookEntry& Entry);

// "labyrinth-cli --seed S --rows R --cols C", with the style's options and
// --start and --goal where the entry moves them.
std::string RebuildCommand(const TBookEntry& Entry);

// The same for the maze of Scene, as SceneEntry names it.
TCaption MazeCaption(const TBoardScene& Scene, std::int32_t Number, bool Solved,
                     const TCaptionWords& Words = EnglishCaptions);

// The lines a caption of Entry has room for at least: a command that moves
// the start or goal, or asks for a style, may take one more than the title
// and the maze's seed and size.
std::int32_t CaptionLinesOf(const TBookEntry& Entry);

// Caption as lines no wider than Width at Size: on one line when it fits,
// else the title's words over the command, the command cut before its
// options as they fit, an option too long for a line cut inside. Every line
// of the command but the last ends in a backslash, so the lines pasted into
// a shell are the one command (a cut inside a quoted word closes the quote
// before it and opens it again after).
std::vector<std::string> CaptionText(const TCaption& Caption, double Width, double Size, const TTextMeasure& Measure);

// The route, start and goal as paper shows them, in ink: a bold line through
// the centres of the route's cells (TRouteMarks; in the window's maze the
// cells marked cfPath), each straight stretch one line, the start a disc
// and the goal a square; where
// both share a cell the goal is a frame round a smaller disc. Corner is the
// top-left corner of the box of the cells, Cell a unit (a row's height). The
// scene carries its graph (WithGridGraph).
struct TPaperMarks {
    std::vector<TPageLine> Route; // drawn with round caps
    double RouteWidth = 0;
    TPagePoint StartCentre;
    double StartRadius = 0;
    std::vector<TBox> Goal; // filled
};
TPaperMarks PaperMarks(const TBoardScene& Scene, TPagePoint Corner, double Cell);

// The maze in its place: its distance shading where the scene has one, the
// route, start and goal, the walls over them, and
// the caption centred below, its lines as CaptionText wraps them at the
// placement's size (shrunk only where the canvas's font is wider than the
// layout's, so that they still fit). The scene carries its graph.
void DrawMazeInBox(TPageCanvas& Canvas, const TBoardScene& Scene, const TMazePlacement& Place, const TCaption& Caption);

// The page of a book's part (puzzles, or answer keys when Solved) that starts
// with maze First: laid out for that maze's size, with room for the captions
// of its mazes, as Measure wraps them, and the title.
TPageLayout BookPageLayout(std::span<const TBookEntry> Entries, const TBookLayout& Layout, bool Solved,
                           std::int32_t First, const TTextMeasure& Measure);

// The narrowest corridor of a whole book, puzzles and answer keys, and the
// maze that has it: what decides whether the book can be printed at all.
// Measure is the font the book's captions will be drawn in.
struct TNarrowest {
    double Corridor = 0; // points
    std::int32_t Index = 0;
    bool Solved = false;
    bool Legible() const { return Corridor >= MinCorridor; }
};
TNarrowest NarrowestCorridor(std::span<const TBookEntry> Entries, const TBookLayout& Layout,
                             const TTextMeasure& Measure);

// The smallest named paper larger than Layout's on which the book is legible,
// one of the same series as Layout's paper first, with the most mazes a page
// that stay so (no more than Layout asks for); null when there is none.
struct TPaperAdvice {
    const TPaperSheet* Paper = nullptr;
    std::int32_t PerPage = 0;
    std::int32_t SolutionsPerPage = 0;
};
TPaperAdvice LargerPaper(std::span<const TBookEntry> Entries, const TBookLayout& Layout, const TTextMeasure& Measure);

// The most mazes a page of the part (puzzles, or answer keys when Solved) may
// hold, no more than Layout asks for, with every corridor legible; 0 when not
// even one a page is.
std::int32_t MostLegiblePerPage(std::span<const TBookEntry> Entries, const TBookLayout& Layout, bool Solved,
                                const TTextMeasure& Measure);

// The whole book: the puzzles, each page headed by the title, then their
// answer keys when the layout asks for them, with the same numbers; every
// page numbered at its foot ("3 / 12"). Entries is not empty; the per-page
// values are 1 .. MaxPerPage.
void DrawBook(TPageCanvas& Canvas, std::span<const TBookEntry> Entries, const TBookLayout& Layout,
              const TBookSource& Source, const TBookProgress& Progress);
