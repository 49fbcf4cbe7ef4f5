// SPDX-License-Identifier: MIT
#include "platform/controls/text_box.h"
#include "platform/system/directories.h"
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

// Drives platform::TextBox from outside with the events that a user, an input method, another
// program or an assistive technology would cause, then compares its text. Several tests share one
// rule: incoming text is cut to the UTF-16 units still free under the limit, and a surrogate pair
// goes in whole or not at all. Qt Test runs a slot ending in _data first, then its namesake once
// for each row, so both must be renamed together and columns must match the QFETCH lines in name
// and type. Each run builds its own box; the clipboard and the application palette are shared.
class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void textBoxLimitsOnlyTypedText();
    void textBoxKeyPressPassesKeysOn();
    void textBoxPasteInsertsWhatFits_data();
    void textBoxPasteInsertsWhatFits();
    void textBoxHandsOverPastedLines_data();
    void textBoxHandsOverPastedLines();
    void textBoxDropInsertsWhatFits_data();
    void textBoxDropInsertsWhatFits();
    void textBoxDropFromAnotherProgramIsNeverAMove_data();
    void textBoxDropFromAnotherProgramIsNeverAMove();
    void textBoxInputMethodCommitsWhatFits_data();
    void textBoxInputMethodCommitsWhatFits();
    void textBoxKeepsItsSelectionWithoutTheFocus();
    void textBoxTakesAssistiveTextAsTyped_data();
    void textBoxTakesAssistiveTextAsTyped();
};

// The limit holds back typing alone: it neither cuts text that code has set nor blocks edits that
// shorten such text.
void TestTextBox::textBoxLimitsOnlyTypedText()
{
    platform::TextBox box;
    box.setMaxTypedLength(4);
    QTest::keyClicks(&box, QStringLiteral("123456"));
    QCOMPARE(box.text(), QStringLiteral("1234"));
    // Code may set more than the limit, and the user can still shorten it.
    box.setText(QStringLiteral("1234567"));
    QCOMPARE(box.text(), QStringLiteral("1234567"));
    // Seven units become six, still over the limit of four. An edit that removes text must pass
    // even when its result is too long, and must not trim the rest down to the limit.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("123456"));
    // Typing over a selection frees the selected units first: all six go, so there is room for the
    // "9". Counting the room before that would refuse the key.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("9"));
    QCOMPARE(box.text(), QStringLiteral("9"));
}

void TestTextBox::textBoxKeyPressPassesKeysOn()
{
    platform::TextBox box;
    QList<int> codes;
    connect(&box, &platform::TextBox::KeyPress, this, [&](int code) { codes.append(code); });
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return);
    // Return arrives as 13, the carriage return, in the same signal as the letters, and leaves no
    // trace in the text.
    QCOMPARE(codes, (QList<int>{'a', 'b', 13}));
    QCOMPARE(box.text(), QStringLiteral("ab"));
    // The lock stops keys from changing the text, so the "c" is lost.
    box.setLocked(true);
    QTest::keyClicks(&box, QStringLiteral("c"));
    QCOMPARE(box.text(), QStringLiteral("ab"));
}

namespace {

// Text with a character outside the BMP: a surrogate pair, two UTF-16 units.
const QString kPair = QString::fromUcs4(U"\U0001F600");

// The box as a case starts it: the text, then the selection or the cursor
// at the end when nothing is selected.
void prepare(platform::TextBox& box, const QString& text, bool selectAll)
{
    // The text goes in first, because the selection and the cursor position both refer to it.
    box.setText(text);
    if (selectAll)
        box.selectAll();
    else
        box.end(false);
}

} // namespace

