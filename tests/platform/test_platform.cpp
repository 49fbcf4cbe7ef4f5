// SPDX-License-Identifier: MIT
#include "platform/base/failure.h"
#include "platform/base/numbers.h"
#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/plain_text.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/twips.h"
#include "platform/services/message_box.h"
#include "platform/services/series_progress.h"
#include "platform/setup/display_platform.h"
#include "platform/system/dir_listing.h"
#include "platform/system/directories.h"
#include "platform/system/program_arguments.h"
#include "platform/system/windows_paths.h"
#include "support/folders.h"
#include "support/links.h"
#include "support/system.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcessEnvironment>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>

// Tests the platform layer in one Qt program: number texts, twips, making and removing folders,
// Windows name rules, argument splitting, controls and dialogs. Most test slots have a table slot
// of the same name plus _data and run once per row. Tests that touch the disk work in a fresh
// temporary folder, and several compare its listing before and after a call. Widget tests send
// events to real widgets and share the application's clipboard, palette, override cursor and
// active window, so what one leaves behind can reach the next. Answers that differ between systems
// come from this_system.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order of declaration and finds a table by the slot's name
    // with _data added. A misspelt _data name leaves its test without rows to fetch.
    void textToNumber_data();
    void textToNumber();
    void textToNumberRejects_data();
    void textToNumberRejects();
    void numberToText_data();
    void numberToText();
    void twipsToPixelsNeverWraps_data();
    void twipsToPixelsNeverWraps();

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
    void argumentsAfterDoubleDashAreHiddenFromQt_data();
    void argumentsAfterDoubleDashAreHiddenFromQt();
    void existingPathReason_data();
    void existingPathReason();
    void removeDirectorySaysWhatStandsInTheFoldersPlace_data();
    void removeDirectorySaysWhatStandsInTheFoldersPlace();
    void nothingStandsAt_data();
    void nothingStandsAt();
    void removeDirectoryRemovesOnlyTheMadeFolder_data();
    void removeDirectoryRemovesOnlyTheMadeFolder();

    void checkBoxAssignmentRaisesClickOnce_data();
    void checkBoxAssignmentRaisesClickOnce();
    void checkBoxUserClickTogglesBetweenZeroAndOne();

    void menuItemKeepsItsMarkWhenChosen();

    void textBoxLimitsOnlyTypedText();
    void textBoxKeyPressPassesKeysOn();
    void textBoxPasteInsertsWhatFits_data();
    void textBoxPasteInsertsWhatFits();
    void textBoxHandsOverPastedLines_data();
    void textBoxHandsOverPastedLines();
    void textBoxDropInsertsWhatFits_data();
    void textBoxDropInsertsWhatFits();
    void textBoxDropFromAnotherProgramIsNeverAMove_data();
    void textBoxDropFromAnotherProgramIsNeverAMove();
    void textBoxInputMethodCommitsWhatFits_data();
    void textBoxInputMethodCommitsWhatFits();
    void textBoxKeepsItsSelectionWithoutTheFocus();
    void textBoxTakesAssistiveTextAsTyped_data();
    void textBoxTakesAssistiveTextAsTyped();

    void sortedListKeepsCaseInsensitiveOrder();
    void sortedListOrdersLikeCaseInsensitiveCompare_data();
    void sortedListOrdersLikeCaseInsensitiveCompare();
    void sortedListBatchMergesAndKeepsSelection();
    void sortedListRemovingSelectedLeavesNoSelection();
    void sortedListRemovesManyAtOnce_data();
    void sortedListRemovesManyAtOnce();
    void sortedListAsksForMenuOverAnEntry_data();
    void sortedListAsksForMenuOverAnEntry();
    void sortedListDoubleClickSelectsTheEntry();

    void progressDialogOpensLateAndCancels();
    void progressDialogGivesTheFocusBack_data();
    void progressDialogGivesTheFocusBack();

    void preferredPlatform_data();
    void preferredPlatform();
    void platformPlacesWindows_data();
    void platformPlacesWindows();
    void sortedListKeyboardSelectsAsItMoves_data();
    void sortedListKeyboardSelectsAsItMoves();
    void sortedListFocusFrameDoesNotLookSelected();

    void commandButtonPressedByKeys_data();
    void commandButtonPressedByKeys();

    void progressDialogStaysOnTheScreen_data();
    void progressDialogStaysOnTheScreen();

    void messageBoxShowsPathsWholeAndPlain_data();
    void messageBoxShowsPathsWholeAndPlain();
    void breakAnywhereOnlyBreaksLongRuns();
    void tooltipsShowPathsAsTheyAre_data();
    void tooltipsShowPathsAsTheyAre();
};

// The pixels column is read in two ways. A small figure is a count of inches, which the test turns
// into pixels for the running screen; a figure as large as kFarthestPixels is the final answer,
// with its sign, for distances that must stop at the limit instead of overflowing an int.
void TestPlatform::twipsToPixelsNeverWraps_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("pixels"); // at 1440 twips to the logical inch
    const double farthest = platform::kFarthestPixels;
    QTest::newRow("an inch") << 1440.0 << 1.0;
    QTest::newRow("a negative inch") << -1440.0 << -1.0;
    QTest::newRow("the largest float") << 3.4e38 << farthest;
    QTest::newRow("the lowest float") << -3.4e38 << -farthest;
    QTest::newRow("23 digits") << 99999999999999999999999.0 << farthest;
    // 2^32 pixels at 96 dpi, which an int cast wraps to 0.
    QTest::newRow("2^32 pixels at 96 dpi") << 64424513536.0 << farthest;
    QTest::newRow("the largest double") << DBL_MAX << farthest;
}

void TestPlatform::twipsToPixelsNeverWraps()
{
    QFETCH(double, twips);
    QFETCH(double, pixels);
    // The expectation follows the dpi of the screen the test runs on, so no row depends on the
    // display. At 96 dpi the row of 1440 twips expects lround(1.0 * 96) = 96 and its negative -96,
    // while a row holding kFarthestPixels is compared without scaling.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const int expected =
        std::abs(pixels) < platform::kFarthestPixels ? int(std::lround(pixels * dpi)) : int(pixels);
    QCOMPARE(platform::twipsToPixels(twips), expected);
    // And back: a place far off stays far off, never a small figure.
    const double back = platform::pixelsToTwips(platform::kFarthestPixels);
    // At 96 dpi a pixel is 15 twips, so 1e8 twips stand for about 6.7 million pixels, far wider
    // than a desktop. The check asks for this lower bound and not for an exact round trip.
    QVERIFY(back > 1e8);
}

// What the preview foresees with its cheap checks is what MakeDirectory
// then answers, and where they see nothing, the folder is made.
void TestPlatform::makeDirectoryFailuresForeseen_data()
{
    QTest::addColumn<QString>("name"); // below a fresh folder holding the file "f"
    QTest::addColumn<bool>("foreseen");
    // This row and the next pin the limit from both sides: a name of exactly longestName() units
    // must be made, and one unit more must be refused by the cheap check and by MakeDirectory
    // alike.
    QTest::newRow("the longest name") << QString(this_system::longestName(), u'n') << false;
    QTest::newRow("one unit longer") << QString(this_system::longestName() + 1, u'n') << true;
    QTest::newRow("a folder on the way too long")
        << QString(this_system::longestName() + 1, u'n') + QStringLiteral("/x") << true;
    this_system::addNameOfTooManyBytesRow();
    QTest::newRow("a missing folder on the way") << QStringLiteral("gone/x") << true;
    QTest::newRow("two missing folders on the way") << QStringLiteral("gone/deeper/x") << true;
    QTest::newRow("through a file") << QStringLiteral("f/x") << true;
    QTest::newRow("through a file, deeper") << QStringLiteral("f/a/x") << true;
    // A final separator adds no component of its own: "x/" counts as a new folder x whose parent
    // exists, so nothing is foreseen and the folder is made.
    QTest::newRow("a final separator") << QStringLiteral("x/") << false;
}

// Asks nameTooLongReason first and missingParentReason when that has nothing to say, then lets
// MakeDirectory try the same path. The two sides must agree in both directions: a foreseen reason
// has to be the one thrown, word for word, and no reason has to mean that the call succeeds. For
// "gone/x" the second check gives the text; for "x/" both stay empty and the folder is made.
void TestPlatform::makeDirectoryFailuresForeseen()
{
    QFETCH(QString, name);
    QFETCH(bool, foreseen);
    QTemporaryDir dir;
    // An empty file is enough: it stands where "f/x" and "f/a/x" would need a folder on the way.
    QFile file(dir.filePath(QStringLiteral("f")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The name is added as the row writes it, so on Windows a path with backslashes in front and
    // "/" inside the name reaches the checks.
    const QString path = QDir::toNativeSeparators(dir.path()) + QDir::separator() + name;
    QString reason = platform::nameTooLongReason(path);
    if (reason.isEmpty())
        reason = platform::missingParentReason(path);
    QCOMPARE(!reason.isEmpty(), foreseen);
    try {
        platform::MakeDirectory(path);
        // Reached when MakeDirectory returned. A reason at this point means that the cheap checks
        // refused a path the system accepts, and its text becomes the failure message.
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
    } catch (const platform::Failure& failure) {
        // Wine passes on the Unix file system's answer, read as "not found".
        if (failure.reason() != reason && platform::failedAsNotFound(failure) &&
            !platform::nameTooLongReason(path).isEmpty())
            QSKIP("Wine reports a name too long as a missing file");
        // The skip above needs three things together: the reasons differ, the failure reads as
        // "not found", and the name is too long. Any other mismatch ends in this comparison.
        QCOMPARE(failure.reason(), reason);
    }
}

void TestPlatform::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("whole") << "1" << 1.0;
    QTest::newRow("leading zero") << "01" << 1.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("one point zero") << "1.0" << 1.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("blanks around") << "  12 \t" << 12.0;
    QTest::newRow("point first") << ".25" << 0.25;
    QTest::newRow("point last") << "4." << 4.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent upper, signed") << "25E-1" << 2.5;
    QTest::newRow("negative zero") << "-0" << 0.0;
    QTest::newRow("underflow reads zero") << "1e-400" << 0.0;
    // What a Japanese input method types in its usual full-width mode.
    QTest::newRow("full-width digits") << QStringLiteral("１２") << 12.0;
    // Each full-width character stands for its ASCII counterpart, so the text reads as -1.5E+2,
    // which is -1.5 * 100 = -150.
    QTest::newRow("full-width sign, point and exponent") << QStringLiteral("－１．５Ｅ＋２") << -150.0;
    QTest::newRow("full-width lower-case exponent") << QStringLiteral("２ｅ３") << 2000.0;
    QTest::newRow("full-width plus") << QStringLiteral("＋７") << 7.0;
    QTest::newRow("mixed widths") << QStringLiteral("1２.５") << 12.5;
}

void TestPlatform::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE gives doubles a small relative tolerance, so a result need not match to the last
    // bit. At an expected 0.0 the tolerance is nothing, which makes the rows for "-0" and "1e-400"
    // ask for a true zero, whatever its sign.
    QCOMPARE(platform::TextToNumber(text), expected);
}

