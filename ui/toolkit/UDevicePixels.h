// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QString;

// A font of the given family at an exact pixel height. Where the family is
// missing the closest sans-serif face stands in, at the same height.
QFont PixelFont(const QString& Family, int PixelSize);

// The layout's pixels are logical pixels. A desktop's scale (Xft.dpi,
// QT_SCALE_FACTOR, a Wayland output scale) is rounded to a whole factor N, so
// the whole window is drawn at N and every logical pixel is an N x N block of
// device pixels: crisp, and nothing scaled on its own. At 96 dpi N is 1.
// Must run before the application object is created.
void UseWholeScale();
