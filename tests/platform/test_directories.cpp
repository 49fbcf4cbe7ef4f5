// SPDX-License-Identifier: MIT
#include "platform/base/failure.h"
#include "platform/system/dir_listing.h"
#include "platform/system/directories.h"
#include "platform/system/windows_paths.h"
#include "support/folders.h"
#include "support/links.h"
#include "support/system.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Makes and removes real folders under temporary directories and compares what happens on disk
// with the reasons, paths and error codes the platform functions give. QTest runs a slot whose
// name ends in _data first to fill a table, then runs the slot of the same name once per row,
// which fetches its columns by name. The class keeps no fields, so a row builds its own folders
// and depends on no other row. Error codes, name limits and some rows come from this_system, which
// lets one table serve several systems. Several tests ask a forecasting function first and then
// MakeDirectory, so the reasons of both sides have to change together.
class TestDirectories : public QObject {
    Q_OBJECT
private slots:
    void makeDirectoryFails_data();
    void makeDirectoryFails();
    void makeDirectoryFailuresForeseen_data();
    void makeDirectoryFailuresForeseen();
    void makeDirectoryMakesOneLevel();
    void makeDirectoryRefusesControlCharactersInTheName_data();
    void makeDirectoryRefusesControlCharactersInTheName();
    void makeDirectoryInsideAFolderWithAControlCharacter();
    void removeDirectoryRemovesOnlyEmptyFolders_data();
    void removeDirectoryRemovesOnlyEmptyFolders();
    void invalidNameReason_data();
    void invalidNameReason();
    void windowsNameReason_data();
    void windowsNameReason();
    void extendedLengthPath_data();
    void extendedLengthPath();
    void makeDirectoryAppliesWindowsNameRulesOnWindowsOnly_data();
    void makeDirectoryAppliesWindowsNameRulesOnWindowsOnly();
    void pathsPastTheOldLimitWork();
    void existingPathReason_data();
    void existingPathReason();
    void removeDirectorySaysWhatStandsInTheFoldersPlace_data();
    void removeDirectorySaysWhatStandsInTheFoldersPlace();
    void nothingStandsAt_data();
    void nothingStandsAt();
    void removeDirectoryRemovesOnlyTheMadeFolder_data();
    void removeDirectoryRemovesOnlyTheMadeFolder();
};

// What the preview foresees with its cheap checks is what MakeDirectory
// then answers, and where they see nothing, the folder is made.
void TestDirectories::makeDirectoryFailuresForeseen_data()
{
    QTest::addColumn<QString>("name"); // below a fresh folder holding the file "f"
    QTest::addColumn<bool>("foreseen");
    // This row and the next sit on both sides of the limit: a name of exactly longestName() units
    // has to be made, and one unit more has to be foreseen as too long.
    QTest::newRow("the longest name") << QString(this_system::longestName(), u'n') << false;
    QTest::newRow("one unit longer") << QString(this_system::longestName() + 1, u'n') << true;
    QTest::newRow("a folder on the way too long")
        << QString(this_system::longestName() + 1, u'n') + QStringLiteral("/x") << true;
    this_system::addNameOfTooManyBytesRow();
    QTest::newRow("a missing folder on the way") << QStringLiteral("gone/x") << true;
    QTest::newRow("two missing folders on the way") << QStringLiteral("gone/deeper/x") << true;
    QTest::newRow("through a file") << QStringLiteral("f/x") << true;
    QTest::newRow("through a file, deeper") << QStringLiteral("f/a/x") << true;
    // The separator at the end does not turn "x" into a folder on the way. Read as a parent it
    // would be missing and the row would foresee a failure, while MakeDirectory makes "x".
    QTest::newRow("a final separator") << QStringLiteral("x/") << false;
}

