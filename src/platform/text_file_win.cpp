// SPDX-License-Identifier: MIT
#include "platform/text_file_system.h"

#include "platform/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

// Windows: Qt's file classes, which take the name as given.
namespace {

// The bare name in the current directory, or the file in the folder.
QString pathIn(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void requireRegularOrMissing(const QString& path, const QString& shown, const QString& operation)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        throw Failure(operation, shown, QStringLiteral("通常のファイルではありません。"));
}

} // namespace

QByteArray readTextFile(const QString& folder, const QString& name, qsizetype maxBytes)
{
    const QString path = pathIn(folder, name);
    const QString shown = shownPath(folder, name);
    requireRegularOrMissing(path, shown, readOperation());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(readOperation(), shown, file.errorString());
    QByteArray content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Failure(readOperation(), shown, file.errorString());
    if (content.size() > maxBytes)
        throw Failure(readOperation(), shown, tooLarge());
    return content;
}

void replaceTextFile(const QString& folder, const QString& name, const QByteArray& content)
{
    const QString path = pathIn(folder, name);
    const QString shown = shownPath(folder, name);
    requireRegularOrMissing(path, shown, writeOperation());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(writeOperation(), shown, file.errorString());
    // commit() ignores a failed flush of the write buffer (a full disk) and
    // renames the short temporary file over the old one: flush first, and on
    // a failure let the QSaveFile discard its temporary file.
    if (file.write(content) != content.size() || !file.flush() || !file.commit())
        throw Failure(writeOperation(), shown, file.errorString());
}

} // namespace platform
