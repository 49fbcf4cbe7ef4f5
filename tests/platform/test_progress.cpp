// SPDX-License-Identifier: MIT
#include "platform/services/series_progress.h"
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

// Drives DialogSeriesProgress through a run, begin(), then advance() with the count so far, then
// end(), and looks at the QProgressDialog it hangs under the owner window. The tests reach the
// dialog only by its object name "seriesProgress", so that name is part of what they rely on. They
// cover cancelling, the return of focus to the owner, and a dialog that fits on the screen for
// huge totals and badly placed owners.
class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void progressDialogOpensLateAndCancels();
    void progressDialogGivesTheFocusBack_data();
    void progressDialogGivesTheFocusBack();
    void progressDialogStaysOnTheScreen_data();
    void progressDialogStaysOnTheScreen();
};

void TestProgress::progressDialogOpensLateAndCancels()
{
    QWidget owner;
    owner.show();
    platform::DialogSeriesProgress progress(0);
    progress.begin(&owner, 10);
    // overrideCursor() is null when no override is set; the arrow stands in for that case, so a
    // missing wait cursor fails the comparison instead of dereferencing null.
    QCOMPARE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
             Qt::WaitCursor);
    QVERIFY(progress.advance(1));
    auto* dialog = owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress"));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QPushButton*>()->text(), QStringLiteral("中止"));

    dialog->cancel();
    QTest::qWait(60); // the dialog is asked again only every few dozen milliseconds
    // After a cancel, advance() reports false, which tells the caller to stop; end() is still
    // called to clean up.
    QVERIFY(!progress.advance(2));
    progress.end();
    // No events are processed between end() and this search, so the dialog has to be gone from the
    // owner as soon as end() returns.
    QVERIFY(!owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress")));
    QVERIFY(!QApplication::overrideCursor());
}

void TestProgress::progressDialogGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("how"); // the run ends, or the dialog is cancelled or closed
    QTest::newRow("the run ends") << "end";
    QTest::newRow("中止") << "cancel";
    QTest::newRow("closed, as by Alt+F4") << "close";
}

void TestProgress::progressDialogGivesTheFocusBack()
{
    QFETCH(QString, how);
    QWidget owner;
    // Two fields are needed: with one, focus that merely fell to the window's first field would
    // look the same as focus given back to the right one.
    auto* first = new QLineEdit(&owner);
    auto* focused = new QLineEdit(&owner);
    focused->move(0, 40);
    owner.show();
    QApplication::setActiveWindow(&owner);
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);

    platform::DialogSeriesProgress progress(0);
    progress.begin(&owner, 10);
    QVERIFY(progress.advance(1));
    auto* dialog = owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress"));
    QVERIFY(dialog);
    // Makes the dialog the active window, which takes the keyboard focus away from the owner's
    // field; otherwise there would be nothing to give back.
    QApplication::setActiveWindow(dialog);
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    if (how == u"cancel")
        dialog->cancel();
    else if (how == u"close")
        dialog->close();
    // The window manager may leave no window active once the dialog is gone.
    if (how != u"end") {
        // Only the cancel and close rows lose the active window before end(); in the "end" row the
        // dialog is still active when the run finishes.
        QApplication::setActiveWindow(nullptr);
        QTest::qWait(60);
        QVERIFY(!progress.advance(2));
    }
    progress.end();

    // Activation may arrive through later events, so this one waits; the focus is compared once
    // the owner is active.
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(first->isVisible());
}

void TestProgress::progressDialogStaysOnTheScreen_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("totalText");
    QTest::addColumn<QPoint>("ownerPlace"); // the owner's top left, from the screen's middle
    // Half of the owner's 400 by 300 size, negated, so the owner is centred on the screen.
    const QPoint middle(-200, -150);
    // 1e99 takes four typed characters; printed in full it has 100 digits.
    QTest::newRow("1e99") << 1e99 << "1E+99" << middle;
    QTest::newRow("9999") << 9999.0 << "9999" << middle;
    QTest::newRow("fifteen digits") << 999999999999999.0 << "999999999999999" << middle;
    // The window may stand partly off the screen (its position is kept so).
    QTest::newRow("owner off the right edge") << 1e99 << "1E+99" << QPoint(350, 0);
    // With a 400 by 300 owner this spans -650 to -250 across and 250 to 550 down from the middle.
    // It leaves the screen only if half the screen is narrower than 650 or lower than 550.
    QTest::newRow("owner off the bottom left") << 9999.0 << "9999" << QPoint(-650, 250);
}

void TestProgress::progressDialogStaysOnTheScreen()
{
    QFETCH(double, total);
    QFETCH(QString, totalText);
    QFETCH(QPoint, ownerPlace);
    QWidget owner;
    owner.resize(400, 300);
    const QRect room = owner.screen()->availableGeometry();
    owner.move(room.center() + ownerPlace);
    owner.show();
    platform::DialogSeriesProgress progress(0);
    progress.begin(&owner, total);
    QVERIFY(progress.advance(1));
    auto* dialog = owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress"));
    QVERIFY(dialog);

    // The total appears in its short form: 1e99 takes five characters here, so the label cannot
    // stretch the dialog, while fifteen digits are still written out.
    QCOMPARE(dialog->labelText(), QStringLiteral("フォルダを作成しています… 1 / ") + totalText);
    QVERIFY2(room.contains(dialog->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(dialog->frameGeometry().x())
                                                                    .arg(dialog->frameGeometry().y())
                                                                    .arg(dialog->frameGeometry().width())
                                                                    .arg(dialog->frameGeometry().height())));
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel->isVisible());
    // A button can count as visible and still lie outside the screen, so its rectangle is mapped
    // to screen coordinates and checked as well.
    QVERIFY(room.contains(QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size())));
    progress.end();
}

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
