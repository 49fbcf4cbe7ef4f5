// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "creation/history.h"
#include "platform/base/failure.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/services/message_box.h"
#include "platform/system/directories.h"

void Form1::RemoveSelectedFolder()
{
    if (List1->listIndex() < 0) {
        m_services.messages.ShowMessage(texts::chooseFolderToRemove(), texts::warningTitle());
        return;
    }
    const QString path = List1->selectedText();
    try {
        platform::RemoveDirectory(path);
    } catch (const platform::Failure& failure) {
        // A folder removed or moved outside the program would leave its
        // entry listed for good: offer to drop it. Declined, or for any
        // other failure, the entry stays listed and selected, and the guard
        // reports the failure.
        if (!platform::failedAsNotFound(failure) || !platform::nothingStandsAt(path) ||
            !m_services.messages.askYesNo(QStringLiteral("フォルダが見つかりません。履歴から削除しますか？"),
                                          texts::warningTitle()))
            throw;
    }
    List1->RemoveItem(List1->listIndex());
}

void Form1::undoHistorySeries()
{
    const creation::SeriesUndo undo = creation::undoSeries(*m_history, List1->listIndex());
    if (!undo.left.isEmpty())
        m_services.messages.showMessageWithDetails(undo.message(), texts::warningTitle(), undo.details());
}
