// SPDX-License-Identifier: MIT
// The platform's directory list, the volumes and what a drop carries, on
// real folders, without a window.
#include "platform/base/failure.h"
#include "platform/controls/dir_list_view.h"
#include "platform/services/folder_drop.h"
#include "platform/system/volumes.h"
#include "support/folders.h"
#include "support/platform_fakes.h"
#include "support/system.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A directory list over a fresh current directory with a few subfolders.
struct WatchedList {
    // Members are made in the order they stand here and destroyed in reverse. The current
    // directory has to be changed before "here" reads it, and the list and its spies have to be
    // gone before the directory is.
    TemporaryCurrentDir cwd;
    QString here = QDir::currentPath();
    // The list is built on this source, so it stands before the list and outlives it.
    FakeVolumeSource volumes;
    // Held by pointer so that the constructor can make the folders first and the list afterwards.
    std::unique_ptr<platform::DirListBox> list;
    std::unique_ptr<QSignalSpy> changes;
    std::unique_ptr<QSignalSpy> listings;

    explicit WatchedList(const QStringList& folders)
    {
        // The folders have to be there before the list reads the disk. Made later, they would
        // arrive as changes and upset the counts the tests rely on.
        makeFolders(here, folders);
        list = std::make_unique<platform::DirListBox>(volumes, here);
        changes = std::make_unique<QSignalSpy>(list.get(), &platform::DirListBox::Change);
        // Counts how often the rows are read anew, as each new listing resets the model. It is
        // attached after the list was built, so the first listing is not counted and a test starts
        // from zero.
        listings = std::make_unique<QSignalSpy>(list->listModel(), &QAbstractItemModel::modelReset);
    }
    [[nodiscard]] QStringList subfolders() const
    {
        // The first chainLength() rows are the folders from the root down to the open one; what
        // follows are its subfolders. With a chain of 3 rows, the result begins at row 3.
        return rowTexts(*list).mid(list->listModel()->chainLength());
    }
    [[nodiscard]] QString currentText() const { return list->currentIndex().data().toString(); }
    // Lets the event loop run long enough for a change to have shown.
    static void settle() { QTest::qWait(250); }
};

} // namespace

// Tests plain functions on tables of text and the directory list on real folders. News of a change
// on disk reaches the list through the event loop, so these tests wait for an expected state with
// QTRY_COMPARE and call settle() where they have to show that nothing more happens. A plain
// QCOMPARE right after a change on disk would be too early.
class TestLists : public QObject {
    Q_OBJECT
private slots:
    void volumeForPath_data();
    void volumeForPath();
    void volumeForDriveText_data();
    void volumeForDriveText();
    void driveRoot_data();
    void driveRoot();
    void dirListShowsChainThenSortedSubfolders();
    void dirListRejectsFolderItCannotList_data();
    void dirListRejectsFolderItCannotList();
    void dirListOpensRow_data();
    void dirListOpensRow();
    void dirListFollowsTheDisk_data();
    void dirListFollowsTheDisk();
    void dirListKeepsItsCurrentRow_data();
    void dirListKeepsItsCurrentRow();
    void dirListKeepsWhereItIsScrolled_data();
    void dirListKeepsWhereItIsScrolled();
    void dirListGathersABurstOfChanges();
    void dirListWatchesOnlyTheOpenFolder();
    void dirListSeesItsStartFolderGo_data();
    void dirListSeesItsStartFolderGo();
    void dirListLetsTheFolderGoWhileInactive();
    void folderOfDrop_data();
    void folderOfDrop();
};

