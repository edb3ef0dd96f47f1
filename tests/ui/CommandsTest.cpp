// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "MazeChecks.h"
#include "TColorSwatch.h"
#include "TPaintBox.h"
#include "TPanel.h"
#include "TRxSpinEdit.h"
#include "UGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using MazeCommands = WindowTest;

// Counts over every cell the grid holds, not just the rows and columns in use. Other flag bits in
// a cell do not matter, so 0 means that no path mark is left anywhere.
std::int64_t CountMarked(const TMazeGrid& Grid)
{
    return std::count_if(Grid.begin(), Grid.end(), [](std::uint8_t cell) { return (cell & cfPath) != 0; });
}

TEST_F(MazeCommands, FirstShowBuildsA36By36MazeWithinTheFirstMaxima)
{
    // The maxima come from the 780 x 633 drawing area at tile 16, with one tile's worth kept free:
    // 633 / 16 = 39, less 1 is 38 rows, and 780 / 16 = 48, less 1 is 47 columns.
    EXPECT_EQ(Control<TRxSpinEdit>("Rx2").MaxValue(), 38);
    EXPECT_EQ(Control<TRxSpinEdit>("rx1").MaxValue(), 47);
    ASSERT_TRUE(Window->MazeReady());
    EXPECT_FALSE(Window->Solved());
    EXPECT_EQ(Window->Rows(), 36);
    EXPECT_EQ(Window->Cols(), 36);
    EXPECT_TRUE(IsPerfectMaze(Window->Grid(), 36, 36));
    EXPECT_EQ(Window->Start().Col, 0);
    EXPECT_EQ(Window->Goal().Col, 35);
    EXPECT_EQ(Window->Walker(), Window->Start());
    // Only a lower bound, since showing the window may paint more than once.
    EXPECT_GE(Presented(), 1);
}

// Does not use the fixture, because the signal has to be connected before the window is first
// shown.
TEST(FirstShow, DrawingAreaTakesItsSizeBeforeTheFirstMaze)
{
    const auto window = std::make_unique<Tflabyr>();
    const TPanel* drawing = window->findChild<TPanel*>("P9");
    ASSERT_NE(drawing, nullptr);
    std::vector<std::pair<QSize, bool>> resizes; // size, and whether a maze existed then
    QObject::connect(drawing, &TPanel::Resized, [&] { resizes.emplace_back(drawing->size(), window->MazeReady()); });
    window->show();
    ASSERT_FALSE(resizes.empty());
    // The very first resize must already bring the final size. An interim size would give other
    // maxima, and the first maze could be built within those.
    EXPECT_EQ(resizes.front().first, QSize(780, 633));
    EXPECT_FALSE(resizes.front().second) << "the first maze must be built within the first maxima";
    EXPECT_TRUE(window->MazeReady());
}

// The window has to draw its random numbers in the same order as the engine does for this seed.
// One extra or swapped draw would change the grid or the rows of start and goal. The columns are
// fixed at 0 and 35, so only the rows are taken from the engine.
TEST_F(MazeCommands, FirstMazeTakesTheEnginesDrawsInOrder)
{
    const auto expected = EngineMaze(ClockSeed, 36, 36);
    EXPECT_EQ(Window->Seed(), expected->Seed());
    EXPECT_TRUE(Window->Grid() == expected->Grid());
    EXPECT_EQ(Window->Start(), (TCell{expected->Start().Row, 0}));
    EXPECT_EQ(Window->Goal(), (TCell{expected->Goal().Row, 35}));
}

TEST_F(MazeCommands, ResetRebuildsTheSameGridEveryTime)
{
    Click(Control<QPushButton>("D1"));
    // A copy, taken before any search, so that it holds the maze without path marks for the later
    // comparisons.
    const auto built = std::make_unique<TMazeGrid>(Window->Grid());
    const TCell start = Window->Start(), goal = Window->Goal();
    Control<QCheckBox>("cb1").setChecked(true); // reset solves nothing even so
    for (int round = 0; round < 3; ++round) {
        // Solving first gives each reset marks to wipe; otherwise the grid would match without the
        // reset doing anything.
        Click(Control<QPushButton>("D2"));
        // Read after the search, so that only the repaint of the reset is counted.
        const std::int64_t before = Presented();
        Click(Control<QPushButton>("D3"));
        EXPECT_TRUE(Window->Grid() == *built) << "round " << round;
        EXPECT_EQ(Window->Start(), start);
        EXPECT_EQ(Window->Goal(), goal);
        EXPECT_EQ(Window->Walker(), start);
        EXPECT_FALSE(Window->Solved());
        EXPECT_EQ(Presented(), before + 1);
    }
}

