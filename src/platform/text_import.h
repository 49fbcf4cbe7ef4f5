// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Reads the whole file at `path`, at most maxBytes of it: a larger file is
// refused before it is read. Throws Failure when it cannot be opened or
// read, or is too large.
[[nodiscard]] QByteArray readWholeFile(const QString& path, qsizetype maxBytes);

// Shift_JIS as Windows writes it (code page 932, with its NEC and IBM
// extensions), decoded by the system itself: Qt built without ICU knows no
// Japanese encodings. Nothing when the bytes are not valid in it.
[[nodiscard]] std::optional<QString> decodeCp932(const QByteArray& bytes);

} // namespace platform
