#include "support/fakes.h"

#include "creation/folder_names.h"

#include "platform/check_box.h"
#include "platform/menu_item.h"
#include "platform/series_progress.h"
#include "platform/sorted_list_box.h"
#include "platform/text_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

const QString kEnterName = QStringLiteral("フォルダ名を入力してください。");
const QString kFailed = QStringLiteral("作成に失敗しました。");
const QString kChooseEntry = QStringLiteral("削除するフォルダのパスを選んでください");

// A window whose destination is a fresh temporary folder.
struct CreationFixture : FormFixture {
    platform::TextBox* text(const char* name) const { return child<platform::TextBox>(name); }
    platform::CheckBox* check(const char* name) const { return child<platform::CheckBox>(name); }
    platform::SortedListBox* list() const { return child<platform::SortedListBox>("List1"); }

    QString destination() const { return text("Text4")->text(); }

    // Folders and files under the destination, made by anyone.
    QStringList onDisk() const
    {
        QStringList found;
        QDirIterator it(cwd.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(cwd.path()).relativeFilePath(it.next()));
        found.sort();
        return found;
    }

    void makeExisting(const QStringList& names) const
    {
        for (const QString& name : names)
            QVERIFY(QDir(cwd.path()).mkpath(name));
    }

    void setOptions(bool on, int pad) const
    {
        check("Check1")->setValue(on ? 1 : 0);
        check("Check3")->setValue(pad);
    }

    void create(const QString& trigger) const
    {
        if (trigger == u"menu")
            child<platform::MenuItem>("m10")->trigger();
        else
            child<QPushButton>("Command1")->click();
    }

    // The history as full paths, in the list's order.
    QStringList expectedEntries(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths.append(destination() + name);
        std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        return paths;
    }
};

// Answers "stop" once a given number of steps is done.
class CancellingProgress final : public platform::SeriesProgress {
public:
    explicit CancellingProgress(double cancelAt)
        : m_cancelAt(cancelAt)
    {
    }
    void begin(QWidget*, double runTotal) override
    {
        ++begun;
        total = runTotal;
    }
    bool advance(double done) override { return done < m_cancelAt; }
    void end() override { ++ended; }

    int begun = 0;
    int ended = 0;
    double total = -1;

private:
    double m_cancelAt;
};

QStringList sortedUnion(QStringList a, const QStringList& b)
{
    a += b;
    for (QString& name : a)
        name = QDir::cleanPath(name);
    a.removeDuplicates();
    a.sort();
    return a;
}

} // namespace

class TestCreation : public QObject {
    Q_OBJECT
private slots:
    void seriesPath_data();
    void seriesPath();

    void createFolders_data();
    void createFolders();
    void quickCreate_data();
    void quickCreate();
    void quickCreateActsOnEnterOnly();
    void cancelStopsBeforeTheNextFolder();
    void removeSelectedFolder_data();
    void removeSelectedFolder();
    void removingOneOfTwoEqualEntries();
    void removingAGoneFolderOffersToDropTheEntry_data();
    void removingAGoneFolderOffersToDropTheEntry();

    void historyMenuOpensForTheEntryUnderTheMouse();
    void historyMenuFromTheKeyboard();
    void openFolder_data();
    void openFolder();
    void copyPath();
    void undoSeries_data();
    void undoSeries();
    void undoSeriesReportsTheFirstLeftovers();
};

// The naming rule alone, without a window: the zero fill stands between the
// stem and the number, and decides by the number's value, not its digits.
void TestCreation::seriesPath_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("zeroFilled");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one digit") << 1.0 << true << "D/x_0001";
    QTest::newRow("two digits") << 10.0 << true << "D/x_0010";
    QTest::newRow("three digits") << 999.0 << true << "D/x_0999";
    QTest::newRow("four digits") << 1000.0 << true << "D/x_1000";
    QTest::newRow("five digits") << 10000.0 << true << "D/x_10000";
    QTest::newRow("negative still gets three zeros") << -3.0 << true << "D/x_000-3";
    QTest::newRow("fraction below ten") << 1.5 << true << "D/x_0001.5";
    QTest::newRow("fraction at ten") << 10.5 << true << "D/x_0010.5";
    QTest::newRow("no fill") << 7.0 << false << "D/x_7";
    QTest::newRow("no fill, fraction") << 2.5 << false << "D/x_2.5";
    QTest::newRow("huge number in its printed form") << 1e16 << true << "D/x_1E+16";
}

