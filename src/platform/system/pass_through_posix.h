// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>

namespace platform {

// A folder on the way is only passed through: O_PATH needs no permission to
// read it, and serves the *at calls, just as a path does.
#if defined(O_PATH)
constexpr int kPassThrough = O_PATH;
#elif defined(O_SEARCH)
constexpr int kPassThrough = O_SEARCH;
#else
constexpr int kPassThrough = O_RDONLY;
#endif

} // namespace platform
