// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "CliApp.h"
#include "PngRead.h"
#include "TRxSpinEdit.h"
#include "UMazeLimits.h"
#include "URandom.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class MazeOutput : public WindowTest {
protected:
    // What labyrinth-cli writes for the words of a command line, as an image.
    static QImage CliPng(const std::string& Command, const std::vector<std::string>& Extra, const QString& Path)
    {
        std::istringstream words(Command);
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);
        EXPECT_EQ(args.front(), "labyrinth-cli");
        args.erase(args.begin());
        args.insert(args.end(), Extra.begin(), Extra.end());
        args.insert(args.end(), {"--format", "png", "-o", Path.toStdString()});
        std::FILE* sink = std::tmpfile();
        const int status = RunCli(args, sink, sink);
        std::fclose(sink);
        EXPECT_EQ(status, 0) << Command;
        return QImage(Path).convertToFormat(QImage::Format_RGB32);
    }

    // The copied text starts with the command that rebuilds the maze; a
    // shell comment follows it.
    static std::string CopiedCommand()
    {
        const std::string text = QGuiApplication::clipboard()->text().toStdString();
        EXPECT_EQ(text.rfind("labyrinth-cli ", 0), 0u) << text;
        return text.substr(0, text.find("  #"));
    }

    static QString Poppler(const char* Tool, const QStringList& Args)
    {
        QProcess run;
        run.start(Tool, Args);
        EXPECT_TRUE(run.waitForFinished(30000)) << Tool;
        EXPECT_EQ(run.exitCode(), 0) << Tool;
        return QString::fromUtf8(run.readAllStandardOutput());
    }

    // The text of the message box the window shows while Action runs,
    // answered with OK; empty when it shows none.
    static QString MessageDuring(const std::function<void()>& Action)
    {
        QString text;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
        poll.start(10);
        Action();
        poll.stop();
        return text;
    }

    // Ctrl+P answered with Qt's print to PDF on Paper, the answer key ticked
    // or not; the file printed to.
    QString PrintTo(const QPageSize& Paper, QPageLayout::Orientation Orientation, bool WithSolution,
                    const QString& Name)
    {
        const QString pdf = Dir.filePath(Name);
        Window->SetPrintDialogRunner([&](QPrintDialog& Dialog, QPrinter& Printer) {
            if (auto* option = Dialog.findChild<QCheckBox*>("withSolution"))
                option->setChecked(WithSolution);
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(pdf);
            Printer.setPageSize(Paper);
            Printer.setPageOrientation(Orientation);
            return true;
        });
        Key(Qt::Key_P, Qt::ControlModifier);
        return pdf;
    }

    // A maze larger than A5 holds legibly: the most rows and columns the
    // window takes at its smallest tile.
    void MakeLargestMaze()
    {
        Control<TRxSpinEdit>("rx3").SetValue(MinTile);
        for (const char* side : {"rx1", "Rx2"}) {
            TRxSpinEdit& spin = Control<TRxSpinEdit>(side);
            spin.SetValue(spin.MaxValue());
        }
        Click(Control<QPushButton>("D1"));
        ASSERT_GT(Window->Rows(), 80);
        ASSERT_GT(Window->Cols(), 90);
    }

    QTemporaryDir Dir;
};

// The copy is the PNG export of the maze its text names, whichever control
// has the focus, and the copy changes nothing.
TEST_F(MazeOutput, CtrlCCopiesThePngExportAndTheCommandThatRebuildsIt)
{
    ReleaseOnBoard(Qt::LeftButton, TileCorner({7, 20}).x() + 3, TileCorner({7, 20}).y() + 3);
    ReleaseOnBoard(Qt::RightButton, TileCorner({2, 3}).x() + 3, TileCorner({2, 3}).y() + 3);
    const std::string seed = std::to_string(Window->Seed());
    for (const char* control : {"rx1", "rx3", "D1", "cb1"}) {
        SCOPED_TRACE(control);
        QGuiApplication::clipboard()->clear();
        Control<QWidget>(control).setFocus();
        const std::uint32_t randomBefore = RandomSeed;
        const std::int64_t presented = Presented();
        Key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(RandomSeed, randomBefore);
        EXPECT_EQ(Presented(), presented) << "a copy does not repaint";

        const std::string command = "labyrinth-cli --seed " + seed + " --rows 36 --cols 36 --start 7,20 --goal 2,3";
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), command + "  # Labyrinth 36 × 36");
        EXPECT_EQ(CopiedCommand(), command);

        const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        const QImage exported = CliPng(command, {"--tile", "16", "--walker"}, Dir.filePath("cli.png"));
        ASSERT_FALSE(exported.isNull());
        EXPECT_EQ(copied.size(), QSize(36 * 16 + 1, 36 * 16 + 1));
        EXPECT_TRUE(copied == exported) << "the copied picture differs from the PNG export";
    }
}

