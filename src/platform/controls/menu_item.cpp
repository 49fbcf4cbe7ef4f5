// SPDX-License-Identifier: MIT
#include "platform/controls/menu_item.h"

namespace platform {

MenuItem::MenuItem(const QString& caption, QObject* parent)
    : QAction(caption, parent)
{
    // trigger() flips a checkable action before triggered is emitted; put the
    // mark back first so that only the handler decides it.
    connect(this, &QAction::triggered, this, [this] {
        setCheckMark(m_checkMark);
        emit Click();
    });
}

void MenuItem::setCheckMark(bool checked)
{
    m_checkMark = checked;
    // Only a checked item is checkable, so that styles draw no empty box
    // beside an item without a mark.
    setCheckable(checked);
    setChecked(checked);
}

} // namespace platform
