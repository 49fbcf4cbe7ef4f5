#pragma once

#include "platform/colours.h"

#include <QLineEdit>

namespace platform {

// A one-line text box. Locked means no typing, while code may still write the
// text. The maximum length limits what the user types, never what code sets.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    void setLocked(bool locked) { setReadOnly(locked); }
    [[nodiscard]] bool locked() const { return isReadOnly(); }

    void setBackColour(ColourValue colour);
    [[nodiscard]] ColourValue backColour() const { return m_backColour; }
    void setForeColour(ColourValue colour);

    // 0 means no limit.
    void setMaxTypedLength(int length) { m_maxTypedLength = length; }
    [[nodiscard]] int maxTypedLength() const { return m_maxTypedLength; }

signals:
    // Raised for each typed character before the box handles it, with the
    // character code (13 for Enter). The key is never consumed.
    void KeyPress(int code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] bool wouldExceedLimit(qsizetype inserted) const;
    void applyColours();

    ColourValue m_backColour = kWhite;
    ColourValue m_foreColour = 0x80000008;
    int m_maxTypedLength = 0;
};

} // namespace platform
