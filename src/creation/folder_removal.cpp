// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "platform/directories.h"
#include "platform/failure.h"
#include "platform/message_box.h"
#include "platform/sorted_list_box.h"

namespace {

// Beyond so many, the report of an undone series names only how many more.
constexpr qsizetype kListedLeftovers = 10;

} // namespace

void Form1::RemoveSelectedFolder()
{
    if (List1->listIndex() < 0) {
        m_services.messages.ShowMessage(texts::chooseFolderToRemove(), texts::warningTitle());
        return;
    }
    const QString path = List1->selectedText();
    try {
        // Only the folder that was made, as it was made: never one that a
        // link or a rename has put at its path since.
        platform::RemoveDirectory(path, madeIdentity(List1->listIndex()));
    } catch (const platform::Failure& failure) {
        // A folder removed or moved outside the program would leave its
        // entry listed for good: offer to drop it. For any other failure the
        // entry stays listed and selected, and the guard reports the failure.
        if (!platform::failedAsNotFound(failure) || !platform::nothingStandsAt(path))
            throw;
        // The answer is the user's last word: declined, the entry stays
        // listed and selected and nothing more is shown.
        if (!m_services.messages.askYesNo(QStringLiteral("フォルダが見つかりません。履歴から削除しますか？"),
                                          texts::warningTitle()))
            return;
    }
    List1->RemoveItem(List1->listIndex());
}

platform::FolderIdentity Form1::madeIdentity(int index) const
{
    // A path listed twice names a folder removed outside the program and
    // made again: whichever of its entries made the folder that stands there
    // now, it is a folder this window made.
    const QString path = List1->entry(index);
    const platform::FolderIdentity there = platform::folderIdentityAt(path);
    for (int other = 0; there.known && other < List1->listCount(); ++other) {
        if (List1->identityOf(other) == there && List1->entry(other) == path)
            return there;
    }
    return List1->identityOf(index);
}

void Form1::undoHistorySeries()
{
    const int selected = List1->listIndex();
    if (selected < 0)
        return;
    QList<int> removed;
    QStringList left;
    // Last made first, so that nothing made later stands in the way.
    for (const int index : List1->seriesIndexes(List1->seriesOf(selected))) {
        const QString path = List1->entry(index);
        try {
            platform::RemoveDirectory(path, madeIdentity(index));
            removed.append(index);
        } catch (const platform::Failure& failure) {
            left.append(path + QStringLiteral("\n  ") + failure.reason());
        }
    }
    List1->removeItems(removed);
    if (left.isEmpty())
        return;
    const qsizetype count = left.size();
    if (count > kListedLeftovers) {
        left.resize(kListedLeftovers);
        left.append(QStringLiteral("ほか %1 個").arg(count - kListedLeftovers));
    }
    m_services.messages.showMessageWithDetails(
        QStringLiteral("%1 個のフォルダは削除できませんでした。").arg(count), texts::warningTitle(),
        left.join(u'\n'));
}
