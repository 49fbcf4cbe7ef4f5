// SPDX-License-Identifier: MIT
// Folders from a list: the line rules, the reader of list files, and the
// list dialog driven by keys over the window.
#include "support/fakes.h"
#include "support/folders.h"
#include "support/links.h"
#include "support/system.h"

#include "creation/folder_list.h"
#include "creation/list_file.h"

#include "app/list_dialog.h"
#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/services/series_progress.h"
#include "platform/system/folder_maker.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The tables write their expected paths with "/", so they are turned into the system's own
// separators here before being compared with what a plan or the window gives. The order is kept,
// because those comparisons are of whole ordered lists.
QStringList natives(const QStringList& paths)
{
    QStringList result;
    for (const QString& path : paths)
        result.append(native(path));
    return result;
}

// Every folder the plan would make, relative to an empty destination.
QStringList folders(const creation::FolderListPlan& plan)
{
    QStringList made;
    // The visitor answers true for each path so that the walk runs on to its end; the tests
    // compare the result with the complete expected list, parents before children.
    plan.forEachFolder([&](const QString& path) {
        made.append(path);
        return true;
    });
    return made;
}

// The refused lines as "number: reason".
QStringList refusals(const creation::FolderListPlan& plan)
{
    QStringList found;
    // Lines are counted from 0 in the plan but told from 1, as the dialog shows them: for
    // "ok\n/abs" the refusal sits at index 1 and comes out as "2: ...".
    for (qsizetype i = 0; i < plan.lineCount(); ++i) {
        if (!plan.line(i).refusal.isEmpty())
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(plan.line(i).refusal));
    }
    return found;
}

// The destination is left at its default, so the paths of a plan made with these options come out
// relative and can be compared with the short names in the tables.
creation::ListOptions decoratedWith(const QString& prefix, const QString& suffix)
{
    creation::ListOptions options;
    options.decorated = true;
    options.prefix = prefix;
    options.suffix = suffix;
    return options;
}

// Opening with WriteOnly empties a file that stands already, and the QFile closes on return, so
// the bytes are on disk when the caller reads them. A failed check marks the test as failed but
// returns only from this helper; the caller's next lines still run.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes the byte order mark and then each 16-bit unit in the asked order: "a" (U+0061) becomes 61
// 00 little-endian and 00 61 big-endian. A character beyond the basic plane is already two units
// in a QString, so its pair is written in sequence without special handling.
QByteArray utf16(const QString& text, bool little)
{
    QByteArray bytes = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff);
        const char high = char(c.unicode() >> 8);
        bytes.append(little ? low : high);
        bytes.append(little ? high : low);
    }
    return bytes;
}

// A progress that asks to stop once `stopAt` folders are done.
class StoppingProgress final : public platform::SeriesProgress {
public:
    void begin(QWidget*, double runTotal) override { total = runTotal; }
    // The run asks before each folder with the number done so far. With stopAt 3 the calls with 0,
    // 1 and 2 go on and the call with 3 stops, which leaves three folders made.
    bool advance(double done) override { return done < stopAt; }
    void end() override { ++ended; }
    // Far above the count of any list planned here, so a progress whose stopAt is not set does not
    // stop the run.
    double stopAt = 1e300;
    // Stays at -1 until begin() is called, so a test can tell a run that never began from one of
    // no folders.
    double total = -1;
    // Counted rather than flagged, so that a second end() for the same run would show as 2.
    int ended = 0;
};

// A progress that runs `before` once the folders before it are done.
class InterruptingProgress final : public platform::SeriesProgress {
public:
    void begin(QWidget*, double) override {}
    bool advance(double done) override
    {
        // The function is moved out before it is called, so it runs at most once even if the same
        // count is reported again or the function itself leads back here. The comparison of
        // doubles is exact because the counts are whole numbers.
        if (done == at && before)
            std::exchange(before, {})();
        // The run is told to go on after the disturbance: the tests want to see how the making
        // itself meets the changed disk, not a cancel.
        return true;
    }
    void end() override {}
    double at = 0;
    std::function<void()> before;
};

// The window over fakes, its destination the test's own folder.
struct ListFixture : FormFixture {
    using FormFixture::FormFixture;
    [[nodiscard]] platform::TextBox* text(const char* name) const { return child<platform::TextBox>(name); }
    [[nodiscard]] platform::SortedListBox* list() const { return child<platform::SortedListBox>("List1"); }
    // Read from the window's own box, so the expected paths start with the same text the dialog
    // was given. entries() joins names straight onto it, which relies on the text ending in a
    // separator.
    [[nodiscard]] QString destination() const { return text("Text4")->text(); }
    // Full paths as the history list shows them. Nothing is sorted here, so a caller has to name
    // them in the order of the sorted list.
    [[nodiscard]] QStringList entries(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths.append(destination() + native(name));
        return paths;
    }
    // Walks the test's folder to every depth and gives relative paths with "/". The iterator
    // promises no order, hence the sort, which goes by character code ("[c]" before "a"). Files
    // are left out, so a file put in the way of a folder does not appear.
    [[nodiscard]] QStringList onDisk() const
    {
        QStringList found;
        QDirIterator it(cwd.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(cwd.path()).relativeFilePath(it.next()));
        found.sort();
        return found;
    }
    // Opens the dialog from the menu and runs `script` on it.
    void fromMenu(std::function<void(app::ListDialog&)> script)
    {
        // The script has to be in place before the menu item is triggered, since the trigger opens
        // the dialog and the script runs on it before trigger() returns. That is also why scripts
        // can capture the test's locals by reference.
        listDialogs.script = std::move(script);
        child<platform::MenuItem>("m13")->trigger();
    }
};

QPlainTextEdit* field(app::ListDialog& dialog)
{
    // The dialog holds two plain text edits, this field and the preview, so they are told apart by
    // object name; a search by type alone could find either one.
    return dialog.findChild<QPlainTextEdit*>(QStringLiteral("listText"));
}
QString preview(app::ListDialog& dialog)
{
    return dialog.findChild<QPlainTextEdit*>(QStringLiteral("listPreview"))->toPlainText();
}
QPushButton* createButton(app::ListDialog& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("listCreate"));
}
// Types text as keys; "\n" is Enter and "\t" is Tab.
void type(QWidget* widget, const QString& text)
{
    // Goes key by key, so the dialog sees one change per character, as from a person. A character
    // beyond ASCII has no key code to click with and is sent as an event that carries it as text.
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c == u'\t')
            QTest::keyClick(widget, Qt::Key_Tab);
        else if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
// Drags the file or folder at `path` onto `target` and drops it there;
// whether both the entry and the drop were taken.
bool dropOn(QWidget* target, const QString& path)
{
    // The data lives on the stack, which is enough because sendEvent() delivers both events before
    // it returns. The entry comes first, as in a real drag. Reading the dropped entry may finish
    // later, so callers wait for the text with QTRY_COMPARE.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted();
}
void pressCreate(app::ListDialog& dialog)
{
    // Ctrl+Enter in the field stands for the press of the button. When the plan cannot be made the
    // key is not taken and the dialog stays open, which a click on a disabled button could not
    // show.
    QTest::keyClick(field(dialog), Qt::Key_Return, Qt::ControlModifier);
}

} // namespace

// Qt Test runs these slots in turn, and a slot ending in _data fills the table for the test of the
// same name. Each test builds its own folder, plan or window, so none depends on another having
// run. The clipboard is the one thing they share, and the tests that paste set it first.
class TestFolderList : public QObject {
    Q_OBJECT
private slots:
    void lineRules_data();
    void lineRules();
    void bracesTakenAsTheyStand();
    void decoratedLevelsPassTheRules_data();
    void decoratedLevelsPassTheRules();
    void changedLinesPlanAsTheWholeText();
    void renamedInheritedRowPlansAsTheWholeText();
    void missingOrFileDestinationIsRefused();
    void linkBelowTheDestinationIsRefused();
    void makingNeverPassesALink();
    void previewTellsWhatIsMadeAndWhatStands();

    void decoding_data();
    void decoding();
    void csv_data();
    void csv();
    void readsListFiles();
    void refusesFilesThatAreNoList_data();
    void refusesFilesThatAreNoList();
    void refusesWhatIsNoFile();
    void savedAndReadAgain_data();
    void savedAndReadAgain();

    void menuItemComesLastAfterASeparator();
    void listMadeByKeysAndUndoneAsOne();
    void previewFollowsEveryKey();
    void refusedLineMakesNothing();
    void escapeCancels();
    void multiLinePasteOpensTheDialog();
    void standingFoldersAreUsedNotListed();
    void failureStopsAndSaysWhere();
    void pressLooksAtTheDiskAgain();
    void planStaysWhileItIsMade();
    void keyboardAndScreen();
    void bracesSaveAndLoadInTheDialog();
    void treeCopiedFromAFolder();
    void cancelStopsALongList();
    void fileFromTheChooserAndFromADrop();
};

