// SPDX-License-Identifier: MIT
#include "support/fakes.h"
#include "support/warnings.h"

#include "app/command_line.h"
#include "app/window_position.h"
#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/colours.h"
#include "platform/controls/dir_list_view.h"
#include "platform/controls/drive_list_box.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/twips.h"
#include "platform/setup/translations.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <clocale>

namespace {

using Fixture = FormFixture;

// The client area below the menu bar, as laid out in the shown window.
int clientHeightTwips(const Fixture& f)
{
    // A window's layout gets its final sizes once it is exposed, so a form still hidden is shown
    // first. The -1 on a timeout equals none of the heights the tests expect, so the caller's
    // comparison fails.
    if (!f.form->isVisible()) {
        f.form->show();
        if (!QTest::qWaitForWindowExposed(f.form.get()))
            return -1;
    }
    // Changes such as a new fixed size reach the layout through posted events. Delivering them and
    // then activating the layout makes the height below current; without this a test could read
    // the height from before the last click.
    QCoreApplication::sendPostedEvents();
    f.form->layout()->activate();
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, so a client area of 235 pixels gives the 3525
    // that startState expects. Rounding gives a whole number to compare where the conversion
    // leaves a fraction.
    return qRound(platform::pixelsToTwips(f.form->centralWidget()->height(), f.form.get()));
}

// The text with "{cwd}" as the current directory, in native form.
QString inCwd(const TemporaryCurrentDir& cwd, QString text)
{
    // The text is taken by value because replace() changes it in place. On Windows each slash
    // becomes a backslash, those of a relative name such as "sub/" included; elsewhere the text
    // keeps its slashes.
    return QDir::toNativeSeparators(text.replace(QStringLiteral("{cwd}"), cwd.path()));
}

// A command line: the program, then the arguments as inCwd gives them.
QStringList commandLineIn(const TemporaryCurrentDir& cwd, const QStringList& arguments)
{
    // The program's name has to come first, as in argv: parseCommandLine is given the whole list,
    // so without it the first argument would be taken for the program.
    QStringList all{QStringLiteral("quillendar")};
    for (const QString& argument : arguments)
        all.append(inCwd(cwd, argument));
    return all;
}

} // namespace

// Qt Test runs the slots in the order they are declared here, not the order of their bodies below.
// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row. The class has no fields: what a test needs it builds as locals, so a new test should
// not count on what an earlier one left.
class TestApp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void everyControlCarriesItsDesignName_data();
    void everyControlCarriesItsDesignName();
    void startState();
    void startAtRootHasOneSeparator();
    void tabOrder();
    void text2KeepsItsSelectionWhenTheFocusLeaves();
    void numberFieldsAskInputMethodsForNumbers();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void returnInTheNameFieldMakesTheFolder();
    void menuByKeyboard_data();
    void menuByKeyboard();

    void optionsStates_data();
    void optionsStates();

    void historyPanelHeights();
    void historyKeepsEntriesAndSelectionWhileHidden();

    void parsePosition_data();
    void parsePosition();
    void parsePositionRejects_data();
    void parsePositionRejects();
    void formatPosition_data();
    void formatPosition();
    void formatPositionIgnoresTheLocale();

    void loadMovesTheWindow();
    void loadWithoutUsablePositionKeepsDefaultPlacement_data();
    void loadWithoutUsablePositionKeepsDefaultPlacement();
    void closingWritesThePositionOnce();
    void withoutPositionFileNothingIsReadOrWritten();
    void positionFileInTheIniFolder();

    void commandLine_data();
    void commandLine();
    void iniFolderMadeWhenMissing_data();
    void iniFolderMadeWhenMissing();
    void answersInABox_data();
    void answersInABox();
    void qtOptionsFirst_data();
    void qtOptionsFirst();
    void iniFolderOption_data();
    void iniFolderOption();
};

// Qt Test finds this slot by its name and runs it once, before the first test. The texts are set
// on the application object, so they hold for the tests that follow.
void TestApp::initTestCase()
{
    // As the program does, so that Qt's parts of the messages are Japanese too.
    platform::useJapaneseQtTexts(*QCoreApplication::instance());
}

