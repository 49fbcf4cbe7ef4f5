// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

namespace platform {

// The modal message boxes. Tests put a recording fake here.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    // One OK button; returns when the box has been closed.
    virtual void ShowMessage(const QString& text, const QString& title) = 0;
    // The same box with details under the message, which stays first and
    // unchanged.
    virtual void showMessageWithDetails(const QString& text, const QString& title,
                                        const QString& details) = 0;
    // Yes and No; true for Yes.
    [[nodiscard]] virtual bool askYesNo(const QString& text, const QString& title) = 0;
};

// The text with a zero-width place to break after each character of the
// runs that have nowhere to break otherwise (paths, long names), so that a
// box wraps them within its width rather than cutting them at its edge.
[[nodiscard]] QString breakAnywhere(const QString& text);

// Shows its texts as plain text, long paths wrapped, within the screen.
class QtMessageBox final : public MessageBox {
public:
    explicit QtMessageBox(QWidget* owner = nullptr)
        : m_owner(owner)
    {
    }
    void setOwner(QWidget* owner) { m_owner = owner; }
    void ShowMessage(const QString& text, const QString& title) override;
    void showMessageWithDetails(const QString& text, const QString& title, const QString& details) override;
    [[nodiscard]] bool askYesNo(const QString& text, const QString& title) override;

private:
    QWidget* m_owner;
};

} // namespace platform
