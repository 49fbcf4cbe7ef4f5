/*
 * Builds a warning box on the stack and runs it in a nested event loop.
 */
#include "platform/message_box.h"

#include <QMessageBox>

namespace platform {

void QtMessageBox::ShowMessage(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, m_owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

} // namespace platform
