// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/folder_identity.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "platform/base/failure.h"

namespace platform {

// Makes exactly one directory. Never makes missing parents, and fails when
// anything (a folder, a file, a dangling link) already stands at the path,
// and when the new folder's name holds a control character (U+0000 to
// U+001F, U+007F). Throws Failure with the system's reason. Answers the new
// folder's identity (unknown in the rare case that it cannot be read back).
FolderIdentity MakeDirectory(const QString& path);

// Removes one empty directory and nothing else: never a file, never contents.
// The path is walked from its start one folder at a time. With a known
// identity only the folder of that identity is removed, and a link on the
// way is passed only to reach it, so that a link or a folder swapped in
// since it was made is left alone; without one a link on the way is refused.
// Throws Failure with the system's reason, or with one of the reasons below.
void RemoveDirectory(const QString& path, const FolderIdentity& made = {});

// One folder for RemoveDirectories.
struct Removal {
    QString path;
    FolderIdentity made;
};

// Removes each folder as RemoveDirectory does, in order, and answers for
// each that was tried its failure, or nothing when it went. The folders on
// the way are opened once for the whole run and kept (those of a series
// share their parent), so a removal costs what rmdir(2) does. Before each
// folder `goOn` is asked with the number done so far; false stops the run.
[[nodiscard]] QList<std::optional<Failure>> RemoveDirectories(const QList<Removal>& folders,
                                                              const std::function<bool(qsizetype)>& goOn);

// The identity of the folder that stands at the path now (the entry itself,
// not what a link there leads to), or an unknown one.
[[nodiscard]] FolderIdentity folderIdentityAt(const QString& path);

// RemoveDirectory's reasons for refusing what it found.
[[nodiscard]] QString notTheMadeFolderReason();
[[nodiscard]] QString linkOnTheWayReason();
// A path longer than the system takes (see platform::pathLimit).
[[nodiscard]] QString pathTooLongReason();

// Why a new folder may not take the last component of `path` as its name
// (final separators aside), or the empty text when it may: no control
// character, U+0000 to U+001F or U+007F. Looks at the text only.
[[nodiscard]] QString invalidNameReason(const QString& path);

// Why the file system refuses `name`, one level of a path, as the name of a
// new folder, or the empty text when it takes it: invalidNameReason's rule,
// then the system's own (a name too long; on Windows the reserved
// characters and device names and a final dot or blank).
[[nodiscard]] QString refusedNameReason(const QString& name);

// What stands at `path`: nothing (or nothing that can be looked at), a
// folder, a symbolic link (on Windows also a junction or other reparse
// point, whatever it leads to), or something else.
enum class PathState { Nothing, Folder, Other, Link };
[[nodiscard]] PathState pathStateAt(const QString& path);

// Makes one directory as MakeDirectory does and answers its identity,
// except that a folder already standing there is no failure: then nothing
// is made and the answer is nothing. Throws Failure like MakeDirectory
// otherwise.
[[nodiscard]] std::optional<FolderIdentity> MakeDirectoryUnlessFolder(const QString& path);

// The system's reason why MakeDirectory would fail because something (a
// folder, a file, a dangling link) already stands at `path`, or the empty
// text when nothing does. One look at the path itself; links are not
// followed, just as making a directory does not follow them.
[[nodiscard]] QString existingPathReason(const QString& path);

// The system's reason when MakeDirectory finds something standing at the
// path, as existingPathReason gives it.
[[nodiscard]] QString alreadyExistsReason();

// The system's reason why MakeDirectory would fail because a part of `path`
// is longer than a name may be (255 bytes on Linux and macOS, 255 UTF-16
// units on Windows), or the empty text. Looks at the text only.
[[nodiscard]] QString nameTooLongReason(const QString& path);

// The system's reason why MakeDirectory would fail because the folder that
// is to hold the new one is missing, or is no folder (a file on the way),
// or the empty text when it is a folder. One look at that folder, links
// followed as making a directory follows them.
[[nodiscard]] QString missingParentReason(const QString& path);

// The system's reason why no folder can be made in `folder` (missing, or no
// folder), or the empty text when folders can: missingParentReason's look
// at the folder itself. The empty text names the current directory.
[[nodiscard]] QString unusableFolderReason(const QString& folder);

// Whether a failure of MakeDirectory or RemoveDirectory says that the path,
// or a folder on the way to it, was not found.
[[nodiscard]] bool failedAsNotFound(const Failure& failure);

// Whether nothing at all stands at the path: no folder, no file, not even a
// link that leads nowhere. A path the system cannot answer for (no
// permission on the way) is not "nothing".
[[nodiscard]] bool nothingStandsAt(const QString& path);

} // namespace platform
