// SPDX-License-Identifier: MIT
#include "creation/folder_run.h"

#include "creation/creation_plan.h"
#include "creation/creation_preview.h"
#include "creation/folder_list.h"
#include "platform/system/directories.h"
#include "platform/system/folder_maker.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace creation {

namespace {

// The long run's seams, begun in this order and ended in the reverse: the
// stop request is heard over the whole run, and the held entries are merged
// once the progress has gone.
class LongRun {
public:
    LongRun(const RunSeams& seams, double steps)
        : m_seams(seams)
    {
        m_seams.stop.startListening();
        m_seams.history.holdBack();
        m_seams.progress.begin(steps);
    }
    ~LongRun()
    {
        m_seams.progress.end();
        m_seams.history.mergeHeld();
        m_seams.stop.stopListening();
    }
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

private:
    const RunSeams& m_seams;
};

using Made = std::optional<platform::FolderIdentity>;
using MadeAnswer = platform::disk::Answer<Made>;

// Waits for the folder at `path` being made on its volume's worker (its
// identity, or nothing for a folder that stood already); past the bound the
// progress shows the wait (begun here for a single folder) until the disk
// answers or the user stops. Answers whether it was made, and how; nothing
// when stopped, and then the history lists the folder should it be made
// late.
// The progress opens within the window's bound, not after it.
constexpr std::chrono::milliseconds kFirstWait = platform::disk::kWaitBeforeShowing;

std::optional<Made> waitForMade(const MadeAnswer& answer, const QString& path, const RunSeams& seams,
                                bool longRun, std::chrono::milliseconds firstWait = kFirstWait)
{
    if (answer.wait(firstWait))
        return answer.get();
    std::optional<LongRun> ownRun;
    if (!longRun)
        ownRun.emplace(seams, 1);
    // The progress is shown at once, then asked again every look, so that
    // the window's thread never goes longer than a look without its events.
    constexpr std::chrono::milliseconds kLook{50};
    do {
        if (!seams.progress.waiting(path) || seams.stop.stopRequested()) {
            seams.history.addWhenMade(answer, path);
            return std::nullopt;
        }
    } while (!answer.wait(kLook));
    return answer.get();
}

// One folder of a long run: its path, and how its volume's worker makes it.
struct Folder {
    QString path;
    std::function<Made()> make;
};

// The folders of a long run, made on the worker while the window's thread
// lists them. The first ones go to the worker one at a time, each once the
// progress and the stop request have been asked, so that a short run stops
// exactly before the next folder. After them the worker is handed a batch of
// folders at once, and the next batch while it makes the one before: it
// makes them one after another and answers each as made, and the window's
// thread asks the progress and the stop request and lists each folder in
// turn, without a hand-over per folder. A stop then stops the worker after
// the folder it is making; what it made meanwhile is listed all the same.
// A failure stops the worker at the failed folder.
class FolderPipeline {
public:
    FolderPipeline(const RunSeams& seams, RunResult& result)
        : m_seams(seams)
        , m_result(result)
    {
    }
    FolderPipeline(const FolderPipeline&) = delete;
    FolderPipeline& operator=(const FolderPipeline&) = delete;

    // The run's next folder; false once the run has stopped.
    bool offer(Folder folder)
    {
        if (m_volumePath.isEmpty())
            m_volumePath = folder.path;
        if (m_offered++ < kOneByOne) {
            if (!goOn())
                return false;
            std::vector<Folder> one;
            one.push_back(std::move(folder));
            send(std::move(one));
            return take();
        }
        m_unsent.push_back(std::move(folder));
        if (m_unsent.size() == kBatch)
            send(std::exchange(m_unsent, {}));
        while (m_sent.size() > kBatch) {
            if (!goOn() || !take())
                return false;
        }
        return true;
    }

    // After the last folder: those still to make or to list.
    void finish()
    {
        if (!m_unsent.empty())
            send(std::exchange(m_unsent, {}));
        while (!m_sent.empty()) {
            if (!goOn() || !take())
                return;
        }
    }

private:
    static constexpr std::size_t kOneByOne = 32;
    static constexpr std::size_t kBatch = 64;
    static constexpr std::size_t kAhead = 16;

    struct Sent {
        QString path;
        MadeAnswer answer;
    };

    // Asks the progress and the stop request before the next folder; on a
    // stop, lists what the worker made before it heard of it.
    bool goOn()
    {
        // A cancel or a close request stops before the next folder, as a
        // failure would, but it is the user's choice: no failure message,
        // and what was made stays made and listed.
        if (m_seams.progress.advance(m_done) && !m_seams.stop.stopRequested())
            return true;
        m_stopped->store(true, std::memory_order_release);
        m_result.stopped = true;
        // The folder the worker may be making is waited for as any other;
        // should its disk not answer in time, it and the ones after it
        // (which the worker leaves alone) are listed when they answer.
        while (!m_sent.empty() && m_sent.front().answer.wait()) {
            const Sent sent = std::move(m_sent.front());
            m_sent.pop_front();
            try {
                list(sent.path, sent.answer.get());
            } catch (const platform::Failure&) {
                // The user stopped the run: no failure message.
            }
        }
        listWhenMade();
        return false;
    }

    // The folders sent and not yet answered, once the run has stopped:
    // each is listed should it be made after all.
    void listWhenMade()
    {
        for (const Sent& sent : m_sent)
            m_seams.history.addWhenMade(sent.answer, sent.path);
        m_sent.clear();
        m_unsent.clear();
    }

