// SPDX-License-Identifier: MIT
#include "platform/window.h"

namespace platform {

// Windows ends a program with WM_CLOSE or the end of the session, both of
// which reach the window's close event already.
void closeOnTerminationSignals(FormWindow&) {}

} // namespace platform