void TestCreation::seriesPath()
{
    QFETCH(double, number);
    QFETCH(bool, zeroFilled);
    QFETCH(QString, expected);
    const QString stem =
        folder_names::stem(QStringLiteral("D/"), QStringLiteral("x"), QString(), QStringLiteral("_"));
    QCOMPARE(stem, QStringLiteral("D/x_"));
    QCOMPARE(folder_names::seriesPath(stem, number, zeroFilled), expected);
}

void TestCreation::createFolders_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("options");
    QTest::addColumn<int>("pad");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("message");

    struct Row {
        const char* tag;
        bool options;
        int pad;
        const char* prefix;
        const char* name;
        const char* suffix;
        const char* start;
        const char* count;
        QStringList existing;
        QStringList made;
        QString message;
    };
    const QList<Row> rows = {
        {"options off", false, 1, "A", "new", "C", "abc", "abc", {}, {"new"}, {}},
        {"single with prefix and suffix", true, 1, "A", "B", "C", "0", "1", {}, {"ABC"}, {}},
        {"single, count 1.0", true, 2, "", "x", "", "0", "1.0", {}, {"x"}, {}},
        {"single, start -0", true, 0, "", "x", "", "-0", "01", {}, {"x"}, {}},
        {"series", true, 0, "", "img", "_", "1", "3", {}, {"img_1", "img_2", "img_3"}, {}},
        {"series, zero fill",
         true,
         1,
         "",
         "img",
         "_",
         "1",
         "3",
         {},
         {"img_0001", "img_0002", "img_0003"},
         {}},
        {"zero fill across 10", true, 1, "", "x", "", "8", "4", {}, {"x0008", "x0009", "x0010", "x0011"}, {}},
        {"zero fill across 1000", true, 1, "", "x", "", "998", "3", {}, {"x0998", "x0999", "x1000"}, {}},
        {"zero fill past four digits", true, 1, "", "x", "", "9999", "2", {}, {"x9999", "x10000"}, {}},
        {"zero fill, negative", true, 1, "", "x", "", "-3", "2", {}, {"x000-3", "x000-2"}, {}},
        {"zero fill, fraction", true, 1, "", "x", "", "1.5", "2", {}, {"x0001.5", "x0002.5"}, {}},
        {"fraction", true, 0, "", "x", "", "1.5", "2", {}, {"x1.5", "x2.5"}, {}},
        {"series of one", true, 0, "", "x", "", "5", "1", {}, {"x5"}, {}},
        {"series of one, zero fill", true, 1, "", "x", "", "5", "1", {}, {"x0005"}, {}},
        {"fractional count", true, 0, "", "x", "", "1", "2.5", {}, {"x1", "x2"}, {}},
        {"grey zero fill counts as on", true, 2, "", "x", "", "1", "1", {}, {"x0001"}, {}},
        {"count 0", true, 0, "A", "x", "C", "1", "0", {}, {}, {}},
        {"count -1", true, 0, "A", "x", "C", "1", "-1", {}, {}, {}},
        {"count 0.5", true, 0, "A", "x", "C", "1", "0.5", {}, {}, {}},
        {"no name, bad start, no pass", true, 0, "A", "", "C", "abc", "0", {}, {}, {}},
        {"no name, series", true, 0, "A", "", "", "1", "3", {}, {"A1", "A2", "A3"}, {}},
        {"no name, count 01", true, 0, "A", "", "", "1", "01", {}, {"A1"}, {}},
        {"nested name, parent there", false, 0, "", "a/b", "", "0", "1", {"a"}, {"a/b"}, {}},
        {"options off, no name", false, 0, "A", "", "C", "0", "1", {}, {}, kEnterName},
        {"options on, no name, count 1", true, 0, "A", "", "C", "abc", "1", {}, {}, kEnterName},
        {"start not a number", true, 0, "", "x", "", "abc", "3", {}, {}, kFailed},
        {"count not a number", true, 0, "", "x", "", "0", "abc", {}, {}, kFailed},
        {"second of three exists", true, 0, "", "x", "", "1", "3", {"x2"}, {"x1"}, kFailed},
        {"folder exists", false, 0, "", "new", "", "0", "1", {"new"}, {}, kFailed},
        {"single folder exists", true, 0, "A", "B", "C", "0", "1", {"ABC"}, {}, kFailed},
        {"nested name, parent missing", false, 0, "", "a/b", "", "0", "1", {}, {}, kFailed},
    };
    for (const QString& trigger : {QStringLiteral("button"), QStringLiteral("menu")}) {
        for (const Row& row : rows) {
            QTest::addRow("%s (%s)", row.tag, qPrintable(trigger))
                << trigger << row.options << row.pad << QString::fromUtf8(row.prefix)
                << QString::fromUtf8(row.name) << QString::fromUtf8(row.suffix)
                << QString::fromUtf8(row.start) << QString::fromUtf8(row.count) << row.existing << row.made
                << row.message;
        }
    }
}

