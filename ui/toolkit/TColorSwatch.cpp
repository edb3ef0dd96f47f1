// SPDX-License-Identifier: GPL-3.0-or-later
#include "TColorSwatch.h"

#include "UAccessibleControls.h"

#include <QMouseEvent>
#include <QPalette>

// Keeps the colour in FColor and in the palette's Window role, which the automatic background fill
// paints, and reports clicks with the swatch itself as sender.
TColorSwatch::TColorSwatch(QWidget* Parent, const QColor& Color)
    : QFrame(WithAccessibleControls(Parent))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    SetColor(Color);
}

void TColorSwatch::SetColor(const QColor& Color)
{
    FColor = Color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Color);
    setPalette(palette);
}

void TColorSwatch::mouseReleaseEvent(QMouseEvent* Event)
{
    QFrame::mouseReleaseEvent(Event);
    // The release also arrives when the pointer has left the swatch, so dragging off before
    // letting go cancels the click.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        Click();
}

void TColorSwatch::Click()
{
    emit Clicked(this);
}
