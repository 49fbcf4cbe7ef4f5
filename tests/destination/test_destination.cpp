#include "destination/modSHBrowseForFolder.h"
#include "platform/dir_list_box.h"
#include "platform/drive_list_box.h"
#include "platform/failure.h"
#include "platform/volumes.h"
#include "support/fakes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString withSeparator(const QString& path)
{
    return native(path) + QDir::separator();
}

void makeFolders(const QString& base, const QStringList& paths)
{
    for (const QString& path : paths)
        QVERIFY2(QDir(base).mkpath(path), qPrintable(base + u'/' + path));
}

// What a list shows, one text per row.
QStringList rowTexts(const platform::DirListBox& list)
{
    QStringList texts;
    const platform::DirListModel* model = list.listModel();
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row).data().toString());
    return texts;
}

// The names of the chain rows for a folder: the root first, then each folder
// down to it.
QStringList chainTexts(const QString& cleanPath)
{
    QStringList names = cleanPath.split(u'/', Qt::SkipEmptyParts);
    names.prepend(QDir::toNativeSeparators(QDir::rootPath()));
    return names;
}

// Takes away every permission of a folder (letIn gives them back). Returns
// false where permissions do not keep the owner out, as for root.
[[nodiscard]] bool lockOut(const QString& path)
{
    QDir(path).mkdir(QStringLiteral("inside"));
    QFile::setPermissions(path, {});
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

void letIn(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The window with three volumes: the system root, which holds the current
// directory; "usb", a labelled volume whose root is a folder of the current
// directory; and "gone", whose root does not exist. Every Change of Dir1 and
// every message is logged in the order they happen.
struct Desk {
    FormFixture f{false};
    QString cwd = QDir::currentPath();
    QString usb = cwd + QStringLiteral("/usb");
    QString gone = cwd + QStringLiteral("/gone");
    platform::DirListBox* Dir1 = nullptr;
    platform::DriveListBox* Drive1 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Command4 = nullptr;
    QStringList log;

    Desk()
    {
        makeFolders(cwd, {QStringLiteral("sub/deeper"), QStringLiteral("usb/data")});
        f.volumes.list = {{QDir::rootPath(), {}}, {usb, QStringLiteral("USB")}, {gone, {}}};
        f.remake();
        Dir1 = f.child<platform::DirListBox>("Dir1");
        Drive1 = f.child<platform::DriveListBox>("Drive1");
        Text4 = f.child<QLineEdit>("Text4");
        Command4 = f.child<QPushButton>("Command4");
        // Connected after the window's own handler, so each entry shows the
        // state that handler left.
        QObject::connect(Dir1, &platform::DirListBox::Change, [this] {
            log.append(QStringLiteral("Dir1 ") + Dir1->path() + QStringLiteral(" | ") + Drive1->drive());
        });
        f.messages.onShow = [this](const QString& text) {
            log.append(QStringLiteral("message ") + text.section(u'\n', 0, 0));
        };
    }

    [[nodiscard]] QString rootDrive() const { return native(QDir::rootPath()); }
    [[nodiscard]] QString usbDrive() const { return native(usb) + QStringLiteral(" [USB]"); }
    [[nodiscard]] QString goneDrive() const { return native(gone); }

    // Table texts name the fixture's places by placeholders.
    [[nodiscard]] QString expand(QString text) const
    {
        text.replace(QStringLiteral("{rootDrive}"), rootDrive());
        text.replace(QStringLiteral("{usbDrive}"), usbDrive());
        text.replace(QStringLiteral("{cwd}"), native(cwd));
        text.replace(QStringLiteral("{usb}"), native(usb));
        text.replace(QStringLiteral("{/}"), QString(QDir::separator()));
        return text;
    }
    [[nodiscard]] QStringList expand(const QStringList& texts) const
    {
        QStringList result;
        for (const QString& text : texts)
            result.append(expand(text));
        return result;
    }
};

} // namespace

class TestDestination : public QObject {
    Q_OBJECT
private slots:
    void trimAtNul_data();
    void trimAtNul();
    void browseForFolder_data();
    void browseForFolder();

    void volumeForPath_data();
    void volumeForPath();
    void volumeForDriveText_data();
    void volumeForDriveText();

    void dirListShowsChainThenSortedSubfolders();
    void dirListRejectsFolderItCannotList_data();
    void dirListRejectsFolderItCannotList();
    void dirListOpensRow_data();
    void dirListOpensRow();

    void assigningPathFillsDestination_data();
    void assigningPathFillsDestination();
    void openingRowThatCannotBeListedIsReported();
    void browse_data();
    void browse();
    void browseFindsVolumeMountedLater();
    void pickingDriveOpensLastFolderOnIt();
    void unreachableDriveRestoresSavedDrive_data();
    void unreachableDriveRestoresSavedDrive();
    void volumeUnmountedWhileShownStaysListed();
};

// --- the folder dialog module ------------------------------------------

void TestDestination::trimAtNul_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QChar nul(u'\0');
    QTest::newRow("no NUL") << "C:\\Work"
                            << "C:\\Work";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("NUL first") << QString(nul) + "abc"
                               << "";
    QTest::newRow("NUL in the middle") << "ab" + QString(nul) + "cd"
                                       << "ab";
    QTest::newRow("buffer filled with NULs") << "/home/me" + QString(259, nul) << "/home/me";
    QTest::newRow("stops at the first of several") << "a" + QString(nul) + "b" + QString(nul) << "a";
}