void TestCreation::createFolders()
{
    QFETCH(QString, trigger);
    QFETCH(bool, options);
    QFETCH(int, pad);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QString, start);
    QFETCH(QString, count);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, made);
    QFETCH(QString, message);

    CreationFixture f;
    f.makeExisting(existing);
    f.setOptions(options, pad);
    f.text("Text5")->setText(prefix);
    f.text("Text1")->setText(name);
    f.text("Text6")->setText(suffix);
    f.text("Text2")->setText(start);
    f.text("Text3")->setText(count);

    f.create(trigger);

    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    for (const FakeMessageBox::Message& shown : f.messages.shown)
        QCOMPARE(shown.title, QStringLiteral("警告"));
    // Every listed path was made, and nothing else was made.
    QCOMPARE(f.list()->entries(), f.expectedEntries(made));
    QCOMPARE(f.onDisk(), sortedUnion(existing, made));
    // The name is emptied only at a successful end; a warning changes nothing.
    QCOMPARE(f.text("Text1")->text(), message.isEmpty() ? QString() : name);
    QCOMPARE(f.text("Text2")->text(), start);
    QCOMPARE(f.text("Text3")->text(), count);
}

void TestCreation::quickCreate_data()
{
    QTest::addColumn<bool>("options");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("made"); // empty: nothing made, failure shown

    QTest::newRow("plain name") << false << ""
                                << "new"
                                << "" << QStringList{} << "new";
    QTest::newRow("prefix and suffix count with options off") << false << "A"
                                                              << "B"
                                                              << "C" << QStringList{} << "ABC";
    QTest::newRow("options on make no number") << true << ""
                                               << "img"
                                               << "_" << QStringList{} << "img_";
    QTest::newRow("no name") << false << "A"
                             << ""
                             << "" << QStringList{} << "A";
    QTest::newRow("nothing at all is the destination itself") << true << ""
                                                              << ""
                                                              << "" << QStringList{} << "";
    QTest::newRow("folder exists") << false << ""
                                   << "new"
                                   << "" << QStringList{"new"} << "";
}

