// SPDX-License-Identifier: MIT
// Folders from a list: the menu's 「一覧から作成...」 and a paste of several
// lines into Text1 open the list dialog; its lines are planned by
// creation/folder_list and made here as one series of the history.
#include "app/main_window.h"

#include "app/list_dialog.h"
#include "app/texts.h"
#include "creation/folder_list.h"
#include "creation/folder_run.h"
#include "creation/list_file.h"
#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/text_box.h"
#include "platform/services/message_box.h"
#include "platform/system/directories.h"

#include <QMenu>

#include <optional>

namespace app {

void Form1::buildFolderList()
{
    if (!m_services.listDialogs) {
        m_ownListDialogs = std::make_unique<QtListDialogRunner>();
        m_services.listDialogs = m_ownListDialogs.get();
    }
    // After the designed items, set apart, so they keep their places.
    QAction* separator = m1->addSeparator();
    separator->setObjectName(QStringLiteral("m01"));
    m13 = new platform::MenuItem(QStringLiteral("一覧から作成..."), this);
    m13->setObjectName(QStringLiteral("m13"));
    m1->addAction(m13);
    Text1->setHandsOverLines(true);
}

creation::ListOptions Form1::readListOptions() const
{
    creation::ListOptions options;
    options.destination = Text4->text();
    options.decorated = Check1->value() != 0;
    options.prefix = Text5->text();
    options.suffix = Text6->text();
    return options;
}

void Form1::openFolderList(const QString& lines)
{
    ListDialog dialog(this);
    const creation::ListOptions options = readListOptions();
    dialog.setDestination(options.destination);
    // The preview asks the file system about each folder once while the
    // dialog is open; each key plans only the lines it changed.
    creation::FolderListPlan plan(options, &platform::pathStateAt);
    connect(&dialog, &ListDialog::linesChanged, &dialog,
            [&](qsizetype first, qsizetype removed, const QStringList& added) {
                plan.replaceLines(first, removed, added);
                dialog.setPreview(creation::previewText(plan), plan.canMake());
            });
    const auto load = [&](const QString& path) {
        try {
            dialog.setListText(creation::readListFile(path));
        } catch (const platform::Failure& failure) {
            m_services.messages.ShowMessage(failure.describe(), warningTitle());
        }
    };
    connect(&dialog, &ListDialog::fileDropped, &dialog, load);
    connect(&dialog, &ListDialog::fileRequested, &dialog, [&] {
        if (const std::optional<QString> path = m_services.listDialogs->chooseListFile(&dialog))
            load(*path);
    });
    dialog.setListText(lines);
    dialog.setPreview(creation::previewText(plan), plan.canMake());
    if (!m_services.listDialogs->run(dialog))
        return;
    makeFolderList(plan);
}

void Form1::makeFolderList(const creation::FolderListPlan& plan)
{
    // The plan the preview showed, which followed every change of the lines.
    // What stands on the disk is not taken from it: making a folder tells
    // whether one stood there meanwhile, at no extra cost.
    if (!plan.canMake())
        return; // 「作成」 is not offered then
    const creation::RunResult result = makeRun(creation::plannedRun(plan));
    if (result.failure)
        m_services.messages.showMessageWithDetails(creationFailed(), warningTitle(), result.failureDetails());
}

} // namespace app
