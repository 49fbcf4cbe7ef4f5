// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_WIN
#include <QLibrary>

#include "platform/windows_api.h"
#endif

// Puts a symbolic link to the folder `target` at `link`, as another program
// could after a folder was made. On Windows QFile::link makes a shortcut,
// which is a file; there the link is a real one: under Wine, whose own call
// makes none, a link of the Unix side; on Windows the system's, which needs
// the developer mode or the right to make links. False when none was made.
inline bool makeFolderLink(const QString& target, const QString& link)
{
#ifdef Q_OS_WIN
    const QString nativeTarget = QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
    const QString nativeLink = QDir::toNativeSeparators(QFileInfo(link).absoluteFilePath());
    const auto wide = [](const QString& path) { return reinterpret_cast<const wchar_t*>(path.utf16()); };
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto unixName =
        reinterpret_cast<UnixName>(QLibrary::resolve(QStringLiteral("kernel32"), "wine_get_unix_file_name"));
    if (unixName != nullptr) {
        const auto toUnix = [&](const QString& path) {
            char* name = unixName(wide(path));
            const QString result = name != nullptr ? QString::fromLocal8Bit(name) : QString();
            HeapFree(GetProcessHeap(), 0, name);
            return result;
        };
        // The link does not stand yet: its folder is what has a Unix name.
        const QFileInfo at(nativeLink);
        QString command = QStringLiteral("Z:\\bin\\ln -s \"%1\" \"%2\"")
                              .arg(toUnix(nativeTarget), toUnix(QDir::toNativeSeparators(at.absolutePath())) +
                                                             u'/' + at.fileName());
        // Wine starts a Unix program without a process to wait for: the
        // link is awaited instead.
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(command.data()), nullptr, nullptr, FALSE, 0,
                           nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            for (int tries = 0; tries < 500 && !QFileInfo::exists(nativeLink); ++tries)
                Sleep(10);
        }
    } else {
        CreateSymbolicLinkW(wide(nativeLink), wide(nativeTarget),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    }
    const DWORD attributes = GetFileAttributesW(wide(nativeLink));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    return QFile::link(target, link);
#endif
}
