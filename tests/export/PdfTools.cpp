// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfTools.h"

#include "PdfBook.h"
#include "ProcessRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

// Gives the export tests their two halves: building a book from seeds with the real engine, and
// reading the PDF back through command-line tools. WriteBook joins the entries, a layout and a
// scene callback into one WritePdfBook call. The readers go through RunTool, which records a test
// failure when a tool exits with an error.
std::vector<TBookEntry> EntriesOf(const TBookMazes& Mazes)
{
    std::vector<TBookEntry> entries;
    for (const std::int32_t seed : Mazes.Seeds)
        entries.push_back({seed, Mazes.Rows, Mazes.Cols, {}, {}});
    return entries;
}

// Sets only the sheet, the mazes per page and the solutions; a test that wants a title or another
// number of answer keys per page changes the result afterwards.
TBookLayout BookLayout(TPaper Paper, std::int32_t PerPage, bool Solutions)
{
    TBookLayout layout;
    layout.Sheet = PaperSheet(Paper).Size;
    layout.PerPage = PerPage;
    layout.Solutions = Solutions;
    return layout;
}

std::unique_ptr<TMazeSession> EngineMaze(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols, bool Solved)
{
    auto session = std::make_unique<TMazeSession>();
    session->NewMazeFromSeed(Seed, Rows, Cols);
    if (Solved)
        session->FindPath();
    return session;
}

bool WriteBook(const std::string& Path, const TBookMazes& Mazes, const TBookLayout& Layout,
               const TBookProgress& Progress)
{
    struct TClose {
        void operator()(std::FILE* File) const { std::fclose(File); }
    };
    const std::unique_ptr<std::FILE, TClose> file(std::fopen(Path.c_str(), "wb"));
    if (!file)
        return false;
    const auto session = std::make_unique<TMazeSession>();
    // Scenes are made on demand from one shared session, so each call replaces the maze before it.
    const TBookSource source = [&](std::int32_t Index, bool Solved) {
        session->NewMazeFromSeed(Mazes.Seeds.at(static_cast<std::size_t>(Index)), Mazes.Rows, Mazes.Cols);
        if (Solved)
            session->FindPath();
        return MakeScene(*session, {});
    };
    return WritePdfBook(file.get(), EntriesOf(Mazes), Layout, source, Progress);
}

std::string RunTool(const std::vector<std::string>& Argv)
{
    const TProcessResult run = RunProcess(Argv);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the
    // caller still gets the output.
    EXPECT_EQ(run.ExitCode, 0) << Argv.front() << ": " << run.Err;
    return run.Out;
}

std::vector<TPdfPage> PdfPages(const std::string& Pdf)
{
    // Lines "Page    3 size: 595.28 x 841.89 pts (A4)" once -f and -l ask for every page.
    std::vector<TPdfPage> pages;
    std::istringstream lines(RunTool({PDFINFO, "-f", "1", "-l", "100000", Pdf}));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string page, number, size, by, unit, paper;
        TPdfPage found;
        // Other lines of pdfinfo's report fail this pattern and are skipped.
        if (words >> page >> number >> size >> found.Width >> by >> found.Height >> unit && page == "Page" &&
            size == "size:") {
            // Takes the rest of the line, so "(A4)" becomes "A4"; with nothing there, Paper stays
            // empty.
            std::getline(words >> std::ws, paper);
            if (paper.size() >= 2 && paper.front() == '(' && paper.back() == ')')
                found.Paper = paper.substr(1, paper.size() - 2);
            pages.push_back(found);
        }
    }
    return pages;
}

std::string PdfPageText(const std::string& Pdf, std::int32_t Page)
{
    const std::string page = std::to_string(Page);
    return RunTool({PDFTOTEXT, "-f", page, "-l", page, Pdf, "-"});
}

std::int32_t TPageImage::GreyAt(TPagePoint Point) const
{
    // Rounds down instead of truncating: -0.3 becomes -1 and is caught as off the page, where a
    // cast would give 0.
    const auto x = static_cast<std::int32_t>(std::floor(Point.X * PixelsPerPoint));
    const auto y = static_cast<std::int32_t>(std::floor(Point.Y * PixelsPerPoint));
    if (x < 0 || y < 0 || x >= Png.Width || y >= Png.Height) {
        ADD_FAILURE() << "point (" << Point.X << ", " << Point.Y << ") is off the page";
        return -1;
    }
    // A greyscale rendering: red, green and blue are equal.
    return static_cast<std::int32_t>((Png.Pixels[static_cast<std::size_t>(y * Png.Width + x)] >> 16) & 0xFF);
}

TPageImage RenderPage(const std::string& Pdf, std::int32_t Page, std::int32_t Dpi, const std::string& Folder)
{
    const std::string page = std::to_string(Page), prefix = Folder + "/page" + page;
    // With -singlefile the output is named prefix.png, without a page number added, so the prefix
    // carries the page to keep renderings apart.
    RunTool({PDFTOPPM, "-gray", "-png", "-singlefile", "-r", std::to_string(Dpi), "-f", page, "-l", page, Pdf, prefix});
    TPageImage image{ReadPng(prefix + ".png"), Dpi / 72.0};
    EXPECT_TRUE(image.Png.Ok) << "no rendering of page " << page;
    return image;
}
