// SPDX-License-Identifier: MIT
// Folders from a list: the line rules, the reader of list files, and the
// list dialog driven by keys over the window.
#include "support/fakes.h"
#include "support/folders.h"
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

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

namespace {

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
    for (qsizetype i = 0; i < plan.lineCount(); ++i) {
        if (!plan.line(i).refusal.isEmpty())
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(plan.line(i).refusal));
    }
    return found;
}

creation::ListOptions decoratedWith(const QString& prefix, const QString& suffix)
{
    creation::ListOptions options;
    options.decorated = true;
    options.prefix = prefix;
    options.suffix = suffix;
    return options;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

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
    bool advance(double done) override { return done < stopAt; }
    void end() override { ++ended; }
    double stopAt = 1e300;
    double total = -1;
    int ended = 0;
};

// The window over fakes, its destination the test's own folder.
struct ListFixture : FormFixture {
    [[nodiscard]] platform::TextBox* text(const char* name) const { return child<platform::TextBox>(name); }
    [[nodiscard]] platform::SortedListBox* list() const { return child<platform::SortedListBox>("List1"); }
    [[nodiscard]] QString destination() const { return text("Text4")->text(); }
    [[nodiscard]] QStringList entries(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths.append(destination() + native(name));
        return paths;
    }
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
        listDialogs.script = std::move(script);
        child<platform::MenuItem>("m13")->trigger();
    }
};

QPlainTextEdit* field(app::ListDialog& dialog)
{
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
void pressCreate(app::ListDialog& dialog)
{
    QTest::keyClick(field(dialog), Qt::Key_Return, Qt::ControlModifier);
}

} // namespace

class TestFolderList : public QObject {
    Q_OBJECT
private slots:
    void lineRules_data();
    void lineRules();
    void changedLinesPlanAsTheWholeText();
    void previewTellsWhatIsMadeAndWhatStands();

    void decoding_data();
    void decoding();
    void csv_data();
    void csv();
    void readsListFiles();
    void refusesFilesThatAreNoList_data();
    void refusesFilesThatAreNoList();

