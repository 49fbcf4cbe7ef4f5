// SPDX-License-Identifier: MIT
// The list dialog and the window's other looks at the disk against a file
// system that stops answering: the dialog's preview says it is checking and
// follows the answer, a list file on a silent server is waited for with
// 中止, and the command line's folder, 「フォルダを開く」 and a dropped folder
// keep the window answering.

#include "app/command_line.h"
#include "app/list_dialog.h"
#include "creation/creation_preview.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/services/series_progress.h"
#include "support/fakes.h"
#include "support/stalled_mount.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

QPlainTextEdit* field(app::ListDialog& dialog)
{
    return dialog.listField();
}
QString preview(app::ListDialog& dialog)
{
    return dialog.previewField()->toPlainText();
}
QPushButton* createButton(app::ListDialog& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("listCreate"));
}
void pressCreate(app::ListDialog& dialog)
{
    QTest::keyClick(field(dialog), Qt::Key_Return, Qt::ControlModifier);
}

// A reading's progress that counts the waits for the disk and asks to stop
// at the third.
class StopAtThirdWait final : public platform::SeriesProgress {
public:
    void begin(QWidget*, double) override {}
    bool advance(double) override { return true; }
    bool waiting(const QString& path) override
    {
        waitedFor.append(path);
        return waitedFor.size() < 3;
    }
    void end() override {}
    QStringList waitedFor;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Drags `path` over the window and drops it there.
void dropOn(QWidget* target, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

class TestStalledList : public QObject {
    Q_OBJECT

    StalledMountCases m_mount;

private slots:
    void cleanup() { m_mount.answer(); }

    void longListOnTheLocalDiskIsNoWait()
    {
        // Each of its folders is asked about: answers there at once are the
        // disk at work, never a wait that runs out.
        FormFixture f;
        QStringList lines;
        for (int i = 0; i < 50000; ++i)
            lines.append(QStringLiteral("folder%1").arg(i));
        f.listDialogs.script = [&](app::ListDialog& dialog) {
            dialog.setListText(lines.join(u'\n'));
            // A busy machine may keep an answer past the door's spin now and
            // then; the plan then looks again, and must come to its end.
            QTRY_VERIFY(preview(dialog).startsWith(QStringLiteral("作成するフォルダ: 50000 個")));
            QVERIFY(createButton(dialog)->isEnabled());
            dialog.reject();
        };
        f.child<QAction>("m13")->trigger();
    }

    void previewSaysItIsCheckingThenAnswers()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        FormFixture f;
        f.child<platform::TextBox>("Text4")->setText(m_mount->path() + u'/');
        bool ran = false;
        f.listDialogs.script = [&](app::ListDialog& dialog) {
            m_mount->stall();
            QTest::keyClicks(field(dialog), QStringLiteral("ab"));
            // Every key is in the field, though the server is silent.
            QCOMPARE(dialog.listText(), QStringLiteral("ab"));
            QCOMPARE(preview(dialog), creation::previewCheckingText());
            QVERIFY(!createButton(dialog)->isEnabled());
            // Long silent: said so, with the folder that does not answer.
            QTRY_VERIFY_WITH_TIMEOUT(
                preview(dialog).startsWith(creation::previewNoAnswerText(m_mount->path())), 6000);
            QVERIFY(!createButton(dialog)->isEnabled());
            m_mount->answer();
            // The latest lines' preview, planned again from what the disk says.
            QTRY_VERIFY(preview(dialog).contains(m_mount->path() + QStringLiteral("/ab")));
            QVERIFY(createButton(dialog)->isEnabled());
            pressCreate(dialog);
            ran = true;
        };
        f.child<QAction>("m13")->trigger();
        QVERIFY(ran);
        QCOMPARE(f.child<platform::SortedListBox>("List1")->entries(),
                 QStringList{m_mount->path() + QStringLiteral("/ab")});
        QVERIFY(QFileInfo(m_mount->served() + QStringLiteral("/ab")).isDir());
    }

    void pressWhileSilentKeepsTheDialog()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        FormFixture f;
        f.child<platform::TextBox>("Text4")->setText(m_mount->path() + u'/');
        bool ran = false;
        f.listDialogs.script = [&](app::ListDialog& dialog) {
            QTest::keyClicks(field(dialog), QStringLiteral("x"));
            QVERIFY(createButton(dialog)->isEnabled());
            // Made meanwhile by someone else, while the server goes silent:
            // the press cannot look, so it makes nothing yet.
            QVERIFY(QDir(m_mount->served()).mkdir(QStringLiteral("x")));
            m_mount->stall();
            pressCreate(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(preview(dialog), creation::previewCheckingText());
            m_mount->answer();
            // Looked again once it answers: the folder stands.
            QTRY_VERIFY(preview(dialog).contains(QStringLiteral("既にあるフォルダ: 1 行")));
            QVERIFY(!createButton(dialog)->isEnabled());
            QTest::keyClicks(field(dialog), QStringLiteral("y"));
            QTRY_VERIFY(createButton(dialog)->isEnabled());
            pressCreate(dialog);
            QVERIFY(!dialog.isVisible());
            ran = true;
        };
        f.child<QAction>("m13")->trigger();
        QVERIFY(ran);
        QCOMPARE(f.child<platform::SortedListBox>("List1")->entries(),
                 QStringList{m_mount->path() + QStringLiteral("/xy")});
    }

    void listFileOnASilentServerIsWaitedForAndStopped_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("ファイルから読み込む...") << false;
        QTest::newRow("dropped on the dialog") << true;
    }
    void listFileOnASilentServerIsWaitedForAndStopped()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        QFETCH(bool, dropped);
        writeFile(m_mount->served() + QStringLiteral("/list.txt"), "a\nb\n");
        const QString file = m_mount->path() + QStringLiteral("/list.txt");
        StopAtThirdWait progress;
        FormFixture f(true, &progress);
        f.listDialogs.files = {file, file};
        bool ran = false;
        f.listDialogs.script = [&](app::ListDialog& dialog) {
            dialog.setListText(QStringLiteral("kept"));
            auto* load = dialog.findChild<QPushButton*>(QStringLiteral("listLoad"));
            m_mount->stall();
            if (dropped)
                dropOn(field(dialog)->viewport(), file);
            else
                load->click();
            // Stopped while the server is silent: the field as it was, and
            // nothing to report.
            QTRY_COMPARE(progress.waitedFor.size(), 3);
            QCOMPARE(progress.waitedFor.first(), file);
            QCOMPARE(dialog.listText(), QStringLiteral("kept"));
            QCOMPARE(f.messages.shown.size(), 0);
            m_mount->answer();
            load->click();
            QCOMPARE(dialog.listText(), QStringLiteral("a\nb"));
            dialog.reject();
            ran = true;
        };
        f.child<QAction>("m13")->trigger();
        QVERIFY(ran);
    }

    void readingBoxWaitsAndItsCancelStops()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        writeFile(m_mount->served() + QStringLiteral("/list.txt"), "a\n");
        const QString file = m_mount->path() + QStringLiteral("/list.txt");
        FormFixture f;
        f.listDialogs.files = {file};
        QString label;
        f.listDialogs.script = [&](app::ListDialog& dialog) {
            m_mount->stall();
            QTimer::singleShot(400, &dialog, [&label, &dialog] {
                auto* box = dialog.findChild<QProgressDialog*>(QStringLiteral("seriesProgress"));
                if (!box)
                    return;
                label = box->labelText();
                box->cancel();
            });
            dialog.findChild<QPushButton*>(QStringLiteral("listLoad"))->click();
            QCOMPARE(dialog.listText(), QString());
            dialog.reject();
        };
        f.child<QAction>("m13")->trigger();
        QCOMPARE(label, QStringLiteral("応答を待っています: ") + file);
    }

    void windowLooksAnsweredLate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("inTime");
        QTest::newRow("フォルダを開く, answered in 3 s") << QStringLiteral("open") << true;
        QTest::newRow("フォルダを開く, not answered") << QStringLiteral("open") << false;
        QTest::newRow("folder dropped, answered in 3 s") << QStringLiteral("drop") << true;
        QTest::newRow("folder dropped, not answered") << QStringLiteral("drop") << false;
    }
    void windowLooksAnsweredLate()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        QFETCH(QString, how);
        QFETCH(bool, inTime);
        QVERIFY(QDir(m_mount->served()).mkpath(QStringLiteral("there")));
        const QString folder = m_mount->path() + QStringLiteral("/there");
        FormFixture f;
        auto* text4 = f.child<platform::TextBox>("Text4");
        const QString destination = text4->text();
        auto* list = f.child<platform::SortedListBox>("List1");
        list->AddItem(folder);
        list->setListIndex(0);
        m_mount->stall();
        if (how == u"open")
            f.child<QAction>("openHistoryFolder")->trigger();
        else
            dropOn(f.form.get(), folder);
        // Nothing yet, and nothing said: the server may still answer.
        QCOMPARE(f.desktop.opened.size(), 0);
        QCOMPARE(text4->text(), destination);
        QCOMPARE(f.messages.shown.size(), 0);
        if (inTime) {
            QTest::qWait(300);
            m_mount->answer();
            if (how == u"open")
                QTRY_COMPARE(f.desktop.opened, QStringList{folder});
            else
                QTRY_COMPARE(text4->text(), folder + u'/');
            QCOMPARE(f.messages.shown.size(), 0);
            return;
        }
        QTest::qWait(int(platform::disk::kNoAnswer.count()) + 300);
        m_mount->answer();
        QTest::qWait(300);
        // Too late to act on: the folder is not opened nor taken.
        QCOMPARE(f.desktop.opened.size(), 0);
        QCOMPARE(text4->text(), destination);
        if (how == u"open") {
            QCOMPARE(f.messages.shown.size(), 1);
            QVERIFY(f.messages.shown.first().text.contains(QStringLiteral("応答がありません。")));
            QVERIFY(f.messages.shown.first().text.contains(folder));
        } else {
            QCOMPARE(f.messages.shown.size(), 0);
        }
    }

    void commandLineRefusesASilentFolder()
    {
        REQUIRE_STALLED_MOUNT(m_mount);
        const QString folder = m_mount->path();
        m_mount->stall();
        const app::CommandLine result = app::parseCommandLine({QStringLiteral("quillendar"), folder});
        QCOMPARE(result.exitStatus, std::optional<int>(app::kUsageError));
        QCOMPARE(
            result.errorOutput,
            QStringLiteral("quillendar: 作成先のフォルダを開けません: %1: 応答がありません。\n").arg(folder));
    }
};

int main(int argc, char* argv[])
{
    return runStalledCases<TestStalledList>(argc, argv);
}

#include "test_stalled_list.moc"
