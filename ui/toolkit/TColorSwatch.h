// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>

class QMouseEvent;

// A small lowered panel showing one colour; a left click on it asks for a
// new one. It never takes the keyboard focus.
class TColorSwatch : public QFrame {
    Q_OBJECT

public:
    TColorSwatch(QWidget* Parent, const QColor& Color);

    QColor Color() const { return FColor; }
    void SetColor(const QColor& Color);
    // What a left click does: asks for a new colour.
    void Click();

signals:
    void Clicked(TColorSwatch* Sender);

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    QColor FColor;
};
