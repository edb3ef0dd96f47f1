// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PageLayout.h"
#include "UMazeView.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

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

enum class TLineCap {
    Square, // reaches half the width past each end, so walls meeting at a corner close it
    Round,
};

// Draws in black on white pages, in points from the page's top-left corner.
class TPageCanvas {
public:
    virtual ~TPageCanvas() = default;

    // Ends the page being drawn, if any, and starts a blank one.
    virtual void NewPage(const TPageSize& Size) = 0;
    virtual void StrokeLines(std::span<const TPageLine> Lines, double Width, TLineCap Cap) = 0;
    virtual void FillRect(const TBox& Box) = 0;
    virtual void FillCircle(TPagePoint Centre, double Radius) = 0;
    // The advance of Text (UTF-8) in the caption font at Size points.
    virtual double TextWidth(std::string_view Text, double Size) const = 0;
    // Text in the caption font, its baseline starting at Origin.
    virtual void DrawText(TPagePoint Origin, std::string_view Text, double Size) = 0;
};

struct TBookLayout {
    TPaper Paper = TPaper::A4;
    std::int32_t PerPage = 1; // 1, 2, 4, 6, 9 or 12 mazes on a page
    bool Solutions = false;   // answer keys after the puzzles, on pages of their own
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
TCaption MazeCaption(const TBoardScene& Scene, std::int32_t Number, bool Solved);

// "Labyrinth 30 × 40": what a caption and a copied command call the maze.
std::string MazeName(const TBoardScene& Scene);

// "labyrinth-cli --seed S --rows R --cols C", with --start and --goal where
// they were moved from where the seed put them.
std::string RebuildCommand(const TBoardScene& Scene);

// The maze in its place: the route (the cells marked cfPath), start and goal
// markers, the walls over them, and the caption centred below, on one line
// when it fits, else on two, shrunk if even those are too wide.
void DrawMazeInBox(TPageCanvas& Canvas, const TBoardScene& Scene, const TMazePlacement& Place, const TCaption& Caption);

// One page of mazes First .. First + Count - 1 (Count <= PerPage), each asked
// from Source just before it is drawn. The page is laid out for the first
// maze's size. Number tells whether captions carry the mazes' numbers.
void DrawBookPage(TPageCanvas& Canvas, TPaper Paper, std::int32_t PerPage, std::int32_t First, std::int32_t Count,
                  bool Solved, bool Number, const TBookSource& Source);

// The whole book: the Count puzzles, then their solutions when the layout
// asks for them. Count is at least 1, PerPage 1 .. MaxPerPage.
void DrawBook(TPageCanvas& Canvas, std::int32_t Count, const TBookLayout& Layout, const TBookSource& Source,
              const TBookProgress& Progress);
