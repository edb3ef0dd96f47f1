// SPDX-License-Identifier: GPL-3.0-or-later
#include "UfrmMain.h"

#include "TBitmapCanvas.h"
#include "TColorSwatch.h"
#include "TPaintBox.h"
#include "TPanel.h"
#include "TRxSpinEdit.h"
#include "TWindowMinimum.h"
#include "TWindowShortcuts.h"
#include "UDevicePixels.h"
#include "UGlobals.h"
#include "UMazeOutput.h"
#include "UMazeView.h"
#include "URandom.h"
#include "UWindowTexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

// Builds the maze window and connects its controls to the maze session, which is the window object
// itself. Buttons, menu items, shortcuts and mouse clicks run handlers that change the session and
// then repaint the board from a freshly made scene. The drawing area and the tile size set the
// limits for rows and columns. The random source is seeded during construction, but the first maze
// is made when the window is shown. Copying, saving and printing pass the session to the output
// functions and do nothing with the maze until one is ready.
Tflabyr* flabyr = nullptr;

namespace {

constexpr int ClientWidth = 952;
constexpr int ClientHeight = 633;
constexpr int ControlPanelWidth = 172;

// Alpha is dropped: a TColor is made from red, green and blue alone.
TColor ToColor(const QColor& Color)
{
    return RgbColor(static_cast<std::uint8_t>(Color.red()), static_cast<std::uint8_t>(Color.green()),
                    static_cast<std::uint8_t>(Color.blue()));
}

QColor ToQColor(TColor Color)
{
    // fromRgb ignores the alpha byte, so the result is opaque whatever the upper bits hold.
    return QColor::fromRgb(Color);
}

QPushButton* NewButton(QWidget* Parent, const char* Name, const QString& Text, int Left, int Top)
{
    auto* button = new QPushButton(Text, Parent);
    button->setObjectName(Name);
    button->setGeometry(Left, Top, 129, 25);
    return button;
}

// Labels size themselves to their text, as the font in use draws it.
QLabel* NewLabel(QWidget* Parent, const char* Name, const QString& Text, int Left, int Top)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(Name);
    label->move(Left, Top);
    label->adjustSize();
    return label;
}

// A field is known to assistive technology by its label's text.
TRxSpinEdit* NewSpinEdit(QWidget* Parent, const char* Name, const QLabel* Label, QRect Bounds, int Min, int Max,
                         int Value)
{
    auto* spin = new TRxSpinEdit(Parent);
    spin->setObjectName(Name);
    spin->setAccessibleName(Label->text());
    spin->setGeometry(Bounds);
    // The limits go in before the value, so the value meets this field's own range and not the one
    // the field was built with.
    spin->SetMinValue(Min);
    spin->SetMaxValue(Max);
    spin->SetValue(Value);
    return spin;
}

TColorSwatch* NewSwatch(QWidget* Parent, const char* Name, const QString& Spoken, int Left, const QColor& Color)
{
    auto* swatch = new TColorSwatch(Parent, Color);
    swatch->setObjectName(Name);
    swatch->setAccessibleName(Spoken);
    swatch->setGeometry(Left, 244, 24, 24);
    return swatch;
}

} // namespace

