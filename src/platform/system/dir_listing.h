// SPDX-License-Identifier: MIT
#pragma once

class QString;

// Whether the directory list can open a folder, asked of the system itself
// (dir_listing_posix.cpp, dir_listing_win.cpp): QDir gives no reason for a
// folder it cannot read.
namespace platform {

[[nodiscard]] QString listingFailed();

// Throws Failure with the system's reason unless the folder can be opened
// for listing.
void requireListable(const QString& path);

// The same for a path that a person gave: the reason tells apart nothing
// there, something that is no folder, and a folder the system will not list.
void requireListableFolder(const QString& path);

// Whether watching a folder keeps other programs from removing it or
// renaming the folders above it (Windows holds a handle on a watched folder).
[[nodiscard]] bool watchingHoldsTheFolder();

} // namespace platform
