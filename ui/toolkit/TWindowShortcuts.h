// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <vector>

class QAction;
class QEvent;
class QKeyEvent;
class QWidget;

// Makes the shortcuts of some actions keys of a whole window: they act before
// the focused control sees the key, whichever control that is, and only with
// exactly the shortcut's modifiers (an arrow key with Shift is no arrow key).
// A plain action shortcut is not enough, since spin boxes and buttons claim
// arrow keys and Escape through ShortcutOverride. Keys meant for other windows
// (a modal dialog, an open menu) pass untouched.
class TWindowShortcuts : public QObject {
    Q_OBJECT

public:
    explicit TWindowShortcuts(QWidget* Window);
    ~TWindowShortcuts() override;

    // Makes Action's shortcut a key of the whole window; returns Action.
    QAction* Add(QAction* Action);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QAction* Match(QObject* Watched, const QKeyEvent& Key) const;

    QWidget* FWindow;
    std::vector<QAction*> FActions;
};
