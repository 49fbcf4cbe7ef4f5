// SPDX-License-Identifier: MIT
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "platform/base/failure.h"
#include "platform/services/folder_dialog.h"
#include "platform/services/message_box.h"
#include "platform/setup/display_platform.h"
#include "platform/setup/translations.h"
#include "platform/system/disk_access.h"
#include "platform/system/program_arguments.h"
#include "platform/system/termination_signals.h"
#include "platform/system/volumes.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    platform::ProgramArguments arguments(argc, argv);
    // Without an option of Qt's, the command line is answered before the
    // window system is asked for: --help and every refusal need no display.
    const app::CommandLine early = app::parseCommandLine(arguments.all());
    if (early.exitStatus && !early.qtOption)
        return app::finishWithoutWindow(early);

    platform::preferPlaceablePlatform(arguments.qtArgc(), arguments.qtArgv());
    // Both go within a bound at the end (platform::disk::exitProgram).
    auto application = std::make_unique<QApplication>(arguments.qtArgc(), arguments.qtArgv());
    QApplication& app = *application;
    QApplication::setApplicationName(QStringLiteral("quillendar"));
    // No display name: Qt would append it to every title (「警告 - Quillendar」),
    // and each window has its designed title.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillendar"));
    platform::useJapaneseQtTexts(app);

    // Qt has taken its own arguments (-platform, -style...); the rest are ours.
    const app::CommandLine commandLine = early.qtOption ? app::parseCommandLine(arguments.leftByQt()) : early;
    if (commandLine.exitStatus)
        return app::finishWithoutWindow(commandLine);

    platform::markRunning();
    platform::QtMessageBox messages;
    platform::SystemFolderDialog folderDialog;
    platform::SystemVolumeSource volumes;
    auto form = std::make_unique<app::Form1>(app::FormServices{messages, folderDialog, volumes});
    app::Form1& window = *form;
    messages.setOwner(&window);
    platform::closeOnTerminationSignals(window, [&window] { window.close(); });
    // The end of the desktop session closes the window like its close button.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.unloadOnce(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.unloadOnce(); });

    window.setPositionFolder(commandLine.iniFolder);
    if (!commandLine.iniFolderFailure.isEmpty()) {
        window.forgoPositionFile();
        messages.ShowMessage(commandLine.iniFolderFailure, app::warningTitle());
    }
    window.Load();
    if (!commandLine.folder.isEmpty()) {
        try {
            window.applyChosenFolder(commandLine.folder);
        } catch (const platform::Failure& failure) {
            // The folder was checked a moment ago and has gone since: the
            // same refusal, still without a window.
            app::CommandLine refused;
            refused.exitStatus = app::kUsageError;
            refused.boxText = QString::fromUtf8(failure.what());
            refused.errorOutput = QStringLiteral("quillendar: %1\n").arg(refused.boxText);
            return app::finishWithoutWindow(refused);
        }
    }
    window.show();
    const int status = QApplication::exec();
    platform::disk::exitProgram(status, [&form, &application] {
        form.reset();
        application.reset();
    });
}
