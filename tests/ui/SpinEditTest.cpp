// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRxSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A spin edit beside a button that can take the focus away from it.
class SpinEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        Host = std::make_unique<QWidget>();
        Host->resize(200, 60);
        Spin = new TRxSpinEdit(Host.get());
        Spin->setGeometry(10, 10, 61, 22);
        Other = new QPushButton("other", Host.get());
        Other->setGeometry(100, 10, 60, 22);
        Host->show();
        // Widgets only get the focus in an active window, and the tests below depend on focus
        // moving between the two children.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
    }

    // Leaves Value in place even when it lies above Max. The maximum is first raised to Value and
    // lowered again afterwards, which doesn't touch the value: Setup(2, 16, 36) sets the maximum
    // to 36, the value to 36, then the maximum to 16.
    void Setup(int Min, int Max, int Value)
    {
        Spin->SetMinValue(Min);
        Spin->SetMaxValue(Value > Max ? Value : Max);
        Spin->SetValue(Value);
        Spin->SetMaxValue(Max);
    }

    void Press(bool Up)
    {
        // The arrows are stacked at the right edge. At 61 x 22 the click lands on x = 55, with y =
        // 5 for up and y = 16 for down.
        const QPoint at(Spin->width() - 6, Up ? Spin->height() / 4 : Spin->height() * 3 / 4);
        QTest::mouseClick(Spin, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Host owns both children through Qt's parent link, so the plain pointers below must not be
    // deleted.
    std::unique_ptr<QWidget> Host;
    TRxSpinEdit* Spin = nullptr;
    QPushButton* Other = nullptr;
};

TEST_F(SpinEditTest, LoweringTheMaximumKeepsTheValueAndFiresNothing)
{
    Setup(2, 128, 36);
    // The spy is attached after Setup, so the signals of the preparation aren't counted.
    QSignalSpy changed(Spin, &TRxSpinEdit::Changed);
    Spin->SetMaxValue(16);
    EXPECT_EQ(Spin->Value(), 36);
    EXPECT_EQ(Spin->MaxValue(), 16);
    EXPECT_EQ(Spin->text(), "36");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(SpinEditTest, OneButtonPressStepsByOneThenBringsTheValueIntoRange)
{
    // The step comes before the clamp, and one signal covers both. With a maximum of 16, up takes
    // 36 to 37 and then 16, while down goes through 35 to the same 16. At a limit the clamp undoes
    // the step, so nothing is signalled.
    struct Case {
        const char* name;
        int min, max, value;
        bool up;
        int expected;
        int events;
    };
    const Case cases[] = {
        {"up inside the range", 2, 128, 36, true, 37, 1}, {"down inside the range", 2, 128, 36, false, 35, 1},
        {"up above the maximum", 2, 16, 36, true, 16, 1}, {"down above the maximum", 2, 16, 36, false, 16, 1},
        {"up at the maximum", 6, 36, 36, true, 36, 0},    {"down at the minimum", 6, 36, 6, false, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus has to leave before Setup: losing it brings the value into range, which would
        // spoil the cases that start above the maximum. It also means that the focus checked at
        // the end comes from the press.
        Other->setFocus();
        Setup(c.min, c.max, c.value);
        QSignalSpy changed(Spin, &TRxSpinEdit::Changed);
        Press(c.up);
        EXPECT_EQ(Spin->Value(), c.expected);
        EXPECT_EQ(Spin->text(), QString::number(c.expected));
        EXPECT_EQ(changed.count(), c.events);
        EXPECT_TRUE(Spin->hasFocus()) << "a press gives the spin edit the focus";
    }
}

TEST_F(SpinEditTest, KeysNeverChangeTheValue)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"digit", Qt::Key_5, Qt::NoModifier},        {"backspace", Qt::Key_Backspace, Qt::NoModifier},
        {"delete", Qt::Key_Delete, Qt::NoModifier},  {"paste", Qt::Key_V, Qt::ControlModifier},
        {"cut", Qt::Key_X, Qt::ControlModifier},     {"page up", Qt::Key_PageUp, Qt::NoModifier},
        {"shift up", Qt::Key_Up, Qt::ShiftModifier}, {"ctrl down", Qt::Key_Down, Qt::ControlModifier},
    };
    // 99 lies within 2 to 128, so a paste that got through would show up as a new value instead of
    // being hidden by the range.
    QApplication::clipboard()->setText("99");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setup(2, 128, 36);
        Spin->setFocus();
        // With everything selected, a digit, paste, cut or delete would affect the whole text if
        // the field took it.
        Spin->selectAll();
        QSignalSpy changed(Spin, &TRxSpinEdit::Changed);
        QTest::keyClick(Spin, c.key, c.modifiers);
        EXPECT_EQ(Spin->Value(), 36);
        EXPECT_EQ(Spin->text(), "36");
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_F(SpinEditTest, LeavingTheFieldBringsTheValueIntoRange)
{
    struct Case {
        const char* name;
        int max, value;
        int expected;
        int events;
    };
    const Case cases[] = {
        {"above the maximum", 16, 36, 16, 1},
        {"inside the range", 128, 36, 36, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done while the field is without focus; the second round starts with it on the button,
        // where the first one left it.
        Setup(2, c.max, c.value);
        Spin->setFocus();
        QSignalSpy changed(Spin, &TRxSpinEdit::Changed);
        // Moving the focus is the only trigger here, as no key or button is pressed.
        Other->setFocus();
        EXPECT_EQ(Spin->Value(), c.expected);
        EXPECT_EQ(Spin->text(), QString::number(c.expected));
        EXPECT_EQ(changed.count(), c.events);
    }
}

} // namespace
