// SPDX-License-Identifier: MIT
#include "platform/system/termination_signals.h"

#include "platform/system/windows_api.h"

namespace platform {

// Windows ends a program with WM_CLOSE or the end of the session, both of
// which reach the window's close event already.
void closeOnTerminationSignals(QObject&, std::function<void()>) {}

void markRunning()
{
    // Never closed: Windows lets go of it when the process ends, however it
    // ends. Two windows at once each hold one handle to the same mutex.
    CreateMutexW(nullptr, FALSE, L"Quillendar");
}

} // namespace platform
