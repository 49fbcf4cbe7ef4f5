// SPDX-License-Identifier: MIT
#include "platform/text_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace platform {

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{
    offerAccessibleInterface();
    applyColours();
}

void TextBox::enterText(int start, int end, const QString& incoming)
{
    if (isReadOnly())
        return;
    const int length = int(text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    const QString fitted = fitting(incoming, end - start);
    // As a refused key: when nothing fits, nothing changes.
    if (fitted.isEmpty() && !incoming.isEmpty())
        return;
    if (end > start) {
        setSelection(start, end - start);
    } else {
        deselect();
        setCursorPosition(start);
    }
    insert(fitted);
}

QRect TextBox::characterRect(int offset) const
{
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size())
        return {};
    // From the cursor, which QLineEdit places after its scrolling.
    const QFontMetrics metrics = fontMetrics();
    const int x = cursorRect().center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    return QRect(x, cursorRect().top(), metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
}

void TextBox::setBackColour(ColourValue colour)
{
    m_backColour = colour;
    applyColours();
}

void TextBox::setForeColour(ColourValue colour)
{
    m_foreColour = colour;
    applyColours();
}

void TextBox::setKeepsSelection(bool keeps)
{
    m_keepsSelection = keeps;
    applyColours();
}

void TextBox::applyColours()
{
    QPalette p = palette();
    const QColor back = resolveColour(m_backColour);
    const QColor fore = resolveColour(m_foreColour);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::Text, fore);
    }
    if (m_keepsSelection) {
        // A kept selection without the focus is drawn as in an inactive
        // window, so it does not look like the place where typing goes.
        const QPalette system = QApplication::palette(this);
        const bool focused = hasFocus();
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
                p.setColor(group, role, system.color(focused ? group : QPalette::Inactive, role));
    }
    setPalette(p);
}

void TextBox::changeEvent(QEvent* event)
{
    // System colours follow a change of the desktop's colour scheme.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    QLineEdit::changeEvent(event);
}

QString TextBox::fitting(const QString& incoming, qsizetype replaced) const
{
    if (m_maxTypedLength <= 0)
        return incoming;
    const qsizetype room = m_maxTypedLength - (text().size() - replaced);
    qsizetype taken = 0;
    while (taken < incoming.size()) {
        const bool pair = incoming.at(taken).isHighSurrogate() && taken + 1 < incoming.size() &&
                          incoming.at(taken + 1).isLowSurrogate();
        const qsizetype next = taken + (pair ? 2 : 1);
        if (next > room)
            break;
        taken = next;
    }
    return incoming.left(taken);
}

void TextBox::pasteFitting(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    const QString fitted = fitting(clip, selectedText().size());
    // As a refused key: when nothing fits, nothing changes.
    if (fitted.isEmpty() && !clip.isEmpty())
        return;
    if (!fitted.isEmpty() || hasSelectedText())
        insert(fitted);
}

