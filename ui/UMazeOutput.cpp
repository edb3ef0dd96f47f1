// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMazeOutput.h"

#include "MazeFileName.h"
#include "PdfBook.h"
#include "PngWriter.h"
#include "SvgWriter.h"
#include "TOutputFile.h"
#include "TPrinterCanvas.h"
#include "URandom.h"

#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <filesystem>

namespace {

std::string Lowercase(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return Text;
}

TBookSource SourceOf(const TMazeSession& Puzzle, const TMazeSession& Solution)
{
    return [&](std::int32_t, bool Solved) { return MakeScene(Solved ? Solution : Puzzle, {}); };
}

} // namespace

QString MazeFileName(const TMazeSession& Session)
{
    return QString::fromStdString(::MazeFileName(MakeScene(Session, {}), ".png"));
}

QString RebuildLine(const TMazeSession& Session)
{
    const TCaption caption = MazeCaption(MakeScene(Session, {}), 0, false);
    return QString::fromStdString(caption.Title + ": " + caption.Command);
}

QImage MazeImage(const TBoardScene& Scene)
{
    TBitmapCanvas canvas;
    PaintPictureBand(canvas, Scene, 0, PictureSize(Scene).Height);
    const QImage shared(reinterpret_cast<const uchar*>(canvas.Pixels()), canvas.Width(), canvas.Height(),
                        static_cast<qsizetype>(canvas.Width()) * 4, QImage::Format_RGB32);
    return shared.copy(); // the canvas goes away with this function
}

std::unique_ptr<TMazeSession> PaperCopy(const TMazeSession& Session, bool Solved)
{
    auto copy = std::make_unique<TMazeSession>(Session);
    // Placing the start where it is wipes every mark, as a click there would.
    copy->PlaceStart(Session.Start());
    if (Solved) {
        const std::uint32_t saved = RandomSeed;
        copy->FindPath();
        RandomSeed = saved;
    }
    return copy;
}

bool PrintMaze(QPrinter& Printer, const TMazeSession& Session, bool WithSolution)
{
    const auto puzzle = PaperCopy(Session, false);
    const auto solution = PaperCopy(Session, true);
    Printer.setFullPage(true);
    const TPaper paper = Printer.pageLayout().pageSize().id() == QPageSize::Letter ? TPaper::Letter : TPaper::A4;
    TPrinterCanvas canvas(Printer);
    DrawBook(canvas, 1, {paper, 1, WithSolution}, SourceOf(*puzzle, *solution), {});
    return canvas.Finish();
}

std::string SaveMaze(const std::string& Path, const TMazeSession& Session, const TBoardStyle& Style)
{
    const std::string extension = Lowercase(std::filesystem::path(Path).extension().string());
    if (extension != ".png" && extension != ".svg" && extension != ".pdf")
        return "Unbekanntes Format: Der Dateiname muss auf .png, .svg oder .pdf enden.";
    TOutputSet files;
    if (std::string error = files.Claim(Path); !error.empty())
        return error;
    if (std::string error = files.Begin(); !error.empty())
        return error;
    std::FILE* file = files.Stream(0);
    bool written = false;
    if (extension == ".png") {
        written = WritePng(file, MakeScene(Session, Style));
    } else if (extension == ".svg") {
        const std::string svg = FormatSvg(MakeScene(Session, Style));
        written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    } else {
        const auto puzzle = PaperCopy(Session, false);
        const auto solution = PaperCopy(Session, true);
        written = WritePdfBook(file, 1, {TPaper::A4, 1, true}, SourceOf(*puzzle, *solution));
    }
    if (!written)
        return files.WriteFailure(0);
    return files.Commit();
}
