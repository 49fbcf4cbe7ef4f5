// SPDX-License-Identifier: MIT
#include "platform/base/failure.h"
#include "platform/system/directories.h"
#include "platform/system/directories_system.h"
#include "platform/system/pass_through_posix.h"

#include <QByteArrayList>
#include <QFile>
#include <QString>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd;
};

[[noreturn]] void refuse(const QString& path, const QString& reason, int error)
{
    throw Failure(removeDirectoryOperation(), path, reason, error);
}

[[noreturn]] void refuseForSystemError(const QString& path, int error)
{
    refuse(path, reasonForSystemError(error), error);
}

// Whether the folder `name` in `parent` holds anything, as far as it can be
// read.
bool holdsEntries(int parent, const char* name)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* listing = ::fdopendir(fd);
    if (listing == nullptr) {
        ::close(fd);
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(listing)) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0) {
            found = true;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

} // namespace

FolderIdentity systemFolderIdentity(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return {};
    return {quint64(status.st_dev), quint64(status.st_ino), true};
}

void systemRemoveDirectory(const QString& path, const FolderIdentity& made)
{
    const QByteArray native = QFile::encodeName(path);
    QByteArrayList parts = native.split('/');
    parts.removeAll(QByteArray());
    if (parts.isEmpty())
        refuseForSystemError(path, native.isEmpty() ? ENOENT : EBUSY);
    const QByteArray name = parts.takeLast();

    // Each folder on the way is opened inside the one before it, so that the
    // checks below see the very folder that unlinkat then removes from,
    // whatever is renamed meanwhile. A link on the way is passed only when
    // the made folder's identity is known: then the folder at the end must be
    // the one that was made, wherever the link leads (the user's own links,
    // there before the folder was made, keep working); without it nothing
    // would tell a link swapped in later from one that was always there.
    Descriptor folder(::open(native.startsWith('/') ? "/" : ".", kPassThrough | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        refuseForSystemError(path, errno);
    bool passedLink = false;
    for (const QByteArray& part : parts) {
        int next =
            ::openat(folder.get(), part.constData(), kPassThrough | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            struct stat status {};
            if (::fstatat(folder.get(), part.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISLNK(status.st_mode))
                refuseForSystemError(path, error);
            if (!made.known)
                refuse(path, linkOnTheWayReason(), ELOOP);
            next = ::openat(folder.get(), part.constData(), kPassThrough | O_DIRECTORY | O_CLOEXEC);
            if (next < 0)
                refuseForSystemError(path, errno);
            passedLink = true;
        }
        folder.reset(next);
    }

    struct stat status {};
    if (::fstatat(folder.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        refuseForSystemError(path, errno);
    if (S_ISLNK(status.st_mode))
        refuse(path, linkInsteadOfFolderReason(), ENOTDIR);
    if (!S_ISDIR(status.st_mode))
        refuse(path, notAFolderReason(), ENOTDIR);
    if (made.known && (quint64(status.st_dev) != made.volume || quint64(status.st_ino) != made.file)) {
        // Another folder in its place: one that holds something would not
        // be removed anyway, and that is the plainer reason.
        if (holdsEntries(folder.get(), name.constData()))
            refuseForSystemError(path, ENOTEMPTY);
        if (passedLink)
            refuse(path, linkOnTheWayReason(), ELOOP);
        refuse(path, notTheMadeFolderReason(), 0);
    }
    if (::unlinkat(folder.get(), name.constData(), AT_REMOVEDIR) != 0)
        refuseForSystemError(path, errno);
}

} // namespace platform