// Each row gives the text, whether names get the prefix P and suffix S, the folders in the order
// they are made, and the refusals as refusals() writes them. Parents are listed as folders of
// their own, at the place where they are first named.
void TestFolderList::lineRules_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("decorated");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QStringList>("refused");

    const QStringList none;
    QTest::newRow("one name") << "a" << false << QStringList{"a"} << none;
    QTest::newRow("nested with both separators")
        << "a\\b/c" << false << QStringList{"a", "a/b", "a/b/c"} << none;
    QTest::newRow("final separator") << "a/\nb\\" << false << QStringList{"a", "b"} << none;
    QTest::newRow("blank lines skipped") << "a\n\n  \n\t\n\r\nb" << false << QStringList{"a", "b"} << none;
    // The second line adds only a/c because a is already planned, and the last two lines add
    // nothing. The order is that of first mention.
    QTest::newRow("named twice, made once")
        << "a/b\na/c\na/b\na" << false << QStringList{"a", "a/b", "a/c"} << none;
    QTest::newRow("no trimming") << " a\nb\u3000\n c d" << false << QStringList{" a", "b\u3000", " c d"}
                                 << none;
    // A tab parts levels, and an empty leading cell takes the cell at that place from the row
    // above. "\t02" takes 2026 and gives 2026/02; "\t\t03" then takes 2026 and 02 and gives
    // 2026/02/03.
    QTest::newRow("cells are levels")
        << "2026\t01\n\t02\n\t\t03\n2027" << false
        << QStringList{"2026", "2026/01", "2026/02", "2026/02/03", "2027"} << none;
    QTest::newRow("outline over a blank line") << "a\n\n\tb" << false << QStringList{"a", "a/b"} << none;
    // Empty cells at the end of a row, as spreadsheets copy them, are dropped. They do not count
    // as empty levels, unlike an empty cell between two filled ones, which is refused.
    QTest::newRow("trailing empty cells")
        << "a\tb\t\t\n\tc\t" << false << QStringList{"a", "a/b", "a/c"} << none;
    // A cell is inherited whole, not level by level: the one empty cell takes "x/y", so w lands in
    // x/y/w and not in x/w.
    QTest::newRow("a taken cell keeps its nesting")
        << "x/y\tz\n\tw" << false << QStringList{"x", "x/y", "x/y/z", "x/y/w"} << none;
    // The decoration goes on the last level of a line alone: in "a\b" the b becomes PbS while a
    // stays bare.
    QTest::newRow("prefix and suffix around each leaf")
        << "a\\b\nc" << true << QStringList{"a", "a/PbS", "PcS"} << none;
    // On its own row 2026 is a leaf and gets decorated, so the row below inherits the decorated
    // name. Otherwise 01 would land in a second, undecorated folder 2026.
    QTest::newRow("an outline takes the decorated level")
        << "2026\n\t01" << true << QStringList{"P2026S", "P2026S/P01S"} << none;
    QTest::newRow("a row's inner cells are not leaves")
        << "2026\t01\n\t02" << true << QStringList{"2026", "2026/P01S", "2026/P02S"} << none;

    // A refused line contributes no folders, but the good lines are still planned and shown. That
    // the whole list cannot be made is checked through canMake() in lineRules().
    QTest::newRow("absolute with a slash")
        << "ok\n/abs" << false << QStringList{"ok"}
        << QStringList{"2: 絶対パスは使えません。作成先からの相対パスにしてください。"};
    QTest::newRow("absolute with a backslash")
        << "\\\\server\\share" << false << none
        << QStringList{"1: 絶対パスは使えません。作成先からの相対パスにしてください。"};
    QTest::newRow("absolute with a drive")
        << "C:\\x\nc:/y\nD:" << false << none
        << QStringList{"1: 絶対パスは使えません。作成先からの相対パスにしてください。",
                       "2: 絶対パスは使えません。作成先からの相対パスにしてください。",
                       "3: 絶対パスは使えません。作成先からの相対パスにしてください。"};
    QTest::newRow("dot dot") << "a/../b" << false << none << QStringList{"1: 「.」や「..」は使えません。"};
    QTest::newRow("dot") << ".\\a" << false << none << QStringList{"1: 「.」や「..」は使えません。"};
    QTest::newRow("dot dot in a cell")
        << "a\t.." << false << none << QStringList{"1: 「.」や「..」は使えません。"};
    QTest::newRow("empty level") << "a\\\\b" << false << none << QStringList{"1: 空の階層があります。"};
    QTest::newRow("two final separators")
        << "a//\nb\\\\" << false << none << QStringList{"1: 空の階層があります。", "2: 空の階層があります。"};
    QTest::newRow("empty cell inside a row")
        << "a\t\tb" << false << none << QStringList{"1: 空の階層があります。"};
    QTest::newRow("empty leading cell on the first row")
        << "\tb" << false << none << QStringList{"1: 空のセルが受け継ぐ階層が上の行にありません。"};
    QTest::newRow("more empty cells than the row above has")
        << "a\n\t\tc" << false << QStringList{"a"}
        << QStringList{"2: 空のセルが受け継ぐ階層が上の行にありません。"};
    // The hex escape ends at "z" because that is no hex digit; a letter from a to f there would
    // become part of the escape. The refusal shows the character as a visible symbol in its place.
    QTest::newRow("control character")
        << "a\x01z" << false << none << QStringList{"1: 「a␁z」: フォルダ名に使えない文字が含まれています。"};
    QTest::newRow("name too long") << QString(256, u'x') << false << none
                                   << QStringList{"1: 「" + QString(256, u'x') + "」: 名前が長すぎます。"};
    // The length is checked on the finished name: 254 characters pass alone, but P and S bring
    // them to 256, one more than the 255 allowed.
    QTest::newRow("too long once decorated")
        << QString(254, u'x') << true << none
        << QStringList{"1: 「P" + QString(254, u'x') + "S」: 名前が長すぎます。"};
    QTest::newRow("longest name") << QString(255, u'x') << false << QStringList{QString(255, u'x')} << none;
    // What shows is what is made: nothing that hides or reorders the text.
    for (const char16_t c : {u'\u0085', u'\u009f', u'\u2028', u'\u2029', u'\u200e', u'\u200f', u'\u202a',
                             u'\u202e', u'\u2066', u'\u2069'}) {
        // Builds the form the refusal uses: at least four hex digits in upper case, so U+0085
        // keeps its zeros. It also gives each row a name of its own, since these characters would
        // not show in a test report.
        const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
        QTest::addRow("control %s", qPrintable(code))
            << QStringLiteral("ok\ninvoice") + QChar(c) + QStringLiteral("gpj.exe") << false
            << QStringList{"ok"} << QStringList{QStringLiteral("2: 制御文字 %1 が含まれています").arg(code)};
    }
    // The system's limit on a whole path, told before any level is formed.
    QTest::newRow("a million levels")
        << QStringLiteral("a/").repeated(524288) << false << none << QStringList{"1: パスが長すぎます。"};
    // Each level takes two characters, so this is just past the limit whatever the system's value.
    // With a limit of 4096, for instance, 2050 levels make 4100 characters, or 4099 without the
    // final separator.
    QTest::newRow("levels past the path limit")
        << QStringLiteral("a/").repeated(platform::pathLimit() / 2 + 2) << false << none
        << QStringList{"1: パスが長すぎます。"};
    {
        // Long levels to just within the limit; the row below passes it.
        const QString level(250, u'x');
        QStringList way;
        QStringList made;
        // n levels of 250 characters joined by separators take n * 251 - 1 characters, and a level
        // is added while the result still fits. With a limit of 4096 that gives 16 levels, 4015
        // characters long; the inherited row would then reach 4266. Each step also records its
        // path, since every level is a folder to make.
        while ((way.size() + 1) * (level.size() + 1) - 1 <= platform::pathLimit()) {
            way.append(level);
            made.append(way.join(u'/'));
        }
        // The first row is a single cell holding the whole way, so one tab is enough for the
        // second row to inherit all of it. The refusal therefore has to count the inherited part,
        // not just the text of the row.
        QTest::newRow("an inherited path past the limit")
            << way.join(u'/') + QStringLiteral("\n\t") + level << false << made
            << QStringList{"2: パスが長すぎます。"};
    }
    // Ranges and alternatives in braces, as a shell writes them.
    const auto numbered = [](const QString& pattern, const QList<int>& numbers, int width) {
        QStringList names;
        for (const int n : numbers)
            names.append(pattern.arg(n, width, 10, QChar(u'0')));
        return names;
    };
    QTest::newRow("zero-filled range")
        << "{01..12}" << false << numbered("%1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 2) << none;
    QTest::newRow("range with a step")
        << "d{1..31..2}" << false
        << numbered("d%1", {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31}, 1) << none;
    // A range whose first number is the greater counts down, and a minus sign is part of the
    // number.
    QTest::newRow("range downwards and through zero")
        << "{2..-1}" << false << QStringList{"2", "1", "0", "-1"} << none;
    QTest::newRow("letters") << "{a..e}" << false << QStringList{"a", "b", "c", "d", "e"} << none;
    QTest::newRow("alternatives") << "{東京,大阪,福岡}支店" << false
                                  << QStringList{"東京支店", "大阪支店", "福岡支店"} << none;
    // Several braces in a line combine, the leftmost changing slowest. The first line gives each
    // year followed by its two months, six folders, and the second gives a1, a2, b1 and b2.
    QTest::newRow("several in a line and per level")
        << "{2026,2027}/{01..02}月\n{a,b}{1,2}" << false
        << QStringList{"2026",      "2026/01月", "2026/02月", "2027", "2027/01月",
                       "2027/02月", "a1",        "a2",        "b1",   "b2"}
        << none;
    QTest::newRow("braces in cells") << "{x,y}\t{1..2}" << false
                                     << QStringList{"x", "x/1", "x/2", "y", "y/1", "y/2"} << none;
    // Braces that are neither a complete range nor a choice of at least two are ordinary
    // characters in a name: they are neither expanded nor refused.
    QTest::newRow("kept as they stand") << "{draft}\n{}\n{a\n{1..}\n{a..bc}" << false
                                        << QStringList{"{draft}", "{}", "{a", "{1..}", "{a..bc}"} << none;
    QTest::newRow("decorated each") << "{a,b}" << true << QStringList{"PaS", "PbS"} << none;
    // The number told is what the line expands to: 1000 times 1000 gives 1000000, without the 1000
    // parents. It is held against the limit for each line, and the first line stays planned.
    QTest::newRow("over the most folders")
        << "ok\nx{1..100001}\n{1..1000}/{1..1000}" << false << QStringList{"ok"}
        << QStringList{"2: 展開すると 100001 個のフォルダになります（100000 個まで）。",
                       "3: 展開すると 1000000 個のフォルダになります（100000 個まで）。"};
    // One unusable result refuses the whole line, so the a, which would be fine alone, is not
    // planned either.
    QTest::newRow("an expanded part refused")
        << "{a,..}" << false << none << QStringList{"1: 「.」や「..」は使えません。"};
    // A row that expands to several folders offers no single level to inherit, so the row below is
    // refused as if nothing stood above it.
    QTest::newRow("no levels to take from several")
        << "{1..2}\n\ta" << false << QStringList{"1", "2"}
        << QStringList{"2: 空のセルが受け継ぐ階層が上の行にありません。"};
    // Windows refuses more names than the control characters.
    this_system::addReservedNameRows();
}

