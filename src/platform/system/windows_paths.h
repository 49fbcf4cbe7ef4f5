// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Windows' rules for path texts. Plain text functions, so that every system
// can test them; only Windows applies them (directories.cpp,
// directories_win.cpp).
namespace platform {

// The extended-length form of an absolute path, "\\?\C:\..." or
// "\\?\UNC\server\share\...", which the system takes past 260 characters and
// hands to the file system as it is. Its name clean-up is skipped, so the
// separators and the "." and ".." parts are resolved here first, as Windows
// would; names it would change are refused beforehand (windowsNameReason).
// A relative path, or one in a device or extended form already, stays as it
// is.
[[nodiscard]] QString extendedLengthPath(const QString& path);

// Why Windows would change or refuse the one name `name`, or the empty
// text: a name that ends in a dot or a blank (Windows strips them, so "abc."
// would make "abc"), or a device name Windows reserves, CON, PRN, AUX, NUL,
// COM1 to COM9 and LPT1 to LPT9, with or without an extension ("aux.txt").
[[nodiscard]] QString windowsPartReason(const QString& name);

// The same for every name on the path but a drive and a server's share.
[[nodiscard]] QString windowsNameReason(const QString& path);

} // namespace platform
