// SPDX-License-Identifier: GPL-3.0-or-later
#include "CairoPageCanvas.h"

#include <numbers>

namespace {

// Draws pages through one cairo context onto a PDF surface whose bytes go straight to a FILE*.
// NewPage sets the size before anything is drawn on a page, and a page is put out only when the
// next one begins or Finish runs. The drawing calls report no errors: cairo keeps the first one in
// its status, and Finish, called last, turns it into a single bool. The source colour stays black
// between calls, and code that changes it has to set it back.
cairo_status_t WriteToFile(void* File, const unsigned char* Data, unsigned int Length)
{
    const bool written = std::fwrite(Data, 1, Length, static_cast<std::FILE*>(File)) == Length;
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

TCairoPageCanvas::TCairoPageCanvas(std::FILE* File, const std::string& CreationDate)
    : FFile(File)
{
    // The real page size comes with each page; the surface needs one now.
    const TPageSize a4 = PaperSheet(TPaper::A4).Size;
    FSurface.reset(cairo_pdf_surface_create_for_stream(WriteToFile, File, a4.Width, a4.Height));
    cairo_pdf_surface_set_metadata(FSurface.get(), CAIRO_PDF_METADATA_TITLE, "Labyrinth");
    cairo_pdf_surface_set_metadata(FSurface.get(), CAIRO_PDF_METADATA_CREATOR, "Labyrinth");
    if (!CreationDate.empty())
        cairo_pdf_surface_set_metadata(FSurface.get(), CAIRO_PDF_METADATA_CREATE_DATE, CreationDate.c_str());
    FContext.reset(cairo_create(FSurface.get()));
    cairo_set_source_rgb(FContext.get(), 0, 0, 0);
}

void TCairoPageCanvas::NewPage(const TPageSize& Size)
{
    // The first call has no page to end; showing one here would put an empty sheet at the front.
    if (FPageOpen)
        cairo_show_page(FContext.get());
    // cairo takes a new size only before anything is drawn on the page, so this follows
    // cairo_show_page.
    cairo_pdf_surface_set_size(FSurface.get(), Size.Width, Size.Height);
    FPageOpen = true;
}

void TCairoPageCanvas::StrokeLines(std::span<const TPageLine> Lines, double Width, TLineCap Cap)
{
    if (Lines.empty())
        return;
    cairo_t* cr = FContext.get();
    // Each move starts a subpath of its own, so the lines are not joined and each has caps at both
    // ends, though one stroke paints them all.
    for (const TPageLine& line : Lines) {
        cairo_move_to(cr, line.From.X, line.From.Y);
        cairo_line_to(cr, line.To.X, line.To.Y);
    }
    cairo_set_line_width(cr, Width);
    cairo_set_line_cap(cr, Cap == TLineCap::Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr);
}

void TCairoPageCanvas::StrokeArcs(std::span<const TPageArc> Arcs, double Width, TLineCap Cap)
{
    if (Arcs.empty())
        return;
    cairo_t* cr = FContext.get();
    // cairo's angles grow the page's way round, as the arcs' do.
    for (const TPageArc& arc : Arcs) {
        // Without a new subpath cairo_arc would draw a straight line from the end of the previous
        // arc to the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, arc.Centre.X, arc.Centre.Y, arc.Radius, arc.FromAngle, arc.ToAngle);
    }
    cairo_set_line_width(cr, Width);
    cairo_set_line_cap(cr, Cap == TLineCap::Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cr);
}

void TCairoPageCanvas::FillRect(const TBox& Box)
{
    cairo_rectangle(FContext.get(), Box.Left, Box.Top, Box.Width, Box.Height);
    cairo_fill(FContext.get());
}

void TCairoPageCanvas::FillCircle(TPagePoint Centre, double Radius)
{
    cairo_new_sub_path(FContext.get());
    cairo_arc(FContext.get(), Centre.X, Centre.Y, Radius, 0, 2 * std::numbers::pi);
    cairo_fill(FContext.get());
}

void TCairoPageCanvas::FillLoops(std::span<const TPageLoop> Loops, TColor Color)
{
    cairo_t* context = FContext.get();
    // Drops any path left on the context, which would otherwise be filled along with the loops.
    cairo_new_path(context);
    for (const TPageLoop& loop : Loops) {
        cairo_new_sub_path(context);
        for (const TPagePoint& point : loop)
            cairo_line_to(context, point.X, point.Y);
        cairo_close_path(context);
    }
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xFF8000 gives 1, 128/255 and 0.
    auto channel = [Color](int Shift) { return static_cast<double>(Color >> Shift & 0xffu) / 255; };
    cairo_set_source_rgb(context, channel(16), channel(8), channel(0));
    // One fill takes all loops together, so by cairo's default winding rule a loop inside another
    // and running the other way leaves a hole.
    cairo_fill(context);
    cairo_set_source_rgb(context, 0, 0, 0); // everything else is black
}

double TCairoPageCanvas::TextWidth(std::string_view Text, double Size) const
{
    return FFont.TextWidth(Text, Size);
}

void TCairoPageCanvas::DrawText(TPagePoint Origin, std::string_view Text, double Size)
{
    FFont.Draw(FContext.get(), Origin, Text, Size);
}

bool TCairoPageCanvas::Finish()
{
    if (FPageOpen)
        cairo_show_page(FContext.get());
    FPageOpen = false;
    const bool drawn = cairo_status(FContext.get()) == CAIRO_STATUS_SUCCESS;
    // Finishing writes the rest of the PDF through WriteToFile, so the surface's status is read
    // only afterwards.
    cairo_surface_finish(FSurface.get());
    const bool written = cairo_surface_status(FSurface.get()) == CAIRO_STATUS_SUCCESS;
    // stdio may still hold bytes that fwrite accepted; the flush brings out a late failure such as
    // a full disk.
    return drawn && written && std::fflush(FFile) == 0 && !std::ferror(FFile);
}
