// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace platform {

// Which folder a made folder is, whatever its path leads to later: the device
// and inode on POSIX, the volume serial number and file ID on Windows. The
// default identity is unknown and matches nothing.
struct FolderIdentity {
    quint64 volume = 0;
    quint64 file = 0;
    bool known = false;

    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

} // namespace platform
