// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The reasons of failures that the program tells itself, where the system
// gives none or words it for another case.
namespace platform::reasons {

inline QString noSuchDrive()
{
    return QStringLiteral("そのドライブはありません。");
}
inline QString notAFolder()
{
    return QStringLiteral("フォルダではありません。");
}

} // namespace platform::reasons
