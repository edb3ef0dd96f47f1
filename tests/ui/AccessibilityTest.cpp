// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology learns of the controls and can do with them,
// through Qt's accessibility interfaces, as a screen reader's bridge asks.
#include "WindowFixture.h"

#include "TColorSwatch.h"
#include "TRxSpinEdit.h"

#include <QAccessible>
#include <QColorDialog>
#include <QLabel>

namespace {

using Accessibility = WindowTest;

QAccessibleInterface& Accessible(QObject& Object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&Object);
    if (iface == nullptr)
        throw std::runtime_error("no accessible interface for " + Object.objectName().toStdString());
    return *iface;
}

// Regression: screen readers heard "spin button, 0": no name, and 0 as
// value, minimum and maximum.
TEST_F(Accessibility, NumberFieldsTellTheirLabelValueAndRange)
{
    struct Case {
        const char* field;
        const char* label;
        const char* name;
        int min, max, value; // the maxima as the 780 x 633 drawing area sets them
    };
    const Case cases[] = {
        {"rx1", "L8", "Spalten", 2, 47, 36},
        {"Rx2", "L3", "Zeilen", 2, 38, 36},
        {"rx3", "L2", "Zellengröße", 6, 36, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QAccessibleInterface& field = Accessible(Control<TRxSpinEdit>(c.field));
        EXPECT_EQ(field.role(), QAccessible::SpinBox);
        EXPECT_EQ(field.text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(field.text(QAccessible::Name), Control<QLabel>(c.label).text()) << "the label's own text";
        EXPECT_EQ(field.text(QAccessible::Value), QString::number(c.value));
        QAccessibleValueInterface* value = field.valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), c.value);
        EXPECT_EQ(value->minimumValue().toInt(), c.min);
        EXPECT_EQ(value->maximumValue().toInt(), c.max);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
    }
    // The range follows the drawing area: cell size 36 lowers the maxima.
    TRxSpinEdit& rx3 = Control<TRxSpinEdit>("rx3");
    while (rx3.Value() < 36)
        PressSpinButton(rx3, true);
    EXPECT_EQ(Accessible(Control<TRxSpinEdit>("rx1")).valueInterface()->maximumValue().toInt(), 20);
    EXPECT_EQ(Accessible(Control<TRxSpinEdit>("Rx2")).valueInterface()->maximumValue().toInt(), 16);
    EXPECT_EQ(Accessible(rx3).valueInterface()->currentValue().toInt(), 36);
}

// The two step actions do what the two buttons do, at the ends of the range
// and above a lowered maximum too.
TEST_F(Accessibility, StepActionsChangeTheValueAsTheButtonsDo)
{
    struct Case {
        const char* name;
        const char* field;
        int cellSize; // set first with the buttons, so the maxima follow
        int setValue; // then the field's value, 0: as it is
        bool up;
        int expected; // after one step
    };
    const Case cases[] = {
        {"cell size up", "rx3", 16, 0, true, 17},
        {"cell size down", "rx3", 16, 0, false, 15},
        {"cell size up at the maximum", "rx3", 36, 0, true, 36},
        {"cell size down at the minimum", "rx3", 6, 0, false, 6},
        {"columns above a lowered maximum, up", "rx1", 36, 0, true, 20},
        {"columns above a lowered maximum, down", "rx1", 36, 0, false, 20},
        {"rows down at the minimum", "Rx2", 16, 2, false, 2},
        {"rows up from the minimum", "Rx2", 16, 2, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool byAction : {false, true}) {
            SCOPED_TRACE(byAction ? "accessible action" : "button");
            Open(ClockSeed);
            TRxSpinEdit& rx3 = Control<TRxSpinEdit>("rx3");
            while (rx3.Value() != c.cellSize)
                PressSpinButton(rx3, rx3.Value() < c.cellSize);
            TRxSpinEdit& field = Control<TRxSpinEdit>(c.field);
            if (c.setValue != 0)
                field.SetValue(c.setValue);
            if (byAction) {
                QAccessibleActionInterface* actions = Accessible(field).actionInterface();
                ASSERT_NE(actions, nullptr);
                const QString step =
                    c.up ? QAccessibleActionInterface::increaseAction() : QAccessibleActionInterface::decreaseAction();
                ASSERT_TRUE(actions->actionNames().contains(step));
                actions->doAction(step);
            } else {
                PressSpinButton(field, c.up);
            }
            EXPECT_EQ(field.Value(), c.expected);
            EXPECT_EQ(field.text(), QString::number(c.expected));
            EXPECT_EQ(Accessible(field).valueInterface()->currentValue().toInt(), c.expected);
        }
    }
}

// Regression: the swatches were unnamed frames that only the mouse could use.
TEST_F(Accessibility, SwatchesAreNamedButtonsThatAskForTheirColour)
{
    struct Case {
        const char* swatch;
        const char* name;
        QColor color; // the colour it starts with, which the dialog opens with
    };
    const Case cases[] = {
        {"P8", "Farbe Hintergrund", QColor(255, 255, 255)},
        {"P10", "Farbe Weg", QColor(255, 255, 128)},
        {"P5", "Farbe Ziel", QColor(0, 0, 255)},
        {"P11", "Farbe Start", QColor(255, 0, 0)},
        {"P7", "Farbe Wände", QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swatch);
        TColorSwatch& swatch = Control<TColorSwatch>(c.swatch);
        QAccessibleInterface& button = Accessible(swatch);
        EXPECT_EQ(button.role(), QAccessible::Button);
        EXPECT_EQ(button.text(QAccessible::Name).toStdString(), c.name);
        QColor offered;
        Window->SetColorDialogRunner([&](QColorDialog& Dialog) {
            offered = Dialog.currentColor();
            Dialog.setCurrentColor(QColor(12, 34, 56));
            return true;
        });
        QAccessibleActionInterface* actions = button.actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(offered, c.color) << "the dialog opens with this swatch's colour";
        EXPECT_EQ(swatch.Color(), QColor(12, 34, 56));
    }
}

} // namespace