void TestLists::volumeForPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("expected");
    QTest::newRow("folder on the root volume") << "/home/me" << 0;
    QTest::newRow("the root itself") << "/" << 0;
    QTest::newRow("a mount point itself") << "/media/usb" << 1;
    QTest::newRow("a mount point with a final separator") << "/media/usb/" << 1;
    QTest::newRow("folder on a mounted volume") << "/media/usb/a/b" << 1;
    // The text "/media/usb" begins this path as well, but a mount point has to end at a separator
    // or at the end of the path. So the folder belongs to the root volume, index 0.
    QTest::newRow("a name that only begins like a mount point") << "/media/usbx/a" << 0;
    QTest::newRow("the longest mount point wins") << "/media/usb/inner/x" << 2;
    // The ".." is resolved before the comparison: the path becomes "/media/usb/a", which is on
    // volume 1. Compared as it is written, it would match the inner volume 2.
    QTest::newRow("dot-dot leaves the inner volume") << "/media/usb/inner/../a" << 1;
    // A relative path has no volume of its own and gives -1; it must not fall back to the root
    // volume.
    QTest::newRow("relative path") << "media/usb" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestLists::volumeForPath()
{
    QFETCH(QString, path);
    QFETCH(int, expected);
    // The expected numbers are positions in this list. The third path has a final separator and
    // the second has none, so both ways of writing a mount point are covered. Nothing has to be
    // mounted, as the paths are compared as text.
    const QList<platform::Volume> volumes{{QStringLiteral("/"), {}},
                                          {QStringLiteral("/media/usb"), QStringLiteral("USB")},
                                          {QStringLiteral("/media/usb/inner/"), {}}};
    QCOMPARE(platform::volumeIndexForPath(volumes, path), expected);
}

void TestLists::volumeForDriveText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    this_system::addDriveTextRows();
}

void TestLists::volumeForDriveText()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The volumes and the rows both come from this_system, because a row's expected index is a
    // position in that very list.
    QCOMPARE(platform::volumeIndexForDriveText(this_system::driveTextVolumes(), text), expected);
}

void TestLists::driveRoot_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("root");
    this_system::addDriveRootRows();
}

void TestLists::driveRoot()
{
    QFETCH(QString, answer);
    QFETCH(bool, root);
    QCOMPARE(platform::isDriveRoot(answer), root);
}

