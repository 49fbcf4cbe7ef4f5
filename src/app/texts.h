// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The program's fixed texts that more than one place shows.
namespace texts {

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
// The captions of the two number fields, which also name them in messages.
inline QString startValueCaption()
{
    return QStringLiteral("初期値");
}
inline QString countCaption()
{
    return QStringLiteral("作成数");
}
inline QString chooseFolderToRemove()
{
    return QStringLiteral("削除するフォルダのパスを選んでください");
}
inline QString deviceUnavailable()
{
    return QStringLiteral("デバイスにアクセスできません。");
}
inline QString chooseFolderTitle()
{
    return QStringLiteral("フォルダを選択してください");
}
inline QString positionFileName()
{
    return QStringLiteral("default.ini");
}

} // namespace texts