void TestCreation::quickCreate()
{
    QFETCH(bool, options);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QStringList, existing);
    QFETCH(QString, made);

    CreationFixture f;
    f.makeExisting(existing);
    f.setOptions(options, 1);
    f.text("Text2")->setText(QStringLiteral("5"));
    f.text("Text3")->setText(QStringLiteral("3"));
    f.text("Text5")->setText(prefix);
    f.text("Text6")->setText(suffix);
    platform::TextBox* text1 = f.text("Text1");
    text1->setText(name);
    text1->setFocus();

    QTest::keyClick(text1, Qt::Key_Return);

    const QStringList madeList = made.isEmpty() ? QStringList() : QStringList{made};
    QCOMPARE(f.list()->entries(), f.expectedEntries(madeList));
    QCOMPARE(f.onDisk(), sortedUnion(existing, madeList));
    QCOMPARE(f.messages.texts(), made.isEmpty() ? QStringList{kFailed} : QStringList());
    QCOMPARE(text1->text(), made.isEmpty() ? name : QString());
}

void TestCreation::quickCreateActsOnEnterOnly()
{
    CreationFixture f;
    platform::TextBox* text1 = f.text("Text1");
    QTest::keyClicks(text1, QStringLiteral("ab"));
    QTest::keyClick(text1, Qt::Key_J, Qt::ControlModifier); // line feed, code 10
    QCOMPARE(text1->text(), QStringLiteral("ab"));
    // Enter in another field makes nothing.
    f.text("Text4")->setFocus();
    QTest::keyClick(f.text("Text4"), Qt::Key_Return);
    QCOMPARE(f.onDisk(), QStringList());
    QCOMPARE(f.list()->listCount(), 0);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestCreation::cancelStopsBeforeTheNextFolder()
{
    TemporaryCurrentDir cwd;
    FakeMessageBox messages;
    FakeFolderDialog folderDialog;
    FakeVolumeSource volumes;
    CancellingProgress progress(2);
    Form1 form({messages, folderDialog, volumes, &progress});
    form.Load();
    auto text = [&](const char* name) {
        return form.findChild<platform::TextBox*>(QString::fromLatin1(name));
    };
    form.findChild<platform::CheckBox*>(QStringLiteral("Check1"))->setValue(1);
    text("Text1")->setText(QStringLiteral("x"));
    text("Text2")->setText(QStringLiteral("1"));
    text("Text3")->setText(QStringLiteral("5.5")); // five passes

    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();

    const QString destination = text("Text4")->text();
    QCOMPARE(form.findChild<platform::SortedListBox*>(QStringLiteral("List1"))->entries(),
             (QStringList{destination + "x1", destination + "x2"}));
    QCOMPARE(QDir(cwd.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"x1", "x2"}));
    QCOMPARE(text("Text1")->text(), QStringLiteral("x"));
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(progress.total, 5.0);
    QCOMPARE(progress.begun, 1);
    QCOMPARE(progress.ended, 1);
}

void TestCreation::removeSelectedFolder_data()
{
    QTest::addColumn<QStringList>("made"); // made through quick create, in this order
    QTest::addColumn<QString>("select");   // entry to select, or empty for none
    QTest::addColumn<QString>("fillWith"); // a file put into the selected folder first
    QTest::addColumn<QStringList>("listAfter");
    QTest::addColumn<QStringList>("diskAfter");
    QTest::addColumn<QString>("message"); // the start of the message shown, or empty

    QTest::newRow("empty list") << QStringList{} << ""
                                << "" << QStringList{} << QStringList{} << kChooseEntry;
    QTest::newRow("nothing selected") << QStringList{"a"} << ""
                                      << "" << QStringList{"a"} << QStringList{"a"} << kChooseEntry;
    QTest::newRow("only entry") << QStringList{"a"} << "a"
                                << "" << QStringList{} << QStringList{} << "";
    QTest::newRow("mixed case keeps order") << QStringList{"b", "A", "c"} << "b"
                                            << "" << QStringList{"A", "c"} << QStringList{"A", "c"} << "";
    QTest::newRow("not empty stays") << QStringList{"a", "b"} << "b"
                                     << "b/file" << QStringList{"a", "b"} << QStringList{"a", "b"}
                                     << QStringLiteral("フォルダの削除に失敗しました。");
}

