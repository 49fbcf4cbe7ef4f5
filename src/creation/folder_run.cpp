// SPDX-License-Identifier: MIT
#include "creation/folder_run.h"

#include "creation/creation_plan.h"
#include "creation/creation_preview.h"
#include "creation/folder_list.h"
#include "platform/system/directories.h"
#include "platform/system/folder_maker.h"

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
                seams.history.add(path, platform::MakeDirectory(path));
                result.made = 1;
                return true;
            });
            return result;
        }
        const LongRun longRun(seams, run.steps);
        double done = 0;
        // A cancel or a close request stops before the next folder, as a
        // failure would, but it is the user's choice: no failure message,
        // and what was made stays made and listed.
        const auto goOn = [&] {
            if (seams.progress.advance(done) && !seams.stop.stopRequested())
                return true;
            result.stopped = true;
            return false;
        };
        if (run.list) {
            // Each level relative to the one above it, never through a link
            // below the destination, whatever was swapped in since the
            // preview.
            platform::FolderMaker maker(run.list->destination());
            run.list->forEachWay([&](creation::FolderListPlan::Way way) {
                if (!goOn())
                    return false;
                // A folder that stands already is used, and is not the
                // list's to undo.
                if (const std::optional<platform::FolderIdentity> identity = maker.make(way)) {
                    seams.history.add(way.back().path, *identity);
                    result.made += 1;
                }
                done += 1;
                return true;
            });
            return result;
        }
        run.forEachPath([&](const QString& path) {
            if (!goOn())
                return false;
            seams.history.add(path, platform::MakeDirectory(path));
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
