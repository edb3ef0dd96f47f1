// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QSize;
class QString;

// A font of the given family at an exact pixel height. Where the family is
// missing the closest sans-serif face stands in, at the same height.
QFont PixelFont(const QString& Family, int PixelSize);

// The layout's pixels are logical pixels. A desktop's scale (Xft.dpi,
// QT_SCALE_FACTOR, a Wayland output scale) is rounded to a whole factor N, so
// the whole window is drawn at N and every logical pixel is an N x N block of
// device pixels: crisp, and nothing scaled on its own. At 96 dpi N is 1; where
// the window does not fit the screen at N, a smaller factor is used instead
// (FittingScale). Must run before the application object is created.
void UseWholeScale();

// The scale the window is drawn at: the largest whole factor, no larger than
// DesktopScale (the desktop's scale rounded), at which Window (logical
// pixels) with a window manager's frame around it fits WorkArea (device
// pixels); 1, the unscaled window, when even that does not fit. The frame is
// not known before the window is framed, so room is kept for a title bar of
// 36 and borders of 4 logical pixels, at the desktop's scale.
int FittingScale(int DesktopScale, const QSize& WorkArea, const QSize& Window);

// The same for a window of Window logical pixels on the screen a window opens
// on (the primary one), at the scale the application runs at there.
int FittingScale(const QSize& Window);

// The scale the application runs at on the screen a window opens on.
int ScaleInUse();

// Draws the whole application at Factor, whatever the desktop declares, as
// the 96 dpi window (fonts and style included) blown up by Factor; for the
// next application object made.
void UseScale(int Factor);

// After UseScale, once the application object is made: the point-size fonts
// it hands out (the default, the menus') at the pixel sizes 96 dpi gives
// them, whatever dots per inch the desktop declares.
void UseFontsOf96Dpi();
