// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGui/qwindowdefs.h>

namespace platform {
class FolderDialog;
}

// The system folder dialog, shown modally over its owner.
namespace app::modSHBrowseForFolder {

// The chosen folder's full path: a root with its final separator, any other
// folder without one. The empty text when the user cancels.
[[nodiscard]] QString BrowseForFolder(platform::FolderDialog& dialog, WId owner);

// The characters before the first NUL, or the whole text when it has none.
[[nodiscard]] QString TrimAtNul(const QString& text);

} // namespace app::modSHBrowseForFolder
