// SPDX-License-Identifier: MIT
#include "support/system.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTest>

#include <winerror.h>

namespace this_system {

namespace {

bool underWine()
{
    return QLibrary::resolve(QStringLiteral("ntdll"), "wine_get_version") != nullptr;
}

} // namespace

int nameExists()
{
    return ERROR_ALREADY_EXISTS;
}
int parentMissing()
{
    return ERROR_PATH_NOT_FOUND;
}
int invalidName()
{
    return ERROR_INVALID_NAME;
}
int notAFolder()
{
    return ERROR_DIRECTORY;
}
int longestName()
{
    return 255; // a component of NTFS and FAT32
}
int nameTooLong()
{
    // Windows rejects the name itself; Wine passes on what the Unix file
    // system says, which it reads as a missing file.
    return underWine() ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_NAME;
}

void addReservedNameRows()
{
    const QStringList none;
    QTest::newRow("device name") << "a\\con.txt" << false << none
                                 << QStringList{"1: 「con.txt」: Windows が予約している名前です。"};
    QTest::newRow("final dot") << "a.\\b" << false << none
                               << QStringList{"1: 「a.」: フォルダ名の最後に「.」や空白は使えません。"};
    QTest::newRow("reserved character")
        << "ab:c" << false << none << QStringList{"1: 「ab:c」: フォルダ名に使えない文字が含まれています。"};
    // A letter and a colon is a drive only before a separator or the end.
    QTest::newRow("letter and colon")
        << "a:b" << false << none << QStringList{"1: 「a:b」: フォルダ名に使えない文字が含まれています。"};
}

bool makeFifo(const QString&)
{
    return false;
}

// Windows counts a name in UTF-16 units, as the characters are counted.
bool appliesWindowsNameRules()
{
    return true;
}

void addNameOfTooManyBytesRow() {}

const char* cannotLockOut()
{
    // Access lists would keep the owner out, which Wine does not enforce.
    return "QFile::setPermissions sets only the read-only attribute on Windows";
}

const char* noControlCharacterFolders()
{
    return "Windows refuses such names for every folder: none can exist";
}

const char* shownFolderIsHeld()
{
    // The directory list watches the folder it shows, and Windows keeps a
    // watched folder from being removed.
    return "Windows does not let the shown folder be renamed or removed";
}

QStringList chainTexts(const QString& cleanPath)
{
    QStringList names = cleanPath.split(u'/', Qt::SkipEmptyParts);
    names.first().append(QDir::separator());
    return names;
}

QList<platform::Volume> driveTextVolumes()
{
    return {{QStringLiteral("C:/"), {}},
            {QStringLiteral("D:/"), QStringLiteral("USB")},
            {QStringLiteral("E:/"), {}}};
}

void addDriveTextRows()
{
    QTest::newRow("root") << "C:\\" << 0;
    QTest::newRow("drive text with label") << "D:\\ [USB]" << 1;
    QTest::newRow("bare root of a labelled volume") << "D:\\" << 1;
    QTest::newRow("the letter and the colon") << "D:" << 1;
    QTest::newRow("a letter in the other case") << "d:" << 1;
    QTest::newRow("drive text without label") << "E:\\" << 2;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("a folder on a drive is no drive text") << "D:\\sub" << -1;
    QTest::newRow("a drive not listed") << "F:" << -1;
}

void addDriveRootRows()
{
    QTest::newRow("drive root") << "C:\\" << true;
    QTest::newRow("drive root, small letter") << "d:\\" << true;
    // Wine's Shell dialog gives known folders so.
    QTest::newRow("folder with a final separator") << "C:\\users\\me\\Documents\\" << false;
    QTest::newRow("the letter and the colon") << "C:" << false;
    QTest::newRow("folder") << "C:\\users" << false;
    QTest::newRow("not a letter") << "1:\\" << false;
}

void addFolderOnAnotherVolumeRow()
{
    // The drive of a path is its letter: a volume mounted in a folder of C:
    // is no drive of its own, and the drive list stays.
    QTest::newRow("folder on a volume mounted in a folder")
        << "{usb}{/}data"
        << "{usb}{/}data{/}"
        << "{usb}{/}data"
        << "{rootDrive}"
        << "{rootDrive}" << 0 << QStringList{"Dir1 {usb}{/}data | {rootDrive}"};
}

bool drivesAreLetters()
{
    return true;
}

// FIFOs and symbolic links are no everyday entries of a Windows folder.
void addEntriesThatAreNoFolderRows(const QString&, const QString&) {}

void makeEntriesThatAreNoFolder(const QString&) {}

bool belowAFileIsNotFound()
{
    // Windows reports "path not found" below a file; nothing stands there
    // all the same, since the file is in the way.
    return true;
}

// A Windows shortcut is a file: the row of a file covers it.
void addDanglingLinkInItsPlaceRow() {}

std::optional<LaterVolume> volumeMountedLater(const QString& cwd)
{
    // A drive that appears later, as a USB stick does: another drive of this
    // machine (tests/wine/run gives Wine a D: with a folder), only read.
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = drive.absoluteFilePath();
        if (root.compare(cwd.left(3), Qt::CaseInsensitive) == 0)
            continue;
        const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (!folders.isEmpty())
            return LaterVolume{root, root + folders.first()};
    }
    return std::nullopt;
}

// The root's drop is checked against the dialog instead.
void addRootDropRow() {}

bool driveListIsNamedInItsDescription()
{
    return false;
}

bool heldFolderIsFollowedByPath()
{
    return underWine();
}

} // namespace this_system