Tflabyr::Tflabyr(QWidget* Parent)
    : QMainWindow(Parent)
{
    setObjectName("flabyr");
    setWindowTitle("Labyrinth");
    setFont(PixelFont("MS Sans Serif", 11));
    // The window's colours are fixed (white, the panel's light grey), so its
    // texts take the style's own light palette, whatever the desktop's: a dark
    // desktop palette would put near-white text on them.
    QPalette palette = style()->standardPalette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // Has to exist before CreateMenu, which registers its shortcuts with it.
    FShortcuts = new TWindowShortcuts(this);
    CreatePanels();
    CreateControls();
    CreateMenu();
    C1 = new QColorDialog(this);
    C1->setObjectName("C1");
    C1->setOption(QColorDialog::DontUseNativeDialog);
    // Each dialog is run through a stored function that the Set...Runner methods can replace.
    // These defaults open the dialog modally and block until it is closed; the first three answer
    // whether it was accepted.
    FRunColorDialog = [](QColorDialog& Dialog) { return Dialog.exec() == QDialog::Accepted; };
    FRunFileDialog = [](QFileDialog& Dialog) { return Dialog.exec() == QDialog::Accepted; };
    FRunPrintDialog = [](QPrintDialog& Dialog, QPrinter&) { return Dialog.exec() == QDialog::Accepted; };
    FShowMessage = [](QMessageBox& Box) { Box.exec(); };
    // Connecting after the controls are made and filled means that setting their first values runs
    // no handler.
    ConnectEvents();
    // The client size excludes the menu bar, whose height depends on its font, so that height is
    // added to get the window's size.
    const QSize designed(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    resize(designed);
    new TWindowMinimum(this, designed);
    FormCreate();
}

void Tflabyr::CreatePanels()
{
    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    P6 = new TPanel(client, QColor(240, 240, 240));
    P6->setObjectName("P6");
    P6->setFixedWidth(ControlPanelWidth);
    P6->setFont(PixelFont("Verdana", 12));
    layout->addWidget(P6);

    P9 = new TPanel(client, Qt::white);
    P9->setObjectName("P9");
    // The stretch factor gives this panel all width the fixed control panel leaves: 952 - 172 =
    // 780 pixels at the designed size.
    layout->addWidget(P9, 1);
    auto* drawing = new QHBoxLayout(P9);
    drawing->setContentsMargins(0, 0, 0, 0);
    pb = new TPaintBox(P9);
    pb->setObjectName("pb");
    // With no margins around it, pb fills P9 completely, so a resize of P9 is also a resize of the
    // drawing area.
    drawing->addWidget(pb);

    setCentralWidget(client);
}

void Tflabyr::CreateControls()
{
    D1 = NewButton(P6, "D1", WindowText::NewMaze, 20, 28);
    cb1 = new QCheckBox(WindowText::SolveAtOnce, P6);
    cb1->setObjectName("cb1");
    cb1->setGeometry(28, 60, 113, 17);
    D3 = NewButton(P6, "D3", WindowText::Reset, 20, 88);
    L8 = NewLabel(P6, "L8", WindowText::Columns, 16, 132);
    // rx1 holds the columns and Rx2 the rows, while NewMaze and Reset take the rows first. Both
    // are read only when one of those two runs.
    rx1 = NewSpinEdit(P6, "rx1", L8, {88, 128, 61, 22}, MinMazeSide, MaxMazeSide, DefaultMazeSide);
    L3 = NewLabel(P6, "L3", WindowText::Rows, 16, 156);
    Rx2 = NewSpinEdit(P6, "Rx2", L3, {88, 152, 61, 22}, MinMazeSide, MaxMazeSide, DefaultMazeSide);
    L2 = NewLabel(P6, "L2", WindowText::TileSize, 16, 188);
    rx3 = NewSpinEdit(P6, "rx3", L2, {100, 184, 49, 22}, MinTile, MaxTile, DefaultTile);
    L4 = NewLabel(P6, "L4", WindowText::Colors, 16, 220);
    // A default TMazeColors supplies the starting colours. Afterwards the swatches themselves hold
    // the colours, and Style reads them from there.
    const TMazeColors colors;
    // The swatches are 24 pixels wide and start 28 apart (16, 44, 72, 100, 128), which leaves a
    // gap of 4 between them.
    P8 = NewSwatch(P6, "P8", WindowText::BackgroundSwatch, 16, ToQColor(colors.Background));
    P10 = NewSwatch(P6, "P10", WindowText::PathSwatch, 44, ToQColor(colors.Path));
    P5 = NewSwatch(P6, "P5", WindowText::GoalSwatch, 72, ToQColor(colors.Goal));
    P11 = NewSwatch(P6, "P11", WindowText::StartSwatch, 100, ToQColor(colors.Start));
    P7 = NewSwatch(P6, "P7", WindowText::WallsSwatch, 128, ToQColor(colors.Walls));
    D2 = NewButton(P6, "D2", WindowText::FindPath, 20, 288);
    L1 = new QLabel(WindowText::Help, P6);
    L1->setObjectName("L1");
    L1->setGeometry(8, 328, 153, 145);
    L1->setWordWrap(true);
    L1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (QPushButton* button : {D1, D2, D3})
        button->setAutoDefault(false);
    // Each call puts the second widget right after the first, so the calls must run in chain
    // order. Tab then goes through the check box and the three number fields before the buttons
    // D1, D2 and D3.
    setTabOrder(cb1, rx1);
    setTabOrder(rx1, Rx2);
    setTabOrder(Rx2, rx3);
    setTabOrder(rx3, D1);
    setTabOrder(D1, D2);
    setTabOrder(D2, D3);
    cb1->setFocus();
}

void Tflabyr::CreateMenu()
{
    QMenuBar* bar = menuBar();
    // Only the drawing area takes the window's font; menus keep the system's.
    bar->setFont(QApplication::font("QMenuBar"));
    M6 = bar->addMenu("Datei");
    M6->setObjectName("M6");
    M6->setFont(QApplication::font("QMenu"));
    M3 = NewItem(M6, "M3", "Neues Labyrinth");
    M4 = NewItem(M6, "M4", "Weg suchen");
    M6->addSeparator()->setObjectName("N1");
    M2 = NewItem(M6, "M2", "Schließen", Qt::Key_Escape);

    // The arrow keys live in a menu that is never shown.
    M8 = bar->addMenu("pfeile");
    M8->setObjectName("M8");
    M8->menuAction()->setVisible(false);
    M12 = NewItem(M8, "M12", "west", Qt::Key_Left);
    M11 = NewItem(M8, "M11", "sued", Qt::Key_Down);
    ost1 = NewItem(M8, "ost1", "ost", Qt::Key_Right);
    nord1 = NewItem(M8, "nord1", "nord", Qt::Key_Up);

    // Ctrl shortcuts without a menu item: they belong to no widget, so only
    // the window-wide filter triggers them.
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), &Tflabyr::CopyToClipboard);
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &Tflabyr::SaveToFile);
    AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), &Tflabyr::PrintOnPaper);
}