void TestApp::everyControlCarriesItsDesignName_data()
{
    // The column's type must match what each row streams in and what QFETCH asks for; a mismatch
    // stops the test at run time, not when it is compiled.
    QTest::addColumn<QString>("name");
    for (const char* name : {"Text1",  "Text2",    "Text3",    "Text4",    "Text5",    "Text6",  "Check1",
                             "Check3", "Command1", "Command2", "Command3", "Command4", "List1",  "Dir1",
                             "Drive1", "Frame1",   "Frame2",   "Label1",   "Label2",   "Label3", "Label4",
                             "Label5", "Label6",   "m1",       "m10",      "m00",      "m11",    "m12"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestApp::everyControlCarriesItsDesignName()
{
    QFETCH(QString, name);
    Fixture f;
    // The search is for a QObject and not a QWidget, because m10, for one, is a QAction, which a
    // search for widgets would miss. A name that is not found gives null and fails that row alone.
    QVERIFY(f.form->findChild<QObject*>(name));
}

// Checks the form as Load() leaves it, before any input. Other tests build on these values:
// tabOrder and text2KeepsItsSelectionWhenTheFocusLeaves on the focusable fields and their texts,
// historyPanelHeights on the short window.
void TestApp::startState()
{
    Fixture f;
    const QString cwd = QDir::toNativeSeparators(QDir::currentPath());
    // The path in Text4 ends with a separator, so a name can be put straight behind it, while the
    // path of Dir1 has none. In /tmp/x the two are "/tmp/x/" and "/tmp/x".
    QCOMPARE(f.child<platform::TextBox>("Text4")->text(), cwd + QDir::separator());
    QCOMPARE(f.child<platform::DirListBox>("Dir1")->path(), cwd);
    QCOMPARE(f.form->savedDrive(), f.child<platform::DriveListBox>("Drive1")->drive());
    QVERIFY(!f.form->savedDrive().isEmpty());
    // 1 means that the history is hidden and 0 that it is shown; historyPanelHeights follows the
    // flag through both.
    QCOMPARE(f.form->historyHidden(), qint16(1));

    QCOMPARE(f.child<platform::CheckBox>("Check1")->value(), 0);
    // The value goes with Check1 being off: in optionsStates it is 0 after each switch on and back
    // at 2 after each switch off.
    QCOMPARE(f.child<platform::CheckBox>("Check3")->value(), 2);
    QVERIFY(!f.child<platform::MenuItem>("m11")->checkMark());
    QCOMPARE(f.child<platform::TextBox>("Text1")->text(), QString());
    QCOMPARE(f.child<platform::TextBox>("Text2")->text(), QStringLiteral("0"));
    QCOMPARE(f.child<platform::TextBox>("Text3")->text(), QStringLiteral("1"));
    for (const char* name : {"Text2", "Text3", "Text5", "Text6"}) {
        // This grey belongs to the start state alone. Once the option has been switched on and off
        // again, optionsStates expects kSystemScrollBar instead, so the two colours must not be
        // merged.
        auto* box = f.child<platform::TextBox>(name);
        QCOMPARE(box->backColour(), platform::kLightGrey);
        // The prefix and suffix accept typing at start, though they look locked.
        QCOMPARE(box->locked(), qstrcmp(name, "Text2") == 0 || qstrcmp(name, "Text3") == 0);
    }
    QCOMPARE(f.child<platform::SortedListBox>("List1")->listCount(), 0);

    // The short window: the history frame lies below the client area, but it
    // is there and not hidden.
    QCOMPARE(clientHeightTwips(f), 3525);
    // The frame's top is measured against the height of the central widget: at or past that
    // height, no part of the frame can be seen.
    auto* frame2 = f.child<QGroupBox>("Frame2");
    QVERIFY(frame2->geometry().top() >= f.form->centralWidget()->height());
    // isVisibleTo() asks whether the widget or a parent below the form was hidden, not whether it
    // lies within the window. It matters for the keyboard: Tab passes over hidden widgets, and
    // tabOrder expects to reach Command2 while the window is short.
    QVERIFY(frame2->isVisibleTo(f.form.get()));
    QVERIFY(f.child<QWidget>("Command2")->isVisibleTo(f.form.get()));
}

// The root is the one path that already ends with a separator. Adding another one, as for other
// folders, would make "//" of "/".
void TestApp::startAtRootHasOneSeparator()
{
    // The current directory belongs to the whole process and not to one test, so it is noted here
    // to be set again after the form is gone.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QDir::rootPath());
    {
        // The form is built by hand because the start folder must be the root, not the fixture's
        // own. The fakes are declared before the form, so they are destroyed after it and outlive
        // its use of them.
        FakeMessageBox messages;
        FakeFolderDialog folderDialog;
        FakeVolumeSource volumes;
        app::Form1 form({messages, folderDialog, volumes});
        form.Load();
        QCOMPARE(form.findChild<platform::TextBox*>(QStringLiteral("Text4"))->text(),
                 QDir::toNativeSeparators(QDir::rootPath()));
    }
    QDir::setCurrent(previous);
}

void TestApp::tabOrder()
{
    Fixture f;
    f.form->show();
    // QApplication::focusWidget() is null while no window of the program is active. The tests that
    // press keys therefore show the form, activate it and wait before they look at the focus.
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QCOMPARE(QApplication::focusWidget(), f.child<QWidget>("Drive1"));

    // Fifteen Tabs go once round the form and end at Drive1, where the walk began, which also
    // proves that the order wraps. Text2 and Text3 are in it although they are locked at start: a
    // read-only field still takes the focus.
    const QStringList order{"Dir1",     "Text4",    "Text1",    "Check1",   "Text2",
                            "Text3",    "Check3",   "Command1", "Command2", "List1",
                            "Command3", "Command4", "Text5",    "Text6",    "Drive1"};
    for (const QString& expected : order) {
        // The key goes to the widget that has the focus at that moment, so a wrong step shows up
        // at the first name that differs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    // One step back from Drive1 must give the last stop, Text6, so the wrap works in both
    // directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text6"));
}

// A QLineEdit drops its selection when Tab takes the focus away. Text3 behaves that way and Text2
// must not, so the test walks through both and compares them at the end.
void TestApp::text2KeepsItsSelectionWhenTheFocusLeaves()
{
    Fixture f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    auto* text2 = f.child<platform::TextBox>("Text2");
    auto* text3 = f.child<platform::TextBox>("Text3");
    // Check1 comes just before Text2 in the tab order, so the next Tab enters Text2 by the
    // keyboard, which is what selects its text.
    f.child<QWidget>("Check1")->setFocus(Qt::TabFocusReason);
    // Tab selects the whole text of the field it enters.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text2);
    QCOMPARE(text2->selectedText(), QStringLiteral("0"));
    QTest::keyClick(text2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text3);
    QCOMPARE(text3->selectedText(), QStringLiteral("1"));
    QTest::keyClick(text3, Qt::Key_Tab);
    // The focus has now left both fields: "0" is still selected in Text2, while Text3 has lost its
    // "1".
    QCOMPARE(text2->selectedText(), QStringLiteral("0"));
    QCOMPARE(text3->selectedText(), QString());
}

void TestApp::numberFieldsAskInputMethodsForNumbers()
{
    Fixture f;
    for (const char* name : {"Text2", "Text3"}) {
        auto* box = f.child<platform::TextBox>(name);
        // The query returns a QVariant holding the flags as an int, hence the conversion back. The
        // hint only asks an input method to offer digits first; it forbids no other character.
        const auto hints = Qt::InputMethodHints(box->inputMethodQuery(Qt::ImHints).toInt());
        QVERIFY2(hints.testFlag(Qt::ImhPreferNumbers), name);
        // The limit is for typing. In optionsStates, code puts the ten characters of "Text2 text"
        // into this same field and expects all of them to stay.
        QCOMPARE(box->inputMethodQuery(Qt::ImMaximumTextLength).toInt(), 4);
    }
    const auto text1Hints =
        Qt::InputMethodHints(f.child<platform::TextBox>("Text1")->inputMethodQuery(Qt::ImHints).toInt());
    // Text1 takes folder names, so it must not carry the hint for digits.
    QVERIFY(!text1Hints.testFlag(Qt::ImhPreferNumbers));
}

void TestApp::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Key and modifiers travel through the table as int and are turned back into Qt's types where
    // the key is sent.
    QTest::addColumn<int>("modifiers");
    for (const char* name : {"Command1", "Command2", "Command3", "Command4"}) {
        QTest::addRow("%s, Return", name)
            << QString::fromLatin1(name) << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The Enter of the keypad is a key of its own in Qt and arrives with the keypad modifier,
        // so code that looks for Key_Return alone would miss it.
        QTest::addRow("%s, keypad Enter", name)
            << QString::fromLatin1(name) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

// A QPushButton presses itself on Return when it is an auto-default button, which Qt turns on by
// default inside a QDialog. The form is a main window, so this behaviour can be lost without any
// error when the buttons change.
void TestApp::returnPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Fixture f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    auto* target = f.form->findChild<QPushButton*>(button);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    // The spy starts after the focus has been set, so it counts what the key does and nothing
    // before it.
    QSignalSpy clicked(target, &QPushButton::clicked);

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Exactly one click: none would mean that the key was lost, two that both the button and some
    // other handler acted on it.
    QCOMPARE(clicked.count(), 1);
}

void TestApp::returnInTheNameFieldMakesTheFolder()
{
    // The name field is no button: Return there is quick create alone.
    Fixture f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    auto* text1 = f.child<platform::TextBox>("Text1");
    text1->setFocus(Qt::TabFocusReason);
    // The folder could also be made by a press of Command1. Counting its clicks shows that Return
    // in the field works without the button.
    QSignalSpy created(f.child<QPushButton>("Command1"), &QPushButton::clicked);
    QTest::keyClicks(text1, QStringLiteral("quick"));
    QTest::keyClick(text1, Qt::Key_Return);
    // The destination in Text4 starts as the current directory, so the new folder is looked for
    // there.
    QVERIFY(QFileInfo(f.cwd.file(QStringLiteral("quick"))).isDir());
    // The folder also enters the history, once.
    QCOMPARE(f.child<platform::SortedListBox>("List1")->listCount(), 1);
    QCOMPARE(created.count(), 0);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestApp::menuByKeyboard_data()
{
    // How the menu bar's title is highlighted, and the key that then opens
    // the menu, as on Windows.
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<int>("open");
    QTest::newRow("F10, Down") << "F10" << int(Qt::Key_Down);
    QTest::newRow("F10, Return") << "F10" << int(Qt::Key_Return);
    QTest::newRow("F10, Space") << "F10" << int(Qt::Key_Space);
    QTest::newRow("Alt, Down") << "Alt" << int(Qt::Key_Down);
    QTest::newRow("Alt, Return") << "Alt" << int(Qt::Key_Return);
}

void TestApp::menuByKeyboard()
{
    QFETCH(QString, highlight);
    QFETCH(int, open);
    Fixture f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    auto* m1 = f.child<QMenu>("m1");
    auto* bar = f.form->menuBar();
    auto* text1 = f.child<platform::TextBox>("Text1");
    text1->setFocus(Qt::TabFocusReason);
    // The focus is looked up at each call, since the test presses the key three times and the
    // focus has moved to the bar and back in between.
    const auto press = [&] {
        QWidget* focused = QApplication::focusWidget();
        if (highlight == u"F10") {
            QTest::keyClick(focused, Qt::Key_F10);
        } else {
            // Alt alone highlights the bar when it goes down and comes up with no other key in
            // between, so this needs two events. Held with another key it would be a shortcut.
            QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(focused, Qt::Key_Alt);
        }
    };

    // The title is highlighted and takes the keys; the menu stays shut.
    press();
    // The highlight may need a turn of the event loop, so the comparison is tried again until it
    // holds or times out.
    QTRY_COMPARE(bar->activeAction(), m1->menuAction());
    QCOMPARE(QApplication::focusWidget(), bar);
    // The pause gives a menu that opens late the time to show itself; an immediate check could
    // pass before it does.
    QTest::qWait(50);
    QVERIFY(!m1->isVisible());
    // Escape there gives the focus back.
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(bar->activeAction(), nullptr);
    QCOMPARE(QApplication::focusWidget(), text1);

    // The key opens the menu with its first item highlighted; one Escape
    // closes it and the focus is back where it was.
    press();
    QTRY_COMPARE(bar->activeAction(), m1->menuAction());
    QTest::keyClick(bar, Qt::Key(open));
    QTRY_VERIFY(m1->isVisible());
    // An open menu with nothing highlighted would make the user press Down first, so the first
    // item must be active at once.
    QCOMPARE(m1->activeAction(), f.child<QAction>("m10"));
    QTest::keyClick(m1, Qt::Key_Escape);
    QTRY_VERIFY(!m1->isVisible());
    // The bar must let go together with the menu. If its title stayed highlighted, a second Escape
    // would be needed to get back to the field.
    QCOMPARE(bar->activeAction(), nullptr);
    QCOMPARE(QApplication::focusWidget(), text1);
    // Nothing has been chosen so far. In the rows that open with Return this shows that the one
    // press opened the menu without also choosing the item it highlighted.
    QVERIFY(f.messages.shown.isEmpty());

    // The keyboard reaches the items: the first is フォルダ作成, which asks
    // for a name.
    press();
    QTRY_COMPARE(bar->activeAction(), m1->menuAction());
    QTest::keyClick(bar, Qt::Key(open));
    QTRY_VERIFY(m1->isVisible());
    // Return goes to the menu and takes the highlighted item. Text1 is still empty, so the outcome
    // is one message and no folder.
    QTest::keyClick(m1, Qt::Key_Return);
    QTRY_VERIFY(!m1->isVisible());
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("フォルダ名を入力してください。")});
}

void TestApp::optionsStates_data()
{
    // Actions: "click" is the user's click on Check1, "menu" chooses m11,
    // "pad" is the user's click on Check3 (which has no handler).
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("check1");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<int>("check3");

    // A value must have exactly the type of its column, so the colours are stored as quint32
    // before they are streamed into the rows.
    const quint32 white = platform::kWhite;
    const quint32 system0 = platform::kSystemScrollBar;
    QTest::newRow("click on") << QStringList{"click"} << 1 << false << white << true << 0;
    QTest::newRow("menu on") << QStringList{"menu"} << 1 << false << white << true << 0;
    // An even number of switches brings everything back to the off state, whichever control made
    // them; the rows mix the check box and the menu item to show that both lead to the same place.
    QTest::newRow("on and off") << QStringList{"click", "click"} << 0 << true << system0 << false << 2;
    QTest::newRow("menu on and off") << QStringList{"menu", "menu"} << 0 << true << system0 << false << 2;
    QTest::newRow("click on, menu off") << QStringList{"click", "menu"} << 0 << true << system0 << false << 2;
    // The three actions switch the option on (Check3 at 0), click Check3 away from 0, and switch
    // the option off. It ends at 2, as in any other switch off.
    QTest::newRow("pad choice lost when off")
        << QStringList{"menu", "pad", "menu"} << 0 << true << system0 << false << 2;
    // As above with one more switch on: Check3 comes back at 0 and not at the value the user had
    // clicked, so the choice is not remembered.
    QTest::newRow("pad choice lost when on again")
        << QStringList{"menu", "pad", "menu", "menu"} << 1 << false << white << true << 0;
}

void TestApp::optionsStates()
{
    QFETCH(QStringList, actions);
    QFETCH(int, check1);
    QFETCH(bool, locked);
    QFETCH(quint32, colour);
    QFETCH(bool, mark);
    QFETCH(int, check3);

    Fixture f;
    const QStringList fields{"Text2", "Text3", "Text5", "Text6"};
    // Each field gets a text of its own, so a switch that cleared a field or mixed two of them up
    // would be seen below. These texts are also longer than the four characters that may be typed
    // into Text2 and Text3.
    for (const QString& name : fields)
        f.form->findChild<platform::TextBox*>(name)->setText(name + QStringLiteral(" text"));
    for (const QString& action : actions) {
        // An action other than "click" or "menu" counts as "pad", so a misspelt word in the table
        // would click Check3.
        if (action == u"click")
            f.child<platform::CheckBox>("Check1")->click();
        else if (action == u"menu")
            f.child<platform::MenuItem>("m11")->trigger();
        else
            f.child<platform::CheckBox>("Check3")->click();
    }
    QCOMPARE(f.child<platform::CheckBox>("Check1")->value(), check1);
    QCOMPARE(f.child<platform::MenuItem>("m11")->checkMark(), mark);
    QCOMPARE(f.child<platform::CheckBox>("Check3")->value(), check3);
    for (const QString& name : fields) {
        auto* box = f.form->findChild<platform::TextBox*>(name);
        QCOMPARE(box->locked(), locked);
        QCOMPARE(box->backColour(), colour);
        QCOMPARE(box->text(), name + QStringLiteral(" text"));
    }
}

void TestApp::historyPanelHeights()
{
    Fixture f;
    auto* command3 = f.child<QPushButton>("Command3");
    auto* m12 = f.child<platform::MenuItem>("m12");
    // Noted before the first click: the window may grow and shrink at its bottom edge alone.
    const QPoint topLeft = f.form->pos();

    command3->click();
    // The panel adds 5745 - 3525 = 2220 twips, which is 148 pixels at 96 dpi.
    QCOMPARE(clientHeightTwips(f), 5745);
    QCOMPARE(f.form->historyHidden(), qint16(0));
    // QRect::bottom() is the last row inside the rectangle (top + height - 1), so less than the
    // height means that the whole frame fits.
    QVERIFY(f.child<QGroupBox>("Frame2")->geometry().bottom() < f.form->centralWidget()->height());
    command3->click();
    QCOMPARE(clientHeightTwips(f), 3525);
    // The button and the menu item share the one flag.
    command3->click();
    // Opened by the button and closed by the menu item. With a flag for each, the item's first use
    // would open the panel again and the height would stay at 5745.
    m12->trigger();
    QCOMPARE(clientHeightTwips(f), 3525);
    QCOMPARE(f.form->historyHidden(), qint16(1));
    QVERIFY(!m12->checkMark());
    QCOMPARE(command3->text(), QStringLiteral("作成履歴"));
    QCOMPARE(f.form->pos(), topLeft);
}

void TestApp::historyKeepsEntriesAndSelectionWhileHidden()
{
    Fixture f;
    auto* list = f.child<platform::SortedListBox>("List1");
    auto* text1 = f.child<platform::TextBox>("Text1");
    // The names are entered in reverse order on purpose: sorted, "a" is at index 0 and "b" at 1.
    // The index 1 chosen below is "b" only because the list sorts.
    for (const char* name : {"b", "a"}) {
        text1->setText(QString::fromLatin1(name));
        QTest::keyClick(text1, Qt::Key_Return);
    }
    f.child<QPushButton>("Command3")->click();
    list->setListIndex(1);
    // The history starts hidden, so the first click showed it, this one hides it and the next
    // shows it again. The entries and the chosen one must come through unchanged.
    f.child<QPushButton>("Command3")->click();
    f.child<QPushButton>("Command3")->click();
    QCOMPARE(list->listCount(), 2);
    QCOMPARE(list->selectedText(), f.child<platform::TextBox>("Text4")->text() + QStringLiteral("b"));
}

void TestApp::parsePosition_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<float>("top");
    QTest::addColumn<float>("left");
    // A comma or a line end separates the two values, top first. What follows the second value is
    // ignored, and so are blanks before a value.
    QTest::newRow("as written") << QByteArray("1440,2880\r\n") << 1440.f << 2880.f;
    QTest::newRow("no line end") << QByteArray("1440,2880") << 1440.f << 2880.f;
    QTest::newRow("two lines") << QByteArray("1440\r\n2880\r\n") << 1440.f << 2880.f;
    QTest::newRow("two lines, LF only") << QByteArray("1440\n2880\n") << 1440.f << 2880.f;
    QTest::newRow("leading blanks") << QByteArray("  1440,\t 2880\r\n") << 1440.f << 2880.f;
    QTest::newRow("trailing text ignored") << QByteArray("1440,2880,junk\r\nmore") << 1440.f << 2880.f;
    QTest::newRow("empty top") << QByteArray(",2880\r\n") << 0.f << 2880.f;
    QTest::newRow("empty first line") << QByteArray("\r\n2880\r\n") << 0.f << 2880.f;
    // An empty value counts as 0 as long as its place is there: the comma announces a second
    // value. "1440" and a line end alone has no such place and is refused in
    // parsePositionRejects_data.
    QTest::newRow("empty left") << QByteArray("1440,\r\n") << 1440.f << 0.f;
    QTest::newRow("negative") << QByteArray("-120,-45\r\n") << -120.f << -45.f;
    QTest::newRow("fractions") << QByteArray("1440.5,0.25\r\n") << 1440.5f << 0.25f;
    // Exponents are allowed: 1.44e3 is 1440.
    QTest::newRow("exponent") << QByteArray("1.44e3,2880\r\n") << 1440.f << 2880.f;
}

void TestApp::parsePosition()
{
    QFETCH(QByteArray, content);
    QFETCH(float, top);
    QFETCH(float, left);
    const app::WindowPosition position = app::parseWindowPosition(content);
    QCOMPARE(position.top, top);
    QCOMPARE(position.left, left);
}

void TestApp::parsePositionRejects_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("one value") << QByteArray("1440");
    QTest::newRow("one line") << QByteArray("1440\r\n");
    QTest::newRow("not a number") << QByteArray("top,left\r\n");
    QTest::newRow("trailing letter") << QByteArray("1440x,2880\r\n");
    // The largest float is about 3.4e38, so 1e39 is a number but has no float value. It must be
    // refused and not become infinity.
    QTest::newRow("too large for a float") << QByteArray("1e39,0\r\n");
    // The length is passed because a QByteArray made from the pointer alone would end at the NUL.
    // The literal is in two pieces because \0 followed by 40 would be read as the single octal
    // escape \040.
    QTest::newRow("NUL inside") << QByteArray("14\0"
                                              "40,2880\r\n",
                                              11);
    QTest::newRow("comma as decimal separator, then text") << QByteArray("1440;2880\r\n");
}

void TestApp::parsePositionRejects()
{
    QFETCH(QByteArray, content);
    // The row passes only when a Failure is thrown; a returned position or an exception of another
    // type fails it. The cast to void drops a result nobody needs.
    QVERIFY_THROWS_EXCEPTION(platform::Failure, (void)app::parseWindowPosition(content));
}

void TestApp::formatPosition_data()
{
    QTest::addColumn<float>("top");
    QTest::addColumn<float>("left");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("whole") << 1440.f << 2880.f << QByteArray("1440,2880\r\n");
    QTest::newRow("negative") << -120.f << -45.f << QByteArray("-120,-45\r\n");
    // Minus zero equals zero but would print as "-0", so the sign must be dropped.
    QTest::newRow("zero") << 0.f << -0.f << QByteArray("0,0\r\n");
    // Seven significant digits: 1234.5678 becomes 1234.568, and the float nearest to 0.1 is
    // written as 0.1 and not with the digits of its error.
    QTest::newRow("seven significant digits") << 1234.5678f << 0.1f << QByteArray("1234.568,0.1\r\n");
}

void TestApp::formatPosition()
{
    QFETCH(float, top);
    QFETCH(float, left);
    QFETCH(QByteArray, expected);
    QCOMPARE(app::formatWindowPosition({top, left}), expected);
}

// German writes a decimal comma, and the comma is also what separates the two values. 1234.5 and
// -0.5 would become "1234,5,-0,5", which reads back as 1234 and 5.
void TestApp::formatPositionIgnoresTheLocale()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library keeps its own locale beside Qt's, so both are switched. setlocale returns null
    // and changes nothing when the locale is not installed, which is reported at the end.
    const char* cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QByteArray written = app::formatWindowPosition({1234.5f, -0.5f});
    const app::WindowPosition read = app::parseWindowPosition(written);
    // Both locales are set before the comparisons, because a QCOMPARE that fails returns from the
    // test at once and would leave German numbers to the tests after it.
    QLocale::setDefault(previous);
    std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(written, QByteArray("1234.5,-0.5\r\n"));
    QCOMPARE(read.top, 1234.5f);
    QCOMPARE(read.left, -0.5f);
    if (!cLocale)
        qInfo("de_DE.UTF-8 is not installed: only Qt's default locale was switched");
}