void TestFolderList::lineRules()
{
    QFETCH(QString, lines);
    QFETCH(bool, decorated);
    QFETCH(QStringList, made);
    QFETCH(QStringList, refused);

    // No look at the disk is handed to these plans, so the rows test the text rules alone and do
    // not depend on what stands in the current folder.
    creation::FolderListPlan plan(decorated ? decoratedWith(QStringLiteral("P"), QStringLiteral("S"))
                                            : creation::ListOptions{});
    plan.setText(lines);
    QCOMPARE(refusals(plan), refused);
    QCOMPARE(folders(plan), natives(made));
    QCOMPARE(plan.folderCount(), made.size());
    // One refused line blocks the whole list even when others are good, and a list without a
    // refusal still needs at least one folder.
    QCOMPARE(plan.canMake(), refused.isEmpty() && !made.isEmpty());
}

void TestFolderList::bracesTakenAsTheyStand()
{
    creation::FolderListPlan plan({});
    plan.setText(QStringLiteral("{1..3}\n{a,b}/c"));
    // Three numbers, then a, a/c, b and b/c: the shared parents count as folders too.
    QCOMPARE(plan.folderCount(), 7);
    // Switching the setting plans the text already held again, without a new setText().
    // Unexpanded, the same two lines give three folders, whose names contain the braces.
    plan.setExpandBraces(false);
    QCOMPARE(folders(plan), natives({"{1..3}", "{a,b}", "{a,b}/c"}));
    plan.setExpandBraces(true);
    QCOMPARE(folders(plan), natives({"1", "2", "3", "a", "a/c", "b", "b/c"}));
    // The preview tells the count and the ends, as for a series.
    plan.setText(QStringLiteral("{01..12}"));
    // A long list is shown as its first three and last three folders around an ellipsis; the count
    // in the heading is still the full 12.
    QCOMPARE(creation::previewText(plan),
             QStringLiteral("作成するフォルダ: 12 個\n  01\n  02\n  03\n  …\n  10\n  11\n  12"));
    // A list is held to the same most as a line.
    plan.setText(QStringLiteral("{1..60000}\nx{1..60000}"));
    // Each line stays under the limit with 60000 folders and is accepted by itself; it is their
    // sum of 120000 that keeps the list from being made.
    QVERIFY(!plan.canMake());
    QVERIFY2(creation::previewText(plan).startsWith(QStringLiteral(
                 "一覧のフォルダが 120000 個あります（100000 個まで）。\n\n作成するフォルダ: 120000 個")),
             qPrintable(creation::previewText(plan).left(200)));
}

// Prefix and suffix are joined to the name as plain text, so a separator in them forms new levels,
// and those have to pass the same rules as typed ones. With the line "a", the prefix "../" gives
// "../a" and is refused, while "sub/" gives sub and sub/a.
void TestFolderList::decoratedLevelsPassTheRules_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("refused");

    const QString dots = QStringLiteral("「.」や「..」は使えません。");
    QTest::newRow("prefix out of the destination") << "../"
                                                   << "" << QStringList() << dots;
    QTest::newRow("suffix out of the destination") << ""
                                                   << "/../../x" << QStringList() << dots;
    QTest::newRow("absolute prefix") << "/etc/"
                                     << "" << QStringList()
                                     << "絶対パスは使えません。作成先からの相対パスにしてください。";
    QTest::newRow("drive prefix") << "C:\\"
                                  << "" << QStringList()
                                  << "絶対パスは使えません。作成先からの相対パスにしてください。";
    QTest::newRow("empty part") << "x//"
                                << "" << QStringList() << "空の階層があります。";
    QTest::newRow("prefix as a level") << "sub/"
                                       << "" << QStringList{"sub", "sub/a"} << QString();
    QTest::newRow("final separator in the suffix") << ""
                                                   << "_x/" << QStringList{"a_x"} << QString();
}

void TestFolderList::decoratedLevelsPassTheRules()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QStringList, made);
    QFETCH(QString, refused);
    creation::FolderListPlan plan(decoratedWith(prefix, suffix));
    plan.setText(QStringLiteral("a"));
    QCOMPARE(refusals(plan), refused.isEmpty() ? QStringList() : QStringList{"1: " + refused});
    QCOMPARE(folders(plan), natives(made));
    // Deeper in the line, a start with a separator is an empty level.
    if (prefix.startsWith(u'/')) {
        // In a second cell the decorated text is no longer the start of the path: d joined to
        // "/etc/a" leaves nothing between two separators, so the reason changes from an absolute
        // path to an empty level.
        plan.setText(QStringLiteral("d\ta"));
        QCOMPARE(refusals(plan), QStringList{"1: 空の階層があります。"});
    }
}

void TestFolderList::renamedInheritedRowPlansAsTheWholeText()
{
    // Keys in a row whose levels the rows below take rename its folders in
    // place; whatever the key, the plan stays what the whole text gives.
    TemporaryCurrentDir dir;
    // A folder that stands already, so that the edits also change which rows are new and which are
    // there: renaming row 5 to "hav" and back leaves the standing folder and returns to it.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("have/x")));
    creation::ListOptions options;
    options.destination = dir.destination();
    QStringList lines = {"g", "\ta", "\tb/c", "h\tx", "\t\ty", "have", "\tx", "\tz"};
    creation::FolderListPlan edited(options, &platform::pathStateAt);
    edited.setText(lines.join(u'\n'));
    // Each pair is a row and its new text, and the edits build on one another. Row 0 is inherited
    // by rows 1 and 2, so "g" to "gx" has to move a and b/c along with it. Others run names
    // together, part them again, or pass through a refused state such as "a/../b" and come out of
    // it.
    const QList<std::pair<qsizetype, QString>> keys = {
        {0, "gx"},   {0, "g"},      {0, "gg"},     {0, "h"},   // now named like row 4: merged
        {0, "k"},    {3, "hh\tx"},  {3, "hh\txy"}, {1, "\tb"}, // as its neighbour
        {1, "\tq"},  {5, "hav"},    {5, "have"},   {0, "k/m"},
        {0, "k"},    {0, "a/../b"}, {0, "k"},      {4, "\t\t" + QString(300, u'y')},
        {4, "\t\ty"}};
    for (const auto& [row, text] : keys) {
        lines[row] = text;
        edited.replaceLines(row, 1, {text});
        // A fresh plan of the same text serves as the expected result after each edit, so no
        // outcome has to be written out by hand and a difference shows at the very edit that
        // caused it.
        creation::FolderListPlan whole(options, &platform::pathStateAt);
        whole.setText(lines.join(u'\n'));
        QCOMPARE(refusals(edited), refusals(whole));
        QCOMPARE(folders(edited), folders(whole));
        QCOMPARE(edited.folderCount(), whole.folderCount());
        QCOMPARE(edited.newFolderCount(), whole.newFolderCount());
        QCOMPARE(creation::previewText(edited), creation::previewText(whole));
    }
}

