// SPDX-License-Identifier: MIT
#include "platform/system/text_file_system.h"

#include "platform/system/text_import.h"

#include "platform/base/failure.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// POSIX: plain system calls on names relative to the folder (the *at
// calls, on a descriptor of the folder or of the current directory).
// QSaveFile works on the absolute path (which fails when the folder's name
// is no valid UTF-8) and writes through symbolic links, and QFile waits on
// a FIFO.
namespace {

QString notRegularReason(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("通常のファイルではなくシンボリックリンクです。");
    if (S_ISDIR(mode))
        return QStringLiteral("通常のファイルではなくフォルダです。");
    if (S_ISFIFO(mode))
        return QStringLiteral("通常のファイルではなく名前付きパイプです。");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("通常のファイルではなくデバイスです。");
    if (S_ISSOCK(mode))
        return QStringLiteral("通常のファイルではなくソケットです。");
    return QStringLiteral("通常のファイルではありません。");
}

// The Japanese reason, then the system's own wording where it says
// something else: the line is read in a terminal, where that wording is
// what a search finds.
QString reasonWithSystemWording(int error)
{
    const QString reason = reasonForSystemError(error);
    const QString wording = QString::fromLocal8Bit(std::strerror(error));
    return reason == wording ? reason : reason + QStringLiteral(" (") + wording + u')';
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    // Closes now, for the caller to see the error of a delayed write.
    [[nodiscard]] bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Where the file is: its folder's descriptor for the *at calls (the
// current directory when the folder is empty) and its bare name.
class Place {
public:
    Place(const QString& folder, const QString& name, const QString& operation)
        : m_folder(folder)
        , m_name(name)
        , m_native(QFile::encodeName(name))
        , m_descriptor(folder.isEmpty() ? -1
                                        : ::open(QFile::encodeName(folder).constData(),
                                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (!folder.isEmpty() && m_descriptor.get() < 0)
            fail(operation, errno); // nothing has run since the failed open
    }

    [[nodiscard]] int at() const { return m_folder.isEmpty() ? AT_FDCWD : m_descriptor.get(); }
    [[nodiscard]] const QByteArray& native() const { return m_native; }
    [[noreturn]] void fail(const QString& operation, const QString& reason, int error = 0) const
    {
        throw Failure(operation, shownPath(m_folder, m_name), reason, error);
    }
    [[noreturn]] void fail(const QString& operation, int error) const
    {
        fail(operation, reasonWithSystemWording(error), error);
    }

private:
    const QString& m_folder;
    const QString& m_name;
    QByteArray m_native;
    FileDescriptor m_descriptor;
};

// Refuses anything but a regular file at the name, without opening it:
// opening a device can have effects of its own.
void requireRegularOrMissing(const Place& place, const QString& operation, bool missingAllowed,
                             struct stat* status)
{
    if (::fstatat(place.at(), place.native().constData(), status, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        if (missingAllowed && error == ENOENT) {
            status->st_mode = 0;
            return;
        }
        place.fail(operation, error);
    }
    if (!S_ISREG(status->st_mode))
        place.fail(operation, notRegularReason(status->st_mode));
}

QByteArray readRegularFile(const Place& place, qsizetype maxBytes)
{
    struct stat status {};
    requireRegularOrMissing(place, readOperation(), false, &status);
    // Something else may have taken the name since: never follow a link,
    // never wait for a writer, and look again at what was opened.
    const FileDescriptor file(::openat(place.at(), place.native().constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ELOOP)
            place.fail(readOperation(), notRegularReason(S_IFLNK), error);
        place.fail(readOperation(), error);
    }
    if (::fstat(file.get(), &status) != 0) {
        const int error = errno;
        place.fail(readOperation(), error);
    }
    if (!S_ISREG(status.st_mode))
        place.fail(readOperation(), notRegularReason(status.st_mode));

    // One byte more than allowed tells a file that is too long.
    QByteArray content(maxBytes + 1, Qt::Uninitialized);
    qsizetype total = 0;
    while (total < content.size()) {
        const ssize_t got = ::read(file.get(), content.data() + total, size_t(content.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            place.fail(readOperation(), error);
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxBytes)
        place.fail(readOperation(), tooLarge());
    content.truncate(total);
    return content;
}

// Creates a new file beside the target, as mkstemp does but with the usual
// permissions (0666 less the umask), and returns its relative name.
QByteArray createTemporaryFile(const Place& place, int* fd)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray temporary = '.' + place.native() + '.';
        for (int i = 0; i < 6; ++i)
            temporary += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        *fd = ::openat(place.at(), temporary.constData(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (*fd >= 0)
            return temporary;
        if (errno != EEXIST) {
            const int error = errno;
            place.fail(writeOperation(), error);
        }
    }
    place.fail(writeOperation(), EEXIST);
}

bool writeAll(int fd, const QByteArray& content)
{
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t put = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        written += put;
    }
    return true;
}

void replaceRegularFile(const Place& place, const QByteArray& content)
{
    struct stat old {};
    requireRegularOrMissing(place, writeOperation(), true, &old);
    // A file that may not be written is not replaced behind its back.
    if (old.st_mode != 0 && ::faccessat(place.at(), place.native().constData(), W_OK, 0) != 0) {
        const int error = errno;
        place.fail(writeOperation(), error);
    }

    int fd = -1;
    const QByteArray temporary = createTemporaryFile(place, &fd);
    FileDescriptor file(fd);
    int error = 0;
    // The old file's permissions stay, as a text editor keeps them.
    if (old.st_mode != 0 && ::fchmod(file.get(), old.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && !writeAll(file.get(), content))
        error = errno;
    if (error == 0 && ::fsync(file.get()) != 0)
        error = errno;
    if (!file.close() && error == 0)
        error = errno;
    // rename() replaces the entry itself: should a link have taken the name
    // meanwhile, the link goes, never the file it points to.
    if (error == 0 &&
        ::renameat(place.at(), temporary.constData(), place.at(), place.native().constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(place.at(), temporary.constData(), 0);
        place.fail(writeOperation(), error);
    }
    // The new entry reaches the disk with its folder. A failure here loses
    // nothing: the rename has been done.
    const FileDescriptor folder(::openat(place.at(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        (void)::fsync(folder.get());
}

} // namespace

QByteArray readWholeFile(const QString& path, qsizetype maxBytes, ReadingProgress progress)
{
    // Opened without waiting for a writer, and looked at once open: what
    // is not a regular file (a FIFO, a socket, a device) is refused.
    const auto fail = [&](const QString& reason) { throw Failure(readOperation(), path, reason); };
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        fail(reasonForSystemError(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        fail(reasonForSystemError(errno));
    if (!S_ISREG(status.st_mode))
        fail(notRegularReason(status.st_mode));
    if (status.st_size > maxBytes)
        fail(tooLargeFor(maxBytes));
    return readToEnd(
        qsizetype(status.st_size), maxBytes,
        [&](char* at, qsizetype room) {
            for (;;) {
                const ssize_t got = ::read(file.get(), at, size_t(room));
                if (got >= 0)
                    return qsizetype(got);
                if (errno != EINTR)
                    fail(reasonForSystemError(errno));
            }
        },
        fail, progress);
}

QByteArray readTextFile(const QString& folder, const QString& name, qsizetype maxBytes)
{
    return readRegularFile(Place(folder, name, readOperation()), maxBytes);
}

void replaceTextFile(const QString& folder, const QString& name, const QByteArray& content)
{
    replaceRegularFile(Place(folder, name, writeOperation()), content);
}

} // namespace platform
