// SPDX-License-Identifier: MIT
#include "platform/system/disk_access_system.h"

#include "platform/system/mount_table.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform::disk {

namespace {

// How often the mount table is asked whether it changed: a mount that came a
// moment ago changes only which queue the calls for it join meanwhile.
constexpr qint64 kLookEveryMs = 50;

// The mount table's text when it has changed since it was last read
// (always the first time), nothing when it has not: the kernel marks the
// open table with POLLPRI when a mount comes or goes, so that an unchanged
// table costs one poll, and a changed one is read once.
std::optional<QByteArray> changedMountTable()
{
    static const int watched = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    static bool first = true;
    if (watched < 0)
        return QByteArray();
    pollfd poller{watched, POLLPRI, 0};
    const bool changed = ::poll(&poller, 1, 0) > 0 && (poller.revents & (POLLPRI | POLLERR)) != 0;
    if (!changed && !first)
        return std::nullopt;
    first = false;
    // Read through, which also clears the mark for the next change.
    ::lseek(watched, 0, SEEK_SET);
    return readAll(watched);
}

// The longest mount point that holds the path, found from the path's own
// folders upwards, so that a thousand mounts cost what ten do.
QString volumeHolding(const QString& absolutePath, const QSet<QString>& roots)
{
    QStringView folder(absolutePath);
    while (folder.size() > 1) {
        if (roots.contains(folder.toString()))
            return folder.toString();
        const qsizetype cut = folder.lastIndexOf(u'/');
        folder = folder.left(std::max<qsizetype>(cut, 1));
    }
    return QStringLiteral("/");
}

} // namespace

QString systemVolumeOf(const QString& absolutePath)
{
    // Asked from the window's thread and the workers alike.
    static QMutex mutex;
    static QSet<QString> roots;
    static QElapsedTimer sinceLook;
    // The last answer: a series asks for one folder after another.
    static QString lastFolder;
    static QString lastVolume;
    const QMutexLocker lock(&mutex);
    if (!sinceLook.isValid() || sinceLook.elapsed() >= kLookEveryMs) {
        sinceLook.start();
        if (const std::optional<QByteArray> table = changedMountTable()) {
            roots.clear();
            for (const Mount& mount : table->isEmpty() ? readMountTable() : parseMountInfo(*table))
                roots.insert(mount.root);
            lastFolder.clear();
        }
    }
    const qsizetype cut = absolutePath.lastIndexOf(u'/');
    const QStringView folderOfPath = QStringView(absolutePath).left(cut);
    if (!lastFolder.isEmpty() && folderOfPath == lastFolder && !roots.contains(absolutePath))
        return lastVolume;
    lastFolder = folderOfPath.toString();
    lastVolume = volumeHolding(absolutePath, roots);
    return lastVolume;
}

} // namespace platform::disk
