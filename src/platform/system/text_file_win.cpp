// SPDX-License-Identifier: MIT
#include "platform/system/text_file_system.h"

#include "platform/base/failure.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

// Windows: Qt's file classes, which take the name as given.
namespace {

void requireRegularOrMissing(const QString& name, const QString& operation)
{
    const QFileInfo info(name);
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        throw Failure(operation, shownPath(name), QStringLiteral("通常のファイルではありません。"));
}

} // namespace

QByteArray readTextFile(const QString& name, qsizetype maxBytes)
{
    requireRegularOrMissing(name, readOperation());
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(readOperation(), shownPath(name), file.errorString());
    QByteArray content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Failure(readOperation(), shownPath(name), file.errorString());
    if (content.size() > maxBytes)
        throw Failure(readOperation(), shownPath(name), tooLarge());
    return content;
}

void replaceTextFile(const QString& name, const QByteArray& content)
{
    requireRegularOrMissing(name, writeOperation());
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(writeOperation(), shownPath(name), file.errorString());
    // commit() ignores a failed flush of the write buffer (a full disk) and
    // renames the short temporary file over the old one: flush first, and on
    // a failure let the QSaveFile discard its temporary file.
    if (file.write(content) != content.size() || !file.flush() || !file.commit())
        throw Failure(writeOperation(), shownPath(name), file.errorString());
}

} // namespace platform
