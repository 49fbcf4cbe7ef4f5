// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace destination {

// The folder dialog's title.
inline QString chooseFolderTitle()
{
    return QStringLiteral("フォルダを選択してください");
}

} // namespace destination