// The whole text has to be a number. A valid start is not enough, so the 12 of "12a" and the 1 of
// "1,5" must not be returned. Several rows hold what the C library's strtod takes by itself,
// namely "inf", "nan" and "0x10", so a parser built on it has to sort these out first.
void TestPlatform::textToNumberRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("inner blank") << "1 2";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("point alone") << ".";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("comma as decimal separator") << "1,5";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("hexadecimal") << "0x10";
    // The largest double is about 1.8e308. Past it the text is an error, while the too small
    // "1e-400" in textToNumber_data is accepted as zero.
    QTest::newRow("overflow") << "1e400";
    // Three units are passed on, "1", NUL and "2". A parser that stopped at the NUL would see a
    // valid "1", so the row fails if the text is ever treated as a C string.
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"1\0"
                                                        "2",
                                                        3);
    // Only the full-width forms of a number's own characters read as them.
    QTest::newRow("circled digit") << QStringLiteral("①");
    QTest::newRow("superscript two") << QStringLiteral("²");
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("٣");
    QTest::newRow("full-width comma as decimal separator") << QStringLiteral("１，５");
    QTest::newRow("full-width hexadecimal") << QStringLiteral("０ｘ１０");
    QTest::newRow("full-width infinity") << QStringLiteral("ｉｎｆ");
    // The ideographic blank U+3000 is not trimmed, unlike the ordinary blanks and the tab that
    // textToNumber_data puts around "12".
    QTest::newRow("ideographic blank around") << QStringLiteral("\u3000１２");
    QTest::newRow("minus sign") << QStringLiteral("\u22121");
}

void TestPlatform::textToNumberRejects()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(platform::Failure, (void)platform::TextToNumber(text));
}

void TestPlatform::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("fraction") << 1.5 << "1.5";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("ten thousand") << 10000.0 << "10000";
    QTest::newRow("zero") << 0.0 << "0";
    // A double keeps the sign of -0.0, and printf-style formatting would give "-0". The sign has
    // to be dropped on the way to the text.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fifteen digits") << 999999999999999.0 << "999999999999999";
    QTest::newRow("sixteen digits") << 1e16 << "1E+16";
    QTest::newRow("fifteen significant") << 0.1 + 0.2 << "0.3";
    QTest::newRow("no trailing zeros") << 2.50 << "2.5";
    QTest::newRow("negative fraction") << -2.5 << "-2.5";
}

void TestPlatform::numberToText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(platform::NumberToText(value), expected);
}

// The expected error numbers are taken from this_system, because the same mistake is reported
// under different numbers on different systems.
void TestPlatform::makeDirectoryFails_data()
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
    // The length 8 is given because fromUtf16 would otherwise stop at the NUL, and the row would
    // hold just "new", a name that can be made.
    QTest::newRow("NUL in the name") << QString::fromUtf16(u"new\0tail", 8) << this_system::invalidName();
}

// Calls MakeDirectory for a name inside the Entries tree and expects a Failure that carries three
// things: the system's error number, the path exactly as it was passed in, and a reason that is
// not empty. QFAIL records the failure and leaves the test, so a call that succeeds does not go on
// to the checks below.
void TestPlatform::makeDirectoryFails()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    const Entries entries;

    const QString path = entries.dir.path() + u'/' + name;
    try {
        platform::MakeDirectory(path);
        QFAIL("MakeDirectory did not fail");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.systemError(), error);
        QCOMPARE(failure.path(), path);
        QVERIFY(!failure.reason().isEmpty());
    }
    // A NUL never cuts the path short: nothing named after its first part.
    QVERIFY(!QFileInfo::exists(entries.path(QStringLiteral("new"))));
}

// The parent exists, so one new level is all that is asked for. The case of a missing parent is
// the row "missing/child" in makeDirectoryFails_data.
void TestPlatform::makeDirectoryMakesOneLevel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new"));
    platform::MakeDirectory(path);
    QVERIFY(QFileInfo(path).isDir());
    // A trailing separator names the same folder, which now exists.
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::MakeDirectory(path + u'/'));
}

// The rows take both ends of the low control range, NUL and U+001F, some characters between them,
// and DEL, which stands apart from that range. The last two put the character in front of a final
// separator and into a name below an existing folder, so the name has to be found correctly before
// it is judged.
void TestPlatform::makeDirectoryRefusesControlCharactersInTheName_data()
{
    QTest::addColumn<QString>("name"); // relative to a fresh temporary folder
    QTest::newRow("TAB") << QStringLiteral("a\tb");
    QTest::newRow("CR") << QStringLiteral("a\rb");
    QTest::newRow("LF at the end") << QStringLiteral("name\n");
    QTest::newRow("U+001F") << QStringLiteral("a\x1F");
    QTest::newRow("DEL") << QStringLiteral("a\x7F");
    QTest::newRow("NUL") << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("final separator after it") << QStringLiteral("a\tb/");
    QTest::newRow("inside a new folder's name only") << QStringLiteral("folder/x\ty");
}

// Goes through MakeDirectory and not through the name check alone, to show that the refusal comes
// before anything is made. Whatever the character and its place, the message is the same and the
// path comes back unchanged.
void TestPlatform::makeDirectoryRefusesControlCharactersInTheName()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.path() + u'/' + name;
    try {
        platform::MakeDirectory(path);
        QFAIL("MakeDirectory did not fail");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.reason(), QStringLiteral("フォルダ名に使えない文字が含まれています。"));
        QCOMPARE(failure.path(), path);
    }
    // QDir::Hidden is asked for so that a leftover with a hidden name counts too. Both levels are
    // looked at, because the row "folder/x\ty" would leave its trace inside "folder" and not
    // beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("folder")});
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder")))
                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestPlatform::makeDirectoryInsideAFolderWithAControlCharacter()
{
    // The helper's answer serves as condition and message in one: null where such folders can be
    // made, otherwise the text to show for the skip.
    if (const char* why = this_system::noControlCharacterFolders())
        QSKIP(why);
    // A folder that already has such a name is no new name of the user's.
    QTemporaryDir dir;
    // The tab is in the parent, which is made with QDir and so bypasses the check. The name
    // MakeDirectory has to judge is the plain "new".
    const QString existing = dir.filePath(QStringLiteral("old\tname"));
    QVERIFY(QDir().mkdir(existing));
    platform::MakeDirectory(existing + QStringLiteral("/new"));
    QVERIFY(QFileInfo(existing + QStringLiteral("/new")).isDir());
}

void TestPlatform::removeDirectoryRemovesOnlyEmptyFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("empty folder") << "empty" << true;
    QTest::newRow("folder with a file") << "full" << false;
    QTest::newRow("folder with a folder") << "nested" << false;
    QTest::newRow("file") << "file" << false;
    QTest::newRow("missing") << "missing" << false;
    // The link has to stay, although what it leads to is an empty folder that could be removed by
    // its own name.
    QTest::newRow("link to an empty folder") << "link" << false;
}

// Compares the listing of the root before and after the call. When the removal succeeds exactly
// the one name has to be gone, and when it is refused nothing may have changed. The listing is
// flat, so the file inside "full" is looked for separately.
void TestPlatform::removeDirectoryRemovesOnlyEmptyFolders()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    const Entries entries;
    const QDir& root = entries.root;
    const QStringList before = entries.listed();

    const QString path = root.filePath(name);
    // Stays true unless the catch clause runs, so a call that returns without having removed
    // anything is caught by the listing and not by this flag.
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
    // The filters have to give the same view as entries.listed(). QDir::System matters on Unix,
    // where QDir otherwise leaves out a link whose target is missing.
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), expected);
    QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("full/content"))));
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("target"))).isDir());
}

void TestPlatform::invalidNameReason_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    // The length is counted by hand in UTF-16 units, because a search for the end would stop at a
    // NUL: u"/d/a\0b" has 6 units, of which such a search would keep 4. A wrong count here
    // silently tests another path.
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
    // The refused characters end at DEL. U+0080 opens the second block of Unicode control
    // characters, which the rule leaves alone.
    row("U+0080 is no control character of the rule", u"/d/x\x80", 5, false);
    // Separators at the end go first, and then what follows the last one left is judged.
    // "/d/a\tb//" comes down to the name "a\tb" and is refused, while the next row's "/d\t/name"
    // comes down to "name" and passes, with the tab in a folder on the way.
    row("final separators are no part of the name", u"/d/a\tb//", 8, true);
    row("only the last component counts", u"/d\t/name", 8, false);
    row("nothing after the destination", u"/d/", 3, false);
    row("empty", u"", 0, false);
}

void TestPlatform::invalidNameReason()
{
    QFETCH(QString, path);
    QFETCH(bool, refused);
    QCOMPARE(platform::invalidNameReason(path),
             refused ? QStringLiteral("フォルダ名に使えない文字が含まれています。") : QString());
}

// The second column holds the offending component exactly as it stands in the path and not the
// message. The test works out from its last character which of two messages is due, and also hands
// it to windowsPartReason alone.
void TestPlatform::windowsNameReason_data()
{
    QTest::addColumn<QString>("path");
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
    QTest::newRow("a dot on the way") << R"(C:\d.\new)"
                                      << "d.";
    QTest::newRow("forward separators") << "C:/d /new"
                                        << "d ";
    QTest::newRow("final separator") << R"(C:\d\abc.\)"
                                     << "abc.";
    // Both end in a dot, yet they move through the tree and name no folder, so the rule on final
    // dots must pass over them.
    QTest::newRow(". and .. are no names") << R"(C:\d\.\x\..\new)"
                                           << "";
    QTest::newRow("CON") << R"(C:\d\CON)"
                         << "CON";
    QTest::newRow("lower case") << R"(C:\d\nul)"
                                << "nul";
    // What stands before the first dot decides, without case and without blanks at its end:
    // "Prn.tar.gz" comes down to "Prn" and "con .txt" to "con", and an extension does not free a
    // reserved name.
    QTest::newRow("with an extension") << R"(C:\d\aux.txt)"
                                       << "aux.txt";
    QTest::newRow("with two extensions") << R"(C:\d\Prn.tar.gz)"
                                         << "Prn.tar.gz";
    QTest::newRow("blank before the extension") << R"(C:\d\con .txt)"
                                                << "con .txt";
    QTest::newRow("COM1") << R"(C:\d\COM1)"
                          << "COM1";
    QTest::newRow("LPT9") << R"(C:\d\lpt9)"
                          << "lpt9";
    QTest::newRow("reserved on the way") << R"(C:\NUL\x)"
                                         << "NUL";
    // A single digit from 1 up makes a reserved name, as in COM1 and LPT9. COM0 and COM10 fall on
    // either side of that and are ordinary names, as are names that merely contain a reserved one.
    QTest::newRow("COM0 is a name") << R"(C:\d\COM0)"
                                    << "";
    QTest::newRow("COM10 is a name") << R"(C:\d\COM10)"
                                     << "";
    QTest::newRow("CONSOLE is a name") << R"(C:\d\CONSOLE)"
                                       << "";
    QTest::newRow("xCON is a name") << R"(C:\d\xCON)"
                                    << "";
    QTest::newRow("a drive alone") << R"(C:\)"
                                   << "";
    // In a path that starts with two separators the first two components are the server and the
    // share. Here they are "srv." and "con", which would both be refused as folder names; the next
    // row shows the checks starting again behind them.
    QTest::newRow("server and share are not checked") << R"(\\srv.\con\new)"
                                                      << "";
    QTest::newRow("but the folders below them are") << R"(\\srv\share\new.)"
                                                    << "new.";
    // The final dot would be refused in an ordinary path, but a path that already has the extended
    // prefix passes as it is.
    QTest::newRow("extended paths are the caller's") << R"(\\?\C:\d\abc.)"
                                                     << "";
}

// Derives the expected message from the refused part. A final dot or blank means a name Windows
// would change; anything else in the table is a reserved name, so "con .txt", which ends in "t",
// gets the second message. Afterwards windowsPartReason is asked about the part alone and must
// agree, which ties the check of a whole path to the check of one component.
void TestPlatform::windowsNameReason()
{
    QFETCH(QString, path);
    QFETCH(QString, refused);
    const QString reason = platform::windowsNameReason(path);
    if (refused.isEmpty()) {
        QCOMPARE(reason, QString());
        return;
    }
    const bool changed = refused.endsWith(u'.') || refused.endsWith(u' ');
    QCOMPARE(reason, changed ? QStringLiteral("フォルダ名の最後に「.」や空白は使えません。")
                             : QStringLiteral("Windows が予約している名前です。"));
    QCOMPARE(platform::windowsPartReason(refused), reason);
}