QAction* Tflabyr::NewItem(QMenu* Menu, const char* Name, const QString& Caption, const QKeySequence& Shortcut)
{
    QAction* action = Menu->addAction(Caption);
    action->setObjectName(Name);
    // Items without keys, such as M3 and M4, are not registered. The arrow items are, although
    // their menu is hidden.
    if (!Shortcut.isEmpty()) {
        action->setShortcut(Shortcut);
        FShortcuts->Add(action);
    }
    return action;
}

void Tflabyr::AddShortcut(const QKeySequence& Keys, void (Tflabyr::*Handler)())
{
    auto* action = new QAction(this);
    action->setShortcut(Keys);
    // Add returns the action it is given, so registering and connecting fit in one step.
    connect(FShortcuts->Add(action), &QAction::triggered, this, Handler);
}

void Tflabyr::ConnectEvents()
{
    // Button and menu item share one handler, so both ways of asking for a new maze, and below for
    // the path, behave alike.
    connect(D1, &QPushButton::clicked, this, &Tflabyr::d1Click);
    connect(M3, &QAction::triggered, this, &Tflabyr::d1Click);
    connect(D2, &QPushButton::clicked, this, &Tflabyr::M4Click);
    connect(M4, &QAction::triggered, this, &Tflabyr::M4Click);
    connect(D3, &QPushButton::clicked, this, &Tflabyr::D3Click);
    connect(M2, &QAction::triggered, this, &Tflabyr::M2Click);
    connect(M12, &QAction::triggered, this, &Tflabyr::M12Click);
    connect(M11, &QAction::triggered, this, &Tflabyr::M11Click);
    connect(ost1, &QAction::triggered, this, &Tflabyr::ost1Click);
    connect(nord1, &QAction::triggered, this, &Tflabyr::nord1Click);
    // One handler serves all five swatches and learns from its argument which was clicked.
    for (TColorSwatch* swatch : {P8, P10, P5, P11, P7})
        connect(swatch, &TColorSwatch::Clicked, this, &Tflabyr::P11Click);
    // Only the tile size takes effect at once; changed rows or columns wait for the next new maze
    // or reset.
    connect(rx3, &TRxSpinEdit::Changed, this, &Tflabyr::spnTileSizeChange);
    connect(P9, &TPanel::Resized, this, &Tflabyr::P9Resize);
    connect(pb, &TPaintBox::Paint, this, &Tflabyr::pbPaint);
    connect(pb, &TPaintBox::MouseUp, this, &Tflabyr::pbMouseUp);
}