void TestApp::loadMovesTheWindow()
{
    // With false the form is not loaded yet. Tests that build it so call Load() themselves, after
    // default.ini is in place.
    Fixture f(false);
    writeFile(f.cwd.file(QStringLiteral("default.ini")), "1440,2880\r\n");
    f.form->Load();
    // At 96 dpi 1440 and 2880 twips are 96 and 192 whole pixels, so the way to pixels and back
    // loses nothing.
    QCOMPARE(f.form->top(), 1440.f);
    QCOMPARE(f.form->left(), 2880.f);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestApp::loadWithoutUsablePositionKeepsDefaultPlacement_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("garbage") << QByteArray("garbage");
    QTest::newRow("one value") << QByteArray("1440\r\n");
    // At 15 twips to a pixel this is 100000 pixels to the left and above. The figures parse well;
    // it is the place that is refused.
    QTest::newRow("far off every screen") << QByteArray("-1500000,-1500000\r\n");
    QTest::newRow("far below every screen") << QByteArray("1500000,0\r\n");
    // 11 + 5000 bytes. The content itself would parse, since text after the second value is
    // ignored, so this row depends on the limit on the file's length.
    QTest::newRow("longer than a position file") << QByteArray("1440,2880\r\n") + QByteArray(5000, ' ');
    // Figures whose pixels are past any int: they must not wrap round to a
    // place on the screen (2^32 pixels wrap to 0,0 and 273,0).
    QTest::newRow("the largest float") << QByteArray("3.4e38,3.4e38\r\n");
    QTest::newRow("23 digits") << QByteArray("99999999999999999999999,1\r\n");
    // 64424513536 is 15 * 2^32 + 4096, which is 2^32 and 273 more pixels at 15 twips each. Floats
    // of this size are 4096 apart and both figures are multiples of that, so parsing keeps them
    // exactly.
    QTest::newRow("2^32 pixels") << QByteArray("64424513536,64424517632\r\n");
    QTest::newRow("the lowest float") << QByteArray("-3.4e38,5\r\n");
}

