#include "platform/text_file.h"

#include "platform/failure.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace platform {

namespace {

QString fullPath(const QString& name)
{
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(name));
}

} // namespace

QByteArray ReadTextFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("ファイルの読み込み"), fullPath(name), file.errorString());
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Failure(QStringLiteral("ファイルの読み込み"), fullPath(name), file.errorString());
    return content;
}

void ReplaceTextFile(const QString& name, const QByteArray& content)
{
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("ファイルの書き込み"), fullPath(name), file.errorString());
    // commit() ignores a failed flush of the write buffer (a full disk) and
    // renames the short temporary file over the old one: flush first, and on
    // a failure let the QSaveFile discard its temporary file.
    if (file.write(content) != content.size() || !file.flush() || !file.commit())
        throw Failure(QStringLiteral("ファイルの書き込み"), fullPath(name), file.errorString());
}

} // namespace platform
