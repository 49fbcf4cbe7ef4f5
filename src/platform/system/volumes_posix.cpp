// SPDX-License-Identifier: MIT
#include "platform/system/volumes_system.h"

#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

namespace platform {

namespace {

// Kernel and plumbing file systems that hold nothing a person makes folders in.
bool isPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo = {
        "proc",        "sysfs",      "cgroup",     "cgroup2", "devpts",   "devtmpfs",  "mqueue",    "debugfs",
        "tracefs",     "securityfs", "pstore",     "bpf",     "configfs", "fusectl",   "hugetlbfs", "autofs",
        "binfmt_misc", "efivarfs",   "rpc_pipefs", "nsfs",    "ramfs",    "selinuxfs", "squashfs",
    };
    return pseudo.contains(type);
}

bool isSystemMountPoint(const QString& root)
{
    // Removable media that udisks mounts under /run/media stay pickable.
    if (root.startsWith(QStringLiteral("/run/media/")))
        return false;
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
        const QString p = QString::fromLatin1(prefix);
        if (root == p || root.startsWith(p + u'/'))
            return true;
    }
    return false;
}

} // namespace

Qt::CaseSensitivity pathCaseSensitivity()
{
    return Qt::CaseSensitive;
}

QList<Volume> systemVolumes()
{
    QList<Volume> result;
    QSet<QString> seen;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        if (root.isEmpty() || isPseudoFileSystem(storage.fileSystemType()) || isSystemMountPoint(root))
            continue;
        // A bind mount of a single file is no place for folders.
        if (!QFileInfo(root).isDir() || seen.contains(root))
            continue;
        seen.insert(root);
        QString label = storage.displayName();
        if (label == root || label == QString::fromLocal8Bit(storage.device()))
            label.clear();
        result.append({root, label});
    }
    return result;
}

bool isDriveRoot(const QString& answer)
{
    return answer.endsWith(u'/');
}

QString driveOfDestination(const QString& destination)
{
    // The drive of a path is the mounted volume that holds it, which the
    // drive list finds from the whole path.
    return destination;
}

} // namespace platform
