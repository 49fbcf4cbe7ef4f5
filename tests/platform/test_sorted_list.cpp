// SPDX-License-Identifier: MIT
#include "platform/controls/sorted_list_box.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstdlib>

// Exercises SortedListBox, a list view that keeps its entries in case-insensitive order while the
// selection and the addition numbers follow the entries. Entries go in one at a time or within a
// ListBatch, whose scope must end before the result is compared with one by one insertion. The
// later tests send mouse and key events to a shown list and check selection, signals and painting.
// Two states matter throughout: listIndex() is the selected entry, or -1, while currentIndex() is
// where the focus frame stands, and they may differ.
class TestSortedList : public QObject {
    Q_OBJECT
private slots:
    void sortedListKeepsCaseInsensitiveOrder();
    void sortedListOrdersLikeCaseInsensitiveCompare_data();
    void sortedListOrdersLikeCaseInsensitiveCompare();
    void sortedListBatchMergesAndKeepsSelection();
    void sortedListRemovingSelectedLeavesNoSelection();
    void sortedListRemovesManyAtOnce_data();
    void sortedListRemovesManyAtOnce();
    void sortedListAsksForMenuOverAnEntry_data();
    void sortedListAsksForMenuOverAnEntry();
    void sortedListDoubleClickSelectsTheEntry();
    void sortedListKeyboardSelectsAsItMoves_data();
    void sortedListKeyboardSelectsAsItMoves();
    void sortedListFocusFrameDoesNotLookSelected();
};

void TestSortedList::sortedListKeepsCaseInsensitiveOrder()
{
    platform::SortedListBox list;
    for (const char* text : {"D:/work/b", "D:/work/A", "d:/work/a", "D:/work/C", "D:/work/A"})
        list.AddItem(QString::fromLatin1(text));
    // Equal texts stay separate, later ones after earlier ones.
    QCOMPARE(list.entries(), (QStringList{"D:/work/A", "d:/work/a", "D:/work/A", "D:/work/b", "D:/work/C"}));
    // Adding entries selects none of them.
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.selectedText(), QString());
}

void TestSortedList::sortedListOrdersLikeCaseInsensitiveCompare_data()
{
    QTest::addColumn<QStringList>("texts");
    // Paths share long starts; the list skips the shared start before it
    // compares without case, which must not change the order.
    QTest::newRow("shared start, case differs after it")
        << QStringList{"/a/work/img_b", "/a/work/IMG_A", "/a/work/img_a", "/a/work/Img_C"};
    // The texts part in case at the second character, yet the order is decided by the digits at
    // the end: x1, x2, X3.
    QTest::newRow("case differs inside the shared start") << QStringList{"/A/x2", "/a/x1", "/a/X3"};
    // Once the shared start is skipped nothing is left of "/a/img", and it must sort first.
    // Likewise "/a/img_" comes before "/a/IMG_1", being its start when case is ignored.
    QTest::newRow("one is the start of the other") << QStringList{"/a/img", "/a/IMG_1", "/a/img_"};
    // These letters have unusual case rules. The expected order is computed by QString::compare()
    // in the test, not written down here.
    QTest::newRow("german and turkish letters")
        << QStringList{"/a/ß", "/a/SS", "/a/İ", "/a/i", "/a/ı", "/a/I"};
    // U+10400 and U+10428 are one letter in two cases, and U+10401 another:
    // their first halves are the same, so the shared start must not end
    // between the halves of a pair.
    QTest::newRow("surrogate pairs") << QStringList{QString::fromUcs4(U"/a/\U00010428z"),
                                                    QString::fromUcs4(U"/a/\U00010401"),
                                                    QString::fromUcs4(U"/a/\U00010400a")};
}

