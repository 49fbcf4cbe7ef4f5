#include "platform/directories.h"

#include "platform/directories_system.h"
#include "platform/failure.h"

#include <QString>

#include <cerrno>

namespace platform {

namespace {

// A NUL would silently cut the path short in the system call, so that the
// call acts on another path than the one the user typed.
void rejectNul(const QString& path, const QString& operation)
{
    if (path.contains(QChar(u'\0')))
        throw Failure(operation, path, reasonForSystemError(EINVAL), EINVAL);
}

} // namespace

QString makeDirectoryOperation()
{
    return QStringLiteral("フォルダの作成");
}

QString removeDirectoryOperation()
{
    return QStringLiteral("フォルダの削除");
}

void MakeDirectory(const QString& path)
{
    rejectNul(path, makeDirectoryOperation());
    systemMakeDirectory(path);
}

void RemoveDirectory(const QString& path)
{
    rejectNul(path, removeDirectoryOperation());
    systemRemoveDirectory(path);
}

} // namespace platform
