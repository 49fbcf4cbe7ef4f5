// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QByteArrayView;

namespace app {

// The window's top and left in twips, as the position file holds them.
struct WindowPosition {
    float top = 0;
    float left = 0;
};

// Reads the first two values of the position file's content. A comma or a
// line end ends a value, blanks before a value are skipped and an empty value
// reads 0; anything after the second value is ignored. Throws
// platform::Failure when the content ends early or a value is no number or
// too large for a float.
[[nodiscard]] WindowPosition parseWindowPosition(QByteArrayView content);

// "top,left" and CR LF, with "." as the decimal separator in every locale.
[[nodiscard]] QByteArray formatWindowPosition(WindowPosition position);

// One value in the file's number form: whole values without a decimal
// point, others with at most seven significant digits.
[[nodiscard]] QByteArray formatPositionNumber(float value);

} // namespace app
