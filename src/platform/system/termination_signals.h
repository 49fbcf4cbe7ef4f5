// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QObject;

namespace platform {

// Runs `close` in the event loop on SIGTERM and SIGINT, so that the window
// closes gracefully and its close handling runs, for as long as `owner`
// lives (termination_signals_posix.cpp; Windows has no such signals).
void closeOnTerminationSignals(QObject& owner, std::function<void()> close);

// Holds, for as long as the program runs, the named mutex "Quillendar" that
// the Windows installer and uninstaller look for before they replace or
// remove its files, which Windows keeps locked while they are in use
// (termination_signals_win.cpp; nothing elsewhere).
void markRunning();

} // namespace platform
