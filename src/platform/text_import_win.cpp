// SPDX-License-Identifier: MIT
#include "platform/text_import.h"

#include <climits>

#include "platform/windows_api.h"

namespace platform {

std::optional<QString> decodeCp932(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() > INT_MAX)
        return std::nullopt;
    const int size = static_cast<int>(bytes.size());
    // MB_ERR_INVALID_CHARS: a byte that is no character fails the whole
    // text instead of turning into a question mark.
    const int units = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.constData(), size, nullptr, 0);
    if (units <= 0)
        return std::nullopt;
    QString text(units, Qt::Uninitialized);
    if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.constData(), size,
                            reinterpret_cast<wchar_t*>(text.data()), units) != units)
        return std::nullopt;
    return text;
}

} // namespace platform