// Crosses three ways to paste with seven cases, 21 rows in all, so that each way has to give the
// same result. The expected texts count on the limit of 4 that the test sets.
void TestTextBox::textBoxPasteInsertsWhatFits_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    struct Case {
        const char* name;
        QString text;
        bool selectAll;
        QString clipboard;
        QString expected;
    };
    // Room is the limit less what stays in the box. With "1" there, three units are free and
    // "234567" gives "234". With "12" there, the "3" takes one of two free units and the pair,
    // which needs two, is left out instead of being split. With "123456" there, the room would be
    // -2, which has to count as none and must not shorten the text.
    const QList<Case> cases = {
        {"too long for an empty box", "", false, "1e308", "1e30"},
        {"three left", "1", false, "234567", "1234"},
        {"replacing the selection", "1234", true, "98765", "9876"},
        {"a pair with one unit left", "12", false, "3" + kPair, "123"},
        {"a pair with two units left", "12", false, kPair + "3", "12" + kPair},
        {"full box", "1234", false, "5", "1234"},
        {"longer text that code set", "123456", false, "7", "123456"},
    };
    for (const char* way : {"Ctrl+V", "Shift+Insert", "context menu"})
        for (const Case& c : cases)
            QTest::addRow("%s, %s", way, c.name)
                << QString::fromLatin1(way) << c.text << c.selectAll << c.clipboard << c.expected;
}

void TestTextBox::textBoxPasteInsertsWhatFits()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    platform::TextBox box;
    box.setMaxTypedLength(4);
    box.show();
    // The context menu is placed by global coordinates, which depend on where the window stands on
    // the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    prepare(box, text, selectAll);
    // The clipboard outlives the box, so each row sets its own text and does not depend on the row
    // before.
    QGuiApplication::clipboard()->setText(clipboard);
    if (way == u"Ctrl+V") {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        // Sending is synchronous, so the box has handled the event when sendEvent returns. The
        // menu must still be open then, as a child of the box: a handler that ran the menu in its
        // own loop would keep the lines below from being reached.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &event);
        auto* menu = box.findChild<QMenu*>();
        QVERIFY(menu);
        QAction* paste = nullptr;
        // An action's text may carry its shortcut after a tab, so only the part before the tab is
        // compared. The label comes from QLineEdit's own translation, which keeps the match
        // independent of the language.
        for (QAction* action : menu->actions())
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                paste = action;
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    }
    QCOMPARE(box.text(), expected);
}

// What counts is the number of lines, not the presence of a line break: "a\r\n" is one line with
// its ending and is inserted as usual, while "a\nb" is handed over.
void TestTextBox::textBoxHandsOverPastedLines_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("handedOver");
    for (const char* way : {"Ctrl+V", "Shift+Insert", "context menu"}) {
        QTest::addRow("%s, two lines", way) << QString::fromLatin1(way) << "a\nb" << true;
        QTest::addRow("%s, CR LF lines", way) << QString::fromLatin1(way) << "a\r\nb\r\n" << true;
        QTest::addRow("%s, one line and its line break", way) << QString::fromLatin1(way) << "a\r\n" << false;
        QTest::addRow("%s, one line", way) << QString::fromLatin1(way) << "a" << false;
    }
}

void TestTextBox::textBoxHandsOverPastedLines()
{
    QFETCH(QString, way);
    QFETCH(QString, clipboard);
    QFETCH(bool, handedOver);
    platform::TextBox box;
    box.setHandsOverLines(true);
    box.setText(QStringLiteral("kept"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The spy has to exist before the paste, since it records only signals sent after its
    // creation.
    QSignalSpy lines(&box, &platform::TextBox::multiLinePasted);
    QGuiApplication::clipboard()->setText(clipboard);
    if (way == u"Ctrl+V") {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&box, &event);
        auto* menu = box.findChild<QMenu*>();
        QVERIFY(menu);
        // No check that the action was found is needed: without a paste, a row that hands over
        // fails on the signal count and the others fail on the text.
        for (QAction* action : menu->actions())
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                action->trigger();
        menu->close();
    }
    // One signal stands for the whole paste, not one for each line.
    QCOMPARE(lines.size(), handedOver ? 1 : 0);
    if (handedOver) {
        // The signal carries the clipboard text unchanged, CR LF included, and the box takes none
        // of it.
        QCOMPARE(lines.at(0).at(0).toString(), clipboard);
        QCOMPARE(box.text(), QStringLiteral("kept"));
    } else {
        // The line break at the end is kept too: "a\r\n" turns "kept" into "kepta\r\n".
        QCOMPARE(box.text(), QStringLiteral("kept") + clipboard);
    }
}

// Unlike a paste, a drop gains no room from a selection. With "12" selected, two units are free,
// not four, so "345" gives "1234".
void TestTextBox::textBoxDropInsertsWhatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("too long for an empty box") << "" << false << "1e308"
                                               << "1e30" << true;
    QTest::newRow("two left") << "12" << false << "345"
                              << "1234" << true;
    // A drop lands where it is dropped and replaces no selection.
    QTest::newRow("a selection stays") << "12" << true << "345"
                                       << "1234" << true;
    // When nothing fits, the drop is refused as well, so its source learns that no text was taken.
    // A drop that fits in part is accepted.
    QTest::newRow("a pair with one unit left") << "123" << false << kPair << "123" << false;
    QTest::newRow("full box") << "1234" << false << "5"
                              << "1234" << false;
}

