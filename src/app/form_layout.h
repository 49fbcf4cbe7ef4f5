// SPDX-License-Identifier: MIT
#pragma once

// The window as designed, in twips: the figures that more than one handler
// uses.
namespace app {

inline constexpr int kClientWidth = 6705;
// Client heights below the menu bar: without and with the history frame.
inline constexpr int kShortClientHeight = 3525;
inline constexpr int kTallClientHeight = 5745;

} // namespace app