void TestSortedList::sortedListOrdersLikeCaseInsensitiveCompare()
{
    QFETCH(QStringList, texts);
    QStringList expected = texts;
    // The sort has to be stable: texts that are equal without case, such as "IMG_A" and "img_a",
    // must stay in the order they were added, as the list keeps them.
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    platform::SortedListBox oneByOne;
    platform::SortedListBox batched;
    {
        // The block ends the batch before the entries are read below. The same texts go into both
        // lists, so insertion and merging are each held against the expected order.
        const platform::ListBatch batch(batched);
        for (const QString& text : texts) {
            oneByOne.AddItem(text);
            batched.AddItem(text);
        }
    }
    QCOMPARE(oneByOne.entries(), expected);
    QCOMPARE(batched.entries(), expected);
}

void TestSortedList::sortedListBatchMergesAndKeepsSelection()
{
    platform::SortedListBox one;
    platform::SortedListBox batched;
    const QStringList existing{"m", "B", "x"};
    // "M" and "b" equal existing entries when case is ignored and must land behind them. The
    // merged order is a, B, b, c, m, M, x, z, so the selected "m" moves from index 1 to 4.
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
    // indexOf() respects case, so it finds "m" and not the "M" that follows it.
    QCOMPARE(batched.listIndex(), int(one.entries().indexOf(QStringLiteral("m"))));
}

void TestSortedList::sortedListRemovingSelectedLeavesNoSelection()
{
    platform::SortedListBox list;
    for (const char* text : {"a", "b", "c"})
        list.AddItem(QString::fromLatin1(text));
    list.setListIndex(1);
    QCOMPARE(list.selectedText(), QStringLiteral("b"));
    // The selection must not pass to "c", which moves up into the removed entry's place.
    list.RemoveItem(list.listIndex());
    QCOMPARE(list.entries(), (QStringList{"a", "c"}));
    QCOMPARE(list.listIndex(), -1);
}

void TestSortedList::sortedListRemovesManyAtOnce_data()
{
    // The indexes all refer to the list before the call. {0, 2, 5} takes a, c and f out of a to f;
    // removing them one after another in that order would shift the later ones.
    QTest::addColumn<QList<int>>("remove");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("apart, selection kept") << QList<int>{0, 2, 5} << 3 << QStringList{"b", "d", "e"} << "d";
    QTest::newRow("neighbours in any order, selection removed")
        << QList<int>{3, 1, 2} << 2 << QStringList{"a", "e", "f"} << "";
    // Index 4 is "e". Handling the repeated index a second time would also remove "f", which has
    // moved into its place.
    QTest::newRow("twice the same") << QList<int>{4, 4} << -1 << QStringList{"a", "b", "c", "d", "f"} << "";
    QTest::newRow("all") << QList<int>{5, 4, 3, 2, 1, 0} << 0 << QStringList{} << "";
    QTest::newRow("none") << QList<int>{} << 1 << QStringList{"a", "b", "c", "d", "e", "f"} << "b";
}

void TestSortedList::sortedListRemovesManyAtOnce()
{
    QFETCH(QList<int>, remove);
    QFETCH(int, selected);
    QFETCH(QStringList, after);
    QFETCH(QString, selectedAfter);
    platform::SortedListBox list;
    // Added backwards so that addition numbers and positions differ: "f" is number 1 but stands
    // last, and "a" is number 6 but stands first. Numbers that were reassigned by position after a
    // removal would fail the check at the end.
    for (const char* text : {"f", "e", "d", "c", "b", "a"})
        list.AddItem(QString::fromLatin1(text));
    list.setListIndex(selected);

    list.removeItems(remove);

    QCOMPARE(list.entries(), after);
    QCOMPARE(list.selectedText(), selectedAfter);
    // No entry has an empty text, so an empty selectedAfter can stand for no selection, index -1.
    QCOMPARE(list.listIndex(), selectedAfter.isEmpty() ? -1 : int(after.indexOf(selectedAfter)));
    // The addition numbers stay with their entries: "f" came first.
    for (int index = 0; index < list.listCount(); ++index)
        QCOMPARE(list.listModel()->additionOf(index), quint64(u'f' - list.entry(index).at(0).unicode() + 1));
}

