// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QColor;
class QResizeEvent;

// A flat, borderless area in one colour that tells when its size changed.
class TPanel : public QWidget {
    Q_OBJECT

public:
    TPanel(QWidget* Parent, const QColor& Color);

signals:
    void Resized();

protected:
    void resizeEvent(QResizeEvent* Event) override;
};