// Works in both directions: if MakeDirectory succeeds, the forecast must have been empty, and if
// it throws, the forecast must be the very text of the failure. A forecast that is too strict
// fails on the first check, one that is too lax on the second.
void TestDirectories::makeDirectoryFailuresForeseen()
{
    QFETCH(QString, name);
    QFETCH(bool, foreseen);
    QTemporaryDir dir;
    // The rows "f/x" and "f/a/x" need a plain file of this name, so that the parent exists but is
    // no folder.
    QFile file(dir.filePath(QStringLiteral("f")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The temporary part gets native separators while the name is added as the row has it. On
    // Windows "gone/x" therefore gives a path with both kinds, and the functions have to split at
    // either.
    const QString path = QDir::toNativeSeparators(dir.path()) + QDir::separator() + name;
    // The length is asked about first, and that order decides the expected text where both reasons
    // apply. In the row with a folder on the way that is too long, that folder is missing as well,
    // yet the failure has to speak of the name's length.
    QString reason = platform::nameTooLongReason(path);
    if (reason.isEmpty())
        reason = platform::missingParentReason(path);
    QCOMPARE(!reason.isEmpty(), foreseen);
    try {
        platform::MakeDirectory(path);
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
    } catch (const platform::Failure& failure) {
        // Wine passes on the Unix file system's answer, read as "not found".
        if (failure.reason() != reason && platform::failedAsNotFound(failure) &&
            !platform::nameTooLongReason(path).isEmpty())
            QSKIP("Wine reports a name too long as a missing file");
        QCOMPARE(failure.reason(), reason);
    }
}

void TestDirectories::makeDirectoryFails_data()
{
    QTest::addColumn<QString>("name"); // relative to a fresh temporary folder
    QTest::addColumn<int>("error");
    QTest::newRow("folder exists") << "folder" << this_system::nameExists();
    QTest::newRow("file exists") << "file" << this_system::nameExists();
    // On Windows QFile::link makes a shortcut: a file that names a missing target.
    QTest::newRow("dangling link") << "dangling" << this_system::nameExists();
    QTest::newRow("parent missing") << "missing/child" << this_system::parentMissing();
    QTest::newRow("name too long") << QString(this_system::longestName() + 1, u'x')
                                   << this_system::nameTooLong();
    // The length 8 counts "new", the NUL and "tail" (3 + 1 + 4). Without it the string would end
    // at the NUL, and the row would test the plain name "new".
    QTest::newRow("NUL in the name") << QString::fromUtf16(u"new\0tail", 8) << this_system::invalidName();
}

void TestDirectories::makeDirectoryFails()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    // A new set of entries for the row. The table relies on "folder", "file" and "dangling"
    // standing in it and on "missing" not being there.
    const Entries entries;

    const QString path = entries.dir.path() + u'/' + name;
    try {
        platform::MakeDirectory(path);
        QFAIL("MakeDirectory did not fail");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.systemError(), error);
        // The failure carries the path just as the caller wrote it, including a NUL and what
        // follows it, and not a form converted for the system call.
        QCOMPARE(failure.path(), path);
        QVERIFY(!failure.reason().isEmpty());
    }
    // A NUL never cuts the path short: nothing named after its first part.
    QVERIFY(!QFileInfo::exists(entries.path(QStringLiteral("new"))));
}

// The success side of the rule: the parent exists, so one folder is made. The other side, a
// missing parent that is not made along the way, is the row "parent missing" of
// makeDirectoryFails.
void TestDirectories::makeDirectoryMakesOneLevel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new"));
    platform::MakeDirectory(path);
    QVERIFY(QFileInfo(path).isDir());
    // A trailing separator names the same folder, which now exists.
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::MakeDirectory(path + u'/'));
}

void TestDirectories::makeDirectoryRefusesControlCharactersInTheName_data()
{
    QTest::addColumn<QString>("name"); // relative to a fresh temporary folder
    QTest::newRow("TAB") << QStringLiteral("a\tb");
    QTest::newRow("CR") << QStringLiteral("a\rb");
    QTest::newRow("LF at the end") << QStringLiteral("name\n");
    // U+001F is the last of the low control characters, and DEL in the next row stands apart from
    // them. The escape comes last in both strings because a hex escape takes in every hex digit
    // after it: "\x1Fb" would be one character, not two.
    QTest::newRow("U+001F") << QStringLiteral("a\x1F");
    QTest::newRow("DEL") << QStringLiteral("a\x7F");
    QTest::newRow("NUL") << QString::fromUtf16(u"a\0b", 3);
    // The name judged is "a\tb", the part before the final separator. Taking what follows the last
    // separator would give an empty name and let the TAB through.
    QTest::newRow("final separator after it") << QStringLiteral("a\tb/");
    QTest::newRow("inside a new folder's name only") << QStringLiteral("folder/x\ty");
}

