// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "TColorSwatch.h"
#include "TPaintBox.h"
#include "TRxSpinEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

using WindowLayout = WindowTest;

// Push buttons and check boxes are both QAbstractButtons, so one cast serves them; a control that
// is neither a button nor a label gives an empty result.
QString TextOf(QWidget& Control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&Control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(&Control))
        return label->text();
    return {};
}

// The two panels fill the central widget side by side: 172 + 780 = 952 pixels wide, both 633 high.
// A change to one of these numbers needs the others changed with it.
TEST_F(WindowLayout, WindowPanelsAndMenu)
{
    EXPECT_EQ(Window->windowTitle(), "Labyrinth");
    EXPECT_EQ(Window->centralWidget()->size(), QSize(952, 633));
    EXPECT_EQ(Window->font().pixelSize(), 11);

    QWidget& P6 = Control<QWidget>("P6");
    EXPECT_EQ(P6.geometry(), QRect(0, 0, 172, 633));
    EXPECT_EQ(P6.palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(P6.font().pixelSize(), 12);
    EXPECT_EQ(P6.font().family(), "Verdana");
    EXPECT_EQ(Control<QWidget>("P9").geometry(), QRect(172, 0, 780, 633));
    EXPECT_EQ(Box().geometry(), QRect(0, 0, 780, 633));

    // Hidden menus are left out, so the arrow menu checked further down does not appear here.
    QStringList bar;
    for (QAction* item : Window->menuBar()->actions())
        if (item->isVisible())
            bar << item->text();
    EXPECT_EQ(bar, QStringList{"Datei"});

    // Each entry becomes text, a bar and the shortcut, so an item without a shortcut ends in the
    // bar. Comparing the whole list fixes the order and the place of the separator too.
    QStringList datei;
    for (QAction* item : Control<QMenu>("M6").actions())
        datei << (item->isSeparator() ? "-" : item->text() + "|" + item->shortcut().toString(QKeySequence::NativeText));
    EXPECT_EQ(datei, (QStringList{"Neues Labyrinth|", "Weg suchen|", "-", "Schließen|Esc"}));

    // The menu is not visible in the bar, yet its actions and their arrow shortcuts must exist, in
    // this order and under these object names.
    QMenu& pfeile = Control<QMenu>("M8");
    EXPECT_FALSE(pfeile.menuAction()->isVisible());
    QStringList arrows;
    for (QAction* item : pfeile.actions())
        arrows << item->objectName() + ":" + item->text() + "|" + item->shortcut().toString();
    EXPECT_EQ(arrows, (QStringList{"M12:west|Left", "M11:sued|Down", "ost1:ost|Right", "nord1:nord|Up"}));
}

// The table is checked control by control and fills tabOrder on the way; the Tab key then has to
// visit the controls in that order.
TEST_F(WindowLayout, ControlPanelTabOrderAndFocus)
{
    struct Case {
        const char* name;
        QRect bounds; // relative to P6; a label's size follows its text
        const char* text;
        int focusOrder; // position in the tab order, -1 when it takes no focus
    };
    // The 0, 0 sizes belong to labels without word wrap, where only the position is compared. L1
    // wraps its text, so its full rectangle counts.
    const Case cases[] = {
        {"D1", {20, 28, 129, 25}, "Neues Labyrinth", 4},
        {"cb1", {28, 60, 113, 17}, "sofort Lösen", 0},
        {"D3", {20, 88, 129, 25}, "Zurücksetzen", 6},
        {"L8", {16, 132, 0, 0}, "Spalten", -1},
        {"rx1", {88, 128, 61, 22}, "", 1},
        {"L3", {16, 156, 0, 0}, "Zeilen", -1},
        {"Rx2", {88, 152, 61, 22}, "", 2},
        {"L2", {16, 188, 0, 0}, "Zellengröße", -1},
        {"rx3", {100, 184, 49, 22}, "", 3},
        {"L4", {16, 220, 0, 0}, "Farbeinstellung", -1},
        {"P8", {16, 244, 24, 24}, "", -1},
        {"P10", {44, 244, 24, 24}, "", -1},
        {"P5", {72, 244, 24, 24}, "", -1},
        {"P11", {100, 244, 24, 24}, "", -1},
        {"P7", {128, 244, 24, 24}, "", -1},
        {"D2", {20, 288, 129, 25}, "Weg suchen", 5},
        {"L1",
         {8, 328, 153, 145},
         "Ein linker Mausklick in das Labyrinth setzt den Startpunkt, ein rechter Mausklick den Zielpunkt.\n\n"
         "Mit den vier Pfeiltasten kann ein Weg durch das Labyrinth gesucht werden.",
         -1},
    };
    QWidget& P6 = Control<QWidget>("P6");
    // One slot for each focusOrder from 0 to 6. Another control that takes the focus needs a
    // larger vector, and the numbers must stay without gaps or repeats.
    std::vector<QWidget*> tabOrder(7, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget& control = Control<QWidget>(c.name);
        // Positions are relative to the parent widget, so the bounds mean something only if the
        // parent is P6.
        EXPECT_EQ(control.parentWidget(), &P6);
        auto* label = qobject_cast<QLabel*>(&control);
        if (label != nullptr && !label->wordWrap()) {
            EXPECT_EQ(control.pos(), c.bounds.topLeft());
            EXPECT_EQ(control.size(), label->sizeHint()) << "sizes itself to its text";
        } else {
            EXPECT_EQ(control.geometry(), c.bounds);
        }
        EXPECT_EQ(TextOf(control), QString::fromUtf8(c.text));
        EXPECT_EQ(control.font().pixelSize(), 12);
        if (c.focusOrder < 0) {
            EXPECT_EQ(control.focusPolicy(), Qt::NoFocus);
        } else {
            // Masked rather than compared, because a policy such as StrongFocus contains TabFocus
            // along with other bits.
            EXPECT_NE(control.focusPolicy() & Qt::TabFocus, 0);
            tabOrder[c.focusOrder] = &control;
        }
    }
    EXPECT_EQ(Box().focusPolicy(), Qt::NoFocus);

    // The walk below counts from this control, so a different starting focus would make every
    // later stop wrong; hence ASSERT.
    ASSERT_EQ(QApplication::focusWidget(), tabOrder[0]) << "cb1 has the focus at first show";
    // Runs one step past the last control: press 6 must reach D3, and press 7, with 7 % 7 = 0,
    // must come back to cb1.
    for (std::size_t i = 1; i <= tabOrder.size(); ++i) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tabOrder[i % tabOrder.size()]) << "tab stop " << i;
    }
}

