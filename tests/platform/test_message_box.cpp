// SPDX-License-Identifier: MIT
#include "platform/services/message_box.h"
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void messageBoxShowsPathsWholeAndPlain_data();
    void messageBoxShowsPathsWholeAndPlain();
    void breakAnywhereOnlyBreaksLongRuns();
};

void TestMessageBox::messageBoxShowsPathsWholeAndPlain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QPoint>("ownerPlace"); // from the screen's centre
    const QString markup = QStringLiteral("/tmp/<u>x</u> &amp; <font color=red>Y</font>");
    const QString longName = QStringLiteral("/tmp/") + QString(300, u'n');
    QStringList many;
    for (int i = 0; i < 10; ++i)
        many.append(QStringLiteral("/tmp/") + QString(600, QChar(u'a' + i)) +
                    QStringLiteral("\n\n理由: パスが見つかりません。"));
    QTest::newRow("markup in the details") << QStringLiteral("作成に失敗しました。") << markup << QPoint();
    QTest::newRow("markup in the message")
        << QStringLiteral("フォルダの削除に失敗しました。\n\n") + markup << QString() << QPoint();
    QTest::newRow("a 300-character name") << QStringLiteral("作成に失敗しました。") << longName << QPoint();
    QTest::newRow("a 300-character name, owner at the edge")
        << QStringLiteral("作成に失敗しました。") << longName << QPoint(2000, 2000);
    QTest::newRow("ten paths of 600 characters")
        << QStringLiteral("10 個のフォルダは削除できませんでした。") << many.join(u'\n') << QPoint();
}

void TestMessageBox::messageBoxShowsPathsWholeAndPlain()
{
    QFETCH(QString, text);
    QFETCH(QString, details);
    QFETCH(QPoint, ownerPlace);
    QWidget owner;
    owner.resize(400, 300);
    const QRect room = owner.screen()->availableGeometry();
    owner.move(room.center() + ownerPlace);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    platform::QtMessageBox messages(&owner);
    QStringList problems;
    bool looked = false;
    QTimer::singleShot(0, &owner, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        looked = true;
        // Details too long for the screen are in the box's scrolling part.
        QString shown = box->detailedText();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            // Shown as it is: nothing read as markup.
            if (label->textFormat() != Qt::PlainText)
                problems.append(QStringLiteral("rich text: ") + label->text());
            // Nothing cut: the label holds all of its lines.
            if (label->heightForWidth(label->width()) > label->height() ||
                label->minimumSizeHint().width() > label->width())
                problems.append(QStringLiteral("cut: %1x%2").arg(label->width()).arg(label->height()));
            shown += label->text();
        }
        // What is copied out of the box is the text, without the places to
        // break that it was given.
        const QString piece = shown.right(40);
        QGuiApplication::clipboard()->setText(piece);
        if (QGuiApplication::clipboard()->text() != QString(piece).remove(QChar(u'\u200B')))
            problems.append(QStringLiteral("copied with its breaks: ") +
                            QGuiApplication::clipboard()->text());
        shown.remove(QChar(u'\u200B'));
        if (!shown.contains(text) || !shown.contains(details))
            problems.append(QStringLiteral("not all of the text is shown"));
        // A screen reader reads the details (the path and the reason) before
        // the OK button, as they stand.
        if (!details.isEmpty() && box->detailedText().isEmpty()) {
            QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(box);
            int detailsAt = -1;
            int buttonsAt = -1;
            for (int i = 0; i < tree->childCount(); ++i) {
                QObject* object = tree->child(i)->object();
                if (object == box->findChild<QDialogButtonBox*>())
                    buttonsAt = i;
                const auto* label = qobject_cast<QLabel*>(object);
                if (label && label->text().remove(QChar(u'\u200B')) == details)
                    detailsAt = i;
            }
            if (detailsAt < 0 || buttonsAt < 0 || detailsAt > buttonsAt)
                problems.append(QStringLiteral("read in the order: details %1, buttons %2")
                                    .arg(detailsAt)
                                    .arg(buttonsAt));
        }
        const QRect frame = box->frameGeometry();
        if (!room.contains(frame))
            problems.append(QStringLiteral("off the screen: %1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height()));
        box->accept();
    });
    messages.showMessageWithDetails(text, QStringLiteral("警告"), details);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QVERIFY(looked);
}

void TestMessageBox::breakAnywhereOnlyBreaksLongRuns()
{
    const QChar zw(u'\u200B');
    // Words and Japanese text break where they do already.
    QCOMPARE(platform::breakAnywhere(QStringLiteral("理由: パスが見つかりません。")),
             QStringLiteral("理由: パスが見つかりません。"));
    QCOMPARE(platform::breakAnywhere(QStringLiteral("/tmp/short/name")), QStringLiteral("/tmp/short/name"));
    // A long name gets a place to break after each character, never inside
    // a surrogate pair; taking the breaks out gives the text back.
    const QString letterPair = QString::fromUcs4(U"\U0001D400"); // a letter, not an emoji
    const QString name = QString(20, u'x') + letterPair + QString(3, u'y');
    const QString broken = platform::breakAnywhere(name);
    QCOMPARE(QString(broken).remove(zw), name);
    QCOMPARE(broken.count(zw), 23);
    QVERIFY(broken.contains(letterPair));
}

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
