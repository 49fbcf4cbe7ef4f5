// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The window's fixed texts that more than one place shows; the logic
// below keeps its own (creation_texts.h, destination_texts.h).
namespace app {

inline QString warningTitle()
{
    return QStringLiteral("警告");
}
inline QString enterFolderName()
{
    return QStringLiteral("フォルダ名を入力してください。");
}
inline QString creationFailed()
{
    return QStringLiteral("作成に失敗しました。");
}
inline QString chooseFolderToRemove()
{
    return QStringLiteral("削除するフォルダのパスを選んでください");
}
inline QString deviceUnavailable()
{
    return QStringLiteral("デバイスにアクセスできません。");
}
// A folder whose server has not answered in time.
inline QString noAnswer()
{
    return QStringLiteral("応答がありません。");
}
inline QString positionFileName()
{
    return QStringLiteral("default.ini");
}

} // namespace app