void TestCreation::removeSelectedFolder()
{
    QFETCH(QStringList, made);
    QFETCH(QString, select);
    QFETCH(QString, fillWith);
    QFETCH(QStringList, listAfter);
    QFETCH(QStringList, diskAfter);
    QFETCH(QString, message);

    CreationFixture f;
    platform::TextBox* text1 = f.text("Text1");
    for (const QString& name : made) {
        text1->setText(name);
        QTest::keyClick(text1, Qt::Key_Return);
    }
    QCOMPARE(f.list()->entries(), f.expectedEntries(made));
    if (!fillWith.isEmpty()) {
        QFile file(f.cwd.file(fillWith));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!select.isEmpty())
        f.list()->setListIndex(int(f.list()->entries().indexOf(f.destination() + select)));

    f.child<QPushButton>("Command2")->click();

    QCOMPARE(f.list()->entries(), f.expectedEntries(listAfter));
    QCOMPARE(f.onDisk(), diskAfter);
    if (message.isEmpty()) {
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.list()->listIndex(), -1);
    } else {
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.shown[0].text.startsWith(message), qPrintable(f.messages.shown[0].text));
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("警告"));
    }
    if (!fillWith.isEmpty()) {
        // The entry stays selected, and the message names the folder.
        QCOMPARE(f.list()->selectedText(), f.destination() + select);
        QVERIFY(f.messages.shown[0].text.contains(f.destination() + select));
    }
}

void TestCreation::removingOneOfTwoEqualEntries()
{
    CreationFixture f;
    const QString path = f.destination() + QStringLiteral("twice");
    platform::SortedListBox* list = f.list();
    // The same path can be listed twice when the folder was removed outside
    // the program and made again.
    platform::TextBox* text1 = f.text("Text1");
    text1->setText(QStringLiteral("twice"));
    QTest::keyClick(text1, Qt::Key_Return);
    QVERIFY(QDir().rmdir(path));
    text1->setText(QStringLiteral("twice"));
    QTest::keyClick(text1, Qt::Key_Return);
    QCOMPARE(list->entries(), (QStringList{path, path}));

    list->setListIndex(0);
    f.child<QPushButton>("Command2")->click();
    QCOMPARE(list->entries(), QStringList{path});
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(f.messages.shown.isEmpty());

    // The other entry names a folder that is gone: removing it fails and it stays.
    list->setListIndex(0);
    f.child<QPushButton>("Command2")->click();
    QCOMPARE(list->entries(), QStringList{path});
    QCOMPARE(list->listIndex(), 0);
    QCOMPARE(f.messages.shown.size(), 1);
}

void TestCreation::removingAGoneFolderOffersToDropTheEntry_data()
{
    QTest::addColumn<QString>("inItsPlace"); // what stands at the entry's path by then
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("reason"); // of the failure shown, or empty for none

    const QString gone = QStringLiteral("パスが見つかりません。");
    QTest::newRow("nothing, Yes") << "nothing" << QList<bool>{true} << true << true << "";
    // Declined, it is the removal's own failure, as without the question.
    QTest::newRow("nothing, No") << "nothing" << QList<bool>{false} << true << false << gone;
    QTest::newRow("nothing, not even the parent, Yes")
        << "no parent" << QList<bool>{true} << true << true << "";
    // Something else stands there: that is another failure, asked nothing.
    QTest::newRow("a file") << "file" << QList<bool>{true} << false << false
                            << QStringLiteral("パスの途中にフォルダではないものがあります。");
    QTest::newRow("a link that leads nowhere")
        << "dangling link" << QList<bool>{true} << false << false
        << QStringLiteral("パスの途中にフォルダではないものがあります。");
    QTest::newRow("the folder, no longer empty") << "full folder" << QList<bool>{true} << false << false
                                                 << QStringLiteral("フォルダが空ではありません。");
}

