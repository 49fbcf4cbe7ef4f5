// SPDX-License-Identifier: MIT
// The drive list and the directory list against a file system that stops
// answering, as a share whose server went away: the lists never wait for it
// past the bound, say so where they must, and catch up once it answers.

#include "app/main_window.h"
#include "app/texts.h"
#include "platform/controls/dir_list_view.h"
#include "platform/controls/drive_list_box.h"
#include "platform/system/disk_access.h"
#include "platform/system/volumes.h"
#include "support/fakes.h"
#include "support/folders.h"
#include "support/stalled_mount.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

QString silentRow()
{
    return QStringLiteral("（応答がありません）");
}

// The rows below the chain of the folder shown.
QStringList rowsBelow(const platform::DirListBox& list)
{
    return rowTexts(list).mid(list.listModel()->chainLength());
}

} // namespace

class TestStalledFolders : public QObject {
    Q_OBJECT

private:
    StalledMountCases m_mount;

private slots:
    void cleanup() { m_mount.answer(); }

    // Whether the list starts on the silent folder or opens it later, it
    // says once that the folder does not answer, lists it when it does, and
    // watches it from then on.
    void dirListSaysASilentFolderThenListsIt_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("the start folder") << true;
        QTest::newRow("a folder opened") << false;
    }
    void dirListSaysASilentFolderThenListsIt()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        QFETCH(bool, atStart);
        const QString name = atStart ? QStringLiteral("start") : QStringLiteral("opened");
        const QString folder = m_mount->path() + u'/' + name;
        makeFolders(m_mount->served(), {name + QStringLiteral("/a"), name + QStringLiteral("/b")});
        TemporaryCurrentDir cwd;
        FakeVolumeSource volumes;
        volumes.list.append({m_mount->path(), {}});
        std::unique_ptr<platform::DirListBox> list;
        if (atStart) {
            m_mount->stall();
            list = std::make_unique<platform::DirListBox>(volumes, folder);
        } else {
            list = std::make_unique<platform::DirListBox>(volumes, cwd.path());
            m_mount->stall();
            list->setPath(folder);
        }
        QCOMPARE(list->path(), QDir::toNativeSeparators(folder));
        QCOMPARE(rowsBelow(*list), QStringList{silentRow()});
        QVERIFY(list->listModel()->silent());
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));

        m_mount->answer();
        QTRY_COMPARE(rowsBelow(*list), (QStringList{"a", "b"}));
        QVERIFY(!list->listModel()->silent());
        // The open folder is current again, and its watch was set up late.
        QCOMPARE(list->currentIndex().row(), list->listModel()->chainLength() - 1);
        QTRY_VERIFY(list->watching());
        QVERIFY(QDir(folder).mkdir(QStringLiteral("c")));
        QTRY_COMPARE(rowsBelow(*list), (QStringList{"a", "b", "c"}));
    }

    // The silent row opens its folder again, and a folder that has gone
    // meanwhile shows no subfolders once its server answers.
    void dirListSilentFolderThatFailsLate()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        const QString folder = m_mount->path() + QStringLiteral("/later-gone");
        makeFolders(m_mount->served(), {QStringLiteral("later-gone/a")});
        TemporaryCurrentDir cwd;
        FakeVolumeSource volumes;
        platform::DirListBox list(volumes, cwd.path());
        m_mount->stall();
        list.setPath(folder);
        QCOMPARE(list.listModel()->pathOf(list.listModel()->chainLength()), folder);
        QVERIFY(QDir(m_mount->served()).rename(QStringLiteral("later-gone"), QStringLiteral("elsewhere")));
        m_mount->answer();
        QTRY_VERIFY(!list.listModel()->silent());
        QCOMPARE(rowsBelow(list), QStringList());
        QTRY_VERIFY(list.shownFolderGone());
    }

    // The volumes are listed from the mount table alone: a silent one is
    // there, as a drive that is not ready, and the drive list shows it.
    void driveListListsASilentVolume()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        m_mount->stall();
        const platform::SystemVolumeSource volumes;
        TemporaryCurrentDir cwd;
        const platform::DriveListBox drives(volumes, m_mount->path());
        QCOMPARE(drives.drive(), QDir::toNativeSeparators(m_mount->path()));
        QVERIFY(drives.volumeList().contains(platform::Volume{m_mount->path(), {}}));
    }

    // The volumes are read again once a mount has come or gone, and only
    // then.
    void volumesFollowTheMountTable()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        const platform::SystemVolumeSource volumes;
        QVERIFY(!volumes.volumes().isEmpty());
        QString root;
        {
            const StalledMount another;
            root = another.path();
            QVERIFY(volumes.volumes().contains(platform::Volume{root, {}}));
        }
        QTRY_VERIFY(!volumes.volumes().contains(platform::Volume{root, {}}));
    }

    // Picking a drive whose server is silent holds up nothing: the list stays
    // where it was while it waits, goes there when the server answers within
    // kNoAnswer, and otherwise says that the drive is not ready and takes the
    // previous drive back.
    void driveChoiceWaitsForASilentServer_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("the server answers in time") << true;
        QTest::newRow("the server stays silent") << false;
    }
    void driveChoiceWaitsForASilentServer()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        QFETCH(bool, answers);
        FormFixture f(false);
        f.volumes.list.append({m_mount->path(), {}});
        f.remake();
        auto* drive1 = f.child<platform::DriveListBox>("Drive1");
        auto* dir1 = f.child<platform::DirListBox>("Dir1");
        const QString before = dir1->path();
        const QString previous = drive1->drive();
        QCOMPARE(f.form->savedDrive(), previous);

        m_mount->stall();
        drive1->setDrive(m_mount->path());
        QCOMPARE(drive1->drive(), QDir::toNativeSeparators(m_mount->path()));
        QCOMPARE(dir1->path(), before);
        // Still waiting a while later: no box, the list where it was.
        QTest::qWait(500);
        QCOMPARE(f.messages.shown.size(), 0);
        QCOMPARE(dir1->path(), before);
        if (answers) {
            m_mount->answer();
            QTRY_COMPARE(dir1->path(), QDir::toNativeSeparators(m_mount->path()));
            QCOMPARE(f.form->savedDrive(), drive1->drive());
            QCOMPARE(f.messages.shown.size(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(f.messages.texts(), QStringList{app::deviceUnavailable()}, 6000);
        QCOMPARE(f.messages.shown[0].title, app::warningTitle());
        QCOMPARE(drive1->drive(), previous);
        QCOMPARE(f.form->savedDrive(), previous);
        QCOMPARE(dir1->path(), before);
        // The late answer changes nothing any more.
        m_mount->answer();
        QTest::qWait(200);
        QCOMPARE(dir1->path(), before);
        QCOMPARE(f.messages.shown.size(), 1);
    }

    // A folder chosen in the folder dialog on a silent mount moves both
    // lists there at once and waits for the server once: the drive list's
    // move is no drive choice that could time out.
    void folderChosenOnASilentMountMovesBothLists()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        makeFolders(m_mount->served(), {QStringLiteral("chosen/a")});
        const QString folder = m_mount->path() + QStringLiteral("/chosen");
        FormFixture f(false);
        f.volumes.list.append({m_mount->path(), {}});
        f.remake();
        auto* dir1 = f.child<platform::DirListBox>("Dir1");
        f.folderDialog.answers = {folder};
        m_mount->stall();
        f.child<QPushButton>("Command4")->click();
        QCOMPARE(dir1->path(), QDir::toNativeSeparators(folder));
        QCOMPARE(rowsBelow(*dir1), QStringList{silentRow()});
        QCOMPARE(f.child<platform::DriveListBox>("Drive1")->drive(),
                 QDir::toNativeSeparators(m_mount->path()));
        // Past the bound of a drive choice: nothing to say.
        QTest::qWait(int(platform::disk::kNoAnswer.count()) + 300);
        QCOMPARE(f.messages.shown.size(), 0);
        m_mount->answer();
        QTRY_COMPARE(rowsBelow(*dir1), QStringList{"a"});
        QCOMPARE(f.form->savedDrive(), QDir::toNativeSeparators(m_mount->path()));
    }
};

int main(int argc, char* argv[])
{
    return runStalledCases<TestStalledFolders>(argc, argv);
}

#include "test_stalled_folders.moc"
