#include "UDevicePixels.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

QFont PixelFont(const QString& Family, int PixelSize)
{
    QFont font(Family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelSize);
    return font;
}

void UseDevicePixels()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", QByteArray("0"));
}
