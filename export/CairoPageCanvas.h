// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "CaptionFont.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>

// The page canvas on cairo's PDF surface, written as it goes to a FILE*:
// vector lines and fills, captions in the caption font (DejaVu Sans and
// what Pango falls back on), which cairo embeds as subsets.
class TCairoPageCanvas : public TPageCanvas {
public:
    // File stays open while the canvas lives. CreationDate ("2026-12-17T22:29:43Z")
    // is the document's; empty: the time of writing.
    TCairoPageCanvas(std::FILE* File, const std::string& CreationDate);

    void NewPage(const TPageSize& Size) override;
    void StrokeLines(std::span<const TPageLine> Lines, double Width, TLineCap Cap) override;
    void StrokeArcs(std::span<const TPageArc> Arcs, double Width, TLineCap Cap) override;
    void FillRect(const TBox& Box) override;
    void FillCircle(TPagePoint Centre, double Radius) override;
    void FillLoops(std::span<const TPageLoop> Loops, TColor Color) override;
    double TextWidth(std::string_view Text, double Size) const override;
    void DrawText(TPagePoint Origin, std::string_view Text, double Size) override;

    // Ends the last page and the document. False when cairo or the file
    // failed at any point.
    bool Finish();

private:
    struct TCairoFree {
        void operator()(cairo_surface_t* Surface) const { cairo_surface_destroy(Surface); }
        void operator()(cairo_t* Context) const { cairo_destroy(Context); }
    };

    std::FILE* FFile;
    std::unique_ptr<cairo_surface_t, TCairoFree> FSurface;
    std::unique_ptr<cairo_t, TCairoFree> FContext; // after the surface, so it goes first
    bool FPageOpen = false;
    TCaptionFont FFont;
};
