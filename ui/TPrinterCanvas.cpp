// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPrinterCanvas.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QPrinter>
#include <QString>

#include <vector>

// Draws page content given in points through a QPainter onto a QPrinter, scaling coordinates and
// lengths to device pixels. The painter is opened by NewPage and closed by Finish, so shapes and
// text drawn before a page has started are dropped, while TextWidth works at any time. Between
// calls the painter rests with no pen and a black brush; StrokeLines and DrawText set a pen and
// take it away again. Failures gather in one flag that Finish reports.
TPrinterCanvas::TPrinterCanvas(QPrinter& Printer)
    : FPrinter(Printer)
    , FScale(Printer.resolution() / 72.0)
{
}

void TPrinterCanvas::NewPage(const TPageSize& Size)
{
    const auto orientation = Size.Width > Size.Height ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!FStarted) {
        // A page takes the orientation in force when it starts, so it is set ahead of begin() here
        // and ahead of newPage() below.
        FPrinter.setPageOrientation(orientation);
        FStarted = FPainter.begin(&FPrinter);
        FFailed = !FStarted;
        FPainter.setRenderHint(QPainter::Antialiasing);
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(Qt::black);
        return;
    }
    FPrinter.setPageOrientation(orientation);
    // Or-ing keeps an earlier failure: a later page that succeeds cannot clear it.
    FFailed |= !FPrinter.newPage();
}

void TPrinterCanvas::StrokeLines(std::span<const TPageLine> Lines, double Width, TLineCap Cap)
{
    if (!FStarted || Lines.empty())
        return;
    // At 600 dpi FScale is 600 / 72 = 8.33, so a width of 1.5 points gives a 12.5 pixel pen.
    QPen pen(Qt::black, Width * FScale, Qt::SolidLine, Cap == TLineCap::Round ? Qt::RoundCap : Qt::SquareCap);
    FPainter.setPen(pen);
    std::vector<QLineF> lines;
    lines.reserve(Lines.size());
    for (const TPageLine& line : Lines)
        lines.emplace_back(Device(line.From), Device(line.To));
    FPainter.drawLines(lines.data(), static_cast<int>(lines.size()));
    // Without this, the next FillCircle would get an outline as well.
    FPainter.setPen(Qt::NoPen);
}

void TPrinterCanvas::FillRect(const TBox& Box)
{
    if (FStarted)
        FPainter.fillRect(QRectF(Device({Box.Left, Box.Top}), Device({Box.Left + Box.Width, Box.Top + Box.Height})),
                          Qt::black);
}

void TPrinterCanvas::FillCircle(TPagePoint Centre, double Radius)
{
    if (FStarted)
        FPainter.drawEllipse(Device(Centre), Radius * FScale, Radius * FScale);
}

void TPrinterCanvas::FillLoops(std::span<const TPageLoop> Loops, TColor Color)
{
    if (!FStarted)
        return;
    QPainterPath path;
    for (const TPageLoop& loop : Loops) {
        QPolygonF polygon;
        for (const TPagePoint& point : loop)
            polygon << Device(point);
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    // With the winding rule, loops running the same way stay filled where they overlap; a loop
    // inside another leaves a hole only if it runs the opposite way.
    path.setFillRule(Qt::WindingFill);
    FPainter.fillPath(path, QColor::fromRgb(Color));
}

QFont TPrinterCanvas::CaptionFont(double Size) const
{
    // The PDF book's caption font; point sizes on the printer are true points.
    QFont font("DejaVu Sans");
    font.setPointSizeF(Size);
    return font;
}

double TPrinterCanvas::TextWidth(std::string_view Text, double Size) const
{
    const QFontMetricsF metrics(CaptionFont(Size), &FPrinter);
    const QString text = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
    // The metrics are taken for the printer and come out in device pixels; dividing turns them
    // back into points.
    return metrics.horizontalAdvance(text) / FScale;
}

void TPrinterCanvas::DrawText(TPagePoint Origin, std::string_view Text, double Size)
{
    if (!FStarted)
        return;
    FPainter.setFont(CaptionFont(Size));
    FPainter.setPen(Qt::black);
    FPainter.drawText(Device(Origin), QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
    FPainter.setPen(Qt::NoPen);
}

bool TPrinterCanvas::Finish()
{
    if (FStarted)
        FFailed |= !FPainter.end();
    return FStarted && !FFailed;
}
