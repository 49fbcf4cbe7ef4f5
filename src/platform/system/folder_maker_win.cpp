// SPDX-License-Identifier: MIT
#include "platform/system/folder_maker.h"

#include "platform/base/failure.h"
#include "platform/system/directories.h"
#include "platform/system/directories_system.h"
#include "platform/system/windows_paths.h"
#include "platform/system/windows_reason.h"

#include "platform/system/windows_api.h"

namespace platform {

namespace {

// Creates folders one at a time below a destination while holding handles on the destination and
// on up to kMostHeld folders leading down from it, so that those cannot be renamed or replaced
// between the check and the creation. The constructor opens the destination; each make() keeps the
// levels it shares with the call before, opens the rest and then creates the last. Held owns the
// handles, which stay open between calls and close with the FolderMaker. Errors leave as Failure.
constexpr size_t kMostHeld = 64;
// The \\?\ form's limit, less its longest prefix (\\?\UNC\).
constexpr qsizetype kExtendedLimit = 32767 - 8;

std::wstring systemPath(const QString& path)
{
    return extendedLengthPath(path).toStdWString();
}

[[noreturn]] void fail(const QString& path, const QString& reason, int error)
{
    throw Failure(makeDirectoryOperation(), path, reason, error);
}

[[noreturn]] void failForSystemError(const QString& path, DWORD error)
{
    fail(path, windowsReason(error), static_cast<int>(error));
}

// The folder itself, never what a reparse point there leads to. Without
// FILE_SHARE_DELETE nobody can rename or replace it while it is held.
HANDLE openLevel(const QString& path)
{
    return CreateFileW(systemPath(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                       nullptr);
}

} // namespace

struct FolderMaker::Held {
    HANDLE destination = INVALID_HANDLE_VALUE;
    std::vector<std::pair<int, HANDLE>> levels;

    // Closes the levels from first down to the deepest and keeps those above. The min stops resize
    // from growing the list when first lies past its end.
    void closeFrom(size_t first)
    {
        for (size_t i = first; i < levels.size(); ++i)
            CloseHandle(levels[i].second);
        levels.resize(std::min(first, levels.size()));
    }
    ~Held()
    {
        closeFrom(0);
        if (destination != INVALID_HANDLE_VALUE)
            CloseHandle(destination);
    }
};

FolderMaker::FolderMaker(const QString& destination)
    : m_held(std::make_unique<Held>())
{
    // The destination is followed where it leads, and held there.
    const QString shown = destination.isEmpty() ? QStringLiteral(".") : destination;
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory.
    m_held->destination =
        CreateFileW(systemPath(shown).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (m_held->destination == INVALID_HANDLE_VALUE)
        failForSystemError(destination, GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    // A throw here still closes the handle, because m_held is already constructed and its
    // destructor runs.
    if (!GetFileInformationByHandle(m_held->destination, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        failForSystemError(destination, ERROR_DIRECTORY);
}

FolderMaker::~FolderMaker() = default;

// Creates only the last level of way; those before it must exist. Gives the new folder's identity,
// or nullopt when nothing was made because way is empty or a plain folder already stands there.
std::optional<FolderIdentity> FolderMaker::make(std::span<const Level> way)
{
    if (way.empty())
        return std::nullopt;
    auto& held = m_held->levels;
    size_t kept = 0;
    // Levels match by id from the top, and the last of way is never matched, as it is the one to
    // create. With 1, 2, 3 held and a way of 1, 2, 5, 6, kept ends at 2: 3 is closed, 5 opened and
    // 6 created.
    while (kept < held.size() && kept + 1 < way.size() && held[kept].first == way[kept].id)
        ++kept;
    m_held->closeFrom(kept);

    // Once kMostHeld levels are held, a deeper one is kept here only until the next has been
    // opened.
    HANDLE transient = INVALID_HANDLE_VALUE;
    const auto dropTransient = [&] {
        if (transient != INVALID_HANDLE_VALUE)
            CloseHandle(transient);
        transient = INVALID_HANDLE_VALUE;
    };
    for (size_t i = kept; i + 1 < way.size(); ++i) {
        const HANDLE level = openLevel(way[i].path);
        if (level == INVALID_HANDLE_VALUE) {
            // Read before dropTransient, whose CloseHandle could overwrite the last error.
            const DWORD error = GetLastError();
            dropTransient();
            failForSystemError(way[i].path, error);
        }
        BY_HANDLE_FILE_INFORMATION info{};
        const bool read = GetFileInformationByHandle(level, &info);
        if (!read || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
            !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const DWORD error = read ? ERROR_DIRECTORY : GetLastError();
            CloseHandle(level);
            dropTransient();
            if (read && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                fail(way[i].path, linkOnTheWayReason(), ERROR_CANT_ACCESS_FILE);
            failForSystemError(way[i].path, error);
        }
        if (held.size() < kMostHeld) {
            held.emplace_back(way[i].id, level);
        } else {
            dropTransient();
            transient = level;
        }
    }

    const Level& last = way.back();
    dropTransient();
    if (const QString invalid = invalidNameReason(last.name); !invalid.isEmpty())
        fail(last.path, invalid, ERROR_INVALID_NAME);
    if (CreateDirectoryW(systemPath(last.path).c_str(), nullptr))
        return folderIdentityAt(last.path);
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
        // The name is taken: a link is refused and a folder accepted, while a file or unreadable
        // attributes fall through to the error CreateDirectoryW gave.
        const DWORD attributes = GetFileAttributesW(systemPath(last.path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            fail(last.path, linkOnTheWayReason(), ERROR_CANT_ACCESS_FILE);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return std::nullopt;
    }
    failForSystemError(last.path, error);
}

qsizetype pathLimit()
{
    return kExtendedLimit;
}

qsizetype pathUnits(QStringView text)
{
    return text.size();
}

} // namespace platform
