// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// How the create command names its folders: plain concatenation, nothing
// trimmed, tested or replaced.
namespace creation {

// The part every folder of one command shares: destination + name with the
// options off, destination + prefix + name + suffix with them on.
[[nodiscard]] QString stem(const QString& destination, const QString& prefix, const QString& folderName,
                           const QString& suffix);

// Zeros that bring a running number up to four digits. Numeric tests in this
// order, so negative numbers and small fractions still get "000".
[[nodiscard]] QString zeroFill(double number);

// The folder of running number n: the stem, the zero fill when asked for,
// then the number as NumberToText prints it.
[[nodiscard]] QString seriesPath(const QString& stem, double number, bool zeroFilled);

} // namespace creation
