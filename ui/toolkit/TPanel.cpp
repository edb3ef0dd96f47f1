// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPanel.h"

#include <QColor>
#include <QPalette>
#include <QResizeEvent>

// Lets Qt fill the background from the palette's Window colour, so no paint handler is needed, and
// emits Resized on each resize event.
TPanel::TPanel(QWidget* Parent, const QColor& Color)
    : QWidget(Parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Color);
    setPalette(palette);
    setAutoFillBackground(true);
}

void TPanel::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    emit Resized();
}