bool TextBox::handedOver(QClipboard::Mode mode)
{
    if (!m_handsOverLines || isReadOnly())
        return false;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    // One cell copied from a spreadsheet ends in a line break: still one line.
    QStringView lines(clip);
    if (lines.endsWith(u"\r\n"))
        lines.chop(2);
    else if (lines.endsWith(u'\n') || lines.endsWith(u'\r'))
        lines.chop(1);
    if (!lines.contains(u'\n') && !lines.contains(u'\r'))
        return false;
    emit multiLinePasted(clip);
    return true;
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                               event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        if (handedOver(selection ? QClipboard::Selection : QClipboard::Clipboard)) {
            event->accept();
            return;
        }
        if (!limited()) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // Ctrl+Shift+Insert pastes the selection where there is one, as
        // QLineEdit does on X11.
        pasteFitting(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1)
        emit KeyPress(int(typed.at(0).unicode()));
    const bool printable = !typed.isEmpty() && typed.at(0).unicode() >= 0x20 && typed.at(0).unicode() != 0x7F;
    if (printable && limited()) {
        const QString fitted = fitting(typed, selectedText().size());
        if (fitted.isEmpty())
            return;
        if (fitted.size() != typed.size()) {
            QKeyEvent shortened(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                                event->nativeVirtualKey(), event->nativeModifiers(), fitted,
                                event->isAutoRepeat(), ushort(event->count()));
            QLineEdit::keyPressEvent(&shortened);
            event->setAccepted(shortened.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!limited()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The preedit goes through whole; only the commit is cut to the room
    // left. QLineEdit takes the selection away as a composition starts:
    // remember it, to give it back if nothing is entered after all.
    if (m_composedOverStart < 0 && !event->preeditString().isEmpty() && hasSelectedText()) {
        m_composedOverStart = selectionStart();
        m_composedOver = selectedText();
    }
    const qsizetype replaced = selectedText().size() + event->replacementLength();
    const QString fitted = fitting(event->commitString(), replaced);
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fitted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());

    if (!fitted.isEmpty()) {
        m_composedOverStart = -1;
        m_composedOver.clear();
    } else if (event->preeditString().isEmpty() && m_composedOverStart >= 0) {
        const int start = m_composedOverStart;
        const QString old = m_composedOver;
        m_composedOverStart = -1;
        m_composedOver.clear();
        if (start <= text().size()) {
            setCursorPosition(start);
            insert(old);
            setSelection(start, int(old.size()));
        }
    }
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImMaximumTextLength && m_maxTypedLength > 0)
        return m_maxTypedLength;
    return QLineEdit::inputMethodQuery(query);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's own 「貼り付け」 pastes all of the clipboard. Qt names the
    // action only from 6.5 on; before, its text (in Qt's own translation)
    // tells it.
    for (QAction* action : menu->actions()) {
        const bool paste = action->objectName() == u"edit-paste" ||
                           action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
        if (paste && (limited() || m_handsOverLines)) {
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                if (!handedOver(QClipboard::Clipboard))
                    pasteFitting(QClipboard::Clipboard);
            });
        }
    }
    menu->popup(event->globalPos());
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection on X11.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        handedOver(QClipboard::Selection)) {
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton && limited() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFitting(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::keepTheSource(QDropEvent* event)
{
    // A drag from within the program (text moved inside a field) has a
    // source and keeps QLineEdit's move.
    if (!event->isAccepted() || event->source() || event->dropAction() != Qt::MoveAction)
        return;
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (event->possibleActions() & action) {
            event->setDropAction(action);
            event->accept();
            return;
        }
    }
    event->ignore();
}

void TextBox::dragEnterEvent(QDragEnterEvent* event)
{
    QLineEdit::dragEnterEvent(event);
    keepTheSource(event);
}

void TextBox::dragMoveEvent(QDragMoveEvent* event)
{
    QLineEdit::dragMoveEvent(event);
    keepTheSource(event);
}

void TextBox::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    // Decided before QLineEdit inserts anything: a move-only drag from
    // another program is refused whole.
    if (!event->source() && !(event->possibleActions() & (Qt::CopyAction | Qt::LinkAction))) {
        event->ignore();
        return;
    }
    if (!limited() || !mime || !mime->hasText()) {
        QLineEdit::dropEvent(event);
        keepTheSource(event);
        return;
    }
    // A drop inserts at the place it lands and replaces nothing.
    const QString fitted = fitting(mime->text(), 0);
    if (fitted.isEmpty()) {
        event->ignore();
        return;
    }
    QMimeData cut;
    cut.setText(fitted);
    QDropEvent shortened(event->position(), event->possibleActions(), &cut, event->buttons(),
                         event->modifiers(), event->type());
    shortened.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&shortened);
    event->setDropAction(shortened.dropAction());
    event->setAccepted(shortened.isAccepted());
    keepTheSource(event);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_keepsSelection)
        applyColours();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    m_composedOverStart = -1;
    m_composedOver.clear();
    if (!m_keepsSelection) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // QLineEdit drops the selection here; put it back as it was.
    const int start = selectionStart();
    const int length = selectionLength();
    const bool cursorAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(event);
    if (length > 0 && !hasSelectedText()) {
        if (cursorAtStart)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    }
    applyColours();
}

} // namespace platform