void TestLists::dirListShowsChainThenSortedSubfolders()
{
    TemporaryCurrentDir cwd;
    const QString here = QDir::currentPath();
    // Each name checks one rule: "Alpha" and "Zeta" the order regardless of case, "Alpha/inner"
    // that deeper folders are not shown, and ".hidden" that hidden ones are left out. The file
    // below has to stay out as well.
    makeFolders(here, {QStringLiteral("beta"), QStringLiteral("Alpha/inner"), QStringLiteral("gamma"),
                       QStringLiteral("Zeta"), QStringLiteral(".hidden")});
    QFile file(here + QStringLiteral("/notes.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FakeVolumeSource volumes;
    const platform::DirListBox list(volumes, QDir::currentPath());

    const QStringList chain = this_system::chainTexts(here);
    // Sorted by character code, "Zeta" would come before "beta", since capitals have the lower
    // codes.
    const QStringList subfolders{"Alpha", "beta", "gamma", "Zeta"};
    QCOMPARE(rowTexts(list), chain + subfolders);
    const platform::DirListModel& model = *list.listModel();
    // For a chain of 3 rows the loop below expects levels 0, 1 and 2, and then 3 for each
    // subfolder, as min(row, 3) stops growing there.
    QCOMPARE(model.chainLength(), int(chain.size()));
    // Each chain row one step deeper; the subfolders one step below the open folder.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.level(row), std::min(row, int(chain.size())));
    // The chain runs from the root to the open folder, so its last two rows are the parent (size -
    // 2) and the open folder (size - 1). The subfolders begin at index size, with "Alpha" first.
    QCOMPARE(model.pathOf(0), QDir::rootPath());
    QCOMPARE(model.pathOf(int(chain.size()) - 2), QFileInfo(here).path());
    QCOMPARE(model.pathOf(int(chain.size()) - 1), here);
    QCOMPARE(model.pathOf(int(chain.size())), here + QStringLiteral("/Alpha"));
    // The open folder is the current row.
    QCOMPARE(list.currentIndex().row(), int(chain.size()) - 1);
    // The list's own path has native separators, while the model's pathOf gives paths with "/". On
    // Windows the two differ as text.
    QCOMPARE(list.path(), native(here));
}

void TestLists::dirListRejectsFolderItCannotList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("a file") << "file";
    QTest::newRow("folder without permissions") << "locked";
}

void TestLists::dirListRejectsFolderItCannotList()
{
    QFETCH(QString, kind);
    TemporaryCurrentDir cwd;
    const QString here = QDir::currentPath();
    makeFolders(here, {QStringLiteral("a"), QStringLiteral("locked")});
    QFile file(here + QStringLiteral("/file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString target = here + u'/' + kind;
    // Set up before the folder is locked, so that access comes back even when a check returns
    // early. It is declared after cwd and therefore runs before cwd is destroyed, which has to be
    // able to delete the folder. For the other rows it acts on a folder that was not locked.
    const auto restore = qScopeGuard([&] { letIn(here + QStringLiteral("/locked")); });
    // lockOut runs just for the row "locked", as the comparison before it stops the others. Where
    // the system cannot keep the test out, the row is skipped, since the list would rightly open
    // the folder.
    if (kind == QStringLiteral("locked") && !lockOut(target))
        QSKIP(this_system::cannotLockOut());

    FakeVolumeSource volumes;
    platform::DirListBox list(volumes, QDir::currentPath());
    const QStringList before = rowTexts(list);
    QSignalSpy changes(&list, &platform::DirListBox::Change);

    // A failed setPath has to leave everything as it was: path, rows and current row stay, and no
    // Change is sent. The folder must therefore be listed before any of these is replaced.
    QVERIFY_THROWS_EXCEPTION(platform::Failure, list.setPath(target));
    QCOMPARE(list.path(), native(here));
    QCOMPARE(rowTexts(list), before);
    QCOMPARE(list.currentIndex().row(), list.listModel()->chainLength() - 1);
    QCOMPARE(changes.count(), 0);
}

void TestLists::dirListOpensRow_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expected");
    // Runs the same four targets for both ways of opening a row, eight rows in all, so that mouse
    // and keyboard cannot drift apart.
    for (const bool doubleClick : {false, true}) {
        const char* how = doubleClick ? "double click" : "Enter";
        const auto add = [&](const char* what, const char* row, const char* expected) {
            QTest::addRow("%s on %s", how, what) << doubleClick << row << expected;
        };
        // The words in braces are filled in by the test, because the temporary folder is not known
        // while the table is built.
        add("a subfolder", "first subfolder", "{open}/one");
        add("the parent", "parent", "{cwd}");
        // The root row opens the root itself, not the folder last shown on its volume.
        add("the root", "root", "{root}");
        // Opening the folder that is already open leaves the path as it is, but still counts as
        // one Change, like the other rows.
        add("the open folder", "open folder", "{open}");
    }
}

void TestLists::dirListOpensRow()
{
    QFETCH(bool, doubleClick);
    QFETCH(QString, row);
    QFETCH(QString, expected);
    TemporaryCurrentDir cwd;
    const QString here = QDir::currentPath();
    const QString open = here + QStringLiteral("/alpha");
    makeFolders(here, {QStringLiteral("alpha/one"), QStringLiteral("alpha/two")});
    FakeVolumeSource volumes;
    platform::DirListBox list(volumes, QDir::currentPath());
    list.resize(400, 600);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // A relative path, resolved against the current directory. The spy is made after this call, so
    // the count of 1 below belongs to the opened row alone.
    list.setPath(QStringLiteral("alpha"));
    QSignalSpy changes(&list, &platform::DirListBox::Change);

    const int chain = list.listModel()->chainLength();
    // With a chain of 4 rows the first subfolder is row 4, the open folder row 3, its parent row 2
    // and the root row 0.
    const QHash<QString, int> rows{{QStringLiteral("first subfolder"), chain},
                                   {QStringLiteral("parent"), chain - 2},
                                   {QStringLiteral("root"), 0},
                                   {QStringLiteral("open folder"), chain - 1}};
    const QModelIndex index = list.listModel()->index(rows.value(row));
    if (doubleClick) {
        // A click needs a point inside the viewport, and the row may lie outside it. The rectangle
        // has to be asked for after scrolling, as scrolling moves it.
        list.scrollTo(index);
        const QPoint at = list.visualRect(index).center();
        // A widget gets a double click as press, release, then the double click.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    } else {
        list.setCurrentIndex(index);
        QTest::keyClick(&list, Qt::Key_Return);
    }

    expected.replace(QStringLiteral("{open}"), open)
        .replace(QStringLiteral("{cwd}"), here)
        .replace(QStringLiteral("{root}"), QDir::rootPath());
    QCOMPARE(list.path(), native(expected));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(rowTexts(list).mid(0, list.listModel()->chainLength()), this_system::chainTexts(expected));
}

void TestLists::dirListFollowsTheDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("folder made") << "make c" << QStringList{"a", "b", "c"};
    // Letter case is ignored here too: "B2" comes after "b", not before "a".
    QTest::newRow("folder made, sorted in") << "make B2" << QStringList{"a", "b", "B2"};
    QTest::newRow("folder removed") << "remove a" << QStringList{"b"};
    QTest::newRow("folder renamed") << "rename a z" << QStringList{"b", "z"};
    QTest::newRow("hidden folder made") << "make .hidden" << QStringList{"a", "b"};
    QTest::newRow("file made") << "file notes.txt" << QStringList{"a", "b"};
    QTest::newRow("folder made inside a subfolder") << "make a/inner" << QStringList{"a", "b"};
}

void TestLists::dirListFollowsTheDisk()
{
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    WatchedList w({QStringLiteral("a"), QStringLiteral("b")});
    // The first word is the action and the second the name it acts on; "rename" has the new name
    // as its third word.
    const QStringList words = change.split(u' ');
    const QString target = w.here + u'/' + words.at(1);
    if (words[0] == u"make")
        QVERIFY(QDir().mkdir(target));
    else if (words[0] == u"remove")
        QVERIFY(QDir().rmdir(target));
    else if (words[0] == u"rename")
        QVERIFY(QDir().rename(target, w.here + u'/' + words.at(2)));
    else
        QVERIFY(QFile(target).open(QIODevice::WriteOnly));

    QTRY_COMPARE(w.subfolders(), after);
    // For rows that expect no difference the wait above ends at once, before any change could
    // arrive. The pause and the second comparison are what test them.
    WatchedList::settle();
    QCOMPARE(w.subfolders(), after);
    // What the list shows changes; where it is does not.
    QCOMPARE(w.changes->count(), 0);
    QCOMPARE(w.list->path(), native(w.here));
    // One change on disk may cause one new listing. When the subfolders stay the same, as after a
    // file or a hidden folder is made, the model must not be reset at all, since a reset drops
    // selection and current row.
    QCOMPARE(w.listings->count(), after == QStringList({"a", "b"}) ? 0 : 1);
}

void TestLists::dirListKeepsItsCurrentRow_data()
{
    QTest::addColumn<QString>("current"); // a subfolder's name, or "parent" or "open"
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("currentAfter");
    QTest::newRow("a subfolder, another made before it") << "m"
                                                         << "make a"
                                                         << "m";
    QTest::newRow("a subfolder, another removed before it") << "m"
                                                            << "remove b"
                                                            << "m";
    QTest::newRow("the subfolder itself removed") << "m"
                                                  << "remove m"
                                                  << "open";
    QTest::newRow("the parent row") << "parent"
                                    << "make a"
                                    << "parent";
    QTest::newRow("the open folder's row") << "open"
                                           << "remove b"
                                           << "open";
}

void TestLists::dirListKeepsItsCurrentRow()
{
    QFETCH(QString, current);
    QFETCH(QString, change);
    QFETCH(QString, currentAfter);
    WatchedList w({QStringLiteral("b"), QStringLiteral("m"), QStringLiteral("x")});
    const int chain = w.list->listModel()->chainLength();
    const auto rowOf = [&](const QString& name) {
        if (name == u"parent")
            return chain - 2;
        if (name == u"open")
            return chain - 1;
        // The search starts after the chain, so that a folder on the way with the same name as a
        // subfolder is not taken for it.
        return int(rowTexts(*w.list).indexOf(name, chain));
    };
    const auto textOf = [&](const QString& name) {
        return w.list->listModel()->index(rowOf(name)).data().toString();
    };
    w.list->setCurrentIndex(w.list->listModel()->index(rowOf(current)));
    // The text is read before the change, while "open" and "parent" and the names can still be
    // found at their old rows. Row numbers would not do: once "a" is made, "m" moves down by one.
    const QString expected = textOf(currentAfter);
    const QString target = w.here + u'/' + change.section(u' ', 1);
    QVERIFY(change.startsWith(u"make") ? QDir().mkdir(target) : QDir().rmdir(target));

    QTRY_COMPARE(w.listings->count(), 1);
    QCOMPARE(w.currentText(), expected);
    // A model reset clears the current row and the selection, so the list has to restore both.
    // Restoring just the current row would leave nothing selected.
    QCOMPARE(w.list->selectionModel()->selectedIndexes(), QModelIndexList{w.list->currentIndex()});
    QCOMPARE(w.changes->count(), 0);
}

void TestLists::dirListKeepsWhereItIsScrolled_data()
{
    QTest::addColumn<bool>("currentInView");
    QTest::newRow("current row in view") << true;
    // Scrolled away from it, as with the wheel: the list does not jump back.
    QTest::newRow("current row out of view") << false;
}

void TestLists::dirListKeepsWhereItIsScrolled()
{
    QFETCH(bool, currentInView);
    QStringList folders;
    for (int n = 0; n < 100; ++n)
        folders.append(QStringLiteral("f%1").arg(n, 3, 10, QChar(u'0')));
    WatchedList w(folders);
    // Small enough that a hundred rows do not fit, which gives the scroll bar a range to move in.
    w.list->resize(200, 150);
    w.list->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.list.get()));
    const int chain = w.list->listModel()->chainLength();
    const QModelIndex far = w.list->listModel()->index(chain + 80);
    if (currentInView) {
        w.list->setCurrentIndex(far);
        w.list->scrollTo(far);
    } else {
        // Scrolls without touching the current row, which stays on the open folder near the top
        // and is now out of view. Bringing the current row into view after a new listing would
        // show up here as a jump.
        w.list->scrollTo(far, QAbstractItemView::PositionAtCenter);
    }
    const QString current = w.currentText();
    const int scrolled = w.list->verticalScrollBar()->value();
    // If the list had not scrolled, the comparison at the end would hold for 0 and prove nothing.
    QVERIFY(scrolled > 0);

    // "f999" sorts after "f099", so it is added at the end. The rows above keep their places, and
    // the same scroll value still shows the same folders.
    QVERIFY(QDir(w.here).mkdir(QStringLiteral("f999")));
    QTRY_COMPARE(w.listings->count(), 1);

    QCOMPARE(w.currentText(), current);
    QCOMPARE(w.list->verticalScrollBar()->value(), scrolled);
}

