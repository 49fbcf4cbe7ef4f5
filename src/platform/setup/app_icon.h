// SPDX-License-Identifier: MIT
#pragma once

class QIcon;
class QImage;

namespace platform {

// The program's icon, a folder with a plus sign: "make folders". Drawn from
// one design at any size, so every size stays sharp.
[[nodiscard]] QImage drawAppIcon(int size);
[[nodiscard]] QIcon appIcon();

} // namespace platform
