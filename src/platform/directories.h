#pragma once

class QString;

namespace platform {

class Failure;

// Makes exactly one directory. Never makes missing parents, and fails when
// anything (a folder, a file, a dangling link) already stands at the path.
// Throws Failure with the system's reason.
void MakeDirectory(const QString& path);

// Removes one empty directory and nothing else: never a file, never contents.
// Throws Failure with the system's reason.
void RemoveDirectory(const QString& path);

// Whether a failure of MakeDirectory or RemoveDirectory says that the path,
// or a folder on the way to it, was not found.
[[nodiscard]] bool failedAsNotFound(const Failure& failure);

// Whether nothing at all stands at the path: no folder, no file, not even a
// link that leads nowhere. A path the system cannot answer for (no
// permission on the way) is not "nothing".
[[nodiscard]] bool nothingStandsAt(const QString& path);

} // namespace platform
