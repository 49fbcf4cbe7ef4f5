// SPDX-License-Identifier: MIT
#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/plain_text.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/twips.h"
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <cfloat>
#include <cmath>
#include <cstdlib>

// Checks the window's controls and the twips conversion without a form around them. Qt Test runs
// the private slots in turn; where a slot has a partner ending in _data, that one builds the table
// first, and the test then runs once for each row, reading its columns by name with QFETCH. The
// tests share no state: each builds its own controls on the stack and drives them by code, clicks
// or key events.
class TestControls : public QObject {
    Q_OBJECT
private slots:
    void twipsToPixelsNeverWraps_data();
    void twipsToPixelsNeverWraps();
    void checkBoxAssignmentRaisesClickOnce_data();
    void checkBoxAssignmentRaisesClickOnce();
    void checkBoxUserClickTogglesBetweenZeroAndOne();
    void menuItemKeepsItsMarkWhenChosen();
    void commandButtonPressedByKeys_data();
    void commandButtonPressedByKeys();
    void tooltipsShowPathsAsTheyAre_data();
    void tooltipsShowPathsAsTheyAre();
};

void TestControls::twipsToPixelsNeverWraps_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("pixels"); // at 1440 twips to the logical inch
    // The limit holds in both directions: rows past it expect exactly this value, with the sign of
    // the input.
    const double farthest = platform::kFarthestPixels;
    QTest::newRow("an inch") << 1440.0 << 1.0;
    QTest::newRow("a negative inch") << -1440.0 << -1.0;
    QTest::newRow("the largest float") << 3.4e38 << farthest;
    QTest::newRow("the lowest float") << -3.4e38 << -farthest;
    QTest::newRow("23 digits") << 99999999999999999999999.0 << farthest;
    // 2^32 pixels at 96 dpi, which an int cast wraps to 0.
    QTest::newRow("2^32 pixels at 96 dpi") << 64424513536.0 << farthest;
    QTest::newRow("the largest double") << DBL_MAX << farthest;
}

void TestControls::twipsToPixelsNeverWraps()
{
    QFETCH(double, twips);
    QFETCH(double, pixels);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // An ordinary row is scaled by the screen's resolution and rounded: -1.0 at 96 dpi expects
    // -96. A row at the limit is taken as it stands, because the bound is in pixels and does not
    // grow with the dpi.
    const int expected =
        std::abs(pixels) < platform::kFarthestPixels ? int(std::lround(pixels * dpi)) : int(pixels);
    QCOMPARE(platform::twipsToPixels(twips), expected);
    // And back: a place far off stays far off, never a small figure.
    const double back = platform::pixelsToTwips(platform::kFarthestPixels);
    QVERIFY(back > 1e8);
}

void TestControls::checkBoxAssignmentRaisesClickOnce_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("clicks");
    QTest::newRow("0 to 1") << 0 << 1 << 1;
    QTest::newRow("1 to 0") << 1 << 0 << 1;
    QTest::newRow("0 to 2") << 0 << 2 << 1;
    QTest::newRow("2 to 0") << 2 << 0 << 1;
    QTest::newRow("same value 0") << 0 << 0 << 0;
    QTest::newRow("same value 2") << 2 << 2 << 0;
}

void TestControls::checkBoxAssignmentRaisesClickOnce()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, clicks);
    platform::CheckBox box(QStringLiteral("box"));
    // Set before the handler is connected, so a Click raised by reaching the starting value is not
    // counted.
    box.setValue(from);
    // No row uses -1, so it cannot be mistaken for a value the handler read.
    int valueSeenInHandler = -1;
    int raised = 0;
    connect(&box, &platform::CheckBox::Click, this, [&] {
        ++raised;
        valueSeenInHandler = box.value();
    });
    box.setValue(to);
    // The handler has run, with the new value, before setValue returned.
    QCOMPARE(raised, clicks);
    if (clicks)
        QCOMPARE(valueSeenInHandler, to);
    QCOMPARE(box.value(), to);
}