void TestApp::loadWithoutUsablePositionKeepsDefaultPlacement()
{
    QFETCH(QByteArray, content);
    Fixture f(false);
    if (!content.isEmpty())
        writeFile(f.cwd.file(QStringLiteral("default.ini")), content);
    // Taken before Load(), so any move that Load() makes is seen.
    const QPoint placement = f.form->pos();
    f.form->Load();
    QCOMPARE(f.form->pos(), placement);
    QVERIFY(f.messages.shown.isEmpty());
    // Closing keeps the default placement, not the figures read.
    f.form->show();
    // Read while the form is still open, after showing it, because the system may place a window
    // when it is shown. This is the position that closing has to write.
    const float top = f.form->top();
    const float left = f.form->left();
    f.form->close();
    QCOMPARE(readFile(f.cwd.file(QStringLiteral("default.ini"))), app::formatWindowPosition({top, left}));
    // The rest of start-up has been done.
    QCOMPARE(f.form->historyHidden(), qint16(1));
    QCOMPARE(f.child<platform::CheckBox>("Check3")->value(), 2);
    QVERIFY(f.child<platform::TextBox>("Text4")->text().endsWith(QDir::separator()));
}

void TestApp::closingWritesThePositionOnce()
{
    Fixture f;
    f.form->setTop(1440);
    f.form->setLeft(2880);
    f.form->show();
    const QString file = f.cwd.file(QStringLiteral("default.ini"));
    f.form->close();
    QCOMPARE(readFile(file), QByteArray("1440,2880\r\n"));
    // With the file gone, a second write would create it again, which is easier to prove than a
    // write of the same content.
    QVERIFY(QFile::remove(file));
    // Both ways into Unload are tried again: the direct call and another close event. The flag in
    // unloadOnce() stops each of them.
    f.form->unloadOnce();
    f.form->close();
    QVERIFY(!QFile::exists(file));

    // A position partly off-screen is written as it is and read back so.
    Fixture g(false);
    writeFile(g.cwd.file(QStringLiteral("default.ini")), "-120,-45\r\n");
    g.form->Load();
    // -120 and -45 twips are -8 and -3 pixels at 96 dpi. The negative figures are whole pixels
    // too, so rounding cannot change them on the way.
    QCOMPARE(g.form->top(), -120.f);
    QCOMPARE(g.form->left(), -45.f);
    g.form->close();
    QCOMPARE(readFile(g.cwd.file(QStringLiteral("default.ini"))), QByteArray("-120,-45\r\n"));
}

