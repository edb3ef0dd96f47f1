// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRxSpinEdit.h"

#include "UAccessibleControls.h"
#include "clIntMath.h"

#include <QAccessible>

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWheelEvent>

#include <memory>

TRxSpinEdit::TRxSpinEdit(QWidget* Parent)
    : QAbstractSpinBox(WithAccessibleControls(Parent))
{
    // Typing, pasting and cutting are refused by the field itself.
    lineEdit()->setReadOnly(true);
    lineEdit()->setText(QString::number(FValue));
}

void TRxSpinEdit::SetMinValue(int Value)
{
    FMinValue = Value;
    update();
}

void TRxSpinEdit::SetMaxValue(int Value)
{
    FMaxValue = Value;
    update();
}

void TRxSpinEdit::SetValue(int Value)
{
    Apply(InRange(Value));
}

void TRxSpinEdit::stepBy(int Steps)
{
    if (Steps == 0)
        return;
    Apply(InRange(FValue + (Steps > 0 ? 1 : -1)));
}

bool TRxSpinEdit::CopySelection() const
{
    if (!lineEdit()->hasSelectedText())
        return false;
    lineEdit()->copy();
    return true;
}

QAbstractSpinBox::StepEnabled TRxSpinEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (InRange(FValue + 1) != FValue)
        enabled |= StepUpEnabled;
    if (InRange(FValue - 1) != FValue)
        enabled |= StepDownEnabled;
    return enabled;
}

void TRxSpinEdit::contextMenuEvent(QContextMenuEvent* Event)
{
    // The field's own menu (copy, select all) without the spin box's step
    // entries: only the two buttons change the value.
    const std::unique_ptr<QMenu> menu(lineEdit()->createStandardContextMenu());
    menu->exec(Event->globalPos());
    Event->accept();
}

void TRxSpinEdit::focusOutEvent(QFocusEvent* Event)
{
    QAbstractSpinBox::focusOutEvent(Event);
    // Only the focus moving on to another control settles the value; a
    // dialog, a menu or another program taking over the keyboard does not.
    const Qt::FocusReason reason = Event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        Apply(InRange(FValue));
}

void TRxSpinEdit::keyPressEvent(QKeyEvent* Event)
{
    switch (Event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only the buttons step the value.
        Event->ignore();
        return;
    default:
        QAbstractSpinBox::keyPressEvent(Event);
    }
}

void TRxSpinEdit::wheelEvent(QWheelEvent* Event)
{
    Event->ignore();
}

int TRxSpinEdit::InRange(int Value) const
{
    return ClampInt(Value, FMinValue, FMaxValue);
}

void TRxSpinEdit::Apply(int Value)
{
    if (Value == FValue)
        return;
    FValue = Value;
    lineEdit()->setText(QString::number(FValue));
    update();
    QAccessibleValueChangeEvent told(this, FValue);
    QAccessible::updateAccessibility(&told);
    emit Changed();
}