    void menuItemComesLastAfterASeparator();
    void listMadeByKeysAndUndoneAsOne();
    void previewFollowsEveryKey();
    void refusedLineMakesNothing();
    void escapeCancels();
    void multiLinePasteOpensTheDialog();
    void standingFoldersAreUsedNotListed();
    void failureStopsAndSaysWhere();
    void cancelStopsALongList();
    void fileFromTheChooserAndFromADrop();
};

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
    QTest::newRow("named twice, made once")
        << "a/b\na/c\na/b\na" << false << QStringList{"a", "a/b", "a/c"} << none;
    QTest::newRow("no trimming") << " a\nb\u3000\n c d" << false << QStringList{" a", "b\u3000", " c d"}
                                 << none;
    QTest::newRow("cells are levels")
        << "2026\t01\n\t02\n\t\t03\n2027" << false
        << QStringList{"2026", "2026/01", "2026/02", "2026/02/03", "2027"} << none;
    QTest::newRow("outline over a blank line") << "a\n\n\tb" << false << QStringList{"a", "a/b"} << none;
    QTest::newRow("trailing empty cells")
        << "a\tb\t\t\n\tc\t" << false << QStringList{"a", "a/b", "a/c"} << none;
    QTest::newRow("a taken cell keeps its nesting")
        << "x/y\tz\n\tw" << false << QStringList{"x", "x/y", "x/y/z", "x/y/w"} << none;
    QTest::newRow("prefix and suffix around each leaf")
        << "a\\b\nc" << true << QStringList{"a", "a/PbS", "PcS"} << none;
    QTest::newRow("an outline takes the decorated level")
        << "2026\n\t01" << true << QStringList{"P2026S", "P2026S/P01S"} << none;
    QTest::newRow("a row's inner cells are not leaves")
        << "2026\t01\n\t02" << true << QStringList{"2026", "2026/P01S", "2026/P02S"} << none;

    QTest::newRow("absolute with a slash")
        << "ok\n/abs" << false << QStringList{"ok"}
        << QStringList{"2: 絶対パスは使えません。作成先からの相対パスにしてください。"};
    QTest::newRow("absolute with a backslash")
        << "\\\\server\\share" << false << none
        << QStringList{"1: 絶対パスは使えません。作成先からの相対パスにしてください。"};
    QTest::newRow("absolute with a drive")
        << "C:\\x\nc:y" << false << none
        << QStringList{"1: 絶対パスは使えません。作成先からの相対パスにしてください。",
                       "2: 絶対パスは使えません。作成先からの相対パスにしてください。"};
    QTest::newRow("dot dot") << "a/../b" << false << none << QStringList{"1: 「.」や「..」は使えません。"};
    QTest::newRow("dot") << ".\\a" << false << none << QStringList{"1: 「.」や「..」は使えません。"};
    QTest::newRow("dot dot in a cell")
        << "a\t.." << false << none << QStringList{"1: 「.」や「..」は使えません。"};
    QTest::newRow("empty level") << "a\\\\b" << false << none << QStringList{"1: 空の階層があります。"};
    QTest::newRow("empty cell inside a row")
        << "a\t\tb" << false << none << QStringList{"1: 空の階層があります。"};
    QTest::newRow("empty leading cell on the first row")
        << "\tb" << false << none << QStringList{"1: 空のセルが受け継ぐ階層が上の行にありません。"};
    QTest::newRow("more empty cells than the row above has")
        << "a\n\t\tc" << false << QStringList{"a"}
        << QStringList{"2: 空のセルが受け継ぐ階層が上の行にありません。"};
    QTest::newRow("control character")
        << "a\x01z" << false << none << QStringList{"1: 「a␁z」: フォルダ名に使えない文字が含まれています。"};
    QTest::newRow("name too long") << QString(256, u'x') << false << none
                                   << QStringList{"1: 「" + QString(256, u'x') + "」: 名前が長すぎます。"};
    QTest::newRow("too long once decorated")
        << QString(254, u'x') << true << none
        << QStringList{"1: 「P" + QString(254, u'x') + "S」: 名前が長すぎます。"};
    QTest::newRow("longest name") << QString(255, u'x') << false << QStringList{QString(255, u'x')} << none;
    // Windows refuses more names than the control characters.
    this_system::addReservedNameRows();
}

void TestFolderList::lineRules()
{
    QFETCH(QString, lines);
    QFETCH(bool, decorated);
    QFETCH(QStringList, made);
    QFETCH(QStringList, refused);

    creation::FolderListPlan plan(decorated ? decoratedWith(QStringLiteral("P"), QStringLiteral("S"))
                                            : creation::ListOptions{});
    plan.setText(lines);
    QCOMPARE(refusals(plan), refused);
    QCOMPARE(folders(plan), natives(made));
    QCOMPARE(plan.folderCount(), made.size());
    QCOMPARE(plan.canMake(), refused.isEmpty() && !made.isEmpty());
}

