// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "creation/history.h"
#include "platform/base/failure.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/services/message_box.h"
#include "platform/services/series_progress.h"
#include "platform/system/directories.h"
#include "platform/system/disk_access.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// What one removal found, told from its worker.
struct Removed {
    std::optional<platform::Failure> failure;
    // Not found, and nothing at all stands at the path.
    bool nothingThere = false;
};

// The progress of removals, up while it lives.
struct RemovalProgress {
    RemovalProgress(platform::SeriesProgress& shown, QWidget* owner, double total)
        : progress(shown)
    {
        progress.begin(owner, total);
        progress.describe(QStringLiteral("フォルダを削除しています…"));
    }
    ~RemovalProgress() { progress.end(); }
    RemovalProgress(const RemovalProgress&) = delete;
    RemovalProgress& operator=(const RemovalProgress&) = delete;
    platform::SeriesProgress& progress;
};

} // namespace

namespace app {

void Form1::RemoveSelectedFolder()
{
    namespace disk = platform::disk;
    if (List1->listIndex() < 0) {
        m_services.messages.ShowMessage(chooseFolderToRemove(), warningTitle());
        return;
    }
    const QString path = List1->selectedText();
    // Only the folder that was made, as it was made: never one that a link
    // or a rename has put at its path since.
    const QList<platform::FolderIdentity> made = m_history->identitiesAt(List1->listIndex());
    const auto answer = disk::ask(path, [path, made] {
        Removed removed;
        try {
            platform::RemoveDirectory(path, creation::madeIdentityAmong(path, made));
        } catch (const platform::Failure& failure) {
            removed.failure = failure;
            removed.nothingThere = platform::failedAsNotFound(failure) && platform::nothingStandsAt(path);
        }
        return removed;
    });
    if (!answer.wait(disk::kWaitBeforeShowing)) {
        // The server does not answer: the progress shows the wait, and a
        // close request waits for the handler's end.
        const LongRun longRun(*this);
        const RemovalProgress shown(*m_services.progress, this, 1);
        platform::SeriesProgress& progress = shown.progress;
        constexpr std::chrono::milliseconds kLook{50};
        while (!answer.wait(kLook)) {
            if (progress.waiting(path) && !closeRequested())
                continue;
            // Removed late, the folder's entry goes then.
            answer.whenAnswered(m_history, [history = m_history, path,
                                            own = made.first()](const disk::Answer<Removed>& late) {
                if (late.get().failure)
                    return;
                for (int row = 0; row < history->rowCount(); ++row) {
                    if (history->textAt(row) == path && history->identityOf(row) == own) {
                        history->removeRowsAt({row});
                        return;
                    }
                }
            });
            return;
        }
    }
    const Removed removed = answer.get();
    if (removed.failure) {
        // A folder removed or moved outside the program would leave its
        // entry listed for good: offer to drop it. For any other failure the
        // entry stays listed and selected, and the guard reports the failure.
        if (!removed.nothingThere)
            throw *removed.failure;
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
    namespace disk = platform::disk;
    using Results = QList<std::optional<platform::Failure>>;
    const creation::SeriesRemoval removal = creation::seriesRemoval(*m_history, List1->listIndex());
    if (removal.folders.isEmpty())
        return;
    // The removals run on the worker of the destination's volume; the
    // window follows them, and may stop them, between folders.
    auto done = std::make_shared<std::atomic<qsizetype>>(0);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    const auto answer = disk::ask(removal.folders.first().path, [removal, done, stop] {
        return creation::removeSeriesFolders(removal, [&done, &stop](qsizetype count) {
            done->store(count);
            return !stop->load();
        });
    });
    if (!answer.wait(disk::kWaitBeforeShowing)) {
        // A long undo, or a server that does not answer: the progress, with
        // 中止, and a close request waits for the handler's end.
        const LongRun longRun(*this);
        const RemovalProgress shown(*m_services.progress, this, double(removal.folders.size()));
        platform::SeriesProgress& progress = shown.progress;
        qsizetype seen = -1;
        QElapsedTimer still;
        constexpr std::chrono::milliseconds kLook{50};
        while (!answer.wait(kLook)) {
            const qsizetype count = done->load();
            if (count != seen) {
                seen = count;
                still.start();
            }
            const bool goOn =
                still.elapsed() < disk::kWait.count()
                    ? progress.advance(double(count))
                    : progress.waiting(removal.folders[std::min(count, removal.folders.size() - 1)].path);
            if (!goOn || closeRequested()) {
                stop->store(true);
                break;
            }
        }
        if (!answer.wait()) {
            // The folder being removed goes when its server answers, and
            // its entry then.
            answer.whenAnswered(m_history, [history = m_history, removal](const disk::Answer<Results>& late) {
                (void)creation::finishRemoval(*history, removal, late.get());
            });
            return;
        }
    }
    const creation::SeriesUndo undo = creation::finishRemoval(*m_history, removal, answer.get());
    if (!undo.left.isEmpty())
        m_services.messages.showMessageWithDetails(undo.message(), warningTitle(), undo.details());
}

} // namespace app