void TestCreation::removingAGoneFolderOffersToDropTheEntry()
{
    QFETCH(QString, inItsPlace);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, dropped);
    QFETCH(QString, reason);

    CreationFixture f;
    f.makeExisting({QStringLiteral("parent")});
    platform::TextBox* text1 = f.text("Text1");
    for (const char* name : {"parent/made", "other"}) {
        text1->setText(QString::fromLatin1(name));
        QTest::keyClick(text1, Qt::Key_Return);
    }
    const QString path = f.cwd.file(QStringLiteral("parent/made"));
    QVERIFY(QDir().rmdir(path));
    if (inItsPlace == u"no parent") {
        QVERIFY(QDir().rmdir(f.cwd.file(QStringLiteral("parent"))));
    } else if (inItsPlace == u"file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (inItsPlace == u"dangling link") {
        QVERIFY(QFile::link(f.cwd.file(QStringLiteral("nowhere")), path));
    } else if (inItsPlace == u"full folder") {
        f.makeExisting({QStringLiteral("parent/made/inside")});
    }
    const QString entry = f.destination() + QStringLiteral("parent/made");
    const QStringList before = f.list()->entries();
    f.list()->setListIndex(int(before.indexOf(entry)));
    f.messages.answers = answers;

    f.child<QPushButton>("Command2")->click();

    QCOMPARE(f.messages.questions.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(f.messages.questions[0].text,
                 QStringLiteral("フォルダが見つかりません。履歴から削除しますか？"));
        QCOMPARE(f.messages.questions[0].title, QStringLiteral("警告"));
    }
    QStringList after = before;
    if (dropped)
        after.removeOne(entry);
    QCOMPARE(f.list()->entries(), after);
    QCOMPARE(f.list()->selectedText(), dropped ? QString() : entry);
    if (reason.isEmpty()) {
        QVERIFY(f.messages.shown.isEmpty());
    } else {
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.shown[0].text.startsWith(QStringLiteral("フォルダの削除に失敗しました。")),
                 qPrintable(f.messages.shown[0].text));
        QVERIFY2(f.messages.shown[0].text.contains(reason), qPrintable(f.messages.shown[0].text));
    }
    // Whatever stood there stays.
    QCOMPARE(QFileInfo(path).isSymLink() || QFileInfo::exists(path),
             inItsPlace != u"nothing" && inItsPlace != u"no parent");
}

