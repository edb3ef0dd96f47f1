// SPDX-License-Identifier: GPL-3.0-or-later
#include "TWindowShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

TWindowShortcuts::TWindowShortcuts(QWidget* Window)
    : QObject(Window)
    , FWindow(Window)
{
    // Application-wide, so the filter runs before the focused widget's own.
    qApp->installEventFilter(this);
}

TWindowShortcuts::~TWindowShortcuts()
{
    qApp->removeEventFilter(this);
}

QAction* TWindowShortcuts::Add(QAction* Action)
{
    FActions.push_back(Action);
    return Action;
}

bool TWindowShortcuts::eventFilter(QObject* Watched, QEvent* Event)
{
    const QEvent::Type type = Event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    QAction* action = Match(Watched, *static_cast<QKeyEvent*>(Event));
    if (action == nullptr)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Keep the shortcut machinery out: the key press that follows is ours.
        Event->accept();
        return true;
    }
    action->trigger();
    return true;
}

QAction* TWindowShortcuts::Match(QObject* Watched, const QKeyEvent& Key) const
{
    if (!Watched->isWidgetType() || static_cast<QWidget*>(Watched)->window() != FWindow)
        return nullptr;
    // Exactly the shortcut's modifiers; the keypad flag plays no part.
    const QKeySequence pressed(QKeyCombination(Key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(Key.key())));
    for (QAction* action : FActions)
        if (action->shortcut() == pressed)
            return action;
    return nullptr;
}
