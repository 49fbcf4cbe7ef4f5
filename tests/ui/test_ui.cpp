// SPDX-License-Identifier: MIT
// What a person meets in the window, whatever the screen: a name for every
// control that screen readers announce, and a layout that keeps the
// designed places and does not cut captions. Runs once at the normal scale
// and once with QT_SCALE_FACTOR=1.5 (see tests.cmake).
#include "support/fakes.h"
#include "support/system.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <map>
#include <vector>

namespace {

// The window as designed, in twips: each control's place in its parent.
struct Designed {
    const char* name;
    const char* parent;
    QRect twips;
};

const std::vector<Designed>& design()
{
    static const std::vector<Designed> controls = {
        {"Command4", "client", {6000, 120, 615, 285}},   {"Command3", "client", {5160, 2880, 1455, 495}},
        {"Frame2", "client", {120, 3720, 6495, 1935}},   {"List1", "Frame2", {120, 240, 4935, 1500}},
        {"Command2", "Frame2", {5160, 240, 1215, 1500}}, {"Text4", "client", {1440, 120, 4555, 285}},
        {"Frame1", "client", {2760, 1080, 2175, 2295}},  {"Text6", "Frame1", {840, 660, 975, 270}},
        {"Text5", "Frame1", {840, 360, 975, 270}},       {"Check3", "Frame1", {240, 1800, 1695, 375}},
        {"Check1", "Frame1", {120, 0, 1150, 255}},       {"Text2", "Frame1", {840, 1140, 975, 285}},
        {"Text3", "Frame1", {840, 1440, 975, 285}},      {"Label6", "Frame1", {120, 675, 735, 255}},
        {"Label5", "Frame1", {120, 405, 615, 255}},      {"Label2", "Frame1", {120, 1170, 615, 255}},
        {"Label3", "Frame1", {120, 1485, 615, 255}},     {"Command1", "client", {5160, 1080, 1455, 1695}},
        {"Text1", "client", {1440, 550, 5175, 285}},     {"Dir1", "client", {120, 1320, 2415, 1980}},
        {"Drive1", "client", {120, 960, 2415, 300}},     {"Label1", "client", {120, 165, 1305, 255}},
        {"Label4", "client", {105, 600, 1305, 255}},
    };
    return controls;
}

// The client area below the menu bar of the short window, in twips.
const QSize kClientTwips(6705, 3525);

// A twips rectangle in the widget's logical pixels, as a person's screen
// settings ask for: 1440 twips to the logical inch.
QRect toPixels(const QRect& twips, const QWidget* widget)
{
    const double x = widget->logicalDpiX() / 1440.0;
    const double y = widget->logicalDpiY() / 1440.0;
    return QRect(int(std::lround(twips.x() * x)), int(std::lround(twips.y() * y)),
                 int(std::lround(twips.width() * x)), int(std::lround(twips.height() * y)));
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Each pixel edge may be off by the rounding of its own twips value.
bool withinRounding(const QRect& actual, const QRect& expected)
{
    return std::abs(actual.x() - expected.x()) <= 1 && std::abs(actual.y() - expected.y()) <= 1 &&
           std::abs(actual.width() - expected.width()) <= 1 &&
           std::abs(actual.height() - expected.height()) <= 1;
}

// The window over fakes, shown, so that styles, fonts and the main window's
// layout are in effect.
struct ShownForm : FormFixture {
    ShownForm()
    {
        form->show();
        shown = QTest::qWaitForWindowExposed(form.get());
        QCoreApplication::sendPostedEvents();
        form->layout()->activate();
    }
    [[nodiscard]] QWidget* widget(const QString& name) const { return form->findChild<QWidget*>(name); }
    bool shown = false;
};

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The rectangle that a control's style leaves for its caption.
QRect captionArea(QWidget* widget)
{
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    return widget->contentsRect();
}

QString caption(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

} // namespace

class TestUi : public QObject {
    Q_OBJECT
private slots:
    void scaleFactorInEffect();

    void accessibleNames_data();
    void accessibleNames();
    void everyTabStopHasAName();

    void layoutFollowsTheDesign_data();
    void layoutFollowsTheDesign();
    void clientAreaFollowsTheDesign_data();
    void clientAreaFollowsTheDesign();
    void controlsOverlapOnlyAsDesigned();

    void captionsFit_data();
    void captionsFit();
};

void TestUi::scaleFactorInEffect()
{
    // The scaled run is only worth something if the window really is scaled.
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    ShownForm f;
    QVERIFY(f.shown);
    QCOMPARE(f.form->devicePixelRatioF(), ok ? factor : 1.0);
}

void TestUi::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("text");
    const auto row = [](const char* control, const char* name, QAccessible::Text text = QAccessible::Name) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name) << int(text);
    };
    // Fields read as the labels in front of them.
    row("Text4", "フォルダ作成先");
    row("Text1", "作成フォルダ名");
    row("Text5", "接頭語");
    row("Text6", "接尾語");
    row("Text2", "初期値");
    row("Text3", "作成数");
    row("Dir1", "フォルダ一覧");
    // Qt announces a drop-down list by its current entry where the desktop's
    // screen readers expect that (everywhere but Windows); what the list is
    // then comes with its description.
    row("Drive1", "ドライブ",
        this_system::driveListIsNamedInItsDescription() ? QAccessible::Description : QAccessible::Name);
    // Buttons and lists read as their captions.
    row("Command1", "フォルダ作成");
    row("Command2", "作成取り消し");
    row("Command3", "作成履歴");
    row("Command4", "参照");
    row("List1", "作成履歴");
    row("Check1", "オプション");
    row("Check3", "4ケタにそろえる");
    // The options frame is named by the check box that stands in its caption.
    row("Frame1", "オプション");
    row("Frame2", "作成履歴");
}