namespace {

// The window shown with its history panel open, and some series made.
struct HistoryFixture : CreationFixture {
    HistoryFixture()
    {
        form->show();
        child<QPushButton>("Command3")->click();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // A series through the create button: name, start 1, the count given.
    void series(const QString& name, int count) const
    {
        setOptions(true, 0);
        text("Text1")->setText(name);
        text("Text2")->setText(QStringLiteral("1"));
        text("Text3")->setText(QString::number(count));
        create(QStringLiteral("button"));
        QVERIFY(messages.shown.isEmpty());
    }
    void quick(const QString& name) const
    {
        text("Text1")->setText(name);
        QTest::keyClick(text("Text1"), Qt::Key_Return);
    }
    [[nodiscard]] int indexOf(const QString& name) const
    {
        return int(list()->entries().indexOf(destination() + name));
    }
    [[nodiscard]] QMenu* menu() const { return child<QMenu>("historyMenu"); }
    [[nodiscard]] QAction* action(const char* name) const { return child<QAction>(name); }
    // A right click over an entry, as the mouse gives it.
    void rightClick(int index) const
    {
        QWidget* viewport = list()->viewport();
        const QPoint at = list()->visualRect(list()->listModel()->index(index)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
    }
    void choose(const char* action) const
    {
        this->action(action)->trigger();
        menu()->hide();
    }
};

} // namespace

void TestCreation::historyMenuOpensForTheEntryUnderTheMouse()
{
    HistoryFixture f;
    for (const char* name : {"a", "b", "c"})
        f.quick(QString::fromLatin1(name));
    f.list()->setListIndex(0);

    f.rightClick(f.indexOf(QStringLiteral("c")));

    QVERIFY(f.menu()->isVisible());
    QCOMPARE(f.list()->selectedText(), f.destination() + QStringLiteral("c"));
    QStringList texts;
    for (const QAction* action : f.menu()->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, (QStringList{"フォルダを開く", "パスをコピー", "-", "この一括作成をすべて取り消す"}));
    f.menu()->hide();
}

void TestCreation::historyMenuFromTheKeyboard()
{
    HistoryFixture f;
    for (const char* name : {"a", "b"})
        f.quick(QString::fromLatin1(name));
    f.list()->setFocus();
    f.list()->setListIndex(1);

    QTest::keyClick(f.list(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(f.menu()->isVisible());
    f.choose("copyHistoryPath");

    QCOMPARE(QGuiApplication::clipboard()->text(), f.destination() + QStringLiteral("b"));
}

void TestCreation::openFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("gone");
    QTest::newRow("from the menu") << "menu" << false;
    QTest::newRow("by a double click") << "double click" << false;
    QTest::newRow("folder gone, from the menu") << "menu" << true;
    QTest::newRow("folder gone, by a double click") << "double click" << true;
}

void TestCreation::openFolder()
{
    QFETCH(QString, how);
    QFETCH(bool, gone);
    HistoryFixture f;
    for (const char* name : {"a", "b"})
        f.quick(QString::fromLatin1(name));
    const QString path = f.destination() + QStringLiteral("b");
    if (gone)
        QVERIFY(QDir().rmdir(path));
    const int index = f.indexOf(QStringLiteral("b"));

    if (how == u"menu") {
        f.rightClick(index);
        f.choose("openHistoryFolder");
    } else {
        const QPoint at = f.list()->visualRect(f.list()->listModel()->index(index)).center();
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.list()->viewport(), Qt::LeftButton, {}, at);
    }

    QCOMPARE(f.desktop.opened, gone ? QStringList() : QStringList{path});
    QCOMPARE(f.messages.shown.size(), gone ? 1 : 0);
    if (gone) {
        QVERIFY(f.messages.shown[0].text.contains(path));
        QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("パスが見つかりません。")));
    }
    // Opening changes nothing in the history.
    QCOMPARE(f.list()->entries(), f.expectedEntries({"a", "b"}));
    QCOMPARE(f.list()->selectedText(), path);
}

