// SPDX-License-Identifier: MIT
// Must not compile: the logic of creation and destination cannot see the
// window above it.
#include "app/main_window.h"
