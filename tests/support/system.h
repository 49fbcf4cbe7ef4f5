// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/volumes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the tests expect that differs from one system to another, with one
// body per system chosen by CMake (system_posix.cpp, system_win.cpp): the
// codes the system reports, its roots and drive texts, and the cases that
// only one system has. Test bodies ask here instead of testing the system.
namespace this_system {

// The system's codes for the same faults: errno on POSIX, GetLastError() on
// Windows.
[[nodiscard]] int nameExists();
[[nodiscard]] int parentMissing();
[[nodiscard]] int invalidName();
// RemoveDirectory on an entry that is no folder.
[[nodiscard]] int notAFolder();
// The longest name of one path component, and the code for a longer one.
[[nodiscard]] int longestName();
[[nodiscard]] int nameTooLong();

// The rows of a list's lines with names that Windows refuses (a device
// name, a final dot, a reserved character) and other systems take (columns
// lines, decorated, made, refused).
void addReservedNameRows();
// Puts a named pipe at the path; false where the system has none.
[[nodiscard]] bool makeFifo(const QString& path);

// Whether folder names are refused as Windows refuses them (names it
// would change, as "abc.", or reserves, as "CON").
[[nodiscard]] bool appliesWindowsNameRules();

// The row of a name within the longest in characters but not in bytes
// (columns name, foreseen); none where names are counted in UTF-16 units.
void addNameOfTooManyBytesRow();

// Why a test cannot keep its own user out of a folder here.
[[nodiscard]] const char* cannotLockOut();
// Why a folder with a control character in its name cannot exist here, or
// null where it can.
[[nodiscard]] const char* noControlCharacterFolders();
// Why the folder the directory list shows cannot be removed here, or null.
[[nodiscard]] const char* shownFolderIsHeld();

// The names of the directory list's chain rows for a clean path: the root
// ("/", or the drive's root "C:\"), then each folder down to it.
[[nodiscard]] QStringList chainTexts(const QString& cleanPath);

// Three volumes, the second labelled "USB", and the rows of what drive texts
// name them (columns "text" and "expected", the index or -1).
[[nodiscard]] QList<platform::Volume> driveTextVolumes();
void addDriveTextRows();
// Rows of folder dialog answers that are a drive's root or not (columns
// "answer" and "root").
void addDriveRootRows();
// The folder dialog's answer of a folder on the "usb" volume of the
// destination tests, in their columns and placeholders.
void addFolderOnAnotherVolumeRow();
// Whether the drive of a path is its letter, so that a volume mounted in a
// folder is no drive of its own.
[[nodiscard]] bool drivesAreLetters();

// Entries that are no folder beyond a plain file, for RemoveDirectory
// (columns "name" and "reason"), and how to make those of them that the
// folder of Entries (support/folders.h) lacks.
void addEntriesThatAreNoFolderRows(const QString& notAFolder, const QString& link);
void makeEntriesThatAreNoFolder(const QString& folder);
// Whether RemoveDirectory below a file fails as "not found".
[[nodiscard]] bool belowAFileIsNotFound();
// The row of a link that leads nowhere standing where a history entry's
// folder was (columns inItsPlace, answers, asked, dropped, reason); none
// where a shortcut is a file like any other.
void addDanglingLinkInItsPlaceRow();

// A volume that appears while the window is open, with a folder on it, or
// none where the machine has no second drive to use.
struct LaterVolume {
    QString root;
    QString folder;
};
[[nodiscard]] std::optional<LaterVolume> volumeMountedLater(const QString& cwd);

// The row of a dropped file-system root (columns paths and folder); none on
// Windows, where the root's drop is checked against the dialog.
void addRootDropRow();

// Whether a screen reader finds what the drive list is in its description,
// where the list is announced by its current entry, rather than its name.
[[nodiscard]] bool driveListIsNamedInItsDescription();

// Whether a folder made inside a held folder is made where the held folder's
// path now leads rather than in the folder held (Wine keeps a path, not the
// folder, behind a handle, and lets a held folder be renamed).
[[nodiscard]] bool heldFolderIsFollowedByPath();

} // namespace this_system
