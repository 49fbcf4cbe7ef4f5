// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/text_file.h"
#include "platform/system/text_import.h"

#include <QString>

#include <functional>

// What the text file bodies of each system share (text_file_posix.cpp,
// text_file_win.cpp).
namespace platform {

[[nodiscard]] QString readOperation();
[[nodiscard]] QString writeOperation();
// For messages only: the file is always opened by its bare name, in the
// folder (the current directory when empty).
[[nodiscard]] QString shownPath(const QString& folder, const QString& name);
[[nodiscard]] QString tooLarge();
// A file over maxBytes that readWholeFile refuses.
[[nodiscard]] QString tooLargeFor(qsizetype maxBytes);
// Reads a file of about `expected` bytes to its end through `readSome`
// (which answers how many bytes it put at the place, 0 at the end, and
// throws on failure); past maxBytes, `fail` is called with tooLargeFor.
// `progress` is told the lines read, and may stop it, between reads of at
// most a few hundred KiB.
[[nodiscard]] QByteArray readToEnd(qsizetype expected, qsizetype maxBytes,
                                   const std::function<qsizetype(char* at, qsizetype room)>& readSome,
                                   const std::function<void(const QString& reason)>& fail,
                                   ReadingProgress progress = {});

} // namespace platform
