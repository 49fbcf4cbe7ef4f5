// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace platform {

// A command button. Space and, as on Windows, Return and the
// keypad's Enter press it when it has the focus; outside a dialog Qt's own
// button takes only Space.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