void TestSortedList::sortedListAsksForMenuOverAnEntry_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("selectedAfter"); // -2: no menu asked for
    QTest::newRow("right click on an entry selects it") << "mouse 2" << 0 << 2;
    QTest::newRow("right click below the entries") << "mouse below" << 1 << -2;
    QTest::newRow("Menu key, for the selected entry") << "Menu" << 1 << 1;
    QTest::newRow("Shift+F10, for the selected entry") << "Shift+F10" << 2 << 2;
    QTest::newRow("Menu key with nothing selected") << "Menu" << -1 << -2;
    QTest::newRow("F10 alone is no menu") << "F10" << 1 << -2;
}

void TestSortedList::sortedListAsksForMenuOverAnEntry()
{
    QFETCH(QString, how);
    QFETCH(int, selectedBefore);
    QFETCH(int, selectedAfter);
    platform::SortedListBox list;
    // Tall enough to leave free space below three entries for the click that must miss them.
    list.resize(300, 200);
    for (const char* text : {"a", "b", "c"})
        list.AddItem(QString::fromLatin1(text));
    list.show();
    // The entries' rectangles are asked for below, so the list has to be on the screen and laid
    // out first.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setListIndex(selectedBefore);
    QSignalSpy asked(&list, &platform::SortedListBox::entryMenuRequested);

    if (how.startsWith(u"mouse")) {
        const QRect last = list.visualRect(list.listModel()->index(2));
        // visualRect() works in viewport coordinates. Three row heights below the middle of the
        // last entry is past the end of the entries, where no menu may be asked for.
        const QPoint at = how == u"mouse 2" ? last.center() : last.center() + QPoint(0, 3 * last.height());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        // Goes to the viewport and not to the list itself, matching the coordinates of the point.
        QApplication::sendEvent(list.viewport(), &event);
    } else if (how == u"Menu") {
        QTest::keyClick(&list, Qt::Key_Menu);
    } else if (how == u"Shift+F10") {
        QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QTest::keyClick(&list, Qt::Key_F10);
    }

    QCOMPARE(asked.count(), selectedAfter == -2 ? 0 : 1);
    // When no menu is asked for, the selection must also be left as it was.
    QCOMPARE(list.listIndex(), selectedAfter == -2 ? selectedBefore : selectedAfter);
    if (selectedAfter >= 0) {
        // The menu opens over the list.
        const QPoint at = asked.first().first().toPoint();
        // The signal carries a screen position, so the list's rectangle is moved to screen
        // coordinates before the comparison.
        QVERIFY(QRect(list.mapToGlobal(QPoint()), list.size()).contains(at));
    }
}

