/*
 * Makes folders through the wide Win32 calls and turns a failed call's error code into a thrown
 * Failure, while the existence check answers with text instead.
 */
#include "platform/directories_system.h"

#include "platform/failure.h"
#include "platform/windows_reason.h"

#include <QString>

#include "platform/windows_api.h"

namespace platform {

namespace {

// Borrows the string's own UTF-16 buffer, so the pointer holds only while the string lives
// unchanged.
const wchar_t* wide(const QString& path)
{
    return reinterpret_cast<const wchar_t*>(path.utf16());
}

} // namespace

void systemMakeDirectory(const QString& path)
{
    if (!CreateDirectoryW(wide(path), nullptr)) {
        // Read straight after the failed call, as later calls can overwrite it.
        const DWORD error = GetLastError();
        throw Failure(makeDirectoryOperation(), path, windowsReason(error), static_cast<int>(error));
    }
}

void systemRemoveDirectory(const QString& path)
{
    if (!RemoveDirectoryW(wide(path))) {
        const DWORD error = GetLastError();
        throw Failure(removeDirectoryOperation(), path, windowsReason(error), static_cast<int>(error));
    }
}

QString systemExistingPathReason(const QString& path)
{
    // The attributes of a link are its own: it is not followed.
    if (GetFileAttributesW(wide(path)) == INVALID_FILE_ATTRIBUTES)
        return {};
    return windowsReason(ERROR_ALREADY_EXISTS);
}

} // namespace platform
