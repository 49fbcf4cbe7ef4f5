#include "platform/check_box.h"
#include "platform/command_button.h"
#include "platform/directories.h"
#include "platform/failure.h"
#include "platform/menu_item.h"
#include "platform/numbers.h"
#include "platform/series_progress.h"
#include "platform/sorted_list_box.h"
#include "platform/text_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <cstdlib>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void textToNumber_data();
    void textToNumber();
    void textToNumberRejects_data();
    void textToNumberRejects();
    void numberToText_data();
    void numberToText();

    void makeDirectoryFails_data();
    void makeDirectoryFails();
    void makeDirectoryMakesOneLevel();
    void removeDirectoryRemovesOnlyEmptyFolders_data();
    void removeDirectoryRemovesOnlyEmptyFolders();

    void checkBoxAssignmentRaisesClickOnce_data();
    void checkBoxAssignmentRaisesClickOnce();
    void checkBoxUserClickTogglesBetweenZeroAndOne();

    void menuItemKeepsItsMarkWhenChosen();

    void textBoxLimitsOnlyTypedText();
    void textBoxKeyPressPassesKeysOn();

    void sortedListKeepsCaseInsensitiveOrder();
    void sortedListOrdersLikeCaseInsensitiveCompare_data();
    void sortedListOrdersLikeCaseInsensitiveCompare();
    void sortedListBatchMergesAndKeepsSelection();
    void sortedListRemovingSelectedLeavesNoSelection();
    void sortedListKeyboardSelectsAsItMoves_data();
    void sortedListKeyboardSelectsAsItMoves();
    void sortedListFocusFrameDoesNotLookSelected();

    void commandButtonPressedByKeys_data();
    void commandButtonPressedByKeys();

    void progressDialogOpensLateAndCancels();
    void progressDialogStaysOnTheScreen_data();
    void progressDialogStaysOnTheScreen();
};

void TestPlatform::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("whole") << "1" << 1.0;
    QTest::newRow("leading zero") << "01" << 1.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("one point zero") << "1.0" << 1.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("blanks around") << "  12 \t" << 12.0;
    QTest::newRow("point first") << ".25" << 0.25;
    QTest::newRow("point last") << "4." << 4.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent upper, signed") << "25E-1" << 2.5;
    QTest::newRow("negative zero") << "-0" << 0.0;
    QTest::newRow("underflow reads zero") << "1e-400" << 0.0;
}

void TestPlatform::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(platform::TextToNumber(text), expected);
}

void TestPlatform::textToNumberRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("inner blank") << "1 2";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("point alone") << ".";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("comma as decimal separator") << "1,5";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("overflow") << "1e400";
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"1\0"
                                                        "2",
                                                        3);
    QTest::newRow("full-width digits") << QStringLiteral("１２");
}

void TestPlatform::textToNumberRejects()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(platform::Failure, (void)platform::TextToNumber(text));
}

void TestPlatform::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("fraction") << 1.5 << "1.5";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("ten thousand") << 10000.0 << "10000";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fifteen digits") << 999999999999999.0 << "999999999999999";
    QTest::newRow("sixteen digits") << 1e16 << "1E+16";
    QTest::newRow("fifteen significant") << 0.1 + 0.2 << "0.3";
    QTest::newRow("no trailing zeros") << 2.50 << "2.5";
    QTest::newRow("negative fraction") << -2.5 << "-2.5";
}

void TestPlatform::numberToText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(platform::NumberToText(value), expected);
}

void TestPlatform::makeDirectoryFails_data()
{
    QTest::addColumn<QString>("name"); // relative to a fresh temporary folder
    QTest::addColumn<int>("error");
    QTest::newRow("folder exists") << "folder" << EEXIST;
    QTest::newRow("file exists") << "file" << EEXIST;
    QTest::newRow("dangling link") << "dangling" << EEXIST;
    QTest::newRow("parent missing") << "missing/child" << ENOENT;
    QTest::newRow("name too long") << QString(NAME_MAX + 1, u'x') << ENAMETOOLONG;
    QTest::newRow("NUL in the name") << QString::fromUtf16(u"new\0tail", 8) << EINVAL;
}

void TestPlatform::makeDirectoryFails()
{
    QFETCH(QString, name);
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("dangling"))));

    const QString path = dir.path() + u'/' + name;
    try {
        platform::MakeDirectory(path);
        QFAIL("MakeDirectory did not fail");
    } catch (const platform::Failure& failure) {
        QCOMPARE(failure.systemError(), error);
        QCOMPARE(failure.path(), path);
        QVERIFY(!failure.reason().isEmpty());
    }
    // A NUL never cuts the path short: nothing named after its first part.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("new"))));
}

