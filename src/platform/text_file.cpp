// SPDX-License-Identifier: MIT
#include "platform/text_file_system.h"

#include "platform/failure.h"

#include <QDir>
#include <QFile>

namespace platform {

QString readOperation()
{
    return QStringLiteral("ファイルの読み込み");
}

QString writeOperation()
{
    return QStringLiteral("ファイルの書き込み");
}

QString shownPath(const QString& folder, const QString& name)
{
    // An absolute path lets the message name the place even when the folder is empty: "b.txt" in
    // "/tmp/a" shows as "/tmp/a/b.txt", with backslashes on Windows.
    return QDir::toNativeSeparators(
        (folder.isEmpty() ? QDir::current() : QDir(folder)).absoluteFilePath(name));
}

QString tooLarge()
{
    return QStringLiteral("ファイルが大きすぎます。");
}

} // namespace platform
