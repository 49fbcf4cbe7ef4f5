// SPDX-License-Identifier: MIT
// Folders from a list: the menu's 「一覧から作成...」 and a paste of several
// lines into Text1 open the list dialog; its lines are planned by
// creation/folder_list and made here as one series of the history.
#include "app/main_window.h"

#include "app/list_dialog.h"
#include "app/texts.h"
#include "creation/creation_preview.h"
#include "creation/folder_list.h"
#include "creation/folder_list_look.h"
#include "creation/folder_run.h"
#include "creation/list_file.h"
#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/text_box.h"
#include "platform/services/message_box.h"
#include "platform/services/series_progress.h"
#include "platform/system/directories.h"
#include "platform/system/disk_access.h"
#include "platform/system/folder_tree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMenu>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace {

// Runs `read` on the worker of the volume that holds `path`, through the
// door to the disk, while the window's thread shows the progress of a
// reading with 「中止」, so that a large file, a slow tree or a server that
// does not answer never holds the window. While nothing has come for
// kWait, the progress says 「応答を待っています: PATH」. 中止 returns at
// once, even while the reading waits in the kernel: the reading is told to
// stop and its answer, whenever it comes, is dropped. Nothing when the user
// stopped it; a failure is thrown here.
template <typename Result>
std::optional<Result>
readOnWorker(platform::SeriesProgress& progress, QWidget* owner, const QString& path,
             std::function<Result(const std::atomic<bool>& stop, std::atomic<qsizetype>& found)> read)
{
    struct Shared {
        std::atomic<bool> stop{false};
        std::atomic<qsizetype> found{0};
    };
    const auto shared = std::make_shared<Shared>();
    const auto answer = platform::disk::ask(
        path, [shared, read = std::move(read)] { return read(shared->stop, shared->found); });
    progress.beginReading(owner);
    qsizetype seen = 0;
    QElapsedTimer sinceSeen;
    sinceSeen.start();
    constexpr std::chrono::milliseconds kPoll{20};
    while (!answer.wait(kPoll)) {
        const qsizetype found = shared->found.load();
        if (found != seen) {
            seen = found;
            sinceSeen.restart();
        }
        const bool goOn = sinceSeen.elapsed() >= platform::disk::kWait.count()
                              ? progress.waiting(path)
                              : progress.advance(double(found));
        if (!goOn) {
            shared->stop = true;
            progress.end();
            return std::nullopt;
        }
    }
    progress.end();
    return answer.get();
}

} // namespace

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
    // dialog is open; each key plans only the lines it changed. The looks
    // go through the door: one wait per key or look, and while a server
    // does not answer the preview says so and is planned again once it
    // does.
    creation::FolderListLook look;
    look.beginAction();
    creation::FolderListPlan plan(options, look.query(), look.check());
    const auto showPlan = [&] {
        if (look.guessing())
            dialog.setPreview(look.silent() ? creation::previewNoAnswerText(look.waitingFor())
                                            : creation::previewCheckingText(),
                              false);
        else
            dialog.setPreview(creation::previewText(plan), plan.canMake());
    };
    connect(&dialog, &ListDialog::linesChanged, &dialog,
            [&](qsizetype first, qsizetype removed, const QStringList& added) {
                look.beginAction();
                plan.replaceLines(first, removed, added);
                showPlan();
            });
    // The disk may have changed since the preview looked: when the dialog
    // comes back to the front, when the destination changes, and at the
    // press, where a changed plan is shown and nothing made until the next.
    const auto lookAgain = [&] {
        look.beginAction();
        return plan.lookAgain();
    };
    connect(&dialog, &ListDialog::lookAgainRequested, &dialog, [&] {
        if (lookAgain() || look.guessing())
            showPlan();
    });
    // What was guessed while the server was silent is asked again.
    connect(&look, &creation::FolderListLook::answered, &dialog, [&] {
        lookAgain();
        showPlan();
    });
    connect(&look, &creation::FolderListLook::silenced, &dialog, showPlan);
    dialog.setCreateCheck([&] {
        if (lookAgain() || look.guessing()) {
            showPlan();
            return false;
        }
        return plan.canMake();
    });
    const auto load = [&](const QString& path) {
        try {
            const std::optional<QString> text =
                readOnWorker<QString>(*m_services.progress, &dialog, path,
                                      [path](const std::atomic<bool>& stop, std::atomic<qsizetype>& found) {
                                          return creation::readListFile(path, {&stop, &found});
                                      });
            if (!text)
                return;
            dialog.setLeftOutLinks(0);
            dialog.setListText(*text);
        } catch (const platform::Failure& failure) {
            m_services.messages.ShowMessage(failure.describe(), warningTitle());
        }
    };
    // Every folder below, relative, to be made elsewhere: a tree copied.
    const auto loadFolder = [&](const QString& root) {
        try {
            const std::optional<platform::FolderTree> tree = readOnWorker<platform::FolderTree>(
                *m_services.progress, &dialog, root,
                [root](const std::atomic<bool>& stop, std::atomic<qsizetype>& found) {
                    return platform::readFolderTree(root, creation::kMostListFolders, stop, found);
                });
            if (!tree)
                return;
            if (tree->tooMany) {
                m_services.messages.ShowMessage(QStringLiteral("%1\nフォルダが %2 個を超えています。")
                                                    .arg(QDir::toNativeSeparators(root))
                                                    .arg(creation::kMostListFolders),
                                                warningTitle());
                return;
            }
            dialog.setLeftOutLinks(tree->links);
            dialog.setListText(tree->folders.join(u'\n'));
        } catch (const platform::Failure& failure) {
            m_services.messages.ShowMessage(failure.describe(), warningTitle());
        }
    };
    connect(&dialog, &ListDialog::folderDropped, &dialog, loadFolder);
    connect(&dialog, &ListDialog::folderRequested, &dialog, [&] {
        if (const std::optional<QString> path = m_services.listDialogs->chooseFolder(&dialog))
            loadFolder(*path);
    });
    connect(&dialog, &ListDialog::fileDropped, &dialog, load);
    connect(&dialog, &ListDialog::saveRequested, &dialog, [&] {
        const std::optional<QString> path = m_services.listDialogs->chooseSaveFile(&dialog);
        if (!path)
            return;
        try {
            creation::saveListFile(*path, dialog.listText());
        } catch (const platform::Failure& failure) {
            m_services.messages.ShowMessage(failure.describe(), warningTitle());
        }
    });
    connect(&dialog, &ListDialog::expandBracesChanged, &dialog, [&](bool expand) {
        plan.setExpandBraces(expand);
        showPlan();
    });
    connect(&dialog, &ListDialog::fileRequested, &dialog, [&] {
        if (const std::optional<QString> path = m_services.listDialogs->chooseListFile(&dialog))
            load(*path);
    });
    dialog.setListText(lines);
    dialog.watchFolder(options.destination);
    showPlan();
    const bool create = m_services.listDialogs->run(dialog);
    // The plan stays as the press found it while it is made: the folders
    // being made are no change to look at.
    disconnect(&dialog, &ListDialog::lookAgainRequested, &dialog, nullptr);
    disconnect(&look, nullptr, &dialog, nullptr);
    if (!create)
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