void TestDirectories::makeDirectoryRefusesControlCharactersInTheName()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // Needed by the row "folder/x\ty": with the parent in place, the TAB in the new name is the
    // one thing left to refuse.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.path() + u'/' + name;
    try {
        platform::MakeDirectory(path);
        QFAIL("MakeDirectory did not fail");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.reason(), QStringLiteral("フォルダ名に使えない文字が含まれています。"));
        QCOMPARE(failure.path(), path);
    }
    // The refusal has to come before anything is made. The listing includes hidden entries and
    // must hold just the folder the test made itself; the next check looks inside that folder,
    // where the last row would have left its entry.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("folder")});
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder")))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestDirectories::makeDirectoryInsideAFolderWithAControlCharacter()
{
    if (const char* why = this_system::noControlCharacterFolders())
        QSKIP(why);
    // A folder that already has such a name is no new name of the user's.
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old\tname"));
    // Made through Qt, since MakeDirectory would refuse this name. The call after it shows that
    // just the last part of a path is judged: "old\tname" is a parent there, and "new" is the
    // name.
    QVERIFY(QDir().mkdir(existing));
    platform::MakeDirectory(existing + QStringLiteral("/new"));
    QVERIFY(QFileInfo(existing + QStringLiteral("/new")).isDir());
}

void TestDirectories::removeDirectoryRemovesOnlyEmptyFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("empty folder") << "empty" << true;
    QTest::newRow("folder with a file") << "full" << false;
    QTest::newRow("folder with a folder") << "nested" << false;
    QTest::newRow("file") << "file" << false;
    QTest::newRow("missing") << "missing" << false;
    // The link leads to an empty folder, which could be removed if the link were followed. Both
    // the link and its target have to stay.
    QTest::newRow("link to an empty folder") << "link" << false;
}

void TestDirectories::removeDirectoryRemovesOnlyEmptyFolders()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    const Entries entries;
    const QDir& root = entries.root;
    // Taken before the attempt, so that the later comparison covers the whole folder and would
    // also show a neighbour that vanished or a new entry.
    const QStringList before = entries.listed();

    const QString path = root.filePath(name);
    // The outcome is kept in a flag and judged after the try block, so that removal and refusal go
    // through the same checks of the disk.
    bool succeeded = true;
    try {
        platform::RemoveDirectory(path);
    } catch (const platform::Failure& failure) {
        succeeded = false;
        QCOMPARE(failure.path(), path);
    }
    QCOMPARE(succeeded, removed);
    QStringList expected = before;
    if (removed)
        expected.removeOne(name);
    // QDir::System is needed to list links whose target does not exist; without it entryList
    // leaves them out and a lost dangling link would go unnoticed. For "empty" the expected list
    // is the old one less that name, for the other rows the old one unchanged.
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), expected);
    QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("full/content"))));
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("target"))).isDir());
}

void TestDirectories::invalidNameReason_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    // The length is passed along because a NUL inside the text would otherwise end it: "/d/a\0b"
    // has 6 units, but read up to the NUL just 4. When a row's text changes, its length has to
    // change with it.
    const auto row = [](const char* tag, const char16_t* path, qsizetype length, bool refused) {
        QTest::newRow(tag) << QString::fromUtf16(path, length) << refused;
    };
    row("plain name", u"/d/name", 7, false);
    row("blank, punctuation and kana", u"/d/a b_(1)・名", 12, false);
    row("NUL", u"/d/a\0b", 6, true);
    row("tab", u"/d/a\tb", 6, true);
    row("line feed at the end", u"/d/ab\n", 6, true);
    row("unit separator U+001F", u"/d/\x1f", 4, true);
    row("DEL U+007F", u"/d/x\x7f", 5, true);
    // Unicode counts U+0080 among its control characters as well, so a check by Unicode category
    // would refuse it. The rule here covers the range up to U+001F and U+007F.
    row("U+0080 is no control character of the rule", u"/d/x\x80", 5, false);
    // Several separators at the end are skipped, not just one: from "/d/a\tb//" the name "a\tb" is
    // left and is refused for its TAB.
    row("final separators are no part of the name", u"/d/a\tb//", 8, true);
    // The TAB is in the parent "d\t", which is not being made. This is the rule that lets
    // MakeDirectory work inside folders that already have such a name.
    row("only the last component counts", u"/d\t/name", 8, false);
    row("nothing after the destination", u"/d/", 3, false);
    row("empty", u"", 0, false);
}

