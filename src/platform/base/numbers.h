// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QStringView;

namespace platform {

// Text to a double: blanks around, an optional sign, digits with an optional
// "." and an optional exponent. The decimal separator is "." whatever the
// locale. The full-width digits, signs, point and "e" that Japanese input
// methods type read as their ASCII forms. Throws Failure on an empty,
// non-numeric or out-of-range text.
[[nodiscard]] double TextToNumber(QStringView text);

// A whole number of up to 15 digits as plain digits ("-" first when negative,
// never "-0"); any other value with up to 15 significant digits and no
// trailing zeros.
[[nodiscard]] QString NumberToText(double value);

} // namespace platform
