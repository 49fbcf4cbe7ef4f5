// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "creation/creation_plan.h"
#include "creation/creation_preview.h"
#include "creation/history.h"
#include "platform/base/failure.h"
#include "platform/base/plain_text.h"
#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/dir_list_box.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/services/message_box.h"
#include "platform/services/series_progress.h"
#include "platform/system/directories.h"
#include "platform/system/disk_access.h"
#include "platform/system/latest_question.h"

#include <QEvent>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <optional>

namespace {

// Runs `refresh` just before a tooltip shows or the focus arrives, so that
// what the user reads also knows of folders made or removed by others.
class RefreshBeforeShowing final : public QObject {
public:
    RefreshBeforeShowing(QObject* parent, std::function<void()> refresh)
        : QObject(parent)
        , m_refresh(std::move(refresh))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip || event->type() == QEvent::FocusIn)
            m_refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refresh;
};

} // namespace

CreationRequest Form1::readCreationRequest() const
{
    CreationRequest request;
    request.destination = Text4->text();
    request.folderName = Text1->text();
    request.prefix = Text5->text();
    request.suffix = Text6->text();
    request.startText = Text2->text();
    request.countText = Text3->text();
    request.optionsValue = Check1->value();
    request.padValue = Check3->value();
    return request;
}

void Form1::CreateFolders()
{
    // Counts the folders of a series made so far, for the failure's details.
    std::optional<double> seriesMade;
    try {
        const CreationPlan plan = planCreation(readCreationRequest());
        switch (plan.outcome) {
        case CreationPlan::Outcome::EnterFolderName:
            m_services.messages.ShowMessage(texts::enterFolderName(), texts::warningTitle());
            return;
        case CreationPlan::Outcome::NotANumber:
            m_services.messages.showMessageWithDetails(texts::creationFailed(), texts::warningTitle(),
                                                       numberFailureDetails(plan.problem));
            return;
        case CreationPlan::Outcome::Single:
            if (const auto made = makeDirectoryOrWait(plan.path, nullptr)) {
                m_history->add(plan.path, *made);
                Text1->clear();
            }
            return;
        case CreationPlan::Outcome::Series:
            break;
        }

        {
            // A close request meanwhile stops the series like a cancel; the
            // window closes when the handler has ended.
            const LongRun longRun(*this);
            // Entries are merged into the list once, when the series ends or
            // fails, so a long series never re-sorts the list per folder.
            const platform::ListBatch batch(*m_history);
            const platform::ProgressRun run(*m_services.progress, this, plan.passes());
            seriesMade = 0;
            for (double i = 0; i <= plan.end; ++i) {
                // A cancel stops before the next folder, as a failure would,
                // but it is the user's choice: no failure message, and the
                // name stays for another try.
                if (!run.progress.advance(i) || closeRequested())
                    return;
                const QString path = plan.seriesPath(i);
                const auto made = makeDirectoryOrWait(path, &run.progress);
                if (!made)
                    return;
                m_history->add(path, *made);
                *seriesMade += 1;
            }
        }
        Text1->clear();
    } catch (const platform::Failure& failure) {
        // Nothing is undone: earlier folders and their entries stay.
        m_services.messages.showMessageWithDetails(texts::creationFailed(), texts::warningTitle(),
                                                   creationFailureDetails(failure, seriesMade));
    }
}

std::optional<platform::FolderIdentity> Form1::makeDirectoryOrWait(const QString& path,
                                                                   platform::SeriesProgress* running)
{
    namespace disk = platform::disk;
    const auto answer = disk::ask(path, [path] { return platform::MakeDirectory(path); });
    if (answer.wait())
        return answer.get();
    // The disk does not answer: the progress shows it at once, and a close
    // request waits for the handler's end, as in a series.
    std::optional<LongRun> longRun;
    std::optional<platform::ProgressRun> ownRun;
    if (!running) {
        longRun.emplace(*this);
        ownRun.emplace(*m_services.progress, this, 1);
        running = &ownRun->progress;
    }
    constexpr std::chrono::milliseconds kLook{50};
    while (!answer.wait(kLook)) {
        if (running->waiting(path) && !closeRequested())
            continue;
        answer.whenAnswered(m_history, [history = m_history, path, series = m_history->currentSeries()](
                                           const disk::Answer<platform::FolderIdentity>& late) {
            try {
                history->add(path, series, late.get());
            } catch (const platform::Failure&) {
                // Nothing was made, and nobody waits for the reason any more.
            }
        });
        return std::nullopt;
    }
    return answer.get();
}

void Form1::updateCreationPreview()
{
    // Typing never waits on the disk: the look at the destination goes to
    // its worker, and a late answer updates the preview when it comes.
    m_previewQuestion->ask(
        Text4->text(), [plan = planCreation(readCreationRequest())] { return previewCreation(plan).text(); });
}

void Form1::showCreationPreview(const QString& text)
{
    // The first line is always ours, so this is the text itself; it keeps
    // the paths plain should that ever change.
    Command1->setToolTip(platform::plainToolTip(text));
    Command1->setAccessibleDescription(text);
    // A menu item has no accessible description of its own; the status tip
    // is what Qt offers besides the tooltip.
    m10->setToolTip(platform::plainToolTip(text));
    m10->setStatusTip(text);
}

void Form1::wireCreationPreview()
{
    m_previewQuestion = new platform::disk::LatestQuestion(this);
    connect(m_previewQuestion, &platform::disk::LatestQuestion::answered, this, &Form1::showCreationPreview);
    connect(m_previewQuestion, &platform::disk::LatestQuestion::pending, this,
            [this] { showCreationPreview(previewCheckingText()); });
    connect(m_previewQuestion, &platform::disk::LatestQuestion::silent, this,
            [this](const QString& path) { showCreationPreview(previewNoAnswerText(path)); });
    // Every field the command reads, and the history, whose changes are
    // folders made or removed.
    for (platform::TextBox* field : {Text1, Text2, Text3, Text4, Text5, Text6})
        connect(field, &QLineEdit::textChanged, this, &Form1::updateCreationPreview);
    // Click comes with every change of value, by the user or by code.
    for (platform::CheckBox* box : {Check1, Check3})
        connect(box, &platform::CheckBox::Click, this, &Form1::updateCreationPreview);
    QAbstractItemModel* history = List1->model();
    connect(history, &QAbstractItemModel::rowsInserted, this, &Form1::updateCreationPreview);
    connect(history, &QAbstractItemModel::rowsRemoved, this, &Form1::updateCreationPreview);
    connect(history, &QAbstractItemModel::layoutChanged, this, &Form1::updateCreationPreview);
    connect(history, &QAbstractItemModel::modelReset, this, &Form1::updateCreationPreview);
    connect(m1, &QMenu::aboutToShow, this, &Form1::updateCreationPreview);
    // The folder shown, most likely the destination, renamed or removed by
    // someone else, or back.
    connect(Dir1, &platform::DirListBox::shownFolderGoneChanged, this, &Form1::updateCreationPreview);
    Command1->installEventFilter(new RefreshBeforeShowing(Command1, [this] { updateCreationPreview(); }));
    // A menu shows no tooltips unless asked; only m10 carries one.
    m1->setToolTipsVisible(true);
    updateCreationPreview();
}
