// SPDX-License-Identifier: MIT
#pragma once

#include <QAction>

namespace platform {

// A menu item whose check mark belongs to the code: choosing the item raises
// Click and leaves the mark as it was, so that only the handler changes it.
class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(const QString& caption, QObject* parent);

    void setCheckMark(bool checked);
    [[nodiscard]] bool checkMark() const { return m_checkMark; }

signals:
    void Click();

private:
    bool m_checkMark = false;
};

} // namespace platform
