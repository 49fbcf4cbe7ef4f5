// SPDX-License-Identifier: MIT
#include "platform/system/text_file_system.h"

#include "platform/base/failure.h"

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
    return QDir::toNativeSeparators(
        (folder.isEmpty() ? QDir::current() : QDir(folder)).absoluteFilePath(name));
}

QString tooLargeFor(qsizetype maxBytes)
{
    return QStringLiteral("ファイルが大きすぎます（%1 MiB まで）。").arg(maxBytes / (1024 * 1024));
}

QByteArray readToEnd(qsizetype expected, qsizetype maxBytes,
                     const std::function<qsizetype(char* at, qsizetype room)>& readSome,
                     const std::function<void(const QString& reason)>& fail)
{
    // One byte more than allowed tells a file that grew meanwhile.
    QByteArray content(std::min(expected, maxBytes) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == content.size()) {
            if (total > maxBytes)
                fail(tooLargeFor(maxBytes));
            content.resize(std::min<qsizetype>(total * 2 + 4096, maxBytes + 1));
        }
        const qsizetype got = readSome(content.data() + total, content.size() - total);
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxBytes)
        fail(tooLargeFor(maxBytes));
    content.truncate(total);
    return content;
}

QString tooLarge()
{
    return QStringLiteral("ファイルが大きすぎます。");
}

} // namespace platform