void TestPlatform::makeDirectoryMakesOneLevel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new"));
    platform::MakeDirectory(path);
    QVERIFY(QFileInfo(path).isDir());
    // A trailing separator names the same folder, which now exists.
    QVERIFY_THROWS_EXCEPTION(platform::Failure, platform::MakeDirectory(path + u'/'));
}

void TestPlatform::removeDirectoryRemovesOnlyEmptyFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("empty folder") << "empty" << true;
    QTest::newRow("folder with a file") << "full" << false;
    QTest::newRow("folder with a folder") << "nested" << false;
    QTest::newRow("file") << "file" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("link to an empty folder") << "link" << false;
}

void TestPlatform::removeDirectoryRemovesOnlyEmptyFolders()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QDir root(dir.path());
    for (const char* folder : {"empty", "full", "nested", "nested/inner", "target"})
        QVERIFY(root.mkdir(QString::fromLatin1(folder)));
    for (const char* fileName : {"full/content", "file"}) {
        QFile file(root.filePath(QString::fromLatin1(fileName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(root.filePath(QStringLiteral("target")), root.filePath(QStringLiteral("link"))));
    const QStringList before = root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    const QString path = root.filePath(name);
    bool succeeded = true;
    try {
        platform::RemoveDirectory(path);
    } catch (const platform::Failure& failure) {
        succeeded = false;
        QCOMPARE(failure.path(), path);
    }
    QCOMPARE(succeeded, removed);
    QStringList expected = before;
    if (removed)
        expected.removeOne(name);
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), expected);
    QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("full/content"))));
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("target"))).isDir());
}

void TestPlatform::checkBoxAssignmentRaisesClickOnce_data()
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

void TestPlatform::checkBoxAssignmentRaisesClickOnce()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, clicks);
    platform::CheckBox box(QStringLiteral("box"));
    box.setValue(from);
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

void TestPlatform::checkBoxUserClickTogglesBetweenZeroAndOne()
{
    platform::CheckBox box(QStringLiteral("box"));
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

void TestPlatform::menuItemKeepsItsMarkWhenChosen()
{
    QObject owner;
    platform::MenuItem item(QStringLiteral("item"), &owner);
    QSignalSpy clicks(&item, &platform::MenuItem::Click);
    bool markInHandler = true;
    connect(&item, &platform::MenuItem::Click, this, [&] { markInHandler = item.checkMark(); });
    item.trigger();
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!markInHandler);
    QVERIFY(!item.isChecked());
    item.setCheckMark(true);
    item.trigger();
    QVERIFY(markInHandler);
    QVERIFY(item.isChecked());
}

void TestPlatform::textBoxLimitsOnlyTypedText()
{
    platform::TextBox box;
    box.setMaxTypedLength(4);
    QTest::keyClicks(&box, QStringLiteral("123456"));
    QCOMPARE(box.text(), QStringLiteral("1234"));
    // Code may set more than the limit, and the user can still shorten it.
    box.setText(QStringLiteral("1234567"));
    QCOMPARE(box.text(), QStringLiteral("1234567"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QStringLiteral("123456"));
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("9"));
    QCOMPARE(box.text(), QStringLiteral("9"));
}

void TestPlatform::textBoxKeyPressPassesKeysOn()
{
    platform::TextBox box;
    QList<int> codes;
    connect(&box, &platform::TextBox::KeyPress, this, [&](int code) { codes.append(code); });
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(codes, (QList<int>{'a', 'b', 13}));
    QCOMPARE(box.text(), QStringLiteral("ab"));
    box.setLocked(true);
    QTest::keyClicks(&box, QStringLiteral("c"));
    QCOMPARE(box.text(), QStringLiteral("ab"));
}

void TestPlatform::sortedListKeepsCaseInsensitiveOrder()
{
    platform::SortedListBox list;
    for (const char* text : {"D:/work/b", "D:/work/A", "d:/work/a", "D:/work/C", "D:/work/A"})
        list.AddItem(QString::fromLatin1(text));
    // Equal texts stay separate, later ones after earlier ones.
    QCOMPARE(list.entries(), (QStringList{"D:/work/A", "d:/work/a", "D:/work/A", "D:/work/b", "D:/work/C"}));
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.selectedText(), QString());
}