void TestFolderList::missingOrFileDestinationIsRefused()
{
    TemporaryCurrentDir dir;
    writeFile(dir.file(QStringLiteral("file")), "x");
    // Neither a path that does not exist nor a plain file can serve as a destination. The lines
    // themselves are fine in both cases, so what blocks the plan is the destination.
    for (const QString& name : {QStringLiteral("missing"), QStringLiteral("file")}) {
        creation::ListOptions options;
        options.destination = native(dir.path() + u'/' + name + u'/');
        creation::FolderListPlan plan(options, &platform::pathStateAt, &platform::unusableFolderReason);
        plan.setText(QStringLiteral("a\nb\nc"));
        QVERIFY(!plan.canMake());
        // The expected wording is asked of the platform rather than written out. The check that it
        // is not empty keeps the comparison below from passing with no reason told.
        const QString reason = platform::unusableFolderReason(options.destination);
        QVERIFY(!reason.isEmpty());
        QVERIFY2(creation::previewText(plan).startsWith(
                     QStringLiteral("作成に失敗します:\n%1\n%2\n").arg(reason, options.destination)),
                 qPrintable(creation::previewText(plan)));
    }
}

void TestFolderList::linkBelowTheDestinationIsRefused()
{
    TemporaryCurrentDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("d")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
    // The link sits below the destination, at d/p, and leads to a folder beside it. Where the
    // system or the account may not make links, there is nothing to test and the test is skipped.
    if (!makeFolderLink(dir.file(QStringLiteral("elsewhere")), dir.file(QStringLiteral("d/p"))))
        QSKIP("no symbolic link can be made here");
    // The destination itself may pass through a link: the user chose it.
    if (!makeFolderLink(dir.file(QStringLiteral("d")), dir.file(QStringLiteral("via"))))
        QSKIP("no symbolic link can be made here");
    creation::ListOptions options;
    options.destination = native(dir.path() + QStringLiteral("/via/"));
    creation::FolderListPlan plan(options, &platform::pathStateAt, &platform::unusableFolderReason);
    // The link is refused both as a level on the way, in p/q, and as the folder named itself. That
    // "ok" is not refused shows that the link in the destination, via, is accepted.
    plan.setText(QStringLiteral("ok\np/q\np"));
    QCOMPARE(refusals(plan), (QStringList{"2: パスの途中にシンボリックリンクがあります。",
                                          "3: パスの途中にシンボリックリンクがあります。"}));
    QVERIFY(!plan.canMake());
}

void TestFolderList::makingNeverPassesALink()
{
    // A link swapped in after the preview: making stops there, and nothing
    // is made where it leads.
    TemporaryCurrentDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("d/p")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
    const QString d = native(dir.path() + QStringLiteral("/d/"));
    platform::FolderMaker maker(d);
    using Level = platform::FolderMaker::Level;
    // p is given the number 1 here and again in the later calls on this maker, which is how they
    // come to use the folder it already holds. Each level also carries its full path beside its
    // bare name.
    const std::vector<Level> made = {{1, "p", d + "p"}, {2, "q", d + native("p/q")}};
    QVERIFY(maker.make(made).has_value());
    // A result with a value means that the last level was newly made, one without that it stood
    // already. A second maker finds p in place and so returns none.
    QVERIFY(!platform::FolderMaker(d).make(std::span(made).first(1)).has_value()); // stands: used
    // Moves p away while the first maker still holds it, to free its name for the link. Whether
    // the system allows this decides which half of the test applies.
    if (!QDir(dir.path()).rename(QStringLiteral("d/p"), QStringLiteral("old"))) {
        // The system keeps a held folder where it is (Windows): nothing can
        // take its place while the maker holds it.
        QVERIFY(maker.make(std::vector<Level>{{1, "p", d + "p"}, {3, "r", d + native("p/r")}}).has_value());
        QVERIFY(QFileInfo(dir.file(QStringLiteral("d/p/r"))).isDir());
        return;
    }
    if (this_system::heldFolderIsFollowedByPath())
        QSKIP("this system makes in a held folder by its path");
    if (!makeFolderLink(dir.file(QStringLiteral("elsewhere")), dir.file(QStringLiteral("d/p"))))
        QSKIP("no symbolic link can be made here");
    // The folder held from before is the one made in, wherever it went.
    QVERIFY(maker.make(std::vector<Level>{{1, "p", d + "p"}, {3, "r", d + native("p/r")}}).has_value());
    // The new folder r is found under the moved folder and not behind the link, so the maker
    // worked from the folder it held and did not look up the path again.
    QVERIFY(QFileInfo(dir.file(QStringLiteral("old/r"))).isDir());
    const std::vector<Level> ways[] = {
        {{4, "p", d + "p"}, {5, "s", d + native("p/s")}}, // opened afresh
        {{6, "p", d + "p"}},                              // the link in its place
    };
    // New makers hold nothing from before and meet the link by name. Both have to fail: the one
    // that would pass through it to s and the one that ends on it.
    for (const std::vector<Level>& way : ways) {
        try {
            (void)platform::FolderMaker(d).make(way);
            QFAIL("made through a link");
        } catch (const platform::Failure& failure) {
            QCOMPARE(failure.reason(), platform::linkOnTheWayReason());
        }
    }
    // An empty listing shows that neither the held folder's run nor the refused ones left anything
    // at the link's target.
    QCOMPARE(QDir(dir.file(QStringLiteral("elsewhere"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    // A destination that cannot be used fails as soon as the maker is constructed, before any
    // level is asked for, and with the same reason that a plan shows for it.
    try {
        (void)platform::FolderMaker(d + QStringLiteral("missing"));
        QFAIL("a missing destination was opened");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.reason(), platform::unusableFolderReason(d + QStringLiteral("missing")));
    }
}

void TestFolderList::changedLinesPlanAsTheWholeText()
{
    // Edits as a person makes them, line by line, against the whole text
    // planned afresh: the rows below an edited row follow it.
    const QStringList pool = {"a",  "\tb",  "\t\tc", "",   "a/b",   "..",  "\tx\ty", "d\te",
                              "\t", "a\\b", "\t..",  "z/", "\t\tq", "a\t", " ",      "2026\t01"};
    // The seed is fixed, so each run makes the same edits and a failure can be repeated. There are
    // 40 texts with up to 30 edits apiece.
    QRandomGenerator random(18);
    for (int round = 0; round < 40; ++round) {
        // Empty text counts as one empty line, so the local list starts with one entry to match
        // the plan after setText() with an empty string.
        QStringList lines = {QString()};
        creation::FolderListPlan edited(decoratedWith(QStringLiteral("<"), QStringLiteral(">")));
        edited.setText(QString());
        for (int step = 0; step < 30; ++step) {
            // bounded() leaves out its upper end, so the 1 added lets the edit also start just
            // past the last line, where lines are appended.
            const qsizetype first = random.bounded(int(lines.size()) + 1);
            // Removes up to three lines but no more than remain from `first`: with 5 lines and
            // first = 4 the choice is 0 or 1, and at the very end it is 0.
            const qsizetype removed = random.bounded(int(std::min<qsizetype>(3, lines.size() - first)) + 1);
            QStringList added;
            for (int n = random.bounded(4); n > 0; --n)
                added.append(pool.at(random.bounded(int(pool.size()))));
            // A document always has a line.
            if ((removed == 0 && added.isEmpty()) || lines.size() - removed + added.size() == 0)
                continue;
            // The same index is removed each time because the lines below move up by one.
            for (qsizetype i = 0; i < removed; ++i)
                lines.removeAt(first);
            for (qsizetype i = 0; i < added.size(); ++i)
                lines.insert(first + i, added.at(i));
            // The plan is told the same change the local list has just taken. Steps that would
            // change nothing or leave no line are skipped before either one is touched, so the two
            // stay in step.
            edited.replaceLines(first, removed, added);

            creation::FolderListPlan whole(decoratedWith(QStringLiteral("<"), QStringLiteral(">")));
            whole.setText(lines.join(u'\n'));
            QCOMPARE(edited.lineCount(), whole.lineCount());
            QCOMPARE(refusals(edited), refusals(whole));
            QCOMPARE(folders(edited), folders(whole));
            QCOMPARE(edited.folderCount(), whole.folderCount());
            QCOMPARE(edited.newFolderCount(), whole.newFolderCount());
            QCOMPARE(creation::previewText(edited), creation::previewText(whole));
        }
    }
}

void TestFolderList::previewTellsWhatIsMadeAndWhatStands()
{
    TemporaryCurrentDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("have/deep")));
    writeFile(dir.file(QStringLiteral("file")), "x");
    creation::ListOptions options;
    options.destination = dir.destination();
    creation::FolderListPlan plan(options, &platform::pathStateAt);

    plan.setText(QStringLiteral("have\nhave/deep\nhave/new\nn1\nn2\nn3\nn4\nn5\nn2\nn6"));
    const QString d = dir.destination();
    // New are have/new and n1 to n6; the second n2 adds nothing. The lines have and have/deep
    // stand already and are the two counted as existing leaves, while have as the parent of
    // have/new is not counted again.
    QCOMPARE(plan.newFolderCount(), 7);
    QCOMPARE(plan.existingLeafCount(), 2);
    QCOMPARE(plan.firstNewFolders(3), natives({d + "have/new", d + "n1", d + "n2"}));
    // The last folders come in the order of making, n4 before n6, not backwards from the end.
    QCOMPARE(plan.lastNewFolders(3), natives({d + "n4", d + "n5", d + "n6"}));
    // The eight paths are passed to one arg() call, which fills its places in a single pass, so a
    // percent sign in the temporary path cannot be taken for a place still to fill.
    QCOMPARE(creation::previewText(plan),
             QStringLiteral("作成するフォルダ: 7 個\n  %1\n  %2\n  %3\n  …\n  %4\n  %5\n  %6\n\n"
                            "既にあるフォルダ: 2 行（作成しません）\n  1 行目: %7\n  2 行目: %8")
                 .arg(native(d + "have/new"), native(d + "n1"), native(d + "n2"), native(d + "n4"),
                      native(d + "n5"), native(d + "n6"), native(d + "have"), native(d + "have/deep")));

    // The last made is where a folder first appears, not where it appears last.
    plan.setText(QStringLiteral("x\ny\nz\nw\nv\nu\nt\nx\ny"));
    // Seven folders are made, ending with u and t; the final lines x and y repeat the first two
    // and do not move them to the end.
    QCOMPARE(plan.lastNewFolders(2), natives({d + "u", d + "t"}));

    // Something other than a folder in the way is refused before anything is made.
    plan.setText(QStringLiteral("ok\nfile/x"));
    QVERIFY(!plan.canMake());
    // The refusal names the thing that is in the way, the file itself, and not the longer path
    // file/x that the line asked for.
    QCOMPARE(refusals(plan),
             QStringList{"2: 「" + native(d + "file") + "」 にフォルダではないものがあります。"});
    QVERIFY(creation::previewText(plan).startsWith(
        QStringLiteral("作成できない行: 1 行（直すまで作成できません）\n")));

    plan.setText(QString());
    QCOMPARE(creation::previewText(plan), QStringLiteral("フォルダ名を 1 行に 1 つ入力してください。"));
    plan.setText(QStringLiteral("have"));
    QVERIFY(!plan.canMake()); // all there: nothing to make
}

// A row has either a text or a problem: when the bytes cannot be read the text is expected to be
// empty, so no half-read list gets through.
void TestFolderList::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");

    const QString ok;
    const QString binary = QStringLiteral("テキストではないデータ（バイナリ）が含まれています。");
    const QString unknown = QStringLiteral(
        "文字コードを読み取れません。UTF-8、UTF-16（BOM 付き）、Shift_JIS のテキストにしてください。");
    const QString sample = QStringLiteral("見積\r\n契約\t原本");
    QTest::newRow("UTF-8") << sample.toUtf8() << sample << ok;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + sample.toUtf8() << sample << ok;
    QTest::newRow("UTF-16 little-endian") << utf16(sample, true) << sample << ok;
    QTest::newRow("UTF-16 big-endian") << utf16(sample, false) << sample << ok;
    QTest::newRow("UTF-16 beyond the basic plane")
        << utf16(QStringLiteral("𠮷野家"), true) << QStringLiteral("𠮷野家") << ok;
    QTest::newRow("Shift_JIS") << QByteArray("\x8C\xA9\x90\xCF\r\n\x8A\x94\x8E\xAE\x89\xEF\x8E\xD0\x82\x60")
                               << QStringLiteral("見積\r\n株式会社Ａ") << ok;
    // Code page 932 gives the full-width tilde and full-width hyphen for 81 60 and 81 7C, where
    // other Shift_JIS tables give a wave dash and a minus sign. The folder names depend on which
    // table is used.
    QTest::newRow("Windows characters of code page 932")
        << QByteArray("\x87\x40\x81\x60\x81\x7C") << QStringLiteral("①～－") << ok;
    QTest::newRow("half-width katakana") << QByteArray("\xB6\xC5") << QStringLiteral("ｶﾅ") << ok;
    QTest::newRow("empty") << QByteArray() << QString() << ok;
    // The length is given because the literal holds a NUL; without it QByteArray would stop at the
    // G and the row would test plain text.
    QTest::newRow("NUL") << QByteArray("PNG\x00\x01", 5) << QString() << binary;
    QTest::newRow("control character") << QByteArray("a\x01z") << QString() << binary;
    QTest::newRow("control character in UTF-16")
        << utf16(QStringLiteral("a\x1bz"), true) << QString() << binary;
    QTest::newRow("neither UTF-8 nor Shift_JIS") << QByteArray("\x81\x20") << QString() << unknown;
    QTest::newRow("UTF-16 cut in half") << QByteArray("\xFF\xFE\x41") << QString() << unknown;
    // The mark settles the encoding: the bytes after it would read as Shift_JIS, as they do in the
    // row above that starts with them, but there is no second try in that encoding.
    QTest::newRow("UTF-8 mark, then no UTF-8") << QByteArray("\xEF\xBB\xBF\x8C\xA9") << QString() << unknown;
    // utf16() writes a mark first, and mid(2) takes it off again, so the byte order has to be
    // found from the text itself.
    QTest::newRow("UTF-16 little-endian without a mark") << utf16(sample, true).mid(2) << sample << ok;
    QTest::newRow("UTF-16 big-endian without a mark") << utf16(sample, false).mid(2) << sample << ok;
    // The last character takes two units. Without the mark and the last two bytes, six bytes
    // remain that end in the first half of the pair: an even length, so only the unpaired half
    // shows the cut.
    QTest::newRow("UTF-16 without a mark, cut in half")
        << utf16(QStringLiteral("ab\U00020BB7"), true).mid(2).chopped(2) << QString()
        << QStringLiteral("UTF-16（BOM なし）と見られますが、読み取れません。");
}

