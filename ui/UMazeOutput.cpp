// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMazeOutput.h"

#include "MazeFileName.h"
#include "OutputFormats.h"
#include "Printable.h"
#include "TOutputSet.h"
#include "TPrinterCanvas.h"
#include "URandom.h"

#include <QPageSize>
#include <QPrinter>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The formats the window offers, the first one proposed.
std::vector<const TOutputFormat*> SaveFormats()
{
    std::vector<const TOutputFormat*> offered;
    for (const TOutputFormat& format : OutputFormats())
        if (!format.SaveFilter.empty())
            offered.push_back(&format);
    return offered;
}

TBookSource SourceOf(const TMazeSession& Puzzle, const TMazeSession& Solution)
{
    return [&](std::int32_t, bool Solved) { return MakeScene(Solved ? Solution : Puzzle, {}); };
}

} // namespace

QString MazeFileName(const TMazeSession& Session)
{
    return QString::fromStdString(::MazeFileName(MakeScene(Session, {}), SaveFormats().front()->Extension));
}

QString RebuildLine(const TMazeSession& Session)
{
    const TBoardScene scene = MakeScene(Session, {});
    return QString::fromStdString(RebuildCommand(scene) + "  # " + MazeName(scene));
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
        const TRandomSeedGuard drawsNothing;
        copy->FindPath();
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

QStringList SaveFilters()
{
    QStringList filters;
    for (const TOutputFormat* format : SaveFormats())
        filters << QString::fromStdString(std::string(format->SaveFilter) + " (*" + std::string(format->Extension) +
                                          ")");
    return filters;
}

std::string SaveMaze(const std::string& Path, const TMazeSession& Session, const TBoardStyle& Style)
{
    const TOutputFormat* format = SaveFormatFor(Path);
    if (!format) {
        // ".png, .svg oder .pdf"
        const std::vector<const TOutputFormat*> offered = SaveFormats();
        std::string extensions;
        for (std::size_t i = 0; i < offered.size(); ++i)
            extensions += (i == 0                    ? ""
                           : i + 1 == offered.size() ? " oder "
                                                     : ", ") +
                          std::string(offered[i]->Extension);
        return "Unbekanntes Format: Der Dateiname muss auf " + extensions + " enden.";
    }
    // The window must never freeze: a pipe is not waited for.
    TOutputSet files(TOutputSet::TWait::Never);
    if (!files.Claim(Path).empty() || !files.Begin().empty())
        return GermanWriteError(files.Error());
    // Paper gets the maze and its answer key, without trail or marks.
    const auto puzzle = PaperCopy(Session, false);
    const auto solution = PaperCopy(Session, true);
    const TMazeOutput output{MakeScene(Session, Style), 0, 1, {TPaper::A4, 1, true}, SourceOf(*puzzle, *solution), {}};
    if (!format->Write(files.Stream(0), output))
        return GermanWriteError(files.WriteError(0));
    if (!files.Commit().empty())
        return GermanWriteError(files.Error());
    return {};
}

std::string GermanWriteError(const TWriteError& Error)
{
    const auto quoted = [](const std::string& Path) { return "»" + Printable(Path) + "«"; };
    const std::string path = quoted(Error.Path);
    const std::string reason = Error.Errno != 0 ? std::string(std::strerror(Error.Errno)) : std::string();
    std::string sentence;
    switch (Error.What) {
    case TWriteFailure::None:
        return {};
    case TWriteFailure::System:
        sentence = "Die Datei " + path + " lässt sich nicht schreiben: " + reason;
        break;
    case TWriteFailure::ForeignLink:
        sentence = "Die Datei " + path + " lässt sich nicht schreiben: " + quoted(Error.Other) +
                   " ist eine symbolische Verknüpfung eines anderen Benutzers in einem für alle beschreibbaren "
                   "Ordner mit Sticky-Bit: " +
                   reason;
        break;
    case TWriteFailure::SameFile:
        sentence = "Die Datei " + path + " ist dieselbe wie " + quoted(Error.Other) + ".";
        break;
    case TWriteFailure::NoReader:
        sentence = "Die benannte Pipe " + path + " wird von niemandem gelesen.";
        break;
    case TWriteFailure::ReaderStopped:
        sentence = "Wer die Pipe " + path + " gelesen hat, liest nicht mehr.";
        break;
    case TWriteFailure::OldAttributes:
        sentence = "Die neue Datei " + path + " kann die Zugriffsrechte der alten nicht übernehmen: " + reason;
        break;
    case TWriteFailure::KeepOld:
        sentence = "Die alte Datei " + path + " lässt sich beim Ersetzen nicht aufbewahren: " + reason;
        break;
    }
    if (Error.Partial)
        sentence += "\nWas schon in die Datei geschrieben war, lässt sich nicht zurücknehmen.";
    return sentence;
}
