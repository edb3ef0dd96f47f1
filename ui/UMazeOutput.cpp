// SPDX-License-Identifier: GPL-3.0-or-later
#include "UMazeOutput.h"

#include "CaptionFont.h"
#include "MazeFileName.h"
#include "OutputFormats.h"
#include "PaperSetting.h"
#include "Printable.h"
#include "TOutputSet.h"
#include "TPrinterCanvas.h"
#include "URandom.h"

#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

// The formats the window offers, the first one proposed.
std::vector<const TOutputFormat*> SaveFormats()
{
    // The order of the format table is kept, since the first format offered also gives the
    // proposed file name its extension.
    std::vector<const TOutputFormat*> offered;
    for (const TOutputFormat& format : OutputFormats())
        if (!format.SaveFilter.empty())
            offered.push_back(&format);
    return offered;
}

// The returned function holds both sessions by reference, so they must live until the last page is
// drawn. Its first argument is ignored because the books made here have a single entry.
TBookSource SourceOf(const TMazeSession& Puzzle, const TMazeSession& Solution)
{
    return [&](std::int32_t, bool Solved) { return MakeScene(Solved ? Solution : Puzzle, {}); };
}

// "0,77 mm"
std::string Millimetres(double Points)
{
    // A negative width is shown as 0, while the number of decimals is chosen from the width as
    // given.
    return QLocale(QLocale::German)
               .toString(std::max(0.0, Points) / PointsPerMillimetre, 'f', MillimetreDecimals(Points))
               .toStdString() +
           " mm";
}

// "A4", "Letter"
std::string PaperName(const TPaperSheet& Paper)
{
    std::string name(Paper.Name);
    // toupper is undefined for negative char values, hence the cast to unsigned char. The name
    // must not be empty, as front() needs a character.
    name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return name;
}

// Empty when every corridor of the maze on Layout's paper is wide enough to
// follow; else the message that says so, and which paper would do.
std::string IllegibleMessage(const TBookEntry& Entry, const TBookLayout& Layout, const TTextMeasure& Font)
{
    // The span views the one entry in place. Font is the measure belonging to the output at hand:
    // the printer canvas when printing, the caption font when saving a PDF.
    const TNarrowest narrowest = NarrowestCorridor(std::span(&Entry, 1), Layout, Font);
    if (narrowest.Legible())
        return {};
    // Null when the sheet matches no named paper, as a printer's own size may; the message then
    // says "dieses Papier".
    const TPaperSheet* paper = PaperOfSize(Layout.Sheet);
    const std::string corridors = "Seine Gänge wären nur " + Millimetres(narrowest.Corridor) +
                                  " breit, lesbar sind erst " +
                                  QLocale(QLocale::German).toString(MinCorridorMillimetres).toStdString() + " mm.";
    // Without a paper that would do, the message says the maze is too big to print legibly and
    // recommends none.
    const TPaperAdvice larger = LargerPaper(std::span(&Entry, 1), Layout, Font);
    if (!larger.Paper)
        return "Das Labyrinth ist zu groß, um lesbar gedruckt zu werden: " + corridors;
    return "Das Labyrinth ist für " + (paper ? PaperName(*paper) : std::string("dieses Papier")) +
           " zu groß: " + corridors + " Auf " + PaperName(*larger.Paper) + " wäre es lesbar.";
}

// The paper of a saved PDF: the user's setting, as the command line's
// default; a setting the book cannot use is told on standard error once.
TPageSize SavePaper()
{
    const TDefaultPaper paper = DefaultPaper();
    static bool told = false;
    // The exchange runs only when there is a note, so the flag is set by the first note told and
    // later saves stay quiet.
    if (!paper.Note.empty() && !std::exchange(told, true))
        std::fprintf(stderr, "labyrinth: %s\n", Printable(paper.Note).c_str());
    return PaperSheet(paper.Paper).Size;
}

} // namespace

QString MazeFileName(const TMazeSession& Session)
{
    // front() needs at least one format with a save filter in the table.
    return QString::fromStdString(::MazeFileName(MakeScene(Session, {}), SaveFormats().front()->Extension));
}

QString RebuildLine(const TMazeSession& Session)
{
    const TBookEntry entry = SceneEntry(MakeScene(Session, {}));
    return QString::fromStdString(RebuildCommand(entry) + "  # " + MazeName(entry));
}

QString ProposedFolder()
{
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString working = QDir::cleanPath(QDir::currentPath());
    // The added slash keeps /home/user2 from counting as inside /home/user. A home folder of /
    // already ends in one, and a second would match no path.
    const bool inHome = working == home || working.startsWith(home.endsWith('/') ? home : home + '/');
    return inHome ? working : home;
}

QImage MazeImage(const TBoardScene& Scene)
{
    TBitmapCanvas canvas;
    // The whole picture is painted as a single band, from row 0 to its full height.
    PaintPictureBand(canvas, Scene, 0, PictureSize(Scene).Height);
    // This image only borrows the canvas's pixels. Each takes four bytes, so a row 300 pixels wide
    // has a stride of 1200 bytes.
    const QImage shared(reinterpret_cast<const uchar*>(canvas.Pixels()), canvas.Width(), canvas.Height(),
                        static_cast<qsizetype>(canvas.Width()) * 4, QImage::Format_RGB32);
    return shared.copy(); // the canvas goes away with this function
}

