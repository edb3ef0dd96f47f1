// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "TBitmapCanvas.h"
#include "TColorSwatch.h"
#include "TPaintBox.h"
#include "UMazeView.h"

#include <QColorDialog>
#include <QPushButton>
#include <QRect>

#include <functional>
#include <memory>

namespace {

using MazePicture = WindowTest;

// QRgb packs alpha, red, green and blue from the top byte down. Each constant carries full alpha
// because the pixels are compared with ==, so a shade that is off by one counts as a different
// colour.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb PathYellow = 0xFFFFFF80;
constexpr QRgb WalkerRed = 0xFF800000;

// The pixels of Area that pass Test, as the smallest box holding them, and
// whether every pixel of that box passes.
struct TFound {
    QRect box;
    // Stays false for an empty box, so a colour that is missing altogether can't pass as a filled
    // area.
    bool solid = false;
};
TFound Find(const QImage& Image, QRect Area, const std::function<bool(QRgb)>& Test)
{
    // The box starts as a null rectangle, and uniting that with a one-pixel rectangle gives just
    // the pixel. From there each hit stretches the box as far as needed: hits at (3, 4) and (7, 5)
    // give x 3 to 7 and y 4 to 5.
    TFound found;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Test(Image.pixel(x, y)))
                found.box |= QRect(x, y, 1, 1);
    found.solid = !found.box.isEmpty();
    // A second pass is needed because the box also takes in pixels between the hits that may have
    // failed Test. The first row with a gap ends the loop.
    for (int y = found.box.top(); found.solid && y <= found.box.bottom(); ++y)
        for (int x = found.box.left(); x <= found.box.right(); ++x)
            found.solid = found.solid && Test(Image.pixel(x, y));
    return found;
}

// The dialog's answer has to be in place before the click that asks for it. Colour is captured by
// value, so the stored answer doesn't depend on this call's arguments.
void ChooseColour(Tflabyr& Window, TColorSwatch& Swatch, const QColor& Colour)
{
    Window.SetColorDialogRunner([Colour](QColorDialog& dialog) {
        dialog.setCurrentColor(Colour);
        return true;
    });
    Window.P11Click(&Swatch);
}

TEST_F(MazePicture, GridIsCentredWithItsOuterWallsAndAWhiteMargin)
{
    // 36 x 36 at tile 16 in 780 x 633: Left 102, Top 28.
    struct Case {
        const char* name;
        QColor background;
    };
    const Case cases[] = {{"white background", Qt::white}, {"green background", QColor(0, 160, 0)}};
    // The offsets centre the 576 pixels of tiles: (780 - 576) / 2 = 102, and (633 - 576) / 2 = 28
    // after rounding down. The extra pixel in the size is the closing east and south wall, at 102
    // + 576 = 678 and 28 + 576 = 604.
    const QRect board(102, 28, 36 * 16 + 1, 36 * 16 + 1); // the walls at 678 and 604 included
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseColour(*Window, Control<TColorSwatch>("P8"), c.background);
        const QImage shown = Shown();
        ASSERT_EQ(shown.size(), QSize(780, 633));
        const TFound marked = Find(shown, shown.rect(), [](QRgb p) { return p != White; });
        EXPECT_EQ(marked.box, board) << "nothing outside the grid and its outer walls";
        // The bound is inclusive, so 577 pixels are checked a side and the far corners are among
        // them.
        for (int i = 0; i <= 36 * 16; ++i) {
            EXPECT_EQ(shown.pixel(102, 28 + i), Black) << "west wall, row " << i;
            EXPECT_EQ(shown.pixel(678, 28 + i), Black) << "east wall, row " << i;
            EXPECT_EQ(shown.pixel(102 + i, 28), Black) << "north wall, column " << i;
            EXPECT_EQ(shown.pixel(102 + i, 604), Black) << "south wall, column " << i;
        }
        // On a white background the floor can't be told from the margin, so a gap in the tiles
        // would only show with the other colour.
        if (c.background != Qt::white) {
            EXPECT_TRUE(marked.solid) << "the background covers every tile";
        }
    }
}

