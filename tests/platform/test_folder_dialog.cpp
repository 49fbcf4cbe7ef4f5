// SPDX-License-Identifier: MIT
#include "platform/services/folder_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

// The real folder dialog of Linux and macOS: Qt's own, widget-based one.
class TestFolderDialog : public QObject {
    Q_OBJECT
private slots:
    void isQtsOwnWidgetDialog();
};

void TestFolderDialog::isQtsOwnWidgetDialog()
{
    // The dialog is given only this window's native id, so the owner has to be on the screen
    // first; the parent check below then shows that the id was traced back to this very widget.
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    // The dialog can only be examined while it is open, so what it looks like is noted here and
    // compared after it has closed. Each default is a value the checks below reject, so a field
    // that is never filled in fails the test.
    struct Seen {
        bool found = false;
        bool ownWidgets = false;
        bool nativeRefused = false;
        QString title;
        QString directory;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        bool dirsOnly = false;
        QWidget* parent = nullptr;
        bool modal = false;
    } seen;
    // Looks for the dialog while it runs its own event loop, then cancels it.
    QTimer poll;
    poll.setInterval(10);
    // The call to chooseFolder blocks until the dialog closes, so this handler must be connected
    // and started before it. It runs inside the dialog's event loop.
    connect(&poll, &QTimer::timeout, &owner, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            // Stopped at the first visible dialog, so that one dialog is noted and cancelled once.
            poll.stop();
            seen.found = true;
            // A native chooser leaves the dialog's own widgets unmade.
            seen.ownWidgets = dialog->findChild<QWidget*>(QStringLiteral("treeView")) &&
                              dialog->findChild<QWidget*>(QStringLiteral("lookInCombo"));
            seen.nativeRefused = dialog->testOption(QFileDialog::DontUseNativeDialog);
            seen.title = dialog->windowTitle();
            seen.directory = dialog->directory().absolutePath();
            seen.mode = dialog->fileMode();
            seen.dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
            seen.parent = dialog->parentWidget();
            seen.modal = dialog->isModal();
            // Cancelling ends the dialog's loop and lets chooseFolder return, with no folder
            // chosen.
            dialog->reject();
            return;
        }
    });
    poll.start();

    platform::SystemFolderDialog folderDialog;
    const std::optional<QString> chosen =
        folderDialog.chooseFolder(owner.winId(), QStringLiteral("フォルダを選択してください"));

    QVERIFY(seen.found);
    QVERIFY(seen.nativeRefused);
    QVERIFY(seen.ownWidgets);
    QCOMPARE(seen.title, QStringLiteral("フォルダを選択してください"));
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The dialog opens on the desktop folder, or on the home folder where no desktop folder
    // exists.
    QCOMPARE(seen.directory, QDir(desktop).exists() ? QDir(desktop).absolutePath() : QDir::homePath());
    QCOMPARE(seen.mode, QFileDialog::Directory);
    QVERIFY(seen.dirsOnly);
    QCOMPARE(seen.parent, &owner);
    QVERIFY(seen.modal);
    QVERIFY(!chosen);
}

QTEST_MAIN(TestFolderDialog)
#include "test_folder_dialog.moc"