// Behind the extended prefix Windows takes a path literally, so what it would normally tidy up has
// to be done before the prefix is added: forward, doubled and final separators, "." and "..". In
// C:\d\.\x\..\new the "." falls away and ".." takes x with it, which leaves C:\d\new.
void TestPlatform::extendedLengthPath_data()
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
    // The root keeps its final separator, unlike the folders above. Without it "C:" would mean the
    // current folder of the drive and not its top.
    QTest::newRow("root") << R"(C:\)"
                          << R"(\\?\C:\)";
    // For a share the two leading separators are replaced by the prefix and "UNC", so the server's
    // name follows a single separator.
    QTest::newRow("share") << R"(\\srv\share\d\new)"
                           << R"(\\?\UNC\srv\share\d\new)";
    QTest::newRow("share, forward") << "//srv/share/d/"
                                    << R"(\\?\UNC\srv\share\d)";
    // A prefixed path and the device path in the next row come back unchanged, so a second call
    // does no harm and a final dot put there on purpose is kept.
    QTest::newRow("already extended") << R"(\\?\C:\d\x.)"
                                      << R"(\\?\C:\d\x.)";
    QTest::newRow("device") << R"(\\.\COM1)"
                            << R"(\\.\COM1)";
    // The prefix needs a complete path. "d\new" and the drive-relative "C:new" both depend on a
    // current folder, so they are left as they are.
    QTest::newRow("relative") << R"(d\new)"
                              << R"(d\new)";
    QTest::newRow("drive-relative") << "C:new"
                                    << "C:new";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPlatform::extendedLengthPath()
{
    QFETCH(QString, path);
    QFETCH(QString, extended);
    QCOMPARE(platform::extendedLengthPath(path), extended);
}

void TestPlatform::makeDirectoryAppliesWindowsNameRulesOnWindowsOnly_data()
{
    QTest::addColumn<QString>("name"); // relative to a fresh temporary folder
    QTest::newRow("final dot") << "abc.";
    QTest::newRow("final blank") << "abc ";
    QTest::newRow("CON") << "CON";
    QTest::newRow("NUL") << "NUL";
    QTest::newRow("aux.txt") << "aux.txt";
    QTest::newRow("COM1") << "com1";
}

// One flag decides which half has to happen. With the rules in force MakeDirectory must throw,
// with the very text invalidNameReason gives, and the temporary folder must stay empty. Without
// them the same names are ordinary and the folder is made under exactly the name asked for.
void TestPlatform::makeDirectoryAppliesWindowsNameRulesOnWindowsOnly()
{
    QFETCH(QString, name);
    // Names Windows would change ("abc.") or reserves ("CON") are refused.
    const bool kWindowsNameRules = this_system::appliesWindowsNameRules();
    QTemporaryDir dir;
    const QString path = dir.path() + u'/' + name;
    // invalidNameReason applies the Windows rules by itself where they hold, so its answer has to
    // change with the system, unlike that of windowsNameReason, whose table is the same
    // everywhere.
    QCOMPARE(platform::invalidNameReason(path).isEmpty(), !kWindowsNameRules);
    try {
        platform::MakeDirectory(path);
        // Reached when the folder was made, which is right just where the rules do not apply.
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

// The classic limit on Windows is 260 characters for a path. Three names of 100 characters and
// their separators add 303 to the temporary folder's own path, so the deepest one is past that
// limit wherever the temporary folder lies, and each folder function has to cope with it.
void TestPlatform::pathsPastTheOldLimitWork()
{
    // Three folders of 100 characters: the deepest path is past 300.
    QTemporaryDir dir;
    QStringList paths;
    QString path = dir.path();
    for (const char letter : {'a', 'b', 'c'}) {
        // The path grows by one level per turn, so the list holds parents before their children.
        // The folders are made from front to back and removed from back to front, since
        // MakeDirectory makes one level and RemoveDirectory takes empty folders.
        path += u'/' + QString(100, QLatin1Char(letter));
        paths.append(path);
    }
    QVERIFY(path.size() > 300);
    for (const QString& folder : std::as_const(paths))
        platform::MakeDirectory(folder);
    QVERIFY(QFileInfo(path).isDir());
    platform::requireListable(path);
    QVERIFY(!platform::existingPathReason(path).isEmpty());
    QVERIFY(!platform::nothingStandsAt(path));
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::MakeDirectory(path));
    // The outermost folder still holds the second one. The refusal has to come from that, and the
    // removals below must still find all three folders.
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::RemoveDirectory(paths.first()));
    for (auto folder = paths.crbegin(); folder != paths.crend(); ++folder)
        platform::RemoveDirectory(*folder);
    QVERIFY(platform::nothingStandsAt(path));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestPlatform::argumentsAfterDoubleDashAreHiddenFromQt_data()
{
    // The arguments after the program; how many of them Qt is shown; which
    // of those it takes (by index) as its own; what the program reads then.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QStringList>("left");
    // The indexes count the program as 0, so "-style" is 1, "fusion" is 2 and "sub" is 3. All four
    // are shown, Qt takes 1 and 2, and the program is left with its own name and "sub".
    QTest::newRow("no --") << QStringList{"-style", "fusion", "sub"} << 4 << QList<int>{1, 2}
                           << QStringList{"quillendar", "sub"};
    // Qt sees the program's name alone, hence the 1. The "--" and what follows it are hidden, but
    // both come back in what the program reads.
    QTest::newRow("Qt's option after --")
        << QStringList{"--", "-reverse"} << 1 << QList<int>{} << QStringList{"quillendar", "--", "-reverse"};
    // Two are shown, the program and "-reverse", and Qt takes the one at index 1. "-qwindowtitle"
    // would be an option of Qt's too, but behind "--" it is a plain argument and must survive
    // together with "x".
    QTest::newRow("Qt's before, a folder after")
        << QStringList{"-reverse", "--", "-qwindowtitle", "x"} << 2 << QList<int>{1}
        << QStringList{"quillendar", "--", "-qwindowtitle", "x"};
    QTest::newRow("only the first -- counts")
        << QStringList{"--", "--"} << 1 << QList<int>{} << QStringList{"quillendar", "--", "--"};
}

// Builds an argv like the one main receives, splits it, plays Qt's part on the shown arguments,
// and then checks what the program is left with. The texts are compared in full before Qt's part,
// so all() has to give the arguments including those that are hidden.
void TestPlatform::argumentsAfterDoubleDashAreHiddenFromQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, shown);
    QFETCH(QList<int>, taken);
    QFETCH(QStringList, left);
    arguments.prepend(QStringLiteral("quillendar"));
    // These byte arrays own the characters that argv points to, so they have to live as long as
    // the split is used. They are kept apart from the pointers because argv needs writable char*
    // entries.
    std::vector<QByteArray> texts;
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    // The argv of main ends with a null pointer behind the counted entries, and the size passed
    // below does not count it.
    argv.push_back(nullptr);

    platform::ProgramArguments split(int(arguments.size()), argv.data());
    QCOMPARE(split.all(), arguments);
    QCOMPARE(split.qtArgc(), shown);
    // Qt removes what it takes and moves the rest up, as QApplication does.
    int kept = 0;
    // Moves the kept entries up in place. kept is never ahead of i, so an entry is written to a
    // place that has been read already. With 1 and 2 taken out of four, entry 0 stays, entry 3
    // moves to 1, and kept ends at 2.
    for (int i = 0; i < split.qtArgc(); ++i) {
        if (!taken.contains(i))
            split.qtArgv()[kept++] = split.qtArgv()[i];
    }
    // Terminator and count are both brought up to date, through the references the split hands
    // out. leftByQt reads the shown part as it stands now and puts the hidden arguments behind it.
    split.qtArgv()[kept] = nullptr;
    split.qtArgc() = kept;
    QCOMPARE(split.leftByQt(), left);
}

void TestPlatform::existingPathReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken"); // whether MakeDirectory fails with "exists" there
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("file") << "file" << true;
    QTest::newRow("dangling link") << "dangling" << true;
    QTest::newRow("link to a folder") << "link" << true;
    QTest::newRow("nothing") << "new" << false;
    QTest::newRow("under a missing folder") << "missing/new" << false;
    // A folder of the name "folder" does stand there. Cut at the NUL, the path would be reported
    // as taken.
    QTest::newRow("NUL after an existing name") << QString::fromUtf16(u"folder\0tail", 11) << false;
}

// Where something stands, the answer has to be the text MakeDirectory throws for the same path.
// Where nothing does it has to be empty, also below a missing folder, where MakeDirectory would
// fail for another reason than an existing name.
void TestPlatform::existingPathReason()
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

void TestPlatform::removeDirectorySaysWhatStandsInTheFoldersPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // A link gets a text of its own, so the user learns that it is no folder even if it leads to
    // one. Both texts are handed to the helper so that its rows expect the same wording.
    const QString notAFolder = QStringLiteral("フォルダではありません。");
    const QString link = QStringLiteral("フォルダではなくシンボリックリンクです。");
    QTest::newRow("a file") << "file" << notAFolder;
    this_system::addEntriesThatAreNoFolderRows(notAFolder, link);
}

void TestPlatform::removeDirectorySaysWhatStandsInTheFoldersPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const Entries entries;
    const QDir& root = entries.root;
    this_system::makeEntriesThatAreNoFolder(root.path());
    // The listing is taken after the additional entries are made. Taken earlier, it would lack
    // them and the comparison at the end would report them as changes.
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
    // The folder behind the link has to survive as well as the link itself, so the refusal must
    // not have reached through the link.
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("target"))).isDir());
}

void TestPlatform::nothingStandsAt_data()
{
    // Two questions are kept apart here: whether nothing stands at a path, and whether
    // RemoveDirectory's failure there reads as "not found". They agree in the first five rows, but
    // below a file the first answer is false on every system and the second depends on the system.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("nothing");
    QTest::addColumn<bool>("notFound"); // how RemoveDirectory fails there
    QTest::newRow("nothing there") << "missing" << true << true;
    QTest::newRow("not even the parent") << "missing/inner" << true << true;
    QTest::newRow("a folder") << "full" << false << false;
    QTest::newRow("a file") << "file" << false << false;
    // The link itself takes up the name. A check that followed it, as QFileInfo::exists does,
    // would report the place as free.
    QTest::newRow("a link that leads nowhere") << "dangling" << false << false;
    // Windows reports "path not found" below a file; nothing stands there
    // all the same, since the file is in the way.
    QTest::newRow("below a file") << "file/inner" << false << this_system::belowAFileIsNotFound();
}

// The rows are chosen so that RemoveDirectory has to fail on each of them: "full" is not empty,
// and the others name a file, a link or nothing at all. A call that returns is therefore an error,
// and the kind of failure is what is compared.
void TestPlatform::nothingStandsAt()
{
    QFETCH(QString, name);
    QFETCH(bool, nothing);
    QFETCH(bool, notFound);
    const Entries entries;
    const QString path = entries.path(name);

    QCOMPARE(platform::nothingStandsAt(path), nothing);
    try {
        platform::RemoveDirectory(path);
        QFAIL("removed");
    } catch (const platform::Failure& failure) {
        QCOMPARE(platform::failedAsNotFound(failure), notFound);
    }
    // The empty path must answer false, although no entry can have that name.
    QVERIFY(!platform::nothingStandsAt(QString()));
}

