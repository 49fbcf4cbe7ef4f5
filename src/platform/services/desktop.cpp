// SPDX-License-Identifier: MIT
#include "platform/services/desktop.h"

#include "platform/base/failure.h"
#include "platform/system/dir_listing.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>

namespace platform {

void SystemDesktop::openFolder(const QString& path)
{
    // fromLocalFile() keeps characters such as # and % as part of the path, where parsing it as a
    // URL would give them a meaning.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw Failure(listingFailed(), QDir::toNativeSeparators(path),
                      QStringLiteral("フォルダを開くプログラムが見つかりません。"));
}

void copyToClipboard(const QString& text)
{
    // The clipboard belongs to Qt and needs a running QGuiApplication.
    QGuiApplication::clipboard()->setText(text);
}

} // namespace platform
