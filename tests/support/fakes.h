// SPDX-License-Identifier: MIT
#pragma once

#include "app/list_dialog.h"
#include "app/main_window.h"
#include "support/platform_fakes.h"

#include <functional>
#include <memory>
#include <optional>

// Shows the real list dialog, without its own event loop, and runs the
// script on it, which drives it by keys as a person would; the answer is
// how the dialog was closed. An empty script cancels at once. The file
// chooser answers from its own script.
class FakeListDialogs final : public app::ListDialogRunner {
public:
    bool run(app::ListDialog& dialog) override
    {
        ++runs;
        dialog.show();
        if (script)
            script(dialog);
        const bool created = dialog.result() == QDialog::Accepted && !dialog.isVisible();
        dialog.hide();
        return created;
    }
    std::optional<QString> chooseListFile(QWidget*) override
    {
        if (files.isEmpty())
            return std::nullopt;
        return files.takeFirst();
    }
    std::function<void(app::ListDialog&)> script;
    QStringList files;
    int runs = 0;
};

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
    std::unique_ptr<app::Form1> form;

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
        form = std::make_unique<app::Form1>(
            app::FormServices{messages, folderDialog, volumes, progress, &desktop, &listDialogs});
        if (load)
            form->Load();
    }
    template <typename T> T* child(const char* name) const
    {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
};
