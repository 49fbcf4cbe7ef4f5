// SPDX-License-Identifier: MIT
#include "platform/controls/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {

double logicalDpi(const QWidget* widget)
{
    if (widget)
        return widget->logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

int twipsToPixels(double twips, const QWidget* widget)
{
    // A stored figure may be anything a float holds (3.4e38, 2^36): a place
    // that far lies on no screen, and the int must not wrap round to one
    // that does.
    const double pixels = std::round(twips * logicalDpi(widget) / kTwipsPerInch);
    if (!(pixels >= -kFarthestPixels))
        return -kFarthestPixels;
    return pixels > kFarthestPixels ? kFarthestPixels : int(pixels);
}

double pixelsToTwips(int pixels, const QWidget* widget)
{
    return double(pixels) * kTwipsPerInch / logicalDpi(widget);
}

QRect twipsRect(int left, int top, int width, int height, const QWidget* widget)
{
    return QRect(twipsToPixels(left, widget), twipsToPixels(top, widget), twipsToPixels(width, widget),
                 twipsToPixels(height, widget));
}

} // namespace platform
