// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "platform/controls/sorted_list_box.h"
#include "platform/services/desktop.h"
#include "platform/system/dir_listing.h"

#include <QDir>
#include <QMenu>

namespace app {

void Form1::buildHistoryMenu()
{
    m_historyMenu = new QMenu(List1);
    m_historyMenu->setObjectName(QStringLiteral("historyMenu"));
    m_openHistoryFolder = m_historyMenu->addAction(QStringLiteral("フォルダを開く"));
    m_openHistoryFolder->setObjectName(QStringLiteral("openHistoryFolder"));
    m_copyHistoryPath = m_historyMenu->addAction(QStringLiteral("パスをコピー"));
    m_copyHistoryPath->setObjectName(QStringLiteral("copyHistoryPath"));
    // Apart from the harmless two, as it removes folders.
    m_historyMenu->addSeparator();
    m_undoHistorySeries = m_historyMenu->addAction(QStringLiteral("この一括作成をすべて取り消す"));
    m_undoHistorySeries->setObjectName(QStringLiteral("undoHistorySeries"));
}

void Form1::openHistoryFolder()
{
    const QString entry = List1->selectedText();
    if (entry.isEmpty())
        return;
    // A destination typed without a root is joined as typed, so the entry
    // may be relative ("relativex"): it names a folder in the working
    // directory, which the program never changes, so the folder it was in
    // when it made it. The desktop is handed that folder's full path.
    const QString path = QDir::toNativeSeparators(QDir::current().absoluteFilePath(entry));
    // A folder that has gone would leave the file manager to complain, or
    // do nothing at all: say so here, with the system's reason.
    platform::requireListable(path);
    m_services.desktop->openFolder(path);
}

void Form1::copyHistoryPath()
{
    const QString path = List1->selectedText();
    if (!path.isEmpty())
        platform::copyToClipboard(path);
}

} // namespace app