void TestUi::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, text);
    FormFixture f;
    QWidget* widget = f.form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Text(text)), name);
}

void TestUi::everyTabStopHasAName()
{
    // A control reached by Tab that a screen reader announces without a
    // name leaves a blind user guessing.
    FormFixture f;
    int tabStops = 0;
    for (QWidget* widget : f.form->findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
            continue;
        ++tabStops;
        QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
    }
    QVERIFY(tabStops > 0);
}

void TestUi::layoutFollowsTheDesign_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    for (const Designed& d : design())
        QTest::newRow(d.name) << QString::fromLatin1(d.name) << d.twips;
}

void TestUi::layoutFollowsTheDesign()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    ShownForm f;
    QVERIFY(f.shown);
    QWidget* widget = f.widget(control);
    QVERIFY(widget);
    const QRect expected = toPixels(twips, widget);
    QVERIFY2(withinRounding(widget->geometry(), expected),
             qPrintable(
                 QStringLiteral("at %1, designed %2").arg(describe(widget->geometry()), describe(expected))));
}

void TestUi::clientAreaFollowsTheDesign_data()
{
    QTest::addColumn<bool>("historyShown");
    QTest::addColumn<QSize>("twips");
    QTest::newRow("short") << false << kClientTwips;
    QTest::newRow("with history") << true << QSize(6705, 5745);
}

void TestUi::clientAreaFollowsTheDesign()
{
    QFETCH(bool, historyShown);
    QFETCH(QSize, twips);
    ShownForm f;
    QVERIFY(f.shown);
    if (historyShown) {
        QTest::mouseClick(f.widget(QStringLiteral("Command3")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        f.form->layout()->activate();
    }
    QWidget* client = f.form->centralWidget();
    const QRect expected = toPixels(QRect(QPoint(), twips), client);
    QVERIFY2(withinRounding(QRect(QPoint(), client->size()), expected),
             qPrintable(QStringLiteral("%1x%2, designed %3x%4")
                            .arg(client->width())
                            .arg(client->height())
                            .arg(expected.width())
                            .arg(expected.height())));
    // With the history shown, its frame is wholly inside the window.
    if (historyShown)
        QVERIFY(client->rect().contains(f.widget(QStringLiteral("Frame2"))->geometry()));
}

void TestUi::controlsOverlapOnlyAsDesigned()
{
    // Rounding must not push neighbours into each other, nor a control out
    // of its frame: every pair of siblings overlaps exactly where the design
    // has them overlap, and a control sticks out of its parent only where
    // the design puts it outside (the history frame of the short window).
    ShownForm f;
    QVERIFY(f.shown);
    std::map<QString, QRect> parentTwips{{QStringLiteral("client"), QRect(QPoint(), kClientTwips)}};
    for (const Designed& d : design())
        parentTwips[QString::fromLatin1(d.name)] = QRect(QPoint(), d.twips.size());

    const auto& controls = design();
    for (const Designed& a : controls) {
        QWidget* aWidget = f.widget(QString::fromLatin1(a.name));
        QVERIFY(aWidget);
        QCOMPARE(aWidget->parentWidget()->objectName(), QString::fromLatin1(a.parent));

        const bool designedInside = parentTwips.at(QString::fromLatin1(a.parent)).contains(a.twips);
        const bool inside = aWidget->parentWidget()->rect().contains(aWidget->geometry());
        QVERIFY2(inside == designedInside, a.name);

        for (const Designed& b : controls) {
            if (qstrcmp(a.name, b.name) >= 0 || qstrcmp(a.parent, b.parent) != 0)
                continue;
            const bool designedOverlap = a.twips.intersects(b.twips);
            const bool overlap =
                aWidget->geometry().intersects(f.widget(QString::fromLatin1(b.name))->geometry());
            QVERIFY2(overlap == designedOverlap,
                     qPrintable(QStringLiteral("%1 and %2 %3")
                                    .arg(QString::fromLatin1(a.name), QString::fromLatin1(b.name),
                                         overlap ? QStringLiteral("overlap")
                                                 : QStringLiteral("no longer overlap"))));
        }
    }
}

void TestUi::captionsFit_data()
{
    QTest::addColumn<QString>("control");
    // Label1 and Label4 hold seven full-width characters: they are made
    // wider than designed so that the last one is not cut.
    for (const char* name : {"Label1", "Label4", "Label5", "Label6", "Label2", "Label3", "Check1", "Check3",
                             "Command1", "Command2", "Command3", "Command4"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestUi::captionsFit()
{
    QFETCH(QString, control);
    ShownForm f;
    QVERIFY(f.shown);
    QWidget* widget = f.widget(control);
    QVERIFY(widget);
    const QString text = caption(widget);
    QVERIFY(!text.isEmpty());
    const QRect area = captionArea(widget);
    // The whole line, with every font that the caption falls back to.
    const QSize needed = widget->fontMetrics().size(Qt::TextSingleLine, text);
    const bool fits = needed.width() <= area.width() && widget->fontMetrics().height() <= area.height();
    QVERIFY2(fits, qPrintable(QStringLiteral("「%1」 needs %2x%3, has %4x%5")
                                  .arg(text)
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(area.width())
                                  .arg(area.height())));
}

QTEST_MAIN(TestUi)
#include "test_ui.moc"
