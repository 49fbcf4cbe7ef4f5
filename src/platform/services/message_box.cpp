// SPDX-License-Identifier: MIT
#include "platform/services/message_box.h"

#include <QMessageBox>

namespace platform {

void QtMessageBox::ShowMessage(const QString& text, const QString& title)
{
    showMessageWithDetails(text, title, QString());
}

void QtMessageBox::showMessageWithDetails(const QString& text, const QString& title, const QString& details)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, m_owner);
    box.setObjectName(QStringLiteral("messageBox"));
    // The informative text stands under the message in a smaller font.
    if (!details.isEmpty())
        box.setInformativeText(details);
    box.exec();
}

bool QtMessageBox::askYesNo(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_owner);
    box.setObjectName(QStringLiteral("questionBox"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace platform
