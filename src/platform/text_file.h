#pragma once

#include <QByteArray>

class QString;

namespace platform {

// Reads a whole file, named relative to the current directory.
// Throws Failure when it cannot be opened or read.
[[nodiscard]] QByteArray ReadTextFile(const QString& name);

// Replaces a file as a whole: the new content goes to a temporary file that
// is renamed over the old one, so a crash or a full disk never leaves a
// truncated file behind. Throws Failure when it cannot be written.
void ReplaceTextFile(const QString& name, const QByteArray& content);

} // namespace platform