void TestPlatform::removeDirectoryRemovesOnlyTheMadeFolder_data()
{
    // The test compares this text to decide how to rearrange the tree, partly by its start and
    // end: "replaced by a filled one" goes through the "replaced" branch and then its inner one. A
    // text that matches no branch behaves like "nothing", so a wording changed here has to be
    // changed there as well.
    QTest::addColumn<QString>("since");   // what happened after D/sub/made was made
    QTest::addColumn<bool>("identified"); // whether the removal is given its identity
    QTest::addColumn<QString>("reason");  // why it was left, or empty when removed

    const QString notMade = QStringLiteral("作成したフォルダではありません。");
    const QString linkOnTheWay = QStringLiteral("パスの途中にシンボリックリンクがあります。");
    QTest::newRow("nothing") << "nothing" << true << "";
    // The folder in the place is empty and could be removed, so the identity alone shows that it
    // is another one than the folder that was made.
    QTest::newRow("moved away, an empty folder in its place") << "replaced" << true << notMade;
    // Without an identity there is nothing to tell them apart by.
    QTest::newRow("an empty folder in its place, identity unknown") << "replaced" << false << "";
    // Not removable either way: the plainer reason, as before.
    QTest::newRow("moved away, a filled folder in its place")
        << "replaced by a filled one" << true << QStringLiteral("フォルダが空ではありません。");
    // "elsewhere" has an empty folder "made" of its own. Through the link the old path leads to
    // that one, which must be left alone even when no identity is known to tell them apart.
    QTest::newRow("sub replaced by a link to a folder with an empty made")
        << "sub is a link elsewhere" << true << linkOnTheWay;
    QTest::newRow("sub replaced by a link, identity unknown")
        << "sub is a link elsewhere" << false << linkOnTheWay;
    // Through a link only to the very folder that was made.
    QTest::newRow("sub moved, a link to it in its place") << "sub is a link to itself" << true << "";
    QTest::newRow("sub moved, a link to it in its place, identity unknown")
        << "sub is a link to itself" << false << linkOnTheWay;
    // Here the link was on the way before the folder was made, so the identity confirms that the
    // path still leads to the same folder.
    QTest::newRow("made through a link that is still there") << "made through a link" << true << "";
    QTest::newRow("the made folder moved, a link to it in its place")
        << "made is a link to itself" << true << QStringLiteral("フォルダではなくシンボリックリンクです。");
}

// Makes D/sub/made, rearranges the tree as the row says, lists it, and calls RemoveDirectory with
// or without the identity that MakeDirectory returned. After a refusal both listings have to be
// equal. After a removal exactly one folder may be gone, and "really" names where it stood, which
// differs from the path when a link is on the way.
void TestPlatform::removeDirectoryRemovesOnlyTheMadeFolder()
{
    QFETCH(QString, since);
    QFETCH(bool, identified);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("D/sub")));
    QVERIFY(root.mkpath(QStringLiteral("elsewhere/made")));
    const QString path = QDir::toNativeSeparators(root.filePath(QStringLiteral("D/sub/made")));
    const auto link = [&](const char* target, const char* at) {
        return makeFolderLink(root.filePath(QString::fromLatin1(target)),
                              root.filePath(QString::fromLatin1(at)));
    };
    // Where the made folder itself stands when it is removed.
    QString really = QStringLiteral("D/sub/made");
    // This rearrangement comes before the folder is made, since the path has to lead through the
    // link from the start. The new folder then stands in D/kept.
    if (since == u"made through a link") {
        QVERIFY(root.rename(QStringLiteral("D/sub"), QStringLiteral("D/kept")));
        if (!link("D/kept", "D/sub"))
            QSKIP("no symbolic link can be made here");
        really = QStringLiteral("D/kept/made");
    }
    const platform::FolderIdentity made = platform::MakeDirectory(path);
    // Without a known identity the rows marked as identified would pass the same thing as the
    // others and prove nothing.
    QVERIFY(made.known);

    if (since.startsWith(u"replaced")) {
        // The made folder is moved and not deleted. As long as it exists its identity cannot pass
        // to the new folder of the old name, so the two are sure to differ.
        QVERIFY(root.rename(QStringLiteral("D/sub/made"), QStringLiteral("D/sub/moved")));
        QVERIFY(root.mkdir(QStringLiteral("D/sub/made")));
        if (since.endsWith(u"filled one")) {
            QFile file(root.filePath(QStringLiteral("D/sub/made/keep.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    } else if (since == u"sub is a link elsewhere") {
        // The made folder goes along inside D/sub and now stands in D/kept. The path itself still
        // resolves, but through the link to another folder.
        QVERIFY(root.rename(QStringLiteral("D/sub"), QStringLiteral("D/kept")));
        if (!link("elsewhere", "D/sub"))
            QSKIP("no symbolic link can be made here");
    } else if (since == u"sub is a link to itself") {
        QVERIFY(root.rename(QStringLiteral("D/sub"), QStringLiteral("D/kept")));
        if (!link("D/kept", "D/sub"))
            QSKIP("no symbolic link can be made here");
        really = QStringLiteral("D/kept/made");
    } else if (since == u"made is a link to itself") {
        QVERIFY(root.rename(QStringLiteral("D/sub/made"), QStringLiteral("D/sub/moved")));
        if (!link("D/sub/moved", "D/sub/made"))
            QSKIP("no symbolic link can be made here");
    }
    QStringList before;
    // Lists the whole tree, with QDir::System for links that lead nowhere. Without the flag to
    // follow links the iterator does not enter them, so a folder is not found a second time
    // through a link.
    QDirIterator all(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        before.append(all.next());

    try {
        // A default FolderIdentity stands for an unknown one, so the call has to rely on the path
        // alone.
        platform::RemoveDirectory(path, identified ? made : platform::FolderIdentity{});
        QVERIFY2(reason.isEmpty(), "removed");
        // removeOne answers false when the entry is not in the list, so this also shows that the
        // folder had been listed at the place the test expects.
        QVERIFY(before.removeOne(root.filePath(really)));
        // Where a link to a folder lists as a folder (Wine), the made folder
        // was listed through the link as well.
        before.removeAll(root.filePath(QStringLiteral("D/sub/made")));
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.reason(), reason);
        QCOMPARE(failure.path(), path);
        // In each refused case something does stand at the path, so the failure must not read as
        // if the folder were already gone.
        QVERIFY(!platform::failedAsNotFound(failure));
    }
    QStringList after;
    QDirIterator again(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                       QDirIterator::Subdirectories);
    while (again.hasNext())
        after.append(again.next());
    // QDirIterator promises no order, so both lists are sorted before they are compared.
    before.sort();
    after.sort();
    QCOMPARE(after, before);
}

void TestPlatform::checkBoxAssignmentRaisesClickOnce_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("clicks");
    QTest::newRow("0 to 1") << 0 << 1 << 1;
    QTest::newRow("1 to 0") << 1 << 0 << 1;
    QTest::newRow("0 to 2") << 0 << 2 << 1;
    QTest::newRow("2 to 0") << 2 << 0 << 1;
    // Assigning the value the box already has must stay silent, for the third state 2 as well as
    // for 0.
    QTest::newRow("same value 0") << 0 << 0 << 0;
    QTest::newRow("same value 2") << 2 << 2 << 0;
}

void TestPlatform::checkBoxAssignmentRaisesClickOnce()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, clicks);
    platform::CheckBox box(QStringLiteral("box"));
    // The starting value is set before the handler is connected, so a Click raised by this
    // assignment is not counted.
    box.setValue(from);
    // No row uses -1, so a handler that never ran cannot pass for one that saw the right value.
    int valueSeenInHandler = -1;
    int raised = 0;
    connect(&box, &platform::CheckBox::Click, this, [&] {
        ++raised;
        valueSeenInHandler = box.value();
    });
    box.setValue(to);
    // The handler has run, with the new value, before setValue returned.
    QCOMPARE(raised, clicks);
    if (clicks)
        QCOMPARE(valueSeenInHandler, to);
    QCOMPARE(box.value(), to);
}

// A click in the third state leads to 1, and from there the clicks alternate: 2, 1, 0, 1. The spy
// is attached after setValue(2), so the three Clicks counted are those of the user.
void TestPlatform::checkBoxUserClickTogglesBetweenZeroAndOne()
{
    platform::CheckBox box(QStringLiteral("box"));
    box.setValue(2);
    QSignalSpy clicks(&box, &platform::CheckBox::Click);
    box.click();
    QCOMPARE(box.value(), 1);
    box.click();
    QCOMPARE(box.value(), 0);
    box.click();
    QCOMPARE(box.value(), 1);
    QCOMPARE(clicks.count(), 3);
}

// A checkable QAction normally flips its mark when it is triggered. This item has to leave it
// alone, so that the handler sees the old mark and decides for itself: an unmarked item is still
// unmarked in the handler and afterwards, and a marked one still marked.
void TestPlatform::menuItemKeepsItsMarkWhenChosen()
{
    QObject owner;
    platform::MenuItem item(QStringLiteral("item"), &owner);
    QSignalSpy clicks(&item, &platform::MenuItem::Click);
    // Starts as true so that the false found later shows that the handler has run. Before the
    // second trigger it is false, which makes the expected true telling in the same way.
    bool markInHandler = true;
    connect(&item, &platform::MenuItem::Click, this, [&] { markInHandler = item.checkMark(); });
    item.trigger();
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!markInHandler);
    QVERIFY(!item.isChecked());
    item.setCheckMark(true);
    item.trigger();
    QVERIFY(markInHandler);
    QVERIFY(item.isChecked());
}

// The limit of 4 holds for keys and not for setText. Typing "123456" stops at "1234", and a text
// of seven set by code stays whole. Backspace then leaves six, still over the limit, and nothing
// more is cut. With everything selected a typed "9" fits, because the text it replaces makes room
// first.
void TestPlatform::textBoxLimitsOnlyTypedText()
{
    platform::TextBox box;
    box.setMaxTypedLength(4);
    QTest::keyClicks(&box, QStringLiteral("123456"));
    QCOMPARE(box.text(), QStringLiteral("1234"));
    // Code may set more than the limit, and the user can still shorten it.
    box.setText(QStringLiteral("1234567"));
    QCOMPARE(box.text(), QStringLiteral("1234567"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("123456"));
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("9"));
    QCOMPARE(box.text(), QStringLiteral("9"));
}

// Each key is announced with its character code before or instead of changing the text: "a" and
// "b" arrive as such, and Return as 13, the carriage return, without adding anything. Once the box
// is locked, a typed letter no longer changes its text.
void TestPlatform::textBoxKeyPressPassesKeysOn()
{
    platform::TextBox box;
    QList<int> codes;
    connect(&box, &platform::TextBox::KeyPress, this, [&](int code) { codes.append(code); });
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(codes, (QList<int>{'a', 'b', 13}));
    QCOMPARE(box.text(), QStringLiteral("ab"));
    box.setLocked(true);
    QTest::keyClicks(&box, QStringLiteral("c"));
    QCOMPARE(box.text(), QStringLiteral("ab"));
}

namespace {

// Text with a character outside the BMP: a surrogate pair, two UTF-16 units.
const QString kPair = QString::fromUcs4(U"\U0001F600");

// The box as a case starts it: the text, then the selection or the cursor
// at the end when nothing is selected.
void prepare(platform::TextBox& box, const QString& text, bool selectAll)
{
    // The text has to be set first, since QLineEdit drops the selection and moves the cursor when
    // its text is set.
    box.setText(text);
    if (selectAll)
        box.selectAll();
    else
        box.end(false);
}

} // namespace

void TestPlatform::textBoxPasteInsertsWhatFits_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    struct Case {
        const char* name;
        QString text;
        bool selectAll;
        QString clipboard;
        QString expected;
    };
    // The limit is 4 UTF-16 units, and a selection counts as room. "1" leaves three, so "234567"
    // adds "234". The pair needs two units: behind "12" and "3" one is left, so it is dropped
    // whole and not cut in half, while pasted directly behind "12" it fills the box and the "3"
    // after it is lost. A text already over the limit takes nothing and keeps its length.
    const QList<Case> cases = {
        {"too long for an empty box", "", false, "1e308", "1e30"},
        {"three left", "1", false, "234567", "1234"},
        {"replacing the selection", "1234", true, "98765", "9876"},
        {"a pair with one unit left", "12", false, "3" + kPair, "123"},
        {"a pair with two units left", "12", false, kPair + "3", "12" + kPair},
        {"full box", "1234", false, "5", "1234"},
        {"longer text that code set", "123456", false, "7", "123456"},
    };
    // Each case runs once for each way of pasting, since keys and menu can reach the box by
    // different routes. The way is part of the row's name, so a failure shows which route it was.
    for (const char* way : {"Ctrl+V", "Shift+Insert", "context menu"})
        for (const Case& c : cases)
            QTest::addRow("%s, %s", way, c.name)
                << QString::fromLatin1(way) << c.text << c.selectAll << c.clipboard << c.expected;
}

