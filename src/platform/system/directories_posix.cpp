// SPDX-License-Identifier: MIT
#include "platform/system/directories_system.h"

#include "platform/base/failure.h"
#include "platform/system/directories.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Makes folders and looks at paths through mkdir, lstat and stat. Failures travel as errno values:
// systemMakeDirectory stores one in the Failure it throws, and failedAsExisting and
// failedAsNotFound compare it later. The lookups return a reason text instead, empty when they
// have no objection. Nothing is kept between calls, so an answer can be outdated by the time a
// folder is made.
int invalidNameSystemError()
{
    return EINVAL;
}

QString systemNameReason(const QString& name)
{
    return systemNameTooLongReason(name);
}

bool failedAsExisting(const Failure& failure)
{
    return failure.systemError() == EEXIST;
}

void systemMakeDirectory(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) != 0) {
        // Saved first, since building the texts for the Failure may overwrite errno.
        const int error = errno;
        throw Failure(makeDirectoryOperation(), path, reasonForSystemError(error), error);
    }
}

QString alreadyExistsReason()
{
    return reasonForSystemError(EEXIST);
}

QString systemExistingPathReason(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return {};
    return alreadyExistsReason();
}

bool systemLinkAt(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A name of 86 kana at three UTF-8 bytes each takes 258 bytes, which exceeds a NAME_MAX of 255.
QString systemNameTooLongReason(const QString& path)
{
    // In the file system's own units: the bytes of the encoded name.
    const QList<QByteArray> parts = QFile::encodeName(path).split('/');
    for (const QByteArray& part : parts)
        if (part.size() > NAME_MAX)
            return reasonForSystemError(ENAMETOOLONG);
    return {};
}

QString systemMissingParentReason(const QString& parent)
{
    struct stat status {};
    if (::stat(QFile::encodeName(parent).constData(), &status) != 0)
        return reasonForSystemError(errno);
    return S_ISDIR(status.st_mode) ? QString() : reasonForSystemError(ENOTDIR);
}

bool failedAsNotFound(const Failure& failure)
{
    return failure.systemError() == ENOENT;
}

bool nothingStandsAt(const QString& path)
{
    // lstat reports ENOENT for an empty path too, which would otherwise count as nothing standing
    // there.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    struct stat info {};
    // lstat: a link that leads nowhere still stands there.
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT;
}

} // namespace platform
