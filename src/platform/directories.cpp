#include "platform/directories.h"

#include "platform/failure.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

const QString kMakeOperation = QStringLiteral("フォルダの作成");
const QString kRemoveOperation = QStringLiteral("フォルダの削除");

#ifdef Q_OS_WIN
constexpr int kInvalidNameError = ERROR_INVALID_NAME;
#else
constexpr int kInvalidNameError = EINVAL;
#endif

bool isSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == u'\\' || c == u'/';
#else
    return c == u'/';
#endif
}

// The name that a path gives the new folder: its last part, final
// separators aside.
QStringView newFolderName(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && isSeparator(path.at(end - 1)))
        --end;
    qsizetype begin = end;
    while (begin > 0 && !isSeparator(path.at(begin - 1)))
        --begin;
    return QStringView(path).sliced(begin, end - begin);
}

// A pasted TAB, CR or LF would make a folder whose name shows as another
// name or as none; Windows refuses these characters in names too. Only the
// new folder's own name is the user's: a folder on the way to it that
// already holds such a character is the user's to keep using.
void rejectControlCharacters(const QString& path)
{
    const QStringView name = newFolderName(path);
    if (std::any_of(name.begin(), name.end(),
                    [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        throw Failure(kMakeOperation, path, QStringLiteral("フォルダ名に使えない文字が含まれています。"),
                      kInvalidNameError);
}

// A NUL would silently cut the path short in the system call, so that the
// call acts on another path than the one the user typed.
void rejectNul(const QString& path, const QString& operation)
{
    if (path.contains(QChar(u'\0')))
        throw Failure(operation, path, reasonForSystemError(EINVAL), EINVAL);
}

#ifdef Q_OS_WIN
QString windowsReason(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString reason = QString::fromWCharArray(buffer, int(length)).trimmed();
    LocalFree(buffer);
    return reason;
}
#else
// rmdir gives ENOTDIR both for a path that runs through a file and for an
// entry that is no folder itself: say which, from the entry itself.
QString removalReason(const QByteArray& native, int error)
{
    if (error == ENOTDIR) {
        QByteArray entry = native;
        while (entry.size() > 1 && entry.endsWith('/'))
            entry.chop(1);
        struct stat status {};
        if (::lstat(entry.constData(), &status) == 0) {
            if (S_ISLNK(status.st_mode))
                return QStringLiteral("フォルダではなくシンボリックリンクです。");
            if (!S_ISDIR(status.st_mode))
                return QStringLiteral("フォルダではありません。");
        }
    }
    return reasonForSystemError(error);
}
#endif

} // namespace

void MakeDirectory(const QString& path)
{
    rejectControlCharacters(path);
    rejectNul(path, kMakeOperation);
#ifdef Q_OS_WIN
    if (!CreateDirectoryW(reinterpret_cast<const wchar_t*>(path.utf16()), nullptr)) {
        const DWORD error = GetLastError();
        throw Failure(kMakeOperation, path, windowsReason(error), int(error));
    }
#else
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) != 0) {
        const int error = errno;
        throw Failure(kMakeOperation, path, reasonForSystemError(error), error);
    }
#endif
}

void RemoveDirectory(const QString& path)
{
    rejectNul(path, kRemoveOperation);
#ifdef Q_OS_WIN
    if (!RemoveDirectoryW(reinterpret_cast<const wchar_t*>(path.utf16()))) {
        const DWORD error = GetLastError();
        throw Failure(kRemoveOperation, path, windowsReason(error), int(error));
    }
#else
    const QByteArray native = QFile::encodeName(path);
    if (::rmdir(native.constData()) != 0) {
        const int error = errno;
        throw Failure(kRemoveOperation, path, removalReason(native, error), error);
    }
#endif
}

} // namespace platform