TEST_F(MazeOutput, CopiedCommandLeavesOutStartAndGoalWhereTheSeedPutThem)
{
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(CopiedCommand(), "labyrinth-cli --seed " + std::to_string(Window->Seed()) + " --rows 36 --cols 36");
}

// Regression: the text began with the description, so pasting it into a
// shell ran a command named "Labyrinth".
TEST_F(MazeOutput, CopiedTextPastedIntoAShellRunsTheCommandAlone)
{
    ReleaseOnBoard(Qt::RightButton, TileCorner({2, 3}).x() + 3, TileCorner({2, 3}).y() + 3);
    Key(Qt::Key_C, Qt::ControlModifier);
    // bash stands in a function for the program that prints the words it gets.
    QProcess shell;
    shell.start("bash", {"-c", "labyrinth-cli() { printf '%s\\n' \"$@\"; }; eval \"$1\"", "bash",
                         QGuiApplication::clipboard()->text()});
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    const std::string seed = std::to_string(Window->Seed());
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).toStdString(),
              "--seed\n" + seed + "\n--rows\n36\n--cols\n36\n--goal\n2,3\n");
}

// Regression: Ctrl+C in a field with selected text copied the maze, though
// the field's own menu offers Ctrl+C for its text.
TEST_F(MazeOutput, CtrlCInANumberFieldWithSelectedTextCopiesThatText)
{
    struct Case {
        const char* name;
        bool select;
        const char* text; // copied; "" for the maze's command line
    };
    const Case cases[] = {
        {"rx1", true, "36"},
        {"rx3", true, "16"},
        {"rx1", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.select ? " selected" : " nothing selected"));
        QGuiApplication::clipboard()->clear();
        TRxSpinEdit& field = Control<TRxSpinEdit>(c.name);
        field.setFocus();
        if (c.select)
            field.selectAll();
        Key(Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        if (c.select) {
            EXPECT_EQ(copied->text().toStdString(), c.text);
            EXPECT_FALSE(copied->hasImage()) << "the selected text alone";
        } else {
            EXPECT_EQ(CopiedCommand().rfind("labyrinth-cli --seed ", 0), 0u);
            EXPECT_TRUE(copied->hasImage());
        }
        EXPECT_EQ(field.text().toStdString(), c.name == std::string("rx3") ? "16" : "36");
    }
}