void TestCreation::copyPath()
{
    HistoryFixture f;
    for (const char* name : {"写真 2024", "b"})
        f.quick(QString::fromUtf8(name));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    f.rightClick(f.indexOf(QStringLiteral("写真 2024")));
    f.choose("copyHistoryPath");

    QCOMPARE(QGuiApplication::clipboard()->text(), f.destination() + QStringLiteral("写真 2024"));
    QCOMPARE(f.list()->entries(), f.expectedEntries({"写真 2024", "b"}));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestCreation::undoSeries_data()
{
    QTest::addColumn<QString>("chosen");        // the entry whose menu is used
    QTest::addColumn<QStringList>("filled");    // folders given a file first
    QTest::addColumn<QStringList>("listAfter"); // and on disk, with the filled ones
    QTest::addColumn<QStringList>("leftovers"); // named in the report, in its order

    // Made: the series x1 to x3, then quick create of "q", then y1 and y2,
    // then "q" again after the first was removed outside the program.
    QTest::newRow("a series, from its first entry")
        << "x1" << QStringList{} << QStringList{"q", "q", "y1", "y2"} << QStringList{};
    QTest::newRow("a series, from its last entry")
        << "y2" << QStringList{} << QStringList{"q", "q", "x1", "x2", "x3"} << QStringList{};
    // Both "q" entries name the one folder: undoing either removes it, and
    // the other entry stays.
    const QStringList oneQ{"q", "x1", "x2", "x3", "y1", "y2"};
    QTest::newRow("quick create is a series of one") << "q (first)" << QStringList{} << oneQ << QStringList{};
    QTest::newRow("the later of two equal entries") << "q (second)" << QStringList{} << oneQ << QStringList{};
    QTest::newRow("a filled folder stays, the others go")
        << "x2" << QStringList{"x2"} << QStringList{"q", "q", "x2", "y1", "y2"} << QStringList{"x2"};
    // The report names them as they were tried: the last made first.
    QTest::newRow("leftovers reported last made first")
        << "x1" << QStringList{"x1", "x3"} << QStringList{"q", "q", "x1", "x3", "y1", "y2"}
        << QStringList{"x3", "x1"};
}

void TestCreation::undoSeries()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, filled);
    QFETCH(QStringList, listAfter);
    QFETCH(QStringList, leftovers);

    HistoryFixture f;
    f.series(QStringLiteral("x"), 3);
    f.quick(QStringLiteral("q"));
    f.series(QStringLiteral("y"), 2);
    // The first "q" is gone since; making it again lists it twice.
    QVERIFY(QDir().rmdir(f.cwd.file(QStringLiteral("q"))));
    f.quick(QStringLiteral("q"));
    for (const QString& name : filled) {
        QFile file(f.cwd.file(name + QStringLiteral("/keep.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    int index = f.indexOf(chosen.section(u' ', 0, 0));
    if (chosen == u"q (second)")
        ++index;

    f.rightClick(index);
    f.choose("undoHistorySeries");

    QCOMPARE(f.list()->entries(), f.expectedEntries(listAfter));
    QStringList onDisk = listAfter;
    onDisk.removeDuplicates();
    if (chosen.startsWith(u"q"))
        onDisk.removeOne(QStringLiteral("q"));
    for (const QString& name : filled)
        onDisk.append(name + QStringLiteral("/keep.txt"));
    QStringList disk = f.onDisk();
    QDirIterator files(f.cwd.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = QDir(f.cwd.path()).relativeFilePath(files.next());
        if (file != u"default.ini")
            disk.append(file);
    }
    disk.sort();
    onDisk.sort();
    QCOMPARE(disk, onDisk);

    if (leftovers.isEmpty()) {
        QVERIFY(f.messages.shown.isEmpty());
        // The chosen entry went with its series.
        QCOMPARE(f.list()->listIndex(), -1);
        return;
    }
    QCOMPARE(f.messages.shown.size(), 1);
    const FakeMessageBox::Message& report = f.messages.shown[0];
    QCOMPARE(report.title, QStringLiteral("警告"));
    QCOMPARE(report.text, QStringLiteral("%1 個のフォルダは削除できませんでした。").arg(leftovers.size()));
    QStringList expected;
    for (const QString& name : leftovers)
        expected.append(f.destination() + name + QStringLiteral("\n  フォルダが空ではありません。"));
    QCOMPARE(report.details, expected.join(u'\n'));
}

void TestCreation::undoSeriesReportsTheFirstLeftovers()
{
    HistoryFixture f;
    f.series(QStringLiteral("x"), 12);
    for (int n = 1; n <= 12; ++n)
        f.makeExisting({QStringLiteral("x%1/inside").arg(n)});

    f.rightClick(f.indexOf(QStringLiteral("x5")));
    f.choose("undoHistorySeries");

    QCOMPARE(f.list()->listCount(), 12);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].text, QStringLiteral("12 個のフォルダは削除できませんでした。"));
    const QStringList lines = f.messages.shown[0].details.split(u'\n');
    // Ten of them, two lines each, the last made first, then how many more.
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines.first(), f.destination() + QStringLiteral("x12"));
    QCOMPARE(lines.at(18), f.destination() + QStringLiteral("x3"));
    QCOMPARE(lines.last(), QStringLiteral("ほか 2 個"));
}

QTEST_MAIN(TestCreation)
#include "test_creation.moc"
