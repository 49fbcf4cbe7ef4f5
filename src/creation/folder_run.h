// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/failure.h"
#include "platform/system/disk_access.h"
#include "platform/system/folder_identity.h"

#include <QString>

#include <functional>
#include <optional>

namespace creation {

struct CreationPlan;
class FolderListPlan;

// The window's side of a long run, which the run knows only through these.
// The progress of a long run; false from advance when the user asked to
// stop.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void begin(double total) = 0;
    [[nodiscard]] virtual bool advance(double done) = 0;
    // The run waits for the disk at `path`, which has not answered within
    // its bound; asked again while it waits. False: the user asked to stop.
    [[nodiscard]] virtual bool waiting(const QString& path)
    {
        (void)path;
        return true;
    }
    virtual void end() = 0;
};

// A request to stop from outside the progress, such as the window's close:
// heard while listening and asked before each folder.
class StopRequest {
public:
    virtual ~StopRequest() = default;
    virtual void startListening() = 0;
    [[nodiscard]] virtual bool stopRequested() const = 0;
    virtual void stopListening() = 0;
};

// Where made folders are listed. A long run holds its entries back and has
// them merged once at its end.
class RunHistory {
public:
    virtual ~RunHistory() = default;
    virtual void add(const QString& path, const platform::FolderIdentity& made) = 0;
    virtual void holdBack() = 0;
    virtual void mergeHeld() = 0;
    // The run stopped waiting for a folder: should it be made after all, it
    // is listed then, in the run's series, from the event loop.
    // Lists nothing unless a history says otherwise.
    virtual void addWhenMade(const platform::disk::Answer<std::optional<platform::FolderIdentity>>& answer,
                             const QString& path)
    {
        (void)answer;
        (void)path;
    }
};

struct RunSeams {
    RunProgress& progress;
    StopRequest& stop;
    RunHistory& history;
};

// A planned run of folders, in the order they are made.
struct PlannedRun {
    enum class Kind {
        Single, // one folder, quickly: no progress, no stop, a failure tells no count
        Series, // the numbered folders of the create command
        List,   // the folders of a list; one that stands already is used and not listed
    };
    Kind kind = Kind::Single;
    // The steps of a long run, for its progress.
    double steps = 0;
    // Hands each folder's path to `make` until it answers false.
    std::function<void(const std::function<bool(const QString& path)>& make)> forEachPath;
    // A list is made level by level below its destination, never through a
    // link (platform::FolderMaker).
    const creation::FolderListPlan* list = nullptr;
};

// The plan's single folder or series, which must be one of them.
[[nodiscard]] PlannedRun plannedRun(const CreationPlan& plan);
// The list's folders; the plan must outlive the run.
[[nodiscard]] PlannedRun plannedRun(const FolderListPlan& plan);

struct RunResult {
    PlannedRun::Kind kind = PlannedRun::Kind::Single;
    bool stopped = false;
    double made = 0;
    // Making a folder failed: nothing is undone, earlier folders and their
    // entries stay.
    std::optional<platform::Failure> failure;

    [[nodiscard]] bool done() const { return !stopped && !failure; }
    // The details under 「作成に失敗しました。」, with the count made before a
    // long run stopped.
    [[nodiscard]] QString failureDetails() const;
};

// Makes the folders of a run, each listed in the history as it is made. A
// long run shows its progress and stops before the next folder when the
// progress or a stop request says so. Each folder is made through the door
// to the disk: one whose disk does not answer within the bound shows the
// wait in the progress (a single folder's too), which the user may stop.
[[nodiscard]] RunResult makeFolders(const PlannedRun& run, const RunSeams& seams);

} // namespace creation
