// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSpinBox>

class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QWheelEvent;

// A whole-number field whose value changes only through its two buttons.
// QSpinBox pulls its value down (and signals) as soon as the maximum drops
// below it; this one keeps the value until the next button press or until
// the keyboard focus moves on to another control, because the window lowers
// maxima while a maze is shown.
class TRxSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit TRxSpinEdit(QWidget* Parent);

    int Value() const { return FValue; }
    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }

    // Store the bound only: the value stays and Changed is not emitted.
    void SetMinValue(int Value);
    void SetMaxValue(int Value);
    // Brings Value into range first; emits Changed when the shown value moves.
    void SetValue(int Value);

    // One button press: a step of 1 whatever Steps says, then into range.
    void stepBy(int Steps) override;

    // Copies the selected text to the clipboard, as any text field does;
    // false when no text is selected.
    bool CopySelection() const;

signals:
    void Changed();

protected:
    StepEnabled stepEnabled() const override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    int InRange(int Value) const;
    void Apply(int Value);

    int FValue = 0;
    int FMinValue = 0;
    int FMaxValue = 0;
};
