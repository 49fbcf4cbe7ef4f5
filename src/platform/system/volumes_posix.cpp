// SPDX-License-Identifier: MIT
#include "platform/system/volumes_system.h"

#include "platform/system/disk_access.h"
#include "platform/system/mount_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <map>

namespace platform {

namespace {

// udev writes a blank and other unsafe bytes of a label as "\x20".
QString udevUnescaped(const QString& name)
{
    QByteArray bytes = QFile::encodeName(name);
    QByteArray result;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bool ok = false;
        const int value = i + 3 < bytes.size() && bytes[i] == '\\' && bytes[i + 1] == 'x'
                              ? bytes.mid(i + 2, 2).toInt(&ok, 16)
                              : 0;
        if (ok) {
            result.append(char(value));
            i += 3;
        } else {
            result.append(bytes[i]);
        }
    }
    return QString::fromUtf8(result);
}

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

// The volumes' labels as udev names them, by the device that holds them:
// links in a folder of the device file system, which no server holds up.
QHash<QByteArray, QString> labelsByDevice()
{
    QHash<QByteArray, QString> labels;
    const QDir folder(QStringLiteral("/dev/disk/by-label"));
    for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QByteArray device = QFile::encodeName(link.symLinkTarget());
        if (!device.isEmpty())
            labels.insert(device, udevUnescaped(link.fileName()));
    }
    return labels;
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
    // The table is read once, and again only when a mount has come or gone,
    // and no mount point is looked at here: whether
    // one is a folder is asked of its own worker and never waited for. A
    // volume that has not answered is listed, as Windows lists a drive that
    // is not ready; a bind mount of a single file, no place for folders,
    // leaves the list once its answer has come, at the latest when the list
    // is opened (which reads the volumes again).
    // A mount's root stays what it is while it is mounted: each is asked
    // once, a silent one included, whose question stays out.
    static std::map<QByteArray, disk::Answer<bool>> folderByMount;
    const QHash<QByteArray, QString> labels = labelsByDevice();
    QList<Volume> result;
    QSet<QString> seen;
    static CurrentMounts table;
    for (const Mount& mount : table.mounts()) {
        if (mount.root.isEmpty() || isPseudoFileSystem(mount.type) || isSystemMountPoint(mount.root) ||
            seen.contains(mount.root))
            continue;
        seen.insert(mount.root);
        const QString root = mount.root;
        // A number may come again for a later mount, elsewhere.
        const QByteArray key = mount.id + '\0' + QFile::encodeName(root);
        auto known = folderByMount.find(key);
        if (known == folderByMount.end())
            known =
                folderByMount.emplace(key, disk::ask(root, [root] { return QFileInfo(root).isDir(); })).first;
        if (known->second.pending() || known->second.get())
            result.append({root, labels.value(mount.source)});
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
