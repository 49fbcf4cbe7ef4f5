#pragma once

class QString;
class QWidget;

namespace platform {

// The modal message box with one OK button. Tests put a recording fake here.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Returns when the box has been closed.
    virtual void ShowMessage(const QString& text, const QString& title) = 0;
};

class QtMessageBox final : public MessageBox {
public:
    explicit QtMessageBox(QWidget* owner = nullptr)
        : m_owner(owner)
    {
    }
    void setOwner(QWidget* owner) { m_owner = owner; }
    void ShowMessage(const QString& text, const QString& title) override;

private:
    QWidget* m_owner;
};

} // namespace platform
