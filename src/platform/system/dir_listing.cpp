// SPDX-License-Identifier: MIT
#include "platform/system/dir_listing.h"

#include "platform/base/failure.h"
#include "platform/base/reasons.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

// Tests a path for existence, then kind, then listing, so that the Failure thrown carries the most
// exact reason.
QString listingFailed()
{
    return QStringLiteral("フォルダの表示");
}

void requireListableFolder(const QString& path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    // Must come first: isDir() is false for a missing path too. A dangling link also counts as
    // missing.
    if (!info.exists())
        throw Failure(listingFailed(), shown, QStringLiteral("フォルダが見つかりません。"));
    if (!info.isDir())
        throw Failure(listingFailed(), shown, reasons::notAFolder());
    // An existing folder may still refuse to be opened.
    requireListable(path);
}

} // namespace platform
