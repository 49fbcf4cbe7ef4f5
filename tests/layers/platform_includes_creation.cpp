// SPDX-License-Identifier: MIT
// Must not compile: the platform layer cannot see the logic above it.
#include "creation/creation_plan.h"
