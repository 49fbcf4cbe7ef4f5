// SPDX-License-Identifier: MIT
#include "platform/text_import.h"

#include "platform/failure.h"

#include <QFile>

namespace platform {

namespace {

QString readOperation()
{
    return QStringLiteral("ファイルの読み込み");
}

} // namespace

QByteArray readWholeFile(const QString& path, qsizetype maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(readOperation(), path, file.errorString());
    const QString tooLarge =
        QStringLiteral("ファイルが大きすぎます（%1 MiB まで）。").arg(maxBytes / (1024 * 1024));
    if (file.size() > maxBytes)
        throw Failure(readOperation(), path, tooLarge);
    // One byte more than allowed tells a file that grew meanwhile, or one
    // whose size the system does not know (a pipe).
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Failure(readOperation(), path, file.errorString());
    if (bytes.size() > maxBytes)
        throw Failure(readOperation(), path, tooLarge);
    return bytes;
}

} // namespace platform