void TestDestination::trimAtNul()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(modSHBrowseForFolder::TrimAtNul(text), expected);
}

void TestDestination::browseForFolder_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("freed");
    QTest::newRow("cancel") << "" << 0;
    QTest::newRow("folder") << "/home/me/写真" << 1;
    QTest::newRow("root keeps its separator") << "/" << 1;
    // Longer than the old 260-character buffer, and outside any ANSI page.
    QTest::newRow("long path") << "/" + QStringList(60, QStringLiteral("フォルダ")).join(u'/') << 1;
}

void TestDestination::browseForFolder()
{
    QFETCH(QString, answer);
    QFETCH(int, freed);
    FakeShell shell;
    shell.answers = {answer};
    const WId owner = 42;

    QCOMPARE(modSHBrowseForFolder::BrowseForFolder(shell, owner), answer);

    QCOMPARE(shell.asked.size(), 1);
    QCOMPARE(shell.asked.first().owner, owner);
    QCOMPARE(shell.asked.first().title, QStringLiteral("フォルダを選択してください"));
    QCOMPARE(shell.asked.first().flags, 1u);
    // Every item list handed out is freed once; the null list needs nothing.
    QCOMPARE(shell.freed.size(), freed);
    QVERIFY(!shell.freed.contains(platform::ItemIdList(0)));
}

// --- volumes -----------------------------------------------------------

void TestDestination::volumeForPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("expected");
    QTest::newRow("folder on the root volume") << "/home/me" << 0;
    QTest::newRow("the root itself") << "/" << 0;
    QTest::newRow("a mount point itself") << "/media/usb" << 1;
    QTest::newRow("a mount point with a final separator") << "/media/usb/" << 1;
    QTest::newRow("folder on a mounted volume") << "/media/usb/a/b" << 1;
    QTest::newRow("a name that only begins like a mount point") << "/media/usbx/a" << 0;
    QTest::newRow("the longest mount point wins") << "/media/usb/inner/x" << 2;
    QTest::newRow("dot-dot leaves the inner volume") << "/media/usb/inner/../a" << 1;
    QTest::newRow("relative path") << "media/usb" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestDestination::volumeForPath()
{
    QFETCH(QString, path);
    QFETCH(int, expected);
    const QList<platform::Volume> volumes{{QStringLiteral("/"), {}},
                                          {QStringLiteral("/media/usb"), QStringLiteral("USB")},
                                          {QStringLiteral("/media/usb/inner/"), {}}};
    QCOMPARE(platform::volumeIndexForPath(volumes, path), expected);
}

