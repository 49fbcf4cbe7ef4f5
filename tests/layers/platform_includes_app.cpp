// SPDX-License-Identifier: MIT
// Must not compile: the platform layer cannot see the window above it.
#include "app/main_window.h"
