// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "PngRead.h"
#include "TMazeSession.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Books for the tests, and what poppler's tools read back out of a PDF.

// Seeds.size() mazes of Rows x Cols, made by the session.
struct TBookMazes {
    std::vector<std::int32_t> Seeds;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
};

// The book's entries for Mazes.
std::vector<TBookEntry> EntriesOf(const TBookMazes& Mazes);

// A book on a named paper.
TBookLayout BookLayout(TPaper Paper, std::int32_t PerPage, bool Solutions);

// The maze as the engine makes it, solved when asked: the tests' oracle.
std::unique_ptr<TMazeSession> EngineMaze(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols, bool Solved);

// WritePdfBook into the file at Path, the source rebuilding each maze into
// one session as the command line does.
bool WriteBook(const std::string& Path, const TBookMazes& Mazes, const TBookLayout& Layout,
               const TBookProgress& Progress = {});

// Standard output of a poppler tool; a failed run fails the test.
std::string RunTool(const std::vector<std::string>& Argv);

struct TPdfPage {
    double Width = 0; // points, as pdfinfo prints them
    double Height = 0;
    std::string Paper; // pdfinfo's name for the size: "A4", "letter"
};
std::vector<TPdfPage> PdfPages(const std::string& Pdf);

// pdftotext of page Page (from 1).
std::string PdfPageText(const std::string& Pdf, std::int32_t Page);

// Page Page rendered by pdftoppm in greyscale at Dpi.
struct TPageImage {
    TDecodedPng Png;
    double PixelsPerPoint = 0;
    // The grey level (0 black .. 255 white) of the pixel holding point (X, Y).
    std::int32_t GreyAt(TPagePoint Point) const;
};
TPageImage RenderPage(const std::string& Pdf, std::int32_t Page, std::int32_t Dpi, const std::string& Folder);
