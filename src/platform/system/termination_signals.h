// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QObject;

namespace platform {

// Runs `close` in the event loop on SIGTERM and SIGINT, so that the window
// closes gracefully and its close handling runs, for as long as `owner`
// lives (termination_signals_posix.cpp; Windows has no such signals).
void closeOnTerminationSignals(QObject& owner, std::function<void()> close);

} // namespace platform
