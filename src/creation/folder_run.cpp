// SPDX-License-Identifier: MIT
#include "creation/folder_run.h"

#include "creation/creation_plan.h"
#include "creation/creation_preview.h"
#include "creation/folder_list.h"
#include "platform/system/directories.h"
#include "platform/system/folder_maker.h"

#include <memory>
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

// Makes one folder on its volume's worker (as `make` does: its identity, or
// nothing for a folder that stood already) and waits for it; past the bound
// the progress shows the wait (begun here for a single folder) until the
// disk answers or the user stops. Answers whether it was made, and how;
// nothing when stopped, and then the history lists the folder should it be
// made late.
template <typename Make>
std::optional<std::optional<platform::FolderIdentity>> makeWaiting(const QString& path, const RunSeams& seams,
                                                                   bool longRun, Make make)
{
    namespace disk = platform::disk;
    const auto answer = disk::ask(path, [path, make] { return make(path); });
    if (answer.wait())
        return answer.get();
    std::optional<LongRun> ownRun;
    if (!longRun)
        ownRun.emplace(seams, 1);
    constexpr std::chrono::milliseconds kLook{50};
    while (!answer.wait(kLook)) {
        if (!seams.progress.waiting(path) || seams.stop.stopRequested()) {
            seams.history.addWhenMade(answer, path);
            return std::nullopt;
        }
    }
    return answer.get();
}

std::optional<platform::FolderIdentity> makeDirectory(const QString& path)
{
    return platform::MakeDirectory(path);
}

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
                const auto made = makeWaiting(path, seams, false, makeDirectory);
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
        double done = 0;
        if (run.list) {
            // Each level relative to the one above it, never through a link
            // below the destination, whatever was swapped in since the
            // preview. The maker is shared with the worker, which may still
            // be making a level when the user has stopped waiting for it.
            const auto maker = std::make_shared<platform::FolderMaker>(run.list->destination());
            run.list->forEachWay([&](creation::FolderListPlan::Way way) {
                if (!seams.progress.advance(done) || seams.stop.stopRequested()) {
                    result.stopped = true;
                    return false;
                }
                const QString path = way.back().path;
                std::vector<platform::FolderMaker::Level> levels(way.begin(), way.end());
                const auto make = [maker, levels = std::move(levels)](const QString&) {
                    return maker->make(levels);
                };
                // A folder that stands already is used, and is not the
                // list's to undo.
                const auto made = makeWaiting(path, seams, true, make);
                if (!made) {
                    result.stopped = true;
                    return false;
                }
                if (*made) {
                    seams.history.add(path, **made);
                    result.made += 1;
                }
                done += 1;
                return true;
            });
            return result;
        }
        run.forEachPath([&](const QString& path) {
            // A cancel or a close request stops before the next folder, as a
            // failure would, but it is the user's choice: no failure
            // message, and what was made stays made and listed.
            if (!seams.progress.advance(done) || seams.stop.stopRequested()) {
                result.stopped = true;
                return false;
            }
            const auto made = makeWaiting(path, seams, true, makeDirectory);
            if (!made) {
                result.stopped = true;
                return false;
            }
            seams.history.add(path, **made);
            result.made += 1;
            done += 1;
            return true;
        });
    } catch (const platform::Failure& failure) {
        result.failure = failure;
    }
    return result;
}

} // namespace creation
