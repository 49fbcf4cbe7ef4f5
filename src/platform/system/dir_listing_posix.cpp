// SPDX-License-Identifier: MIT
#include "platform/system/dir_listing.h"

#include "platform/base/failure.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <dirent.h>

namespace platform {

void requireListable(const QString& path)
{
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir) {
        const int error = errno;
        throw Failure(listingFailed(), QDir::toNativeSeparators(path), reasonForSystemError(error), error);
    }
    ::closedir(dir);
}

bool watchingHoldsTheFolder()
{
    // inotify and kqueue hold nothing that stops a rename or a removal.
    return false;
}

} // namespace platform