void TestApp::withoutPositionFileNothingIsReadOrWritten()
{
    // The folder of default.ini could not be made: the default placement,
    // and no file in the working directory afterwards either.
    Fixture f(false);
    const QString file = f.cwd.file(QStringLiteral("default.ini"));
    // The file holds a usable position on purpose: reading it would move the window, and writing
    // it would change its content.
    writeFile(file, "1440,2880\r\n");
    const QPoint placement = f.form->pos();
    f.form->forgoPositionFile();
    f.form->Load();
    QCOMPARE(f.form->pos(), placement);
    // Moved, so that a write on closing would differ from the 1440 in the file.
    f.form->setTop(1500);
    f.form->close();
    // Unload has run all the same; giving up the file leaves out just the writing.
    QVERIFY(f.form->unloaded());
    QCOMPARE(readFile(file), QByteArray("1440,2880\r\n"));
}

void TestApp::positionFileInTheIniFolder()
{
    // As an installed program starts: default.ini lives in a folder of its
    // own, whatever the working directory (an Explorer verb's is the folder
    // clicked), which it never reads nor writes.
    Fixture f(false);
    const QString folder = f.cwd.file(QStringLiteral("settings folder"));
    QVERIFY(QDir().mkdir(folder));
    writeFile(QDir(folder).filePath(QStringLiteral("default.ini")), "1440,2880\r\n");
    // A second file with other figures lies in the working directory. If it were read, the top
    // would be 3000; if it were written, its content would change.
    writeFile(f.cwd.file(QStringLiteral("default.ini")), "3000,3000\r\n");
    f.form->setPositionFolder(folder);
    f.form->Load();
    QCOMPARE(f.form->top(), 1440.f);
    QCOMPARE(f.form->left(), 2880.f);
    f.form->setTop(1500);
    f.form->close();
    QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("default.ini"))), QByteArray("1500,2880\r\n"));
    QCOMPARE(readFile(f.cwd.file(QStringLiteral("default.ini"))), QByteArray("3000,3000\r\n"));
    // The file is replaced through a temporary one in the same folder, so the listing, hidden
    // files included, shows that none is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("default.ini")});

    // A folder that has gone by the end: one line that names the file.
    Fixture g(false);
    const QString gone = g.cwd.file(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(gone));
    g.form->setPositionFolder(gone);
    g.form->Load();
    // Removed between loading and closing, so the failure comes when the position is written.
    QVERIFY(QDir().rmdir(gone));
    // Capturing starts here, so the one line counted below comes from closing and not from
    // loading.
    const WarningCapture warnings;
    g.form->close();
    // A position that cannot be saved costs a warning, but the form still closes.
    QVERIFY(g.form->unloaded());
    QCOMPARE(warnings.lines().size(), 1);
    const QString line = warnings.lines().at(0);
    QVERIFY2(line.contains(QDir::toNativeSeparators(QDir(gone).filePath(QStringLiteral("default.ini")))),
             qPrintable(line));
    // Nor is the file written to the working directory instead.
    QVERIFY(!QFile::exists(g.cwd.file(QStringLiteral("default.ini"))));
}

