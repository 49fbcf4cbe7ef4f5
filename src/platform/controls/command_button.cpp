// SPDX-License-Identifier: MIT
#include "platform/controls/command_button.h"

#include <QKeyEvent>

namespace platform {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // Not a default button: a default button would reserve room for its
    // indicator and shrink the caption's place below the designed size.
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // One press, one click: a held key must not repeat a command such as
    // making folders.
    if (!event->isAutoRepeat())
        click();
}

} // namespace platform