void TestTextBox::textBoxDropInsertsWhatFits()
{
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);
    QFETCH(bool, accepted);
    platform::TextBox box;
    box.setMaxTypedLength(4);
    // A fixed width puts the drop point at x 196, well to the right of four characters, so the
    // text lands at the end.
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    prepare(box, text, selectAll);
    QMimeData data;
    data.setText(dropped);
    // At the right edge, after the text, as a drag that enters first.
    const QPointF end(box.width() - 4, box.height() / 2);
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    // A QDropEvent starts out ignored, so if it is accepted afterwards, the box did that.
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
    QCOMPARE(box.text(), expected);
    QCOMPARE(drop.isAccepted(), accepted);
}

// The source of a move deletes its own text once the drop is done, so a foreign source must never
// be told that a move took place. If a move is proposed, the box answers with copy where that is
// offered, otherwise with link, and still inserts the text. If move is all there is, it refuses
// and "a" stays.
void TestTextBox::textBoxDropFromAnotherProgramIsNeverAMove_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("shift"); // Shift proposes a move
    QTest::addColumn<int>("action"); // what the source is told; IgnoreAction when refused
    QTest::addColumn<QString>("expected");
    const int copy = Qt::CopyAction;
    const int move = Qt::MoveAction;
    const int link = Qt::LinkAction;
    // A limit of 0 means no limit. The result "ab" is shorter than 4, so the limit is never what
    // decides a row.
    for (const int limit : {0, 4}) {
        const char* kind = limit ? "limited" : "unlimited";
        QTest::addRow("%s, move proposed", kind) << limit << (copy | move | link) << true << copy << "ab";
        QTest::addRow("%s, move or link", kind) << limit << (move | link) << true << link << "ab";
        QTest::addRow("%s, move only", kind) << limit << move << false << int(Qt::IgnoreAction) << "a";
        QTest::addRow("%s, copy proposed", kind) << limit << (copy | move) << false << copy << "ab";
    }
}

void TestTextBox::textBoxDropFromAnotherProgramIsNeverAMove()
{
    QFETCH(int, limit);
    QFETCH(int, offered);
    QFETCH(bool, shift);
    QFETCH(int, action);
    QFETCH(QString, expected);
    platform::TextBox box;
    box.setMaxTypedLength(limit);
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    prepare(box, QStringLiteral("a"), false);
    QMimeData data;
    data.setText(QStringLiteral("b"));
    // No QDrag of this program: the source is another program.
    const QPointF end(box.width() - 4, box.height() / 2);
    const Qt::DropActions actions(offered);
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QDragEnterEvent enter(end.toPoint(), actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&box, &enter);
    // The enter event may be refused or answered with another action, but it must not promise a
    // move.
    QVERIFY(!enter.isAccepted() || enter.dropAction() != Qt::MoveAction);
    // This is a new event that again proposes the action chosen by the modifiers; the answer to
    // the enter event does not carry over.
    QDropEvent drop(end, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&box, &drop);
    // A refused event can still hold the proposed move as its action, so the action counts only if
    // the event was accepted.
    QCOMPARE(int(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction), action);
    QCOMPARE(box.text(), expected);
}

