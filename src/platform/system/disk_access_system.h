// SPDX-License-Identifier: MIT
#pragma once

class QString;

// What differs between systems in the door to the disk (disk_access_posix.cpp,
// disk_access_win.cpp).
namespace platform::disk {

// The volume that holds an absolute, clean path, as a key of its own: the
// mount point on POSIX systems, the drive or the share on Windows. Asks the
// disk nothing.
[[nodiscard]] QString systemVolumeOf(const QString& absolutePath);

} // namespace platform::disk
