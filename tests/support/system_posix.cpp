// SPDX-License-Identifier: MIT
#include "support/system.h"

#include "platform/base/failure.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <climits>

#include <sys/stat.h>

namespace this_system {

int nameExists()
{
    return EEXIST;
}
int parentMissing()
{
    return ENOENT;
}
int invalidName()
{
    return EINVAL;
}
int notAFolder()
{
    return ENOTDIR;
}
int longestName()
{
    return NAME_MAX;
}
int nameTooLong()
{
    return ENAMETOOLONG;
}

void addReservedNameRows()
{
    const QStringList none;
    QTest::newRow("device name") << "a\\con.txt" << false << QStringList{"a", "a/con.txt"} << none;
    QTest::newRow("final dot") << "a.\\b" << false << QStringList{"a.", "a./b"} << none;
    QTest::newRow("reserved character") << "ab:c" << false << QStringList{"ab:c"} << none;
    // A letter and a colon is a drive only before a separator or the end.
    QTest::newRow("letter and colon") << "Q:資料\na:b" << false << QStringList{"Q:資料", "a:b"} << none;
}

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool appliesWindowsNameRules()
{
    return false;
}

void addNameOfTooManyBytesRow()
{
    // Bytes, not characters: 86 of them take 258 bytes in UTF-8.
    QTest::newRow("too many bytes") << QString(86, u'\u3042') << true;
}

const char* cannotLockOut()
{
    return "folder permissions do not apply to this user (running as root?)";
}

const char* noControlCharacterFolders()
{
    return nullptr;
}

const char* shownFolderIsHeld()
{
    return nullptr;
}

QStringList chainTexts(const QString& cleanPath)
{
    QStringList names = cleanPath.split(u'/', Qt::SkipEmptyParts);
    names.prepend(QDir::toNativeSeparators(QDir::rootPath()));
    return names;
}

QList<platform::Volume> driveTextVolumes()
{
    return {{QStringLiteral("/"), {}},
            {QStringLiteral("/media/usb"), QStringLiteral("USB")},
            {QStringLiteral("/mnt/data"), {}}};
}

void addDriveTextRows()
{
    QTest::newRow("root") << "/" << 0;
    QTest::newRow("drive text with label") << "/media/usb [USB]" << 1;
    QTest::newRow("bare root of a labelled volume") << "/media/usb" << 1;
    QTest::newRow("bare root with a final separator") << "/media/usb/" << 1;
    QTest::newRow("drive text without label") << "/mnt/data" << 2;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("a folder on a volume is no drive text") << "/media/usb/sub" << -1;
    QTest::newRow("a parent of mount points") << "/media" << -1;
}

void addDriveRootRows()
{
    QTest::newRow("root") << "/" << true;
    QTest::newRow("root of a mounted volume") << "/media/usb/" << true;
    QTest::newRow("folder") << "/home/me" << false;
}

void addFolderOnAnotherVolumeRow()
{
    // The list moves to the folder first; the drive list then follows and
    // gives the list that volume's drive text, which reopens the same folder.
    QTest::newRow("folder on another volume")
        << "{usb}{/}data"
        << "{usb}{/}data{/}"
        << "{usb}{/}data"
        << "{usbDrive}"
        << "{usbDrive}" << 1
        << QStringList{"Dir1 {usb}{/}data | {rootDrive}", "Dir1 {usb}{/}data | {usbDrive}"};
}

bool drivesAreLetters()
{
    return false;
}

void addEntriesThatAreNoFolderRows(const QString& notAFolder, const QString& link)
{
    QTest::newRow("a file, with a final separator") << "file/" << notAFolder;
    QTest::newRow("a FIFO") << "fifo" << notAFolder;
    QTest::newRow("a link to an empty folder") << "link" << link;
    QTest::newRow("a link, with a final separator") << "link/" << link;
    QTest::newRow("a dangling link") << "dangling" << link;
    // Here the entry itself is not reached: something on the way is a file.
    QTest::newRow("a file on the way") << "file/inner" << platform::reasonForSystemError(ENOTDIR);
}

void makeEntriesThatAreNoFolder(const QString& folder)
{
    const QDir root(folder);
    QCOMPARE(::mkfifo(QFile::encodeName(root.filePath(QStringLiteral("fifo"))).constData(), 0644), 0);
}

bool belowAFileIsNotFound()
{
    return false;
}

void addDanglingLinkInItsPlaceRow()
{
    QTest::newRow("a link that leads nowhere") << "dangling link" << QList<bool>{true} << false << false
                                               << QStringLiteral("フォルダではなくシンボリックリンクです。");
}

std::optional<LaterVolume> volumeMountedLater(const QString& cwd)
{
    // A folder of the current directory serves as the new volume's root.
    const QString stick = cwd + QStringLiteral("/stick");
    if (!QDir(stick).mkpath(QStringLiteral("photos")))
        return std::nullopt;
    return LaterVolume{stick, stick + QStringLiteral("/photos")};
}

void addRootDropRow()
{
    QTest::newRow("the root") << QStringList{QDir::rootPath()} << "/";
}

bool driveListIsNamedInItsDescription()
{
    // Qt announces a drop-down list by its current entry where the
    // desktop's screen readers expect that; what the list is then comes
    // with its description.
    return true;
}

bool heldFolderIsFollowedByPath()
{
    return false;
}

} // namespace this_system