// An assistive technology (AT-SPI's EditableText, UI Automation's value
// pattern) enters text through the same lock and limit as typing.
void TestTextBox::textBoxTakesAssistiveTextAsTyped_data()
{
    QTest::addColumn<QString>("way"); // insert, replace, value, delete
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("expected");
    QTest::newRow("insert past the limit") << "insert" << 4 << false << "" << 0 << 0 << "123456"
                                           << "1234";
    QTest::newRow("insert into a full box") << "insert" << 4 << false << "1234" << 2 << 2 << "9"
                                            << "1234";
    // Two units are free, so "ab" goes in at position 1 and the old "2" moves behind it.
    QTest::newRow("insert in the middle") << "insert" << 4 << false << "12" << 1 << 1 << "abc"
                                          << "1ab2";
    QTest::newRow("replace past the limit") << "replace" << 4 << false << "0" << 0 << 1 << "1e308"
                                            << "1e30";
    // Removing positions 1 up to but not including 3 takes out "23" and frees two units, so "xy"
    // goes in and the "z" is dropped.
    QTest::newRow("replace a part") << "replace" << 4 << false << "1234" << 1 << 3 << "xyz"
                                    << "1xy4";
    // Setting the value replaces the whole text, so start and end are not used and all four units
    // are free.
    QTest::newRow("the value past the limit") << "value" << 4 << false << "0" << 0 << 0 << "123456"
                                              << "1234";
    QTest::newRow("a pair that does not fit") << "insert" << 4 << false << "123" << 3 << 3 << kPair << "123";
    QTest::newRow("no limit") << "insert" << 0 << false << "a" << 1 << 1 << "123456"
                              << "a123456";
    QTest::newRow("delete") << "delete" << 4 << false << "1234" << 1 << 3 << ""
                            << "14";
    // Each way would change "0" if the lock let it through: delete would leave the box empty, and
    // insert would put text before the "0".
    for (const char* way : {"insert", "replace", "value", "delete"})
        QTest::addRow("%s into a locked box", way) << way << 4 << true << "0" << 0 << 1 << "12"
                                                   << "0";
}

void TestTextBox::textBoxTakesAssistiveTextAsTyped()
{
    QFETCH(QString, way);
    QFETCH(int, limit);
    QFETCH(bool, locked);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, incoming);
    QFETCH(QString, expected);
    platform::TextBox box;
    box.setMaxTypedLength(limit);
    box.setText(text);
    box.setLocked(locked);
    // The interface belongs to Qt's accessibility cache, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible);
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    QVERIFY(editable);
    QVERIFY(accessible->textInterface());
    // The lock must also be reported as read-only, so that an assistive technology can tell before
    // it tries to edit.
    QCOMPARE(accessible->state().readOnly, locked);
    if (way == u"insert")
        editable->insertText(start, incoming);
    else if (way == u"replace")
        editable->replaceText(start, end, incoming);
    else if (way == u"delete")
        editable->deleteText(start, end);
    else
        accessible->setText(QAccessible::Value, incoming);
    QCOMPARE(box.text(), expected);
    // The interface has to report the text after the cut, not the text it was given.
    QCOMPARE(accessible->text(QAccessible::Value), expected);
    QCOMPARE(accessible->textInterface()->characterCount(), int(expected.size()));
}

// The limit applies to what is committed. A composition may run past it on the way, as five
// characters do in a box for four.
void TestTextBox::textBoxInputMethodCommitsWhatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectAll"); // as Tab leaves the box
    QTest::addColumn<QStringList>("preedits");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");
    // Full-width digits, one UTF-16 unit each, so the fifth is exactly one too many.
    const QStringList five{"１", "１２", "１２３", "１２３４", "１２３４５"};
    QTest::newRow("full box, a fifth character") << "1234" << false << QStringList{"５"} << "５"
                                                 << "1234"
                                                 << "";
    QTest::newRow("empty box, five characters") << "" << false << five << "１２３４５"
                                                << "１２３４"
                                                << "";
    QTest::newRow("full box selected, five characters") << "1234" << true << five << "１２３４５"
                                                        << "１２３４"
                                                        << "";
    QTest::newRow("two left, three composed")
        << "12" << false << QStringList{"３", "３４", "３４５"} << "３４５"
        << "12３４"
        << "";
    QTest::newRow("a pair with one unit left") << "123" << false << QStringList{kPair} << kPair << "123"
                                               << "";
    QTest::newRow("a pair with two units left")
        << "12" << false << QStringList{kPair} << kPair << "12" + kPair << "";
    QTest::newRow("committed at once over a selection") << "1234" << true << QStringList{} << "98765"
                                                        << "9876"
                                                        << "";
    // Composing over a selection must not lose it: when the commit is empty, the old text comes
    // back and is selected again.
    QTest::newRow("composition given up over a selection")
        << "1234" << true << QStringList{"５", "５６"} << ""
        << "1234"
        << "1234";
    QTest::newRow("nothing fits over a selection of longer text")
        << "123456" << false << QStringList{"７"} << "７"
        << "123456"
        << "";
}