void TestDirectories::invalidNameReason()
{
    QFETCH(QString, path);
    QFETCH(bool, refused);
    QCOMPARE(platform::invalidNameReason(path),
             refused ? QStringLiteral("フォルダ名に使えない文字が含まれています。") : QString());
}

void TestDirectories::windowsNameReason_data()
{
    QTest::addColumn<QString>("path");
    // Holds the offending part itself and not a flag, because the test derives the expected reason
    // from it and also hands it to windowsPartReason on its own.
    QTest::addColumn<QString>("refused"); // the part refused, or empty
    QTest::newRow("plain") << R"(C:\d\name)"
                           << "";
    QTest::newRow("dot inside") << R"(C:\d\a.b)"
                                << "";
    QTest::newRow("blank inside") << R"(C:\d\a b)"
                                  << "";
    QTest::newRow("final dot") << R"(C:\d\abc.)"
                               << "abc.";
    QTest::newRow("final blank") << R"(C:\d\abc )"
                                 << "abc ";
    QTest::newRow("only dots") << R"(C:\d\...)"
                               << "...";
    // Unlike the control character rule, this one looks at the folders on the way too: "new" is
    // fine, but "d." before it is refused.
    QTest::newRow("a dot on the way") << R"(C:\d.\new)"
                                      << "d.";
    QTest::newRow("forward separators") << "C:/d /new"
                                        << "d ";
    QTest::newRow("final separator") << R"(C:\d\abc.\)"
                                     << "abc.";
    // Both end in a dot, so they have to be passed over before the check for a final dot;
    // otherwise any path with a relative step would be refused.
    QTest::newRow(". and .. are no names") << R"(C:\d\.\x\..\new)"
                                           << "";
    QTest::newRow("CON") << R"(C:\d\CON)"
                         << "CON";
    QTest::newRow("lower case") << R"(C:\d\nul)"
                                << "nul";
    QTest::newRow("with an extension") << R"(C:\d\aux.txt)"
                                       << "aux.txt";
    // What counts is the part before the first dot: "Prn.tar.gz" gives "Prn", which is reserved in
    // any case of letters. Cutting at the last dot would give "Prn.tar" and miss it.
    QTest::newRow("with two extensions") << R"(C:\d\Prn.tar.gz)"
                                         << "Prn.tar.gz";
    // Blanks before the extension are dropped before the comparison, so "con " is taken as "con".
    // The final blank rule does not catch this name, since it ends in "t".
    QTest::newRow("blank before the extension") << R"(C:\d\con .txt)"
                                                << "con .txt";
    QTest::newRow("COM1") << R"(C:\d\COM1)"
                          << "COM1";
    QTest::newRow("LPT9") << R"(C:\d\lpt9)"
                          << "lpt9";
    QTest::newRow("reserved on the way") << R"(C:\NUL\x)"
                                         << "NUL";
    QTest::newRow("COM0 is a name") << R"(C:\d\COM0)"
                                    << "";
    // A reserved COM or LPT name has one digit after it. "COM10" only begins like COM1, and the
    // row for COM0 shows that zero is not among those digits.
    QTest::newRow("COM10 is a name") << R"(C:\d\COM10)"
                                     << "";
    QTest::newRow("CONSOLE is a name") << R"(C:\d\CONSOLE)"
                                       << "";
    QTest::newRow("xCON is a name") << R"(C:\d\xCON)"
                                    << "";
    QTest::newRow("a drive alone") << R"(C:\)"
                                   << "";
    // "srv." and "con" would both be refused as folder names, but the first two parts after the
    // double separator are the server and the share. The check begins with the third part, here
    // "new".
    QTest::newRow("server and share are not checked") << R"(\\srv.\con\new)"
                                                      << "";
    QTest::newRow("but the folders below them are") << R"(\\srv\share\new.)"
                                                    << "new.";
    QTest::newRow("extended paths are the caller's") << R"(\\?\C:\d\abc.)"
                                                     << "";
}

