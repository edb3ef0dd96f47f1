// SPDX-License-Identifier: GPL-3.0-or-later
#include "UDevicePixels.h"

#include <QGuiApplication>
#include <QString>

QFont PixelFont(const QString& Family, int PixelSize)
{
    QFont font(Family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelSize);
    return font;
}

void UseDevicePixels()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}
