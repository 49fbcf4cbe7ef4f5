// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/text_file.h"

#include <QString>

// What the text file bodies of each system share (text_file_posix.cpp,
// text_file_win.cpp).
namespace platform {

[[nodiscard]] QString readOperation();
[[nodiscard]] QString writeOperation();
// For messages only: the file is always opened by its bare name.
[[nodiscard]] QString shownPath(const QString& name);
[[nodiscard]] QString tooLarge();

} // namespace platform
