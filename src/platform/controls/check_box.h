// SPDX-License-Identifier: MIT
#pragma once

#include <QCheckBox>

namespace platform {

// A check box whose value is 0 (clear), 1 (checked) or 2 (grey). A user's
// click toggles between 0 and 1. Code that assigns a different value raises
// Click before setValue returns; the same value raises nothing.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    [[nodiscard]] int value() const;
    void setValue(int value);

signals:
    void Click();

protected:
    void nextCheckState() override;
};

} // namespace platform