void TestFolderList::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QString found;
    QCOMPARE(creation::decodeListText(bytes, found), text);
    QCOMPARE(found, problem);
}

// CSV is turned into the lines the field takes: a tab between cells and a line feed between
// records. A line break at the end closes the last record and does not add an empty line.
void TestFolderList::csv_data()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("problem");

    const QString ok;
    QTest::newRow("cells and records") << "a,b\r\nc,d\r\n"
                                       << "a\tb\nc\td" << ok;
    QTest::newRow("line feeds and carriage returns") << "a\nb\rc"
                                                     << "a\nb\nc" << ok;
    QTest::newRow("comma in quotes") << "\"株式会社A, 東京\",x"
                                     << "株式会社A, 東京\tx" << ok;
    // Inside quotes a doubled quote stands for one, so the first cell reads say "hi". The second
    // cell is quoted but empty, which leaves just the tab.
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",\"\""
                                    << "say \"hi\"\t" << ok;
    QTest::newRow("empty leading cells") << "2026,01\r\n,02\r\n"
                                         << "2026\t01\n\t02" << ok;
    QTest::newRow("trailing empty cells") << "a,,\r\n"
                                          << "a\t\t" << ok;
    QTest::newRow("quote inside a plain cell") << "a\"b,c"
                                               << "a\"b\tc" << ok;
    QTest::newRow("blank record kept as a blank line") << "a\r\n\r\nb"
                                                       << "a\n\nb" << ok;
    // Tab and line break part cells and rows in the converted text, so a cell containing one could
    // not be told from two cells and is refused with its row.
    QTest::newRow("line break in quotes")
        << "a\r\n\"b\r\nc\"" << QString() << "2 行目のセルに改行が含まれています。フォルダ名には使えません。";
    QTest::newRow("tab in a cell") << "a\tb" << QString()
                                   << "1 行目のセルにタブが含まれています。フォルダ名には使えません。";
    QTest::newRow("quote left open") << "a\n\"b,c" << QString() << "2 行目の引用符（\"）が閉じていません。";
    // The row told is the one where the quote was opened, row 1, although the search for its end
    // ran through the following row as well.
    QTest::newRow("quote left open before a line break")
        << "\"a\r\nb,c\r\n"
        << QString() << "1 行目の引用符（\"）が閉じていません。";
}

void TestFolderList::csv()
{
    QFETCH(QString, csv);
    QFETCH(QString, lines);
    QFETCH(QString, problem);
    QString found;
    QCOMPARE(creation::csvToLines(csv, found), lines);
    QCOMPARE(found, problem);
}

