// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Windows only: the system's own text for an error code, in the language of
// the running system.
namespace platform {

[[nodiscard]] QString windowsReason(unsigned long error);

} // namespace platform
