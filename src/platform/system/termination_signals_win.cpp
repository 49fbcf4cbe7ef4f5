// SPDX-License-Identifier: MIT
#include "platform/system/termination_signals.h"

namespace platform {

// Windows ends a program with WM_CLOSE or the end of the session, both of
// which reach the window's close event already.
void closeOnTerminationSignals(QObject&, std::function<void()>) {}

} // namespace platform
