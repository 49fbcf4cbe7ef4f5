// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "platform/base/failure.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/services/desktop.h"
#include "platform/system/dir_listing.h"
#include "platform/system/disk_access.h"

#include <QDir>
#include <QMenu>
#include <QTimer>

#include <memory>
#include <utility>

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
    // do nothing at all: say so here, with the system's reason. Asked
    // through the door: a server that answers within the wait gives that
    // at once; a slower one within kNoAnswer opens the folder (or says why
    // not) once it answers; past that 「応答がありません。」 is said, and the
    // late answer is dropped.
    const auto listable = platform::disk::ask(path, [path] { platform::requireListable(path); });
    if (listable.wait()) {
        listable.get();
        m_services.desktop->openFolder(path);
        return;
    }
    const auto settled = std::make_shared<bool>(false);
    listable.whenAnswered(this, [this, path, settled](const platform::disk::Answer<void>& answer) {
        if (std::exchange(*settled, true))
            return;
        try {
            answer.get();
            m_services.desktop->openFolder(path);
        } catch (const platform::Failure& failure) {
            reportFailure(failure);
        }
    });
    QTimer::singleShot(platform::disk::kNoAnswer, this, [this, path, settled] {
        if (!std::exchange(*settled, true))
            reportFailure(platform::Failure(platform::listingFailed(), path, noAnswer()));
    });
}

void Form1::copyHistoryPath()
{
    const QString path = List1->selectedText();
    if (!path.isEmpty())
        platform::copyToClipboard(path);
}

} // namespace app
