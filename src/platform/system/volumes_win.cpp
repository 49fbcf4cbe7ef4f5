// SPDX-License-Identifier: MIT
#include "platform/system/volumes_system.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform {

Qt::CaseSensitivity pathCaseSensitivity()
{
    return Qt::CaseInsensitive;
}

QList<Volume> systemVolumes()
{
    // Every drive letter, ready or not: an empty removable drive is listed
    // and reported when picked, as people know it from other programs.
    QList<Volume> result;
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = drive.absoluteFilePath();
        const QStorageInfo storage(root);
        result.append({root, storage.isReady() ? storage.name() : QString()});
    }
    return result;
}

bool isDriveRoot(const QString& answer)
{
    if (answer.size() != 3 || answer.at(1) != u':' || answer.at(2) != u'\\')
        return false;
    const char16_t letter = answer.at(0).toUpper().unicode();
    return letter >= u'A' && letter <= u'Z';
}

QString driveOfDestination(const QString& destination)
{
    // The letter and the colon.
    return destination.left(2);
}

} // namespace platform
