// SPDX-License-Identifier: MIT
#include "creation/folder_names.h"

#include "platform/base/numbers.h"

namespace creation {

// Adds no separator between the parts, so a destination has to bring its own trailing one.
QString stem(const QString& destination, const QString& prefix, const QString& folderName,
             const QString& suffix)
{
    return destination + prefix + folderName + suffix;
}

// Gives only the zeros: 7 gets "000", 42 gets "00", and 1000 or more gets nothing, so longer
// numbers are never cut.
QString zeroFill(double number)
{
    if (number < 10)
        return QStringLiteral("000");
    if (number < 100)
        return QStringLiteral("00");
    if (number < 1000)
        return QStringLiteral("0");
    return {};
}

QString seriesPath(const QString& stem, double number, bool zeroFilled)
{
    const QString digits = platform::NumberToText(number);
    return zeroFilled ? stem + zeroFill(number) + digits : stem + digits;
}

} // namespace creation
