// SPDX-License-Identifier: MIT
#include "platform/system/directories_system.h"

#include "platform/base/failure.h"
#include "platform/system/directories.h"
#include "platform/system/windows_paths.h"
#include "platform/system/windows_reason.h"

#include <QString>

#include <algorithm>
#include <string>

#include "platform/system/windows_api.h"

namespace platform {

namespace {

// The path as the system is given it: the extended-length form, which
// holds paths past 260 characters.
std::wstring systemPath(const QString& path)
{
    return extendedLengthPath(path).toStdWString();
}

} // namespace

int invalidNameSystemError()
{
    return ERROR_INVALID_NAME;
}

QString systemNameReason(const QString& name)
{
    if (QString tooLong = systemNameTooLongReason(name); !tooLong.isEmpty())
        return tooLong;
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name) {
        if (reserved.contains(c))
            return QStringLiteral("フォルダ名に使えない文字が含まれています。");
    }
    return windowsPartReason(name);
}

bool failedAsExisting(const Failure& failure)
{
    const auto error = static_cast<DWORD>(failure.systemError());
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

void systemMakeDirectory(const QString& path)
{
    if (!CreateDirectoryW(systemPath(path).c_str(), nullptr)) {
        const DWORD error = GetLastError();
        throw Failure(makeDirectoryOperation(), path, windowsReason(error), static_cast<int>(error));
    }
}

QString alreadyExistsReason()
{
    return windowsReason(ERROR_ALREADY_EXISTS);
}

QString systemExistingPathReason(const QString& path)
{
    // The attributes of a link are its own: it is not followed.
    if (GetFileAttributesW(systemPath(path).c_str()) == INVALID_FILE_ATTRIBUTES)
        return {};
    return alreadyExistsReason();
}

bool systemLinkAt(const QString& path)
{
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

QString systemNameTooLongReason(const QString& path)
{
    // NTFS and FAT32 take 255 UTF-16 units a name; CreateDirectoryW refuses
    // a longer one as an invalid name, which says less than this reason.
    constexpr qsizetype kLongestName = 255;
    qsizetype part = 0;
    for (const QChar c : path) {
        part = (c == u'\\' || c == u'/') ? 0 : part + 1;
        if (part > kLongestName)
            return windowsReason(ERROR_FILENAME_EXCED_RANGE);
    }
    return {};
}

QString systemMissingParentReason(const QString& parent)
{
    const DWORD attributes = GetFileAttributesW(systemPath(parent).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return windowsReason(GetLastError());
    // Below a file Windows answers "path not found".
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? QString() : windowsReason(ERROR_PATH_NOT_FOUND);
}

namespace {

bool notFound(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

bool failedAsNotFound(const Failure& failure)
{
    return notFound(static_cast<DWORD>(failure.systemError()));
}

bool nothingStandsAt(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return false;
    // The attributes of the entry itself: a link is not followed.
    if (GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    if (!notFound(GetLastError()))
        return false;
    // Windows says "path not found" below a file too, where POSIX says "not
    // a directory": a file on the way is something standing in the way.
    QString up = path;
    while (true) {
        const qsizetype cut = std::max(up.lastIndexOf(u'\\'), up.lastIndexOf(u'/'));
        if (cut <= 0)
            return true;
        up.truncate(cut);
        const DWORD attributes = GetFileAttributesW(systemPath(up).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
}

} // namespace platform