TEST_F(MazeCommands, ResetKeepsTheRowOfAStartPlacedByMouse)
{
    const TCell placed{7, 20};
    const QPoint corner = TileCorner(placed);
    ReleaseOnBoard(Qt::LeftButton, corner.x() + 3, corner.y() + 3);
    // The start must really have left column 0, or the checks after the reset would prove nothing.
    ASSERT_EQ(Window->Start(), placed);
    const TCell goal = Window->Goal();
    Click(Control<QPushButton>("D3"));
    // Reset moves the start back to column 0 but keeps its row, so (7, 20) becomes (7, 0), and the
    // walker goes with it.
    EXPECT_EQ(Window->Start(), (TCell{7, 0}));
    EXPECT_EQ(Window->Walker(), (TCell{7, 0}));
    EXPECT_EQ(Window->Goal(), goal);
}

TEST_F(MazeCommands, FindPathTwiceActsOnce)
{
    const std::int64_t before = Presented();
    Click(Control<QPushButton>("D2"));
    EXPECT_TRUE(Window->Solved());
    const TMazeGrid& grid = Window->Grid();
    // A complete path carries the mark at both ends: the start in column 0 and the goal in column
    // 35.
    EXPECT_NE(grid[CellIndex(Window->Start().Row, 0)] & cfPath, 0);
    EXPECT_NE(grid[CellIndex(Window->Goal().Row, 35)] & cfPath, 0);
    EXPECT_EQ(Presented(), before + 1);

    const auto solved = std::make_unique<TMazeGrid>(grid);
    Click(Control<QPushButton>("D2"));
    EXPECT_TRUE(Window->Grid() == *solved);
    EXPECT_EQ(Presented(), before + 1) << "a refused search does not repaint";
}

TEST_F(MazeCommands, ImmediateSolvingFollowsNewMazeAndPlacementButNeverReset)
{
    Control<QCheckBox>("cb1").setChecked(true);
    struct Case {
        const char* name;
        std::function<void()> act;
        bool solved;
    };
    // Computed once for all cases, which works because the maze stays 36 x 36 at tile 16: the
    // corner is (102 + 48, 28 + 48), and the point used is (154, 80).
    const QPoint cell = TileCorner({3, 3}) + QPoint(4, 4);
    const Case cases[] = {
        {"new maze", [&] { Click(Control<QPushButton>("D1")); }, true},
        {"reset", [&] { Click(Control<QPushButton>("D3")); }, false},
        {"left release", [&] { ReleaseOnBoard(Qt::LeftButton, cell.x(), cell.y()); }, true},
        {"right release", [&] { ReleaseOnBoard(Qt::RightButton, cell.x(), cell.y()); }, true},
    };
    // The cases run in order on one window, so each starts from what the one before left. The left
    // release therefore has to solve a maze that the reset left unsolved.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = Presented();
        c.act();
        EXPECT_EQ(Window->Solved(), c.solved);
        // Ties the flag to the grid: marks are there exactly when the window says it is solved.
        EXPECT_EQ(CountMarked(Window->Grid()) > 0, c.solved);
        EXPECT_GT(Presented(), before);
    }
}

