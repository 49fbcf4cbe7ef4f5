// SPDX-License-Identifier: MIT
#include "platform/system/dir_listing.h"

#include "platform/base/failure.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

void requireListable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw Failure(listingFailed(), QDir::toNativeSeparators(path),
                      QStringLiteral("パスが見つかりません。"));
    if (!info.isDir() || !info.isReadable())
        throw Failure(listingFailed(), QDir::toNativeSeparators(path),
                      QStringLiteral("フォルダを開けません。"));
}

bool watchingHoldsTheFolder()
{
    // The change notification holds a handle on the folder: Explorer cannot
    // remove it or rename the folders above it while it is watched.
    return true;
}

} // namespace platform