TEST_F(MazePicture, MarkersPathAndWalkerFillTheirSquares)
{
    Click(Control<QPushButton>("D2"));
    const QImage shown = Shown();
    const QPoint start = TileCorner(Window->Start());
    const QPoint goal = TileCorner(Window->Goal());
    const QRect startTile(start, QSize(16, 16)), goalTile(goal, QSize(16, 16));

    // The walker stands on the start marker and covers part of it. Both reds are accepted,
    // otherwise the walker would count as a hole and solid would be false.
    const TFound startMarker = Find(shown, startTile, [](QRgb p) { return p == Red || p == WalkerRed; });
    EXPECT_EQ(startMarker.box, QRect(start + QPoint(2, 2), QSize(12, 12)));
    EXPECT_TRUE(startMarker.solid);
    const TFound walker = Find(shown, startTile, [](QRgb p) { return p == WalkerRed; });
    // With T = 16 the walker may use offsets 5 to 11, which is 7 pixels. Only containment is
    // checked, so its exact shape is left open.
    EXPECT_TRUE(QRect(start + QPoint(5, 5), QSize(7, 7)).contains(walker.box)) << "inside x+5 .. x+T-5";
    EXPECT_FALSE(walker.box.isEmpty());

    const TFound goalMarker = Find(shown, goalTile, [](QRgb p) { return p == Blue; });
    EXPECT_EQ(goalMarker.box, QRect(goal + QPoint(2, 2), QSize(12, 12)));
    EXPECT_TRUE(goalMarker.solid);

    // The goal lies on the route: inside its walls the tile is path, then marker.
    const QRect inner = goalTile.adjusted(1, 1, 0, 0);
    const TFound goalInner = Find(shown, inner, [](QRgb p) { return p == PathYellow || p == Blue; });
    // Leaving out the tile's first column and row, where its west and north walls are drawn, makes
    // this 15 x 15. Its east and south walls already belong to the neighbouring tiles.
    EXPECT_EQ(goalInner.box, inner);
    EXPECT_TRUE(goalInner.solid);
}

TEST_F(MazePicture, StartAndGoalOnOneCellShowOnlyTheGoal)
{
    const QPoint start = TileCorner(Window->Start());
    // Offset 8 is the middle of a 16 pixel tile, well away from the cells next to it.
    ReleaseOnBoard(Qt::RightButton, start.x() + 8, start.y() + 8);
    ASSERT_EQ(Window->Goal(), Window->Start());
    const QImage shown = Shown();
    // The walker is still on this cell, so its colour has to count as part of the goal marker for
    // the square to be solid.
    const TFound marker = Find(shown, QRect(start, QSize(16, 16)), [](QRgb p) { return p == Blue || p == WalkerRed; });
    EXPECT_EQ(marker.box, QRect(start + QPoint(2, 2), QSize(12, 12)));
    EXPECT_TRUE(marker.solid);
    // The whole picture is searched, so a start marker drawn in some other place would fail too.
    EXPECT_TRUE(Find(shown, shown.rect(), [](QRgb p) { return p == Red; }).box.isEmpty());
}

TEST_F(MazePicture, ShownPictureIsTheBoardRenderersAndStaysTheSame)
{
    ChooseColour(*Window, Control<TColorSwatch>("P7"), QColor(20, 40, 60));
    TBitmapCanvas expected;
    TBoardStyle style;
    style.Colors.Walls = RgbColor(20, 40, 60);
    PaintBoard(expected, 780, 633, MakeScene(Window->Session(), style));
    // This QImage only wraps the canvas's pixels without copying them, so expected must outlive it
    // and stay unpainted while rendered is in use.
    const QImage rendered(reinterpret_cast<const uchar*>(expected.Pixels()), 780, 633, 780 * 4, QImage::Format_RGB32);

    const QImage first = Shown();
    EXPECT_TRUE(first == rendered) << "the paint box shows the renderer's pixels, unscaled";
    EXPECT_TRUE(Box().Picture() == rendered);
    // Read after the grab above, so that the difference of one comes from pbPaint alone.
    const std::int64_t before = Presented();
    Window->pbPaint();
    EXPECT_EQ(Presented(), before + 1);
    EXPECT_TRUE(Box().Picture() == first);
    EXPECT_TRUE(Shown() == first);
}

// A plain TEST without the fixture, as the window here must be built but never shown.
TEST(MazePictureBeforeShow, NothingIsDrawnBeforeTheFirstMaze)
{
    const auto window = std::make_unique<Tflabyr>();
    TPaintBox* box = window->findChild<TPaintBox*>("pb");
    ASSERT_NE(box, nullptr);
    box->resize(40, 30);
    // grab renders the widget into a pixmap even though it is hidden.
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(window->MazeReady());
    EXPECT_EQ(box->PresentCount(), 0);
    EXPECT_TRUE(Find(shown, shown.rect(), [](QRgb p) { return p != White; }).box.isEmpty());
}

} // namespace