void TestApp::commandLine_data()
{
    // Arguments after the program; "{root}" is the file-system root and
    // "{cwd}" the current directory, which
    // holds the folders "sub" and "-dash", the file "file.txt" and the
    // folder "locked" that its owner may not list. The output columns are
    // patterns; an exit status of -1 means the window opens.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("errorParts"); // each in standard error; none: it stays empty
    QTest::addColumn<QString>("folder");

    // The usage pattern is open at its end, since the list of options follows. The version pattern
    // goes to the end of the text, so nothing else may be printed.
    const QString usage = QStringLiteral("^使い方: quillendar \\[オプション\\] \\[フォルダ\\]\n");
    const QString version = QStringLiteral("^quillendar \\d+\\.\\d+\\.\\d+\n$");
    const QString none = QStringLiteral("^$");
    const QString help = QStringLiteral("quillendar --help");
    QTest::newRow("no argument") << QStringList{} << -1 << none << QStringList{} << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QStringList{} << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QStringList{} << "";
    // Help is answered before the folder is looked at, so a missing one does no harm here. An
    // unknown option is different: beside --help it is still refused, as a row below shows.
    QTest::newRow("help before a folder that is missing")
        << QStringList{"--help", "missing"} << 0 << usage << QStringList{} << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QStringList{} << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QStringList{} << "";
    QTest::newRow("a folder") << QStringList{"{cwd}/sub"} << -1 << none << QStringList{} << "{cwd}/sub";
    QTest::newRow("a relative folder") << QStringList{"sub"} << -1 << none << QStringList{} << "{cwd}/sub";
    // As the folder dialog gives it: clean, no final separator but at a root.
    QTest::newRow("a folder with dots and a final separator")
        << QStringList{"./sub/../sub/"} << -1 << none << QStringList{} << "{cwd}/sub";
    QTest::newRow("the root") << QStringList{"{root}"} << -1 << none << QStringList{} << "{root}";
    QTest::newRow("a folder named like an option, after --")
        << QStringList{"--", "-dash"} << -1 << none << QStringList{} << "{cwd}/-dash";
    QTest::newRow("a missing folder") << QStringList{"missing"} << 2 << none
                                      << QStringList{"{cwd}/missing", "フォルダが見つかりません。"} << "";
    QTest::newRow("a file") << QStringList{"file.txt"} << 2 << none
                            << QStringList{"{cwd}/file.txt", "フォルダではありません。"} << "";
    QTest::newRow("an unreadable folder") << QStringList{"locked"} << 2 << none
                                          << QStringList{"{cwd}/locked", "アクセスが拒否されました。"} << "";
    // An empty argument is refused and not taken for the current directory, which a script with an
    // unset variable would otherwise get.
    QTest::newRow("an empty argument")
        << QStringList{""} << 2 << none << QStringList{"フォルダが見つかりません。"} << "";
    // Both arguments name the same folder and are refused all the same: it is their number that
    // counts.
    QTest::newRow("two folders") << QStringList{"sub", "{cwd}/sub"} << 2 << none
                                 << QStringList{"一つだけ", help} << "";
    QTest::newRow("unknown option") << QStringList{"--bogus", "sub"} << 2 << none
                                    << QStringList{"bogus", help} << "";
    QTest::newRow("unknown short option") << QStringList{"-x"} << 2 << none << QStringList{"x", help} << "";
    // Refused in the program's words, the argument as it was typed.
    QTest::newRow("unknown option, as typed")
        << QStringList{"--bogus"} << 2 << none << QStringList{"不明なオプションです: --bogus\n", help} << "";
    QTest::newRow("unknown short option among known ones")
        << QStringList{"-hx"} << 2 << none << QStringList{"不明なオプションです: -hx\n"} << "";
    QTest::newRow("help with an unknown option") << QStringList{"--help", "--bogus"} << 2 << none
                                                 << QStringList{"不明なオプションです: --bogus"} << "";
    QTest::newRow("a value for an option that takes none")
        << QStringList{"--help=yes"} << 2 << none << QStringList{"--help には値を指定できません。", help}
        << "";
    // -hv is read as -h and -v, and help wins.
    QTest::newRow("short options run together") << QStringList{"-hv"} << 0 << usage << QStringList{} << "";
}

