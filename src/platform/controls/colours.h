// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include <cstdint>

namespace platform {

// A colour as the window design writes it: &H00BBGGRR for a plain colour,
// &H800000nn for the system colour number nn.
using ColourValue = std::uint32_t;

inline constexpr ColourValue kWhite = 0x00FFFFFF;
inline constexpr ColourValue kLightGrey = 0x00C0C0C0;
inline constexpr ColourValue kSystemScrollBar = 0x80000000;  // system colour 0
inline constexpr ColourValue kSystemMenuText = 0x80000007;   // system colour 7
inline constexpr ColourValue kSystemWindowText = 0x80000008; // system colour 8

// The concrete colour for a value. System colours come from the
// application's palette (the scroll-bar colour is its Button colour).
[[nodiscard]] QColor resolveColour(ColourValue value);

} // namespace platform
