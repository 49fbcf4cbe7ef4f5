// SPDX-License-Identifier: MIT
// Where the program's start-up goes: the steps of main.cpp one by one, each
// timed, then the first paint. Started by bench_startup with the moment it
// was spawned; prints "stage <name> <ms>" per step and ends once the window
// has been painted. A step measured on its own here is done again, warm,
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
#include <QTimer>
#include <QWindow>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long now()
{
    return static_cast<long long>(
        std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count());
}

long long last = 0;

void stage(const char* name)
{
    const long long t = now();
    std::printf("stage %s %.3f\n", name, double(t - last) / 1e6);
    last = t;
}

class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                stage("first-paint");
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    last = argc > 1 ? std::atoll(argv[1]) : now();
    stage("process-start");
    platform::preferPlaceablePlatform(argc, argv);
    QApplication app(argc, argv);
    stage("platform");
    const QFont font = platform::designFont({QStringLiteral("ＭＳ Ｐゴシック")}, 9.75);
    stage("fonts");
    platform::useJapaneseQtTexts(app);
    stage("translations");
    const platform::SystemVolumeSource volumes;
    const QList<platform::Volume> listed = volumes.volumes();
    stage("volumes");
    platform::requireListable(QDir::currentPath());
    const QStringList subfolders = QDir::current().entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    stage("first-listing");

    platform::QtMessageBox messages;
    platform::SystemFolderDialog folderDialog;
    Form1 window({messages, folderDialog, volumes});
    messages.setOwner(&window);
    stage("controls");
    window.Load();
    stage("load");
    app.installEventFilter(new FirstPaint(&app));
    window.show();
    stage("show");
    QTimer::singleShot(20'000, [] { _exit(3); });
    return QApplication::exec();
}
