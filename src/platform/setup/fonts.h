// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QFont;

namespace platform {

// A font of the window design: its families first where they are at home
// (Windows), the Japanese fonts Linux systems carry first elsewhere. Each
// family that is not installed costs a search of all fonts at start-up.
[[nodiscard]] QFont designFont(const QStringList& designFamilies, double pointSize);

} // namespace platform