void TestTextBox::textBoxInputMethodCommitsWhatFits()
{
    QFETCH(QString, text);
    QFETCH(bool, selectAll);
    QFETCH(QStringList, preedits);
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    QFETCH(QString, selected);
    platform::TextBox box;
    box.setMaxTypedLength(4);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    prepare(box, text, selectAll);
    for (const QString& preedit : preedits) {
        // The attribute shows the cursor at the end of the composed text; a length of 0 would hide
        // it. Nothing is committed yet.
        QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, int(preedit.size()), 1, {}}});
        QApplication::sendEvent(&box, &event);
    }
    // An event without composed text ends the composition. Its commit string is what enters the
    // box, and an empty one means that the composition was given up.
    QInputMethodEvent done;
    done.setCommitString(commit);
    QApplication::sendEvent(&box, &done);
    QCOMPARE(box.text(), expected);
    QCOMPARE(box.selectedText(), selected);
}

void TestTextBox::textBoxKeepsItsSelectionWithoutTheFocus()
{
    // A kept selection without the focus is drawn in the inactive highlight.
    const QPalette previous = QApplication::palette();
    QPalette palette = previous;
    // Two strong colours that differ by palette group let the pixels tell which highlight was
    // drawn.
    palette.setColor(QPalette::Active, QPalette::Highlight, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::green);
    QApplication::setPalette(palette);

    QWidget window;
    auto* keeps = new platform::TextBox(&window);
    auto* plain = new platform::TextBox(&window);
    auto* other = new platform::TextBox(&window);
    keeps->setKeepsSelection(true);
    keeps->setGeometry(0, 0, 100, 30);
    plain->setGeometry(0, 40, 100, 30);
    other->setGeometry(0, 80, 100, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    // Only a widget in the active window gets the focus and draws with the active colours, so the
    // checks below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Collects each colour in a picture of the widget. The mask drops the alpha byte, and the red
    // and green to compare with are masked the same way.
    const auto colours = [](QWidget* widget) {
        const QImage image = widget->grab().toImage();
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    const QRgb red = QColor(Qt::red).rgb() & 0xFFFFFF;
    const QRgb green = QColor(Qt::green).rgb() & 0xFFFFFF;

    // Each box in turn gets the focus, selects and loses the focus to the third box. The selection
    // is set after the focus because a line edit selects all its text when Tab enters it.
    for (platform::TextBox* box : {keeps, plain}) {
        box->setText(QStringLiteral("8888"));
        box->setFocus(Qt::TabFocusReason);
        box->setSelection(1, 2);
        QVERIFY(colours(box).contains(red));
        other->setFocus(Qt::TabFocusReason);
    }
    QCOMPARE(keeps->selectedText(), QStringLiteral("88"));
    QCOMPARE(keeps->selectionStart(), 1);
    // A box without the setting drops its selection when the focus moves on, which shows that the
    // setting is what makes the difference.
    QCOMPARE(plain->selectedText(), QString());
    // Both checks use one picture, so green has to be there and red absent at the same moment.
    const QSet<QRgb> kept = colours(keeps);
    QVERIFY(kept.contains(green));
    QVERIFY(!kept.contains(red));
    // With the focus again, the selection is the active one.
    keeps->setFocus(Qt::MouseFocusReason);
    // Focus by mouse does not select all, so "88" can only be the kept selection; Tab could have
    // made it "8888".
    QCOMPARE(keeps->selectedText(), QStringLiteral("88"));
    QVERIFY(colours(keeps).contains(red));
    // The palette belongs to the whole application, so tests that run later would otherwise draw
    // in these colours.
    QApplication::setPalette(previous);
}

QTEST_MAIN(TestTextBox)
#include "test_text_box.moc"
