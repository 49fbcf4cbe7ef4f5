// SPDX-License-Identifier: MIT
#include "platform/system/directories.h"

#include "platform/base/failure.h"
#include "platform/base/reasons.h"
#include "platform/system/directories_system.h"
#include "platform/system/windows_paths.h"

#include <QDir>
#include <QFileInfo>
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

bool isSeparator(QChar c)
{
    return c == u'/' || c == QDir::separator();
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

FolderIdentity MakeDirectory(const QString& path)
{
    // The new folder's own name: a folder on the way to it that already has
    // such a character is the user's to keep using.
    const QString invalid = invalidNameReason(path);
    if (!invalid.isEmpty())
        throw Failure(makeDirectoryOperation(), path, invalid, invalidNameSystemError());
    rejectNul(path, makeDirectoryOperation());
    systemMakeDirectory(path);
    return systemFolderIdentity(path);
}

FolderIdentity folderIdentityAt(const QString& path)
{
    if (path.contains(QChar(u'\0')))
        return {};
    return systemFolderIdentity(path);
}

void RemoveDirectory(const QString& path, const FolderIdentity& made)
{
    rejectNul(path, removeDirectoryOperation());
    systemRemoveDirectory(path, made);
}

QList<std::optional<Failure>> RemoveDirectories(const QList<Removal>& folders,
                                                const std::function<bool(qsizetype)>& goOn)
{
    return systemRemoveDirectories(folders, goOn);
}

QString notAFolderReason()
{
    return reasons::notAFolder();
}

QString linkInsteadOfFolderReason()
{
    return QStringLiteral("フォルダではなくシンボリックリンクです。");
}

QString notTheMadeFolderReason()
{
    return QStringLiteral("作成したフォルダではありません。");
}

QString linkOnTheWayReason()
{
    return QStringLiteral("パスの途中にシンボリックリンクがあります。");
}

QString pathTooLongReason()
{
    return QStringLiteral("パスが長すぎます。");
}

QString invalidNameReason(const QString& path)
{
    // "a/b/" makes the folder b, so final separators are no part of the name.
    qsizetype end = path.size();
    while (end > 0 && isSeparator(path[end - 1]))
        --end;
    for (qsizetype i = end - 1; i >= 0 && !isSeparator(path[i]); --i) {
        const char16_t c = path[i].unicode();
        if (c < 0x20 || c == 0x7f)
            return QStringLiteral("フォルダ名に使えない文字が含まれています。");
    }
#ifdef Q_OS_WIN
    // Its extended-length paths skip the system's clean-up of names.
    return windowsNameReason(path);
#else
    return {};
#endif
}

QString nameTooLongReason(const QString& path)
{
    return systemNameTooLongReason(path);
}

QString missingParentReason(const QString& path)
{
    if (path.contains(QChar(u'\0')))
        return {};
    qsizetype end = path.size();
    while (end > 0 && isSeparator(path[end - 1]))
        --end;
    qsizetype cut = end - 1;
    while (cut >= 0 && !isSeparator(path[cut]))
        --cut;
    if (cut < 0)
        return systemMissingParentReason(QStringLiteral("."));
    // The root keeps its separator ("/", "C:\\").
    return systemMissingParentReason(path.left(cut + 1));
}

QString unusableFolderReason(const QString& folder)
{
    if (folder.contains(QChar(u'\0')))
        return reasonForSystemError(ENOENT);
    return systemMissingParentReason(folder.isEmpty() ? QStringLiteral(".") : folder);
}

QString refusedNameReason(const QString& name)
{
    const QString invalid = invalidNameReason(name);
    return invalid.isEmpty() ? systemNameReason(name) : invalid;
}

PathState pathStateAt(const QString& path)
{
    if (existingPathReason(path).isEmpty())
        return PathState::Nothing;
    if (systemLinkAt(path))
        return PathState::Link;
    return QFileInfo(path).isDir() ? PathState::Folder : PathState::Other;
}

std::optional<FolderIdentity> MakeDirectoryUnlessFolder(const QString& path)
{
    try {
        return MakeDirectory(path);
    } catch (const Failure& failure) {
        // Asked only after the fact, so that making costs one call.
        if (failedAsExisting(failure) && QFileInfo(path).isDir())
            return std::nullopt;
        throw;
    }
}

QString existingPathReason(const QString& path)
{
    // A NUL would cut the path short and ask about another one; nothing can
    // stand at such a path.
    if (path.contains(QChar(u'\0')))
        return {};
    return systemExistingPathReason(path);
}

} // namespace platform
