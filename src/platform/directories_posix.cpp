#include "platform/directories_system.h"

#include "platform/failure.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void systemMakeDirectory(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) != 0) {
        const int error = errno;
        throw Failure(makeDirectoryOperation(), path, reasonForSystemError(error), error);
    }
}

void systemRemoveDirectory(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::rmdir(native.constData()) != 0) {
        const int error = errno;
        throw Failure(removeDirectoryOperation(), path, reasonForSystemError(error), error);
    }
}

QString systemExistingPathReason(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return {};
    return reasonForSystemError(EEXIST);
}

} // namespace platform
