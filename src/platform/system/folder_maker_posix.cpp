// SPDX-License-Identifier: MIT
#include "platform/system/folder_maker.h"

#include "platform/base/failure.h"
#include "platform/system/directories.h"
#include "platform/system/directories_system.h"
#include "platform/system/pass_through_posix.h"

#include <QFile>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Deeper levels than this are walked with one handle at a time, so that a
// deep list never runs out of descriptors.
constexpr size_t kMostHeld = 64;

[[noreturn]] void fail(const QString& path, const QString& reason, int error)
{
    throw Failure(makeDirectoryOperation(), path, reason, error);
}

[[noreturn]] void failForSystemError(const QString& path, int error)
{
    fail(path, reasonForSystemError(error), error);
}

bool isLink(int at, const char* name)
{
    struct stat status {};
    return ::fstatat(at, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

struct FolderMaker::Held {
    int destination = -1;
    // The levels last walked, from the destination down.
    std::vector<std::pair<int, int>> levels; // id, descriptor

    void closeFrom(size_t first)
    {
        for (size_t i = first; i < levels.size(); ++i)
            ::close(levels[i].second);
        levels.resize(std::min(first, levels.size()));
    }
    ~Held()
    {
        closeFrom(0);
        if (destination >= 0)
            ::close(destination);
    }
};

FolderMaker::FolderMaker(const QString& destination)
    : m_held(std::make_unique<Held>())
{
    const QByteArray native = destination.isEmpty() ? QByteArray(".") : QFile::encodeName(destination);
    m_held->destination = ::open(native.constData(), kPassThrough | O_DIRECTORY | O_CLOEXEC);
    if (m_held->destination < 0)
        failForSystemError(destination, errno);
}

FolderMaker::~FolderMaker() = default;

std::optional<FolderIdentity> FolderMaker::make(std::span<const Level> way)
{
    if (way.empty())
        return std::nullopt;
    std::vector<std::pair<int, int>>& held = m_held->levels;
    size_t kept = 0;
    while (kept < held.size() && kept + 1 < way.size() && held[kept].first == way[kept].id)
        ++kept;
    m_held->closeFrom(kept);

    int at = kept == 0 ? m_held->destination : held[kept - 1].second;
    int transient = -1;
    const auto dropTransient = [&] {
        if (transient >= 0)
            ::close(transient);
        transient = -1;
    };
    for (size_t i = kept; i + 1 < way.size(); ++i) {
        const QByteArray name = QFile::encodeName(way[i].name);
        const int fd = ::openat(at, name.constData(), kPassThrough | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            const bool link = isLink(at, name.constData());
            dropTransient();
            if (link)
                fail(way[i].path, linkOnTheWayReason(), ELOOP);
            failForSystemError(way[i].path, error);
        }
        if (held.size() < kMostHeld) {
            held.emplace_back(way[i].id, fd);
        } else {
            dropTransient();
            transient = fd;
        }
        at = fd;
    }

    const Level& last = way.back();
    if (const QString invalid = invalidNameReason(last.name); !invalid.isEmpty()) {
        dropTransient();
        fail(last.path, invalid, EINVAL);
    }
    const QByteArray name = QFile::encodeName(last.name);
    struct stat status {};
    std::optional<FolderIdentity> made;
    if (::mkdirat(at, name.constData(), 0777) == 0) {
        made = FolderIdentity{};
        if (::fstatat(at, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode))
            made = FolderIdentity{quint64(status.st_dev), quint64(status.st_ino), true};
        dropTransient();
        return made;
    }
    const int error = errno;
    const bool standing =
        error == EEXIST && ::fstatat(at, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    dropTransient();
    if (standing && S_ISDIR(status.st_mode))
        return std::nullopt;
    if (standing && S_ISLNK(status.st_mode))
        fail(last.path, linkOnTheWayReason(), ELOOP);
    failForSystemError(last.path, error);
}

qsizetype pathLimit()
{
    // PATH_MAX counts the final NUL.
    return PATH_MAX - 1;
}

qsizetype pathUnits(QStringView text)
{
    qsizetype units = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            units += 1;
        else if (c < 0x800)
            units += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                 QChar::isLowSurrogate(text[i + 1].unicode())) {
            units += 4;
            ++i;
        } else
            units += 3;
    }
    return units;
}

} // namespace platform
