#include "app/main_window.h"
#include "platform/folder_dialog.h"
#include "platform/message_box.h"
#include "platform/volumes.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillendar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillendar"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillendar"));

    // The window speaks only Japanese, so Qt's own texts (the buttons of the
    // message boxes, the whole folder dialog) do too, whatever the system's
    // locale. Without the translation they stay English; nothing else fails.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    platform::QtMessageBox messages;
    platform::SystemFolderDialog folderDialog;
    platform::SystemVolumeSource volumes;
    Form1 window({messages, folderDialog, volumes});
    messages.setOwner(&window);
    platform::closeOnTerminationSignals(window);
    // The end of the desktop session closes the window like its close button.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.unloadOnce(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.unloadOnce(); });

    window.Load();
    window.show();
    return QApplication::exec();
}