// Puts the text on the real clipboard and pastes it by one of three ways, with the same result
// expected from each. The box is shown first, as the context menu opens at a place on the screen.
void TestPlatform::textBoxPasteInsertsWhatFits()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    platform::TextBox box;
    box.setMaxTypedLength(4);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    prepare(box, text, selectAll);
    QGuiApplication::clipboard()->setText(clipboard);
    if (way == u"Ctrl+V") {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &event);
        // The menu is still open when the event returns, so it can be found as a child of the box
        // and its action triggered from here.
        auto* menu = box.findChild<QMenu*>();
        QVERIFY(menu);
        QAction* paste = nullptr;
        // The entry is found by its label. Its text can carry the shortcut behind a tab, so the
        // part before the tab is compared, and the label is fetched in QLineEdit's translation to
        // match whatever language is loaded.
        for (QAction* action : menu->actions())
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                paste = action;
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    }
    QCOMPARE(box.text(), expected);
}

// What counts is whether there is more than one line of content. "a\r\nb\r\n" has two and is
// handed over, while the single line break behind "a" opens no second line, so that text is pasted
// as usual.
void TestPlatform::textBoxHandsOverPastedLines_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("handedOver");
    for (const char* way : {"Ctrl+V", "Shift+Insert", "context menu"}) {
        QTest::addRow("%s, two lines", way) << QString::fromLatin1(way) << "a\nb" << true;
        QTest::addRow("%s, CR LF lines", way) << QString::fromLatin1(way) << "a\r\nb\r\n" << true;
        QTest::addRow("%s, one line and its line break", way) << QString::fromLatin1(way) << "a\r\n" << false;
        QTest::addRow("%s, one line", way) << QString::fromLatin1(way) << "a" << false;
    }
}

void TestPlatform::textBoxHandsOverPastedLines()
{
    QFETCH(QString, way);
    QFETCH(QString, clipboard);
    QFETCH(bool, handedOver);
    platform::TextBox box;
    // The box is told to hand over several lines, and no typing limit is set, so whatever is
    // pasted as one line goes in whole.
    box.setHandsOverLines(true);
    box.setText(QStringLiteral("kept"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy lines(&box, &platform::TextBox::multiLinePasted);
    QGuiApplication::clipboard()->setText(clipboard);
    if (way == u"Ctrl+V") {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &event);
        auto* menu = box.findChild<QMenu*>();
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                action->trigger();
        menu->close();
    }
    // The signal is raised once for a paste of several lines and not at all otherwise. It carries
    // the clipboard's text unchanged, with its CR LF, and the box keeps what it had. In the other
    // case the clipboard is added behind "kept", including the line break of "a\r\n".
    QCOMPARE(lines.size(), handedOver ? 1 : 0);
    if (handedOver) {
        QCOMPARE(lines.at(0).at(0).toString(), clipboard);
        QCOMPARE(box.text(), QStringLiteral("kept"));
    } else {
        QCOMPARE(box.text(), QStringLiteral("kept") + clipboard);
    }
}

void TestPlatform::textBoxDropInsertsWhatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("too long for an empty box") << "" << false << "1e308"
                                               << "1e30" << true;
    QTest::newRow("two left") << "12" << false << "345"
                              << "1234" << true;
    // A drop lands where it is dropped and replaces no selection.
    QTest::newRow("a selection stays") << "12" << true << "345"
                                       << "1234" << true;
    // One unit is left and the pair needs two, so nothing can go in. The drop then has to be
    // refused and not accepted with an empty result, and so does one on a full box.
    QTest::newRow("a pair with one unit left") << "123" << false << kPair << "123" << false;
    QTest::newRow("full box") << "1234" << false << "5"
                              << "1234" << false;
}

// Sends the two events of a drag by hand, an enter and then a drop, at a point right of the text
// so that the dropped text lands at its end. A selection made beforehand must not be replaced:
// "12" with everything selected still becomes "1234".
void TestPlatform::textBoxDropInsertsWhatFits()
{
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);
    QFETCH(bool, accepted);
    platform::TextBox box;
    box.setMaxTypedLength(4);
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    prepare(box, text, selectAll);
    QMimeData data;
    data.setText(dropped);
    // At the right edge, after the text, as a drag that enters first.
    const QPointF end(box.width() - 4, box.height() / 2);
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
    QCOMPARE(box.text(), expected);
    // The acceptance is what the source of the drag learns, so it has to say whether anything was
    // taken. A text cut to what fits counts as taken.
    QCOMPARE(drop.isAccepted(), accepted);
}

// A source that is told "move" deletes its own copy, which would lose text in another program. The
// box therefore answers with a copy where one is offered, even if Shift proposes a move, with a
// link where there is no copy, and refuses when a move is all there is, leaving the "a" alone.
void TestPlatform::textBoxDropFromAnotherProgramIsNeverAMove_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("shift"); // Shift proposes a move
    QTest::addColumn<int>("action"); // what the source is told; IgnoreAction when refused
    QTest::addColumn<QString>("expected");
    const int copy = Qt::CopyAction;
    const int move = Qt::MoveAction;
    const int link = Qt::LinkAction;
    // A limit of 0 means none. The rule on moves has to hold with and without a limit, so each
    // offer is tried in both states of the box.
    for (const int limit : {0, 4}) {
        const char* kind = limit ? "limited" : "unlimited";
        QTest::addRow("%s, move proposed", kind) << limit << (copy | move | link) << true << copy << "ab";
        QTest::addRow("%s, move or link", kind) << limit << (move | link) << true << link << "ab";
        QTest::addRow("%s, move only", kind) << limit << move << false << int(Qt::IgnoreAction) << "a";
        QTest::addRow("%s, copy proposed", kind) << limit << (copy | move) << false << copy << "ab";
    }
}

void TestPlatform::textBoxDropFromAnotherProgramIsNeverAMove()
{
    QFETCH(int, limit);
    QFETCH(int, offered);
    QFETCH(bool, shift);
    QFETCH(int, action);
    QFETCH(QString, expected);
    platform::TextBox box;
    box.setMaxTypedLength(limit);
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    prepare(box, QStringLiteral("a"), false);
    QMimeData data;
    data.setText(QStringLiteral("b"));
    // No QDrag of this program: the source is another program.
    const QPointF end(box.width() - 4, box.height() / 2);
    const Qt::DropActions actions(offered);
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QDragEnterEvent enter(end.toPoint(), actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&box, &enter);
    // Already the enter event must not promise a move, because the source may show it to the user.
    // Refusing the drag at this point is allowed too.
    QVERIFY(!enter.isAccepted() || enter.dropAction() != Qt::MoveAction);
    QDropEvent drop(end, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&box, &drop);
    // A refused drop can still carry a proposed action, so the action counts when the event was
    // accepted and otherwise stands for IgnoreAction.
    QCOMPARE(int(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction), action);
    QCOMPARE(box.text(), expected);
}

// An assistive technology (AT-SPI's EditableText, UI Automation's value
// pattern) enters text through the same lock and limit as typing.
void TestPlatform::textBoxTakesAssistiveTextAsTyped_data()
{
    // insert uses the start alone, replace and delete the range from start up to but not including
    // end, and value neither of them.
    QTest::addColumn<QString>("way"); // insert, replace, value, delete
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("expected");
    QTest::newRow("insert past the limit") << "insert" << 4 << false << "" << 0 << 0 << "123456"
                                           << "1234";
    QTest::newRow("insert into a full box") << "insert" << 4 << false << "1234" << 2 << 2 << "9"
                                            << "1234";
    // Two units are free, so "abc" is cut to "ab", and it goes in at position 1 between the two
    // digits.
    QTest::newRow("insert in the middle") << "insert" << 4 << false << "12" << 1 << 1 << "abc"
                                          << "1ab2";
    QTest::newRow("replace past the limit") << "replace" << 4 << false << "0" << 0 << 1 << "1e308"
                                            << "1e30";
    // Taking out "23" leaves two units of room, so "xyz" is cut to "xy" between "1" and "4". The
    // room is counted after the replaced part is gone.
    QTest::newRow("replace a part") << "replace" << 4 << false << "1234" << 1 << 3 << "xyz"
                                    << "1xy4";
    QTest::newRow("the value past the limit") << "value" << 4 << false << "0" << 0 << 0 << "123456"
                                              << "1234";
    QTest::newRow("a pair that does not fit") << "insert" << 4 << false << "123" << 3 << 3 << kPair << "123";
    QTest::newRow("no limit") << "insert" << 0 << false << "a" << 1 << 1 << "123456"
                              << "a123456";
    QTest::newRow("delete") << "delete" << 4 << false << "1234" << 1 << 3 << ""
                            << "14";
    // Each of the four ways has to respect the lock, deleting included, although a deletion could
    // not break the limit.
    for (const char* way : {"insert", "replace", "value", "delete"})
        QTest::addRow("%s into a locked box", way) << way << 4 << true << "0" << 0 << 1 << "12"
                                                   << "0";
}

// Works on the box through its accessible interface as a screen reader or a voice input would. The
// interface belongs to Qt's accessibility cache, so it is not deleted here. Its editable part is
// asked for first and checked, since a null pointer would mean that the box offers no such way in.
void TestPlatform::textBoxTakesAssistiveTextAsTyped()
{
    QFETCH(QString, way);
    QFETCH(int, limit);
    QFETCH(bool, locked);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, incoming);
    QFETCH(QString, expected);
    platform::TextBox box;
    box.setMaxTypedLength(limit);
    box.setText(text);
    box.setLocked(locked);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible);
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    QVERIFY(editable);
    QVERIFY(accessible->textInterface());
    // A locked box has to say so, so that an assistive program can tell the user before trying to
    // change it.
    QCOMPARE(accessible->state().readOnly, locked);
    if (way == u"insert")
        editable->insertText(start, incoming);
    else if (way == u"replace")
        editable->replaceText(start, end, incoming);
    else if (way == u"delete")
        editable->deleteText(start, end);
    else
        accessible->setText(QAccessible::Value, incoming);
    // Box, accessible value and character count have to agree afterwards, so that text cut off or
    // refused is not read out as if it were there. The count is in UTF-16 units, like the limit.
    QCOMPARE(box.text(), expected);
    QCOMPARE(accessible->text(QAccessible::Value), expected);
    QCOMPARE(accessible->textInterface()->characterCount(), int(expected.size()));
}

void TestPlatform::textBoxInputMethodCommitsWhatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll"); // as Tab leaves the box
    QTest::addColumn<QStringList>("preedits");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    // These are the stages of one composition, each replacing the one before it, and not five
    // separate inputs. The stages may run past the limit of 4, and the commit is what gets cut.
    const QStringList five{"１", "１２", "１２３", "１２３４", "１２３４５"};
    QTest::newRow("full box, a fifth character") << "1234" << false << QStringList{"５"} << "５"
                                                 << "1234"
                                                 << "";
    QTest::newRow("empty box, five characters") << "" << false << five << "１２３４５"
                                                << "１２３４"
                                                << "";
    QTest::newRow("full box selected, five characters") << "1234" << true << five << "１２３４５"
                                                        << "１２３４"
                                                        << "";
    // Two units are free, so of the three composed characters the first two are committed.
    // Full-width digits are one UTF-16 unit each.
    QTest::newRow("two left, three composed")
        << "12" << false << QStringList{"３", "３４", "３４５"} << "３４５"
        << "12３４"
        << "";
    QTest::newRow("a pair with one unit left") << "123" << false << QStringList{kPair} << kPair << "123"
                                               << "";
    QTest::newRow("a pair with two units left")
        << "12" << false << QStringList{kPair} << kPair << "12" + kPair << "";
    QTest::newRow("committed at once over a selection") << "1234" << true << QStringList{} << "98765"
                                                        << "9876"
                                                        << "";
    // Composing over a selection takes its text out of the box for the time being. An empty commit
    // means that the user gave up, so both the text and its selection have to come back.
    QTest::newRow("composition given up over a selection")
        << "1234" << true << QStringList{"５", "５６"} << ""
        << "1234"
        << "1234";
    QTest::newRow("nothing fits over a selection of longer text")
        << "123456" << false << QStringList{"７"} << "７"
        << "123456"
        << "";
}

