// SPDX-License-Identifier: MIT
#include "platform/system/disk_access_system.h"

#include "platform/system/mount_table.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform::disk {

namespace {

// Whether the mount table has changed since it was last asked (true the
// first time): the kernel marks the open table with POLLPRI when a mount
// comes or goes, so this costs one poll.
bool mountTableChanged()
{
    static const int watched = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    static bool first = true;
    if (watched < 0)
        return true;
    pollfd poller{watched, POLLPRI, 0};
    const bool changed = ::poll(&poller, 1, 0) > 0 && (poller.revents & (POLLPRI | POLLERR)) != 0;
    if (changed || first) {
        // Read through, which clears the mark for the next change.
        ::lseek(watched, 0, SEEK_SET);
        (void)readAll(watched);
    }
    const bool answer = changed || first;
    first = false;
    return answer;
}

} // namespace

QString systemVolumeOf(const QString& absolutePath)
{
    // Asked from the window's thread and the workers alike.
    static QMutex mutex;
    static QStringList roots;
    const QMutexLocker lock(&mutex);
    if (mountTableChanged()) {
        roots.clear();
        for (const Mount& mount : readMountTable())
            roots.append(mount.root);
    }
    QString best = QStringLiteral("/");
    for (const QString& root : roots) {
        if (root.size() <= best.size() || !absolutePath.startsWith(root))
            continue;
        if (absolutePath.size() == root.size() || absolutePath.at(root.size()) == u'/')
            best = root;
    }
    return best;
}

} // namespace platform::disk
