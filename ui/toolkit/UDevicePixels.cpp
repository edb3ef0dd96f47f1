// SPDX-License-Identifier: GPL-3.0-or-later
#include "UDevicePixels.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QSize>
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

int FittingScale(int DesktopScale, const QSize& WorkArea, const QSize& Window)
{
    const QMargins frame = QMargins(4, 36, 4, 4) * DesktopScale;
    for (int scale = DesktopScale; scale > 1; --scale) {
        const QSize framed = Window * scale + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        if (framed.width() <= WorkArea.width() && framed.height() <= WorkArea.height())
            return scale;
    }
    return 1;
}

int ScaleInUse()
{
    return std::max(1, static_cast<int>(std::lround(QGuiApplication::primaryScreen()->devicePixelRatio())));
}

int FittingScale(const QSize& Window)
{
    const int scale = ScaleInUse();
    return FittingScale(scale, QGuiApplication::primaryScreen()->availableGeometry().size() * scale, Window);
}

void UseScale(int Factor)
{
    // The desktop's declared scale no longer counts; Factor is the whole of it.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Factor));
    // Nor its dots per inch: point-size fonts (the menus') and the style's
    // metrics (the spin buttons' width) are those of the 96 dpi window.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

void UseFontsOf96Dpi()
{
    const auto at96Dpi = [](QFont Font) {
        if (Font.pointSizeF() > 0)
            Font.setPixelSize(static_cast<int>(std::lround(Font.pointSizeF() * 96 / 72)));
        return Font;
    };
    QApplication::setFont(at96Dpi(QApplication::font()));
    for (const char* kind : {"QMenuBar", "QMenu"})
        QApplication::setFont(at96Dpi(QApplication::font(kind)), kind);
}