void TestDirectories::windowsNameReason()
{
    QFETCH(QString, path);
    QFETCH(QString, refused);
    const QString reason = platform::windowsNameReason(path);
    if (refused.isEmpty()) {
        QCOMPARE(reason, QString());
        return;
    }
    // Tells which of the two reasons is due by the last character: "abc." and "abc " get the one
    // about the final character, "con .txt" the one about reserved names. A new row whose part
    // fits both rules would be expected to give the first.
    const bool changed = refused.endsWith(u'.') || refused.endsWith(u' ');
    QCOMPARE(reason, changed ? QStringLiteral("フォルダ名の最後に「.」や空白は使えません。")
                             : QStringLiteral("Windows が予約している名前です。"));
    // The part alone has to get the same answer as the whole path, which ties the check of one
    // part to the one that walks the path.
    QCOMPARE(platform::windowsPartReason(refused), reason);
}

void TestDirectories::extendedLengthPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extended");
    QTest::newRow("drive") << R"(C:\d\new)"
                           << R"(\\?\C:\d\new)";
    QTest::newRow("forward separators") << "c:/d/new"
                                        << R"(\\?\c:\d\new)";
    QTest::newRow("final separator") << R"(C:\d\new\)"
                                     << R"(\\?\C:\d\new)";
    QTest::newRow("doubled separators") << R"(C:\d\\new)"
                                        << R"(\\?\C:\d\new)";
    QTest::newRow(". and ..") << R"(C:\d\.\x\..\new)"
                              << R"(\\?\C:\d\new)";
    // The separator at the end is dropped from other paths but kept here: "C:" without it means
    // the current folder of that drive, not its root.
    QTest::newRow("root") << R"(C:\)"
                          << R"(\\?\C:\)";
    // A share loses its two leading backslashes and gets UNC in their place, so \\srv\share
    // becomes \\?\UNC\srv\share. The prefix put straight in front of \\srv would not name a share.
    QTest::newRow("share") << R"(\\srv\share\d\new)"
                           << R"(\\?\UNC\srv\share\d\new)";
    QTest::newRow("share, forward") << "//srv/share/d/"
                                    << R"(\\?\UNC\srv\share\d)";
    // An extended path comes back as it is, including the final dot of "x.", so converting a path
    // twice does no harm.
    QTest::newRow("already extended") << R"(\\?\C:\d\x.)"
                                      << R"(\\?\C:\d\x.)";
    QTest::newRow("device") << R"(\\.\COM1)"
                            << R"(\\.\COM1)";
    QTest::newRow("relative") << R"(d\new)"
                              << R"(d\new)";
    // "C:new" is relative to the current folder of drive C although it begins with a drive letter.
    // It stays unchanged, as does "d\new", because an extended path has to be a full one.
    QTest::newRow("drive-relative") << "C:new"
                                    << "C:new";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDirectories::extendedLengthPath()
{
    QFETCH(QString, path);
    QFETCH(QString, extended);
    QCOMPARE(platform::extendedLengthPath(path), extended);
}

void TestDirectories::makeDirectoryAppliesWindowsNameRulesOnWindowsOnly_data()
{
    QTest::addColumn<QString>("name"); // relative to a fresh temporary folder
    QTest::newRow("final dot") << "abc.";
    QTest::newRow("final blank") << "abc ";
    QTest::newRow("CON") << "CON";
    QTest::newRow("NUL") << "NUL";
    QTest::newRow("aux.txt") << "aux.txt";
    QTest::newRow("COM1") << "com1";
}

