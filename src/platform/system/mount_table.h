// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// One line of the system's mount table.
struct Mount {
    QString root;    // the mount point
    QByteArray type; // "ext4", "fuse.sshfs"
    QByteArray source;
    // The kernel's number of the mount, never reused while it is mounted.
    QByteArray id;

    friend bool operator==(const Mount&, const Mount&) = default;
};

// The mounts of this process's mount namespace, in the table's order,
// read once, from the kernel's table alone: no mount point is looked at,
// so a volume whose server does not answer costs what any other does.
[[nodiscard]] QList<Mount> readMountTable();

// The lines of /proc/self/mountinfo, parsed; lines it cannot read are left
// out.
[[nodiscard]] QList<Mount> parseMountInfo(const QByteArray& table);

// The mounts as they are now, for a caller that asks again and again: the
// table is kept open and read again only once the kernel has marked it
// changed, so that asking while nothing was mounted costs one poll.
class CurrentMounts {
public:
    CurrentMounts();
    ~CurrentMounts();
    CurrentMounts(const CurrentMounts&) = delete;
    CurrentMounts& operator=(const CurrentMounts&) = delete;
    [[nodiscard]] const QList<Mount>& mounts();

private:
    int m_fd;
    bool m_read = false;
    QList<Mount> m_mounts;
};

// All that can be read from a descriptor, for the kernel's tables.
[[nodiscard]] QByteArray readAll(int fd);

} // namespace platform