void TestApp::iniFolderMadeWhenMissing_data()
{
    // As in iniFolderOption, in "{cwd}" with the folder "sub". made is the
    // folder that stands afterwards, or "" when none is made; a failure to
    // make it is no refusal, the window opens (status -1) and the box says
    // failureParts.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("iniFolder");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QStringList>("failureParts");

    QTest::newRow("a missing folder is made")
        << QStringList{"--ini-folder", "missing", "sub"} << -1 << "{cwd}/missing"
        << "{cwd}/missing" << QStringList{};
    // "missing" does not exist, so "missing/deeper" cannot be made without making its parent too,
    // and that is not done. The window opens without a folder for default.ini.
    QTest::newRow("the last level only")
        << QStringList{"--ini-folder", "missing/deeper"} << -1 << ""
        << "" << QStringList{"default.ini", "{cwd}/missing/deeper", "ウィンドウの位置は保存されません。"};
    // The destination "gone" is refused with 2 first, so a mistyped command line leaves no new
    // folder behind.
    QTest::newRow("not before the destination is checked")
        << QStringList{"--ini-folder", "missing", "gone"} << 2 << ""
        << "" << QStringList{};
#ifndef Q_OS_WIN
    QTest::newRow("not through a link that leads nowhere")
        << QStringList{"--ini-folder", "dangling"} << 2 << ""
        << "" << QStringList{};
#endif
}

void TestApp::iniFolderMadeWhenMissing()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, iniFolder);
    QFETCH(QString, made);
    QFETCH(QStringList, failureParts);

    TemporaryCurrentDir cwd;
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));
#ifndef Q_OS_WIN
    // The target "nowhere" is never made by the test. If the program made a folder through the
    // link, it would appear there.
    QVERIFY(QFile::link(cwd.file(QStringLiteral("nowhere")), cwd.file(QStringLiteral("dangling"))));
#endif
    const auto expand = [&](const QString& text) { return inCwd(cwd, text); };

    const app::CommandLine result = app::parseCommandLine(commandLineIn(cwd, arguments));

    // No exit status means that the window opens; the table writes that as -1.
    QCOMPARE(result.exitStatus.value_or(-1), status);
    QCOMPARE(result.iniFolder, iniFolder.isEmpty() ? QString() : expand(iniFolder));
    if (!made.isEmpty())
        QVERIFY(QFileInfo(expand(made)).isDir());
    // "missing" may exist only in a row that expects a folder to be made. This also catches the
    // parent of "missing/deeper".
    QVERIFY(!QFileInfo::exists(cwd.file(QStringLiteral("missing"))) || !made.isEmpty());
    QVERIFY(!QFileInfo::exists(cwd.file(QStringLiteral("nowhere"))));
    QCOMPARE(result.iniFolderFailure.isEmpty(), failureParts.isEmpty());
    for (const QString& part : failureParts)
        QVERIFY2(result.iniFolderFailure.contains(expand(part)), qPrintable(result.iniFolderFailure));
    // The text is meant for a box, so it lacks the program's name that commandLine() expects at
    // the start of an error on the terminal.
    QVERIFY(!result.iniFolderFailure.startsWith(QStringLiteral("quillendar")));
}

void TestApp::answersInABox_data()
{
    // What a message box shows where no stream leads anywhere: parts it
    // holds, and none of the terminal's program name or space columns.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("--help") << QStringList{"--help"}
                            << QStringList{"使い方: quillendar [オプション] [フォルダ]\n",
                                           "\n-h, --help\t",
                                           "\n-v, --version\t",
                                           "\n--ini-folder\t",
                                           "\n--\t",
                                           "\nフォルダ\t"};
    // The box puts a tab between an option and its explanation in the rows for --help, where a
    // terminal would line them up with spaces.
    QTest::newRow("--version") << QStringList{"--version"}
                               << QStringList{"Quillendar ", "\nフォルダをまとめて作ります。"};
    QTest::newRow("an unknown option")
        << QStringList{"--bogus"}
        << QStringList{"不明なオプションです: --bogus\n使い方は「quillendar --help」で表示されます。"};
    QTest::newRow("a missing folder")
        << QStringList{"missing"} << QStringList{"作成先のフォルダを開けません: "};
}

void TestApp::answersInABox()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, parts);

    TemporaryCurrentDir cwd;
    const app::CommandLine result = app::parseCommandLine(commandLineIn(cwd, arguments));

    for (const QString& part : parts)
        QVERIFY2(result.boxText.contains(part), qPrintable(result.boxText));
    QVERIFY2(!result.boxText.contains(QStringLiteral("quillendar: ")), qPrintable(result.boxText));
    QVERIFY2(!result.boxText.contains(QStringLiteral("  ")), qPrintable(result.boxText));
    // A terminal's text ends with a line end, which would show as an empty line in a box.
    QCOMPARE(result.boxText, result.boxText.trimmed());
}