void TestDirectories::makeDirectoryAppliesWindowsNameRulesOnWindowsOnly()
{
    QFETCH(QString, name);
    // Names Windows would change ("abc.") or reserves ("CON") are refused.
    const bool kWindowsNameRules = this_system::appliesWindowsNameRules();
    QTemporaryDir dir;
    const QString path = dir.path() + u'/' + name;
    // On a system with these rules the forecast has to name a reason, elsewhere it has to be
    // empty. MakeDirectory is then held to the same split: it throws in the first case and makes
    // "abc." or "CON" as an ordinary folder in the second.
    QCOMPARE(platform::invalidNameReason(path).isEmpty(), !kWindowsNameRules);
    try {
        platform::MakeDirectory(path);
        QVERIFY(!kWindowsNameRules);
        QVERIFY(QFileInfo(path).isDir());
    } catch (const platform::Failure& failure) {
        QVERIFY2(kWindowsNameRules, qPrintable(failure.reason()));
        QCOMPARE(failure.path(), path);
        QCOMPARE(failure.reason(), platform::invalidNameReason(path));
        // Nothing made, under no name: Windows would have made "abc".
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }
}

void TestDirectories::pathsPastTheOldLimitWork()
{
    // Three folders of 100 characters: the deepest path is past 300.
    QTemporaryDir dir;
    QStringList paths;
    QString path = dir.path();
    for (const char letter : {'a', 'b', 'c'}) {
        // Each step adds 101 characters, a separator and 100 letters, so three of them add 303 to
        // the temporary path. That is well past the 260 characters of the old Windows limit, while
        // each single name stays short enough to be allowed.
        path += u'/' + QString(100, QLatin1Char(letter));
        paths.append(path);
    }
    QVERIFY(path.size() > 300);
    // The list runs from the outermost folder inward, and MakeDirectory makes one level at a time,
    // so this order is required. The removal further down walks it backwards, because a folder has
    // to be empty before it can go.
    for (const QString& folder : std::as_const(paths))
        platform::MakeDirectory(folder);
    QVERIFY(QFileInfo(path).isDir());
    // The check is that this returns without throwing. The calls after it put the same long path
    // through the other functions, since each of them has to cope with the length.
    platform::requireListable(path);
    QVERIFY(!platform::existingPathReason(path).isEmpty());
    QVERIFY(!platform::nothingStandsAt(path));
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::MakeDirectory(path));
    // The first folder still holds the second one, so it has to be refused. If it were removed,
    // the loop below would fail.
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::RemoveDirectory(paths.first()));
    for (auto folder = paths.crbegin(); folder != paths.crend(); ++folder)
        platform::RemoveDirectory(*folder);
    QVERIFY(platform::nothingStandsAt(path));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestDirectories::existingPathReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken"); // whether MakeDirectory fails with "exists" there
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("file") << "file" << true;
    QTest::newRow("dangling link") << "dangling" << true;
    QTest::newRow("link to a folder") << "link" << true;
    QTest::newRow("nothing") << "new" << false;
    // MakeDirectory fails here too, but for the missing parent. This function answers just whether
    // something already stands at the path, so it has to stay silent.
    QTest::newRow("under a missing folder") << "missing/new" << false;
    // 11 units: "folder", the NUL and "tail" (6 + 1 + 4). Cut at the NUL, the path would be that
    // of the existing "folder" and be reported as taken.
    QTest::newRow("NUL after an existing name") << QString::fromUtf16(u"folder\0tail", 11) << false;
}

void TestDirectories::existingPathReason()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    const Entries entries;

    const QString path = entries.dir.path() + u'/' + name;
    const QString reason = platform::existingPathReason(path);
    if (!taken) {
        QCOMPARE(reason, QString());
        return;
    }
    // The answer is the reason MakeDirectory itself gives there.
    try {
        platform::MakeDirectory(path);
        QFAIL("MakeDirectory did not fail");
    } catch (const platform::Failure& failure) {
        QCOMPARE(reason, failure.reason());
    }
}

void TestDirectories::removeDirectorySaysWhatStandsInTheFoldersPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    const QString notAFolder = QStringLiteral("フォルダではありません。");
    const QString link = QStringLiteral("フォルダではなくシンボリックリンクです。");
    QTest::newRow("a file") << "file" << notAFolder;
    // Gets both texts because the kinds of entry that can stand in a folder's place differ between
    // systems. The rows it adds name entries that makeEntriesThatAreNoFolder has to make in the
    // test, so the two helpers belong together.
    this_system::addEntriesThatAreNoFolderRows(notAFolder, link);
}

