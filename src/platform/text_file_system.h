// SPDX-License-Identifier: MIT
#pragma once

#include "platform/text_file.h"

#include <QString>

// What the text file bodies of each system share (text_file_posix.cpp,
// text_file_win.cpp).
namespace platform {

[[nodiscard]] QString readOperation();
[[nodiscard]] QString writeOperation();
// For messages only: the file is always opened by its bare name, in the
// folder (the current directory when empty).
[[nodiscard]] QString shownPath(const QString& folder, const QString& name);
[[nodiscard]] QString tooLarge();

} // namespace platform
