// SPDX-License-Identifier: MIT
#pragma once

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
void systemRemoveDirectory(const QString& path);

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

} // namespace platform
