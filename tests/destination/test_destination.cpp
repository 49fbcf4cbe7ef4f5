// SPDX-License-Identifier: MIT
#include "app/modSHBrowseForFolder.h"
#include "platform/base/failure.h"
#include "platform/controls/dir_list_view.h"
#include "platform/controls/drive_list_box.h"
#include "platform/services/folder_drop.h"
#include "platform/system/volumes.h"
#include "support/fakes.h"
#include "support/folders.h"
#include "support/system.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace {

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
        text.replace(QStringLiteral("{root}"), native(QDir::rootPath()));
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

    void assigningPathFillsDestination_data();
    void assigningPathFillsDestination();
    void openingRowThatCannotBeListedIsReported();
    void browse_data();
    void browse();
    void chosenFolderActsAsTheBrowse_data();
    void chosenFolderActsAsTheBrowse();
    void browseFindsVolumeMountedLater();
    void browseFolderWithFinalSeparator();
    void pickingDriveOpensLastFolderOnIt();
    void unreachableDriveRestoresSavedDrive_data();
    void unreachableDriveRestoresSavedDrive();

    void dirListFollowingTheDiskLeavesTheDestination();
    void dirListShowsTheFolderGoneAndFollowsItBack_data();
    void dirListShowsTheFolderGoneAndFollowsItBack();

    void dropActsAsTheFolderDialog_data();
    void dropActsAsTheFolderDialog();
    void dropLandsAnywhere_data();
    void dropLandsAnywhere();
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
    QCOMPARE(app::modSHBrowseForFolder::TrimAtNul(text), expected);
}

void TestDestination::browseForFolder_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("cancel") << "";
    QTest::newRow("folder") << "/home/me/写真";
    QTest::newRow("root keeps its separator") << "/";
    // Longer than the old 260-character buffer, and outside any ANSI page.
    QTest::newRow("long path") << "/" + QStringList(60, QStringLiteral("フォルダ")).join(u'/');
    // A dialog that hands back padding after the path: only the path counts.
    QTest::newRow("padded") << QStringLiteral("/home/me") + QString(3, QChar(u'\0'));
}

void TestDestination::browseForFolder()
{
    QFETCH(QString, answer);
    FakeFolderDialog dialog;
    dialog.answers = {answer};
    const WId owner = 42;

    QCOMPARE(app::modSHBrowseForFolder::BrowseForFolder(dialog, owner),
             app::modSHBrowseForFolder::TrimAtNul(answer));

    QCOMPARE(dialog.asked.size(), 1);
    QCOMPARE(dialog.asked.first().owner, owner);
    QCOMPARE(dialog.asked.first().title, QStringLiteral("フォルダを選択してください"));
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
    // A separator alone is the root; on Windows the root of the current drive.
    QTest::newRow("root gets no second separator") << "{/}"
                                                   << "{root}"
                                                   << "{root}";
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
    this_system::addFolderOnAnotherVolumeRow();
    QTest::newRow("the root") << "{root}"
                              << "{root}"
                              << "{root}"
                              << "{rootDrive}"
                              << "{rootDrive}" << 0 << QStringList{"Dir1 {root} | {rootDrive}"};
    // A result with a final separator is a root: the drive list stays even
    // when that root belongs to another volume. (On Windows only "X:\" is a
    // root, but the folder's drive is the one shown.)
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
    desk.f.folderDialog.answers = {desk.expand(answer)};
    desk.Text4->setText(QStringLiteral("typed"));
    QSignalSpy driveSpy(desk.Drive1, &platform::DriveListBox::Change);

    desk.Command4->click();

    QCOMPARE(desk.f.folderDialog.asked.size(), 1);
    QCOMPARE(desk.f.folderDialog.asked.first().owner, desk.f.form->winId());
    QCOMPARE(desk.log, desk.expand(log));
    QCOMPARE(desk.Text4->text(), desk.expand(text4));
    QCOMPARE(desk.Dir1->path(), desk.expand(dir1));
    QCOMPARE(desk.Drive1->drive(), desk.expand(drive1));
    QCOMPARE(desk.f.form->savedDrive(), desk.expand(savedDrive));
    QCOMPARE(driveSpy.count(), driveChanges);
}

void TestDestination::chosenFolderActsAsTheBrowse_data()
{
    browse_data();
}

