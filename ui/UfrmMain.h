// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TMazeSession.h"
#include "UMazeLimits.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>

class QAction;
class QKeySequence;
class QCheckBox;
class QColorDialog;
class QFileDialog;
class QPrintDialog;
class QPrinter;
class QLabel;
class QMenu;
class QMessageBox;
class QPushButton;
class QShowEvent;
struct TBoardStyle;
class TColorSwatch;
class TPaintBox;
class TPanel;
class TRxSpinEdit;
class TWindowShortcuts;

// The program's one window: the control panel on the left, the maze on the
// right. It is the maze session that says which maze is shown (the grid,
// start, goal, walker, seed). The handlers carry the names of the controls
// and events they serve and are short calls into the session.
class Tflabyr : public QMainWindow, private TMazeSession {
    Q_OBJECT

public:
    explicit Tflabyr(QWidget* Parent = nullptr);

    void FormCreate();
    void FormShow();
    void d1Click();
    void M4Click();
    void D3Click();
    void M2Click();
    void pbPaint();
    void P9Resize();
    void P11Click(TColorSwatch* Sender);
    void pbMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void spnTileSizeChange();
    void M12Click();
    void M11Click();
    void ost1Click();
    void nord1Click();

    const TMazeSession& Session() const { return *this; }
    using TMazeSession::Cols;
    using TMazeSession::Goal;
    using TMazeSession::Grid;
    using TMazeSession::MazeReady;
    using TMazeSession::Rows;
    using TMazeSession::Seed;
    using TMazeSession::Solved;
    using TMazeSession::Start;
    using TMazeSession::Walker;

    // Beyond the panel and menu, as Ctrl shortcuts only: copy the picture
    // with the command that rebuilds it (or a number field's selected text),
    // save it as PNG, SVG or PDF, print it.
    void CopyToClipboard();
    void SaveToFile();
    void PrintOnPaper();

    // Run the colour, file and print dialogs and tell whether the user
    // confirmed. The default shows them modally; a test can answer in the
    // user's place.
    using TColorDialogRunner = std::function<bool(QColorDialog& Dialog)>;
    void SetColorDialogRunner(TColorDialogRunner Runner);
    using TFileDialogRunner = std::function<bool(QFileDialog& Dialog)>;
    void SetFileDialogRunner(TFileDialogRunner Runner);
    using TPrintDialogRunner = std::function<bool(QPrintDialog& Dialog, QPrinter& Printer)>;
    void SetPrintDialogRunner(TPrintDialogRunner Runner);
    // Shows a message box; the default shows it modally.
    using TMessageRunner = std::function<void(QMessageBox& Box)>;
    void SetMessageRunner(TMessageRunner Runner);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CreatePanels();
    void CreateControls();
    void CreateMenu();
    void ConnectEvents();
    std::int32_t TileSize() const;
    TBoardStyle Style() const;
    void Walk(TDirection Dir);
    // A warning of the Ctrl commands, through the message runner.
    void Warn(const QString& Text);
    // A menu item; one with a shortcut acts on its key whichever control has
    // the focus.
    QAction* NewItem(QMenu* Menu, const char* Name, const QString& Caption, const QKeySequence& Shortcut = {});
    // A key of the whole window that belongs to no menu, and what it runs.
    void AddShortcut(const QKeySequence& Keys, void (Tflabyr::*Handler)());

    TPanel* P6 = nullptr;
    TPanel* P9 = nullptr;
    TPaintBox* pb = nullptr;
    QPushButton* D1 = nullptr;
    QCheckBox* cb1 = nullptr;
    QPushButton* D3 = nullptr;
    QLabel* L8 = nullptr;
    TRxSpinEdit* rx1 = nullptr;
    QLabel* L3 = nullptr;
    TRxSpinEdit* Rx2 = nullptr;
    QLabel* L2 = nullptr;
    TRxSpinEdit* rx3 = nullptr;
    QLabel* L4 = nullptr;
    TColorSwatch* P8 = nullptr;
    TColorSwatch* P10 = nullptr;
    TColorSwatch* P5 = nullptr;
    TColorSwatch* P11 = nullptr;
    TColorSwatch* P7 = nullptr;
    QPushButton* D2 = nullptr;
    QLabel* L1 = nullptr;
    QMenu* M6 = nullptr;
    QAction* M3 = nullptr;
    QAction* M4 = nullptr;
    QAction* M2 = nullptr;
    QMenu* M8 = nullptr;
    QAction* M12 = nullptr;
    QAction* M11 = nullptr;
    QAction* ost1 = nullptr;
    QAction* nord1 = nullptr;
    QColorDialog* C1 = nullptr;
    TColorDialogRunner FRunColorDialog;
    TFileDialogRunner FRunFileDialog;
    TPrintDialogRunner FRunPrintDialog;
    TMessageRunner FShowMessage;
    TWindowShortcuts* FShortcuts = nullptr;
};

// The window of the running program.
extern Tflabyr* flabyr;
