// SPDX-License-Identifier: MIT
#include "platform/text_import.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace platform {

std::optional<QString> decodeCp932(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    // glibc's CP932 is Microsoft's table (not JIS X 0208 alone), so the
    // NEC and IBM characters and the Windows mappings of ～ and － match.
    iconv_t converter = iconv_open("UTF-16LE", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Every byte gives at most one UTF-16 unit.
    std::vector<char16_t> units(size_t(bytes.size()));
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* out = reinterpret_cast<char*>(units.data());
    size_t outLeft = units.size() * sizeof(char16_t);
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == size_t(-1) || inLeft != 0)
        return std::nullopt;
    const size_t made = units.size() - outLeft / sizeof(char16_t);
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(made));
}

} // namespace platform