void TestControls::checkBoxUserClickTogglesBetweenZeroAndOne()
{
    platform::CheckBox box(QStringLiteral("box"));
    // Starts from the third state, which a user's click leaves for 1, not 0; the clicks then give
    // 1, 0, 1.
    box.setValue(2);
    QSignalSpy clicks(&box, &platform::CheckBox::Click);
    box.click();
    QCOMPARE(box.value(), 1);
    box.click();
    QCOMPARE(box.value(), 0);
    box.click();
    QCOMPARE(box.value(), 1);
    QCOMPARE(clicks.count(), 3);
}

void TestControls::menuItemKeepsItsMarkWhenChosen()
{
    QObject owner;
    platform::MenuItem item(QStringLiteral("item"), &owner);
    QSignalSpy clicks(&item, &platform::MenuItem::Click);
    // Starts as the opposite of what the first trigger should show, so a handler that never ran
    // would fail the check below.
    bool markInHandler = true;
    connect(&item, &platform::MenuItem::Click, this, [&] { markInHandler = item.checkMark(); });
    item.trigger();
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!markInHandler);
    QVERIFY(!item.isChecked());
    item.setCheckMark(true);
    item.trigger();
    // Still false from the first trigger unless the handler ran again and saw the mark set.
    QVERIFY(markInHandler);
    QVERIFY(item.isChecked());
}

void TestControls::commandButtonPressedByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << 1;
    // The keypad's key carries a modifier of its own, which must not block the press as Ctrl does.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << 1;
    // A held key presses once.
    QTest::newRow("Return held") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false << 0;
}

void TestControls::commandButtonPressedByKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, repeat);
    QFETCH(int, clicks);
    // Outside a dialog, as the window's buttons are.
    QWidget window;
    auto* button = new platform::CommandButton(QStringLiteral("作成"), &window);
    // QPushButton answers Return by itself when it is autoDefault, as it is by default inside a
    // dialog. With that off, the Return rows test the button's own handling.
    QVERIFY(!button->autoDefault());
    window.show();
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    if (repeat) {
        // The last argument marks the event as an auto-repeat, which keyClick does not send. No
        // first press comes before it, so the row expects 0 clicks.
        QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
        QApplication::sendEvent(button, &held);
    } else {
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(clicked.count(), clicks);
}

void TestControls::tooltipsShowPathsAsTheyAre_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/tmp/photos";
    QTest::newRow("a tag") << "/tmp/<b>x</b>";
    QTest::newRow("markup and an entity") << "/tmp/<u>x</u> &amp; <font color=red>Y</font>";
    QTest::newRow("a tag first") << "<i>x</i>/y";
    QTest::newRow("an escaped tag") << "/tmp/&lt;b&gt;";
    // HTML folds a line break into a space, so the break is lost if the text is only escaped.
    QTest::newRow("two lines") << "/tmp/<b>x</b>\nフォルダが見つかりません";
}

void TestControls::tooltipsShowPathsAsTheyAre()
{
    QFETCH(QString, path);
    // What QToolTip shows of a text: rich text where Qt takes it for some.
    const auto shown = [](const QString& tip) {
        // Text that Qt takes as plain is shown unchanged, so it must not arrive escaped. Otherwise
        // the document drops the tags and decodes the entities: "/tmp/<b>x</b>" passed on as it is
        // would come out as "/tmp/x" if taken for rich text.
        if (!Qt::mightBeRichText(tip))
            return tip;
        QTextDocument document;
        document.setHtml(tip);
        return document.toPlainText();
    };
    QCOMPARE(shown(platform::plainToolTip(path)), path);
    // The history list's entries show their path as a tooltip.
    platform::SortedListBox list;
    list.AddItem(path);
    QCOMPARE(shown(list.model()->index(0, 0).data(Qt::ToolTipRole).toString()), path);
}

// The widgets and the primary screen need an application object, which this macro's main creates
// before the tests run.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