TEST_F(MazeOutput, CtrlSSavesEachFormatTheExtensionNames)
{
    for (int i = 0; i < 4; ++i)
        PressSpinButton(Control<TRxSpinEdit>("rx3"), false); // tile 12
    struct Case {
        const char* name;
        const char* magic;
    };
    const Case cases[] = {{"maze.png", "\x89PNG"}, {"maze.svg", "<?xml"}, {"maze.pdf", "%PDF"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QString proposed;
        Window->SetFileDialogRunner([&](QFileDialog& Dialog) {
            proposed = QFileInfo(Dialog.selectedFiles().value(0)).fileName();
            Dialog.selectFile(Dir.filePath(k.name));
            return true;
        });
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(proposed.toStdString(), "labyrinth-" + std::to_string(Window->Seed()) + "-36x36.png");
        QFile saved(Dir.filePath(k.name));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().startsWith(k.magic));
    }
    Key(Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage saved = QImage(Dir.filePath("maze.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved.size(), QSize(36 * 12 + 1, 36 * 12 + 1));
    EXPECT_TRUE(saved == copied) << "the saved PNG is not the window's picture";
    EXPECT_TRUE(saved == CliPng(CopiedCommand(), {"--tile", "12", "--walker"}, Dir.filePath("cli.png")));
    EXPECT_NE(Poppler("pdfinfo", {Dir.filePath("maze.pdf")}).indexOf(QRegularExpression("Pages:\\s+2\\n")), -1)
        << "the PDF holds the maze and its answer key";
    const QString text = Poppler("pdftotext", {Dir.filePath("maze.pdf"), "-"});
    EXPECT_TRUE(text.contains(QString("Lösung · Labyrinth 36 × 36 · Startwert %1").arg(Window->Seed())))
        << "the captions in the window's German: " << text.toStdString();
}

// Saves through Ctrl+S to Path and gives the message box's text, empty when
// none was shown.
QString SaveWithCtrlS(Tflabyr& Window, const QString& Path)
{
    QString shown;
    Window.SetFileDialogRunner([&](QFileDialog& Dialog) {
        Dialog.selectFile(Path);
        return true;
    });
    Window.SetMessageRunner([&](QMessageBox& Box) { shown = Box.text(); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    return shown;
}

// Regression: a save error showed an English sentence ("cannot write ...")
// under the German headline. The system's reason stays as the system gives it.
TEST_F(MazeOutput, SaveErrorsAreGermanWithTheSystemsReason)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder.png"));
    ASSERT_TRUE(QFile::link("/dev/full", Dir.filePath("full.png")));
    ASSERT_TRUE(QFile::link(Dir.filePath("none/maze.png"), Dir.filePath("lost.png")));
    struct Case {
        const char* name;
        QString path;
        std::string sentence;
    };
    const auto cannot = [](const QString& Path, int Errno) {
        return "Die Datei »" + Path.toStdString() + "« lässt sich nicht schreiben: " + std::strerror(Errno);
    };
    const Case cases[] = {
        {"a link into a folder that is not there", Dir.filePath("lost.png"), cannot(Dir.filePath("lost.png"), ENOENT)},
        {"a folder", Dir.filePath("folder.png"), cannot(Dir.filePath("folder.png"), EISDIR)},
        {"a full device", Dir.filePath("full.png"), cannot(Dir.filePath("full.png"), ENOSPC)},
        {"an unknown extension", Dir.filePath("maze.bmp"),
         "Unbekanntes Format: Der Dateiname muss auf .png, .svg oder .pdf enden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = SaveWithCtrlS(*Window, c.path);
        EXPECT_EQ(shown.toStdString(), "Das Labyrinth wurde nicht gespeichert.\n\n" + c.sentence);
        EXPECT_FALSE(shown.contains("cannot")) << "no English words of the writer";
    }
}

// Regression: Ctrl+S onto a named pipe that nothing reads froze the window
// until something read it.
TEST_F(MazeOutput, CtrlSOntoAPipeNothingReadsAnswersAtOnce)
{
    const QString fifo = Dir.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Should the save wait for a reader after all, this one frees it after
    // ten seconds, and the test fails instead of hanging.
    std::mutex lock;
    std::condition_variable finished;
    bool done = false, rescued = false;
    std::thread rescuer([&] {
        std::unique_lock<std::mutex> held(lock);
        if (finished.wait_for(held, std::chrono::seconds(10), [&] { return done; }))
            return;
        rescued = true;
        const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        held.unlock();
        char sink[4096];
        for (int i = 0; i < 100 && reader >= 0; ++i) {
            if (::read(reader, sink, sizeof sink) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(reader);
    });
    const QString shown = SaveWithCtrlS(*Window, fifo);
    {
        const std::lock_guard<std::mutex> held(lock);
        done = true;
    }
    finished.notify_one();
    rescuer.join();
    EXPECT_FALSE(rescued) << "the save waited for a reader";
    EXPECT_EQ(shown.toStdString(), "Das Labyrinth wurde nicht gespeichert.\n\nDie benannte Pipe »" +
                                       fifo.toStdString() + "« wird von niemandem gelesen.");
}

// Regression: print to file proposed the home folder while Ctrl+S proposed
// the working folder.
TEST_F(MazeOutput, SaveAndPrintProposeTheSameFolder)
{
    const QString home = QDir(Dir.path()).canonicalPath() + "/home";
    ASSERT_TRUE(QDir().mkpath(home + "/mazes"));
    ASSERT_TRUE(QDir().mkpath(home + "2"));
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldWorking = QDir::currentPath();
    struct Case {
        const char* name;
        QString working, proposed;
    };
    const Case cases[] = {
        {"a folder in the home folder", home + "/mazes", home + "/mazes"},
        {"the home folder", home, home},
        {"outside it, as from a desktop menu", "/", home},
        {"a folder whose name only starts like the home folder's", home + "2", home},
    };
    qputenv("HOME", home.toUtf8());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(QDir::setCurrent(k.working));
        QString saveFolder, printFile;
        Window->SetFileDialogRunner([&](QFileDialog& Dialog) {
            saveFolder = Dialog.directory().absolutePath();
            return false;
        });
        Window->SetPrintDialogRunner([&](QPrintDialog& Dialog, QPrinter&) {
            if (auto* file = Dialog.findChild<QLineEdit*>("filename"))
                printFile = file->text();
            return false;
        });
        Key(Qt::Key_S, Qt::ControlModifier);
        Key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(saveFolder, k.proposed);
        EXPECT_EQ(QFileInfo(printFile).absolutePath(), k.proposed) << printFile.toStdString();
        EXPECT_EQ(QFileInfo(printFile).fileName().toStdString(),
                  "labyrinth-" + std::to_string(Window->Seed()) + "-36x36.pdf");
    }
    QDir::setCurrent(oldWorking);
    qputenv("HOME", oldHome);
}

TEST_F(MazeOutput, CancelledSaveWritesNothing)
{
    Window->SetFileDialogRunner([](QFileDialog&) { return false; });
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QDir(Dir.path()).isEmpty());
}

// Printing needs no printer: Qt's print-to-PDF takes the pages. The random
// source and the window's maze stay as they were, so later mazes do not move.
TEST_F(MazeOutput, CtrlPPrintsThePuzzleAndOptionallyItsAnswerKey)
{
    Walk(drEast);
    Walk(drWest);
    for (const bool withSolution : {false, true}) {
        SCOPED_TRACE(withSolution ? "with solution" : "puzzle only");
        const QString pdf = Dir.filePath(withSolution ? "key.pdf" : "puzzle.pdf");
        Window->SetPrintDialogRunner([&](QPrintDialog& Dialog, QPrinter& Printer) {
            QCheckBox* option = Dialog.findChild<QCheckBox*>("withSolution");
            EXPECT_NE(option, nullptr);
            if (option != nullptr)
                option->setChecked(withSolution);
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(pdf);
            return true;
        });
        const TMazeGrid before = Window->Grid();
        const std::uint32_t randomBefore = RandomSeed;
        Key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(RandomSeed, randomBefore);
        EXPECT_TRUE(Window->Grid() == before);
        EXPECT_FALSE(Window->Solved());

        const QString info = Poppler("pdfinfo", {pdf});
        EXPECT_NE(info.indexOf(QRegularExpression(withSolution ? "Pages:\\s+2\\n" : "Pages:\\s+1\\n")), -1)
            << info.toStdString();
        const QString text = Poppler("pdftotext", {pdf, "-"});
        // Regression: the captions said "Solution" and "seed" in a German window.
        EXPECT_TRUE(text.contains(QString("Startwert %1").arg(Window->Seed()))) << text.toStdString();
        EXPECT_EQ(text.contains("Lösung"), withSolution) << text.toStdString();
        EXPECT_FALSE(text.contains("Solution") || text.contains("· seed")) << text.toStdString();
    }
}

// Guards printing laid out on A4 whatever the printer's paper: on A5 the
// right third of the maze, the goal and the caption were cut off. The whole
// maze and its caption lie inside the printed page, clear of the 10 mm a
// printer may not reach, either way up.
TEST_F(MazeOutput, CtrlPPrintsOnThePrintersOwnPaper)
{
    struct Case {
        const char* name;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        double shorter, longer; // the sheet in points
    };
    const Case cases[] = {
        {"A5", QPageSize::A5, QPageLayout::Portrait, 419.53, 595.28},
        {"A5 landscape", QPageSize::A5, QPageLayout::Landscape, 419.53, 595.28},
        {"Letter", QPageSize::Letter, QPageLayout::Portrait, 612, 792},
    };
    const std::string command = "labyrinth-cli --seed " + std::to_string(Window->Seed()) + " --rows 36 --cols 36";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString pdf = PrintTo(QPageSize(k.paper), k.orientation, false, QString(k.name) + ".pdf");
        const QString info = Poppler("pdfinfo", {pdf});
        const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        const double width = size.captured(1).toDouble(), height = size.captured(2).toDouble();
        EXPECT_NEAR(std::min(width, height), k.shorter, 0.5);
        EXPECT_NEAR(std::max(width, height), k.longer, 0.5);

        // One pixel a point: the ink's bounds on the rendered page.
        const QString prefix = Dir.filePath(QString(k.name) + "-page");
        Poppler("pdftoppm", {"-gray", "-png", "-singlefile", "-r", "72", pdf, prefix});
        const TDecodedPng page = ReadPng((prefix + ".png").toStdString());
        ASSERT_TRUE(page.Ok);
        int left = page.Width, top = page.Height, right = -1, bottom = -1;
        for (int y = 0; y < page.Height; ++y)
            for (int x = 0; x < page.Width; ++x)
                if ((page.Pixels[static_cast<std::size_t>(y * page.Width + x)] & 0xFF) < 128) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        const int reach = 28; // 10 mm in points, rounded down
        EXPECT_GE(left, reach);
        EXPECT_GE(top, reach);
        EXPECT_LE(right, page.Width - 1 - reach);
        EXPECT_LE(bottom, page.Height - 1 - reach);
        // The maze fills the page across: more than its width less the margins' worth twice.
        EXPECT_GT(right - left, std::min(page.Width, page.Height) - 4 * 36);

        const std::string text = Poppler("pdftotext", {pdf, "-"}).toStdString();
        EXPECT_NE(text.find(command), std::string::npos) << text;
        EXPECT_NE(text.find("1/1"), std::string::npos) << "the page number: " << text;
    }
}

// A maze too large for the paper is not printed: the window says why in
// German and names a paper that would do.
TEST_F(MazeOutput, CtrlPRefusesPaperOnWhichTheMazeIsTooNarrowToFollow)
{
    struct Case {
        const char* name;
        QPageSize paper;
        bool largest; // the largest maze, else the first one (36 x 36)
        const char* message;
    };
    const Case cases[] = {
        {"A7 holds no 36 x 36", QPageSize(QPageSize::A7), false, "Das Labyrinth ist für dieses Papier zu groß: "},
        {"A5 holds not the largest", QPageSize(QPageSize::A5), true, "Das Labyrinth ist für A5 zu groß: "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.largest)
            MakeLargestMaze();
        const std::uint32_t randomBefore = RandomSeed;
        QString pdf;
        const QString message =
            MessageDuring([&] { pdf = PrintTo(k.paper, QPageLayout::Portrait, true, QString(k.name) + ".pdf"); });
        EXPECT_TRUE(message.startsWith(k.message)) << message.toStdString();
        EXPECT_TRUE(
            message.contains(QRegularExpression("Seine Gänge wären nur [01],[0-9]{2} mm breit, lesbar sind erst "
                                                "1,2 mm\\. Auf A[45] wäre es lesbar\\.$")))
            << message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing printed";
        EXPECT_EQ(RandomSeed, randomBefore);
    }
}

// Ctrl+S's PDF goes on the paper the system is set to, as the command
// line's; too small a paper is refused as printing is, nothing saved.
TEST_F(MazeOutput, CtrlSPdfTakesTheUsersPaper)
{
    const QByteArray before = qgetenv("PAPERSIZE");
    const bool had = qEnvironmentVariableIsSet("PAPERSIZE");
    struct Case {
        const char* paper;
        double shorter, longer;
    };
    for (const Case& k : {Case{"a5", 419.53, 595.28}, Case{"letter", 612, 792}}) {
        SCOPED_TRACE(k.paper);
        qputenv("PAPERSIZE", k.paper);
        const QString pdf = Dir.filePath(QString(k.paper) + ".pdf");
        Window->SetFileDialogRunner([&](QFileDialog& Dialog) {
            Dialog.selectFile(pdf);
            return true;
        });
        Key(Qt::Key_S, Qt::ControlModifier);
        const QRegularExpressionMatch size =
            QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(Poppler("pdfinfo", {pdf}));
        ASSERT_TRUE(size.hasMatch());
        const double width = size.captured(1).toDouble(), height = size.captured(2).toDouble();
        EXPECT_NEAR(std::min(width, height), k.shorter, 0.01);
        EXPECT_NEAR(std::max(width, height), k.longer, 0.01);
    }

    MakeLargestMaze();
    qputenv("PAPERSIZE", "a5");
    const QString pdf = Dir.filePath("largest.pdf");
    Window->SetFileDialogRunner([&](QFileDialog& Dialog) {
        Dialog.selectFile(pdf);
        return true;
    });
    const QString message = MessageDuring([&] { Key(Qt::Key_S, Qt::ControlModifier); });
    EXPECT_TRUE(message.startsWith("Das Labyrinth wurde nicht gespeichert.\n\nDas Labyrinth ist für A5 zu groß: "))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("Auf A4 wäre es lesbar.")) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a5.pdf and letter.pdf alone";

    if (had)
        qputenv("PAPERSIZE", before);
    else
        qunsetenv("PAPERSIZE");
}

} // namespace