// Replays an input method's events: one event per stage of the composition, then a last one
// without composed text that carries the commit string. The text in the box and the selection are
// checked after this last event.
void TestPlatform::textBoxInputMethodCommitsWhatFits()
{
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(QStringList, preedits);
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    platform::TextBox box;
    box.setMaxTypedLength(4);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    prepare(box, text, selectAll);
    for (const QString& preedit : preedits) {
        // The cursor attribute places the cursor behind the composed text, and the length of 1
        // keeps it visible.
        QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, int(preedit.size()), 1, {}}});
        QApplication::sendEvent(&box, &event);
    }
    QInputMethodEvent done;
    done.setCommitString(commit);
    QApplication::sendEvent(&box, &done);
    QCOMPARE(box.text(), expected);
    QCOMPARE(box.selectedText(), selected);
}

void TestPlatform::textBoxKeepsItsSelectionWithoutTheFocus()
{
    // A kept selection without the focus is drawn in the inactive highlight.
    const QPalette previous = QApplication::palette();
    QPalette palette = previous;
    // Plain red and green are colours the box does not draw otherwise, so finding one of them in
    // its picture tells which of the two highlights was used.
    palette.setColor(QPalette::Active, QPalette::Highlight, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::green);
    QApplication::setPalette(palette);

    // The window is the parent of the three boxes and deletes them when it goes out of scope. One
    // keeps its selection, one is left as it is for comparison, and the third takes the focus
    // away.
    QWidget window;
    auto* keeps = new platform::TextBox(&window);
    auto* plain = new platform::TextBox(&window);
    auto* other = new platform::TextBox(&window);
    keeps->setKeepsSelection(true);
    keeps->setGeometry(0, 0, 100, 30);
    plain->setGeometry(0, 40, 100, 30);
    other->setGeometry(0, 80, 100, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Collects each colour that occurs in the widget's picture. The mask drops the alpha part, so
    // colours are compared by red, green and blue alone.
    const auto colours = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    const QRgb red = QColor(Qt::red).rgb() & 0xFFFFFF;
    const QRgb green = QColor(Qt::green).rgb() & 0xFFFFFF;

    // Each box gets the focus by Tab and a selection of two characters from position 1, shows it
    // in the active highlight, and then loses the focus to the third box. Afterwards the first box
    // still has "88" selected and the plain one nothing.
    for (platform::TextBox* box : {keeps, plain}) {
        box->setText(QStringLiteral("8888"));
        box->setFocus(Qt::TabFocusReason);
        box->setSelection(1, 2);
        QVERIFY(colours(box).contains(red));
        other->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(keeps->selectedText(), QStringLiteral("88"));
    QCOMPARE(keeps->selectionStart(), 1);
    QCOMPARE(plain->selectedText(), QString());
    const QSet<QRgb> kept = colours(keeps);
    QVERIFY(kept.contains(green));
    QVERIFY(!kept.contains(red));
    // With the focus again, the selection is the active one.
    keeps->setFocus(Qt::MouseFocusReason);
    QCOMPARE(keeps->selectedText(), QStringLiteral("88"));
    QVERIFY(colours(keeps).contains(red));
    // The palette belongs to the whole application, so it is put back for the tests that follow.
    QApplication::setPalette(previous);
}

// "D:/work/A" and "d:/work/a" are equal without case, so their order can come just from the order
// in which they were added. The different spelling makes that order visible. Adding entries
// selects none of them, so the index stays -1.
void TestPlatform::sortedListKeepsCaseInsensitiveOrder()
{
    platform::SortedListBox list;
    for (const char* text : {"D:/work/b", "D:/work/A", "d:/work/a", "D:/work/C", "D:/work/A"})
        list.AddItem(QString::fromLatin1(text));
    // Equal texts stay separate, later ones after earlier ones.
    QCOMPARE(list.entries(), (QStringList{"D:/work/A", "d:/work/a", "D:/work/A", "D:/work/b", "D:/work/C"}));
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.selectedText(), QString());
}

void TestPlatform::sortedListOrdersLikeCaseInsensitiveCompare_data()
{
    QTest::addColumn<QStringList>("texts");
    // Paths share long starts; the list skips the shared start before it
    // compares without case, which must not change the order.
    QTest::newRow("shared start, case differs after it")
        << QStringList{"/a/work/img_b", "/a/work/IMG_A", "/a/work/img_a", "/a/work/Img_C"};
    QTest::newRow("case differs inside the shared start") << QStringList{"/A/x2", "/a/x1", "/a/X3"};
    QTest::newRow("one is the start of the other") << QStringList{"/a/img", "/a/IMG_1", "/a/img_"};
    QTest::newRow("german and turkish letters")
        << QStringList{"/a/ß", "/a/SS", "/a/İ", "/a/i", "/a/ı", "/a/I"};
    // U+10400 and U+10428 are one letter in two cases, and U+10401 another:
    // their first halves are the same, so the shared start must not end
    // between the halves of a pair.
    QTest::newRow("surrogate pairs") << QStringList{QString::fromUcs4(U"/a/\U00010428z"),
                                                    QString::fromUcs4(U"/a/\U00010401"),
                                                    QString::fromUcs4(U"/a/\U00010400a")};
}

// The reference is a sort with QString::compare without case, and the list has to match it however
// it finds its order. The same texts go into one list singly and into another inside a batch,
// since the two can take different routes to their place.
void TestPlatform::sortedListOrdersLikeCaseInsensitiveCompare()
{
    QFETCH(QStringList, texts);
    QStringList expected = texts;
    // The sort has to be a stable one, because texts that are equal without case must keep the
    // order in which they were added.
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    platform::SortedListBox oneByOne;
    platform::SortedListBox batched;
    {
        // The batch ends when this object goes out of scope, which is why the block closes before
        // the entries are read.
        const platform::ListBatch batch(batched);
        for (const QString& text : texts) {
            oneByOne.AddItem(text);
            batched.AddItem(text);
        }
    }
    QCOMPARE(oneByOne.entries(), expected);
    QCOMPARE(batched.entries(), expected);
}

void TestPlatform::sortedListBatchMergesAndKeepsSelection()
{
    platform::SortedListBox one;
    platform::SortedListBox batched;
    const QStringList existing{"m", "B", "x"};
    const QStringList added{"a", "M", "z", "b", "c"};
    for (const QString& text : existing) {
        one.AddItem(text);
        batched.AddItem(text);
    }
    // The list reads "B", "m", "x" at this point, so index 1 is "m".
    batched.setListIndex(1); // "m"
    {
        const platform::ListBatch batch(batched);
        for (const QString& text : added) {
            one.AddItem(text);
            batched.AddItem(text);
        }
    }
    // Both lists come to a, B, b, c, m, M, x, z. The selection has to follow its entry, so the
    // index moves from 1 to 4 although the selected text is the same. indexOf respects case and
    // does not take "M" for "m".
    QCOMPARE(batched.entries(), one.entries());
    QCOMPARE(batched.selectedText(), QStringLiteral("m"));
    QCOMPARE(batched.listIndex(), int(one.entries().indexOf(QStringLiteral("m"))));
}

void TestPlatform::sortedListRemovingSelectedLeavesNoSelection()
{
    platform::SortedListBox list;
    for (const char* text : {"a", "b", "c"})
        list.AddItem(QString::fromLatin1(text));
    list.setListIndex(1);
    QCOMPARE(list.selectedText(), QStringLiteral("b"));
    // The entry that moves up into the freed place, "c", must not inherit the selection.
    list.RemoveItem(list.listIndex());
    QCOMPARE(list.entries(), (QStringList{"a", "c"}));
    QCOMPARE(list.listIndex(), -1);
}

void TestPlatform::sortedListRemovesManyAtOnce_data()
{
    QTest::addColumn<QList<int>>("remove");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("selectedAfter");
    // The indexes are those of the full list a to f. Without 0, 2 and 5 it reads b, d, e, and the
    // selected "d" moves from 3 to 1.
    QTest::newRow("apart, selection kept") << QList<int>{0, 2, 5} << 3 << QStringList{"b", "d", "e"} << "d";
    // The indexes come unsorted and side by side, so they cannot simply be removed one after
    // another as given: each removal would shift the ones behind it.
    QTest::newRow("neighbours in any order, selection removed")
        << QList<int>{3, 1, 2} << 2 << QStringList{"a", "e", "f"} << "";
    // An index named twice stands for one entry. A second removal at 4 would take "f" as well.
    QTest::newRow("twice the same") << QList<int>{4, 4} << -1 << QStringList{"a", "b", "c", "d", "f"} << "";
    QTest::newRow("all") << QList<int>{5, 4, 3, 2, 1, 0} << 0 << QStringList{} << "";
    QTest::newRow("none") << QList<int>{} << 1 << QStringList{"a", "b", "c", "d", "e", "f"} << "b";
}

void TestPlatform::sortedListRemovesManyAtOnce()
{
    QFETCH(QList<int>, remove);
    QFETCH(int, selected);
    QFETCH(QStringList, after);
    QFETCH(QString, selectedAfter);
    platform::SortedListBox list;
    // Added from last to first, so the order of addition is the reverse of the order shown: "f" is
    // number 1 and "a" number 6. The formula at the end gives "d" the number f - d + 1 = 3, which
    // it has to keep whatever is removed around it.
    for (const char* text : {"f", "e", "d", "c", "b", "a"})
        list.AddItem(QString::fromLatin1(text));
    list.setListIndex(selected);

    list.removeItems(remove);

    QCOMPARE(list.entries(), after);
    QCOMPARE(list.selectedText(), selectedAfter);
    // The expected index is looked up in the remaining texts, so it is checked along with the text
    // that the selection moved up with its entry.
    QCOMPARE(list.listIndex(), selectedAfter.isEmpty() ? -1 : int(after.indexOf(selectedAfter)));
    // The addition numbers stay with their entries: "f" came first.
    for (int index = 0; index < list.listCount(); ++index)
        QCOMPARE(list.listModel()->additionOf(index), quint64(u'f' - list.entry(index).at(0).unicode() + 1));
}

void TestPlatform::sortedListAsksForMenuOverAnEntry_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("selectedAfter"); // -2: no menu asked for
    // A right click has to move the selection first, so that the menu's commands act on the entry
    // under the mouse and not on the one selected before.
    QTest::newRow("right click on an entry selects it") << "mouse 2" << 0 << 2;
    QTest::newRow("right click below the entries") << "mouse below" << 1 << -2;
    QTest::newRow("Menu key, for the selected entry") << "Menu" << 1 << 1;
    QTest::newRow("Shift+F10, for the selected entry") << "Shift+F10" << 2 << 2;
    // With the keyboard the selected entry is what the menu is for, so without one there is
    // nothing to ask for.
    QTest::newRow("Menu key with nothing selected") << "Menu" << -1 << -2;
    QTest::newRow("F10 alone is no menu") << "F10" << 1 << -2;
}

