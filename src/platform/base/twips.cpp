// SPDX-License-Identifier: MIT
#include "platform/base/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

// The widget's own resolution comes first, then the primary screen's, and 96 when there is no
// screen.
double logicalDpi(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

// At 96 dpi a pixel is 15 twips: 100 twips are 6.67 pixels and give 7, which pixelsToTwips turns
// into 105, not 100.
int twipsToPixels(double twips, const QWidget* widget)
{
    return int(std::lround(twips * logicalDpi(widget) / kTwipsPerInch));
}

double pixelsToTwips(int pixels, const QWidget* widget)
{
    return pixels * kTwipsPerInch / logicalDpi(widget);
}

// Each value is rounded by itself, so edges of adjoining rectangles can differ by a pixel.
QRect twipsRect(int left, int top, int width, int height, const QWidget* widget)
{
    return QRect(twipsToPixels(left, widget), twipsToPixels(top, widget), twipsToPixels(width, widget),
                 twipsToPixels(height, widget));
}

} // namespace platform
