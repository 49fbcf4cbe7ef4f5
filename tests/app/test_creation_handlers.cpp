// SPDX-License-Identifier: MIT
#include "support/fakes.h"
#include "support/system.h"

#include "creation/creation_plan.h"
#include "creation/creation_preview.h"
#include "creation/folder_names.h"
#include "creation/history.h"

#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/services/series_progress.h"
#include "platform/system/directories.h"
#include "support/links.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

// The command and quick create are expected to show kEnterName and kFailed word for word, so the
// tests compare those texts as a whole. The reason for a failure is not part of kFailed: it is
// checked apart, in the message's details.
const QString kEnterName = QStringLiteral("フォルダ名を入力してください。");
const QString kFailed = QStringLiteral("作成に失敗しました。");
// Shown when the remove button is pressed with no entry selected, whether the history is empty or
// not.
const QString kChooseEntry = QStringLiteral("削除するフォルダのパスを選んでください");

// A window whose destination is a fresh temporary folder.
struct CreationFixture : FormFixture {
    // The progress is passed by pointer and used while the fixture lives, so the tests declare it
    // before the fixture; locals are destroyed in reverse order, and the progress then outlives
    // the window that calls it.
    explicit CreationFixture(platform::SeriesProgress* progress = nullptr)
        : FormFixture(true, progress)
    {
    }
    platform::TextBox* text(const char* name) const { return child<platform::TextBox>(name); }
    platform::CheckBox* check(const char* name) const { return child<platform::CheckBox>(name); }
    platform::SortedListBox* list() const { return child<platform::SortedListBox>("List1"); }

    // Read from the field at each call, so a test that changes Text4 gets the new destination from
    // then on. Folder names are appended to it directly, so it has to end with a separator when
    // they are to lie inside that folder.
    QString destination() const { return text("Text4")->text(); }

    // Folders and files under the destination, made by anyone.
    QStringList onDisk() const
    {
        QStringList found;
        // The filter takes directories alone, so a plain file does not turn up in the result.
        // Links to directories are listed but not entered, as the iterator follows links only when
        // told to. A nested folder gives one item for each level: a/b gives "a" and "a/b".
        QDirIterator it(cwd.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(QDir(cwd.path()).relativeFilePath(it.next()));
        // The iterator promises no order, so the list is sorted to make it comparable. This sort
        // minds case, unlike the one in expectedEntries().
        found.sort();
        return found;
    }

    // Folders, and files for names that start with "file:".
    void makeExisting(const QStringList& names) const
    {
        // A failing QVERIFY in here marks the test as failed but returns from this helper alone;
        // the calling test goes on with its next statement.
        for (const QString& name : names) {
            if (name.startsWith(u"file:")) {
                // The 5 is the length of "file:", so "file:f" makes an empty file named f. Opening
                // it for writing creates it, and it is closed at the end of the block.
                QFile file(cwd.file(name.mid(5)));
                QVERIFY(file.open(QIODevice::WriteOnly));
            } else {
                // Missing parents are made too, so "parent/made/inside" needs no earlier items for
                // the two folders above it.
                QVERIFY(QDir(cwd.path()).mkpath(name));
            }
        }
    }

    void setOptions(bool on, int pad) const
    {
        // Check1 goes first for the same reason as in fill(): setting it afterwards would
        // overwrite the value given to Check3.
        check("Check1")->setValue(on ? 1 : 0);
        check("Check3")->setValue(pad);
    }

    // Runs the create command by one of its two ways in. Text other than "menu" means the button,
    // so a test that wants Enter in Text1 has to send the key itself. The command has finished
    // when this returns.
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
        // The destination is read here, not when the folders were made, so Text4 must still hold
        // the same text as then.
        QStringList paths;
        for (const QString& name : names)
            paths.append(destination() + name);
        // The history sorts without regard to case: b, A, c is listed as A, b, c, where a plain
        // sort would part capitals from small letters. The stable sort keeps names that differ in
        // case alone in the order given.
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
        // Counted instead of merely noted, so that a series which begins or ends its progress
        // twice is caught as well.
        ++begun;
        total = runTotal;
    }
    // The series asks with the number of steps already done, starting at 0. With a limit of 2 the
    // answers for 0 and 1 are yes and for 2 no, so two folders are made and the third is not.
    bool advance(double done) override { return done < m_cancelAt; }
    void end() override { ++ended; }

    int begun = 0;
    int ended = 0;
    // Stands for "begin was not called", as no run has a total below zero.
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
        // Steps are whole numbers, which a double holds exactly, so the equality is met at one
        // step and the close is asked for once there.
        if (done == m_closeAt)
            window->close();
        // The answer is still "go on": if the series stops, it is because the window was asked to
        // close, not because the progress cancelled it.
        return true;
    }
    void end() override
    {
        ++ended;
        // Taken at this moment because afterwards the window is expected to be unloaded anyway;
        // the order of the two could not be told from the end state.
        unloadedBeforeTheEnd = window->unloaded();
    }

    // Not owned. The fixture needs the progress to be built, so the window can be set here only
    // afterwards, and it has to be set before a series runs, because advance() and end() use it
    // unchecked.
    app::Form1* window = nullptr;
    int begun = 0;
    int ended = 0;
    bool unloadedBeforeTheEnd = false;

private:
    double m_closeAt;
};

// Builds what onDisk() should return: the folders that were there and those that were made. Since
// onDisk() reports each level of a nested path, the lists must name the parents too: existing "a"
// and made "a/b" give "a", "a/b".
QStringList sortedUnion(QStringList a, const QStringList& b)
{
    // Paths are brought to one spelling before duplicates are dropped, because removeDuplicates()
    // compares the plain text. The final sort is the same case-sensitive one that onDisk() uses.
    a += b;
    for (QString& name : a)
        name = QDir::cleanPath(name);
    a.removeDuplicates();
    a.sort();
    return a;
}

// Every folder and file under a folder, relative to it, sorted.
QStringList foldersUnder(const QString& root)
{
    // Sorted for the same reason as in onDisk(); it also means that folders first seen in one and
    // the same look of MakingOrder come out by name, not by age.
    QStringList found;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(root).relativeFilePath(it.next()));
    found.sort();
    return found;
}

// Tells in which order folders appear on the disk: each look records what is
// new since the last one. A series asks before every pass and once at its
// end, so every folder of it is seen on its own.
class MakingOrder final : public platform::SeriesProgress {
public:
    // A look at the start records what appeared between the reset and the first pass, so that it
    // is not mixed up with the folders of the series.
    void begin(QWidget*, double) override { look(); }
    bool advance(double) override
    {
        // Looking before each answer leaves at most the one folder of the pass just done to be
        // found, which is what makes the recorded order reliable.
        look();
        return true;
    }
    void end() override { look(); }

    // Watches a folder from now on and forgets what is there now, such as
    // folders a test puts in place.
    void reset(const QString& root)
    {
        // Has to be called after the test has put its own folders in place and before the command
        // runs; those folders would otherwise count as made by the command.
        m_root = root;
        m_known = foldersUnder(m_root);
        m_order.clear();
    }
    // The folders made since the last reset, oldest first.
    QStringList made()
    {
        // One more look, for folders that no progress call has followed. If a run made no progress
        // calls at all, this is the look that finds its folder.
        look();
        return m_order;
    }

private:
    void look()
    {
        // Names are added to m_known and not taken out again, so a folder that vanishes and comes
        // back is recorded once. Each look walks the whole tree, which is fine for the hundred or
        // so folders of the largest case.
        for (const QString& name : foldersUnder(m_root)) {
            if (!m_known.contains(name)) {
                m_known.append(name);
                m_order.append(name);
            }
        }
    }

    QString m_root;
    QStringList m_known;
    QStringList m_order;
};

// The fields of one create command, as the tables give them.
struct Fields {
    bool options = false;
    // The value of Check3: 0 is off, 1 is on and 2 is the grey state, which the cases expect to
    // act like on.
    int pad = 0;
    // The struct is filled by position in many places: options, pad, prefix, name, suffix, start,
    // count. Five neighbours are strings, so swapping two of them here would still compile and
    // quietly change the cases.
    QString prefix, name, suffix, start, count;
};

// Puts the fields where the window reads them: name in Text1, start in Text2, count in Text3,
// prefix in Text5, suffix in Text6. It writes all of them, so no initial value of the window shows
// through. The destination in Text4 is left alone.
void fill(QWidget& form, const Fields& fields)
{
    auto text = [&](const char* name) {
        return form.findChild<platform::TextBox*>(QString::fromLatin1(name));
    };
    auto check = [&](const char* name) {
        return form.findChild<platform::CheckBox*>(QString::fromLatin1(name));
    };
    // Switching the options overwrites the zero fill, so it comes first.
    check("Check1")->setValue(fields.options ? 1 : 0);
    check("Check3")->setValue(fields.pad);
    text("Text5")->setText(fields.prefix);
    text("Text1")->setText(fields.name);
    text("Text6")->setText(fields.suffix);
    text("Text2")->setText(fields.start);
    text("Text3")->setText(fields.count);
}

// One case of the create command's fields: the folders there already
// ("file:" names a file), what the command makes and shows, and what the
// preview tells beforehand (%D in it is the destination, %L the system's
// reason for a name too long). Every case the command can run here also
// checks that the preview agrees with what the command does.
struct FieldCase {
    // Also the name of the data row. Tables that run a case by button and by menu add the trigger
    // to it, which keeps the row names distinct.
    const char* tag;
    Fields fields;
    // Put in place before the fields are filled in, so that the preview already sees these folders
    // when the last field changes.
    QStringList existing;
    // An empty list and no value mean different things: an empty list demands that nothing was
    // made, while no value leaves createFolders() without a row for the case. Cases whose result
    // depends on the system have no value.
    std::optional<QStringList> made; // none: not checked
    // Empty means that no message is shown, and createFolders() takes that as success as well: it
    // then expects the name field to be emptied, and otherwise to keep its text.
    QString message;
    QString preview; // empty: not checked
    // Whether the preview can know how it ends: it cannot see a folder in
    // the way after the first one.
    bool foreseen = true;
    // Whether the command is run on these fields: not where it would make
    // too many folders, nor where Wine answers otherwise than Windows.
    bool runs = true;
};