void TestLists::dirListGathersABurstOfChanges()
{
    WatchedList w({});
    w.list->resize(200, 300);
    w.list->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.list.get()));
    // As a long series with its progress dialog does: each folder made, then
    // the events of the moment, so that each change is seen on its own.
    QStringList made;
    constexpr int kFolders = 300;
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; n < kFolders; ++n) {
        // The zeros in front make the order of making and the sorted order the same, from img_0000
        // to img_0299, so "made" can be compared with the list directly.
        made.append(QStringLiteral("img_%1").arg(n, 4, 10, QChar(u'0')));
        QVERIFY(QDir(w.here).mkdir(made.last()));
        QCoreApplication::processEvents();
    }

    QTRY_COMPARE(w.subfolders(), made);
    WatchedList::settle();
    // Listed now and then, not once per folder: each listing gathers the
    // changes of the tenth of a second before it. A slow system (Wine under
    // load) takes long enough over the folders for more listings, but each
    // still gathers many folders.
    const int listings = int(w.listings->count());
    // One listing per 100 ms and two to spare: 1500 ms allow 17. On a slow run this bound grows
    // with the time, so the next check also demands fewer than 100 listings for the 300 folders.
    const qint64 gatherings = clock.elapsed() / 100 + 2;
    QVERIFY2(listings <= gatherings && listings < kFolders / 3,
             qPrintable(QStringLiteral("%1 listings in %2 ms").arg(listings).arg(clock.elapsed())));
    QCOMPARE(w.changes->count(), 0);
}

