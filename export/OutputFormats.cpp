// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFormats.h"

#include "GraphJson.h"
#include "MazeText.h"
#include "PdfBook.h"
#include "PngWriter.h"
#include "SvgWriter.h"

#include <algorithm>
#include <filesystem>

namespace {

// Keeps one table of the output formats, each row joining a format's properties to a Write
// function that passes the parts of TMazeOutput it needs to its writer. Text, json and svg are
// built whole in memory and written in one go here, while the others write to the file themselves.
// Callers take the whole table, or look up a row by name or by a path's extension. What they get
// points into the static table, so it stays valid and is not theirs to free.
bool WriteText(std::FILE* File, std::string_view Text)
{
    return std::fwrite(Text.data(), 1, Text.size(), File) == Text.size();
}

// The largest PNG written: 128 megapixels, far more than any screen shows.
constexpr std::int64_t MaxPngPixels = std::int64_t{1} << 27;

// Both lookups return the first match, so names must be unique. The extension ".json" stands
// twice, which does no harm while both rows have an empty SaveFilter and SaveFormatFor passes them
// over.
constexpr TOutputFormat Formats[] = {
    {.Name = "text",
     .Extension = ".txt",
     .Binary = false,
     .Book = false,
     .ScreenPicture = false,
     .ShowsWalker = false,
     .GridOnly = true,
     .MaxPixels = 0,
     .SaveFilter = "",
     .Write = [](std::FILE* File, const TMazeOutput& Output) { return WriteText(File, FormatText(Output.Scene)); }},
    {.Name = "json",
     .Extension = ".json",
     .Binary = false,
     .Book = false,
     .ScreenPicture = false,
     .ShowsWalker = false,
     .GridOnly = true,
     .MaxPixels = 0,
     .SaveFilter = "",
     .Write =
         [](std::FILE* File, const TMazeOutput& Output) {
             return WriteText(File, FormatJson(Output.Scene, Output.RandomSeedAfter));
         }},
    {.Name = "png",
     .Extension = ".png",
     .Binary = true,
     .Book = false,
     .ScreenPicture = true,
     .ShowsWalker = true,
     .GridOnly = false,
     .MaxPixels = MaxPngPixels,
     .SaveFilter = "PNG-Bild",
     .Write = [](std::FILE* File, const TMazeOutput& Output) { return WritePng(File, Output.Scene); }},
    {.Name = "svg",
     .Extension = ".svg",
     .Binary = false,
     .Book = false,
     .ScreenPicture = true,
     .ShowsWalker = false,
     .GridOnly = false,
     .MaxPixels = 0,
     .SaveFilter = "SVG-Grafik",
     .Write = [](std::FILE* File,
                 const TMazeOutput& Output) { return WriteText(File, FormatSvg(Output.Scene, Output.InkMarks)); }},
    {.Name = "pdf",
     .Extension = ".pdf",
     .Binary = true,
     .Book = true,
     .ScreenPicture = false,
     .ShowsWalker = false,
     .GridOnly = false,
     .MaxPixels = 0,
     .SaveFilter = "PDF-Dokument",
     .Write =
         [](std::FILE* File, const TMazeOutput& Output) {
             // The book is made from Entries, Book and Source; Scene, which the other formats
             // draw, is not used.
             return WritePdfBook(File, Output.Entries, Output.Book, Output.Source, Output.Progress);
         }},
    {.Name = "graph",
     .Extension = ".json",
     .Binary = false,
     .Book = false,
     .ScreenPicture = false,
     .ShowsWalker = false,
     .GridOnly = false,
     .MaxPixels = 0,
     .SaveFilter = "",
     .Write = [](std::FILE* File, const TMazeOutput& Output) { return WriteGraphJson(File, Output.Scene); }},
};

// Changes only A to Z, whatever the locale, so the bytes of UTF-8 letters beyond ASCII stay as
// they are.
std::string Lowercase(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return Text;
}

} // namespace

std::span<const TOutputFormat> OutputFormats()
{
    return Formats;
}

// The match is exact, case included: "PNG" finds nothing and gives null.
const TOutputFormat* FindFormat(std::string_view Name)
{
    for (const TOutputFormat& format : Formats)
        if (format.Name == Name)
            return &format;
    return nullptr;
}

const TOutputFormat* SaveFormatFor(const std::string& Path)
{
    // Only the last extension counts, in any case: "maze.old.PNG" gives ".png". A path without one
    // gives an empty string, which matches no row.
    const std::string extension = Lowercase(std::filesystem::path(Path).extension().string());
    // Rows without a SaveFilter are skipped, so a path ending in ".txt" or ".json" gives null
    // although those formats exist.
    for (const TOutputFormat& format : Formats)
        if (!format.SaveFilter.empty() && format.Extension == extension)
            return &format;
    return nullptr;
}
