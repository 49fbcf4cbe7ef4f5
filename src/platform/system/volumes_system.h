// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/volumes.h"

#include <Qt>

// What differs between systems in how paths name volumes (volumes_posix.cpp,
// volumes_win.cpp).
namespace platform {

// Drive letters and Windows paths ignore case; Unix paths do not.
[[nodiscard]] Qt::CaseSensitivity pathCaseSensitivity();

// The volumes as the system reports them, in any order; may be empty.
[[nodiscard]] QList<Volume> systemVolumes();

} // namespace platform
