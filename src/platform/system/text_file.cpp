// SPDX-License-Identifier: MIT
#include "platform/system/text_file_system.h"

#include "platform/base/failure.h"

#include <QDir>
#include <QFile>

#include <algorithm>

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
                     const std::function<void(const QString& reason)>& fail, ReadingProgress progress)
{
    // Small enough reads that a stop is taken and the count moves.
    constexpr qsizetype kMostPerRead = 256 * 1024;
    // One byte more than allowed tells a file that grew meanwhile.
    QByteArray content(std::min(expected, maxBytes) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == content.size()) {
            if (total > maxBytes)
                fail(tooLargeFor(maxBytes));
            content.resize(std::min<qsizetype>(total * 2 + 4096, maxBytes + 1));
        }
        if (progress.stop && progress.stop->load())
            fail(QStringLiteral("中止しました。"));
        const qsizetype got =
            readSome(content.data() + total, std::min(content.size() - total, kMostPerRead));
        if (got == 0)
            break;
        if (progress.lines)
            progress.lines->fetch_add(
                qsizetype(std::count(content.cbegin() + total, content.cbegin() + total + got, '\n')));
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
