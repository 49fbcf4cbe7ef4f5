// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <optional>

namespace platform {

// What a reading on a worker shares with the window's thread meanwhile.
struct ReadingProgress {
    const std::atomic<bool>* stop = nullptr; // once set, the reading ends refused
    std::atomic<qsizetype>* lines = nullptr; // the line breaks read so far
};

// Reads the whole file at `path`, at most maxBytes of it: a larger file is
// refused before it is read. Opened without waiting for a writer, and
// refused when what was opened is not a regular file (a FIFO, a socket, a
// device, a folder). Throws Failure when it cannot be opened or read, or is
// too large.
[[nodiscard]] QByteArray readWholeFile(const QString& path, qsizetype maxBytes,
                                       ReadingProgress progress = {});

// Shift_JIS as Windows writes it (code page 932, with its NEC and IBM
// extensions), decoded by the system itself: Qt built without ICU knows no
// Japanese encodings. Nothing when the bytes are not valid in it.
[[nodiscard]] std::optional<QString> decodeCp932(const QByteArray& bytes);

} // namespace platform
