// SPDX-License-Identifier: MIT
// The door to the disk against a file system that stops answering, as a
// network share whose server went away: the window's thread is told
// "pending" within the bound, the local disk goes on, and what is made late
// still enters the history.

#include "app/main_window.h"
#include "creation/creation_preview.h"
#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/services/series_progress.h"
#include "platform/system/directories.h"
#include "platform/system/disk_access.h"
#include "platform/system/mount_table.h"
#include "support/fakes.h"
#include "support/stalled_mount.h"

#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace disk = platform::disk;

namespace {

// Whether anything stands at the path, asked of the disk directly.
bool standsAt(const QString& path)
{
    // lstat does not follow a symbolic link, so a link whose target is missing still counts as
    // standing. Any failure reads as false, not only a missing path. On a silent mount the call
    // itself would block, so the cases run it through disk::ask there and call it directly only
    // for paths under served().
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Stops a wait for the disk after a number of looks at it (zero: at the
// first), or never; counts the looks and the paths waited for.
class WaitingProgress final : public platform::SeriesProgress {
public:
    explicit WaitingProgress(int stopAfter = -1)
        : m_stopAfter(stopAfter)
    {
    }
    void begin(QWidget*, double) override {}
    bool advance(double done) override
    {
        // Both hooks are optional, and an empty std::function must not be called, so each is
        // tested first.
        if (onAdvance)
            onAdvance(done);
        // Progress alone never stops a run here; only waiting() can return false.
        return true;
    }
    bool waiting(const QString& path) override
    {
        // The path is recorded before the hook runs, so onWait gets the number of the current
        // look, counted from 1.
        waitedFor.append(path);
        if (onWait)
            onWait(int(waitedFor.size()));
        // With a limit of 0 the first look makes the size 1, and 1 <= 0 is false, so the wait
        // stops at once. With 2, the first two looks go on and the third stops. A negative limit
        // never stops.
        return m_stopAfter < 0 || waitedFor.size() <= m_stopAfter;
    }
    void end() override {}

    // One entry for each look, so a path waited for three times stands here three times.
    QStringList waitedFor;
    std::function<void(int)> onWait;
    std::function<void(double)> onAdvance;

private:
    int m_stopAfter;
};

// Sets the window to make a series of `count` folders named `name` with
// 1, 2... in `destination`.
void setSeries(const FormFixture& f, const QString& destination, const QString& count, const QString& name)
{
    f.child<platform::TextBox>("Text4")->setText(destination + u'/');
    f.child<platform::CheckBox>("Check1")->setValue(1);
    f.child<platform::CheckBox>("Check3")->setValue(0);
    f.child<platform::TextBox>("Text2")->setText(QStringLiteral("1"));
    f.child<platform::TextBox>("Text3")->setText(count);
    f.child<platform::TextBox>("Text1")->setText(name);
}

} // namespace

// The cases on the mount share one pattern: stall the server, act, check what shows while it is
// silent, let it answer, then poll with QTRY_ macros, which run the event loop so that late
// results can reach this thread. Q_OBJECT in a .cpp file is why the .moc is included at the end.
class TestStalled : public QObject {
    Q_OBJECT

private:
    // One mount serves all the cases, and folders made in one can still be there in the next. A
    // new case therefore needs folder names of its own, as "boxed", "s", "long", "u" and "gone"
    // are.
    StalledMountCases m_mount;

private slots:
    // Qt Test runs this after every case and every data row, also after a failed check has
    // returned early, so a stalled server is not handed on to the next case.
    void cleanup() { m_mount.answer(); }

    void callsOfAVolumeKeepTheirOrder()
    {
        const QTemporaryDir dir;
        // The calls share ownership of the vector: a failed check returns from this case while
        // some may still be queued, and a reference to a local would then dangle. It has no lock,
        // because the calls of one volume are expected to run one after another.
        auto order = std::make_shared<std::vector<int>>();
        std::vector<disk::Answer<void>> answers;
        // All 200 calls are asked before the first wait, so that they can really queue up behind
        // one another.
        for (int i = 0; i < 200; ++i)
            answers.push_back(disk::ask(dir.path(), [order, i] { order->push_back(i); }));
        for (const auto& answer : answers)
            QVERIFY(answer.wait(std::chrono::seconds(5)));
        // The size is compared first, so the indexing below stays in range.
        QCOMPARE(order->size(), size_t(200));
        for (int i = 0; i < 200; ++i)
            QCOMPARE((*order)[size_t(i)], i);
    }

    void failureIsThrownToTheCaller()
    {
        const QTemporaryDir dir;
        // The parent "missing" is never made, so making "new" inside it has to fail.
        const QString path = dir.filePath(QStringLiteral("missing/new"));
        const auto answer = disk::ask(path, [path] { return platform::MakeDirectory(path); });
        // A call that failed still counts as answered: wait() returns true, and the failure comes
        // out only at get().
        QVERIFY(answer.wait(std::chrono::seconds(5)));
        QVERIFY_THROWS_EXCEPTION(platform::Failure, (void)answer.get());
    }

    void mountTableFields_data()
    {
        // The root is compared as decoded text, while type and source stay the raw bytes of the
        // line.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("plain") << QByteArray("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw")
                               << QStringLiteral("/") << QByteArray("ext4") << QByteArray("/dev/sda1");
        // With no optional field the dash follows the mount options directly; the row below has
        // two fields in between. The type must therefore be found from the dash, not by a fixed
        // position.
        QTest::newRow("no optional fields")
            << QByteArray("30 22 0:5 / /media/usb rw - vfat /dev/sdb1 rw") << QStringLiteral("/media/usb")
            << QByteArray("vfat") << QByteArray("/dev/sdb1");
        QTest::newRow("several optional fields")
            << QByteArray("31 22 0:6 / /mnt/a rw shared:3 master:2 - fuse.sshfs me@host:/ rw")
            << QStringLiteral("/mnt/a") << QByteArray("fuse.sshfs") << QByteArray("me@host:/");
        // The raw string keeps the backslashes, so the parser sees the octal escapes themselves:
        // \040 is 32, a blank; \011 is 9, a tab; \012 is 10, a newline; \134 is 92, a backslash.
        // The "e" after \134 is an ordinary letter of the name.
        QTest::newRow("escaped blank, tab, newline and backslash")
            << QByteArray(R"(32 22 0:7 / /mnt/a\040b\011c\012d\134e rw - tmpfs none rw)")
            << QStringLiteral("/mnt/a b\tc\nd\\e") << QByteArray("tmpfs") << QByteArray("none");
        QTest::newRow("UTF-8") << QByteArray("33 22 0:8 / /mnt/\xe5\x85\xb1\xe6\x9c\x89 rw - nfs4 srv:/x rw")
                               << QStringLiteral("/mnt/共有") << QByteArray("nfs4") << QByteArray("srv:/x");
    }
    void mountTableFields()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, root);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, source);
        // A line cut short is left out, the good line beside it kept.
        const QList<platform::Mount> mounts = platform::parseMountInfo("40 1 0:9 / /cut rw\n" + line + "\n");
        // Two lines go in and one mount comes out: the first ends before any dash. This check also
        // guards the mounts[0] reads below.
        QCOMPARE(mounts.size(), 1);
        QCOMPARE(mounts[0].root, root);
        QCOMPARE(mounts[0].type, type);
        QCOMPARE(mounts[0].source, source);
    }

    void answersPendingWithinTheBound()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        m_mount->stall();
        const QString path = m_mount->path() + QStringLiteral("/a");
        // The path is captured by value because the call runs on after wait() has given up.
        const auto answer = disk::ask(path, [path] { return standsAt(path); });
        QVERIFY(!answer.wait());
        QVERIFY(answer.pending());
        // The local disk answers meanwhile: the silent volume has a queue of
        // its own.
        const QTemporaryDir local;
        const QString there = local.path();
        const auto localAnswer = disk::ask(there, [there] { return standsAt(there); });
        QVERIFY(localAnswer.wait());
        QVERIFY(localAnswer.get());
        QVERIFY(answer.pending());

        // Becomes true only if the callback runs and get() gives false, which is right for "/a", a
        // folder that was not made. A callback that never came would leave it false.
        bool told = false;
        answer.whenAnswered(this, [&told](const disk::Answer<bool>& late) { told = !late.get(); });
        // The callback is registered while the answer is still pending, so this covers the late
        // route and not an answer already there.
        m_mount->answer();
        QTRY_VERIFY(told);
    }

    void localDiskAnswersRightBehindASilentOne()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        m_mount->stall();
        const QTemporaryDir local;
        const QString there = local.path();
        // Each call to the silent server holds a worker; the local disk's
        // call, asked right behind it, is never left waiting for it.
        for (int i = 0; i < 20; ++i) {
            const QString path = m_mount->path() + QStringLiteral("/a%1").arg(i);
            const auto silent = disk::ask(path, [path] { return standsAt(path); });
            const auto localAnswer = disk::ask(there, [there] { return standsAt(there); });
            QVERIFY2(localAnswer.wait(), qPrintable(QString::number(i)));
            // Still pending after the local answer came, which shows that the server was silent
            // throughout this round.
            QVERIFY(silent.pending());
        }
    }

    void folderMadeLateEntersTheHistory_data()
    {
        // An empty count means a single folder. The series of 3 is stopped at its first folder, so
        // only "late1" is expected.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("made");
        QTest::newRow("Command1") << QStringLiteral("Command1") << QString() << QStringLiteral("late");
        QTest::newRow("Enter in Text1") << QStringLiteral("Enter") << QString() << QStringLiteral("late");
        QTest::newRow("a series") << QStringLiteral("Command1") << QStringLiteral("3")
                                  << QStringLiteral("late1");
    }
    void folderMadeLateEntersTheHistory()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        QFETCH(QString, how);
        QFETCH(QString, count);
        QFETCH(QString, made);
        // Declared before the fixture that is given its address, so it is destroyed after it.
        WaitingProgress stopping(0);
        FormFixture f(true, &stopping);
        auto* text1 = f.child<platform::TextBox>("Text1");
        auto* list = f.child<platform::SortedListBox>("List1");
        f.child<platform::TextBox>("Text4")->setText(m_mount->path() + u'/');
        text1->setText(QStringLiteral("late"));
        if (!count.isEmpty())
            setSeries(f, m_mount->path(), count, QStringLiteral("late"));
        m_mount->stall();
        if (how == u"Enter")
            QTest::keyClick(text1, Qt::Key_Return);
        else
            f.child<QPushButton>("Command1")->click();
        // Stopped while the server is silent: nothing listed yet, nothing
        // reported, and the name stays for another try.
        QCOMPARE(stopping.waitedFor, QStringList{m_mount->path() + u'/' + made});
        QCOMPARE(list->listCount(), 0);
        QCOMPARE(f.messages.shown.size(), 0);
        QCOMPARE(text1->text(), QStringLiteral("late"));

        m_mount->answer();
        const QString path = m_mount->path() + u'/' + made;
        QTRY_COMPARE(list->entries(), QStringList{path});
        // Looked up in the served directory, so the check does not rest on the mount's own view.
        QVERIFY(QFileInfo(m_mount->served() + u'/' + made).isDir());
        // Made by this window, so undo removes it.
        list->setListIndex(0);
        f.child<QPushButton>("Command2")->click();
        QCOMPARE(list->listCount(), 0);
        QVERIFY(!standsAt(m_mount->served() + u'/' + made));
    }

    void progressBoxWaitsAndItsCancelStops()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        FormFixture f;
        auto* text1 = f.child<platform::TextBox>("Text1");
        f.child<platform::TextBox>("Text4")->setText(m_mount->path() + u'/');
        text1->setText(QStringLiteral("boxed"));
        m_mount->stall();
        QString label;
        // Set before the key press, because keyClick does not return until the wait is over. The
        // timer fires inside that wait, from the event loop the progress box keeps running.
        QTimer::singleShot(400, this, [&label, &f] {
            auto* box = f.form->findChild<QProgressDialog*>(QStringLiteral("seriesProgress"));
            // Without a box the label stays empty and the comparison below fails, instead of a
            // null pointer being used.
            if (!box)
                return;
            label = box->labelText();
            box->cancel();
        });
        QTest::keyClick(text1, Qt::Key_Return);
        QCOMPARE(label, QStringLiteral("応答を待っています: ") + m_mount->path() + QStringLiteral("/boxed"));
        QCOMPARE(text1->text(), QStringLiteral("boxed"));
        m_mount->answer();
        QTRY_COMPARE(f.child<platform::SortedListBox>("List1")->listCount(), 1);
    }

    void makingGoesOnWhenTheServerAnswers()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        WaitingProgress waiting;
        waiting.onWait = [this](int looks) {
            // The first two looks find the server silent; at the third it is let go, and waiting()
            // still returns true, so the series carries on.
            if (looks == 3)
                m_mount->answer();
        };
        FormFixture f(true, &waiting);
        setSeries(f, m_mount->path(), QStringLiteral("3"), QStringLiteral("s"));
        m_mount->stall();
        f.child<QPushButton>("Command1")->click();
        // At least three, not exactly: more looks may pass before the answer gets through.
        QVERIFY(waiting.waitedFor.size() >= 3);
        QCOMPARE(waiting.waitedFor.first(), m_mount->path() + QStringLiteral("/s1"));
        QCOMPARE(f.child<platform::SortedListBox>("List1")->listCount(), 3);
        // A series made in full clears the name, whereas a stopped one leaves it for another try.
        QCOMPARE(f.child<platform::TextBox>("Text1")->text(), QString());
    }

    void longSeriesStoppedOnTheWayListsWhatTheServerMakesLate()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        WaitingProgress stopping(0);
        // Well into the run, where the worker has folders in hand.
        stopping.onAdvance = [this](double done) {
            // Comparing a double for equality works because 150 is represented exactly; it relies
            // on progress being reported at exactly that count.
            if (done == 150)
                m_mount->stall();
        };
        FormFixture f(true, &stopping);
        auto* list = f.child<platform::SortedListBox>("List1");
        setSeries(f, m_mount->path(), QStringLiteral("300"), QStringLiteral("long"));
        f.child<QPushButton>("Command1")->click();
        QCOMPARE(stopping.waitedFor.size(), 1);
        QCOMPARE(f.messages.shown.size(), 0);
        QVERIFY(list->listCount() >= 150);

        const auto made = [this] {
            QStringList paths;
            // The mount is the earlier cases' too.
            const QStringList names =
                QDir(m_mount->served())
                    .entryList({QStringLiteral("long*")}, QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString& name : names)
                paths.append(m_mount->path() + u'/' + name);
            // The comparison with the list is by position, so the paths are put in the list's
            // order, without regard to case: "long10" comes before "long2".
            std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            });
            return paths;
        };
        const qsizetype madeBefore = made().size();
        m_mount->answer();
        // The folder the server was making when it went silent is listed
        // once made; the worker made none after the stop.
        QTRY_COMPARE(list->entries(), made());
        // One more is allowed for the folder in flight: with 152 made at the stop, at most 153 may
        // exist now.
        QVERIFY(made().size() <= madeBefore + 1);
        // Runs the event loop a little longer, so that a folder made or listed wrongly after the
        // stop would show in the next comparison.
        QTest::qWait(200);
        QCOMPARE(list->entries(), made());
        QVERIFY(list->listCount() < 300);
    }

    void undoWaitsForTheServerAndItsLateRemovals()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        WaitingProgress stopping(0);
        FormFixture f(true, &stopping);
        auto* list = f.child<platform::SortedListBox>("List1");
        setSeries(f, m_mount->path(), QStringLiteral("3"), QStringLiteral("u"));
        f.child<QPushButton>("Command1")->click();
        QCOMPARE(list->listCount(), 3);

        m_mount->stall();
        list->setListIndex(0);
        f.child<QAction>("undoHistorySeries")->trigger();
        // Stopped while the server is silent: the entries stay for now.
        QCOMPARE(stopping.waitedFor.size(), 1);
        QCOMPARE(list->listCount(), 3);
        m_mount->answer();
        // The removal in flight ends when the server answers, and its entry
        // goes then; the folders not tried stay listed and on the disk.
        QTRY_COMPARE(list->listCount(), 2);
        QCOMPARE(f.messages.shown.size(), 0);
        // Undo starts from the last folder made, so u3 was the removal in flight, while u1 was
        // never tried.
        QVERIFY(!standsAt(m_mount->served() + QStringLiteral("/u3")));
        QVERIFY(standsAt(m_mount->served() + QStringLiteral("/u1")));
    }

    void removalWaitsForTheServerAndDropsItsEntryLate()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        WaitingProgress stopping(0);
        FormFixture f(true, &stopping);
        auto* list = f.child<platform::SortedListBox>("List1");
        f.child<platform::TextBox>("Text4")->setText(m_mount->path() + u'/');
        f.child<platform::TextBox>("Text1")->setText(QStringLiteral("gone"));
        f.child<QPushButton>("Command1")->click();
        QCOMPARE(list->listCount(), 1);

        m_mount->stall();
        list->setListIndex(0);
        f.child<QPushButton>("Command2")->click();
        // Comparing the whole list also shows that there was exactly one look before the stop.
        QCOMPARE(stopping.waitedFor, QStringList{m_mount->path() + QStringLiteral("/gone")});
        QCOMPARE(list->listCount(), 1);
        m_mount->answer();
        QTRY_COMPARE(list->listCount(), 0);
        QCOMPARE(f.messages.shown.size(), 0);
        QVERIFY(!standsAt(m_mount->served() + QStringLiteral("/gone")));
    }

    void previewSaysItIsCheckingThenAnswers()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        FormFixture f;
        auto* command1 = f.child<QPushButton>("Command1");
        f.child<platform::TextBox>("Text4")->setText(m_mount->path() + u'/');
        m_mount->stall();
        auto* text1 = f.child<platform::TextBox>("Text1");
        QTest::keyClicks(text1, QStringLiteral("ab"));
        QCOMPARE(text1->text(), QStringLiteral("ab"));
        // Checked straight after typing, with no waiting: the keys must be taken and the checking
        // text shown while the server is silent.
        QCOMPARE(command1->accessibleDescription(), creation::previewCheckingText());
        // Long silent: said so, with the folder that does not answer.
        QTRY_COMPARE_WITH_TIMEOUT(command1->accessibleDescription(),
                                  creation::previewNoAnswerText(m_mount->path() + u'/'), 6000);
        // The description must now name "/ab"; an answer for "a", the text after the first key,
        // would not contain it.
        m_mount->answer();
        // The latest fields' answer.
        QTRY_VERIFY(command1->accessibleDescription().contains(m_mount->path() + QStringLiteral("/ab")));
    }
};

int main(int argc, char* argv[])
{
    return runStalledCases<TestStalled>(argc, argv);
}

#include "test_stalled.moc"
