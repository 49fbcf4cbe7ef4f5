// SPDX-License-Identifier: MIT
#include "app/command_line.h"
#include "app/main_window.h"
#include "platform/base/failure.h"
#include "platform/services/folder_dialog.h"
#include "platform/services/message_box.h"
#include "platform/setup/display_platform.h"
#include "platform/setup/translations.h"
#include "platform/system/termination_signals.h"
#include "platform/system/volumes.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    platform::preferPlaceablePlatform(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillendar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillendar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillendar"));
    platform::useJapaneseQtTexts(app);

    // Qt has taken its own arguments (-platform, -style...); the rest are ours.
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments());
    if (commandLine.exitStatus)
        return finishWithoutWindow(commandLine);

    platform::QtMessageBox messages;
    platform::SystemFolderDialog folderDialog;
    platform::SystemVolumeSource volumes;
    Form1 window({messages, folderDialog, volumes});
    messages.setOwner(&window);
    platform::closeOnTerminationSignals(window);
    // The end of the desktop session closes the window like its close button.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.unloadOnce(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.unloadOnce(); });

    window.setPositionFolder(commandLine.iniFolder);
    window.Load();
    if (!commandLine.folder.isEmpty()) {
        try {
            window.applyChosenFolder(commandLine.folder);
        } catch (const platform::Failure& failure) {
            // The folder was checked a moment ago and has gone since: the
            // same refusal, still without a window.
            std::fprintf(stderr, "quillendar: %s\n", failure.what());
            return kUsageError;
        }
    }
    window.show();
    return QApplication::exec();
}