void TestFolderList::readsListFiles()
{
    TemporaryCurrentDir dir;
    // As a Japanese spreadsheet saves CSV: code page 932, CR LF, quotes
    // where a cell has a comma.
    writeFile(dir.file(QStringLiteral("list.CSV")),
              "\x8C\xA9\x90\xCF,\"\x82\x60, \x82\x61\"\r\n,\x87\x40\r\n");
    // The extension is matched whatever its case. The line break inside no cell remains: CR LF
    // becomes a line feed, and the final one is dropped.
    QCOMPARE(creation::readListFile(dir.file(QStringLiteral("list.CSV"))),
             QStringLiteral("見積\tＡ, Ｂ\n\t①"));
    // A .txt keeps its commas and takes tabs as cells.
    writeFile(dir.file(QStringLiteral("list.txt")), utf16(QStringLiteral("a,b\r\n\tc\r\n"), true));
    QCOMPARE(creation::readListFile(dir.file(QStringLiteral("list.txt"))), QStringLiteral("a,b\n\tc"));
    // 16 MiB is still a list.
    writeFile(dir.file(QStringLiteral("large.txt")), QByteArray(creation::kMaxListFileBytes, 'a'));
    // Exactly the limit is accepted, and the refusal table below holds one byte more. Characters
    // can be compared with bytes here because the content is plain ASCII.
    QCOMPARE(creation::readListFile(dir.file(QStringLiteral("large.txt"))).size(),
             creation::kMaxListFileBytes);
}

void TestFolderList::refusesFilesThatAreNoList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("too large") << "large.txt" << QByteArray(creation::kMaxListFileBytes + 1, 'a')
                               << "ファイルが大きすぎます（16 MiB まで）。";
    // The repeated part gives 100000 lines with a name and as many holding just a space. Only the
    // former count, and b and c bring them to 100002.
    QTest::newRow("more lines than folders a list makes")
        << "lines.txt" << QByteArray("a\n \n").repeated(creation::kMostListFolders) + "b\nc"
        << "100002 行あります。一覧から作成できるのは 100000 個までです。";
    // The length of 10 takes in the two NULs at the end, which would otherwise cut the literal
    // short.
    QTest::newRow("binary") << "image.txt" << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10)
                            << "テキストではないデータ（バイナリ）が含まれています。";
    QTest::newRow("CSV with a line break in a cell")
        << "a.csv" << QByteArray("\"a\nb\"")
        << "1 行目のセルに改行が含まれています。フォルダ名には使えません。";
}

void TestFolderList::refusesFilesThatAreNoList()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TemporaryCurrentDir dir;
    writeFile(dir.file(name), bytes);
    try {
        (void)creation::readListFile(dir.file(name));
        QFAIL("the file was read");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.reason(), reason);
        // The failure carries the path as it was given, so the message can name the file the user
        // chose.
        QCOMPARE(failure.path(), dir.file(name));
    }
}

void TestFolderList::refusesWhatIsNoFile()
{
    // Told in Japanese, and a FIFO is not waited on.
    TemporaryCurrentDir dir;
    // A folder with the extension of a list file: the check has to look at what stands there, not
    // at its name.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("x.csv")));
    QStringList reasons;
    for (const QString& name : {QStringLiteral("x.csv"), QStringLiteral("missing.txt")}) {
        try {
            (void)creation::readListFile(dir.file(name));
            QFAIL("read");
        } catch (const platform::Failure& failure) {
            reasons.append(failure.reason());
        }
    }
    QCOMPARE(reasons, (QStringList{"通常のファイルではなくフォルダです。", "パスが見つかりません。"}));
    if (!this_system::makeFifo(dir.file(QStringLiteral("fifo.txt"))))
        return;
    // Opening a pipe for reading normally waits until something writes to it, and nothing does
    // here, so the reader has to recognise it beforehand or the test would hang.
    try {
        (void)creation::readListFile(dir.file(QStringLiteral("fifo.txt")));
        QFAIL("read");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.reason(), QStringLiteral("通常のファイルではなく名前付きパイプです。"));
    }
}

void TestFolderList::savedAndReadAgain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Gathers what could be lost on the way to a file and back: a comma, quotes, an empty leading
    // cell, a blank line, outer spaces and braces.
    const QString text = QStringLiteral("見積\t株式会社A, 東京\n\t\"引用\"\n\n 空白 \n{01..12}");
    QTest::newRow("text in UTF-8") << "list.txt" << text << text.toUtf8();
    QTest::newRow("CSV with a mark and CR LF")
        << "list.CSV" << text
        << QByteArray("\xEF\xBB\xBF") +
               QStringLiteral(
                   "見積,\"株式会社A, 東京\"\r\n,\"\"\"引用\"\"\"\r\n\r\n\" 空白 \"\r\n{01..12}\r\n")
                   .toUtf8();
    QTest::newRow("CSV of one empty line") << "empty.csv" << QString() << QByteArray("\xEF\xBB\xBF\r\n");
}

void TestFolderList::savedAndReadAgain()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    TemporaryCurrentDir dir;
    // The file exists with other content beforehand, so saving has to replace it; any bytes left
    // over would break the exact comparison below.
    writeFile(dir.file(name), "old");
    creation::saveListFile(dir.file(name), text);
    QFile saved(dir.file(name));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), bytes);
    QCOMPARE(creation::readListFile(dir.file(name)), text);
}

void TestFolderList::menuItemComesLastAfterASeparator()
{
    ListFixture f;
    const QList<QAction*> items = f.child<QMenu>("m1")->actions();
    QCOMPARE(items.size(), 6);
    QStringList names;
    for (const QAction* item : items)
        names.append(item->objectName());
    QCOMPARE(names, (QStringList{"m10", "m00", "m11", "m12", "m01", "m13"}));
    QVERIFY(items.at(4)->isSeparator());
    QCOMPARE(items.at(5)->text(), QStringLiteral("一覧から作成..."));
}

void TestFolderList::listMadeByKeysAndUndoneAsOne()
{
    ListFixture f;
    QString title;
    QString shownDestination;
    bool focused = false;
    // A failed check inside a script leaves the script but not the test, so values are carried out
    // in locals and checked after the dialog has closed.
    f.fromMenu([&](app::ListDialog& dialog) {
        title = dialog.windowTitle();
        shownDestination = dialog.findChild<QLineEdit*>(QStringLiteral("listDestination"))->text();
        focused = dialog.focusWidget() == field(dialog);
        // Mixes both separators, cells and a repeated line. 02_契約 is named twice with different
        // separators but made once, "\t02" inherits 2026, and the last line adds nothing, which
        // leaves seven folders.
        type(field(dialog), QStringLiteral("01_見積\n02_契約\\原本\n02_契約/写し\n2026\t01\n\t02\n01_見積"));
        QVERIFY(createButton(dialog)->isEnabled());
        pressCreate(dialog);
    });
    QCOMPARE(title, QStringLiteral("一覧から作成"));
    QCOMPARE(shownDestination, f.destination());
    QVERIFY(focused);
    QVERIFY(f.messages.shown.isEmpty());
    const QStringList made = {"01_見積", "02_契約", "02_契約/原本", "02_契約/写し",
                              "2026",    "2026/01", "2026/02"};
    QStringList sorted = made;
    sorted.sort();
    QCOMPARE(f.onDisk(), sorted);
    // Parents made along the way have entries of their own; otherwise undoing the series would
    // leave them behind.
    QCOMPARE(f.list()->listCount(), made.size());

    // One series: undone from any of its entries, children before parents.
    f.list()->setListIndex(0);
    f.child<QAction>("undoHistorySeries")->trigger();
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.onDisk(), QStringList());
    QCOMPARE(f.list()->listCount(), 0);
}

void TestFolderList::previewFollowsEveryKey()
{
    // The dialog tells its plan only the lines each key changed; after each
    // key the preview is what the whole text gives.
    ListFixture f;
    f.fromMenu([&](app::ListDialog& dialog) {
        QPlainTextEdit* edit = field(dialog);
        creation::ListOptions options;
        options.destination = f.destination();
        // Plans the dialog's current text from nothing, with the same destination and look at the
        // disk, and holds both the preview and the state of the button against it.
        auto matches = [&] {
            creation::FolderListPlan whole(options, &platform::pathStateAt);
            whole.setText(dialog.listText());
            QCOMPARE(preview(dialog), creation::previewText(whole));
            QCOMPARE(createButton(dialog)->isEnabled(), whole.canMake());
        };
        auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(edit, k, modifiers);
            matches();
        };
        matches();
        for (const QChar c : QStringLiteral("ab\tc"))
            type(edit, QString(c)), matches();
        key(Qt::Key_Return);
        type(edit, QStringLiteral("\td")), matches();
        key(Qt::Key_Home);
        key(Qt::Key_Backspace); // joins two lines
        key(Qt::Key_Return);    // and splits them again
        key(Qt::Key_Up);
        key(Qt::Key_End);
        // The line becomes "ab\tc/.." and is refused. The first Backspace leaves "/.", still
        // refused, and the second leaves a final separator, which is allowed, so the edits pass
        // through both states.
        type(edit, QStringLiteral("/..")), matches();
        key(Qt::Key_Backspace);
        key(Qt::Key_Backspace);
        key(Qt::Key_Return, Qt::ShiftModifier); // a new line, not a line separator
        QVERIFY(!dialog.listText().contains(QChar::LineSeparator));
        // A paste changes several lines at once, which typing does not, and the inherited row
        // "\tr" comes with it.
        QApplication::clipboard()->setText(QStringLiteral("p\nq\n\tr"));
        key(Qt::Key_V, Qt::ControlModifier);
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        QVERIFY(!createButton(dialog)->isEnabled());
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); // undo brings it all back
        matches();
        QVERIFY(createButton(dialog)->isEnabled());
        dialog.reject();
    });
    QCOMPARE(f.onDisk(), QStringList());
}

