// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfBook.h"

#include "CairoPageCanvas.h"

bool WritePdfBook(std::FILE* File, std::int32_t Count, const TBookLayout& Layout, const TBookSource& Source,
                  const TBookProgress& Progress)
{
    if (Count < 1 || Layout.PerPage < 1 || Layout.PerPage > MaxPerPage)
        return false;
    TCairoPageCanvas canvas(File);
    DrawBook(canvas, Count, Layout, Source, Progress);
    return canvas.Finish();
}
