// SPDX-License-Identifier: MIT
#include "platform/system/text_file_system.h"

#include "platform/base/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <string>

#include "platform/system/text_import.h"
#include "platform/system/windows_api.h"
#include "platform/system/windows_paths.h"
#include "platform/system/windows_reason.h"

namespace platform {

// Windows: Qt's file classes, which take the name as given.
namespace {

// The bare name in the current directory, or the file in the folder.
QString pathIn(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void requireRegularOrMissing(const QString& path, const QString& shown, const QString& operation)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        throw Failure(operation, shown, QStringLiteral("通常のファイルではありません。"));
}

} // namespace

QByteArray readWholeFile(const QString& path, qsizetype maxBytes, ReadingProgress progress)
{
    const auto fail = [&](const QString& reason) { throw Failure(readOperation(), path, reason); };
    const std::wstring name = extendedLengthPath(QFileInfo(path).absoluteFilePath()).toStdWString();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        fail(QStringLiteral("通常のファイルではなくフォルダです。"));
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        fail(windowsReason(GetLastError()));
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer{file};
    if (GetFileType(file) != FILE_TYPE_DISK)
        fail(QStringLiteral("通常のファイルではありません。"));
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size))
        fail(windowsReason(GetLastError()));
    if (size.QuadPart > maxBytes)
        fail(tooLargeFor(maxBytes));
    return readToEnd(
        qsizetype(size.QuadPart), maxBytes,
        [&](char* at, qsizetype room) {
            DWORD got = 0;
            if (!ReadFile(file, at, DWORD(std::min<qsizetype>(room, 1 << 30)), &got, nullptr))
                fail(windowsReason(GetLastError()));
            return qsizetype(got);
        },
        fail, progress);
}

QByteArray readTextFile(const QString& folder, const QString& name, qsizetype maxBytes)
{
    const QString path = pathIn(folder, name);
    const QString shown = shownPath(folder, name);
    requireRegularOrMissing(path, shown, readOperation());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(readOperation(), shown, file.errorString());
    QByteArray content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Failure(readOperation(), shown, file.errorString());
    if (content.size() > maxBytes)
        throw Failure(readOperation(), shown, tooLarge());
    return content;
}

void replaceTextFile(const QString& folder, const QString& name, const QByteArray& content)
{
    const QString path = pathIn(folder, name);
    const QString shown = shownPath(folder, name);
    requireRegularOrMissing(path, shown, writeOperation());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(writeOperation(), shown, file.errorString());
    // commit() ignores a failed flush of the write buffer (a full disk) and
    // renames the short temporary file over the old one: flush first, and on
    // a failure let the QSaveFile discard its temporary file.
    if (file.write(content) != content.size() || !file.flush() || !file.commit())
        throw Failure(writeOperation(), shown, file.errorString());
}

} // namespace platform
