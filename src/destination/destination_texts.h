// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace texts {

// The folder dialog's title.
inline QString chooseFolderTitle()
{
    return QStringLiteral("フォルダを選択してください");
}

} // namespace texts
