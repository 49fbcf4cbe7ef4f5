// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace platform {

// Closes the window gracefully on SIGTERM and SIGINT, so that its close
// handling runs (termination_signals_posix.cpp; Windows has no such signals).
void closeOnTerminationSignals(QWidget& window);

} // namespace platform
