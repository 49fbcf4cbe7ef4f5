// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/directories.h"
#include "platform/system/folder_identity.h"

class QString;

namespace platform {
class Failure;
}

// The system's own directory calls, one body per system
// (directories_posix.cpp, directories_win.cpp). Paths are checked first by
// MakeDirectory and RemoveDirectory.
namespace platform {

[[nodiscard]] QString makeDirectoryOperation();
[[nodiscard]] QString removeDirectoryOperation();

// Each throws Failure with the system's reason.
void systemMakeDirectory(const QString& path);

// The identity of the folder at the path (links not followed), or unknown
// (made_folders_posix.cpp, made_folders_win.cpp).
[[nodiscard]] FolderIdentity systemFolderIdentity(const QString& path);
// Walks the path without following links and removes the empty folder at
// its end, only when it is of the identity `made` (when known).
void systemRemoveDirectory(const QString& path, const FolderIdentity& made);
// The same for each folder, the folders on the way opened once for all.
[[nodiscard]] QList<std::optional<Failure>>
systemRemoveDirectories(const QList<Removal>& folders, const std::function<bool(qsizetype)>& goOn);

// What stands at a removal's path instead of a folder.
[[nodiscard]] QString notAFolderReason();
[[nodiscard]] QString linkInsteadOfFolderReason();

// The system's code for a name it refuses (EINVAL, ERROR_INVALID_NAME).
[[nodiscard]] int invalidNameSystemError();

// Why the system refuses a folder name beyond the control characters, or
// the empty text.
[[nodiscard]] QString systemNameReason(const QString& name);

// Whether a failure of systemMakeDirectory says that something stands there.
[[nodiscard]] bool failedAsExisting(const Failure& failure);

// The system's reason for "already exists" when anything stands at the path
// (links not followed), or the empty text.
[[nodiscard]] QString systemExistingPathReason(const QString& path);
// Whether a link (on Windows any reparse point) stands at the path itself.
[[nodiscard]] bool systemLinkAt(const QString& path);

// The same for a part of a path longer than the system allows, and for the
// folder that would hold a new one (see directories.h).
[[nodiscard]] QString systemNameTooLongReason(const QString& path);
[[nodiscard]] QString systemMissingParentReason(const QString& parent);

} // namespace platform
