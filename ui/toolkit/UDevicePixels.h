#pragma once

#include <QFont>

class QString;

// A font of the given family at an exact pixel height. Where the family is
// missing the closest sans-serif face stands in, at the same height.
QFont PixelFont(const QString& Family, int PixelSize);

// The layout is in device pixels: switch off high-DPI scaling. Must run
// before the application object is created.
void UseDevicePixels();