// A folder given at start, or later dropped on the window, goes where the
// dialog's answer goes.
void TestDestination::chosenFolderActsAsTheBrowse()
{
    QFETCH(QString, answer);
    QFETCH(QString, text4);
    QFETCH(QString, dir1);
    QFETCH(QString, drive1);
    QFETCH(QString, savedDrive);
    QFETCH(int, driveChanges);
    QFETCH(QStringList, log);
    if (answer.isEmpty())
        QSKIP("a cancelled dialog chooses no folder");
    Desk desk;
    desk.Text4->setText(QStringLiteral("typed"));
    QSignalSpy driveSpy(desk.Drive1, &platform::DriveListBox::Change);

    try {
        desk.f.form->applyChosenFolder(desk.expand(answer));
    } catch (const platform::Failure& failure) {
        // What the window's guard does with it after a browse.
        desk.f.form->reportFailure(failure);
    }

    QVERIFY(desk.f.folderDialog.asked.isEmpty());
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
    const std::optional<this_system::LaterVolume> later = this_system::volumeMountedLater(desk.cwd);
    if (!later)
        QSKIP("needs a second drive with a folder on it");
    const QString stick = later->root;
    const QString folder = later->folder;
    desk.f.volumes.list.append({stick, QStringLiteral("STICK")});
    desk.f.folderDialog.answers = {native(folder)};

    desk.Command4->click();

    QCOMPARE(desk.Drive1->drive(), native(stick) + QStringLiteral(" [STICK]"));
    QCOMPARE(desk.f.form->savedDrive(), desk.Drive1->drive());
    QCOMPARE(desk.Dir1->path(), native(folder));
}