void TestDirectories::removeDirectorySaysWhatStandsInTheFoldersPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const Entries entries;
    const QDir& root = entries.root;
    // Has to run before the listing is taken, or the extra entries would look like something
    // RemoveDirectory had added.
    this_system::makeEntriesThatAreNoFolder(root.path());
    const QStringList before = entries.listed();

    const QString path = root.filePath(name);
    try {
        platform::RemoveDirectory(path);
        QFAIL("RemoveDirectory did not fail");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.reason(), reason);
        QCOMPARE(failure.path(), path);
        QCOMPARE(failure.systemError(), this_system::notAFolder());
    }
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("target"))).isDir());
}

void TestDirectories::nothingStandsAt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("nothing");
    // Kept apart from "nothing" because the two may differ: below a file, one system reports "not
    // found" although the path is not simply free.
    QTest::addColumn<bool>("notFound"); // how RemoveDirectory fails there
    QTest::newRow("nothing there") << "missing" << true << true;
    QTest::newRow("not even the parent") << "missing/inner" << true << true;
    QTest::newRow("a folder") << "full" << false << false;
    QTest::newRow("a file") << "file" << false << false;
    QTest::newRow("a link that leads nowhere") << "dangling" << false << false;
    // Windows reports "path not found" below a file; nothing stands there
    // all the same, since the file is in the way.
    QTest::newRow("below a file") << "file/inner" << false << this_system::belowAFileIsNotFound();
}

void TestDirectories::nothingStandsAt()
{
    QFETCH(QString, name);
    QFETCH(bool, nothing);
    QFETCH(bool, notFound);
    const Entries entries;
    const QString path = entries.path(name);

    // Asked before the attempt to remove. None of the rows may end in a removal: a missing path
    // has nothing to remove, and the folder "full" is not empty.
    QCOMPARE(platform::nothingStandsAt(path), nothing);
    try {
        platform::RemoveDirectory(path);
        QFAIL("removed");
    } catch (const platform::Failure& failure) {
        QCOMPARE(platform::failedAsNotFound(failure), notFound);
    }
    // An empty path names no place, so it must not be reported as one where nothing stands.
    QVERIFY(!platform::nothingStandsAt(QString()));
}

void TestDirectories::removeDirectoryRemovesOnlyTheMadeFolder_data()
{
    // The text picks the steps the test takes between making and removing, and the test compares
    // it word for word or by its beginning and end. A new value needs a branch there, or the row
    // would run as "nothing".
    QTest::addColumn<QString>("since");   // what happened after D/sub/made was made
    QTest::addColumn<bool>("identified"); // whether the removal is given its identity
    QTest::addColumn<QString>("reason");  // why it was left, or empty when removed

    const QString notMade = QStringLiteral("作成したフォルダではありません。");
    const QString linkOnTheWay = QStringLiteral("パスの途中にシンボリックリンクがあります。");
    QTest::newRow("nothing") << "nothing" << true << "";
    QTest::newRow("moved away, an empty folder in its place") << "replaced" << true << notMade;
    // Without an identity there is nothing to tell them apart by.
    QTest::newRow("an empty folder in its place, identity unknown") << "replaced" << false << "";
    // Not removable either way: the plainer reason, as before.
    QTest::newRow("moved away, a filled folder in its place")
        << "replaced by a filled one" << true << QStringLiteral("フォルダが空ではありません。");
    // After the swap D/sub/made leads to elsewhere/made, an empty folder that could be removed. It
    // has to survive, whether or not the identity is known.
    QTest::newRow("sub replaced by a link to a folder with an empty made")
        << "sub is a link elsewhere" << true << linkOnTheWay;
    QTest::newRow("sub replaced by a link, identity unknown")
        << "sub is a link elsewhere" << false << linkOnTheWay;
    // Through a link only to the very folder that was made.
    QTest::newRow("sub moved, a link to it in its place") << "sub is a link to itself" << true << "";
    QTest::newRow("sub moved, a link to it in its place, identity unknown")
        << "sub is a link to itself" << false << linkOnTheWay;
    QTest::newRow("made through a link that is still there") << "made through a link" << true << "";
    QTest::newRow("the made folder moved, a link to it in its place")
        << "made is a link to itself" << true << QStringLiteral("フォルダではなくシンボリックリンクです。");
}

