// SPDX-License-Identifier: MIT
#include "platform/base/failure.h"
#include "platform/system/directories.h"
#include "platform/system/directories_system.h"
#include "platform/system/pass_through_posix.h"

#include <QByteArrayList>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

namespace {

// Opens the folder `part` inside `folder` without following a link, or,
// where the made folder's identity is known, through one, which `link`
// then tells. Throws the removal's failure.
int openOnTheWay(int folder, const QByteArray& part, const QString& path, const FolderIdentity& made,
                 bool& link)
{
    int next = ::openat(folder, part.constData(), kPassThrough | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next >= 0)
        return next;
    const int error = errno;
    struct stat status {};
    if (::fstatat(folder, part.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(status.st_mode))
        refuseForSystemError(path, error);
    // A link on the way is passed only when the made folder's identity is
    // known: then the folder at the end must be the one that was made,
    // wherever the link leads (the user's own links, there before the
    // folder was made, keep working); without it nothing would tell a link
    // swapped in later from one that was always there.
    if (!made.known)
        refuse(path, linkOnTheWayReason(), ELOOP);
    next = ::openat(folder, part.constData(), kPassThrough | O_DIRECTORY | O_CLOEXEC);
    if (next < 0)
        refuseForSystemError(path, errno);
    link = true;
    return next;
}

// The folders on the way to a removal's parent, each opened inside the one
// before it, kept open for the next removal: the folders of a series share
// their parent and those of a chain the folders above, so each folder on
// the way is opened and checked once for a whole undo, rather than walked
// from the root again for every folder. Each check still sees the very
// folder that unlinkat then removes from, whatever is renamed meanwhile.
class Walk {
public:
    // The descriptor of the folder that holds the last of `parts`, and
    // whether a link was passed on the way to it.
    int parentOf(const QString& path, const QByteArray& native, const QByteArrayList& parts,
                 const FolderIdentity& made, bool& passedLink)
    {
        const QByteArray start = native.startsWith('/') ? "/" : ".";
        if (m_levels.empty() || m_start != start) {
            m_levels.clear();
            m_start = start;
            const int fd = ::open(start.constData(), kPassThrough | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                refuseForSystemError(path, errno);
            m_levels.push_back({{}, std::make_unique<Descriptor>(fd), false});
        }
        // Level 0 is the start, level n the folder of parts[n - 1].
        const qsizetype onTheWay = parts.size() - 1;
        qsizetype kept = 1;
        while (kept < qsizetype(m_levels.size()) && kept - 1 < onTheWay &&
               m_levels[size_t(kept)].name == parts[kept - 1])
            ++kept;
        m_levels.resize(size_t(kept));
        int folder = m_levels.back().fd->get();
        bool link = m_levels.back().passedLink;
        if (link && !made.known)
            refuse(path, linkOnTheWayReason(), ELOOP);
        m_deeper.reset(-1);
        for (qsizetype i = kept - 1; i < onTheWay; ++i) {
            const int next = openOnTheWay(folder, parts[i], path, made, link);
            // Only so many are kept open; a deeper chain walks the rest for
            // each of its folders.
            if (m_levels.size() < kMostKept)
                m_levels.push_back({parts[i], std::make_unique<Descriptor>(next), link});
            else
                m_deeper.reset(next);
            folder = next;
        }
        passedLink = link;
        return folder;
    }

private:
    static constexpr size_t kMostKept = 256;
    struct Level {
        QByteArray name;
        std::unique_ptr<Descriptor> fd;
        bool passedLink = false;
    };
    QByteArray m_start;
    std::vector<Level> m_levels;
    Descriptor m_deeper{-1};
};

void removeOne(Walk& walk, const QString& path, const FolderIdentity& made)
{
    // A NUL would cut the path short, so that another folder went.
    if (path.contains(QChar(u'\0')))
        refuseForSystemError(path, EINVAL);
    const QByteArray native = QFile::encodeName(path);
    QByteArrayList parts = native.split('/');
    parts.removeAll(QByteArray());
    if (parts.isEmpty())
        refuseForSystemError(path, native.isEmpty() ? ENOENT : EBUSY);
    bool passedLink = false;
    const int folder = walk.parentOf(path, native, parts, made, passedLink);
    const QByteArray& name = parts.last();

    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        refuseForSystemError(path, errno);
    if (S_ISLNK(status.st_mode))
        refuse(path, linkInsteadOfFolderReason(), ENOTDIR);
    if (!S_ISDIR(status.st_mode))
        refuse(path, notAFolderReason(), ENOTDIR);
    if (made.known && (quint64(status.st_dev) != made.volume || quint64(status.st_ino) != made.file)) {
        // Another folder in its place: one that holds something would not
        // be removed anyway, and that is the plainer reason.
        if (holdsEntries(folder, name.constData()))
            refuseForSystemError(path, ENOTEMPTY);
        if (passedLink)
            refuse(path, linkOnTheWayReason(), ELOOP);
        refuse(path, notTheMadeFolderReason(), 0);
    }
    if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0)
        refuseForSystemError(path, errno);
}

} // namespace
void systemRemoveDirectory(const QString& path, const FolderIdentity& made)
{
    Walk walk;
    removeOne(walk, path, made);
}

QList<std::optional<Failure>> systemRemoveDirectories(const QList<Removal>& folders,
                                                      const std::function<bool(qsizetype)>& goOn)
{
    QList<std::optional<Failure>> results;
    Walk walk;
    for (const Removal& folder : folders) {
        if (!goOn(results.size()))
            break;
        try {
            removeOne(walk, folder.path, folder.made);
            results.append(std::nullopt);
        } catch (const Failure& failure) {
            results.append(failure);
        }
    }
    return results;
}

} // namespace platform