void Tflabyr::SetColorDialogRunner(TColorDialogRunner Runner)
{
    FRunColorDialog = std::move(Runner);
}

void Tflabyr::SetFileDialogRunner(TFileDialogRunner Runner)
{
    FRunFileDialog = std::move(Runner);
}

void Tflabyr::SetPrintDialogRunner(TPrintDialogRunner Runner)
{
    FRunPrintDialog = std::move(Runner);
}

void Tflabyr::SetMessageRunner(TMessageRunner Runner)
{
    FShowMessage = std::move(Runner);
}

void Tflabyr::Warn(const QString& Text)
{
    QMessageBox box(QMessageBox::Warning, "Labyrinth", Text, QMessageBox::Ok, this);
    FShowMessage(box);
}

void Tflabyr::showEvent(QShowEvent* Event)
{
    QMainWindow::showEvent(Event);
    // Restoring from the task bar is spontaneous and must not make a new maze.
    if (!Event->spontaneous())
        FormShow();
}

void Tflabyr::FormCreate()
{
    ClearFlags();
    // Must come before the first maze, which FormShow makes from this random source.
    SeedFromClock();
}

void Tflabyr::FormShow()
{
    d1Click();
}

void Tflabyr::d1Click()
{
    NewMaze(Rx2->Value(), rx1->Value());
    // M4Click repaints by itself once a path is found, so painting here too would draw the board
    // twice.
    if (cb1->isChecked())
        M4Click();
    else
        pbPaint();
}

void Tflabyr::D3Click()
{
    Reset(Rx2->Value(), rx1->Value());
    pbPaint();
}

void Tflabyr::M4Click()
{
    // Nothing is redrawn when the search reports false.
    if (FindPath())
        pbPaint();
}

void Tflabyr::pbMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    // A click may arrive before there is a maze to hit.
    if (!FMazeReady)
        return;
    // Turns the pixel into a cell for the current area and tile size; a click beside the board is
    // ignored.
    const TCellHit hit = CellAtPoint(pb->width(), pb->height(), TileSize(), FRows, FCols, X, Y);
    if (!hit.Inside)
        return;
    // The left button moves the start; any other button, the middle one included, moves the goal.
    if (Button == Qt::LeftButton)
        PlaceStart({hit.Row, hit.Col});
    else
        PlaceGoal({hit.Row, hit.Col});
    // With solving at once ticked, the route is searched again for the new start or goal.
    if (cb1->isChecked())
        M4Click();
    // Needed even after M4Click, which does not paint when its search fails, although the start or
    // goal was placed.
    pbPaint();
}

void Tflabyr::P11Click(TColorSwatch* Sender)
{
    // The dialog opens on the swatch's present colour; cancelling leaves the swatch as it was.
    C1->setCurrentColor(Sender->Color());
    if (FRunColorDialog(*C1))
        Sender->SetColor(C1->currentColor());
    pbPaint();
}

void Tflabyr::spnTileSizeChange()
{
    // Larger tiles let fewer cells fit, so the limits are worked out again first. The maze keeps
    // its size and is only redrawn.
    P9Resize();
    pbPaint();
}

void Tflabyr::P9Resize()
{
    // The number fields may go no higher than the grid that fits the area at this tile size, nor
    // above MaxMazeSide. If 35 rows fit, the limit for rows is 35 or MaxMazeSide, whichever is
    // less.
    const TGridSize fit = FitGridSize(pb->width(), pb->height(), TileSize());
    Rx2->SetMaxValue(std::min(fit.Rows, MaxMazeSide));
    rx1->SetMaxValue(std::min(fit.Cols, MaxMazeSide));
}

void Tflabyr::M2Click()
{
    close();
}

void Tflabyr::pbPaint()
{
    // The paint box may ask for a picture before the first maze exists.
    if (!FMazeReady)
        return;
    // This runs both on the paint box's request and directly from handlers. The scene is made anew
    // each time, so it shows the session and swatches as they are now; Present then puts the
    // finished canvas on screen.
    PaintBoard(pb->Canvas(), pb->width(), pb->height(), MakeScene(*this, Style()));
    pb->Present();
}