void TestDirectories::removeDirectoryRemovesOnlyTheMadeFolder()
{
    QFETCH(QString, since);
    QFETCH(bool, identified);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("D/sub")));
    QVERIFY(root.mkpath(QStringLiteral("elsewhere/made")));
    // The same string is used to make and to remove the folder. The steps in between change what
    // it leads to, not the path itself.
    const QString path = QDir::toNativeSeparators(root.filePath(QStringLiteral("D/sub/made")));
    const auto link = [&](const char* target, const char* at) {
        return makeFolderLink(root.filePath(QString::fromLatin1(target)),
                              root.filePath(QString::fromLatin1(at)));
    };
    // Where the made folder itself stands when it is removed.
    QString really = QStringLiteral("D/sub/made");
    // This has to happen before MakeDirectory, so that the folder is made through the link and
    // really stands in D/kept. In the other cases the link comes afterwards.
    if (since == u"made through a link") {
        QVERIFY(root.rename(QStringLiteral("D/sub"), QStringLiteral("D/kept")));
        if (!link("D/kept", "D/sub"))
            QSKIP("no symbolic link can be made here");
        really = QStringLiteral("D/kept/made");
    }
    const platform::FolderIdentity made = platform::MakeDirectory(path);
    QVERIFY(made.known);

    if (since.startsWith(u"replaced")) {
        // The made folder is moved aside and not deleted, so both folders exist at once and the
        // one now at the path cannot be the same one.
        QVERIFY(root.rename(QStringLiteral("D/sub/made"), QStringLiteral("D/sub/moved")));
        QVERIFY(root.mkdir(QStringLiteral("D/sub/made")));
        if (since.endsWith(u"filled one")) {
            QFile file(root.filePath(QStringLiteral("D/sub/made/keep.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    } else if (since == u"sub is a link elsewhere") {
        QVERIFY(root.rename(QStringLiteral("D/sub"), QStringLiteral("D/kept")));
        if (!link("elsewhere", "D/sub"))
            QSKIP("no symbolic link can be made here");
    } else if (since == u"sub is a link to itself") {
        QVERIFY(root.rename(QStringLiteral("D/sub"), QStringLiteral("D/kept")));
        if (!link("D/kept", "D/sub"))
            QSKIP("no symbolic link can be made here");
        really = QStringLiteral("D/kept/made");
    } else if (since == u"made is a link to itself") {
        // The link leads to the very folder that was made, yet the removal is refused: the last
        // part of the path is itself a link. A link further up, as in the case before, is accepted
        // when the identity matches.
        QVERIFY(root.rename(QStringLiteral("D/sub/made"), QStringLiteral("D/sub/moved")));
        if (!link("D/sub/moved", "D/sub/made"))
            QSKIP("no symbolic link can be made here");
    }
    // The whole tree is listed after the swaps and before the removal, so that a folder lost
    // anywhere, also in "elsewhere" or behind a link, shows up in the comparison.
    QStringList before;
    QDirIterator all(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        before.append(all.next());

    try {
        // A default FolderIdentity stands for an unknown one. RemoveDirectory then cannot compare
        // folders and has to be stricter about links on the way, but accepts an empty folder put
        // in the made one's place.
        platform::RemoveDirectory(path, identified ? made : platform::FolderIdentity{});
        QVERIFY2(reason.isEmpty(), "removed");
        // removeOne also has to find the entry. With "sub is a link to itself" that is
        // D/kept/made: the folder goes from its real place, and the link D/sub stays in the list.
        QVERIFY(before.removeOne(root.filePath(really)));
        // Where a link to a folder lists as a folder (Wine), the made folder
        // was listed through the link as well.
        before.removeAll(root.filePath(QStringLiteral("D/sub/made")));
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.reason(), reason);
        QCOMPARE(failure.path(), path);
        // A refusal must not look like "not found", which would suggest that the folder is already
        // gone while something still stands at the path.
        QVERIFY(!platform::failedAsNotFound(failure));
    }
    QStringList after;
    QDirIterator again(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                       QDirIterator::Subdirectories);
    while (again.hasNext())
        after.append(again.next());
    // The iterator promises no order, so both lists are sorted before they are compared.
    before.sort();
    after.sort();
    QCOMPARE(after, before);
}

QTEST_MAIN(TestDirectories)
#include "test_directories.moc"
