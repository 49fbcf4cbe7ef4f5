// SPDX-License-Identifier: MIT
// Where the program's start-up goes: the steps of main.cpp one by one. Prints
// "at <step> <steady clock in ns>" as each step ends; startup_probe.cpp, linked
// beside, prints the moment of the first paint and ends the program, and
// bench_startup takes the differences. A step measured on its own here is done again, warm,
// inside the window's construction (the volumes, the first listing), so the
// controls' figure is what building them costs beyond those.

#include "app/main_window.h"
#include "platform/services/folder_dialog.h"
#include "platform/services/message_box.h"
#include "platform/setup/display_platform.h"
#include "platform/setup/fonts.h"
#include "platform/setup/translations.h"
#include "platform/system/dir_listing.h"
#include "platform/system/volumes.h"

#include <QApplication>
#include <QDir>
#include <chrono>
#include <cstdio>

namespace {

void stepDone(const char* step)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("at %s %lld\n", step, static_cast<long long>(std::chrono::nanoseconds(now).count()));
}

} // namespace

int main(int argc, char* argv[])
{
    stepDone("process-start");
    platform::preferPlaceablePlatform(argc, argv);
    QApplication app(argc, argv);
    stepDone("platform");
    const QFont font = platform::designFont({QStringLiteral("ＭＳ Ｐゴシック")}, 9.75);
    stepDone("fonts");
    platform::useJapaneseQtTexts(app);
    stepDone("translations");
    const platform::SystemVolumeSource volumes;
    const QList<platform::Volume> listed = volumes.volumes();
    stepDone("volumes");
    platform::requireListable(QDir::currentPath());
    const QStringList subfolders = QDir::current().entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    stepDone("first-listing");

    platform::QtMessageBox messages;
    platform::SystemFolderDialog folderDialog;
    app::Form1 window({messages, folderDialog, volumes});
    messages.setOwner(&window);
    stepDone("controls");
    window.Load();
    stepDone("load");
    window.show();
    stepDone("show");
    // Nothing shown is flushed at the end: the probe ends the program.
    std::fflush(stdout);
    return QApplication::exec();
}
