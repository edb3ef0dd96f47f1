// SPDX-License-Identifier: GPL-3.0-or-later
// Details of the window a user meets at its edges: the border, the spin
// edits' context menu and focus, the mouse's extra buttons.
#include "WindowFixture.h"

#include "TColorSwatch.h"
#include "TPaintBox.h"
#include "TRxSpinEdit.h"
#include "UDevicePixels.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using WindowDetails = WindowTest;

// Regression: dragging the border took the window down to 172 x 19.
TEST_F(WindowDetails, TheBorderCannotBeDraggedBelowTheDesignedSize)
{
    const int menu = Window->height() - Window->centralWidget()->height();
    ASSERT_EQ(Window->centralWidget()->size(), QSize(952, 633));
    QWindow* handle = Window->windowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->minimumSize(), QSize(952, 633 + menu)) << "the window manager's least size";
    EXPECT_EQ(handle->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "not a fixed size";
    EXPECT_TRUE(handle->flags() & Qt::WindowMaximizeButtonHint);

    Window->showMaximized();
    QTest::qWait(50);
    EXPECT_TRUE(Window->isMaximized());
    Window->showNormal();
    QTest::qWait(50);
    EXPECT_FALSE(Window->isMaximized());
    EXPECT_EQ(Window->centralWidget()->size(), QSize(952, 633));
    EXPECT_EQ(handle->minimumSize(), QSize(952, 633 + menu)) << "still after maximise and restore";
}

// Opens Spin's context menu as a right click does, and hands the open menu to
// Act, which must leave it closed or chosen.
void WithContextMenu(TRxSpinEdit& Spin, const std::function<void(QMenu&)>& Act)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        seen = true;
        Act(*menu);
        if (menu->isVisible())
            menu->close();
    });
    const QPoint at(Spin.width() / 3, Spin.height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Spin.mapToGlobal(at));
    QApplication::sendEvent(&Spin, &event);
    EXPECT_TRUE(seen);
}

// Regression: the context menu offered "Inkrementieren" and "Dekrementieren",
// which stepped the value; only the two buttons may.
TEST_F(WindowDetails, SpinEditContextMenuNeverChangesTheValue)
{
    const QString stepUp = QAbstractSpinBox::tr("&Step up");
    const QString stepDown = QAbstractSpinBox::tr("Step &down");
    for (const char* name : {"rx1", "Rx2", "rx3"}) {
        SCOPED_TRACE(name);
        TRxSpinEdit& spin = Control<TRxSpinEdit>(name);
        const int value = spin.Value();
        QStringList entries;
        WithContextMenu(spin, [&](QMenu& Menu) {
            for (QAction* action : Menu.actions())
                if (!action->isSeparator())
                    entries << action->text();
        });
        EXPECT_FALSE(entries.isEmpty());
        EXPECT_FALSE(entries.contains(stepUp)) << entries.join(", ").toStdString();
        EXPECT_FALSE(entries.contains(stepDown)) << entries.join(", ").toStdString();
        // Choosing each entry, as a user clicks it, leaves the value.
        for (int i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(entries[i].toStdString());
            QSignalSpy changed(&spin, &TRxSpinEdit::Changed);
            WithContextMenu(spin, [&](QMenu& Menu) {
                QList<QAction*> actions;
                for (QAction* action : Menu.actions())
                    if (!action->isSeparator())
                        actions << action;
                if (actions[i]->isEnabled())
                    QTest::mouseClick(&Menu, Qt::LeftButton, Qt::NoModifier, Menu.actionGeometry(actions[i]).center());
            });
            EXPECT_EQ(spin.Value(), value);
            EXPECT_EQ(spin.text(), QString::number(value));
            EXPECT_EQ(changed.count(), 0);
        }
    }
}

