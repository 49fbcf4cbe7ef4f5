#include "support/fakes.h"

#include "platform/check_box.h"
#include "platform/menu_item.h"
#include "platform/series_progress.h"
#include "platform/sorted_list_box.h"
#include "platform/text_box.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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

// Asks the window to close once a given number of steps is done, as its
// close button, the window manager or a termination signal would while the
// progress runs; notes whether the window had gone when the series ended.
class ClosingProgress final : public platform::SeriesProgress {
public:
    explicit ClosingProgress(double closeAt)
        : m_closeAt(closeAt)
    {
    }
    void begin(QWidget*, double) override { ++begun; }
    bool advance(double done) override
    {
        if (done == m_closeAt)
            window->close();
        return true;
    }
    void end() override
    {
        ++ended;
        unloadedBeforeTheEnd = window->unloaded();
    }

    Form1* window = nullptr;
    int begun = 0;
    int ended = 0;
    bool unloadedBeforeTheEnd = false;

private:
    double m_closeAt;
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
    void createFolders_data();
    void createFolders();
    void quickCreate_data();
    void quickCreate();
    void quickCreateActsOnEnterOnly();
    void cancelStopsBeforeTheNextFolder();
    void closingDuringSeriesStopsItThenCloses_data();
    void closingDuringSeriesStopsItThenCloses();
    void removeSelectedFolder_data();
    void removeSelectedFolder();
    void removingOneOfTwoEqualEntries();
};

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
    FakeShell shell;
    FakeVolumeSource volumes;
    CancellingProgress progress(2);
    Form1 form({messages, shell, volumes, &progress});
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

void TestCreation::closingDuringSeriesStopsItThenCloses_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<double>("closeAt"); // steps done when the close is asked for
    QTest::addColumn<QStringList>("made");
    QTest::newRow("before the first folder") << "button" << 0.0 << QStringList{};
    QTest::newRow("after two folders") << "button" << 2.0 << QStringList{"x1", "x2"};
    QTest::newRow("after two folders, from the menu") << "menu" << 2.0 << QStringList{"x1", "x2"};
}

void TestCreation::closingDuringSeriesStopsItThenCloses()
{
    QFETCH(QString, trigger);
    QFETCH(double, closeAt);
    QFETCH(QStringList, made);
    TemporaryCurrentDir cwd;
    FakeMessageBox messages;
    FakeShell shell;
    FakeVolumeSource volumes;
    ClosingProgress progress(closeAt);
    Form1 form({messages, shell, volumes, &progress});
    progress.window = &form;
    form.Load();
    form.show();
    auto text = [&](const char* name) {
        return form.findChild<platform::TextBox*>(QString::fromLatin1(name));
    };
    form.findChild<platform::CheckBox*>(QStringLiteral("Check1"))->setValue(1);
    text("Text1")->setText(QStringLiteral("x"));
    text("Text2")->setText(QStringLiteral("1"));
    text("Text3")->setText(QStringLiteral("5"));
    const QString destination = text("Text4")->text();

    if (trigger == u"menu")
        form.findChild<platform::MenuItem*>(QStringLiteral("m10"))->trigger();
    else
        form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();

    // The series stopped before the next folder, as a cancel does: what was
    // made stays made and listed, with no message.
    QCOMPARE(QDir(cwd.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), made);
    QStringList listed;
    for (const QString& name : made)
        listed.append(destination + name);
    QCOMPARE(form.findChild<platform::SortedListBox*>(QStringLiteral("List1"))->entries(), listed);
    QCOMPARE(text("Text1")->text(), QStringLiteral("x"));
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(progress.begun, 1);
    QCOMPARE(progress.ended, 1);
    // Then the window closed normally, once the series had ended.
    QVERIFY(!progress.unloadedBeforeTheEnd);
    QVERIFY(form.unloaded());
    QVERIFY(!form.isVisible());
    const QString position = cwd.file(QStringLiteral("default.ini"));
    QVERIFY(QFile::exists(position));
    QVERIFY(QFile::remove(position));
    form.close(); // Unload has run: it does not run again
    QVERIFY(!QFile::exists(position));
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

QTEST_MAIN(TestCreation)
#include "test_creation.moc"