void TestDestination::volumeForDriveText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("root") << "/" << 0;
    QTest::newRow("drive text with label") << "/media/usb [USB]" << 1;
    QTest::newRow("bare root of a labelled volume") << "/media/usb" << 1;
    QTest::newRow("bare root with a final separator") << "/media/usb/" << 1;
    QTest::newRow("drive text without label") << "/mnt/data" << 2;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("a folder on a volume is no drive text") << "/media/usb/sub" << -1;
    QTest::newRow("a parent of mount points") << "/media" << -1;
}

void TestDestination::volumeForDriveText()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const QList<platform::Volume> volumes{{QStringLiteral("/"), {}},
                                          {QStringLiteral("/media/usb"), QStringLiteral("USB")},
                                          {QStringLiteral("/mnt/data"), {}}};
    QCOMPARE(platform::volumeIndexForDriveText(volumes, text), expected);
}

// --- the directory list on real folders ----------------------------------

void TestDestination::dirListShowsChainThenSortedSubfolders()
{
    TemporaryCurrentDir cwd;
    const QString here = QDir::currentPath();
    makeFolders(here, {QStringLiteral("beta"), QStringLiteral("Alpha/inner"), QStringLiteral("gamma"),
                       QStringLiteral("Zeta"), QStringLiteral(".hidden")});
    QFile file(here + QStringLiteral("/notes.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FakeVolumeSource volumes;
    const platform::DirListBox list(volumes);

    const QStringList chain = chainTexts(here);
    const QStringList subfolders{"Alpha", "beta", "gamma", "Zeta"};
    QCOMPARE(rowTexts(list), chain + subfolders);
    const platform::DirListModel& model = *list.listModel();
    QCOMPARE(model.chainLength(), int(chain.size()));
    // Each chain row one step deeper; the subfolders one step below the open folder.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.level(row), std::min(row, int(chain.size())));
    QCOMPARE(model.pathOf(0), QDir::rootPath());
    QCOMPARE(model.pathOf(int(chain.size()) - 2), QFileInfo(here).path());
    QCOMPARE(model.pathOf(int(chain.size()) - 1), here);
    QCOMPARE(model.pathOf(int(chain.size())), here + QStringLiteral("/Alpha"));
    // The open folder is the current row.
    QCOMPARE(list.currentIndex().row(), int(chain.size()) - 1);
    QCOMPARE(list.path(), native(here));
}

void TestDestination::dirListRejectsFolderItCannotList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("a file") << "file";
    QTest::newRow("folder without permissions") << "locked";
}

void TestDestination::dirListRejectsFolderItCannotList()
{
    QFETCH(QString, kind);
    TemporaryCurrentDir cwd;
    const QString here = QDir::currentPath();
    makeFolders(here, {QStringLiteral("a"), QStringLiteral("locked")});
    QFile file(here + QStringLiteral("/file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString target = here + u'/' + kind;
    const auto restore = qScopeGuard([&] { letIn(here + QStringLiteral("/locked")); });
    if (kind == QStringLiteral("locked") && !lockOut(target))
        QSKIP("folder permissions do not apply to this user (running as root?)");

    FakeVolumeSource volumes;
    platform::DirListBox list(volumes);
    const QStringList before = rowTexts(list);
    QSignalSpy changes(&list, &platform::DirListBox::Change);

    QVERIFY_THROWS_EXCEPTION(platform::Failure, list.setPath(target));
    QCOMPARE(list.path(), native(here));
    QCOMPARE(rowTexts(list), before);
    QCOMPARE(list.currentIndex().row(), list.listModel()->chainLength() - 1);
    QCOMPARE(changes.count(), 0);
}

void TestDestination::dirListOpensRow_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expected");
    for (const bool doubleClick : {false, true}) {
        const char* how = doubleClick ? "double click" : "Enter";
        const auto add = [&](const char* what, const char* row, const char* expected) {
            QTest::addRow("%s on %s", how, what) << doubleClick << row << expected;
        };
        add("a subfolder", "first subfolder", "{open}/one");
        add("the parent", "parent", "{cwd}");
        // The root row opens the root itself, not the folder last shown on its volume.
        add("the root", "root", "/");
        add("the open folder", "open folder", "{open}");
    }
}

void TestDestination::dirListOpensRow()
{
    QFETCH(bool, doubleClick);
    QFETCH(QString, row);
    QFETCH(QString, expected);
    TemporaryCurrentDir cwd;
    const QString here = QDir::currentPath();
    const QString open = here + QStringLiteral("/alpha");
    makeFolders(here, {QStringLiteral("alpha/one"), QStringLiteral("alpha/two")});
    FakeVolumeSource volumes;
    platform::DirListBox list(volumes);
    list.resize(400, 600);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setPath(QStringLiteral("alpha"));
    QSignalSpy changes(&list, &platform::DirListBox::Change);

    const int chain = list.listModel()->chainLength();
    const QHash<QString, int> rows{{QStringLiteral("first subfolder"), chain},
                                   {QStringLiteral("parent"), chain - 2},
                                   {QStringLiteral("root"), 0},
                                   {QStringLiteral("open folder"), chain - 1}};
    const QModelIndex index = list.listModel()->index(rows.value(row));
    if (doubleClick) {
        list.scrollTo(index);
        const QPoint at = list.visualRect(index).center();
        // A widget gets a double click as press, release, then the double click.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    } else {
        list.setCurrentIndex(index);
        QTest::keyClick(&list, Qt::Key_Return);
    }

    expected.replace(QStringLiteral("{open}"), open).replace(QStringLiteral("{cwd}"), here);
    QCOMPARE(list.path(), native(expected));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(rowTexts(list).mid(0, list.listModel()->chainLength()), chainTexts(expected));
}

// --- the window's destination handlers -------------------------------------

void TestDestination::assigningPathFillsDestination_data()
{
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text4");
    QTest::newRow("folder") << "{cwd}{/}sub"
                            << "{cwd}{/}sub"
                            << "{cwd}{/}sub{/}";
    QTest::newRow("folder with a final separator") << "{cwd}{/}sub{/}"
                                                   << "{cwd}{/}sub"
                                                   << "{cwd}{/}sub{/}";
    QTest::newRow("relative to the folder shown") << "sub{/}deeper"
                                                  << "{cwd}{/}sub{/}deeper"
                                                  << "{cwd}{/}sub{/}deeper{/}";
    QTest::newRow("up with dot-dot") << "{cwd}{/}sub{/}.."
                                     << "{cwd}"
                                     << "{cwd}{/}";
    QTest::newRow("root gets no second separator") << "{/}"
                                                   << "{/}"
                                                   << "{/}";
}

void TestDestination::assigningPathFillsDestination()
{
    QFETCH(QString, assigned);
    QFETCH(QString, path);
    QFETCH(QString, text4);
    Desk desk;
    QSignalSpy driveChanges(desk.Drive1, &platform::DriveListBox::Change);

    desk.Dir1->setPath(desk.expand(assigned));

    QCOMPARE(desk.Dir1->path(), desk.expand(path));
    QCOMPARE(desk.Text4->text(), desk.expand(text4));
    QCOMPARE(desk.log.size(), 1);
    QCOMPARE(driveChanges.count(), 0);
    QCOMPARE(desk.f.form->savedDrive(), desk.rootDrive());
}

void TestDestination::openingRowThatCannotBeListedIsReported()
{
    Desk desk;
    const platform::DirListModel& model = *desk.Dir1->listModel();
    const int sub = int(rowTexts(*desk.Dir1).indexOf(QStringLiteral("sub")));
    QVERIFY(sub >= model.chainLength());
    // Gone between listing and opening, as when another program removes it.
    QVERIFY(QDir(desk.cwd + QStringLiteral("/sub")).removeRecursively());
    const QString text4 = desk.Text4->text();

    desk.Dir1->setCurrentIndex(model.index(sub));
    QTest::keyClick(desk.Dir1, Qt::Key_Return);

    QCOMPARE(desk.f.messages.shown.size(), 1);
    QCOMPARE(desk.f.messages.shown.first().title, QStringLiteral("警告"));
    QVERIFY(desk.f.messages.shown.first().text.contains(native(desk.cwd + QStringLiteral("/sub"))));
    QCOMPARE(desk.Dir1->path(), native(desk.cwd));
    QCOMPARE(desk.Text4->text(), text4);
}

void TestDestination::browse_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text4");
    QTest::addColumn<QString>("dir1");
    QTest::addColumn<QString>("drive1");
    QTest::addColumn<QString>("savedDrive");
    QTest::addColumn<int>("driveChanges");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("folder on the volume shown")
        << "{cwd}{/}sub"
        << "{cwd}{/}sub{/}"
        << "{cwd}{/}sub"
        << "{rootDrive}"
        << "{rootDrive}" << 0 << QStringList{"Dir1 {cwd}{/}sub | {rootDrive}"};
    // The list moves to the folder first; the drive list then follows and
    // gives the list that volume's drive text, which reopens the same folder.
    QTest::newRow("folder on another volume")
        << "{usb}{/}data"
        << "{usb}{/}data{/}"
        << "{usb}{/}data"
        << "{usbDrive}"
        << "{usbDrive}" << 1
        << QStringList{"Dir1 {usb}{/}data | {rootDrive}", "Dir1 {usb}{/}data | {usbDrive}"};
    QTest::newRow("the root") << "{/}"
                              << "{/}"
                              << "{/}"
                              << "{rootDrive}"
                              << "{rootDrive}" << 0 << QStringList{"Dir1 {/} | {rootDrive}"};
    // A result with a final separator is a root: the drive list stays even
    // when that root belongs to another volume.
    QTest::newRow("root of another volume") << "{usb}{/}"
                                            << "{usb}{/}"
                                            << "{usb}"
                                            << "{rootDrive}"
                                            << "{rootDrive}" << 0 << QStringList{"Dir1 {usb} | {rootDrive}"};
    QTest::newRow("cancel") << ""
                            << "typed"
                            << "{cwd}"
                            << "{rootDrive}"
                            << "{rootDrive}" << 0 << QStringList{};
    // Untrapped: the window reports the failure, the rest of the click is
    // dropped and the lists stay.
    QTest::newRow("folder that cannot be listed")
        << "{cwd}{/}missing"
        << "{cwd}{/}missing{/}"
        << "{cwd}"
        << "{rootDrive}"
        << "{rootDrive}" << 0 << QStringList{"message フォルダの表示に失敗しました。"};
}

void TestDestination::browse()
{
    QFETCH(QString, answer);
    QFETCH(QString, text4);
    QFETCH(QString, dir1);
    QFETCH(QString, drive1);
    QFETCH(QString, savedDrive);
    QFETCH(int, driveChanges);
    QFETCH(QStringList, log);
    Desk desk;
    desk.f.shell.answers = {desk.expand(answer)};
    desk.Text4->setText(QStringLiteral("typed"));
    QSignalSpy driveSpy(desk.Drive1, &platform::DriveListBox::Change);

    desk.Command4->click();

    QCOMPARE(desk.f.shell.asked.size(), 1);
    QCOMPARE(desk.f.shell.asked.first().owner, desk.f.form->winId());
    QCOMPARE(desk.log, desk.expand(log));
    QCOMPARE(desk.Text4->text(), desk.expand(text4));
    QCOMPARE(desk.Dir1->path(), desk.expand(dir1));
    QCOMPARE(desk.Drive1->drive(), desk.expand(drive1));
    QCOMPARE(desk.f.form->savedDrive(), desk.expand(savedDrive));
    QCOMPARE(driveSpy.count(), driveChanges);
}

void TestDestination::browseFindsVolumeMountedLater()
{
    Desk desk;
    const QString stick = desk.cwd + QStringLiteral("/stick");
    makeFolders(stick, {QStringLiteral("photos")});
    desk.f.volumes.list.append({stick, QStringLiteral("STICK")});
    desk.f.shell.answers = {stick + QStringLiteral("/photos")};

    desk.Command4->click();

    QCOMPARE(desk.Drive1->drive(), native(stick) + QStringLiteral(" [STICK]"));
    QCOMPARE(desk.f.form->savedDrive(), desk.Drive1->drive());
    QCOMPARE(desk.Dir1->path(), native(stick + QStringLiteral("/photos")));
}

void TestDestination::pickingDriveOpensLastFolderOnIt()
{
    Desk desk;

    // The user picks the next entry, the labelled volume, with the keyboard.
    desk.Drive1->setFocus();
    QTest::keyClick(desk.Drive1, Qt::Key_Down);
    QCOMPARE(desk.Drive1->drive(), desk.usbDrive());
    QCOMPARE(desk.Dir1->path(), native(desk.usb));
    QCOMPARE(desk.Text4->text(), withSeparator(desk.usb));
    QCOMPARE(desk.f.form->savedDrive(), desk.usbDrive());

    desk.Dir1->setPath(desk.usb + QStringLiteral("/data"));
    // Back on the root volume, the list returns to the folder it started in.
    desk.Drive1->setDrive(desk.rootDrive());
    QCOMPARE(desk.Dir1->path(), native(desk.cwd));
    QCOMPARE(desk.Text4->text(), withSeparator(desk.cwd));
    QCOMPARE(desk.f.form->savedDrive(), desk.rootDrive());

    desk.Drive1->setDrive(desk.usbDrive());
    QCOMPARE(desk.Dir1->path(), native(desk.usb + QStringLiteral("/data")));
    QCOMPARE(desk.Text4->text(), withSeparator(desk.usb + QStringLiteral("/data")));

    // A folder that has gone since is no reason to refuse the volume.
    desk.Drive1->setDrive(desk.rootDrive());
    QVERIFY(QDir(desk.usb + QStringLiteral("/data")).removeRecursively());
    desk.Drive1->setDrive(desk.usbDrive());
    QCOMPARE(desk.Dir1->path(), native(desk.usb));
    QCOMPARE(desk.f.form->savedDrive(), desk.usbDrive());
    QVERIFY(desk.f.messages.shown.isEmpty());
}

void TestDestination::unreachableDriveRestoresSavedDrive_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("unreachable");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("dir1");
    const QString message = QStringLiteral("message デバイスにアクセスできません。");
    // After the message the saved drive is given back, and the list is
    // opened for it again.
    QTest::newRow("root does not exist")
        << "root"
        << "missing" << QStringList{message, "Dir1 {cwd} | {rootDrive}"} << "{cwd}";
    QTest::newRow("root cannot be listed")
        << "root"
        << "locked" << QStringList{message, "Dir1 {cwd} | {rootDrive}"} << "{cwd}";
    // The saved volume has gone as well: its own run reports it too, and
    // giving the list the drive it already shows raises nothing more.
    QTest::newRow("saved volume gone too") << "usb"
                                           << "missing" << QStringList{message, message} << "{usb}";
    // The saved volume is no longer mounted, or its root has been locked,
    // when the list is given it back: its run reports it as well, and the
    // list shows it still, rather than the volume that holds its path.
    QTest::newRow("saved volume unmounted") << "usb unmounted"
                                            << "missing" << QStringList{message, message} << "{usb}";
    QTest::newRow("saved volume locked") << "usb locked"
                                         << "missing" << QStringList{message, message} << "{usb}";
}