void TestPlatform::sortedListOrdersLikeCaseInsensitiveCompare_data()
{
    QTest::addColumn<QStringList>("texts");
    // Paths share long starts; the list skips the shared start before it
    // compares without case, which must not change the order.
    QTest::newRow("shared start, case differs after it")
        << QStringList{"/a/work/img_b", "/a/work/IMG_A", "/a/work/img_a", "/a/work/Img_C"};
    QTest::newRow("case differs inside the shared start") << QStringList{"/A/x2", "/a/x1", "/a/X3"};
    QTest::newRow("one is the start of the other") << QStringList{"/a/img", "/a/IMG_1", "/a/img_"};
    QTest::newRow("german and turkish letters")
        << QStringList{"/a/ß", "/a/SS", "/a/İ", "/a/i", "/a/ı", "/a/I"};
    // U+10400 and U+10428 are one letter in two cases, and U+10401 another:
    // their first halves are the same, so the shared start must not end
    // between the halves of a pair.
    QTest::newRow("surrogate pairs") << QStringList{QString::fromUcs4(U"/a/\U00010428z"),
                                                    QString::fromUcs4(U"/a/\U00010401"),
                                                    QString::fromUcs4(U"/a/\U00010400a")};
}

void TestPlatform::sortedListOrdersLikeCaseInsensitiveCompare()
{
    QFETCH(QStringList, texts);
    QStringList expected = texts;
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    platform::SortedListBox oneByOne;
    platform::SortedListBox batched;
    {
        const platform::ListBatch batch(batched);
        for (const QString& text : texts) {
            oneByOne.AddItem(text);
            batched.AddItem(text);
        }
    }
    QCOMPARE(oneByOne.entries(), expected);
    QCOMPARE(batched.entries(), expected);
}

void TestPlatform::sortedListBatchMergesAndKeepsSelection()
{
    platform::SortedListBox one;
    platform::SortedListBox batched;
    const QStringList existing{"m", "B", "x"};
    const QStringList added{"a", "M", "z", "b", "c"};
    for (const QString& text : existing) {
        one.AddItem(text);
        batched.AddItem(text);
    }
    batched.setListIndex(1); // "m"
    {
        const platform::ListBatch batch(batched);
        for (const QString& text : added) {
            one.AddItem(text);
            batched.AddItem(text);
        }
    }
    QCOMPARE(batched.entries(), one.entries());
    QCOMPARE(batched.selectedText(), QStringLiteral("m"));
    QCOMPARE(batched.listIndex(), int(one.entries().indexOf(QStringLiteral("m"))));
}

void TestPlatform::sortedListRemovingSelectedLeavesNoSelection()
{
    platform::SortedListBox list;
    for (const char* text : {"a", "b", "c"})
        list.AddItem(QString::fromLatin1(text));
    list.setListIndex(1);
    QCOMPARE(list.selectedText(), QStringLiteral("b"));
    list.RemoveItem(list.listIndex());
    QCOMPARE(list.entries(), (QStringList{"a", "c"}));
    QCOMPARE(list.listIndex(), -1);
}

void TestPlatform::sortedListKeyboardSelectsAsItMoves_data()
{
    QTest::addColumn<int>("selected"); // before the key; see none and removed
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    const int none = -1;    // the list was just entered
    const int removed = -2; // the selected entry was removed: no frame either
    // Entering a list without a selection puts the focus frame on the first
    // entry and selects nothing; the first key selects.
    QTest::newRow("entered, Down") << none << int(Qt::Key_Down) << 0;
    QTest::newRow("entered, Up") << none << int(Qt::Key_Up) << 0;
    QTest::newRow("entered, Space") << none << int(Qt::Key_Space) << 0;
    QTest::newRow("entered, Home") << none << int(Qt::Key_Home) << 0;
    QTest::newRow("entered, End") << none << int(Qt::Key_End) << 2;
    QTest::newRow("entered, Page Up") << none << int(Qt::Key_PageUp) << 0;
    QTest::newRow("entered, Page Down") << none << int(Qt::Key_PageDown) << 2;
    // With a selection, each key moves it.
    QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("Home") << 2 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 0 << int(Qt::Key_End) << 2;
    QTest::newRow("Page Up") << 2 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << 2;
    QTest::newRow("Down on the last stays") << 2 << int(Qt::Key_Down) << 2;
    QTest::newRow("Up on the first stays") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("Space keeps the selection") << 1 << int(Qt::Key_Space) << 1;
    QTest::newRow("after a removal, Down") << removed << int(Qt::Key_Down) << 0;
    QTest::newRow("after a removal, Up") << removed << int(Qt::Key_Up) << 0;
    QTest::newRow("after a removal, Home") << removed << int(Qt::Key_Home) << 0;
    QTest::newRow("after a removal, End") << removed << int(Qt::Key_End) << 2;
    QTest::newRow("after a removal, Page Down") << removed << int(Qt::Key_PageDown) << 2;
}

