// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace platform {

// A tooltip that shows `text` as it is. QToolTip reads a text as rich text
// when its first line looks like markup, so a path such as "/tmp/<b>x</b>"
// would show as "/tmp/x" in bold: such a text is given as escaped rich text,
// any other as it is.
[[nodiscard]] QString plainToolTip(const QString& text);

} // namespace platform
