// SPDX-License-Identifier: MIT
#include "platform/system/disk_access_system.h"

#include <QString>

namespace platform::disk {

QString systemVolumeOf(const QString& absolutePath)
{
    // "C:/..." is the drive; "//server/share/..." the share.
    if (absolutePath.startsWith(u"//")) {
        const qsizetype server = absolutePath.indexOf(u'/', 2);
        const qsizetype share = server < 0 ? -1 : absolutePath.indexOf(u'/', server + 1);
        return (share < 0 ? absolutePath : absolutePath.left(share)).toLower();
    }
    return absolutePath.left(2).toUpper();
}

} // namespace platform::disk
