#include "platform/text_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace platform {

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{
    applyColours();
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

void TextBox::applyColours()
{
    QPalette p = palette();
    const QColor back = resolveColour(m_backColour);
    const QColor fore = resolveColour(m_foreColour);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::Text, fore);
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

bool TextBox::wouldExceedLimit(qsizetype inserted) const
{
    if (m_maxTypedLength <= 0 || inserted <= 0)
        return false;
    const qsizetype kept = text().size() - selectedText().size();
    return kept + inserted > m_maxTypedLength;
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() == 1 && !event->matches(QKeySequence::Paste)) {
        const char16_t code = typed.at(0).unicode();
        emit KeyPress(int(code));
        if (code >= 0x20 && code != 0x7F && !isReadOnly() && wouldExceedLimit(1))
            return;
    } else if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (wouldExceedLimit(pasted.size()))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && wouldExceedLimit(event->commitString().size())) {
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace platform
