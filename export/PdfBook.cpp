// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfBook.h"

#include "CairoPageCanvas.h"

bool WritePdfBook(std::FILE* File, std::span<const TBookEntry> Entries, const TBookLayout& Layout,
                  const TBookSource& Source, const TBookProgress& Progress)
{
    for (const bool solved : {false, true})
        if (Layout.PerPageOf(solved) < 1 || Layout.PerPageOf(solved) > MaxPerPage)
            return false;
    if (Entries.empty())
        return false;
    TCairoPageCanvas canvas(File);
    DrawBook(canvas, Entries, Layout, Source, Progress);
    return canvas.Finish();
}