// Wine's Shell dialog gives known folders such as Documents with a final
// separator. Only a root keeps the drive list where it is; elsewhere than on
// Windows the dialog gives a final separator to roots alone.
void TestDestination::browseFolderWithFinalSeparator()
{
    Desk desk;
    desk.Drive1->setDrive(desk.usbDrive());
    const QString answer = withSeparator(desk.cwd + QStringLiteral("/sub"));
    desk.f.folderDialog.answers = {answer};

    desk.Command4->click();

    QCOMPARE(desk.Text4->text(), answer);
    QCOMPARE(desk.Dir1->path(), native(desk.cwd + QStringLiteral("/sub")));
    // Where the drive of a path is its letter, the folder's drive is the
    // one of the current directory.
    QCOMPARE(desk.Drive1->drive(), this_system::drivesAreLetters() ? desk.rootDrive() : desk.usbDrive());
    QVERIFY(desk.f.messages.shown.isEmpty());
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
            QSKIP(this_system::cannotLockOut());
        desk.Dir1->setPath(desk.cwd); // lists the new folder before the rows are kept
    }
    if (saved == QStringLiteral("usb")) {
        desk.Drive1->setDrive(desk.usbDrive());
        if (const char* why = this_system::shownFolderIsHeld())
            QSKIP(why);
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

void TestDestination::dirListFollowingTheDiskLeavesTheDestination()
{
    Desk desk;
    desk.Text4->setText(QStringLiteral("typed"));
    const QString saved = desk.f.form->savedDrive();

    QVERIFY(QDir(desk.cwd).mkdir(QStringLiteral("new")));

    QTRY_VERIFY(rowTexts(*desk.Dir1).contains(QStringLiteral("new")));
    QCOMPARE(desk.Text4->text(), QStringLiteral("typed"));
    QCOMPARE(desk.log, QStringList());
    QCOMPARE(desk.f.form->savedDrive(), saved);
    QVERIFY(desk.f.messages.shown.isEmpty());
}

void TestDestination::dirListShowsTheFolderGoneAndFollowsItBack_data()
{
    QTest::addColumn<QString>("away"); // how the shown folder goes: "rename" or "remove"
    QTest::newRow("renamed, a new folder of the old name") << "rename";
    QTest::newRow("removed and made again") << "remove";
}

void TestDestination::dirListShowsTheFolderGoneAndFollowsItBack()
{
    QFETCH(QString, away);
    if (const char* why = this_system::shownFolderIsHeld())
        QSKIP(why);
    Desk desk;
    const QString shown = desk.cwd + QStringLiteral("/sub");
    desk.Dir1->setPath(shown);
    const QString text4 = desk.Text4->text();
    desk.f.child<QLineEdit>("Text1")->setText(QStringLiteral("new"));
    auto* command1 = desk.f.child<QPushButton>("Command1");
    QCOMPARE(command1->toolTip(), QStringLiteral("作成するフォルダ: 1 個\n") + text4 + QStringLiteral("new"));
    const int openRow = desk.Dir1->listModel()->chainLength() - 1;
    const auto openRowText = [&] { return desk.Dir1->listModel()->index(openRow).data().toString(); };
    desk.log.clear();

    // Again and again: the list must keep following.
    for (int round = 0; round < 3; ++round) {
        if (away == u"rename")
            QVERIFY(QDir().rename(shown, shown + QStringLiteral("-old%1").arg(round)));
        else
            QVERIFY(QDir(shown).removeRecursively());
        QTRY_VERIFY(desk.Dir1->shownFolderGone());
        // Shown as gone where it was; the destination stays as it was left,
        // and the create button's preview says that it is missing.
        QCOMPARE(desk.Dir1->path(), native(shown));
        QCOMPARE(openRowText(), QStringLiteral("sub"));
        QVERIFY(desk.Dir1->listModel()
                    ->index(openRow)
                    .data(Qt::AccessibleDescriptionRole)
                    .toString()
                    .contains(QStringLiteral("見つかりません")));
        QCOMPARE(desk.Text4->text(), text4);
        QCOMPARE(command1->toolTip(), QStringLiteral("作成に失敗します:\nパスが見つかりません。\n") + text4 +
                                          QStringLiteral("new"));

        // Back under its name: watched again, its subfolders follow.
        QVERIFY(QDir().mkdir(shown));
        QTRY_VERIFY(!desk.Dir1->shownFolderGone());
        QCOMPARE(command1->toolTip(),
                 QStringLiteral("作成するフォルダ: 1 個\n") + text4 + QStringLiteral("new"));
        QVERIFY(QDir(shown).mkdir(QStringLiteral("inner")));
        QTRY_COMPARE(rowTexts(*desk.Dir1).mid(openRow + 1), QStringList{"inner"});
        QVERIFY(QDir(shown).rmdir(QStringLiteral("inner")));
        QTRY_COMPARE(rowTexts(*desk.Dir1).mid(openRow + 1), QStringList());
    }
    QCOMPARE(desk.Text4->text(), text4);
    QCOMPARE(desk.log, QStringList());
}

// --- folders dropped on the window -------------------------------------------

namespace {

// Drags the data onto a control and drops it there, as the window system
// would: to the control itself, or the nearest one around it that takes
// drops. Returns the drop action, or IgnoreAction when the drop was refused.
Qt::DropAction dropOn(QWidget* control, const QMimeData& data,
                      Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = control;
    while (!target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    if (!target->acceptDrops())
        return Qt::IgnoreAction;
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, modifiers);
    move.setDropAction(enter.dropAction());
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(at, offered, &data, Qt::LeftButton, modifiers);
    drop.setDropAction(move.dropAction());
    QApplication::sendEvent(target, &drop);
    // The window takes the folder once the drop has ended.
    QCoreApplication::processEvents();
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace

void TestDestination::dropActsAsTheFolderDialog_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder on the volume shown") << "{cwd}{/}sub";
    QTest::newRow("folder on another volume") << "{usb}{/}data";
    QTest::newRow("the root") << "{root}";
    QTest::newRow("a mount point") << "{usb}";
}

// The same folder handed over by the dialog and by a drop: every step, each
// nested Change and the state after them are the same.
void TestDestination::dropActsAsTheFolderDialog()
{
    QFETCH(QString, folder);
    Desk byDialog;
    Desk byDrop;
    // As Qt's dialog hands them back: a final separator at the root only.
    byDialog.f.folderDialog.answers = {byDialog.expand(folder)};
    byDialog.Command4->click();
    const std::unique_ptr<QMimeData> data(urlsOf({QDir::fromNativeSeparators(byDrop.expand(folder))}));
    QSignalSpy driveChanges(byDrop.Drive1, &platform::DriveListBox::Change);

    QCOMPARE(dropOn(byDrop.f.child<QLabel>("Label4"), *data), Qt::LinkAction);

    // Each desk in a folder of its own: compared with the places named.
    const auto named = [](const Desk& desk, QStringList texts) {
        for (QString& text : texts)
            text.replace(native(desk.cwd), QStringLiteral("{cwd}"));
        return texts;
    };
    QCOMPARE(named(byDrop, byDrop.log), named(byDialog, byDialog.log));
    QVERIFY(!byDrop.log.isEmpty());
    QCOMPARE(named(byDrop, {byDrop.Text4->text(), byDrop.Dir1->path(), byDrop.Drive1->drive(),
                            byDrop.f.form->savedDrive()}),
             named(byDialog, {byDialog.Text4->text(), byDialog.Dir1->path(), byDialog.Drive1->drive(),
                              byDialog.f.form->savedDrive()}));
    QVERIFY(byDrop.f.folderDialog.asked.isEmpty());
    QVERIFY(byDrop.f.messages.shown.isEmpty());
}

void TestDestination::dropLandsAnywhere_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dragged"); // "folder", "file", "text", "folder, move only"
    QTest::addColumn<int>("action");      // the drop action, IgnoreAction when refused
    QTest::addColumn<QString>("text4");   // the destination afterwards
    QTest::addColumn<QString>("text1");   // the name field afterwards

    const int link = Qt::LinkAction;
    const int none = Qt::IgnoreAction;
    const char* sub = "{cwd}{/}sub{/}";
    for (const char* control : {"Text4", "Text1", "Text2", "Text5", "Label1", "Dir1", "Drive1", "Command1",
                                "Check1", "Frame1", "Form1"})
        QTest::addRow("a folder on %s", control) << control << "folder" << link << sub << "name";
    QTest::newRow("a file on Text1") << "Text1"
                                     << "file" << link << "{cwd}{/}sub{/}deeper{/}"
                                     << "name";
    // Text alone is the fields' own business: it goes in where it is dropped.
    QTest::newRow("text on Text1") << "Text1"
                                   << "text" << int(Qt::CopyAction) << "{cwd}{/}"
                                   << "namedropped";
    // Another program's text, a URL say, is copied: told "move", the
    // source would delete it.
    QTest::newRow("text with a move proposed on Text1")
        << "Text1"
        << "text, move proposed" << int(Qt::CopyAction) << "{cwd}{/}"
        << "namedropped";
    QTest::newRow("text that may only be moved on Text1") << "Text1"
                                                          << "text, move only" << none << "{cwd}{/}"
                                                          << "name";
    QTest::newRow("text on Label1") << "Label1"
                                    << "text" << none << "{cwd}{/}"
                                    << "name";
    // The file manager would take a move as done and delete what it dragged.
    QTest::newRow("a folder that may only be moved") << "Text4"
                                                     << "folder, move only" << none << "{cwd}{/}"
                                                     << "name";
    QTest::newRow("a copy where no link is offered")
        << "Label1"
        << "folder, copy or move" << int(Qt::CopyAction) << sub << "name";
}

void TestDestination::dropLandsAnywhere()
{
    QFETCH(QString, control);
    QFETCH(QString, dragged);
    QFETCH(int, action);
    QFETCH(QString, text4);
    QFETCH(QString, text1);
    Desk desk;
    QFile file(desk.cwd + QStringLiteral("/sub/deeper/photo.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto* text1Box = desk.f.child<QLineEdit>("Text1");
    text1Box->setText(QStringLiteral("name"));
    text1Box->setCursorPosition(4);
    desk.f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.f.form.get()));

    QMimeData data;
    Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (dragged.startsWith(u"text")) {
        data.setText(QStringLiteral("dropped"));
        if (dragged == u"text, move proposed")
            modifiers = Qt::ShiftModifier;
        else if (dragged == u"text, move only")
            offered = Qt::MoveAction;
    } else {
        const QString item = dragged == u"file" ? file.fileName() : desk.cwd + QStringLiteral("/sub");
        data.setUrls({QUrl::fromLocalFile(item)});
        // As file managers do, the paths come as text too.
        data.setText(item);
        if (dragged == u"folder, move only")
            offered = Qt::MoveAction;
        else if (dragged == u"folder, copy or move")
            offered = Qt::CopyAction | Qt::MoveAction;
    }
    QWidget* target = control == u"Form1" ? desk.f.form.get() : desk.f.child<QWidget>(qPrintable(control));
    if (control == u"Dir1")
        target = desk.Dir1->viewport();
    QVERIFY(target);

    QCOMPARE(int(dropOn(target, data, offered, modifiers)), action);

    QCOMPARE(desk.Text4->text(), desk.expand(text4));
    QCOMPARE(text1Box->text(), text1);
    QVERIFY(desk.f.messages.shown.isEmpty());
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
