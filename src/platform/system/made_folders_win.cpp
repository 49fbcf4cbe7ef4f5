// SPDX-License-Identifier: MIT
#include "platform/base/failure.h"
#include "platform/system/directories.h"
#include "platform/system/directories_system.h"
#include "platform/system/windows_reason.h"

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/system/windows_api.h"

namespace platform {

namespace {

const wchar_t* wide(const QString& path)
{
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

class Handle {
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle() { close(); }
    Handle(Handle&& other) noexcept
        : m_handle(other.m_handle)
    {
        other.m_handle = INVALID_HANDLE_VALUE;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&&) = delete;
    void close()
    {
        if (valid())
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
    [[nodiscard]] bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    [[nodiscard]] HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// The full path in the \\?\ form, which no length limit and no further
// parsing applies to; empty when the system cannot make one.
QString extendedFullPath(const QString& path)
{
    const DWORD size = GetFullPathNameW(wide(path), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::vector<wchar_t> buffer(size);
    const DWORD length = GetFullPathNameW(wide(path), size, buffer.data(), nullptr);
    if (length == 0 || length >= size)
        return {};
    const QString full = QString::fromWCharArray(buffer.data(), length);
    if (full.startsWith(QStringLiteral("\\\\?\\")) || full.startsWith(QStringLiteral("\\\\.\\")))
        return full;
    if (full.startsWith(QStringLiteral("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + full.mid(2);
    return QStringLiteral("\\\\?\\") + full;
}

// How long the volume's root is in an extended path: \\?\C:\ or
// \\?\UNC\server\share\.
qsizetype rootLength(const QString& extended)
{
    const qsizetype start = extended.startsWith(QStringLiteral("\\\\?\\UNC\\")) ? 8 : 4;
    const qsizetype parts = start == 8 ? 2 : 1;
    qsizetype at = start;
    for (qsizetype i = 0; i < parts; ++i) {
        const qsizetype next = extended.indexOf(u'\\', at);
        if (next < 0)
            return extended.size();
        at = next + 1;
    }
    return at;
}

// The entry itself, never what a link or junction leads to. A folder is held
// without FILE_SHARE_DELETE, so that nobody renames or replaces it while the
// walk goes on below it.
Handle openEntry(const QString& path, DWORD access)
{
    return Handle(CreateFileW(wide(path), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// A symbolic link, a junction or a mount point: a reparse point that names
// another place. OneDrive's and other placeholders are folders of their own.
// Wine opens what a Unix link leads to even when asked for the link itself,
// but the link's own attributes still say what it is.
bool isLink(const Handle& handle, const BY_HANDLE_FILE_INFORMATION& info, const QString& path)
{
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        return !GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
               IsReparseTagNameSurrogate(tag.ReparseTag);
    }
    const DWORD attributes = GetFileAttributesW(wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

FolderIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true};
}

// Whether a folder holds anything, as far as it can be listed.
bool holdsEntries(const QString& path)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(wide(path + QStringLiteral("\\*")), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool any = false;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        any = name != u"." && name != u"..";
    } while (!any && FindNextFileW(search, &found));
    FindClose(search);
    return any;
}

[[noreturn]] void refuse(const QString& path, const QString& reason, DWORD error)
{
    throw Failure(removeDirectoryOperation(), path, reason, static_cast<int>(error));
}

[[noreturn]] void refuseForSystemError(const QString& path, DWORD error)
{
    refuse(path, windowsReason(error), error);
}

} // namespace

FolderIdentity systemFolderIdentity(const QString& path)
{
    const Handle folder(CreateFileW(wide(extendedFullPath(path)), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                    nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.valid() || !GetFileInformationByHandle(folder.get(), &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return identityOf(info);
}

void systemRemoveDirectory(const QString& path, const FolderIdentity& made)
{
    const QString extended = extendedFullPath(path);
    if (extended.isEmpty())
        refuseForSystemError(path, GetLastError());
    const qsizetype root = rootLength(extended);
    QStringList parts = extended.mid(root).split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        refuseForSystemError(path, ERROR_ACCESS_DENIED);
    const QString name = parts.takeLast();

    // Every folder on the way stays held until the end, so that what is
    // checked below is what the removal reaches.
    std::vector<Handle> way;
    bool passedLink = false;
    QString reached = extended.left(root);
    for (const QString& part : parts) {
        reached += part;
        Handle folder = openEntry(reached, FILE_READ_ATTRIBUTES);
        BY_HANDLE_FILE_INFORMATION info{};
        if (!folder.valid() || !GetFileInformationByHandle(folder.get(), &info)) {
            const DWORD error = GetLastError();
            // Missing on the way is a path not found, as the system says
            // for the whole path.
            refuseForSystemError(path, error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error);
        }
        // As on POSIX: a link on the way is passed only when the folder at
        // the end can be told to be the made one.
        if (isLink(folder, info, reached)) {
            if (!made.known)
                refuse(path, linkOnTheWayReason(), ERROR_CANT_RESOLVE_FILENAME);
            passedLink = true;
        }
        if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            refuseForSystemError(path, ERROR_PATH_NOT_FOUND);
        way.push_back(std::move(folder));
        reached += u'\\';
    }

    const QString entry = reached + name;
    // What stands there, told before asking to delete it; a reparse point is
    // looked at through its handle.
    const DWORD attributes = GetFileAttributesW(wide(entry));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        refuseForSystemError(path, GetLastError());
    const bool reparsePoint = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!reparsePoint && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        refuse(path, notAFolderReason(), ERROR_DIRECTORY);

    Handle folder = openEntry(entry, DELETE | FILE_READ_ATTRIBUTES);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!folder.valid() || !GetFileInformationByHandle(folder.get(), &info)) {
        const DWORD error = GetLastError();
        // Under Wine a link that leads nowhere cannot be opened at all.
        if (reparsePoint)
            refuse(path, linkInsteadOfFolderReason(), ERROR_DIRECTORY);
        refuseForSystemError(path, error);
    }
    if (isLink(folder, info, entry))
        refuse(path, linkInsteadOfFolderReason(), ERROR_DIRECTORY);
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        refuse(path, notAFolderReason(), ERROR_DIRECTORY);
    if (made.known && identityOf(info) != made) {
        // Another folder in its place: one that holds something would not
        // be removed anyway, and that is the plainer reason. Listing it
        // shares nothing with a handle that may delete it.
        folder.close();
        if (holdsEntries(entry))
            refuseForSystemError(path, ERROR_DIR_NOT_EMPTY);
        if (passedLink)
            refuse(path, linkOnTheWayReason(), ERROR_CANT_RESOLVE_FILENAME);
        refuse(path, notTheMadeFolderReason(), 0);
    }
    // Deleted through the handle that was checked, when it is closed.
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(folder.get(), FileDispositionInfo, &disposition, sizeof disposition))
        refuseForSystemError(path, GetLastError());
}

QList<std::optional<Failure>> systemRemoveDirectories(const QList<Removal>& folders,
                                                      const std::function<bool(qsizetype)>& goOn)
{
    // Each removal opens its way again: Windows walks the path in the
    // kernel in one call.
    QList<std::optional<Failure>> results;
    for (const Removal& folder : folders) {
        if (!goOn(results.size()))
            break;
        try {
            RemoveDirectory(folder.path, folder.made);
            results.append(std::nullopt);
        } catch (const Failure& failure) {
            results.append(failure);
        }
    }
    return results;
}

} // namespace platform