void TestPlatform::sortedListKeyboardSelectsAsItMoves()
{
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(int, expected);
    // A button to come from, and a list tall enough for all three entries.
    QWidget window;
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* list = new platform::SortedListBox(&window);
    list->setGeometry(0, 40, 200, 150);
    for (const char* text : {"c", "a", "b"})
        list->AddItem(QString::fromLatin1(text));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(list->listIndex(), -1);
    if (selected >= 0)
        list->setListIndex(selected);
    if (selected == -2) {
        list->AddItem(QStringLiteral("d"));
        list->setListIndex(3);
        list->RemoveItem(3);
        QVERIFY(!list->currentIndex().isValid());
    }

    QTest::keyClick(list, Qt::Key(key));

    QCOMPARE(list->listIndex(), expected);
    QCOMPARE(list->currentIndex().row(), expected);
    QCOMPARE(list->selectedText(), list->entry(expected));
}

void TestPlatform::sortedListFocusFrameDoesNotLookSelected()
{
    QWidget window;
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* list = new platform::SortedListBox(&window);
    list->setGeometry(0, 40, 200, 150);
    for (const char* text : {"a", "b"})
        list->AddItem(QString::fromLatin1(text));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab); // the keyboard brings the focus: the frame shows
    QCOMPARE(list->listIndex(), -1);
    const QRect row = list->visualRect(list->listModel()->index(0));
    // Right of the text, inside the frame.
    const QPoint inside(row.right() - 4, row.center().y());
    const QColor base = list->palette().color(QPalette::Active, QPalette::Base);

    const QImage framed = list->viewport()->grab().toImage();
    QCOMPARE(framed.pixelColor(inside), base);
    bool frameDrawn = false;
    for (int x = row.left(); x <= row.right(); ++x)
        frameDrawn = frameDrawn || framed.pixelColor(x, row.top()) != base;
    QVERIFY(frameDrawn);

    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->listIndex(), 0);
    // Styles shade the selection a little: near the highlight colour will do.
    const QColor shown = list->viewport()->grab().toImage().pixelColor(inside);
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY2(std::abs(shown.red() - highlight.red()) < 16 &&
                 std::abs(shown.green() - highlight.green()) < 16 &&
                 std::abs(shown.blue() - highlight.blue()) < 16,
             qPrintable(shown.name()));
}

void TestPlatform::commandButtonPressedByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << 1;
    // A held key presses once.
    QTest::newRow("Return held") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false << 0;
}

void TestPlatform::commandButtonPressedByKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, repeat);
    QFETCH(int, clicks);
    // Outside a dialog, as the window's buttons are.
    QWidget window;
    auto* button = new platform::CommandButton(QStringLiteral("作成"), &window);
    QVERIFY(!button->autoDefault());
    window.show();
    button->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    if (repeat) {
        QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
        QApplication::sendEvent(button, &held);
    } else {
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(clicked.count(), clicks);
}

void TestPlatform::progressDialogOpensLateAndCancels()
{
    QWidget owner;
    owner.show();
    platform::DialogSeriesProgress progress(0);
    progress.begin(&owner, 10);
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
    QVERIFY(!progress.advance(2));
    progress.end();
    QVERIFY(!owner.findChild<QProgressDialog*>(QStringLiteral("seriesProgress")));
    QVERIFY(!QApplication::overrideCursor());
}

void TestPlatform::progressDialogStaysOnTheScreen_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("totalText");
    QTest::addColumn<QPoint>("ownerPlace"); // the owner's top left, from the screen's middle
    const QPoint middle(-200, -150);
    // 1e99 takes four typed characters; printed in full it has 100 digits.
    QTest::newRow("1e99") << 1e99 << "1E+99" << middle;
    QTest::newRow("9999") << 9999.0 << "9999" << middle;
    QTest::newRow("fifteen digits") << 999999999999999.0 << "999999999999999" << middle;
    // The window may stand partly off the screen (its position is kept so).
    QTest::newRow("owner off the right edge") << 1e99 << "1E+99" << QPoint(350, 0);
    QTest::newRow("owner off the bottom left") << 9999.0 << "9999" << QPoint(-650, 250);
}

void TestPlatform::progressDialogStaysOnTheScreen()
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

    QCOMPARE(dialog->labelText(), QStringLiteral("フォルダを作成しています… 1 / ") + totalText);
    QVERIFY2(room.contains(dialog->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(dialog->frameGeometry().x())
                                                                    .arg(dialog->frameGeometry().y())
                                                                    .arg(dialog->frameGeometry().width())
                                                                    .arg(dialog->frameGeometry().height())));
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel->isVisible());
    QVERIFY(room.contains(QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size())));
    progress.end();
}

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
