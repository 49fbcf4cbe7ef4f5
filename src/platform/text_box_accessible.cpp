// SPDX-License-Identifier: MIT
#include "platform/text_box.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

// What assistive technologies see of a text box (AT-SPI's Text and
// EditableText, UI Automation's text and value patterns). Qt's own line
// edit interface sets the text directly, past the lock and the limit; here
// every edit goes through TextBox::enterText, as typing does.
class TextBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        // The displayed text, not the stored one: under a password echo mode the mask characters
        // are handed out. characterCount() and the ranged text() read the same string, so offsets
        // agree.
        return kind == QAccessible::Value ? box()->displayText() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        // A new value is an entry over the whole range, so the old text gives way before the room
        // is counted: with a maximum of 5, "abcdefg" over "abc" leaves "abcde".
        if (kind == QAccessible::Value)
            box()->enterText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->locked();
        state.editable = !box()->locked();
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the exact base matters: with several bases each has its own address inside
        // the object, and the caller turns the void* straight back into the interface it asked
        // for.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Any other index, or no selection, leaves the empty range 0 to 0.
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    [[nodiscard]] int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection, so adding one replaces the present one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // Qt wants a start and a length, not an end: offsets 2 and 5 become start 2, length 3.
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        return box()->displayText().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override { return int(box()->displayText().size()); }
    [[nodiscard]] QRect characterRect(int offset) const override
    {
        QRect rect = box()->characterRect(offset);
        // Only the corner is mapped to the screen; moveTo() keeps the size.
        rect.moveTo(box()->mapToGlobal(rect.topLeft()));
        return rect;
    }
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The box keeps its cursor in view, so moving the cursor does the scrolling. The start
        // comes last, so the cursor rests there; a selection is lost on the way.
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    void deleteText(int startOffset, int endOffset) override { box()->enterText(startOffset, endOffset, {}); }
    // An empty range means nothing gives way: with a maximum of 5 and "abcd" in the box, inserting
    // "xyz" enters only "x".
    void insertText(int offset, const QString& text) override { box()->enterText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        box()->enterText(startOffset, endOffset, text);
    }

private:
    [[nodiscard]] TextBox* box() const { return static_cast<TextBox*>(widget()); }
};

QAccessibleInterface* textBoxInterface(const QString& className, QObject* object)
{
    // Qt asks with the object's class name, then with those of its base classes, so a subclass of
    // TextBox matches too. A null result passes the question on to other factories.
    if (className != QLatin1StringView(TextBox::staticMetaObject.className()) || !object ||
        !object->isWidgetType())
        return nullptr;
    // Qt's accessibility cache takes ownership of the new interface.
    return new TextBoxAccessible(static_cast<TextBox*>(object));
}

} // namespace

void TextBox::offerAccessibleInterface()
{
    // A local static is initialised once, so later calls register nothing; the bool exists only to
    // carry that.
    static const bool installed = [] {
        QAccessible::installFactory(textBoxInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace platform