    // All of a run joins the queue of its first folder's volume, so that
    // its folders are made in order, one at a time, even where a list's
    // levels reach into another volume.
    void send(std::vector<Folder> folders)
    {
        const std::size_t count = folders.size();
        std::vector<QString> paths;
        paths.reserve(count);
        for (const Folder& folder : folders)
            paths.push_back(folder.path);
        auto answers = platform::disk::askEach(
            m_volumePath, count, [folders = std::move(folders), stopped = m_stopped](std::size_t i) -> Made {
                if (stopped->load(std::memory_order_acquire))
                    return std::nullopt;
                try {
                    return folders[i].make();
                } catch (...) {
                    stopped->store(true, std::memory_order_release);
                    throw;
                }
            });
        for (std::size_t i = 0; i < count; ++i)
            m_sent.push_back({std::move(paths[i]), std::move(answers[i])});
    }

    // Waits for the oldest folder sent and lists it; false when the user
    // stopped the wait for it. A failure is thrown.
    bool take()
    {
        const Sent sent = std::move(m_sent.front());
        m_sent.pop_front();
        // While the worker is ahead, the window's thread sleeps until a
        // later folder is answered, rather than spin for every one beside
        // the worker; in order, so this one is answered then too. When
        // that wait runs out, the bound has passed for this folder as well.
        std::chrono::milliseconds firstWait = kFirstWait;
        if (sent.answer.pending()) {
            if (std::exchange(m_overdue, false)) {
                firstWait = std::chrono::milliseconds(0);
            } else if (!m_sent.empty() &&
                       !m_sent[std::min(m_sent.size(), kAhead) - 1].answer.wait(kFirstWait)) {
                firstWait = std::chrono::milliseconds(0);
                // The worker waits on a later folder: that one shows the
                // wait at once when its turn comes.
                m_overdue = !sent.answer.pending();
            }
        }
        std::optional<Made> made;
        try {
            made = waitForMade(sent.answer, sent.path, m_seams, true, firstWait);
        } catch (const platform::Failure&) {
            m_stopped->store(true, std::memory_order_release);
            throw;
        }
        if (!made) {
            // The worker may have gone on to the next folders meanwhile.
            m_stopped->store(true, std::memory_order_release);
            m_result.stopped = true;
            listWhenMade();
            return false;
        }
        list(sent.path, *made);
        m_done += 1;
        return true;
    }

    // A folder that stands already is used, and is not the run's to undo.
    void list(const QString& path, const Made& made)
    {
        if (!made)
            return;
        m_seams.history.add(path, *made);
        m_result.made += 1;
    }

    const RunSeams& m_seams;
    RunResult& m_result;
    QString m_volumePath;
    std::size_t m_offered = 0;
    double m_done = 0;
    bool m_overdue = false;
    std::deque<Sent> m_sent;
    std::vector<Folder> m_unsent;
    std::shared_ptr<std::atomic<bool>> m_stopped = std::make_shared<std::atomic<bool>>(false);
};

} // namespace

PlannedRun plannedRun(const CreationPlan& plan)
{
    PlannedRun run;
    if (plan.outcome == CreationPlan::Outcome::Single) {
        run.kind = PlannedRun::Kind::Single;
        run.steps = 1;
        run.forEachPath = [path = plan.path](const std::function<bool(const QString&)>& make) { make(path); };
        return run;
    }
    run.kind = PlannedRun::Kind::Series;
    run.steps = plan.passes();
    run.forEachPath = [plan](const std::function<bool(const QString&)>& make) {
        for (double i = 0; i <= plan.end; ++i) {
            if (!make(plan.seriesPath(i)))
                return;
        }
    };
    return run;
}

PlannedRun plannedRun(const FolderListPlan& plan)
{
    PlannedRun run;
    run.kind = PlannedRun::Kind::List;
    run.steps = double(plan.folderCount());
    run.forEachPath = [&plan](const std::function<bool(const QString&)>& make) { plan.forEachFolder(make); };
    run.list = &plan;
    return run;
}

QString RunResult::failureDetails() const
{
    if (!failure)
        return {};
    return creationFailureDetails(*failure,
                                  kind == PlannedRun::Kind::Single ? std::nullopt : std::optional(made));
}

RunResult makeFolders(const PlannedRun& run, const RunSeams& seams)
{
    RunResult result;
    result.kind = run.kind;
    try {
        if (run.kind == PlannedRun::Kind::Single) {
            run.forEachPath([&](const QString& path) {
                const auto answer =
                    platform::disk::ask(path, [path] { return Made(platform::MakeDirectory(path)); });
                const auto made = waitForMade(answer, path, seams, false);
                if (!made) {
                    result.stopped = true;
                    return false;
                }
                seams.history.add(path, **made);
                result.made = 1;
                return true;
            });
            return result;
        }
        const LongRun longRun(seams, run.steps);
        FolderPipeline pipeline(seams, result);
        if (run.list) {
            // Each level relative to the one above it, never through a link
            // below the destination, whatever was swapped in since the
            // preview. The maker is shared with the worker, which may still
            // be making a level when the user has stopped waiting for it.
            const auto maker = std::make_shared<platform::FolderMaker>(run.list->destination());
            run.list->forEachWay([&](creation::FolderListPlan::Way way) {
                std::vector<platform::FolderMaker::Level> levels(way.begin(), way.end());
                return pipeline.offer(
                    {way.back().path, [maker, levels = std::move(levels)] { return maker->make(levels); }});
            });
        } else {
            run.forEachPath([&](const QString& path) {
                return pipeline.offer({path, [path] { return Made(platform::MakeDirectory(path)); }});
            });
        }
        if (!result.stopped)
            pipeline.finish();
    } catch (const platform::Failure& failure) {
        result.failure = failure;
    }
    return result;
}

} // namespace creation
