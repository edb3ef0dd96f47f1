// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Where mazes go on a sheet of paper, in points (1/72 inch) with the origin at
// the page's top-left corner and y growing downwards, as both cairo and
// QPainter draw. Nothing here knows how the page is drawn, so the PDF writer
// and the window's printing lay out their pages alike.

enum class TPaper { A4, Letter };
enum class TOrientation { Portrait, Landscape };

struct TPageSize {
    double Width = 0;
    double Height = 0;
};

// The sheet as it is printed: portrait is the taller way up.
TPageSize PaperSize(TPaper Paper, TOrientation Orientation);

// Blank paper all round every page: half an inch, more than the 10 mm a
// printer may not reach.
inline constexpr double PageMargin = 36;
// Blank paper between neighbouring slots.
inline constexpr double SlotGap = 18;
// The thickest wall line; the maze keeps half of it clear inside its slot so
// the walls' ends stay in there too.
inline constexpr double MaxWallWidth = 3;
inline constexpr double MinWallWidth = 0.5;
// The most mazes a page takes: twelve already makes the captions small.
inline constexpr std::int32_t MaxPerPage = 12;
// The caption band under a maze holds two lines, each this many times the
// font size high, the space above the text included.
inline constexpr std::int32_t CaptionLines = 2;
inline constexpr double CaptionLeading = 1.4;
// Captions are set at 9 pt, smaller in narrow slots, never below 5 pt: slots
// side by side are never narrower than a caption at that size needs.
inline constexpr double MaxCaptionSize = 9;
inline constexpr double MinCaptionSize = 5;

struct TBox {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// One page: its size and the grid of equal slots, one maze each, filled row by
// row. CellSize is the cell of the maze the page was laid out for.
struct TPageLayout {
    TOrientation Orientation = TOrientation::Portrait;
    TPageSize Size;
    std::int32_t SlotRows = 1;
    std::int32_t SlotCols = 1;
    double CellSize = 0;
};

// The page for PerPage (1 .. MaxPerPage) mazes of MazeRows x MazeCols in the given
// orientation: of all grids of slots with exactly PerPage slots whose captions
// keep at least MinCaptionSize, the one that gives the largest cells.
TPageLayout LayoutPageAs(TPaper Paper, TOrientation Orientation, std::int32_t PerPage, std::int32_t MazeRows,
                         std::int32_t MazeCols);

// The same, with portrait or landscape, whichever gives the larger cells.
TPageLayout LayoutPage(TPaper Paper, std::int32_t PerPage, std::int32_t MazeRows, std::int32_t MazeCols);

// Slot 0 .. SlotRows * SlotCols - 1, row by row from the top left.
TBox SlotBox(const TPageLayout& Page, std::int32_t Slot);

// A maze placed in its slot: square cells as large as the slot allows, the
// grid centred across the slot, and the grid with its caption band below it
// centred down the slot.
struct TMazePlacement {
    TBox Grid;           // the grid's outer edges, where the centres of the outer walls run
    double CellSize = 0; // Grid is exactly CellSize * Cols by CellSize * Rows
    double WallWidth = 0;
    TBox Caption;           // room for two lines of caption text, as wide as the slot
    double CaptionSize = 0; // font size in points
};

TMazePlacement PlaceMaze(const TBox& Slot, std::int32_t MazeRows, std::int32_t MazeCols);

// Wall lines grow with the cells, from MinWallWidth to MaxWallWidth.
double WallWidthFor(double CellSize);