void TestApp::qtOptionsFirst_data()
{
    // Whether the arguments go to Qt first, with the window system, or are
    // answered at once.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("qtOption");

    QTest::newRow("-platform and its value") << QStringList{"-platform", "offscreen"} << true;
    QTest::newRow("--platform=value") << QStringList{"--platform=offscreen"} << true;
    QTest::newRow("-style") << QStringList{"-style", "fusion"} << true;
    QTest::newRow("-reverse before an unknown option") << QStringList{"-reverse", "--bogus"} << true;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << false;
    QTest::newRow("unknown short option") << QStringList{"-x"} << false;
    QTest::newRow("help with an unknown option") << QStringList{"--help", "--bogus"} << false;
    QTest::newRow("no value after --ini-folder") << QStringList{"--ini-folder"} << false;
    // After "--" the word is a folder's name and no option, so Qt must not get to see it. No such
    // folder exists here, hence the exit status 2 of this row.
    QTest::newRow("Qt's name after --") << QStringList{"--", "-reverse"} << false;
}

void TestApp::qtOptionsFirst()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, qtOption);

    TemporaryCurrentDir cwd;
    const app::CommandLine result =
        app::parseCommandLine(QStringList{QStringLiteral("quillendar")} + arguments);

    // The parser refuses every row, Qt's own options too, because it does not know them. What
    // tells the rows apart is qtOption.
    QCOMPARE(result.exitStatus.value_or(-1), 2);
    QCOMPARE(result.qtOption, qtOption);
}

void TestApp::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QStringList, errorParts);
    QFETCH(QString, folder);

    TemporaryCurrentDir cwd;
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));
    QVERIFY(QDir().mkdir(QStringLiteral("-dash")));
    writeFile(cwd.file(QStringLiteral("file.txt")), "not a folder");
    // The folder inside gives the check below something to find when the permissions do not hold.
    QVERIFY(QDir().mkpath(QStringLiteral("locked/inside")));
    QFile::setPermissions(cwd.file(QStringLiteral("locked")), {});
    // Gives the owner access again however the test ends, by a failed check or a skip too. It is
    // declared after cwd, so it runs before cwd is destroyed, which could not empty a folder it
    // may not read.
    const auto letIn = qScopeGuard([&] {
        QFile::setPermissions(cwd.file(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // Root may list any folder. If "inside" is seen, the permissions do not hold and the expected
    // refusal cannot come, so this one row is skipped. The view makes the tag compare by its text
    // and not by its address.
    if (QTest::currentDataTag() == QByteArrayView("an unreadable folder") &&
        !QDir(QStringLiteral("locked")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        QSKIP("folder permissions do not apply to this user (running as root?)");

    const auto expand = [&](QString text) {
        text.replace(QStringLiteral("{root}"), QDir::rootPath());
        return QDir::toNativeSeparators(text.replace(QStringLiteral("{cwd}"), cwd.path()));
    };
    QStringList all{QStringLiteral("quillendar")};
    // Only arguments that start with a placeholder are expanded. The others go in as typed, so
    // "./sub/../sub/" keeps its slashes on Windows too and the program has to deal with them.
    for (const QString& argument : arguments)
        all.append(argument.startsWith(u'{') ? expand(argument) : argument);

    const app::CommandLine result = app::parseCommandLine(all);

    QCOMPARE(result.exitStatus.value_or(-1), status);
    QVERIFY2(QRegularExpression(output).match(result.output).hasMatch(), qPrintable(result.output));
    // No expected parts means that standard error stays empty, as for help, which is an answer and
    // no error.
    if (errorParts.isEmpty())
        QCOMPARE(result.errorOutput, QString());
    for (const QString& part : errorParts)
        QVERIFY2(result.errorOutput.contains(expand(part)), qPrintable(result.errorOutput));
    if (!result.errorOutput.isEmpty())
        QVERIFY(result.errorOutput.startsWith(QStringLiteral("quillendar: ")));
    QCOMPARE(result.folder, folder.isEmpty() ? QString() : expand(folder));
}

void TestApp::iniFolderOption_data()
{
    // As in commandLine: "{cwd}" holds the folder "sub" and the file
    // "file.txt". iniFolder is the folder default.ini goes to, folder the
    // destination; an exit status of -1 means the window opens.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("errorParts");
    QTest::addColumn<QString>("iniFolder");
    QTest::addColumn<QString>("folder");

    QTest::newRow("a folder") << QStringList{"--ini-folder", "{cwd}/sub"} << -1 << QStringList{}
                              << "{cwd}/sub"
                              << "";
    // The value may also follow an equals sign, and its final separator is dropped as for a
    // destination.
    QTest::newRow("relative, with =")
        << QStringList{"--ini-folder=sub/"} << -1 << QStringList{} << "{cwd}/sub"
        << "";
    QTest::newRow("with a destination, as an Explorer verb starts it")
        << QStringList{"--ini-folder", "sub", "{cwd}"} << -1 << QStringList{} << "{cwd}/sub"
        << "{cwd}";
    QTest::newRow("a file") << QStringList{"--ini-folder", "file.txt"} << 2
                            << QStringList{"{cwd}/file.txt", "フォルダではありません。"} << ""
                            << "";
    // An empty value and no value at all get different messages: here the option has a value that
    // names no folder, while in the next row nothing follows the option.
    QTest::newRow("empty") << QStringList{"--ini-folder="} << 2 << QStringList{"フォルダが見つかりません。"}
                           << ""
                           << "";
    QTest::newRow("no value") << QStringList{"--ini-folder"} << 2
                              << QStringList{"--ini-folder の後に default.ini のフォルダを指定してください。"}
                              << ""
                              << "";
}

void TestApp::iniFolderOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, errorParts);
    QFETCH(QString, iniFolder);
    QFETCH(QString, folder);

    TemporaryCurrentDir cwd;
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));
    writeFile(cwd.file(QStringLiteral("file.txt")), "not a folder");
    const auto expand = [&](const QString& text) { return inCwd(cwd, text); };

    const app::CommandLine result = app::parseCommandLine(commandLineIn(cwd, arguments));

    QCOMPARE(result.exitStatus.value_or(-1), status);
    for (const QString& part : errorParts)
        QVERIFY2(result.errorOutput.contains(expand(part)), qPrintable(result.errorOutput));
    // Compared both ways: a row without parts must give no error at all, and a refused one must
    // say something.
    QCOMPARE(result.errorOutput.isEmpty(), errorParts.isEmpty());
    QCOMPARE(result.iniFolder, iniFolder.isEmpty() ? QString() : expand(iniFolder));
    QCOMPARE(result.folder, folder.isEmpty() ? QString() : expand(folder));
}

// QTEST_MAIN makes a main() with a QApplication, which the widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestApp)
#include "test_app.moc"