TEST_F(MazeCommands, MouseReleasePlacesStartOrGoalOnlyOnTheGrid)
{
    // 36 x 36 at tile 16 in 780 x 633: the grid spans x 102..677, y 28..603.
    struct Case {
        const char* name;
        Qt::MouseButton button;
        int x, y;
        bool inside;
        TCell cell;
    };
    // The expected cells follow from an integer division that truncates towards zero. At x = 87,
    // (87 - 102) / 16 is -15 / 16 = 0, still column 0, while x = 86 gives -1 and is outside. That
    // makes a band 15 pixels wide left of and above the grid. On the far side 677 gives 35 and 678
    // gives 36, which is past the last column.
    const Case cases[] = {
        {"left inside", Qt::LeftButton, 102 + 5 * 16 + 8, 28 + 9 * 16 + 8, true, {9, 5}},
        {"right inside", Qt::RightButton, 102 + 30 * 16, 28 + 2 * 16 + 15, true, {2, 30}},
        {"middle inside", Qt::MiddleButton, 677, 603, true, {35, 35}},
        {"band left of column 0", Qt::LeftButton, 87, 28 + 4 * 16, true, {4, 0}},
        {"band above row 0", Qt::RightButton, 102 + 6 * 16, 13, true, {0, 6}},
        {"left of the band", Qt::LeftButton, 86, 100, false, {}},
        {"above the band", Qt::RightButton, 200, 12, false, {}},
        {"on the east wall", Qt::LeftButton, 678, 100, false, {}},
        {"on the south wall", Qt::RightButton, 200, 604, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens the maze anew for each case, so that no placement carries over into the next.
        Open(ClockSeed);
        Click(Control<QPushButton>("D2")); // marks to be wiped
        const TCell start = Window->Start(), goal = Window->Goal(), walker = Window->Walker();
        const auto grid = std::make_unique<TMazeGrid>(Window->Grid());
        const std::int64_t before = Presented();
        ReleaseOnBoard(c.button, c.x, c.y);
        // A release outside must leave even the solved state and its marks alone, and must not
        // repaint.
        if (!c.inside) {
            EXPECT_EQ(Window->Start(), start);
            EXPECT_EQ(Window->Goal(), goal);
            EXPECT_TRUE(Window->Grid() == *grid);
            EXPECT_TRUE(Window->Solved());
            EXPECT_EQ(Presented(), before);
            continue;
        }
        // Left moves the start and takes the walker along. The other buttons, the middle one
        // included, move the goal and leave the walker where it was.
        const bool left = c.button == Qt::LeftButton;
        EXPECT_EQ(Window->Start(), left ? c.cell : start);
        EXPECT_EQ(Window->Walker(), left ? c.cell : walker);
        EXPECT_EQ(Window->Goal(), left ? goal : c.cell);
        EXPECT_EQ(CountMarked(Window->Grid()), 0);
        EXPECT_FALSE(Window->Solved());
        EXPECT_EQ(Presented(), before + 1);
    }
}

TEST_F(MazeCommands, ColourDialogOpensWithTheSwatchColourAndCancelChangesNothing)
{
    struct Case {
        const char* swatch;
        bool confirm;
    };
    const Case cases[] = {{"P8", true}, {"P10", false}, {"P5", true}, {"P11", false}, {"P7", true}};
    const QColor chosen(10, 200, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swatch);
        const char* names[] = {"P8", "P10", "P5", "P11", "P7"};
        // Read again for each case, since the swatches confirmed earlier keep the chosen colour.
        std::map<std::string, QColor> before;
        for (const char* name : names)
            before[name] = Control<TColorSwatch>(name).Color();
        QColor opened;
        // Stands in for running the dialog and has to be set before the click. The colour is
        // changed in the cancelled cases too, so those show that the result is dropped and not
        // merely that nothing was picked.
        Window->SetColorDialogRunner([&](QColorDialog& dialog) {
            opened = dialog.currentColor();
            dialog.setCurrentColor(chosen);
            return c.confirm;
        });
        const std::int64_t painted = Presented();
        Click(Control<TColorSwatch>(c.swatch));
        EXPECT_EQ(opened, before[c.swatch]);
        // One repaint is expected after a cancel as well.
        EXPECT_EQ(Presented(), painted + 1);
        for (const char* name : names) {
            const bool changes = c.confirm && std::string(name) == c.swatch;
            EXPECT_EQ(Control<TColorSwatch>(name).Color(), changes ? chosen : before[name]) << name;
        }
    }
}

TEST_F(MazeCommands, KeysDoNotReachTheWindowWhileTheColourDialogIsOpen)
{
    // Looks for a direction without a wall at the start. An arrow key against a wall would leave
    // the walker in place even if it did reach the window.
    TDirection open = drNone;
    for (TDirection d = drEast; d <= drSouth; ++d)
        if (Window->Grid()[CellIndex(Window->Start().Row, 0)] & PassageFlag(d))
            open = d;
    ASSERT_NE(open, drNone);
    bool sawDialog = false;
    // The real modal dialog. Keys typed into it, and keys the system would
    // hand to the blocked main window, must not walk; Escape then cancels it.
    QTimer::singleShot(0, [&] {
        // Runs inside the dialog's own event loop, while the click that opened it has yet to
        // return. The walker and colour below are therefore read before any of these keys is sent.
        QWidget* dialog = QApplication::activeModalWidget();
        sawDialog = dialog != nullptr;
        if (dialog == nullptr)
            return;
        QTest::keyClick(dialog->windowHandle(), ArrowKey(open));
        QTest::keyClick(Window->windowHandle(), ArrowKey(open));
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    });
    const TCell walker = Window->Walker();
    const QColor colour = Control<TColorSwatch>("P11").Color();
    Click(Control<TColorSwatch>("P11"));
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(Window->Walker(), walker);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Control<TColorSwatch>("P11").Color(), colour);
}

