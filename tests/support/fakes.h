// SPDX-License-Identifier: MIT
#pragma once

#include "app/main_window.h"
#include "support/platform_fakes.h"

#include <memory>

// A window over fakes, loaded as at start-up, in its own current directory.
// The progress of long series is the window's own dialog unless a test
// gives one, which must outlive the fixture.
struct FormFixture {
    TemporaryCurrentDir cwd;
    FakeMessageBox messages;
    FakeFolderDialog folderDialog;
    FakeVolumeSource volumes;
    FakeDesktop desktop;
    FakeListDialogs listDialogs;
    platform::SeriesProgress* progress = nullptr;
    std::unique_ptr<Form1> form;

    explicit FormFixture(bool load = true, platform::SeriesProgress* seriesProgress = nullptr)
        : progress(seriesProgress)
    {
        remake(load);
    }
    // Makes the window again over the fakes as they are now, for tests that
    // set up volumes or folders before the window reads them.
    void remake(bool load = true)
    {
        form.reset();
        form = std::make_unique<Form1>(
            FormServices{messages, folderDialog, volumes, progress, &desktop, &listDialogs});
        if (load)
            form->Load();
    }
    template <typename T> T* child(const char* name) const
    {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
};
