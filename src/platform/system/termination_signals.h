// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace platform {

// Closes the window gracefully on SIGTERM and SIGINT, so that its close
// handling runs (termination_signals_posix.cpp; Windows has no such signals).
void closeOnTerminationSignals(QWidget& window);

// Holds, for as long as the program runs, the named mutex "Quillendar" that
// the Windows installer and uninstaller look for before they replace or
// remove its files, which Windows keeps locked while they are in use
// (termination_signals_win.cpp; nothing elsewhere).
void markRunning();

} // namespace platform