void TestLists::dirListWatchesOnlyTheOpenFolder()
{
    WatchedList w({QStringLiteral("sub")});
    w.list->setPath(QStringLiteral("sub"));
    // Opening "sub" has reset the model, and that listing is not to be counted. The Change it sent
    // is kept and is the one expected at the end.
    w.listings->clear();
    // The folder shown before is no longer watched...
    QVERIFY(QDir(w.here).mkdir(QStringLiteral("other")));
    WatchedList::settle();
    QCOMPARE(w.listings->count(), 0);
    // ...the one open now is.
    QVERIFY(QDir(w.here).mkdir(QStringLiteral("sub/inner")));
    QTRY_COMPARE(w.subfolders(), QStringList{"inner"});
    // Gone altogether, it shows no subfolders and stays where it is.
    QVERIFY(QDir(w.here + QStringLiteral("/sub")).removeRecursively());
    QTRY_COMPARE(w.subfolders(), QStringList());
    // The list does not move up to a parent when its folder vanishes; it keeps the path and shows
    // no subfolders below it.
    QCOMPARE(w.list->path(), native(w.here + QStringLiteral("/sub")));
    QCOMPARE(w.changes->count(), 1); // the setPath
}

void TestLists::dirListSeesItsStartFolderGo_data()
{
    QTest::addColumn<bool>("beforeShown"); // renamed before the list is first painted
    QTest::newRow("renamed before the list is first shown") << true;
    QTest::newRow("renamed once it is shown") << false;
}

