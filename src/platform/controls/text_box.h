// SPDX-License-Identifier: MIT
#pragma once

#include "platform/controls/colours.h"

#include <QClipboard>
#include <QLineEdit>

namespace platform {

// The character code that KeyPress gives the Enter key (carriage return).
inline constexpr int kEnterKeyCode = 13;

// A one-line text box. Locked means no typing, while code may still write the
// text. The maximum length limits what the user enters, never what code sets.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    void setLocked(bool locked) { setReadOnly(locked); }
    [[nodiscard]] bool locked() const { return isReadOnly(); }

    void setBackColour(ColourValue colour);
    [[nodiscard]] ColourValue backColour() const { return m_backColour; }
    void setForeColour(ColourValue colour);

    // In UTF-16 units, as a limited edit control counts; 0 means no limit.
    // Every way text enters counts: typing, pasting (keys, context menu,
    // middle click), drag and drop, input methods. What does not fit is cut
    // off, character by character, never inside a surrogate pair.
    void setMaxTypedLength(int length) { m_maxTypedLength = length; }
    [[nodiscard]] int maxTypedLength() const { return m_maxTypedLength; }

    // The selection stays, and stays drawn, when the box loses the focus.
    void setKeepsSelection(bool keeps);
    [[nodiscard]] bool keepsSelection() const { return m_keepsSelection; }

    // Replaces the units from `start` to `end` with `incoming` as the user
    // enters text, not as code sets it: nothing while locked, and only what
    // fits the maximum length (nothing at all when nothing fits). The way in
    // for assistive technologies, which would otherwise set the text past
    // both.
    void enterText(int start, int end, const QString& incoming);
    // Where the character at `offset` is drawn, in the box's coordinates.
    [[nodiscard]] QRect characterRect(int offset) const;
    // A paste of more than one line is handed over (multiLinePasted) instead
    // of entering the box, whose text stays as it is.
    void setHandsOverLines(bool handsOver) { m_handsOverLines = handsOver; }

    using QLineEdit::inputMethodQuery;
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // Raised for each typed character before the box handles it, with the
    // character code (kEnterKeyCode for Enter). The key is never consumed.
    void KeyPress(int code);
    // A paste of text with more than one line, which the box did not take.
    void multiLinePasted(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Puts TextBox's own interface for assistive technologies in place of
    // Qt's, once per program.
    static void offerAccessibleInterface();
    [[nodiscard]] bool limited() const { return m_maxTypedLength > 0 && !isReadOnly(); }
    // The start of `incoming` that fits in the room the limit leaves once
    // `replaced` units of the text have given way.
    [[nodiscard]] QString fitting(const QString& incoming, qsizetype replaced) const;
    void pasteFitting(QClipboard::Mode mode);
    // Another program's drag is taken as a copy, or else a link, never a
    // move: the source would delete what it thinks was moved.
    static void keepTheSource(QDropEvent* event);
    // Whether the clipboard's text was handed over as lines.
    bool handedOver(QClipboard::Mode mode);
    void applyColours();

    ColourValue m_backColour = kWhite;
    ColourValue m_foreColour = kSystemWindowText;
    int m_maxTypedLength = 0;
    bool m_keepsSelection = false;
    bool m_handsOverLines = false;
    // The selected text that a starting composition took away, given back
    // when the composition ends without a commit.
    QString m_composedOver;
    int m_composedOverStart = -1;
};

} // namespace platform
