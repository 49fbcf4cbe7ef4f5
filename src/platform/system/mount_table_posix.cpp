// SPDX-License-Identifier: MIT
#include "platform/system/mount_table.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kMountInfo = "/proc/self/mountinfo";

// The table writes a blank, a tab, a newline and a backslash in a field as
// an octal escape ("\040").
QByteArray unescaped(const QByteArray& field)
{
    QByteArray result;
    result.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) { return field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            result.append(
                char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
            i += 3;
        } else {
            result.append(field[i]);
        }
    }
    return result;
}

} // namespace

QByteArray readAll(int fd)
{
    QByteArray table;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        table.append(buffer, count);
    }
    return table;
}

QList<Mount> parseMountInfo(const QByteArray& table)
{
    // ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER
    QList<Mount> mounts;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf(QByteArray("-"), 6);
        if (fields.size() < 7 || dash < 0 || dash + 2 >= fields.size())
            continue;
        mounts.append({QFile::decodeName(unescaped(fields[4])), unescaped(fields[dash + 1]),
                       unescaped(fields[dash + 2]), fields[0]});
    }
    return mounts;
}

QList<Mount> readMountTable()
{
    const int fd = ::open(kMountInfo, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const QByteArray table = readAll(fd);
    ::close(fd);
    return parseMountInfo(table);
}

CurrentMounts::CurrentMounts()
    : m_fd(::open(kMountInfo, O_RDONLY | O_CLOEXEC))
{
}

CurrentMounts::~CurrentMounts()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

const QList<Mount>& CurrentMounts::mounts()
{
    if (m_fd < 0) {
        m_mounts = readMountTable();
        return m_mounts;
    }
    // The poll clears the mark until the next mount comes or goes.
    pollfd poller{m_fd, POLLPRI, 0};
    const bool changed = ::poll(&poller, 1, 0) > 0 && (poller.revents & (POLLPRI | POLLERR)) != 0;
    if (changed || !m_read) {
        ::lseek(m_fd, 0, SEEK_SET);
        m_mounts = parseMountInfo(readAll(m_fd));
        m_read = true;
    }
    return m_mounts;
}

} // namespace platform
