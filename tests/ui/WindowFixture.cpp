// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "MazeAscii.h"
#include "TPaintBox.h"
#include "TRxSpinEdit.h"
#include "UGlobals.h"
#include "URandom.h"

#include <QApplication>
#include <QTest>

// Drives the main window through synthetic Qt mouse and key events and reads results back from its
// widgets, looked up by name on each call so that they belong to the current window. Mazes depend
// on the global RandomSeed, which is set immediately before a maze is drawn, here as well as when
// a window opens; equal seeds and sizes can then be compared.
std::unique_ptr<TMazeSession> EngineMaze(std::uint32_t ClockSeed, std::int32_t Rows, std::int32_t Cols)
{
    auto maze = std::make_unique<TMazeSession>();
    RandomSeed = ClockSeed;
    maze->NewMaze(Rows, Cols);
    return maze;
}

Qt::Key ArrowKey(TDirection Dir)
{
    // Anything other than east, north or west, drNone included, gives the down key.
    switch (Dir) {
    case drEast:
        return Qt::Key_Right;
    case drNorth:
        return Qt::Key_Up;
    case drWest:
        return Qt::Key_Left;
    default:
        return Qt::Key_Down;
    }
}

void WindowTest::Open(std::uint32_t Seed)
{
    // The old window is destroyed once the new one exists, so references to its controls become
    // invalid.
    Window = std::make_unique<Tflabyr>();
    // The window seeds from the clock when created; the first maze is drawn
    // when it is shown, so a seed set in between decides that maze.
    RandomSeed = Seed;
    Window->show();
    // A failure here ends only Open, not the calling test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
}

TPaintBox& WindowTest::Box() const
{
    return Control<TPaintBox>("pb");
}

std::int64_t WindowTest::Presented() const
{
    return Box().PresentCount();
}

QImage WindowTest::Shown() const
{
    return Box().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void WindowTest::Click(QWidget& Target) const
{
    QTest::mouseClick(&Target, Qt::LeftButton);
}

void WindowTest::PressSpinButton(TRxSpinEdit& Spin, bool Up) const
{
    // The buttons sit at the right end, up above down.
    const QPoint at(Spin.width() - 6, Up ? Spin.height() / 4 : Spin.height() * 3 / 4);
    QTest::mouseClick(&Spin, Qt::LeftButton, Qt::NoModifier, at);
}

void WindowTest::Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers) const
{
    // Keys go to the focused widget, as real ones do, or to the window when nothing has the focus.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : Window.get(), Key, Modifiers);
}

void WindowTest::ReleaseOnBoard(Qt::MouseButton Button, int X, int Y) const
{
    QTest::mouseClick(&Box(), Button, Qt::NoModifier, QPoint(X, Y));
}

std::int32_t WindowTest::Tile() const
{
    return Control<TRxSpinEdit>("rx3").Value();
}

QPoint WindowTest::TileCorner(TCell Cell) const
{
    const std::int32_t T = Tile();
    const TGridOrigin origin = GridOrigin(Box().width(), Box().height(), T, Window->Rows(), Window->Cols());
    // With the origin at 10, 10 and tiles of 20, row 5, column 7 starts at x 150, y 110.
    return {origin.Left + Cell.Col * T, origin.Top + Cell.Row * T};
}