std::unique_ptr<TMazeSession> PaperCopy(const TMazeSession& Session, bool Solved)
{
    // The window passes itself as the session; only its TMazeSession part is copied, and the
    // changes below stay in the copy.
    auto copy = std::make_unique<TMazeSession>(Session);
    // Placing the start where it is wipes every mark, as a click there would.
    copy->PlaceStart(Session.Start());
    if (Solved) {
        // The guard must be made before the search and lives to the end of this block, so the
        // random source is restored after FindPath.
        const TRandomSeedGuard drawsNothing;
        copy->FindPath();
    }
    return copy;
}

std::string PrintMaze(QPrinter& Printer, const TMazeSession& Session, bool WithSolution)
{
    // The sheet as the printer has it, in points; the book turns it.
    const QSizeF sheet = Printer.pageLayout().pageSize().size(QPageSize::Point);
    const TBookLayout layout{{sheet.width(), sheet.height()}, 1, WithSolution, {}, {}, GermanCaptions, false};
    const TBookEntry entry = SceneEntry(MakeScene(Session, {}));
    // The canvas first serves as the text measure for the legibility check. It starts no document
    // until its first NewPage, so returning with a message here prints nothing.
    TPrinterCanvas canvas(Printer);
    if (std::string message = IllegibleMessage(entry, layout, canvas); !message.empty())
        return message;
    const auto puzzle = PaperCopy(Session, false);
    const auto solution = PaperCopy(Session, true);
    // Full-page mode has to be set before the drawing starts, or the origin would lie at the
    // margins instead of the sheet's corner.
    Printer.setFullPage(true);
    DrawBook(canvas, std::span(&entry, 1), layout, SourceOf(*puzzle, *solution), {});
    // Finish has to follow the drawing: it closes the document and also reports failures from
    // earlier pages.
    return canvas.Finish() ? std::string() : "Das Labyrinth konnte nicht gedruckt werden.";
}

QStringList SaveFilters()
{
    QStringList filters;
    // The save dialog's filter handler cuts the suffix out of this form, so each entry must keep
    // "(*.ext)" at its end.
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
        // With three formats the separators are none, ", " and " oder ". The test for i == 0 comes
        // first, so a single format gets no separator.
        for (std::size_t i = 0; i < offered.size(); ++i)
            extensions += (i == 0                    ? ""
                           : i + 1 == offered.size() ? " oder "
                                                     : ", ") +
                          std::string(offered[i]->Extension);
        return "Unbekanntes Format: Der Dateiname muss auf " + extensions + " enden.";
    }
    // Paper gets the maze and its answer key, without trail or marks.
    const TBookEntry entry = SceneEntry(MakeScene(Session, {}));
    TMazeOutput output;
    output.Scene = MakeScene(Session, Style);
    // The output refers to the local entry without copying it, so entry has to outlive the Write
    // call.
    output.Entries = std::span(&entry, 1);
    // Only book formats have a paper size, so only they can fail the legibility check; that
    // happens before any file is claimed.
    if (format->Book) {
        output.Book = {SavePaper(), 1, true, {}, {}, GermanCaptions};
        if (std::string message = IllegibleMessage(entry, output.Book, TCaptionFont()); !message.empty())
            return message;
    }
    // The window must never freeze: a pipe is not waited for.
    TOutputSet files(TOutputSet::TWait::Never);
    // An empty answer means success. The || stops at the first step that fails, so Begin is not
    // tried after a failed Claim.
    if (!files.Claim(Path).empty() || !files.Begin().empty())
        return GermanWriteError(files.Error());
    // Both copies are held in locals up to the end of the function because output.Source refers to
    // them while the format writes.
    const auto puzzle = PaperCopy(Session, false);
    const auto solution = PaperCopy(Session, true);
    output.Source = SourceOf(*puzzle, *solution);
    if (!format->Write(files.Stream(0), output))
        return GermanWriteError(files.WriteError(0));
    // Commit comes last, once the format has written everything; each earlier return leaves the
    // files uncommitted.
    if (!files.Commit().empty())
        return GermanWriteError(files.Error());
    return {};
}

std::string GermanWriteError(const TWriteError& Error)
{
    const auto quoted = [](const std::string& Path) { return "»" + Printable(Path) + "«"; };
    const std::string path = quoted(Error.Path);
    // An error number of 0 means the system gave no reason; strerror(0) would still return a text,
    // one that speaks of no error.
    const std::string reason = Error.Errno != 0 ? std::string(std::strerror(Error.Errno)) : std::string();
    std::string sentence;
    switch (Error.What) {
    case TWriteFailure::None:
        // No failure gives an empty text, the same value by which SaveMaze reports success.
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
    // This applies to whichever sentence was built above and goes on a line of its own.
    if (Error.Partial)
        sentence += "\nWas schon in die Datei geschrieben war, lässt sich nicht zurücknehmen.";
    return sentence;
}