TEST_F(WindowLayout, StartingValues)
{
    struct SpinCase {
        const char* name;
        int min, max, value; // max as the first resize set it for the 780 x 633 area
    };
    // The upper limits of rx1 and Rx2 go with the tile size of 16: 47 columns take 752 of the 780
    // pixels and 38 rows take 608 of the 633.
    const SpinCase spins[] = {
        {"rx1", 2, 47, 36},
        {"Rx2", 2, 38, 36},
        {"rx3", 6, 36, 16},
    };
    for (const SpinCase& c : spins) {
        SCOPED_TRACE(c.name);
        const TRxSpinEdit& spin = Control<TRxSpinEdit>(c.name);
        EXPECT_EQ(spin.MinValue(), c.min);
        EXPECT_EQ(spin.MaxValue(), c.max);
        EXPECT_EQ(spin.Value(), c.value);
        // The displayed text is checked apart from the number, since the two could differ.
        EXPECT_EQ(spin.text(), QString::number(c.value));
    }
    struct SwatchCase {
        const char* name;
        QColor color;
    };
    // The export test writes the last four of these colours into its --colors flag in this same
    // order, so a new default has to be changed there too.
    const SwatchCase swatches[] = {
        {"P8", QColor(255, 255, 255)}, {"P10", QColor(255, 255, 128)}, {"P5", QColor(0, 0, 255)},
        {"P11", QColor(255, 0, 0)},    {"P7", QColor(0, 0, 0)},
    };
    for (const SwatchCase& c : swatches)
        EXPECT_EQ(Control<TColorSwatch>(c.name).Color(), c.color) << c.name;
    // Other tests build on this box being off at the start: the export test presses D2 itself to
    // get a solved maze.
    EXPECT_FALSE(Control<QCheckBox>("cb1").isChecked());
}

} // namespace