void TestSortedList::sortedListDoubleClickSelectsTheEntry()
{
    platform::SortedListBox list;
    list.resize(300, 200);
    for (const char* text : {"a", "b", "c"})
        list.AddItem(QString::fromLatin1(text));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicks(&list, &platform::SortedListBox::DblClick);
    // Records the selection at the moment the signal arrives. Reading it after the clicks would
    // not show whether a handler of DblClick can already rely on selectedText().
    QStringList selectedThen;
    connect(&list, &platform::SortedListBox::DblClick, this,
            [&] { selectedThen.append(list.selectedText()); });

    const QPoint at = list.visualRect(list.listModel()->index(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    // Below the entries a double click asks for nothing.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at + QPoint(0, 150));

    // One signal in all: neither the single click before it nor the double click below the entries
    // adds another.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(selectedThen, QStringList{"b"});
}

void TestSortedList::sortedListKeyboardSelectsAsItMoves_data()
{
    // Each row gives a starting state, one key and the index that must be both selected and
    // current afterwards.
    QTest::addColumn<int>("selected"); // before the key; see none and removed
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    const int none = -1;    // the list was just entered
    const int removed = -2; // the selected entry was removed: no frame either
    // Entering a list without a selection puts the focus frame on the first
    // entry and selects nothing; the first key selects.
    QTest::newRow("entered, Down") << none << int(Qt::Key_Down) << 0;
    // Up has nowhere to go from the first entry, but it still turns the framed entry into the
    // selected one.
    QTest::newRow("entered, Up") << none << int(Qt::Key_Up) << 0;
    QTest::newRow("entered, Space") << none << int(Qt::Key_Space) << 0;
    QTest::newRow("entered, Home") << none << int(Qt::Key_Home) << 0;
    QTest::newRow("entered, End") << none << int(Qt::Key_End) << 2;
    QTest::newRow("entered, Page Up") << none << int(Qt::Key_PageUp) << 0;
    // All three entries fit in the list, so a page reaches the last one.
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
    // With no current entry there is nothing to move from, so Up begins at the first entry just as
    // Down does.
    QTest::newRow("after a removal, Up") << removed << int(Qt::Key_Up) << 0;
    QTest::newRow("after a removal, Home") << removed << int(Qt::Key_Home) << 0;
    QTest::newRow("after a removal, End") << removed << int(Qt::Key_End) << 2;
    QTest::newRow("after a removal, Page Down") << removed << int(Qt::Key_PageDown) << 2;
}

void TestSortedList::sortedListKeyboardSelectsAsItMoves()
{
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(int, expected);
    // A button to come from, and a list tall enough for all three entries.
    QWidget window;
    // Created before the list, so that Tab leads from the button to the list.
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* list = new platform::SortedListBox(&window);
    list->setGeometry(0, 40, 200, 150);
    // Added out of order; the list holds a, b, c, and those are the indexes 0 to 2 used in the
    // rows.
    for (const char* text : {"c", "a", "b"})
        list->AddItem(QString::fromLatin1(text));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    // The focus must come by the keyboard and not through setFocus() on the list, since this is
    // the entering that the "entered" rows describe.
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    // The frame is on the first entry while nothing is selected: the two states differ at this
    // point.
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(list->listIndex(), -1);
    if (selected >= 0)
        list->setListIndex(selected);
    // "d" sorts last, at index 3. Selecting and removing it leaves the same three entries as in
    // the other rows, but with neither a selection nor a current entry.
    if (selected == -2) {
        list->AddItem(QStringLiteral("d"));
        list->setListIndex(3);
        list->RemoveItem(3);
        QVERIFY(!list->currentIndex().isValid());
    }

    QTest::keyClick(list, Qt::Key(key));

    // Selection and frame have to end on the same entry, whatever the starting state was.
    QCOMPARE(list->listIndex(), expected);
    QCOMPARE(list->currentIndex().row(), expected);
    QCOMPARE(list->selectedText(), list->entry(expected));
}

void TestSortedList::sortedListFocusFrameDoesNotLookSelected()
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
    // Taken once and used for both pictures; selecting the entry does not move its row.
    const QRect row = list->visualRect(list->listModel()->index(0));
    // Right of the text, inside the frame.
    const QPoint inside(row.right() - 4, row.center().y());
    // The window is active, so the colours of the active group are the ones to compare with.
    const QColor base = list->palette().color(QPalette::Active, QPalette::Base);

    // Taken while the entry has the frame only; a fill in the selection colour would show at the
    // inside point.
    const QImage framed = list->viewport()->grab().toImage();
    QCOMPARE(framed.pixelColor(inside), base);
    bool frameDrawn = false;
    // Looks along the whole top edge, because a style may draw a dotted frame that leaves single
    // pixels in the base colour.
    for (int x = row.left(); x <= row.right(); ++x)
        frameDrawn = frameDrawn || framed.pixelColor(x, row.top()) != base;
    QVERIFY(frameDrawn);

    // Space selects the framed entry without moving, so the same point must now show the selection
    // colour.
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->listIndex(), 0);
    // Styles shade the selection a little: near the highlight colour will do.
    const QColor shown = list->viewport()->grab().toImage().pixelColor(inside);
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    // Each colour channel, 0 to 255, may differ by at most 15; on failure the colour found is
    // printed.
    QVERIFY2(std::abs(shown.red() - highlight.red()) < 16 &&
                 std::abs(shown.green() - highlight.green()) < 16 &&
                 std::abs(shown.blue() - highlight.blue()) < 16,
             qPrintable(shown.name()));
}

QTEST_MAIN(TestSortedList)
#include "test_sorted_list.moc"