void TestDestination::unreachableDriveRestoresSavedDrive()
{
    QFETCH(QString, saved);
    QFETCH(QString, unreachable);
    QFETCH(QStringList, log);
    QFETCH(QString, dir1);
    Desk desk;
    const auto restore = qScopeGuard([&] {
        letIn(desk.gone);
        letIn(desk.usb);
    });
    if (unreachable == QStringLiteral("locked")) {
        makeFolders(desk.cwd, {QStringLiteral("gone")});
        if (!lockOut(desk.gone))
            QSKIP("folder permissions do not apply to this user (running as root?)");
        desk.Dir1->setPath(desk.cwd); // lists the new folder before the rows are kept
    }
    if (saved == QStringLiteral("usb")) {
        desk.Drive1->setDrive(desk.usbDrive());
        QVERIFY(QDir(desk.usb).removeRecursively());
    }
    if (saved == QStringLiteral("usb unmounted")) {
        desk.Drive1->setDrive(desk.usbDrive());
        desk.f.volumes.list.removeAt(1); // its mount point stays, a folder of the root volume
    }
    if (saved == QStringLiteral("usb locked")) {
        desk.Drive1->setDrive(desk.usbDrive());
        if (!lockOut(desk.usb))
            QSKIP("folder permissions do not apply to this user (running as root?)");
    }
    const QString savedDrive = desk.f.form->savedDrive();
    const QString text4 = desk.Text4->text();
    const QStringList rows = rowTexts(*desk.Dir1);
    desk.log.clear();

    desk.Drive1->setDrive(desk.goneDrive());

    QCOMPARE(desk.log, desk.expand(log));
    for (const FakeMessageBox::Message& shown : desk.f.messages.shown) {
        QCOMPARE(shown.text, QStringLiteral("デバイスにアクセスできません。"));
        QCOMPARE(shown.title, QStringLiteral("警告"));
    }
    QCOMPARE(desk.Drive1->drive(), savedDrive);
    QCOMPARE(desk.Drive1->currentText(), savedDrive);
    QCOMPARE(desk.f.form->savedDrive(), savedDrive);
    QCOMPARE(desk.Dir1->path(), desk.expand(dir1));
    QCOMPARE(desk.Text4->text(), text4);
    QCOMPARE(rowTexts(*desk.Dir1), rows);
}