void TestPlatform::sortedListAsksForMenuOverAnEntry()
{
    QFETCH(QString, how);
    QFETCH(int, selectedBefore);
    QFETCH(int, selectedAfter);
    platform::SortedListBox list;
    list.resize(300, 200);
    for (const char* text : {"a", "b", "c"})
        list.AddItem(QString::fromLatin1(text));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setListIndex(selectedBefore);
    QSignalSpy asked(&list, &platform::SortedListBox::entryMenuRequested);

    if (how.startsWith(u"mouse")) {
        // The rectangle of the last entry gives both places to click: its centre, and three row
        // heights further down where no entry is. Both are viewport coordinates, so the event goes
        // to the viewport and not to the list around it.
        const QRect last = list.visualRect(list.listModel()->index(2));
        const QPoint at = how == u"mouse 2" ? last.center() : last.center() + QPoint(0, 3 * last.height());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &event);
    } else if (how == u"Menu") {
        QTest::keyClick(&list, Qt::Key_Menu);
    } else if (how == u"Shift+F10") {
        QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QTest::keyClick(&list, Qt::Key_F10);
    }

    // The -2 of the table asks for two things at once: no signal, and a selection that is left as
    // it was.
    QCOMPARE(asked.count(), selectedAfter == -2 ? 0 : 1);
    QCOMPARE(list.listIndex(), selectedAfter == -2 ? selectedBefore : selectedAfter);
    if (selectedAfter >= 0) {
        // The menu opens over the list.
        const QPoint at = asked.first().first().toPoint();
        // The signal's argument is a place on the screen, so the list's rectangle is moved to
        // screen coordinates before the two are compared.
        QVERIFY(QRect(list.mapToGlobal(QPoint()), list.size()).contains(at));
    }
}

void TestPlatform::sortedListDoubleClickSelectsTheEntry()
{
    platform::SortedListBox list;
    list.resize(300, 200);
    for (const char* text : {"a", "b", "c"})
        list.AddItem(QString::fromLatin1(text));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicks(&list, &platform::SortedListBox::DblClick);
    // The handler notes the selected text at the moment of the signal. This shows that the entry
    // is selected before DblClick is raised, so a handler can rely on it.
    QStringList selectedThen;
    connect(&list, &platform::SortedListBox::DblClick, this,
            [&] { selectedThen.append(list.selectedText()); });

    // Sorted, the entries are a, b, c, so index 1 is "b". The clicks go to the viewport, whose
    // coordinates visualRect uses.
    const QPoint at = list.visualRect(list.listModel()->index(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    // Below the entries a double click asks for nothing.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at + QPoint(0, 150));

    QCOMPARE(clicks.count(), 1);
    QCOMPARE(selectedThen, QStringList{"b"});
}

void TestPlatform::sortedListKeyboardSelectsAsItMoves_data()
{
    QTest::addColumn<int>("selected"); // before the key; see none and removed
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    const int none = -1;    // the list was just entered
    const int removed = -2; // the selected entry was removed: no frame either
    // Entering a list without a selection puts the focus frame on the first
    // entry and selects nothing; the first key selects.
    QTest::newRow("entered, Down") << none << int(Qt::Key_Down) << 0;
    QTest::newRow("entered, Up") << none << int(Qt::Key_Up) << 0;
    QTest::newRow("entered, Space") << none << int(Qt::Key_Space) << 0;
    QTest::newRow("entered, Home") << none << int(Qt::Key_Home) << 0;
    QTest::newRow("entered, End") << none << int(Qt::Key_End) << 2;
    QTest::newRow("entered, Page Up") << none << int(Qt::Key_PageUp) << 0;
    // All three entries fit into the list, so a page down reaches the last one.
    QTest::newRow("entered, Page Down") << none << int(Qt::Key_PageDown) << 2;
    // With a selection, each key moves it.
    QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("Home") << 2 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 0 << int(Qt::Key_End) << 2;
    QTest::newRow("Page Up") << 2 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << 2;
    QTest::newRow("Down on the last stays") << 2 << int(Qt::Key_Down) << 2;
    QTest::newRow("Up on the first stays") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("Space keeps the selection") << 1 << int(Qt::Key_Space) << 1;
    // With no entry marked as the current one there is nothing to move from, so a key has to start
    // at an end of the list as if it had just been entered.
    QTest::newRow("after a removal, Down") << removed << int(Qt::Key_Down) << 0;
    QTest::newRow("after a removal, Up") << removed << int(Qt::Key_Up) << 0;
    QTest::newRow("after a removal, Home") << removed << int(Qt::Key_Home) << 0;
    QTest::newRow("after a removal, End") << removed << int(Qt::Key_End) << 2;
    QTest::newRow("after a removal, Page Down") << removed << int(Qt::Key_PageDown) << 2;
}

// Comes to the list by Tab, brings about the state the row asks for, presses one key, and expects
// that the selection, the focus frame and the selected text name the same entry. The entries are
// added out of order and stand as a, b, c.
void TestPlatform::sortedListKeyboardSelectsAsItMoves()
{
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(int, expected);
    // A button to come from, and a list tall enough for all three entries.
    QWidget window;
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* list = new platform::SortedListBox(&window);
    list->setGeometry(0, 40, 200, 150);
    for (const char* text : {"c", "a", "b"})
        list->AddItem(QString::fromLatin1(text));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    // Entering the list puts the frame on the first entry and selects nothing. Each row starts
    // from this state, so it is checked before anything else is done.
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(list->listIndex(), -1);
    if (selected >= 0)
        list->setListIndex(selected);
    // A fourth entry is added, selected and removed again. This leaves the same three entries, but
    // no selection and no current entry, a state that entering the list alone does not produce.
    if (selected == -2) {
        list->AddItem(QStringLiteral("d"));
        list->setListIndex(3);
        list->RemoveItem(3);
        QVERIFY(!list->currentIndex().isValid());
    }

    QTest::keyClick(list, Qt::Key(key));

    QCOMPARE(list->listIndex(), expected);
    QCOMPARE(list->currentIndex().row(), expected);
    QCOMPARE(list->selectedText(), list->entry(expected));
}

// An entry can have the focus frame without being selected, and the two must not look alike. The
// test takes a picture with the frame alone, then selects the entry with Space and takes another,
// comparing one point beside the text each time.
void TestPlatform::sortedListFocusFrameDoesNotLookSelected()
{
    QWidget window;
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* list = new platform::SortedListBox(&window);
    list->setGeometry(0, 40, 200, 150);
    for (const char* text : {"a", "b"})
        list->AddItem(QString::fromLatin1(text));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab); // the keyboard brings the focus: the frame shows
    QCOMPARE(list->listIndex(), -1);
    const QRect row = list->visualRect(list->listModel()->index(0));
    // Right of the text, inside the frame.
    const QPoint inside(row.right() - 4, row.center().y());
    const QColor base = list->palette().color(QPalette::Active, QPalette::Base);

    const QImage framed = list->viewport()->grab().toImage();
    // The inside has to show the plain background. A different pixel along the top edge of the row
    // then proves that the frame is there, so the first check does not pass just because nothing
    // was drawn.
    QCOMPARE(framed.pixelColor(inside), base);
    bool frameDrawn = false;
    for (int x = row.left(); x <= row.right(); ++x)
        frameDrawn = frameDrawn || framed.pixelColor(x, row.top()) != base;
    QVERIFY(frameDrawn);

    // Space selects the entry that has the frame, without moving it.
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->listIndex(), 0);
    // Styles shade the selection a little: near the highlight colour will do.
    const QColor shown = list->viewport()->grab().toImage().pixelColor(inside);
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    // Each of the three colour parts may be off by up to 15 of 255.
    QVERIFY2(std::abs(shown.red() - highlight.red()) < 16 &&
                 std::abs(shown.green() - highlight.green()) < 16 &&
                 std::abs(shown.blue() - highlight.blue()) < 16,
             qPrintable(shown.name()));
}

void TestPlatform::commandButtonPressedByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << 1;
    // A held key presses once.
    QTest::newRow("Return held") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false << 0;
}

// Counts the clicks that a single key brings about. The button stands in a plain window, where a
// QPushButton without autoDefault does nothing on Return or Enter, so CommandButton has to see to
// these keys itself. The check on autoDefault makes sure that Qt is not doing it.
void TestPlatform::commandButtonPressedByKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, repeat);
    QFETCH(int, clicks);
    // Outside a dialog, as the window's buttons are.
    QWidget window;
    auto* button = new platform::CommandButton(QStringLiteral("作成"), &window);
    QVERIFY(!button->autoDefault());
    window.show();
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    if (repeat) {
        // keyClick sends a fresh press and release. The repeat of a held key is told by the
        // event's last argument, so that event is built by hand; no first press goes before it,
        // hence the row expects 0 clicks.
        QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
        QApplication::sendEvent(button, &held);
    } else {
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(clicked.count(), clicks);
}

// Follows one run from begin to end. begin sets the wait cursor, and the first advance has the
// dialog on the screen, modal to the owner's window. Once the dialog is cancelled advance answers
// false, which is how the caller learns to stop. end then takes away both dialog and cursor.
void TestPlatform::progressDialogOpensLateAndCancels()
{
    QWidget owner;
    owner.show();
    platform::DialogSeriesProgress progress(0);
    progress.begin(&owner, 10);
    // overrideCursor gives a null pointer when no cursor is set. The arrow stands in for it, so a
    // missing cursor is reported as a mismatch and not as a crash.
    QCOMPARE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
             Qt::WaitCursor);
    QVERIFY(progress.advance(1));
    auto* dialog = owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QPushButton*>()->text(), QStringLiteral("中止"));

    dialog->cancel();
    QTest::qWait(60); // the dialog is asked again only every few dozen milliseconds
    QVERIFY(!progress.advance(2));
    progress.end();
    QVERIFY(!owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress")));
    // The override cursor belongs to the whole application, so one left behind would show in every
    // window.
    QVERIFY(!QApplication::overrideCursor());
}

void TestPlatform::progressDialogGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("how"); // the run ends, or the dialog is cancelled or closed
    QTest::newRow("the run ends") << "end";
    QTest::newRow("中止") << "cancel";
    QTest::newRow("closed, as by Alt+F4") << "close";
}

// Two fields are needed: the focus has to return to the second one, and a window that merely
// focused its first field would be found out. The dialog is made the active window before it goes,
// as it would be for a user.
void TestPlatform::progressDialogGivesTheFocusBack()
{
    QFETCH(QString, how);
    QWidget owner;
    auto* first = new QLineEdit(&owner);
    auto* focused = new QLineEdit(&owner);
    focused->move(0, 40);
    owner.show();
    QApplication::setActiveWindow(&owner);
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);

    platform::DialogSeriesProgress progress(0);
    progress.begin(&owner, 10);
    QVERIFY(progress.advance(1));
    auto* dialog = owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress"));
    QVERIFY(dialog);
    QApplication::setActiveWindow(dialog);
    // The change of the active window can take a few turns of the event loop, so the comparison is
    // repeated until it holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    if (how == u"cancel")
        dialog->cancel();
    else if (how == u"close")
        dialog->close();
    // The window manager may leave no window active once the dialog is gone.
    if (how != u"end") {
        QApplication::setActiveWindow(nullptr);
        QTest::qWait(60);
        // Closing the dialog has to stop the run just as its button does, so both ways end in
        // false here.
        QVERIFY(!progress.advance(2));
    }
    progress.end();

    // Without the owner being made active again the focus would have no window to return to, so
    // the window is waited for first and the field checked after it.
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(first->isVisible());
}