void TestFolderList::changedLinesPlanAsTheWholeText()
{
    // Edits as a person makes them, line by line, against the whole text
    // planned afresh: the rows below an edited row follow it.
    const QStringList pool = {"a",  "\tb",  "\t\tc", "",   "a/b",   "..",  "\tx\ty", "d\te",
                              "\t", "a\\b", "\t..",  "z/", "\t\tq", "a\t", " ",      "2026\t01"};
    QRandomGenerator random(18);
    for (int round = 0; round < 40; ++round) {
        QStringList lines = {QString()};
        creation::FolderListPlan edited(decoratedWith(QStringLiteral("<"), QStringLiteral(">")));
        edited.setText(QString());
        for (int step = 0; step < 30; ++step) {
            const qsizetype first = random.bounded(int(lines.size()) + 1);
            const qsizetype removed = random.bounded(int(std::min<qsizetype>(3, lines.size() - first)) + 1);
            QStringList added;
            for (int n = random.bounded(4); n > 0; --n)
                added.append(pool.at(random.bounded(int(pool.size()))));
            // A document always has a line.
            if ((removed == 0 && added.isEmpty()) || lines.size() - removed + added.size() == 0)
                continue;
            for (qsizetype i = 0; i < removed; ++i)
                lines.removeAt(first);
            for (qsizetype i = 0; i < added.size(); ++i)
                lines.insert(first + i, added.at(i));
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
    QCOMPARE(plan.newFolderCount(), 7);
    QCOMPARE(plan.existingLeafCount(), 2);
    QCOMPARE(plan.firstNewFolders(3), natives({d + "have/new", d + "n1", d + "n2"}));
    QCOMPARE(plan.lastNewFolders(3), natives({d + "n4", d + "n5", d + "n6"}));
    QCOMPARE(creation::previewText(plan),
             QStringLiteral("作成するフォルダ: 7 個\n  %1\n  %2\n  %3\n  …\n  %4\n  %5\n  %6\n\n"
                            "既にあるフォルダ: 2 行（作成しません）\n  1 行目: %7\n  2 行目: %8")
                 .arg(native(d + "have/new"), native(d + "n1"), native(d + "n2"), native(d + "n4"),
                      native(d + "n5"), native(d + "n6"), native(d + "have"), native(d + "have/deep")));

    // The last made is where a folder first appears, not where it appears last.
    plan.setText(QStringLiteral("x\ny\nz\nw\nv\nu\nt\nx\ny"));
    QCOMPARE(plan.lastNewFolders(2), natives({d + "u", d + "t"}));

    // Something other than a folder in the way is refused before anything is made.
    plan.setText(QStringLiteral("ok\nfile/x"));
    QVERIFY(!plan.canMake());
    QCOMPARE(refusals(plan),
             QStringList{"2: 「" + native(d + "file") + "」 にフォルダではないものがあります。"});
    QVERIFY(creation::previewText(plan).startsWith(
        QStringLiteral("作成できない行: 1 行（直すまで作成できません）\n")));

    plan.setText(QString());
    QCOMPARE(creation::previewText(plan), QStringLiteral("フォルダ名を 1 行に 1 つ入力してください。"));
    plan.setText(QStringLiteral("have"));
    QVERIFY(!plan.canMake()); // all there: nothing to make
}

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
    QTest::newRow("Windows characters of code page 932")
        << QByteArray("\x87\x40\x81\x60\x81\x7C") << QStringLiteral("①～－") << ok;
    QTest::newRow("half-width katakana") << QByteArray("\xB6\xC5") << QStringLiteral("ｶﾅ") << ok;
    QTest::newRow("empty") << QByteArray() << QString() << ok;
    QTest::newRow("NUL") << QByteArray("PNG\x00\x01", 5) << QString() << binary;
    QTest::newRow("control character") << QByteArray("a\x01z") << QString() << binary;
    QTest::newRow("control character in UTF-16")
        << utf16(QStringLiteral("a\x1bz"), true) << QString() << binary;
    QTest::newRow("neither UTF-8 nor Shift_JIS") << QByteArray("\x81\x20") << QString() << unknown;
    QTest::newRow("UTF-16 cut in half") << QByteArray("\xFF\xFE\x41") << QString() << unknown;
    QTest::newRow("UTF-8 mark, then no UTF-8") << QByteArray("\xEF\xBB\xBF\x8C\xA9") << QString() << unknown;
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
    QTest::newRow("line break in quotes")
        << "a\r\n\"b\r\nc\"" << QString() << "2 行目のセルに改行が含まれています。フォルダ名には使えません。";
    QTest::newRow("tab in a cell") << "a\tb" << QString()
                                   << "1 行目のセルにタブが含まれています。フォルダ名には使えません。";
    QTest::newRow("quote left open") << "a\n\"b,c" << QString() << "2 行目の引用符（\"）が閉じていません。";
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
    QCOMPARE(creation::readListFile(dir.file(QStringLiteral("list.CSV"))),
             QStringLiteral("見積\tＡ, Ｂ\n\t①"));
    // A .txt keeps its commas and takes tabs as cells.
    writeFile(dir.file(QStringLiteral("list.txt")), utf16(QStringLiteral("a,b\r\n\tc\r\n"), true));
    QCOMPARE(creation::readListFile(dir.file(QStringLiteral("list.txt"))), QStringLiteral("a,b\n\tc"));
    // 16 MiB is still a list.
    writeFile(dir.file(QStringLiteral("large.txt")), QByteArray(creation::kMaxListFileBytes, 'a'));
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
        QCOMPARE(failure.path(), dir.file(name));
    }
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
    f.fromMenu([&](app::ListDialog& dialog) {
        title = dialog.windowTitle();
        shownDestination = dialog.findChild<QLineEdit*>(QStringLiteral("listDestination"))->text();
        focused = dialog.focusWidget() == field(dialog);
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
        type(edit, QStringLiteral("/..")), matches();
        key(Qt::Key_Backspace);
        key(Qt::Key_Backspace);
        key(Qt::Key_Return, Qt::ShiftModifier); // a new line, not a line separator
        QVERIFY(!dialog.listText().contains(QChar::LineSeparator));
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
    name->setText(QStringLiteral("keep"));
    QString given;
    f.listDialogs.script = [&](app::ListDialog& dialog) {
        given = dialog.listText();
        pressCreate(dialog);
    };
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny\r\n"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.listDialogs.runs, 1);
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
    ListFixture f;
    f.fromMenu([&](app::ListDialog& dialog) {
        type(field(dialog), QStringLiteral("f1\nf2\nf3"));
        // Something takes the second name after the preview looked.
        writeFile(f.cwd.file(QStringLiteral("f2")), "x");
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

void TestFolderList::cancelStopsALongList()
{
    TemporaryCurrentDir cwd;
    FakeMessageBox messages;
    FakeFolderDialog folderDialog;
    FakeVolumeSource volumes;
    StoppingProgress progress;
    progress.stopAt = 3;
    FakeListDialogs listDialogs;
    app::Form1 form({messages, folderDialog, volumes, &progress, nullptr, &listDialogs});
    form.Load();
    listDialogs.script = [&](app::ListDialog& dialog) {
        type(field(dialog), QStringLiteral("a/b\nc\nd\ne"));
        pressCreate(dialog);
    };
    form.findChild<platform::MenuItem*>(QStringLiteral("m13"))->trigger();
    QCOMPARE(progress.total, 5.0);
    QCOMPARE(progress.ended, 1);
    QCOMPARE(QDir(cwd.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"a", "c"}));
    QCOMPARE(form.findChild<platform::SortedListBox*>(QStringLiteral("List1"))->listCount(), 3);
    QVERIFY(messages.shown.isEmpty());
}

void TestFolderList::fileFromTheChooserAndFromADrop()
{
    ListFixture f;
    writeFile(f.cwd.file(QStringLiteral("chosen.csv")), "\x8C\xA9\x90\xCF,a\r\n,b\r\n");
    writeFile(f.cwd.file(QStringLiteral("dropped.txt")), utf16(QStringLiteral("x\r\ny"), true));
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

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(f.cwd.file(QStringLiteral("dropped.txt")))});
        QWidget* target = field(dialog)->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(dialog.listText(), QStringLiteral("x\ny"));
        pressCreate(dialog);
    });
    QCOMPARE(texts, (QStringList{"見積\ta\n\tb", "見積\ta\n\tb"}));
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.shown[0].text.contains(
        QStringLiteral("テキストではないデータ（バイナリ）が含まれています。")));
    QCOMPARE(f.onDisk(), (QStringList{"x", "y"}));
}

QTEST_MAIN(TestFolderList)
#include "test_folder_list.moc"