void TestDestination::volumeUnmountedWhileShownStaysListed()
{
    Desk desk;
    desk.Drive1->setDrive(desk.usbDrive());
    desk.f.volumes.list.removeAt(1);
    const QString text4 = desk.Text4->text();
    desk.log.clear();

    // Opening the list reads the volumes again: the one shown stays, as a
    // drive that is not ready, and nothing moves.
    desk.Drive1->refresh();
    QCOMPARE(desk.Drive1->drive(), desk.usbDrive());
    QCOMPARE(desk.Drive1->currentText(), desk.usbDrive());
    QVERIFY(desk.log.isEmpty());

    // The user picks another unreachable drive with the keyboard: both
    // drives are reported, and the list comes back to the saved one.
    desk.Drive1->setFocus();
    const int usbRow = desk.Drive1->currentIndex();
    QVERIFY(usbRow > 0);
    QCOMPARE(desk.Drive1->itemText(usbRow - 1), desk.goneDrive());
    QTest::keyClick(desk.Drive1, Qt::Key_Up);
    const QString message = QStringLiteral("message デバイスにアクセスできません。");
    QCOMPARE(desk.log, (QStringList{message, message}));
    QCOMPARE(desk.Drive1->drive(), desk.usbDrive());
    QCOMPARE(desk.f.form->savedDrive(), desk.usbDrive());
    QCOMPARE(desk.Dir1->path(), native(desk.usb));
    QCOMPARE(desk.Text4->text(), text4);

    // Once the list has moved off it, the unmounted volume is no longer listed.
    desk.Drive1->setDrive(desk.rootDrive());
    QCOMPARE(desk.Dir1->path(), native(desk.cwd));
    desk.Drive1->refresh();
    QCOMPARE(desk.Drive1->count(), 2);
    QCOMPARE(desk.Drive1->findText(desk.usbDrive()), -1);
}

QTEST_MAIN(TestDestination)
#include "test_destination.moc"