// Regression: opening the colour dialog (or switching to another program)
// pulled a value above the maximum down; only moving the focus to another
// control of the window may.
TEST_F(WindowDetails, OnlyFocusMovingOnSettlesASpinEditAboveItsMaximum)
{
    TRxSpinEdit& rx3 = Control<TRxSpinEdit>("rx3");
    while (rx3.Value() < 36)
        PressSpinButton(rx3, true); // maxima drop to 16 rows and 20 columns
    TRxSpinEdit& rx1 = Control<TRxSpinEdit>("rx1");
    ASSERT_EQ(rx1.MaxValue(), 20);
    ASSERT_EQ(rx1.Value(), 36);

    QWidget other;
    other.resize(100, 50);
    QMenu popup;
    popup.addAction("one");
    struct Case {
        const char* name;
        std::function<void()> away; // takes the focus or the activation away
        int value;                  // rx1's value afterwards
    };
    const Case cases[] = {
        {"the colour dialog opens and is cancelled",
         [&] {
             Window->SetColorDialogRunner([](QColorDialog& Dialog) {
                 Dialog.show();
                 EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
                 Dialog.reject();
                 return false;
             });
             Click(Control<TColorSwatch>("P11"));
         },
         36},
        {"another program's window is activated",
         [&] {
             other.show();
             other.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
             other.hide();
             Window->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
         },
         36},
        {"a popup menu opens",
         [&] {
             QTimer::singleShot(0, &popup, &QMenu::close);
             popup.exec(Window->mapToGlobal(QPoint(10, 10)));
         },
         36},
        {"Tab moves the focus to the next control", [&] { Key(Qt::Key_Tab); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        rx1.setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(rx1.hasFocus());
        c.away();
        EXPECT_EQ(rx1.Value(), c.value);
        EXPECT_EQ(rx1.text(), QString::number(c.value));
    }
}

// Regression: the back and forward buttons placed the goal.
TEST_F(WindowDetails, OnlyLeftRightAndMiddleButtonsPlaceOnTheBoard)
{
    struct Case {
        const char* name;
        Qt::MouseButton button;
        bool start, goal; // which one moves to the cell
    };
    const Case cases[] = {
        {"back", Qt::BackButton, false, false},  {"forward", Qt::ForwardButton, false, false},
        {"task", Qt::TaskButton, false, false},  {"extra 4", Qt::ExtraButton4, false, false},
        {"right", Qt::RightButton, false, true}, {"middle", Qt::MiddleButton, false, true},
        {"left", Qt::LeftButton, true, false},
    };
    const TCell cell{5, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(Control<QPushButton>("D3")); // start and goal back to their edges
        const TCell start = Window->Start(), goal = Window->Goal();
        ASSERT_NE(start, cell);
        ASSERT_NE(goal, cell);
        const std::int64_t before = Presented();
        const QPoint at = TileCorner(cell) + QPoint(Tile() / 2, Tile() / 2);
        ReleaseOnBoard(c.button, at.x(), at.y());
        EXPECT_EQ(Window->Start(), c.start ? cell : start);
        EXPECT_EQ(Window->Goal(), c.goal ? cell : goal);
        EXPECT_EQ(Presented() > before, c.start || c.goal) << "a repaint only when something moved";
    }
}

// The largest whole factor up to the desktop's at which the designed window,
// with room for a frame, fits the work area; 1 when none does.
TEST(WindowScale, TheLargestWholeFactorThatFits)
{
    struct Case {
        const char* name;
        int desktop;
        QSize workArea; // device pixels
        int scale;
    };
    const QSize window(952, 652); // client and a menu bar, logical pixels
    const Case cases[] = {
        {"96 dpi stays 1", 1, {1920, 1080}, 1},
        {"1920 x 1080 at 150 % or 200 %: 2 does not fit", 2, {1920, 1080}, 1},
        {"3840 x 2160 at 200 %", 2, {3840, 2160}, 2},
        {"3840 x 2160 at 300 %", 3, {3840, 2160}, 3},
        {"2560 x 1440 at 300 %: 2 fits", 3, {2560, 1440}, 2},
        {"a panel takes the last rows", 2, {3840, 1304 + 79}, 1},
        {"just room for the frame", 2, {1904 + 16, 1304 + 80}, 2},
        {"one column short", 2, {1904 + 15, 2160}, 1},
        {"even 1 does not fit: 1", 2, {800, 600}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittingScale(c.desktop, c.workArea, window), c.scale) << c.name;
}

} // namespace