// X11 is put first when three things hold: there is a sign of Wayland, in WAYLAND_DISPLAY or in
// XDG_SESSION_TYPE, there is an X display in DISPLAY, and the user has chosen nothing. An empty
// answer leaves the choice to Qt.
void TestPlatform::preferredPlatform_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("expected"); // empty: Qt's own choice

    // Qt tries the platforms of such a list in turn, so Wayland remains as the second choice if
    // X11 cannot be used.
    const QByteArray x11First("xcb;wayland");
    QTest::newRow("X11 desktop") << QStringList{} << QStringList{"DISPLAY=:0"} << QByteArray();
    QTest::newRow("Wayland with XWayland")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << x11First;
    QTest::newRow("XDG_SESSION_TYPE=wayland with XWayland")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << x11First;
    QTest::newRow("a Wayland display beside XDG_SESSION_TYPE=x11")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=x11", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << x11First;
    QTest::newRow("Wayland without an X display")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QByteArray();
    QTest::newRow("no display at all") << QStringList{} << QStringList{} << QByteArray();
    QTest::newRow("the user's QT_QPA_PLATFORM")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << QByteArray();
    // A variable that is set but empty counts as no choice, so its value and not its mere presence
    // has to be looked at.
    QTest::newRow("an empty QT_QPA_PLATFORM chooses nothing")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << x11First;
    QTest::newRow("the user's -platform")
        << QStringList{"-platform", "wayland"} << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << QByteArray();
    QTest::newRow("the user's --platform after a folder")
        << QStringList{"/tmp", "--platform", "wayland-egl"}
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QByteArray();
    // "platform" without a dash is an ordinary argument and must not be taken for the option.
    QTest::newRow("other arguments") << QStringList{"--version", "platform"}
                                     << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << x11First;
}

void TestPlatform::preferredPlatform()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, expected);
    // The environment is made up from the row and passed in, so the desktop on which the test runs
    // has no say in the result.
    QProcessEnvironment env;
    // Splits at the first "=" and keeps all that follows it, so "QT_QPA_PLATFORM=" gives a
    // variable with an empty value.
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    arguments.prepend(QStringLiteral("quillendar"));
    QCOMPARE(platform::preferredPlatform(arguments, env), expected);
}

// Wayland does not let a program choose where its windows stand, and its plugins have several
// names that start with "wayland". These have to be recognised along with the plain one, and so do
// the platforms that draw to a bare screen.
void TestPlatform::platformPlacesWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("places");
    for (const char* name : {"xcb", "windows", "cocoa", "offscreen"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    for (const char* name : {"wayland", "wayland-egl", "wayland-xcomposite-glx", "eglfs", "linuxfb"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestPlatform::platformPlacesWindows()
{
    QFETCH(QString, name);
    QFETCH(bool, places);
    QCOMPARE(platform::platformPlacesWindows(name), places);
}

void TestPlatform::progressDialogStaysOnTheScreen_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("totalText");
    QTest::addColumn<QPoint>("ownerPlace"); // the owner's top left, from the screen's middle
    // The owner is 400 by 300, so a top left corner 200 left of the centre and 150 above it puts
    // the window in the middle of the screen.
    const QPoint middle(-200, -150);
    // 1e99 takes four typed characters; printed in full it has 100 digits.
    QTest::newRow("1e99") << 1e99 << "1E+99" << middle;
    QTest::newRow("9999") << 9999.0 << "9999" << middle;
    QTest::newRow("fifteen digits") << 999999999999999.0 << "999999999999999" << middle;
    // The window may stand partly off the screen (its position is kept so).
    QTest::newRow("owner off the right edge") << 1e99 << "1E+99" << QPoint(350, 0);
    QTest::newRow("owner off the bottom left") << 9999.0 << "9999" << QPoint(-650, 250);
}

// Opens the dialog for an owner at the row's place and looks at the label, the frame and the
// button in it. The whole frame has to lie in the part of the screen that is free for windows,
// even if the owner does not.
void TestPlatform::progressDialogStaysOnTheScreen()
{
    QFETCH(double, total);
    QFETCH(QString, totalText);
    QFETCH(QPoint, ownerPlace);
    QWidget owner;
    owner.resize(400, 300);
    const QRect room = owner.screen()->availableGeometry();
    owner.move(room.center() + ownerPlace);
    owner.show();
    platform::DialogSeriesProgress progress(0);
    progress.begin(&owner, total);
    QVERIFY(progress.advance(1));
    auto* dialog = owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress"));
    QVERIFY(dialog);

    // The total is shown in the short form of NumberToText. Printed in full, 1e99 would make the
    // label, and with it the dialog, far wider than needed.
    QCOMPARE(dialog->labelText(), QStringLiteral("フォルダを作成しています… 1 / ") + totalText);
    QVERIFY2(room.contains(dialog->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(dialog->frameGeometry().x())
                                                                    .arg(dialog->frameGeometry().y())
                                                                    .arg(dialog->frameGeometry().width())
                                                                    .arg(dialog->frameGeometry().height())));
    // The button is checked by itself, with its place turned into screen coordinates, since
    // without it in reach the user could not stop the run.
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel->isVisible());
    QVERIFY(room.contains(QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size())));
    progress.end();
}

void TestPlatform::messageBoxShowsPathsWholeAndPlain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QPoint>("ownerPlace"); // from the screen's centre
    const QString markup = QStringLiteral("/tmp/<u>x</u> &amp; <font color=red>Y</font>");
    const QString longName = QStringLiteral("/tmp/") + QString(300, u'n');
    QStringList many;
    // Each path repeats a letter of its own, from "a" to "j", so a lost one cannot hide behind
    // another. Together they have over 6000 characters, which is for the case of details that need
    // scrolling.
    for (int i = 0; i < 10; ++i)
        many.append(QStringLiteral("/tmp/") + QString(600, QChar(u'a' + i)) +
                    QStringLiteral("\n\n理由: パスが見つかりません。"));
    QTest::newRow("markup in the details") << QStringLiteral("作成に失敗しました。") << markup << QPoint();
    QTest::newRow("markup in the message")
        << QStringLiteral("フォルダの削除に失敗しました。\n\n") + markup << QString() << QPoint();
    QTest::newRow("a 300-character name") << QStringLiteral("作成に失敗しました。") << longName << QPoint();
    // The offset of 2000 in both directions asks for a place beyond the corner of an ordinary
    // screen, and the box has to open on the screen all the same.
    QTest::newRow("a 300-character name, owner at the edge")
        << QStringLiteral("作成に失敗しました。") << longName << QPoint(2000, 2000);
    QTest::newRow("ten paths of 600 characters")
        << QStringLiteral("10 個のフォルダは削除できませんでした。") << many.join(u'\n') << QPoint();
}

// Opens the real message box and examines it from a timer while it is open. Problems are collected
// as texts and judged after the box is closed: a QVERIFY inside the lambda would leave just the
// lambda, and the box would stay open with the test waiting for it.
void TestPlatform::messageBoxShowsPathsWholeAndPlain()
{
    QFETCH(QString, text);
    QFETCH(QString, details);
    QFETCH(QPoint, ownerPlace);
    QWidget owner;
    owner.resize(400, 300);
    const QRect room = owner.screen()->availableGeometry();
    owner.move(room.center() + ownerPlace);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    platform::QtMessageBox messages(&owner);
    QStringList problems;
    bool looked = false;
    // showMessageWithDetails returns when the box is closed, so the look at it has to be queued
    // beforehand. With a delay of 0 it runs as soon as the box's own event loop turns.
    QTimer::singleShot(0, &owner, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        looked = true;
        // Details too long for the screen are in the box's scrolling part.
        QString shown = box->detailedText();
        // Looks at each visible label with text, whatever it is for, and joins their texts to the
        // details. The later search for the whole message therefore does not depend on which label
        // holds which part.
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            // Shown as it is: nothing read as markup.
            if (label->textFormat() != Qt::PlainText)
                problems.append(QStringLiteral("rich text: ") + label->text());
            // Nothing cut: the label holds all of its lines.
            if (label->heightForWidth(label->width()) > label->height() ||
                label->minimumSizeHint().width() > label->width())
                problems.append(QStringLiteral("cut: %1x%2").arg(label->width()).arg(label->height()));
            shown += label->text();
        }
        // What is copied out of the box is the text, without the places to
        // break that it was given.
        const QString piece = shown.right(40);
        // Goes through the real clipboard, as the user's copy would. A sample of the last 40
        // characters is enough to show whether the zero-width spaces U+200B are taken out on the
        // way.
        QGuiApplication::clipboard()->setText(piece);
        if (QGuiApplication::clipboard()->text() != QString(piece).remove(QChar(u'\u200B')))
            problems.append(QStringLiteral("copied with its breaks: ") +
                            QGuiApplication::clipboard()->text());
        // The places to break are taken out before the search, since the box may have put them
        // between any two characters of a long name.
        shown.remove(QChar(u'\u200B'));
        if (!shown.contains(text) || !shown.contains(details))
            problems.append(QStringLiteral("not all of the text is shown"));
        const QRect frame = box->frameGeometry();
        if (!room.contains(frame))
            problems.append(QStringLiteral("off the screen: %1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height()));
        // Reached whatever was found above, so the box closes and the waiting call returns.
        box->accept();
    });
    messages.showMessageWithDetails(text, QStringLiteral("警告"), details);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // Without this check a box that never opened would pass, since no problem would have been
    // noted.
    QVERIFY(looked);
}

void TestPlatform::breakAnywhereOnlyBreaksLongRuns()
{
    const QChar zw(u'\u200B');
    // Words and Japanese text break where they do already.
    QCOMPARE(platform::breakAnywhere(QStringLiteral("理由: パスが見つかりません。")),
             QStringLiteral("理由: パスが見つかりません。"));
    QCOMPARE(platform::breakAnywhere(QStringLiteral("/tmp/short/name")), QStringLiteral("/tmp/short/name"));
    // A long name gets a place to break after each character, never inside
    // a surrogate pair; taking the breaks out gives the text back.
    const QString letterPair = QString::fromUcs4(U"\U0001D400"); // a letter, not an emoji
    // The name has 20 + 1 + 3 = 24 characters in 25 UTF-16 units, as the letter in the middle is a
    // surrogate pair. The 23 breaks counted below are one fewer than the characters. Counted by
    // units there would be one more, and it would split the pair.
    const QString name = QString(20, u'x') + letterPair + QString(3, u'y');
    const QString broken = platform::breakAnywhere(name);
    QCOMPARE(QString(broken).remove(zw), name);
    QCOMPARE(broken.count(zw), 23);
    QVERIFY(broken.contains(letterPair));
}

// The paths are such that Qt would read them as markup, or would show an entity in them as another
// character. The last one has a line break as well, which HTML would turn into a blank.
void TestPlatform::tooltipsShowPathsAsTheyAre_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/tmp/photos";
    QTest::newRow("a tag") << "/tmp/<b>x</b>";
    QTest::newRow("markup and an entity") << "/tmp/<u>x</u> &amp; <font color=red>Y</font>";
    QTest::newRow("a tag first") << "<i>x</i>/y";
    QTest::newRow("an escaped tag") << "/tmp/&lt;b&gt;";
    QTest::newRow("two lines") << "/tmp/<b>x</b>\nフォルダが見つかりません";
}

// Compares what the user gets to see and not the tooltip's own text, so plainToolTip may return a
// path as it is or escape it, as long as the display gives the path back. The path has to survive
// the trip through QTextDocument character by character.
void TestPlatform::tooltipsShowPathsAsTheyAre()
{
    QFETCH(QString, path);
    // What QToolTip shows of a text: rich text where Qt takes it for some.
    const auto shown = [](const QString& tip) {
        if (!Qt::mightBeRichText(tip))
            return tip;
        // Plays the part of the tooltip window: the text is laid out as HTML, and what remains
        // without its markup is what would be read on the screen.
        QTextDocument document;
        document.setHtml(tip);
        return document.toPlainText();
    };
    QCOMPARE(shown(platform::plainToolTip(path)), path);
    // The history list's entries show their path as a tooltip.
    platform::SortedListBox list;
    list.AddItem(path);
    QCOMPARE(shown(list.model()->index(0, 0).data(Qt::ToolTipRole).toString()), path);
}

// Provides main with a QApplication, which the widgets in these tests need before the first of
// them is created.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
