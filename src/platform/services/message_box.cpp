// SPDX-License-Identifier: MIT
#include "platform/services/message_box.h"

#include "platform/services/on_screen.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

constexpr QChar kBreak(u'\u200B');

// Longer runs with nowhere to break in them get a place to break after each
// character; words and Japanese text keep breaking where they do.
constexpr qsizetype kLongestUnbroken = 16;

// A message box whose texts are plain text whatever they hold (a folder
// named "<u>x</u>" is shown as it is named), and whose long paths wrap
// inside the screen rather than being cut at its edge.
class PlainMessageBox final : public QMessageBox {
public:
    PlainMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                    QWidget* owner, const QString& details)
        : QMessageBox(icon, title, QString(), buttons, owner)
        , m_shown{breakAnywhere(text), breakAnywhere(details)}
    {
        setText(m_shown[0]);
        // Details that would not fit on the screen even at its full width
        // (ten long paths on a small screen) go into the box's scrolling
        // details instead, whole, behind Qt's own 「詳細を表示...」 button.
        if (fitsTheScreen(text + QStringLiteral("\n\n") + details, owner))
            showDetailsBeforeTheButtons();
        else
            setDetailedText(details);
        for (QLabel* label : findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        QClipboard* clipboard = QGuiApplication::clipboard();
        connect(clipboard, &QClipboard::dataChanged, this,
                [this] { unbreakClipboard(QClipboard::Clipboard); });
        connect(clipboard, &QClipboard::selectionChanged, this,
                [this] { unbreakClipboard(QClipboard::Selection); });
    }

protected:
    bool event(QEvent* event) override
    {
        // QMessageBox sizes itself anew as it shows and on each layout
        // request; the screen's room is looked at after that.
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            fitTheScreen();
        return handled;
    }

private:
    // The details under the message. QMessageBox makes their label last,
    // after its buttons, so a screen reader would read the path and the
    // reason after OK: the label goes before the buttons among the box's
    // children, the order of its accessible tree.
    void showDetailsBeforeTheButtons()
    {
        setInformativeText(m_shown[1]);
        auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        for (QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (buttons && label->text() == m_shown[1])
                label->stackUnder(buttons);
        }
    }

    // Takes what breakAnywhere added out of what the user copies from the
    // box: a part of its texts, or the whole box with them (Ctrl+C on
    // Windows), never another program's text.
    void unbreakClipboard(QClipboard::Mode mode) const
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString copied = clipboard->text(mode);
        if (!copied.contains(kBreak))
            return;
        const bool ours =
            std::any_of(std::begin(m_shown), std::end(m_shown), [&copied](const QString& shown) {
                return !shown.isEmpty() && (shown.contains(copied) || copied.contains(shown));
            });
        if (ours)
            clipboard->setText(QString(copied).remove(kBreak), mode);
    }

    [[nodiscard]] bool fitsTheScreen(const QString& text, const QWidget* owner) const
    {
        const QScreen* shownOn = owner ? owner->screen() : QGuiApplication::primaryScreen();
        if (!shownOn)
            return true;
        const QRect room = shownOn->availableGeometry();
        // The icon, the margins and the buttons take about a quarter.
        const QRect lines = fontMetrics().boundingRect(QRect(0, 0, room.width() * 3 / 4, room.height() * 8),
                                                       Qt::TextWrapAnywhere, text);
        return lines.height() <= room.height() * 3 / 4;
    }

    // A box taller than the screen is made wider, up to the screen's width,
    // so that the lines get fewer, and is kept on the screen.
    void fitTheScreen()
    {
        const QScreen* shownOn = screen();
        QLayout* grid = layout();
        if (!shownOn || !grid || !grid->hasHeightForWidth())
            return;
        const QRect room = shownOn->availableGeometry();
        const QSize border = frameGeometry().size() - size();
        const int roomHeight = room.height() - border.height();
        const int roomWidth = room.width() - border.width();
        if (height() > roomHeight && width() < roomWidth) {
            int narrow = width();
            int wide = roomWidth;
            while (narrow + 8 < wide) {
                const int middle = (narrow + wide) / 2;
                if (grid->totalHeightForWidth(middle) > roomHeight)
                    narrow = middle;
                else
                    wide = middle;
            }
            setFixedSize(wide, grid->totalHeightForWidth(wide));
        }
        keepOnScreen(*this);
    }

    QString m_shown[2]; // the text and the details, with their breaks
};

} // namespace

QString breakAnywhere(const QString& text)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = lines.toNextBoundary();
        if (to < 0)
            to = text.size();
        const QString run = text.mid(from, to - from);
        if (run.size() <= kLongestUnbroken) {
            result += run;
        } else {
            // After each character, never inside a pair or before a mark.
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
            qsizetype start = 0;
            for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
                result += QStringView(run).sliced(start, end - start);
                if (end < run.size())
                    result += kBreak;
                start = end;
            }
        }
        from = to;
    }
    return result;
}

void QtMessageBox::ShowMessage(const QString& text, const QString& title)
{
    showMessageWithDetails(text, title, QString());
}

void QtMessageBox::showMessageWithDetails(const QString& text, const QString& title, const QString& details)
{
    // The details stand under the message, as its informative text in a
    // smaller font.
    PlainMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, m_owner, details);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

bool QtMessageBox::askYesNo(const QString& text, const QString& title)
{
    PlainMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_owner,
                        QString());
    box.setObjectName(QStringLiteral("questionBox"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace platform