// Fields with the options on, in the order the name is read: prefix, name, suffix, then start and
// count as typed. The numbers stay text, so cases can hold "abc", "-0" or "1e999".
Fields on(const char* prefix, const char* name, const char* suffix, const char* start, const char* count,
          int pad = 0)
{
    return Fields{true,
                  pad,
                  QString::fromUtf8(prefix),
                  QString::fromUtf8(name),
                  QString::fromUtf8(suffix),
                  QString::fromUtf8(start),
                  QString::fromUtf8(count)};
}

// The options off: what the number fields and the zero fill hold does not count.
Fields off(const char* name, int pad = 1, const char* prefix = "A", const char* suffix = "C",
           const char* start = "abc", const char* count = "abc")
{
    // The defaults of prefix, suffix, start and count would show if the command used them with the
    // options off: the first case would make AnewC or fail on "abc" instead of making "new". A
    // case that passes "0" and "1" instead covers valid numbers that must be ignored just the
    // same.
    return Fields{false,
                  pad,
                  QString::fromUtf8(prefix),
                  QString::fromUtf8(name),
                  QString::fromUtf8(suffix),
                  QString::fromUtf8(start),
                  QString::fromUtf8(count)};
}

// The zero-filled names from first to last, both included. The width of 4 is a minimum: 8 gives
// 0008, 998 gives 0998 and 1000 stays 1000.
QStringList numbered(const char* stem, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names.append(QString::fromUtf8(stem) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
    return names;
}

// The rules the cases fix with the options on: a start of 0 with a count of 1 makes one folder
// without a number, even when typed as -0 and 1.0, while start 5 and count 1 gives x5. A count of
// 2.5 makes two folders, and 0.5 makes none without a failure. Zero fill pads the text of the
// number to four characters, sign and point included in the text: -3 becomes 000-3, 1.5 becomes
// 0001.5 and 10000 stays as it is.
const QList<FieldCase>& fieldCases()
{
    // With a name, a bad start is reported before a bad count; without one the count comes first,
    // so "abc" and "xyz" report "xyz", and a count of 0 ends the run before the start matters. The
    // preview lists up to three names in full and longer series as first, second and last. In the
    // long-name series, 252 letters and "1" make 253 characters, but the last name, with 1E+15,
    // has 257. The list is built once and kept until the program ends, so the tags stay valid.
    static const QList<FieldCase> cases = {
        {"options off", off("new"), {}, QStringList{"new"}, {}, "作成するフォルダ: 1 個\n%Dnew"},
        {"options off, no name", off(""), {}, QStringList{}, kEnterName, "フォルダ名が空です"},
        {"options off, no name, count 1",
         off("", 0, "A", "C", "0", "1"),
         {},
         QStringList{},
         kEnterName,
         "フォルダ名が空です"},
        {"options off, exists",
         off("new"),
         {"new"},
         QStringList{},
         kFailed,
         "作成に失敗します:\n同じ名前のファイルまたはフォルダがすでにあります。\n%Dnew"},
        {"folder exists",
         off("new", 0, "", "", "0", "1"),
         {"new"},
         QStringList{},
         kFailed,
         "作成に失敗します:\n同じ名前のファイルまたはフォルダがすでにあります。\n%Dnew"},
        {"options off, nested name",
         off("a/b"),
         {"a"},
         QStringList{"a/b"},
         {},
         "作成するフォルダ: 1 個\n%Da/b"},
        {"nested name, parent there",
         off("a/b", 0, "", "", "0", "1"),
         {"a"},
         QStringList{"a/b"},
         {},
         "作成するフォルダ: 1 個\n%Da/b"},
        // Foreseen with a look at the folder that is to hold the new one.
        {"options off, parent missing",
         off("a/b"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\nパスが見つかりません。\n%Da/b"},
        {"nested name, parent missing",
         off("a/b", 0, "", "", "0", "1"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\nパスが見つかりません。\n%Da/b"},
        {"parent missing",
         off("gone/x"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\nパスが見つかりません。\n%Dgone/x"},
        {"options off, through a file", off("f/b"), {"file:f"}, std::nullopt, kFailed, {}},
        {"options off, through a file deeper", off("f/a/b"), {"file:f"}, std::nullopt, kFailed, {}},
        // Wine reads a name too long as a missing file.
        {"a name of 300 characters",
         off(QByteArray(300, 'n').constData()),
         {},
         std::nullopt,
         {},
         "作成に失敗します:\n%L\n%D" + QString(300, u'n'),
         true,
         false},
        {"control character in the name",
         off("a\x01"
             "b"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\nフォルダ名に使えない文字が含まれています。\n%Da\u2401b"},
        {"unit separator in the name",
         off("a\x1f"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\nフォルダ名に使えない文字が含まれています。\n%Da\u241f"},

        {"single folder",
         on("A", "B", "C", "0", "1"),
         {},
         QStringList{"ABC"},
         {},
         "作成するフォルダ: 1 個\n%DABC"},
        {"single with prefix and suffix, zero fill",
         on("A", "B", "C", "0", "1", 1),
         {},
         QStringList{"ABC"},
         {},
         "作成するフォルダ: 1 個\n%DABC"},
        {"single folder exists",
         on("A", "B", "C", "0", "1"),
         {"ABC"},
         QStringList{},
         kFailed,
         "作成に失敗します:\n同じ名前のファイルまたはフォルダがすでにあります。\n%DABC"},
        {"single, count 1.0",
         on("", "x", "", "0", "1.0", 2),
         {},
         QStringList{"x"},
         {},
         "作成するフォルダ: 1 個\n%Dx"},
        {"single, start -0, count 1.0",
         on("", "x", "", "-0", "1.0", 1),
         {},
         QStringList{"x"},
         {},
         "作成するフォルダ: 1 個\n%Dx"},
        {"single, start -0",
         on("", "x", "", "-0", "01"),
         {},
         QStringList{"x"},
         {},
         "作成するフォルダ: 1 個\n%Dx"},
        {"single, 01 and -0, zero fill",
         on("", "x", "", "-0", "01", 1),
         {},
         QStringList{"x"},
         {},
         "作成するフォルダ: 1 個\n%Dx"},

        {"series of two",
         on("", "img", "_", "1", "2"),
         {},
         QStringList{"img_1", "img_2"},
         {},
         "作成するフォルダ: 2 個\n%Dimg_1\n%Dimg_2"},
        {"series",
         on("", "img", "_", "1", "3"),
         {},
         QStringList{"img_1", "img_2", "img_3"},
         {},
         "作成するフォルダ: 3 個\n%Dimg_1\n%Dimg_2\n%Dimg_3"},
        {"series, zero fill",
         on("", "img", "_", "1", "3", 1),
         {},
         numbered("img_", 1, 3),
         {},
         "作成するフォルダ: 3 個\n%Dimg_0001\n%Dimg_0002\n%Dimg_0003"},
        {"series of 120, zero fill",
         on("", "img", "_", "1", "120", 1),
         {},
         numbered("img_", 1, 120),
         {},
         "作成するフォルダ: 120 個\n%Dimg_0001\n%Dimg_0002\n…\n%Dimg_0120"},
        {"zero fill across 10",
         on("", "x", "", "8", "4", 1),
         {},
         numbered("x", 8, 11),
         {},
         "作成するフォルダ: 4 個\n%Dx0008\n%Dx0009\n…\n%Dx0011"},
        {"series across 10, grey zero fill",
         on("", "x", "", "8", "4", 2),
         {},
         numbered("x", 8, 11),
         {},
         "作成するフォルダ: 4 個\n%Dx0008\n%Dx0009\n…\n%Dx0011"},
        {"zero fill across 1000",
         on("", "x", "", "998", "3", 1),
         {},
         numbered("x", 998, 1000),
         {},
         "作成するフォルダ: 3 個\n%Dx0998\n%Dx0999\n%Dx1000"},
        {"zero fill past four digits",
         on("", "x", "", "9999", "2", 1),
         {},
         QStringList{"x9999", "x10000"},
         {},
         "作成するフォルダ: 2 個\n%Dx9999\n%Dx10000"},
        {"zero fill, negative",
         on("", "x", "", "-3", "2", 1),
         {},
         QStringList{"x000-3", "x000-2"},
         {},
         "作成するフォルダ: 2 個\n%Dx000-3\n%Dx000-2"},
        {"zero fill, fraction",
         on("", "x", "", "1.5", "2", 1),
         {},
         QStringList{"x0001.5", "x0002.5"},
         {},
         "作成するフォルダ: 2 個\n%Dx0001.5\n%Dx0002.5"},
        {"fraction",
         on("", "x", "", "1.5", "2"),
         {},
         QStringList{"x1.5", "x2.5"},
         {},
         "作成するフォルダ: 2 個\n%Dx1.5\n%Dx2.5"},
        {"fractional start",
         on("", "x", "", "1.5", "4", 1),
         {},
         QStringList{"x0001.5", "x0002.5", "x0003.5", "x0004.5"},
         {},
         "作成するフォルダ: 4 個\n%Dx0001.5\n%Dx0002.5\n…\n%Dx0004.5"},
        {"series of one",
         on("", "x", "", "5", "1"),
         {},
         QStringList{"x5"},
         {},
         "作成するフォルダ: 1 個\n%Dx5"},
        {"series of one, zero fill",
         on("", "x", "", "5", "1", 1),
         {},
         QStringList{"x0005"},
         {},
         "作成するフォルダ: 1 個\n%Dx0005"},
        {"fractional count",
         on("", "x", "", "1", "2.5"),
         {},
         QStringList{"x1", "x2"},
         {},
         "作成するフォルダ: 2 個\n%Dx1\n%Dx2"},
        {"grey zero fill counts as on",
         on("", "x", "", "1", "1", 2),
         {},
         QStringList{"x0001"},
         {},
         "作成するフォルダ: 1 個\n%Dx0001"},
        // Computed, not counted through: this would take a very long time.
        {"huge count",
         on("", "x", "", "1", "1e15"),
         {},
         std::nullopt,
         {},
         "作成するフォルダ: 1000000000000000 個\n%Dx1\n%Dx2\n…\n%Dx1E+15",
         true,
         false},
        {"the last name of a series too long",
         on("", QByteArray(252, 'n').constData(), "", "1", "1e15"),
         {},
         std::nullopt,
         {},
         "作成に失敗します:\n%L\n%D" + QString(252, u'n') + "1E+15\n途中で中断します。",
         true,
         false},
        // Past 15 digits consecutive numbers print alike: the second folder
        // would be the first again.
        {"numbers past 15 digits",
         on("", "n", "", "1e15", "3"),
         {},
         QStringList{"n1E+15"},
         kFailed,
         "作成に失敗します:\n2 個目のフォルダの名前が 1 個目と同じになります。\n"
         "同じ名前のファイルまたはフォルダがすでにあります。\n%Dn1E+15\n"
         "1 個のフォルダを作成した後に中断します。"},
        {"numbers growing past 15 digits",
         on("", "n", "", "999999999999998", "5"),
         {},
         QStringList{"n999999999999998", "n999999999999999", "n1E+15"},
         kFailed,
         "作成に失敗します:\n4 個目のフォルダの名前が 3 個目と同じになります。\n"
         "同じ名前のファイルまたはフォルダがすでにあります。\n%Dn1E+15\n"
         "3 個のフォルダを作成した後に中断します。"},
        {"numbers up to 15 digits print apart",
         on("", "n", "", "999999999999997", "3"),
         {},
         QStringList{"n999999999999997", "n999999999999998", "n999999999999999"},
         {},
         "作成するフォルダ: 3 個\n%Dn999999999999997\n%Dn999999999999998\n%Dn999999999999999"},
        {"series of halves past 10^14", on("", "n", "", "123456789012345.5", "3"), {}, std::nullopt, {}, {}},
        {"series of huge numbers", on("", "n", "", "1e300", "2"), {}, std::nullopt, {}, {}},
        // Names Windows would change or reserves: refused there, made elsewhere.
        {"final dot", off("abc."), {}, std::nullopt, {}, {}},
        {"final blank", off("abc "), {}, std::nullopt, {}, {}},
        {"reserved name", off("CON"), {}, std::nullopt, {}, {}},
        {"reserved name with an extension", off("aux.txt"), {}, std::nullopt, {}, {}},
        {"series through a reserved name", on("", "COM", "", "1", "2"), {}, std::nullopt, {}, {}},
        {"series from below zero past 15 digits",
         on("", "n", "", "-1000000000000002", "3"),
         {},
         std::nullopt,
         {},
         {}},
        {"first of a series exists",
         on("", "x", "", "1", "3"),
         {"x1"},
         QStringList{},
         kFailed,
         "作成に失敗します:\n同じ名前のファイルまたはフォルダがすでにあります。\n%Dx1"},
        // Only the first folder is looked for.
        {"second of three exists",
         on("", "x", "", "1", "3"),
         {"x2"},
         QStringList{"x1"},
         kFailed,
         "作成するフォルダ: 3 個\n%Dx1\n%Dx2\n%Dx3",
         false},
        {"DEL in the suffix",
         on("", "x", "\x7f", "1", "3"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\nフォルダ名に使えない文字が含まれています。\n%Dx\u24211"},

        {"count 0", on("A", "x", "C", "1", "0"), {}, QStringList{}, {}, "作成数が 1 未満です"},
        {"count -1", on("A", "x", "C", "1", "-1"), {}, QStringList{}, {}, "作成数が 1 未満です"},
        {"count 0.5", on("A", "x", "C", "1", "0.5"), {}, QStringList{}, {}, "作成数が 1 未満です"},
        {"no name, bad start, no pass",
         on("A", "", "C", "abc", "0"),
         {},
         QStringList{},
         {},
         "作成数が 1 未満です"},
        {"no name, series",
         on("A", "", "", "1", "3"),
         {},
         QStringList{"A1", "A2", "A3"},
         {},
         "作成するフォルダ: 3 個\n%DA1\n%DA2\n%DA3"},
        {"no name, count 01",
         on("A", "", "", "1", "01"),
         {},
         QStringList{"A1"},
         {},
         "作成するフォルダ: 1 個\n%DA1"},
        {"options on, no name, count 1",
         on("A", "", "C", "abc", "1"),
         {},
         QStringList{},
         kEnterName,
         "フォルダ名が空です"},

        {"start not a number",
         on("", "x", "", "abc", "3"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\n初期値の「abc」は数値ではありません。"},
        {"count not a number",
         on("", "x", "", "0", "abc"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\n作成数の「abc」は数値ではありません。"},
        {"both not numbers: the start value is converted first",
         on("", "x", "", "abc", "xyz"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\n初期値の「abc」は数値ではありません。"},
        {"no name: the count is converted first",
         on("A", "", "", "abc", "xyz"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\n作成数の「xyz」は数値ではありません。"},
        {"no name, bad start, one pass",
         on("A", "", "", "abc", "3"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\n初期値の「abc」は数値ではありません。"},
        {"no name, bad start, two passes",
         on("A", "", "", "abc", "2"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\n初期値の「abc」は数値ではありません。"},
        {"count too large",
         on("", "x", "", "0", "1e999"),
         {},
         QStringList{},
         kFailed,
         "作成に失敗します:\n作成数の「1e999」は大きすぎます。"},
    };
    return cases;
}

// The same values that fill() puts into the widgets, handed straight to the planning code. The two
// have to be kept in step: a field added to one and not to the other would make
// previewAgreesWithTheCommand() compare two different requests.
creation::CreationRequest requestOf(const QString& destination, const Fields& fields)
{
    creation::CreationRequest request;
    request.destination = destination;
    request.folderName = fields.name;
    request.prefix = fields.prefix;
    request.suffix = fields.suffix;
    request.startText = fields.start;
    request.countText = fields.count;
    request.optionsValue = fields.options ? 1 : 0;
    request.padValue = fields.pad;
    return request;
}

// The preview wherever the window shows it: both tooltips, the status tip and
// the button's description for screen readers all read the same.
QString shownPreview(const QWidget& form)
{
    auto* command1 = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* m10 = form.findChild<platform::MenuItem*>(QStringLiteral("m10"));
    const QString text = command1->toolTip();
    // Asked through the accessibility interface, which is the way a screen reader gets it, and not
    // read from a property of the button.
    const QString described = QAccessible::queryAccessibleInterface(command1)->text(QAccessible::Description);
    // When the places differ, the result is a text that names all four, so the caller's comparison
    // fails and prints which one is off. The four are filled in by a single arg() call, so a
    // percent sign with a digit in a folder name is not taken for a place marker.
    if (m10->toolTip() != text || m10->statusTip() != text || described != text)
        return QStringLiteral("(the places disagree) Command1: %1 / m10: %2 / m10 status: %3 / described: %4")
            .arg(text, m10->toolTip(), m10->statusTip(), described);
    return text;
}

} // namespace

class TestCreationHandlers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test and takes the slot of the same name with _data at
    // the end as its table, so the two names of a pair have to change together. Each test builds
    // its own fixture and so its own folder; the clipboard is shared by them all.
    void createFolders_data();
    void createFolders();
    void quickCreate_data();
    void quickCreate();
    void quickCreateActsOnEnterOnly();
    void madeFolderIsPreviewedOnce_data();
    void madeFolderIsPreviewedOnce();
    void cancelStopsBeforeTheNextFolder();
    void closingDuringSeriesStopsItThenCloses_data();
    void closingDuringSeriesStopsItThenCloses();
    void removeSelectedFolder_data();
    void removeSelectedFolder();
    void removingOneOfTwoEqualEntries();

    void previewText_data();
    void previewText();
    void previewFollowsTheFieldsAndTheDisk();
    void previewShowsMarkupAsItIs_data();
    void previewShowsMarkupAsItIs();
    void previewAgreesWithTheCommand_data();
    void previewAgreesWithTheCommand();
    void failureDetails_data();
    void failureDetails();
    void removingAGoneFolderOffersToDropTheEntry_data();
    void removingAGoneFolderOffersToDropTheEntry();

    void historyMenuOpensForTheEntryUnderTheMouse();
    void historyMenuFromTheKeyboard();
    void openFolderMadeThroughRelativeDestination();
    void openFolder_data();
    void openFolder();
    void copyPath();
    void undoSeries_data();
    void undoSeries();
    void undoSeriesReportsTheFirstLeftovers();
    void undoLeavesWhatItDidNotMake_data();
    void undoLeavesWhatItDidNotMake();
};

void TestCreationHandlers::createFolders_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("message");
    // Each case is run by both ways in, as the button and the menu item must do the same.
    for (const QString& trigger : {QStringLiteral("button"), QStringLiteral("menu")}) {
        for (const FieldCase& row : fieldCases()) {
            // Cases without a fixed result are left out here and are covered by
            // previewAgreesWithTheCommand(), if they can run at all.
            if (row.made && row.runs)
                QTest::addRow("%s (%s)", row.tag, qPrintable(trigger))
                    << trigger << row.fields << row.existing << *row.made << row.message;
        }
    }
}

void TestCreationHandlers::createFolders()
{
    QFETCH(QString, trigger);
    QFETCH(Fields, fields);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, made);
    QFETCH(QString, message);

    CreationFixture f;
    // The folders go first, so that they are there when the command looks for them and also when
    // the fields update the preview.
    f.makeExisting(existing);
    fill(*f.form, fields);

    f.create(trigger);

    // The whole list is compared, so a second message after the expected one fails the test as
    // well.
    QCOMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    for (const FakeMessageBox::Message& shown : f.messages.shown)
        QCOMPARE(shown.title, QStringLiteral("警告"));
    // Every listed path was made, and nothing else was made.
    QCOMPARE(f.list()->entries(), f.expectedEntries(made));
    // Compared with the disk and not just the history: a folder made without being listed would
    // pass the check above and fail here. For existing "a" and made "a/b" both sides are "a",
    // "a/b".
    QCOMPARE(f.onDisk(), sortedUnion(existing, made));
    // The name is emptied only at a successful end; a warning changes nothing.
    QCOMPARE(f.text("Text1")->text(), message.isEmpty() ? QString() : fields.name);
    // The number fields keep their text whatever the outcome, also when it was no number.
    QCOMPARE(f.text("Text2")->text(), fields.start);
    QCOMPARE(f.text("Text3")->text(), fields.count);
}

void TestCreationHandlers::quickCreate_data()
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
    // This is where quick create parts from the create command: with the options off the command
    // makes plain B from these fields, while Enter in the name field makes ABC.
    QTest::newRow("prefix and suffix count with options off") << false << "A"
                                                              << "B"
                                                              << "C" << QStringList{} << "ABC";
    QTest::newRow("options on make no number") << true << ""
                                               << "img"
                                               << "_" << QStringList{} << "img_";
    QTest::newRow("no name") << false << "A"
                             << ""
                             << "" << QStringList{} << "A";
    // Prefix, name and suffix are all empty, so the path is the destination alone. That folder
    // exists, hence the failure message and not the one that asks for a name.
    QTest::newRow("nothing at all is the destination itself") << true << ""
                                                              << ""
                                                              << "" << QStringList{} << "";
    QTest::newRow("folder exists") << false << ""
                                   << "new"
                                   << "" << QStringList{"new"} << "";
}

void TestCreationHandlers::quickCreate()
{
    QFETCH(bool, options);
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QStringList, existing);
    QFETCH(QString, made);

    CreationFixture f;
    f.makeExisting(existing);
    // Zero fill, start 5 and count 3 are set so that they would show if quick create used them:
    // the row with the options on expects img_, not img_0005 or three folders.
    f.setOptions(options, 1);
    f.text("Text2")->setText(QStringLiteral("5"));
    f.text("Text3")->setText(QStringLiteral("3"));
    f.text("Text5")->setText(prefix);
    f.text("Text6")->setText(suffix);
    platform::TextBox* text1 = f.text("Text1");
    text1->setText(name);
    text1->setFocus();

    QTest::keyClick(text1, Qt::Key_Return);

    // An empty entry in the table stands for nothing made, and must become an empty list: a list
    // holding one empty name would expect the destination itself in the history.
    const QStringList madeList = made.isEmpty() ? QStringList() : QStringList{made};
    QCOMPARE(f.list()->entries(), f.expectedEntries(madeList));
    QCOMPARE(f.onDisk(), sortedUnion(existing, madeList));
    QCOMPARE(f.messages.texts(), made.isEmpty() ? QStringList{kFailed} : QStringList());
    // The name is cleared after success and kept after a failure, as with the create command.
    QCOMPARE(text1->text(), made.isEmpty() ? name : QString());
}

void TestCreationHandlers::quickCreateActsOnEnterOnly()
{
    CreationFixture f;
    platform::TextBox* text1 = f.text("Text1");
    QTest::keyClicks(text1, QStringLiteral("ab"));
    QTest::keyClick(text1, Qt::Key_J, Qt::ControlModifier); // line feed, code 10
    // A quick create would have emptied the field, and a character taken as text would have
    // lengthened it, so the unchanged "ab" rules out both. It is also a valid name for the next
    // step, where a folder would appear if Enter counted in the wrong field.
    QCOMPARE(text1->text(), QStringLiteral("ab"));
    // Enter in another field makes nothing.
    f.text("Text4")->setFocus();
    QTest::keyClick(f.text("Text4"), Qt::Key_Return);
    QCOMPARE(f.onDisk(), QStringList());
    QCOMPARE(f.list()->listCount(), 0);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestCreationHandlers::madeFolderIsPreviewedOnce_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("Enter in Text1") << "enter";
    QTest::newRow("the create button") << "button";
}

void TestCreationHandlers::madeFolderIsPreviewedOnce()
{
    QFETCH(QString, trigger);
    CreationFixture f;
    platform::TextBox* text1 = f.text("Text1");
    text1->setText(QStringLiteral("new"));
    text1->setFocus();
    // The preview writes m10's tooltip and status tip, each a change of the
    // item when its text differs.
    const QSignalSpy changes(f.child<platform::MenuItem>("m10"), &QAction::changed);

    // The spy was set up after the name was typed, so it counts the run alone. One new preview
    // text gives two changes, tooltip and status tip; an intermediate text for the folder that now
    // exists would bring the count to four.
    if (trigger == u"enter")
        QTest::keyClick(text1, Qt::Key_Return);
    else
        f.create(trigger);

    QCOMPARE(f.list()->listCount(), 1);
    QVERIFY(text1->text().isEmpty());
    // Told once, of the end: the folder made and the name cleared, not
    // first of the made folder standing in the way of the name still there.
    QCOMPARE(changes.count(), 2);
    // The final text is checked too, as two changes could also come from a preview that stopped at
    // the intermediate state.
    QVERIFY(f.child<platform::MenuItem>("m10")->statusTip().startsWith(QStringLiteral("フォルダ名が空です")));
}

void TestCreationHandlers::cancelStopsBeforeTheNextFolder()
{
    // Stops when two steps are done, in a run of five, so neither the first nor the last folder is
    // where it stops.
    CancellingProgress progress(2);
    CreationFixture f(&progress);
    f.check("Check1")->setValue(1);
    f.text("Text1")->setText(QStringLiteral("x"));
    f.text("Text2")->setText(QStringLiteral("1"));
    f.text("Text3")->setText(QStringLiteral("5.5")); // five passes

    f.create(QStringLiteral("button"));

    const QString destination = f.destination();
    QCOMPARE(f.list()->entries(), (QStringList{destination + "x1", destination + "x2"}));
    // Looks at the disk as well as the history: x3 must not exist, and x1 and x2 must not be taken
    // back by the cancel.
    QCOMPARE(QDir(f.cwd.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"x1", "x2"}));
    // A cancelled run is not a successful end, so the name stays for another try, but it is no
    // failure either and shows no message.
    QCOMPARE(f.text("Text1")->text(), QStringLiteral("x"));
    QVERIFY(f.messages.shown.isEmpty());
    // The progress is told the number of passes, 5, and not the 5.5 that was typed.
    QCOMPARE(progress.total, 5.0);
    QCOMPARE(progress.begun, 1);
    QCOMPARE(progress.ended, 1);
}

void TestCreationHandlers::closingDuringSeriesStopsItThenCloses_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<double>("closeAt"); // steps done when the close is asked for
    QTest::addColumn<QStringList>("made");
    // The progress is asked once with 0 steps done before anything is made, which lets a close at
    // that point leave the disk empty.
    QTest::newRow("before the first folder") << "button" << 0.0 << QStringList{};
    QTest::newRow("after two folders") << "button" << 2.0 << QStringList{"x1", "x2"};
    QTest::newRow("after two folders, from the menu") << "menu" << 2.0 << QStringList{"x1", "x2"};
}

void TestCreationHandlers::closingDuringSeriesStopsItThenCloses()
{
    QFETCH(QString, trigger);
    QFETCH(double, closeAt);
    QFETCH(QStringList, made);
    ClosingProgress progress(closeAt);
    CreationFixture f(&progress);
    app::Form1& form = *f.form;
    // Must be set before the series runs, as the progress closes this window from inside
    // advance().
    progress.window = &form;
    // Shown for real, so that the check at the end that it is no longer visible means something.
    form.show();
    f.check("Check1")->setValue(1);
    f.text("Text1")->setText(QStringLiteral("x"));
    f.text("Text2")->setText(QStringLiteral("1"));
    f.text("Text3")->setText(QStringLiteral("5"));
    const QString destination = f.destination();

    // The close is asked for while this call is still running the series. The test runs no event
    // loop afterwards, so the window must have finished closing by the time the call returns, or
    // the checks of unloaded() below fail.
    f.create(trigger);

    // The series stopped before the next folder, as a cancel does: what was
    // made stays made and listed, with no message.
    QCOMPARE(QDir(f.cwd.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), made);
    QStringList listed;
    for (const QString& name : made)
        listed.append(destination + name);
    // Listing the names as they are is enough here: x1 and x2 are already in the order of the
    // history.
    QCOMPARE(f.list()->entries(), listed);
    QCOMPARE(f.text("Text1")->text(), QStringLiteral("x"));
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(progress.begun, 1);
    QCOMPARE(progress.ended, 1);
    // Then the window closed normally, once the series had ended.
    QVERIFY(!progress.unloadedBeforeTheEnd);
    QVERIFY(form.unloaded());
    QVERIFY(!form.isVisible());
    // Unloading writes this file into the working directory, so its presence shows that Unload
    // ran. It is removed before the second close, where a new file would show that Unload had run
    // again.
    const QString position = f.cwd.file(QStringLiteral("default.ini"));
    QVERIFY(QFile::exists(position));
    QVERIFY(QFile::remove(position));
    form.close(); // Unload has run: it does not run again
    QVERIFY(!QFile::exists(position));
}

void TestCreationHandlers::removeSelectedFolder_data()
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
    // The history lists these as A, b, c. Removing b must leave the other two in that order, not
    // in the order they were made.
    QTest::newRow("mixed case keeps order") << QStringList{"b", "A", "c"} << "b"
                                            << "" << QStringList{"A", "c"} << QStringList{"A", "c"} << "";
    QTest::newRow("not empty stays") << QStringList{"a", "b"} << "b"
                                     << "b/file" << QStringList{"a", "b"} << QStringList{"a", "b"}
                                     << QStringLiteral("フォルダの削除に失敗しました。");
}

void TestCreationHandlers::removeSelectedFolder()
{
    QFETCH(QStringList, made);
    QFETCH(QString, select);
    QFETCH(QString, fillWith);
    QFETCH(QStringList, listAfter);
    QFETCH(QStringList, diskAfter);
    QFETCH(QString, message);

    CreationFixture f;
    platform::TextBox* text1 = f.text("Text1");
    // Made through the window and not directly on the disk, because only then are they in the
    // history.
    for (const QString& name : made) {
        text1->setText(name);
        QTest::keyClick(text1, Qt::Key_Return);
    }
    QCOMPARE(f.list()->entries(), f.expectedEntries(made));
    if (!fillWith.isEmpty()) {
        // An empty file is enough to keep the folder from being removed. It is closed at the end
        // of this block, before the remove button is pressed.
        QFile file(f.cwd.file(fillWith));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // With nothing to select the list is left without a selection, which is the state the first
    // two rows are about.
    if (!select.isEmpty())
        f.list()->setListIndex(int(f.list()->entries().indexOf(f.destination() + select)));

    f.child<QPushButton>("Command2")->click();

    QCOMPARE(f.list()->entries(), f.expectedEntries(listAfter));
    // The file b/file is not in the expected list because onDisk() reports folders alone.
    QCOMPARE(f.onDisk(), diskAfter);
    if (message.isEmpty()) {
        QVERIFY(f.messages.shown.isEmpty());
        // After a removal no entry is selected; the selection does not move on to a neighbour, so
        // a second press of the button cannot remove another folder by accident.
        QCOMPARE(f.list()->listIndex(), -1);
    } else {
        QCOMPARE(f.messages.shown.size(), 1);
        // The start alone is compared, as the path and the reason follow in the same text.
        QVERIFY2(f.messages.shown[0].text.startsWith(message), qPrintable(f.messages.shown[0].text));
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("警告"));
    }
    if (!fillWith.isEmpty()) {
        // The entry stays selected, and the message names the folder.
        QCOMPARE(f.list()->selectedText(), f.destination() + select);
        QVERIFY(f.messages.shown[0].text.contains(f.destination() + select));
    }
}

void TestCreationHandlers::removingOneOfTwoEqualEntries()
{
    CreationFixture f;
    const QString path = f.destination() + QStringLiteral("twice");
    platform::SortedListBox* list = f.list();
    // The same path can be listed twice when the folder was removed outside
    // the program and made again.
    platform::TextBox* text1 = f.text("Text1");
    text1->setText(QStringLiteral("twice"));
    QTest::keyClick(text1, Qt::Key_Return);
    // Removed behind the program's back, so the first entry stays in the history and the name can
    // be made a second time.
    QVERIFY(QDir().rmdir(path));
    text1->setText(QStringLiteral("twice"));
    QTest::keyClick(text1, Qt::Key_Return);
    QCOMPARE(list->entries(), (QStringList{path, path}));

    list->setListIndex(0);
    f.child<QPushButton>("Command2")->click();
    // One of the two equal entries goes and the other stays, although the folder that both name is
    // gone now.
    QCOMPARE(list->entries(), QStringList{path});
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(f.messages.shown.isEmpty());

    // The other entry names a folder that is gone: removing it fails, and
    // declining to drop the entry keeps it, with nothing more shown.
    list->setListIndex(0);
    f.child<QPushButton>("Command2")->click();
    QCOMPARE(list->entries(), QStringList{path});
    QCOMPARE(list->listIndex(), 0);
    // No answer was prepared in this test, and the result is that of declining: the question was
    // put once and the entry was kept.
    QCOMPARE(f.messages.questions.size(), 1);
    QVERIFY(f.messages.shown.isEmpty());
}

// What the tooltips say for the fields as they stand.
void TestCreationHandlers::previewText_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    // Unlike the tables that run the command, this one also takes the cases that are not to be
    // run. The preview makes no folders, so even a count of 1e15 can be shown.
    for (const FieldCase& row : fieldCases())
        if (!row.preview.isEmpty())
            QTest::newRow(row.tag) << row.fields << row.existing << row.preview;
}

void TestCreationHandlers::previewText()
{
    QFETCH(Fields, fields);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);

    CreationFixture f;
    f.makeExisting(existing);
    fill(*f.form, fields);

    // The reason for a name too long is worded by the system, so it is asked for here and not
    // written in the table. The 300 letters are there just to get that wording, which also serves
    // the series whose last name has 257 characters.
    QCOMPARE(shownPreview(*f.form),
             QString(expected)
                 .replace(QStringLiteral("%D"), f.destination())
                 .replace(QStringLiteral("%L"), platform::nameTooLongReason(QString(300, u'n'))));
}

// A folder named with markup is shown by its name: the tooltip is never
// read as rich text.
void TestCreationHandlers::previewShowsMarkupAsItIs_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("existing");
    // Holds tags and an entity, so it would look different both if it were read as rich text and
    // if it were escaped on the way.
    const char* markup = "<u>x</u> &amp; <font color=red>Y</font>";
    QTest::newRow("one folder") << Fields{false, 0, "", markup, "", "0", "1"} << QStringList();
    // Windows allows no "<" in a name, but "&lt;" is markup too.
    QTest::newRow("already there") << Fields{false, 0, "", "&lt;b&gt;a", "", "0", "1"}
                                   << QStringList{"&lt;b&gt;a"};
    // The different forms of the preview are covered one by one: a single folder, a failure, a
    // shortened series and a series that would repeat a name, as each puts the names into a text
    // of its own.
    QTest::newRow("a series") << Fields{true, 0, "<i>", markup, "</i>", "1", "5"} << QStringList();
    QTest::newRow("a series named alike") << Fields{true, 0, "<b>", "n", "", "1e15", "3"} << QStringList();
}

void TestCreationHandlers::previewShowsMarkupAsItIs()
{
    QFETCH(Fields, fields);
    QFETCH(QStringList, existing);
    CreationFixture f;
    f.makeExisting(existing);
    fill(*f.form, fields);
    const QString text = shownPreview(*f.form);
    // Qt decides with this same function whether a tooltip is rich text, so a text that passes
    // here is shown letter by letter.
    QVERIFY2(!Qt::mightBeRichText(text), qPrintable(text));
    // The name must appear exactly as typed, which rules out making the text plain by replacing
    // its angle brackets or ampersands.
    QVERIFY(text.contains(fields.name));
}

void TestCreationHandlers::previewFollowsTheFieldsAndTheDisk()
{
    CreationFixture f;
    const QString d = f.destination();
    // Asks the window anew at each call and compares all the places that show the preview, so each
    // step below checks them together.
    const auto preview = [&] { return shownPreview(*f.form); };
    const QString exists =
        QStringLiteral("作成に失敗します:\n同じ名前のファイルまたはフォルダがすでにあります。\n");
    QCOMPARE(preview(), QStringLiteral("フォルダ名が空です"));

    // Typed key by key, and each key is told at once.
    platform::TextBox* text1 = f.text("Text1");
    QTest::keyClick(text1, Qt::Key_A);
    QCOMPARE(preview(), "作成するフォルダ: 1 個\n" + d + "a");
    QTest::keyClick(text1, Qt::Key_B);
    QCOMPARE(preview(), "作成するフォルダ: 1 個\n" + d + "ab");

    // The options, by a click as a person switches them: start 0, count 1
    // is still the single folder, now with prefix and suffix.
    f.text("Text5")->setText(QStringLiteral("p_"));
    f.check("Check1")->click();
    QCOMPARE(preview(), "作成するフォルダ: 1 個\n" + d + "p_ab");
    f.text("Text3")->setText(QStringLiteral("12"));
    // Twelve folders from 0 end at 11, not 12. More than three names are shortened to the first
    // two and the last.
    QCOMPARE(preview(), "作成するフォルダ: 12 個\n" + d + "p_ab0\n" + d + "p_ab1\n…\n" + d + "p_ab11");
    f.check("Check3")->click();
    QCOMPARE(preview(),
             "作成するフォルダ: 12 個\n" + d + "p_ab0000\n" + d + "p_ab0001\n…\n" + d + "p_ab0011");

    // Another destination, as the directory list or the folder dialog set it.
    QVERIFY(QDir(f.cwd.path()).mkdir(QStringLiteral("sub")));
    // The separator is added by hand because Text4 is joined to the name as it stands; without it
    // the names would start with "sub" and lie beside that folder.
    const QString sub = d + "sub" + QDir::separator();
    f.text("Text4")->setText(sub);
    QCOMPARE(preview(),
             "作成するフォルダ: 12 個\n" + sub + "p_ab0000\n" + sub + "p_ab0001\n…\n" + sub + "p_ab0011");

    // Back to one folder; made, the name field empties.
    f.check("Check1")->click();
    f.text("Text4")->setText(d);
    f.create(QStringLiteral("button"));
    QCOMPARE(preview(), QStringLiteral("フォルダ名が空です"));
    // The same name is typed again on purpose: the folder made a moment ago is now in its way.
    text1->setText(QStringLiteral("ab"));
    QCOMPARE(preview(), exists + d + "ab");

    // Removed through the history, without a field changing.
    f.list()->setListIndex(0);
    f.child<QPushButton>("Command2")->click();
    // Removing the folder has to refresh the preview by itself, since no field has changed that
    // could do so.
    QCOMPARE(preview(), "作成するフォルダ: 1 個\n" + d + "ab");

    // Made by someone else: looked for again before the tooltip shows, and
    // before the menu opens.
    QVERIFY(QDir(f.cwd.path()).mkdir(QStringLiteral("ab")));
    auto* command1 = f.child<QPushButton>("Command1");
    // Sent straight to the button, so that the test need not wait for a tooltip to appear. The
    // preview has to be refreshed while the event is handled, as the tooltip text is read right
    // after it.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), command1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(command1, &hover);
    QCOMPARE(command1->toolTip(), exists + d + "ab");
    QVERIFY(QDir(f.cwd.path()).rmdir(QStringLiteral("ab")));
    // The signal is sent by hand because the test opens no menu; it is the moment at which the
    // window gets to look at the disk again.
    emit f.form->findChild<QMenu*>(QStringLiteral("m1"))->aboutToShow();
    QCOMPARE(preview(), "作成するフォルダ: 1 個\n" + d + "ab");

    // A series that fails half-way leaves the folders it made, which the
    // preview then knows of.
    f.check("Check1")->click();
    f.text("Text5")->clear();
    f.text("Text2")->setText(QStringLiteral("1"));
    f.text("Text3")->setText(QStringLiteral("3"));
    QVERIFY(QDir(f.cwd.path()).mkdir(QStringLiteral("ab2")));
    // ab2 is there already, but the preview looks for ab1 alone and so still promises three. The
    // names are also without zeros, although zero fill was on before: switching the options off
    // and on has reset it.
    QCOMPARE(preview(), "作成するフォルダ: 3 個\n" + d + "ab1\n" + d + "ab2\n" + d + "ab3");
    // Makes ab1, fails at ab2 and leaves the name in the field. The preview for the unchanged
    // fields must then report ab1 as the folder in the way.
    f.create(QStringLiteral("menu"));
    QCOMPARE(f.messages.texts(), QStringList{kFailed});
    QCOMPARE(preview(), exists + d + "ab1");
}

// The preview and the command run on the same fields: what the preview says
// is what the command then does. The one thing the preview cannot see is a
// folder in the way after the first one, or a missing folder on the way.
void TestCreationHandlers::previewAgreesWithTheCommand_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("foreseen");
    // Cases without a fixed list of folders are included: here the command is measured against the
    // preview and not against the table, so names that one system refuses and another accepts can
    // be tested on both.
    for (const QString& trigger : {QStringLiteral("button"), QStringLiteral("menu")})
        for (const FieldCase& row : fieldCases())
            if (row.runs)
                QTest::addRow("%s (%s)", row.tag, qPrintable(trigger))
                    << trigger << row.fields << row.existing << row.foreseen;
}

void TestCreationHandlers::previewAgreesWithTheCommand()
{
    QFETCH(QString, trigger);
    QFETCH(Fields, fields);
    QFETCH(QStringList, existing);
    QFETCH(bool, foreseen);

    MakingOrder order;
    CreationFixture f(&order);
    f.makeExisting(existing);
    fill(*f.form, fields);
    const QString destination = f.destination();
    // Worked out before the command runs, as the command changes the disk that the preview looks
    // at. The next line checks that the window shows this very text, so the single values of the
    // preview can stand for what the user was told.
    const creation::CreationPreview preview =
        creation::previewCreation(creation::planCreation(requestOf(destination, fields)));
    QCOMPARE(shownPreview(*f.form), preview.text());
    // Set after the existing folders were made, so these do not count as made by the command.
    order.reset(f.cwd.path());
    if (trigger == u"menu")
        f.child<platform::MenuItem>("m10")->trigger();
    else
        f.child<QPushButton>("Command1")->click();

    QStringList made;
    // The recorder gives names relative to the temporary folder, in the order they appeared. That
    // order is needed below, where first, second and last are compared; the history could not give
    // it, as it is sorted.
    for (const QString& name : order.made())
        made.append(destination + name);
    const QStringList shown = f.messages.texts();
    QStringList listed = made;
    std::stable_sort(listed.begin(), listed.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(f.list()->entries(), listed);

    switch (preview.outcome) {
    case creation::CreationPreview::Outcome::Make:
        if (!foreseen) {
            // Stopped on the way: what was made is the start of what was told.
            QCOMPARE(shown, QStringList{kFailed});
            // A folder in the way must have stopped the series early. In the case with x2 in
            // place, three were announced and one was made.
            QVERIFY(made.size() < preview.count);
            if (!made.isEmpty())
                QCOMPARE(made.first(), preview.first);
            break;
        }
        QCOMPARE(shown, QStringList());
        // The count is a double because it can be as large as 1e15, so the size is converted to
        // match. A failed comparison leaves the function, which keeps first() and last() below
        // from being called on an empty list when a folder was promised.
        QCOMPARE(double(made.size()), preview.count);
        QCOMPARE(made.first(), preview.first);
        // A single folder has no second one to compare; its last is its first.
        if (preview.count >= 2)
            QCOMPARE(made.at(1), preview.second);
        QCOMPARE(made.last(), preview.last);
        QCOMPARE(f.text("Text1")->text(), QString());
        break;
    case creation::CreationPreview::Outcome::EnterFolderName:
        QCOMPARE(shown, QStringList{kEnterName});
        QCOMPARE(made, QStringList());
        break;
    case creation::CreationPreview::Outcome::NoFolder:
        QCOMPARE(shown, QStringList());
        QCOMPARE(made, QStringList());
        // A count below 1 is a successful run of no passes: nothing is made and nothing is said,
        // but the name is emptied as after any success.
        QCOMPARE(f.text("Text1")->text(), QString());
        break;
    case creation::CreationPreview::Outcome::Fail:
        // The preview may foresee a failure in the middle of a series. With start 1e15 the second
        // name equals the first, so one folder is made before the message, and madeBefore has to
        // say 1.
        QCOMPARE(shown, QStringList{kFailed});
        // As many as told were made first, or at least not all of them.
        if (preview.madeBefore == creation::CreationPreview::kUntold)
            QVERIFY(made.size() < preview.count);
        else
            QCOMPARE(double(made.size()), preview.madeBefore);
        if (!made.isEmpty())
            QCOMPARE(made.first(), preview.first);
        // The failure's details tell what the preview told.
        QVERIFY2(f.messages.shown.first().details.contains(preview.reason),
                 qPrintable(f.messages.shown.first().details));
        // When the preview tells how many folders come first, it also knows the one that fails, so
        // the message has to name the same path. The path is put through shownPath() because the
        // shown texts replace control characters with visible symbols.
        if (preview.madeBefore != creation::CreationPreview::kUntold)
            QVERIFY(f.messages.shown.first().details.contains(creation::shownPath(preview.path)));
        QCOMPARE(f.text("Text1")->text(), fields.name);
        break;
    }
    // Guards the table itself: a case may be marked as not foreseen only if the preview promised
    // success. If it foretold the failure, the mark is out of date.
    QVERIFY(foreseen || preview.outcome == creation::CreationPreview::Outcome::Make);
}

// The details under the failure message, for the command and quick create;
// %D is the destination.
void TestCreationHandlers::failureDetails_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("details");

    const QString exists = QStringLiteral("理由: 同じ名前のファイルまたはフォルダがすでにあります。");
    const QString missing = QStringLiteral("理由: パスが見つかりません。");
    const auto row = [](const char* tag, const char* trigger, const Fields& fields,
                        const QStringList& existing, const QString& details) {
        QTest::newRow(tag) << QString::fromLatin1(trigger) << fields << existing << details;
    };
    // Hides the function of the same name in this scope: no prefix, suffix or zero fill, which is
    // all these rows need.
    const auto on = [](const char* name, const char* start, const char* count) {
        return Fields{true, 0, "", name, "", start, count};
    };
    const Fields newFolder{false, 0, "", "new", "", "0", "1"};
    const Fields nested{false, 0, "", "a/b", "", "0", "1"};

    row("options off, folder exists", "button", newFolder, {"new"}, "%Dnew\n\n" + exists);
    row("options off, folder exists, menu", "menu", newFolder, {"new"}, "%Dnew\n\n" + exists);
    row("options off, parent missing", "button", nested, {}, "%Da/b\n\n" + missing);
    // The options are on, but start 0 and count 1 make a single folder, so the details end after
    // the reason and have no line on how many were made.
    row("single folder exists: no series", "button", Fields{true, 1, "A", "B", "C", "0", "1"}, {"ABC"},
        "%DABC\n\n" + exists);
    // The details of a series end with the number made before the stop. Counting from 1, x1 in the
    // way gives none, x2 gives one and x3 gives two.
    row("series, first exists", "button", on("x", "1", "3"), {"x1"},
        "%Dx1\n\n" + exists + "\n\nフォルダを 1 個も作成せずに中断しました。");
    row("series, second exists", "button", on("x", "1", "3"), {"x2"},
        "%Dx2\n\n" + exists + "\n\n1 個のフォルダを作成した後に中断しました。");
    row("series, third exists, menu", "menu", on("x", "1", "3"), {"x3"},
        "%Dx3\n\n" + exists + "\n\n2 個のフォルダを作成した後に中断しました。");
    row("start not a number", "button", on("x", "abc", "3"), {},
        "理由: 初期値の「abc」は数値ではありません。");
    // A value that cannot be converted belongs to no folder, so these details start with the
    // reason and name no path.
    row("count not a number", "menu", on("x", "0", "abc"), {}, "理由: 作成数の「abc」は数値ではありません。");
    row("count too large", "button", on("x", "0", "9e999"), {}, "理由: 作成数の「9e999」は大きすぎます。");
    row("no name, start fails in the first pass", "button", on("", "abc", "2"), {},
        "理由: 初期値の「abc」は数値ではありません。");
    row("quick create, folder exists", "enter", newFolder, {"new"}, "%Dnew\n\n" + exists);
    row("quick create, parent missing", "enter", nested, {}, "%Da/b\n\n" + missing);
    // An empty path stands after the destination here, so the details name the destination itself
    // as the folder that already exists.
    row("quick create with nothing typed is the destination", "enter", Fields{}, {}, "%D\n\n" + exists);
}

void TestCreationHandlers::failureDetails()
{
    QFETCH(QString, trigger);
    QFETCH(Fields, fields);
    QFETCH(QStringList, existing);
    QFETCH(QString, details);

    CreationFixture f;
    f.makeExisting(existing);
    fill(*f.form, fields);
    if (trigger == u"enter") {
        f.text("Text1")->setFocus();
        // Sent directly, as create() knows the button and the menu item alone and would click the
        // button for this trigger.
        QTest::keyClick(f.text("Text1"), Qt::Key_Return);
    } else {
        f.create(trigger);
    }

    // The designed message and title come first and unchanged.
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].text, kFailed);
    QCOMPARE(f.messages.shown[0].title, QStringLiteral("警告"));
    // The whole text is compared, blank lines included, so an extra sentence or a missing path
    // fails too.
    QCOMPARE(f.messages.shown[0].details, QString(details).replace(QStringLiteral("%D"), f.destination()));
}

void TestCreationHandlers::removingAGoneFolderOffersToDropTheEntry_data()
{
    QTest::addColumn<QString>("inItsPlace"); // what stands at the entry's path by then
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("reason"); // of the failure shown, or empty for none

    QTest::newRow("nothing, Yes") << "nothing" << QList<bool>{true} << true << true << "";
    // Declined, the entry stays and nothing more is shown.
    QTest::newRow("nothing, No") << "nothing" << QList<bool>{false} << true << false << "";
    QTest::newRow("nothing, not even the parent, Yes")
        << "no parent" << QList<bool>{true} << true << true << "";
    // Something else stands there: that is another failure, asked nothing.
    QTest::newRow("a file") << "file" << QList<bool>{true} << false << false
                            << QStringLiteral("フォルダではありません。");
    this_system::addDanglingLinkInItsPlaceRow();
    QTest::newRow("the folder, no longer empty") << "full folder" << QList<bool>{true} << false << false
                                                 << QStringLiteral("フォルダが空ではありません。");
}

void TestCreationHandlers::removingAGoneFolderOffersToDropTheEntry()
{
    QFETCH(QString, inItsPlace);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, dropped);
    QFETCH(QString, reason);

    CreationFixture f;
    // Quick create does not make missing parents, so the folder that is to hold "made" has to be
    // there first.
    f.makeExisting({QStringLiteral("parent")});
    platform::TextBox* text1 = f.text("Text1");
    // The second entry is there to show that dropping one leaves the rest of the history alone.
    for (const char* name : {"parent/made", "other"}) {
        text1->setText(QString::fromLatin1(name));
        QTest::keyClick(text1, Qt::Key_Return);
    }
    const QString path = f.cwd.file(QStringLiteral("parent/made"));
    // From here on the history lists a folder that is gone. What the row asks for is then put at
    // the same path by other means than the program's.
    QVERIFY(QDir().rmdir(path));
    if (inItsPlace == u"no parent") {
        QVERIFY(QDir().rmdir(f.cwd.file(QStringLiteral("parent"))));
    } else if (inItsPlace == u"file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (inItsPlace == u"dangling link") {
        // The link points to nothing, so exists() says no for it while isSymLink() says yes. That
        // is why the check at the end asks both.
        QVERIFY(QFile::link(f.cwd.file(QStringLiteral("nowhere")), path));
    } else if (inItsPlace == u"full folder") {
        f.makeExisting({QStringLiteral("parent/made/inside")});
    }
    const QString entry = f.destination() + QStringLiteral("parent/made");
    const QStringList before = f.list()->entries();
    f.list()->setListIndex(int(before.indexOf(entry)));
    // The rows that expect no question still have a Yes prepared. If the question were put by
    // mistake, the entry would be dropped and the checks below would notice.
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
    // An entry that stays also stays selected; one that is dropped leaves no selection behind.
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
        // The menu tests send mouse events to places taken from the list's layout, so the window
        // has to be on the screen with the panel open before they start.
        form->show();
        child<QPushButton>("Command3")->click();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // A series through the create button: name, start 1, the count given.
    void series(const QString& name, int count) const
    {
        // Start 1 keeps the names numbered even for a count of 1. The options stay on afterwards,
        // which does not matter to quick(), as Enter makes no number.
        setOptions(true, 0);
        text("Text1")->setText(name);
        text("Text2")->setText(QStringLiteral("1"));
        text("Text3")->setText(QString::number(count));
        create(QStringLiteral("button"));
        // Looks at all messages since the fixture was built, so a series can be made with this
        // helper only as long as nothing has been reported before.
        QVERIFY(messages.shown.isEmpty());
    }
    void quick(const QString& name) const
    {
        text("Text1")->setText(name);
        QTest::keyClick(text("Text1"), Qt::Key_Return);
    }
    [[nodiscard]] int indexOf(const QString& name) const
    {
        // Gives the first of several equal entries and -1 for one that is not listed.
        return int(list()->entries().indexOf(destination() + name));
    }
    [[nodiscard]] QMenu* menu() const { return child<QMenu>("historyMenu"); }
    [[nodiscard]] QAction* action(const char* name) const { return child<QAction>(name); }
    // A right click over an entry, as the mouse gives it.
    void rightClick(int index) const
    {
        QWidget* viewport = list()->viewport();
        // The position is the middle of the entry in the viewport's own coordinates, as the
        // viewport receives the event; the event also carries the same point on the screen.
        // sendEvent() delivers at once, so the menu can be checked right after this call.
        const QPoint at = list()->visualRect(list()->listModel()->index(index)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
    }
    void choose(const char* action) const
    {
        // The menu has to be open already for an entry. Triggering an action from code does not
        // close the menu as a click would, so it is hidden by hand. The this-> is needed because
        // the parameter hides the method.
        this->action(action)->trigger();
        menu()->hide();
    }
};

} // namespace

void TestCreationHandlers::historyMenuOpensForTheEntryUnderTheMouse()
{
    HistoryFixture f;
    for (const char* name : {"a", "b", "c"})
        f.quick(QString::fromLatin1(name));
    // Another entry is selected first, so the check below shows that the right click moves the
    // selection to the entry under the mouse.
    f.list()->setListIndex(0);

    f.rightClick(f.indexOf(QStringLiteral("c")));

    QVERIFY(f.menu()->isVisible());
    QCOMPARE(f.list()->selectedText(), f.destination() + QStringLiteral("c"));
    QStringList texts;
    // A separator has no text of its own, so a dash stands for it; this way its place in the menu
    // is checked along with the order of the commands.
    for (const QAction* action : f.menu()->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, (QStringList{"フォルダを開く", "パスをコピー", "-", "この一括作成をすべて取り消す"}));
    f.menu()->hide();
}

void TestCreationHandlers::historyMenuFromTheKeyboard()
{
    HistoryFixture f;
    for (const char* name : {"a", "b"})
        f.quick(QString::fromLatin1(name));
    f.list()->setFocus();
    // No mouse position is involved, so the menu has to work on the selected entry. Index 1 is b,
    // which a menu that took the first entry would miss.
    f.list()->setListIndex(1);

    QTest::keyClick(f.list(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(f.menu()->isVisible());
    f.choose("copyHistoryPath");

    QCOMPARE(QGuiApplication::clipboard()->text(), f.destination() + QStringLiteral("b"));
}

void TestCreationHandlers::openFolderMadeThroughRelativeDestination()
{
    // Made through a destination typed without a root, the entry stays as
    // it is listed; the folder opened is the one made in the working
    // directory.
    HistoryFixture f;
    // With neither a root nor a final separator, the text joins the name to "relativex", a folder
    // in the working directory and not one inside "relative".
    f.text("Text4")->setText(QStringLiteral("relative"));
    f.quick(QStringLiteral("x"));
    const QString made = QDir::toNativeSeparators(f.cwd.file(QStringLiteral("relativex")));
    QVERIFY(QFileInfo(made).isDir());
    // The history keeps the path as it was put together from the fields, so it is compared with
    // the plain text; the full path is needed when the folder is opened, and that must not rewrite
    // the entry.
    QCOMPARE(f.list()->entries(), QStringList{QStringLiteral("relativex")});

    f.list()->setListIndex(0);
    f.rightClick(0);
    f.choose("openHistoryFolder");

    QCOMPARE(f.desktop.opened, QStringList{made});
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(f.list()->entries(), QStringList{QStringLiteral("relativex")});
}

void TestCreationHandlers::openFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("gone");
    QTest::newRow("from the menu") << "menu" << false;
    QTest::newRow("by a double click") << "double click" << false;
    QTest::newRow("folder gone, from the menu") << "menu" << true;
    QTest::newRow("folder gone, by a double click") << "double click" << true;
}

void TestCreationHandlers::openFolder()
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
        // The clicks go to the viewport, where the entries are drawn, and the point is taken from
        // the list so that it hits the right one.
        const QPoint at = f.list()->visualRect(f.list()->listModel()->index(index)).center();
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.list()->viewport(), Qt::LeftButton, {}, at);
    }

    // Exactly one folder is opened, so a double click that opened it twice would fail. For a
    // folder that is gone the desktop is not asked at all.
    QCOMPARE(f.desktop.opened, gone ? QStringList() : QStringList{path});
    QCOMPARE(f.messages.shown.size(), gone ? 1 : 0);
    if (gone) {
        // The message must carry both the path and the reason. Unlike the remove command, opening
        // does not offer to drop the entry, as the comparison of the entries below shows.
        QVERIFY(f.messages.shown[0].text.contains(path));
        QVERIFY(f.messages.shown[0].text.contains(QStringLiteral("パスが見つかりません。")));
    }
    // Opening changes nothing in the history.
    QCOMPARE(f.list()->entries(), f.expectedEntries({"a", "b"}));
    QCOMPARE(f.list()->selectedText(), path);
}

void TestCreationHandlers::copyPath()
{
    HistoryFixture f;
    // A space and characters outside Latin-1 show that the path reaches the clipboard unquoted and
    // unharmed; for the same reason the names are read as UTF-8 here.
    for (const char* name : {"写真 2024", "b"})
        f.quick(QString::fromUtf8(name));
    // Something else is put there first, as the clipboard outlives a single test and could already
    // hold the expected path.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    f.rightClick(f.indexOf(QStringLiteral("写真 2024")));
    f.choose("copyHistoryPath");

    QCOMPARE(QGuiApplication::clipboard()->text(), f.destination() + QStringLiteral("写真 2024"));
    QCOMPARE(f.list()->entries(), f.expectedEntries({"写真 2024", "b"}));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestCreationHandlers::undoSeries_data()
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

void TestCreationHandlers::undoSeries()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, filled);
    QFETCH(QStringList, listAfter);
    QFETCH(QStringList, leftovers);

    HistoryFixture f;
    // A quick create is placed between the two series, so that undoing one of them must leave both
    // a neighbouring series and a single folder untouched.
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
    // The part before the blank is the entry's name: "q (first)" gives q, and "x1" stays x1. Equal
    // entries stand side by side in the sorted list, so the second q is one place below the first.
    int index = f.indexOf(chosen.section(u' ', 0, 0));
    if (chosen == u"q (second)")
        ++index;

    f.rightClick(index);
    f.choose("undoHistorySeries");

    QCOMPARE(f.list()->entries(), f.expectedEntries(listAfter));
    // The expected disk follows from the expected list: two entries for q are one folder, and if q
    // itself was undone the remaining entry names a folder that no longer exists, so it is taken
    // out as well.
    QStringList onDisk = listAfter;
    onDisk.removeDuplicates();
    if (chosen.startsWith(u"q"))
        onDisk.removeOne(QStringLiteral("q"));
    for (const QString& name : filled)
        onDisk.append(name + QStringLiteral("/keep.txt"));
    QStringList disk = f.onDisk();
    // Files are gathered separately, because onDisk() gives folders alone. They are needed to show
    // that keep.txt survives along with the folder that holds it.
    QDirIterator files(f.cwd.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = QDir(f.cwd.path()).relativeFilePath(files.next());
        // The window writes this file into the same directory, and it is no concern of the undo.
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
    // All leftovers are reported in one message and not in one message each.
    QCOMPARE(f.messages.shown.size(), 1);
    const FakeMessageBox::Message& report = f.messages.shown[0];
    QCOMPARE(report.title, QStringLiteral("警告"));
    QCOMPARE(report.text, QStringLiteral("%1 個のフォルダは削除できませんでした。").arg(leftovers.size()));
    QStringList expected;
    // Each leftover takes two lines, its path and the reason indented below, in the order the
    // folders were tried. For x1 and x3 filled that is x3 first.
    for (const QString& name : leftovers)
        expected.append(f.destination() + name + QStringLiteral("\n  フォルダが空ではありません。"));
    QCOMPARE(report.details, expected.join(u'\n'));
}

void TestCreationHandlers::undoSeriesReportsTheFirstLeftovers()
{
    HistoryFixture f;
    // Twelve is two more than the report lists one by one, so the shortened ending appears.
    f.series(QStringLiteral("x"), 12);
    for (int n = 1; n <= 12; ++n)
        f.makeExisting({QStringLiteral("x%1/inside").arg(n)});

    // An entry from the middle is used, as any entry of a series stands for the whole of it.
    f.rightClick(f.indexOf(QStringLiteral("x5")));
    f.choose("undoHistorySeries");

    QCOMPARE(f.list()->listCount(), 12);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].text, QStringLiteral("12 個のフォルダは削除できませんでした。"));
    const QStringList lines = f.messages.shown[0].details.split(u'\n');
    // Ten of them, two lines each, the last made first, then how many more.
    QCOMPARE(lines.size(), 21);
    // Counting back from 12, the tenth folder is x3, and its path is at index 18, as nine pairs of
    // lines come before it. The history, sorted as text, would put x12 next to x11 and before x2,
    // so the order cannot come from there.
    QCOMPARE(lines.first(), f.destination() + QStringLiteral("x12"));
    QCOMPARE(lines.at(18), f.destination() + QStringLiteral("x3"));
    QCOMPARE(lines.last(), QStringLiteral("ほか 2 個"));
}

void TestCreationHandlers::undoLeavesWhatItDidNotMake_data()
{
    QTest::addColumn<QString>("made");    // "series" of sub/g1 to sub/g3, "single" or "quick" sub/g
    QTest::addColumn<QString>("since");   // what another program did afterwards
    QTest::addColumn<QString>("command"); // "remove" (作成取り消し) or "undo" (the whole series)
    QTest::addColumn<QString>("reason");

    const QString linkOnTheWay = QStringLiteral("パスの途中にシンボリックリンクがあります。");
    const QString notMade = QStringLiteral("作成したフォルダではありません。");
    const auto row = [](const char* tag, const char* made, const char* since, const char* command,
                        const QString& reason) {
        QTest::newRow(tag) << QString::fromLatin1(made) << QString::fromLatin1(since)
                           << QString::fromLatin1(command) << reason;
    };
    // D/sub moved away and a link to a folder with empty g1 to g3 put in its place.
    row("sub swapped for a link, undo the series", "series", "sub link", "undo", linkOnTheWay);
    // The same state is tried with both commands, as removing one entry and undoing a series must
    // refuse for the same reason.
    row("sub swapped for a link, remove one", "series", "sub link", "remove", linkOnTheWay);
    // D itself moved away and a link to a folder with empty sub/g1 to sub/g3 put in its place.
    row("destination swapped for a link, undo the series", "series", "destination link", "undo",
        linkOnTheWay);
    row("destination swapped for a link, remove one", "series", "destination link", "remove", linkOnTheWay);
    // Every way of making keeps the identity of what it made.
    row("series, each moved away for an empty folder", "series", "replaced", "undo", notMade);
    // Here the path contains no link and the folder at it is empty, so nothing but the identity
    // kept from the making can tell it from the one that was made.
    row("single folder moved away for an empty one", "single", "replaced", "remove", notMade);
    row("quick create moved away for an empty one", "quick", "replaced", "remove", notMade);
}

void TestCreationHandlers::undoLeavesWhatItDidNotMake()
{
    QFETCH(QString, made);
    QFETCH(QString, since);
    QFETCH(QString, command);
    QFETCH(QString, reason);

    HistoryFixture f;
    QDir root(f.cwd.path());
    f.makeExisting({QStringLiteral("D/sub")});
    // The final separator makes D the destination, and the prefix "sub/" set next leads into the
    // folder below it. The entries thus read D/sub/g1 and so on, with one step from the
    // destination and one from the prefix, and each can be swapped for a link.
    f.text("Text4")->setText(QDir::toNativeSeparators(root.filePath(QStringLiteral("D"))) +
                             QDir::separator());
    f.text("Text5")->setText(QStringLiteral("sub") + QDir::separator());
    if (made == u"series") {
        f.series(QStringLiteral("g"), 3);
    } else if (made == u"single") {
        // Start is left at the 0 the window begins with; together with the count of 1 this makes a
        // plain g by the create command, where the last branch makes it by Enter.
        f.setOptions(true, 0);
        f.text("Text1")->setText(QStringLiteral("g"));
        f.text("Text3")->setText(QStringLiteral("1"));
        f.create(QStringLiteral("button"));
    } else {
        f.quick(QStringLiteral("g"));
    }
    const QStringList names = made == u"series" ? QStringList{"g1", "g2", "g3"} : QStringList{"g"};
    QCOMPARE(f.list()->listCount(), names.size());

    if (since == u"sub link") {
        // The folders that were made move along to D/kept, while D/sub becomes a link to "other"
        // with empty folders of the same names. A removal that followed the link would succeed
        // there and take folders the program did not make.
        QVERIFY(root.rename(QStringLiteral("D/sub"), QStringLiteral("D/kept")));
        for (const QString& name : names)
            f.makeExisting({QStringLiteral("other/") + name});
        // Where the system does not let links be made the row is skipped and does not count as
        // failed.
        if (!makeFolderLink(root.filePath(QStringLiteral("other")), root.filePath(QStringLiteral("D/sub"))))
            QSKIP("no symbolic link can be made here");
    } else if (since == u"destination link") {
        QVERIFY(root.rename(QStringLiteral("D"), QStringLiteral("moved")));
        for (const QString& name : names)
            f.makeExisting({QStringLiteral("other/sub/") + name});
        if (!makeFolderLink(root.filePath(QStringLiteral("other")), root.filePath(QStringLiteral("D"))))
            QSKIP("no symbolic link can be made here");
    } else {
        for (const QString& name : names) {
            // The one that was made lives on as g1~ and an empty g1 takes its place, for each name
            // in turn.
            QVERIFY(root.rename(QStringLiteral("D/sub/") + name, QStringLiteral("D/sub/") + name + u'~'));
            f.makeExisting({QStringLiteral("D/sub/") + name});
        }
    }
    // Both are taken after the swap and right before the command, so what is compared is the
    // command's effect alone. The folders behind the link are in the disk list under "other", as
    // the walk does not enter the link itself.
    const QStringList listed = f.list()->entries();
    const QStringList onDisk = f.onDisk();

    f.rightClick(0);
    if (command == u"undo") {
        f.choose("undoHistorySeries");
    } else {
        // The right click is used just for its selection here; the menu is closed and the button
        // then acts on the selected entry.
        f.menu()->hide();
        f.child<QPushButton>("Command2")->click();
    }

    // Nothing went, neither what was made nor what stands at its path now.
    QCOMPARE(f.onDisk(), onDisk);
    QCOMPARE(f.list()->entries(), listed);
    QCOMPARE(f.messages.shown.size(), 1);
    const FakeMessageBox::Message& shown = f.messages.shown[0];
    if (command == u"undo") {
        QCOMPARE(shown.text, QStringLiteral("%1 個のフォルダは削除できませんでした。").arg(names.size()));
        // Each of the folders must carry this reason: three for a series of three, so a mix with
        // other reasons fails.
        QCOMPARE(shown.details.count(reason), names.size());
    } else {
        QVERIFY2(shown.text.startsWith(QStringLiteral("フォルダの削除に失敗しました。")),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
        // The entry that could not be removed stays selected, as after the other failed removals.
        QCOMPARE(f.list()->listIndex(), 0);
    }
}

// Makes a main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code for the test class; as the class is defined in a source file and not in a
// header, that code has to be compiled here.
QTEST_MAIN(TestCreationHandlers)
#include "test_creation_handlers.moc"
