// SPDX-License-Identifier: MIT
#include "platform/directories_system.h"

#include "platform/directories.h"
#include "platform/failure.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Wraps the POSIX folder calls, turning a failed mkdir into a Failure that carries errno. The
// lookups use lstat, so a dangling link counts as present.
int invalidNameSystemError()
{
    return EINVAL;
}

void systemMakeDirectory(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) != 0) {
        // Saved at once: building the Failure may itself change errno.
        const int error = errno;
        throw Failure(makeDirectoryOperation(), path, reasonForSystemError(error), error);
    }
}

QString systemExistingPathReason(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    // Any lstat error gives the empty text, a denied permission as much as a missing entry.
    if (::lstat(native.constData(), &status) != 0)
        return {};
    return reasonForSystemError(EEXIST);
}

bool failedAsNotFound(const Failure& failure)
{
    return failure.systemError() == ENOENT;
}

bool nothingStandsAt(const QString& path)
{
    // lstat answers ENOENT for an empty path, which would otherwise pass as nothing there.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    struct stat info {};
    // lstat: a link that leads nowhere still stands there.
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT;
}

} // namespace platform