// The start folder's rename is seen through the folder above it, whose
// watch begins only once the list is on the screen: a rename before then
// must not be missed.
void TestLists::dirListSeesItsStartFolderGo()
{
    QFETCH(bool, beforeShown);
    if (const char* why = this_system::shownFolderIsHeld())
        QSKIP(why);
    TemporaryCurrentDir cwd;
    const QString start = cwd.file(QStringLiteral("start"));
    QVERIFY(QDir().mkdir(start));
    FakeVolumeSource volumes;
    platform::DirListBox list(volumes, start);
    const auto rename = [&] { QVERIFY(QDir().rename(start, cwd.file(QStringLiteral("moved")))); };
    if (beforeShown)
        rename();
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    if (!beforeShown) {
        // Without this wait the rename could come before the watch has begun, and the row would
        // repeat the case of the other one.
        QTRY_VERIFY(list.listModel()->watching());
        WatchedList::settle();
        rename();
    }
    QTRY_VERIFY(list.shownFolderGone());
    QCOMPARE(list.path(), native(start));
}

// Where a watch holds the folder (Windows), the list lets go of it while
// the user works in another program, and catches up on coming back.
void TestLists::dirListLetsTheFolderGoWhileInactive()
{
    WatchedList w({QStringLiteral("a")});
    w.list->setWatchesOnlyWhileActive(true);
    // A second top-level window that takes the activation away from the list, as a window of
    // another program would.
    QWidget other;
    other.show();
    w.list->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.list.get()));
    w.list->activateWindow();
    QTRY_VERIFY(w.list->isActiveWindow());
    QVERIFY(w.list->watching());

    other.activateWindow();
    QTRY_VERIFY(!w.list->isActiveWindow());
    QVERIFY(!w.list->watching());
    QVERIFY(QDir(w.here).mkdir(QStringLiteral("b")));
    WatchedList::settle();
    // The folder made meanwhile must not appear yet; if it did, a watch would still be running.
    QCOMPARE(w.subfolders(), QStringList{"a"});

    w.list->activateWindow();
    QTRY_VERIFY(w.list->isActiveWindow());
    // Compared at once, without waiting: the list has to have caught up by the time its window is
    // active. The parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(w.subfolders(), (QStringList{"a", "b"}));
    QVERIFY(w.list->watching());
    QCOMPARE(w.changes->count(), 0);
}

