// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

namespace platform {

// 1440 twips are one logical inch: 15 twips a pixel at 96 dpi.
inline constexpr int kTwipsPerInch = 1440;
// Pixels from twips stay within this, as a widget's size does, so that a
// place plus a size never overflows an int.
inline constexpr int kFarthestPixels = (1 << 24) - 1;

[[nodiscard]] int twipsToPixels(double twips, const QWidget* widget = nullptr);
[[nodiscard]] double pixelsToTwips(int pixels, const QWidget* widget = nullptr);
[[nodiscard]] QRect twipsRect(int left, int top, int width, int height, const QWidget* widget = nullptr);

} // namespace platform
