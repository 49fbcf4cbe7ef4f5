// SPDX-License-Identifier: MIT
#pragma once

// The Windows API for the *_win.cpp files only. <windows.h> defines macros
// named like some of our own functions and classes (RemoveDirectory,
// CreateDirectory, MessageBox) that would silently rename them; the Windows
// files call the wide-character forms by their full names instead.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef CreateDirectory
#undef RemoveDirectory
#undef MessageBox