void TestLists::folderOfDrop_data()
{
    QTest::addColumn<QStringList>("items"); // relative to a fresh folder, or full URLs
    QTest::addColumn<QString>("folder");    // relative to it; "-" for none
    QTest::newRow("a folder") << QStringList{"a"} << "a";
    QTest::newRow("a folder with a final separator") << QStringList{"a/"} << "a";
    QTest::newRow("a file: its folder") << QStringList{"a/file.txt"} << "a";
    QTest::newRow("two folders: the first") << QStringList{"b", "a"} << "b";
    // A folder goes before a file even when the file was dropped first. Only when no folder is
    // among the items does the first file's own folder count, as in the next row.
    QTest::newRow("a file, then a folder: the folder") << QStringList{"file.txt", "b"} << "b";
    QTest::newRow("two files: the first one's folder") << QStringList{"a/file.txt", "file.txt"} << "a";
    QTest::newRow("a web link, then a folder") << QStringList{"https://example.org/x", "a"} << "a";
    QTest::newRow("web links only") << QStringList{"https://example.org/x"} << "-";
    QTest::newRow("a path where nothing is") << QStringList{"missing"} << "-";
    QTest::newRow("a path where nothing is, then a file") << QStringList{"missing", "a/file.txt"} << "a";
    this_system::addRootDropRow();
}

void TestLists::folderOfDrop()
{
    QFETCH(QStringList, items);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    makeFolders(dir.path(), {QStringLiteral("a"), QStringLiteral("b")});
    for (const char* name : {"a/file.txt", "file.txt"})
        QVERIFY(QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
    QStringList full;
    // Full URLs and paths from the root are passed on unchanged, the others are placed below the
    // temporary folder. A final separator as in "a/" is kept, so the row really tests it.
    for (const QString& item : items)
        full.append(item.contains(u"://") || item.startsWith(u'/') ? item : dir.filePath(item));
    const std::unique_ptr<QMimeData> data(urlsOf(full));

    const QString expected = folder == u"-"   ? QString()
                             : folder == u"/" ? native(QDir::rootPath())
                                              : native(dir.filePath(folder));
    QCOMPARE(platform::FolderDrop::folderOf(data.get()), expected);
    // This asks just whether a URL is a local one, not whether anything stands there: "missing"
    // gives no folder above but still counts as local. Of the rows written out in the table, just
    // the one with web links alone is false.
    QCOMPARE(platform::FolderDrop::hasLocalFiles(data.get()), items != QStringList{"https://example.org/x"});
}

// Qt widgets need a QApplication before the first of them is made, and this macro sets one up when
// Qt Widgets is in use.
QTEST_MAIN(TestLists)
#include "test_lists.moc"
