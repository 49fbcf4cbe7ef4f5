// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QString;

namespace platform {

// Both functions take a folder and a bare name and act on that entry of the
// folder, or of the current directory by a relative name when the folder is
// empty, so the current directory's own name never matters.
// Only a regular file is read or replaced: a symbolic link (dangling or
// not), a directory, a FIFO or a device of that name is refused and left as
// it is, without being opened, so nothing outside the folder is touched and
// nothing waits for a writer.

// Reads the whole file, at most maxBytes of it: a longer file is refused.
// Throws Failure when it cannot be opened or read, or is refused.
[[nodiscard]] QByteArray readTextFile(const QString& folder, const QString& name, qsizetype maxBytes);

// Replaces the file as a whole: the new content goes to a temporary file in
// the same folder that is flushed to the disk and renamed over the old one,
// so a crash or a full disk never leaves a truncated file behind. Throws
// Failure when it cannot be written, or is refused.
void replaceTextFile(const QString& folder, const QString& name, const QByteArray& content);

} // namespace platform