TEST_F(MazeCommands, TileSize36LowersTheMaximaButNotTheValues)
{
    TRxSpinEdit& rx3 = Control<TRxSpinEdit>("rx3");
    // Twenty presses of one step each, from tile 16 to 36.
    for (int i = 16; i < 36; ++i)
        PressSpinButton(rx3, true);
    ASSERT_EQ(rx3.Value(), 36);
    TRxSpinEdit& rows = Control<TRxSpinEdit>("Rx2");
    TRxSpinEdit& cols = Control<TRxSpinEdit>("rx1");
    // 633 / 36 = 17, less 1 is 16 rows; 780 / 36 = 21, less 1 is 20 columns. The values of 36 now
    // lie above both maxima.
    EXPECT_EQ(rows.MaxValue(), 16);
    EXPECT_EQ(cols.MaxValue(), 20);
    EXPECT_EQ(rows.Value(), 36);
    EXPECT_EQ(cols.Value(), 36);

    Click(Control<QPushButton>("D1"));
    EXPECT_EQ(Window->Rows(), 36);
    EXPECT_EQ(Window->Cols(), 36);
    // The maze is 36 * 36 = 1296 pixels each way: (780 - 1296) / 2 = -258, and (633 - 1296) / 2 =
    // -331.5, cut to -331.
    EXPECT_EQ(TileCorner({0, 0}), QPoint(-258, -331)) << "centred and cut off";
    EXPECT_EQ(Shown().size(), QSize(780, 633));

    PressSpinButton(rows, false);
    // The step down from 36 does not stop at 35 but lands on the maximum.
    EXPECT_EQ(rows.Value(), 16);
}

TEST_F(MazeCommands, EachTileSizeStepRepaintsOnceWithNewMaxima)
{
    struct Case {
        const char* name;
        int tile;
        int maxRows, maxCols;
    };
    // At tile 6 the width would allow 780 / 6 - 1 = 129 columns, so the cap of 128 applies; the
    // height gives 105 - 1 = 104 rows.
    const Case cases[] = {
        {"smallest tile caps the columns at 128", 6, 104, 128},
        {"tile 20", 20, 30, 38},
    };
    TRxSpinEdit& rx3 = Control<TRxSpinEdit>("rx3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (rx3.Value() != c.tile) {
            const std::int64_t before = Presented();
            PressSpinButton(rx3, rx3.Value() < c.tile);
            // Also ends the loop should a press have no effect.
            ASSERT_EQ(Presented(), before + 1);
        }
        EXPECT_EQ(Control<TRxSpinEdit>("Rx2").MaxValue(), c.maxRows);
        EXPECT_EQ(Control<TRxSpinEdit>("rx1").MaxValue(), c.maxCols);
    }
}

TEST_F(MazeCommands, ResizingGivesTheDrawingAreaAllTheRoom)
{
    struct Case {
        const char* name;
        QSize client;
        int maxRows, maxCols;
    };
    // The panel takes 172 of the width. The larger case leaves 1108 x 900, hence 69 - 1 = 68
    // columns and 56 - 1 = 55 rows. The tiny one leaves 8 x 20, where the same sum falls below the
    // minimum of 2.
    const Case cases[] = {
        {"larger", {1280, 900}, 55, 68},
        {"tiny", {180, 20}, 2, 2},
        {"back to the design size", {952, 633}, 38, 47},
    };
    // The menu bar's share of the height, added to each resize so that the central widget gets
    // exactly the client size of the case.
    const int menu = Window->height() - Window->centralWidget()->height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window->resize(c.client.width(), c.client.height() + menu);
        ASSERT_EQ(Window->centralWidget()->size(), c.client);
        EXPECT_EQ(Control<QWidget>("P6").width(), 172);
        EXPECT_EQ(Box().size(), QSize(c.client.width() - 172, c.client.height()));
        EXPECT_EQ(Control<TRxSpinEdit>("Rx2").MaxValue(), c.maxRows);
        EXPECT_EQ(Control<TRxSpinEdit>("rx1").MaxValue(), c.maxCols);
        Click(Control<QPushButton>("D1"));
        EXPECT_EQ(Shown().size(), Box().size());
    }
}

} // namespace
