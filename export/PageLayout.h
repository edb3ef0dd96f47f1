// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// Where mazes go on a sheet of paper, in points (1/72 inch) with the origin at
// the page's top-left corner and y growing downwards, as both cairo and
// QPainter draw. Nothing here knows how the page is drawn, so the PDF writer
// and the window's printing lay out their pages alike. A sheet is any size:
// the named papers are the sizes the command line offers, and a printer's
// paper is whatever it is.

enum class TOrientation { Portrait, Landscape };

struct TPageSize {
    double Width = 0;
    double Height = 0;
};

// The sheet turned: portrait is the taller way up.
TPageSize Turned(const TPageSize& Sheet, TOrientation Orientation);

enum class TPaper { A3, A4, A5, Letter, Legal };
// ISO 216 sizes and the North American ones: a user of one keeps to it.
enum class TPaperSeries { Iso, American };

struct TPaperSheet {
    TPaper Paper;
    std::string_view Name; // as --paper takes it, lower case
    TPageSize Size;        // portrait
    TPaperSeries Series;
};

// Every named paper, in the order --help lists them.
std::span<const TPaperSheet> PaperSheets();

const TPaperSheet& PaperSheet(TPaper Paper);

// The paper Name means, in any case ("A4", "letter"); null when there is none.
const TPaperSheet* FindPaper(std::string_view Name);

// The named paper of this size, either way up; null for any other size.
const TPaperSheet* PaperOfSize(const TPageSize& Sheet);

// Blank paper all round every page: half an inch, more than the 10 mm a
// printer may not reach.
inline constexpr double PageMargin = 36;
// Blank paper between neighbouring slots.
inline constexpr double SlotGap = 18;
// The thickest wall line; the maze keeps half of it clear inside its slot so
// the walls' ends stay in there too.
inline constexpr double MaxWallWidth = 3;
inline constexpr double MinWallWidth = 0.5;
// The numbers of mazes a page is laid out for: grids of slots that fill the
// page. Twelve already makes the captions small.
inline constexpr std::int32_t PerPageValues[] = {1, 2, 4, 6, 9, 12};
inline constexpr std::int32_t MaxPerPage = 12;
// The caption band under a maze holds at least two lines, each this many
// times the font size high, the space above the text included; three when a
// command moves the start or goal; more where a long command wraps.
inline constexpr std::int32_t CaptionLines = 2;
inline constexpr std::int32_t MovedCaptionLines = 3;
inline constexpr double CaptionLeading = 1.4;
// Captions are set at 9 pt, smaller in narrow slots, never below 5 pt: what
// does not fit across a slot wraps onto more lines.
inline constexpr double MaxCaptionSize = 9;
inline constexpr double MinCaptionSize = 5;
// Slots side by side are at least this wide: 20 em of caption at 5 pt (about
// 35 mm), room for the words of a title and the options of a command.
inline constexpr double MinSlotWidth = 20 * MinCaptionSize;
// The page number ("3 / 12") is centred at the foot of every page, on a line
// above the bottom margin, in a band that the slots keep clear of.
inline constexpr double FolioSize = 9;
inline constexpr double FootHeight = 2 * FolioSize;
// A book's title heads its puzzle pages in a band below the top margin, at
// most this size, smaller when a long title needs it.
inline constexpr double TitleSize = 14;
inline constexpr double HeadHeight = CaptionLeading * TitleSize + SlotGap / 2;

inline constexpr double PointsPerMillimetre = 72 / 25.4;
// The narrowest corridor a pencil can follow between printed walls: 1.2 mm.
inline constexpr double MinCorridorMillimetres = 1.2;
inline constexpr double MinCorridor = MinCorridorMillimetres * PointsPerMillimetre;

struct TBox {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// The room a maze takes, in cells: its columns and rows, or for the other
// shapes the box of their cells (ShapeBounds); and the narrowest way between
// two cells, as a share of a cell (NarrowestOpening).
struct TMazeExtent {
    double Width = 1;
    double Height = 1;
    double Opening = 1;
};
constexpr TMazeExtent GridExtent(std::int32_t Rows, std::int32_t Cols)
{
    return {static_cast<double>(Cols), static_cast<double>(Rows), 1};
}

// The lines the captions of a page need across a slot Width wide at Size.
using TCaptionLines = std::function<std::int32_t(double Width, double Size)>;

// What a page must hold: PerPage (1 .. MaxPerPage) slots sized for a maze of
// that extent, captions of at least Lines lines (CaptionLines or
// MovedCaptionLines) and of as many as WrappedLines asks for in each slot
// width tried (none: Lines), and the title's band when Titled.
struct TPageContent {
    std::int32_t PerPage = 1;
    TMazeExtent Maze;
    std::int32_t Lines = CaptionLines;
    bool Titled = false;
    TCaptionLines WrappedLines{};
};

// One page: its size and the grid of equal slots, one maze each, filled row by
// row between the head (when titled) and the foot. CellSize is the cell of the
// maze the page was laid out for.
struct TPageLayout {
    TOrientation Orientation = TOrientation::Portrait;
    TPageSize Size;
    std::int32_t SlotRows = 1;
    std::int32_t SlotCols = 1;
    std::int32_t Lines = CaptionLines;
    bool Titled = false;
    double CellSize = 0;
};

// The page for Content on Sheet turned as Orientation says: of all grids of
// slots with exactly PerPage slots at least MinSlotWidth wide (or in one
// column), the one that gives the largest cells.
TPageLayout LayoutPageAs(const TPageSize& Sheet, TOrientation Orientation, const TPageContent& Content);

// The same, with portrait or landscape, whichever gives the larger cells.
TPageLayout LayoutPage(const TPageSize& Sheet, const TPageContent& Content);

// Slot 0 .. SlotRows * SlotCols - 1, row by row from the top left.
TBox SlotBox(const TPageLayout& Page, std::int32_t Slot);

// The line of the title, at the top of the head, and of the page number, at
// the bottom of the foot.
TBox HeadBox(const TPageLayout& Page);
TBox FootBox(const TPageLayout& Page);

// A maze placed in its slot: square cells as large as the slot allows, the
// grid centred across the slot, and the grid with its caption band below it
// centred down the slot.
struct TMazePlacement {
    TBox Grid;           // the grid's outer edges (the box of the cells), where the centres of the outer walls run
    double CellSize = 0; // Grid is exactly CellSize * Cols by CellSize * Rows (the extent's width and height)
    double WallWidth = 0;
    TBox Caption;           // room for Lines lines of caption text, as wide as the slot
    double CaptionSize = 0; // font size in points
};

// The caption size in a slot this wide: MaxCaptionSize, smaller in narrow
// slots, never below MinCaptionSize.
double CaptionSizeFor(double SlotWidth);

TMazePlacement PlaceMaze(const TBox& Slot, const TMazeExtent& Maze, std::int32_t Lines = CaptionLines);
TMazePlacement PlaceMaze(const TBox& Slot, std::int32_t MazeRows, std::int32_t MazeCols,
                         std::int32_t Lines = CaptionLines);

// Wall lines grow with the cells, from MinWallWidth to MaxWallWidth.
double WallWidthFor(double CellSize);

// The decimals a message shows a corridor's width in millimetres with: two,
// more where two would round a corridor narrower than MinCorridor up to the
// minimum, so "too narrow" never names the minimum itself.
std::int32_t MillimetreDecimals(double Points);

// The open width between two walls of a cell this size, where the way
// through is Opening of the cell (TMazeExtent): what a pencil has.
double CorridorWidth(double CellSize, double Opening = 1);
