// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPaintBox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

TPaintBox::TPaintBox(QWidget* Parent)
    : QWidget(Parent)
{
    // The picture covers the whole box, so Qt need not clear it first;
    // paintEvent fills white itself where there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TPaintBox::Present()
{
    FFresh = true;
    ++FPresentCount;
    if (!FInPaint)
        repaint();
}

QImage TPaintBox::Picture() const
{
    return CanvasImage().copy();
}

void TPaintBox::paintEvent(QPaintEvent*)
{
    if (!FFresh) {
        FInPaint = true;
        emit Paint();
        FInPaint = false;
    }
    QPainter painter(this);
    // On a scaled desktop the picture, drawn in logical pixels, is blown up
    // by the whole scale factor: every pixel becomes an N x N block, with no
    // smoothing between neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QImage image = FFresh ? CanvasImage() : QImage();
    FFresh = false;
    if (image.size() != size())
        painter.fillRect(rect(), Qt::white);
    if (!image.isNull())
        painter.drawImage(0, 0, image);
}

void TPaintBox::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // A picture drawn for the old size must not be shown.
    FFresh = false;
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* Event)
{
    // Left places the start, right and middle the goal; the extra buttons
    // (back and forward) mean nothing here, as the wheel does not.
    const Qt::MouseButton button = Event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    const QPoint at = Event->position().toPoint();
    emit MouseUp(button, Event->modifiers(), at.x(), at.y());
}

QImage TPaintBox::CanvasImage() const
{
    if (FCanvas.Width() == 0 || FCanvas.Height() == 0)
        return {};
    // The canvas stores 0xFFRRGGBB words, which is Format_RGB32: no conversion.
    return QImage(reinterpret_cast<const uchar*>(FCanvas.Pixels()), FCanvas.Width(), FCanvas.Height(),
                  static_cast<qsizetype>(FCanvas.Width()) * 4, QImage::Format_RGB32);
}
