// SPDX-License-Identifier: GPL-3.0-or-later
#include "UDevicePixels.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

QFont PixelFont(const QString& Family, int PixelSize)
{
    QFont font(Family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelSize);
    return font;
}

void UseWholeScale()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The policy rounds the screen's own scale; a factor the user sets on top
    // is rounded here, to the nearest whole number and at least 1.
    bool given = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (given && factor > 0 && factor != std::round(factor))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(std::max(1.0, std::round(factor))));
}
