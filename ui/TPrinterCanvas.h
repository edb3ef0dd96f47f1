// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"

#include <QFont>
#include <QPainter>

class QPrinter;

// The page canvas on a printer (or Qt's print-to-PDF), so the window prints
// exactly the pages the command line's PDF book holds. Points are turned into
// the printer's device pixels here; the printer must be in full-page mode, so
// that (0, 0) is the sheet's corner as the page layout assumes.
class TPrinterCanvas : public TPageCanvas {
public:
    explicit TPrinterCanvas(QPrinter& Printer);

    void NewPage(const TPageSize& Size) override;
    void StrokeLines(std::span<const TPageLine> Lines, double Width, TLineCap Cap) override;
    void FillRect(const TBox& Box) override;
    void FillCircle(TPagePoint Centre, double Radius) override;
    void FillLoops(std::span<const TPageLoop> Loops, TColor Color) override;
    double TextWidth(std::string_view Text, double Size) const override;
    void DrawText(TPagePoint Origin, std::string_view Text, double Size) override;

    // Ends the document. False when the printer failed.
    bool Finish();

private:
    QPointF Device(TPagePoint Point) const { return {Point.X * FScale, Point.Y * FScale}; }
    QFont CaptionFont(double Size) const;

    QPrinter& FPrinter;
    QPainter FPainter;
    double FScale = 1; // device pixels per point
    bool FStarted = false;
    bool FFailed = false;
};
