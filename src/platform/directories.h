#pragma once

class QString;

namespace platform {

// Makes exactly one directory. Never makes missing parents, and fails when
// anything (a folder, a file, a dangling link) already stands at the path,
// and when the new folder's name holds a control character (U+0000 to
// U+001F, U+007F). Throws Failure with the system's reason.
void MakeDirectory(const QString& path);

// Removes one empty directory and nothing else: never a file, never contents.
// Throws Failure with the system's reason.
void RemoveDirectory(const QString& path);

} // namespace platform