// The colours the swatches show right now and the cell size.
TBoardStyle Tflabyr::Style() const
{
    // The colours are matched by position: background, path, goal, start, walls. Swapping two of
    // them would still compile and show up only as wrong colours on the board.
    return {TileSize(),
            {ToColor(P8->Color()), ToColor(P10->Color()), ToColor(P5->Color()), ToColor(P11->Color()),
             ToColor(P7->Color())},
            true};
}

std::int32_t Tflabyr::TileSize() const
{
    return rx3->Value();
}

void Tflabyr::Walk(TDirection Dir)
{
    // A step that StepWalker does not take changes nothing, so it needs no repaint.
    if (StepWalker(Dir))
        pbPaint();
}

void Tflabyr::M12Click()
{
    Walk(drWest);
}

void Tflabyr::M11Click()
{
    Walk(drSouth);
}

void Tflabyr::ost1Click()
{
    Walk(drEast);
}

void Tflabyr::nord1Click()
{
    Walk(drNorth);
}

void Tflabyr::CopyToClipboard()
{
    // A number field with selected text copies that text, as its own context
    // menu's "Kopieren" does.
    if (const auto* field = qobject_cast<TRxSpinEdit*>(QApplication::focusWidget()); field && field->CopySelection())
        return;
    if (!FMazeReady)
        return;
    auto copy = std::make_unique<QMimeData>();
    // The clipboard gets two forms of the maze at once: a program that pastes pictures takes the
    // image, one that pastes text the rebuild command.
    copy->setImageData(MazeImage(MakeScene(*this, Style())));
    copy->setText(RebuildLine(*this));
    QGuiApplication::clipboard()->setMimeData(copy.release()); // the clipboard owns it
}

void Tflabyr::SaveToFile()
{
    if (!FMazeReady)
        return;
    QFileDialog dialog(this, "Labyrinth speichern");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(SaveFilters());
    // suffix() comes without the dot, "png" for example; the dialog appends it to a name typed
    // without an extension.
    dialog.setDefaultSuffix(QFileInfo(MazeFileName(*this)).suffix());
    dialog.setDirectory(ProposedFolder());
    dialog.selectFile(MazeFileName(*this));
    // The extension picks the format: choosing a filter renames the file.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& Filter) {
        // From "PNG-Bild (*.png)", section() takes what follows "*.", which is "png)", and
        // chopped(1) removes the bracket.
        const QString suffix = Filter.section("*.", 1).chopped(1);
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        // completeBaseName() removes only the last extension, so labyrinth-7-20x30.png becomes
        // labyrinth-7-20x30.svg when the SVG filter is chosen.
        if (!chosen.isEmpty())
            dialog.selectFile(QFileInfo(chosen.first()).completeBaseName() + "." + suffix);
    });
    // The test for an empty selection also guards the first() call below, which needs an entry.
    if (!FRunFileDialog(dialog) || dialog.selectedFiles().isEmpty())
        return;
    const std::string error = ::SaveMaze(dialog.selectedFiles().first().toStdString(), *this, Style());
    if (!error.empty())
        Warn("Das Labyrinth wurde nicht gespeichert.\n\n" + QString::fromStdString(error));
}

void Tflabyr::PrintOnPaper()
{
    if (!FMazeReady)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Print to file proposes the document's name: labyrinth-<seed>-<R>x<C>.pdf.
    printer.setDocName(QFileInfo(MazeFileName(*this)).completeBaseName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Labyrinth drucken");
    // Print to file proposes the save dialog's folder, not Qt's own choice.
    if (auto* file = dialog.findChild<QLineEdit*>("filename"))
        file->setText(QDir(ProposedFolder()).filePath(printer.docName() + ".pdf"));
    auto* options = new QWidget;
    options->setWindowTitle("Labyrinth");
    // The pointer stays usable after the dialog closes, because the dialog that owns the tab lives
    // until this function returns.
    auto* withSolution = new QCheckBox("Lösung auf einer zweiten Seite", options);
    withSolution->setObjectName("withSolution");
    (new QVBoxLayout(options))->addWidget(withSolution);
    dialog.setOptionTabs({options}); // the dialog owns the tab
    if (!FRunPrintDialog(dialog, printer))
        return;
    // Printing follows the accepted dialog because PrintMaze reads paper size and resolution from
    // the printer, where the dialog has put the user's choices.
    if (const std::string error = PrintMaze(printer, *this, withSolution->isChecked()); !error.empty())
        Warn(QString::fromStdString(error));
}
