// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "creation/history.h"
#include "platform/base/failure.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/services/message_box.h"
#include "platform/system/directories.h"

namespace app {

void Form1::RemoveSelectedFolder()
{
    if (List1->listIndex() < 0) {
        m_services.messages.ShowMessage(chooseFolderToRemove(), warningTitle());
        return;
    }
    const QString path = List1->selectedText();
    try {
        // Only the folder that was made, as it was made: never one that a
        // link or a rename has put at its path since.
        platform::RemoveDirectory(path, m_history->madeIdentity(List1->listIndex()));
    } catch (const platform::Failure& failure) {
        // A folder removed or moved outside the program would leave its
        // entry listed for good: offer to drop it. For any other failure the
        // entry stays listed and selected, and the guard reports the failure.
        if (!platform::failedAsNotFound(failure) || !platform::nothingStandsAt(path))
            throw;
        // The answer is the user's last word: declined, the entry stays
        // listed and selected and nothing more is shown.
        if (!m_services.messages.askYesNo(QStringLiteral("フォルダが見つかりません。履歴から削除しますか？"),
                                          warningTitle()))
            return;
    }
    List1->RemoveItem(List1->listIndex());
}

void Form1::undoHistorySeries()
{
    const creation::SeriesUndo undo = creation::undoSeries(*m_history, List1->listIndex());
    if (!undo.left.isEmpty())
        m_services.messages.showMessageWithDetails(undo.message(), warningTitle(), undo.details());
}

} // namespace app