void TestFolderList::refusedLineMakesNothing()
{
    ListFixture f;
    // Starts as true so that the check below fails if the script did not run at all.
    bool enabled = true;
    QString shown;
    f.fromMenu([&](app::ListDialog& dialog) {
        type(field(dialog), QStringLiteral("ok\n..\\x"));
        enabled = createButton(dialog)->isEnabled();
        shown = preview(dialog);
        pressCreate(dialog); // not taken
        QVERIFY(dialog.isVisible());
        QTest::keyClick(field(dialog), Qt::Key_Escape);
    });
    QVERIFY(!enabled);
    QVERIFY(shown.startsWith(QStringLiteral("作成できない行: 1 行（直すまで作成できません）\n"
                                            "  2 行目「..\\x」: 「.」や「..」は使えません。")));
    QCOMPARE(f.onDisk(), QStringList());
    QCOMPARE(f.list()->listCount(), 0);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestFolderList::escapeCancels()
{
    ListFixture f;
    f.fromMenu([&](app::ListDialog& dialog) {
        type(field(dialog), QStringLiteral("a\nb"));
        QTest::keyClick(field(dialog), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
    f.fromMenu([&](app::ListDialog& dialog) {
        type(field(dialog), QStringLiteral("c"));
        dialog.findChild<QPushButton*>(QStringLiteral("listCancel"))->click();
    });
    QCOMPARE(f.listDialogs.runs, 2);
    QCOMPARE(f.onDisk(), QStringList());
}

void TestFolderList::multiLinePasteOpensTheDialog()
{
    ListFixture f;
    platform::TextBox* name = f.text("Text1");
    // The name field already holds text, so the test can see that a paste of several lines goes to
    // the dialog and leaves the field as it was.
    name->setText(QStringLiteral("keep"));
    QString given;
    f.listDialogs.script = [&](app::ListDialog& dialog) {
        given = dialog.listText();
        pressCreate(dialog);
    };
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny\r\n"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.listDialogs.runs, 1);
    // CR LF arrives as a line feed and the final break is kept; the empty last line it leaves
    // makes no folder.
    QCOMPARE(given, QStringLiteral("x\ny\n"));
    QCOMPARE(name->text(), QStringLiteral("keep"));
    QCOMPARE(f.onDisk(), (QStringList{"x", "y"}));

    // One cell copied from a spreadsheet ends in a line break: it is one
    // line and enters the field as before.
    name->clear();
    QApplication::clipboard()->setText(QStringLiteral("z\n"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.listDialogs.runs, 1);
    QCOMPARE(name->text(), QStringLiteral("z\n"));
}

void TestFolderList::standingFoldersAreUsedNotListed()
{
    ListFixture f;
    QVERIFY(QDir(f.cwd.path()).mkpath(QStringLiteral("a")));
    // Stands under its decorated name, so the typed line "c" has to be compared with the disk
    // after the brackets are added.
    QVERIFY(QDir(f.cwd.path()).mkpath(QStringLiteral("[c]")));
    QString shown;
    f.child<platform::CheckBox>("Check1")->setValue(1);
    f.text("Text5")->setText(QStringLiteral("["));
    f.text("Text6")->setText(QStringLiteral("]"));
    f.fromMenu([&](app::ListDialog& dialog) {
        type(field(dialog), QStringLiteral("a\tb\nc\nd"));
        shown = preview(dialog);
        pressCreate(dialog);
    });
    const QString d = f.destination();
    QCOMPARE(shown,
             QStringLiteral(
                 "作成するフォルダ: 2 個\n  %1\n  %2\n\n既にあるフォルダ: 1 行（作成しません）\n  2 行目: %3")
                 .arg(d + native("a/[b]"), d + "[d]", d + "[c]"));
    QCOMPARE(f.onDisk(), (QStringList{"[c]", "[d]", "a", "a/[b]"}));
    // Only what the list made is its to undo.
    QCOMPARE(f.list()->entries(), f.entries({"[d]", "a/[b]"}));
}

void TestFolderList::failureStopsAndSaysWhere()
{
    // Declared before the fixture, which is handed its address, so that it is destroyed after the
    // window that uses it.
    InterruptingProgress progress;
    ListFixture f(true, &progress);
    // Something takes the second name while the list is being made.
    progress.at = 1;
    // Runs when f1 is done and f2 is next, after the plan was checked, so the making itself has to
    // notice the file. f3 is not made either, although its name is free.
    progress.before = [&] { writeFile(f.cwd.file(QStringLiteral("f2")), "x"); };
    f.fromMenu([&](app::ListDialog& dialog) {
        type(field(dialog), QStringLiteral("f1\nf2\nf3"));
        pressCreate(dialog);
    });
    QCOMPARE(f.onDisk(), QStringList{"f1"});
    QCOMPARE(f.list()->entries(), f.entries({"f1"}));
    QCOMPARE(f.messages.shown.size(), 1);
    const FakeMessageBox::Message& message = f.messages.shown[0];
    QCOMPARE(message.text, QStringLiteral("作成に失敗しました。"));
    QCOMPARE(message.title, QStringLiteral("警告"));
    QVERIFY2(message.details.contains(f.destination() + "f2"), qPrintable(message.details));
    QVERIFY2(message.details.contains(QStringLiteral("1 個のフォルダを作成した後に中断しました。")),
             qPrintable(message.details));
}

void TestFolderList::pressLooksAtTheDiskAgain()
{
    ListFixture f;
    QVERIFY(QDir(f.cwd.path()).mkpath(QStringLiteral("e1")));
    QVERIFY(QDir(f.cwd.path()).mkpath(QStringLiteral("e2")));
    QStringList shown;
    bool stayed = false;
    f.fromMenu([&](app::ListDialog& dialog) {
        // With e1 and e2 standing, n1 alone is new; once e1 is removed the count becomes 2, and
        // that difference is what the press has to notice.
        type(field(dialog), QStringLiteral("e1\ne2\nn1"));
        shown.append(preview(dialog));
        // The press finds the plan changed: it shows it and makes nothing.
        QVERIFY(QDir(f.cwd.path()).rmdir(QStringLiteral("e1")));
        pressCreate(dialog);
        stayed = dialog.isVisible();
        shown.append(preview(dialog));
        QCOMPARE(f.onDisk(), (QStringList{"e2"}));
        // Something in the way of a listed folder, told when the dialog comes
        // back to the front.
        writeFile(f.cwd.file(QStringLiteral("n1")), "x");
        // Sent by hand in place of the user switching back to the window, so the test does not
        // depend on a window manager.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog, &activate);
        shown.append(preview(dialog));
        QVERIFY(!createButton(dialog)->isEnabled());
        QVERIFY(QFile::remove(f.cwd.file(QStringLiteral("n1"))));
        // With the file gone, this look brings the plan up to date, so the press that follows
        // finds nothing changed and goes ahead.
        QApplication::sendEvent(&dialog, &activate);
        pressCreate(dialog);
    });
    const QString d = f.destination();
    QCOMPARE(shown.size(), 3);
    QVERIFY2(shown[0].startsWith(QStringLiteral("作成するフォルダ: 1 個\n  %1\n").arg(d + "n1")),
             qPrintable(shown[0]));
    QVERIFY(stayed);
    QVERIFY2(
        shown[1].startsWith(QStringLiteral("作成するフォルダ: 2 個\n  %1\n  %2").arg(d + "e1", d + "n1")),
        qPrintable(shown[1]));
    QVERIFY2(shown[2].contains(QStringLiteral("「%1」 にフォルダではないものがあります。").arg(d + "n1")),
             qPrintable(shown[2]));
    QCOMPARE(f.onDisk(), (QStringList{"e1", "e2", "n1"}));
    // e2 stood throughout, so it was used without being listed, while e1 was made again and is.
    QCOMPARE(f.list()->entries(), f.entries({"e1", "n1"}));
}

void TestFolderList::planStaysWhileItIsMade()
{
    // The folders being made change the destination its watch reports;
    // that is no change of the plan being made.
    InterruptingProgress progress;
    ListFixture f(true, &progress);
    progress.at = 2;
    progress.before = [&] {
        QVERIFY(QDir(f.cwd.path()).mkdir(QStringLiteral("other")));
        // Runs the event loop in the middle of the making, so that a notice about the changed
        // folder has time to arrive while the plan is in use.
        QTest::qWait(300);
    };
    f.fromMenu([&](app::ListDialog& dialog) {
        type(field(dialog), QStringLiteral("a\nb\nc\nd\ne"));
        pressCreate(dialog);
    });
    QCOMPARE(f.list()->entries(), f.entries({"a", "b", "c", "d", "e"}));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestFolderList::keyboardAndScreen()
{
    ListFixture f;
    writeFile(f.cwd.file(QStringLiteral("list.txt")), "a\nb");
    f.listDialogs.files = {f.cwd.file(QStringLiteral("list.txt"))};
    f.fromMenu([&](app::ListDialog& dialog) {
        QPlainTextEdit* edit = field(dialog);
        QCOMPARE(edit->viewport()->accessibleName(), QStringLiteral("作成するフォルダ"));
        // A plain Tab types a tab between cells, so leaving the field by keyboard needs Ctrl+Tab.
        // The empty text afterwards shows that no tab was typed on the way out.
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(dialog.focusWidget() != edit);
        QCOMPARE(dialog.listText(), QString());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(dialog.focusWidget() != edit);
        QCOMPARE(dialog.listText(), QString());
        // Loading puts the focus back in the field.
        dialog.findChild<QPushButton*>(QStringLiteral("listLoad"))->click();
        QCOMPARE(dialog.listText(), QStringLiteral("a\nb"));
        QCOMPARE(dialog.focusWidget(), edit);
        // Within the screen, its buttons with it.
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY(screen.contains(dialog.frameGeometry()));
        dialog.reject();
    });
}

void TestFolderList::bracesSaveAndLoadInTheDialog()
{
    ListFixture f;
    f.listDialogs.saveFiles = {f.cwd.file(QStringLiteral("saved.csv"))};
    f.listDialogs.files = {f.cwd.file(QStringLiteral("saved.csv"))};
    QStringList shown;
    f.fromMenu([&](app::ListDialog& dialog) {
        // Two years with twelve months each, 2 + 24, make 26 folders; with the braces taken as
        // they stand the same line is one parent and one child, 2 folders.
        type(field(dialog), QStringLiteral("{2026,2027}\t{01..12}月"));
        shown.append(preview(dialog).section(u'\n', 0, 0));
        auto* braces = dialog.findChild<QCheckBox*>(QStringLiteral("listBraces"));
        QCOMPARE(braces->text(), QStringLiteral("{ } を展開する"));
        QVERIFY(braces->isChecked());
        braces->click();
        shown.append(preview(dialog).section(u'\n', 0, 0));
        // Turns the expansion back on before the save, so the last preview, after loading, shows
        // 26 again.
        braces->click();
        auto* save = dialog.findChild<QPushButton*>(QStringLiteral("listSave"));
        QCOMPARE(save->text(), QStringLiteral("ファイルに保存..."));
        save->click();
        // Emptied first, so the text seen afterwards can only have come from the file. The comma
        // inside the braces also has to survive the CSV format without parting a cell.
        field(dialog)->clear();
        dialog.findChild<QPushButton*>(QStringLiteral("listLoad"))->click();
        QCOMPARE(dialog.listText(), QStringLiteral("{2026,2027}\t{01..12}月"));
        shown.append(preview(dialog).section(u'\n', 0, 0));
        pressCreate(dialog);
    });
    QCOMPARE(shown,
             (QStringList{"作成するフォルダ: 26 個", "作成するフォルダ: 2 個", "作成するフォルダ: 26 個"}));
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.list()->listCount(), 26);
    QVERIFY(QFileInfo(f.cwd.file(QStringLiteral("2027/12月"))).isDir());
    // One list, one undo.
    f.list()->setListIndex(0);
    f.child<QAction>("undoHistorySeries")->trigger();
    QCOMPARE(f.onDisk(), QStringList());
}

void TestFolderList::treeCopiedFromAFolder()
{
    ListFixture f;
    QTemporaryDir source;
    for (const char* path : {"b", "A/x/y", "a", "B2", ".hidden"})
        QVERIFY(QDir(source.path()).mkpath(QString::fromLatin1(path)));
    // Where names differ not by case, a and A are one folder.
    const QString tree = QDir(source.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains("a")
                             ? QStringLiteral(".hidden\nA\nA/x\nA/x/y\na\nb\nB2")
                             : QStringLiteral(".hidden\nA\nA/x\nA/x/y\nb\nB2");
    writeFile(source.filePath(QStringLiteral("A/file.txt")), "never copied");
    // A link inside the tree must be left out of the list but counted for the user. Where none can
    // be made, the test goes on and expects no notice.
    const bool linked =
        makeFolderLink(source.filePath(QStringLiteral("b")), source.filePath(QStringLiteral("A/link")));
    // The answers of the chooser in turn: the first click reads the tree, the second gets a folder
    // that does not exist and brings up the one message counted below.
    f.listDialogs.folders = {source.path(), f.cwd.file(QStringLiteral("missing"))};
    QString links;
    f.fromMenu([&](app::ListDialog& dialog) {
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("listLoadFolder"));
        QCOMPARE(button->text(), QStringLiteral("フォルダから読み込む..."));
        button->click();
        QCOMPARE(dialog.listText(), tree);
        QCOMPARE(dialog.focusWidget(), field(dialog));
        // The label's text is taken only while it shows, so a hidden label counts as no notice
        // whatever it holds.
        links = dialog.findChild<QLabel*>(QStringLiteral("listLinks"))->isVisible()
                    ? dialog.findChild<QLabel*>(QStringLiteral("listLinks"))->text()
                    : QString();
        button->click(); // a folder that is not there: the list stays
        QCOMPARE(dialog.listText(), tree);
        // A folder dropped on the field reads the same.
        field(dialog)->clear();
        // The dropped folder itself is not listed, only what is in it: A gives x and x/y, without
        // the file and the link it also holds.
        QVERIFY(dropOn(field(dialog)->viewport(), source.filePath(QStringLiteral("A"))));
        QTRY_COMPARE(dialog.listText(), QStringLiteral("x\nx/y"));
        pressCreate(dialog);
    });
    QCOMPARE(links, linked ? QStringLiteral("シンボリックリンク 1 個は読み込んでいません。") : QString());
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.onDisk(), (QStringList{"x", "x/y"}));
}

void TestFolderList::cancelStopsALongList()
{
    TemporaryCurrentDir cwd;
    FakeMessageBox messages;
    FakeFolderDialog folderDialog;
    FakeVolumeSource volumes;
    StoppingProgress progress;
    progress.stopAt = 3;
    FakeListDialogs listDialogs;
    // The form keeps using the fakes passed here, so they are declared before it and outlive it.
    app::Form1 form({messages, folderDialog, volumes, &progress, nullptr, &listDialogs});
    form.Load();
    listDialogs.script = [&](app::ListDialog& dialog) {
        // Five folders in the order a, a/b, c, d, e. The stop after three comes before d, so the
        // parent a counts towards both the total and the limit.
        type(field(dialog), QStringLiteral("a/b\nc\nd\ne"));
        pressCreate(dialog);
    };
    form.findChild<platform::MenuItem*>(QStringLiteral("m13"))->trigger();
    QCOMPARE(progress.total, 5.0);
    QCOMPARE(progress.ended, 1);
    QCOMPARE(QDir(cwd.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"a", "c"}));
    // The history lists what was made up to the stop, a/b included, which the listing of the top
    // level above does not show. A stop the user asked for brings no message.
    QCOMPARE(form.findChild<platform::SortedListBox*>(QStringLiteral("List1"))->listCount(), 3);
    QVERIFY(messages.shown.isEmpty());
}

void TestFolderList::fileFromTheChooserAndFromADrop()
{
    ListFixture f;
    writeFile(f.cwd.file(QStringLiteral("chosen.csv")), "\x8C\xA9\x90\xCF,a\r\n,b\r\n");
    writeFile(f.cwd.file(QStringLiteral("dropped.txt")), utf16(QStringLiteral("x\r\ny"), true));
    // The length of 3 keeps the NUL and the b after it; the NUL is what makes the file count as
    // binary.
    writeFile(f.cwd.file(QStringLiteral("binary.txt")), QByteArray("a\0b", 3));
    f.listDialogs.files = {f.cwd.file(QStringLiteral("chosen.csv")),
                           f.cwd.file(QStringLiteral("binary.txt"))};
    QStringList texts;
    f.fromMenu([&](app::ListDialog& dialog) {
        QPushButton* load = dialog.findChild<QPushButton*>(QStringLiteral("listLoad"));
        QCOMPARE(load->text(), QStringLiteral("ファイルから読み込む..."));
        load->click();
        texts.append(dialog.listText());
        load->click(); // refused: the text stays
        texts.append(dialog.listText());

        QVERIFY(dropOn(field(dialog)->viewport(), f.cwd.file(QStringLiteral("dropped.txt"))));
        // The dropped list replaces the whole text instead of being added to it. The wait allows
        // for the reading to finish after the drop event has returned.
        QTRY_COMPARE(dialog.listText(), QStringLiteral("x\ny"));
        pressCreate(dialog);
    });
    QCOMPARE(texts, (QStringList{"見積\ta\n\tb", "見積\ta\n\tb"}));
    // The one message comes from the binary file; neither the CSV nor the dropped file may add
    // another.
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.shown[0].text.contains(
        QStringLiteral("テキストではないデータ（バイナリ）が含まれています。")));
    QCOMPARE(f.onDisk(), (QStringList{"x", "y"}));
}

// Provides the QApplication that the widgets, the key events and the clipboard need. The moc
// output has to be included because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestFolderList)
#include "test_folder_list.moc"
