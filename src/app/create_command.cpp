// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/texts.h"
#include "creation/creation_plan.h"
#include "creation/creation_preview.h"
#include "creation/folder_run.h"
#include "creation/history.h"
#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/dir_list_view.h"
#include "platform/controls/menu_item.h"
#include "platform/controls/plain_text.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "platform/services/message_box.h"
#include "platform/services/series_progress.h"
#include "platform/system/folder_identity.h"
#include "platform/system/latest_question.h"

#include <QEvent>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <optional>

namespace app {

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

// The window's side of a run of folders: the progress over the window, its
// close request, and List1's history.
class WindowRun final : public creation::RunProgress,
                        public creation::StopRequest,
                        public creation::RunHistory {
public:
    WindowRun(platform::FormWindow& window, platform::SeriesProgress& progress, creation::History& history)
        : m_window(window)
        , m_progress(progress)
        , m_history(history)
    {
    }

    void begin(double total) override { m_progress.begin(&m_window, total); }
    bool advance(double done) override { return m_progress.advance(done); }
    bool waiting(const QString& path) override { return m_progress.waiting(path); }
    void end() override { m_progress.end(); }

    // A close request meanwhile stops the run like a cancel; the window
    // closes when the handler has ended.
    void startListening() override { m_longRun.emplace(m_window); }
    bool stopRequested() const override { return m_window.closeRequested(); }
    void stopListening() override { m_longRun.reset(); }

    void add(const QString& path, const platform::FolderIdentity& made) override
    {
        m_history.add(path, made);
    }
    void holdBack() override { m_history.beginBatch(); }
    void mergeHeld() override { m_history.endBatch(); }
    void addWhenMade(const platform::disk::Answer<std::optional<platform::FolderIdentity>>& answer,
                     const QString& path) override
    {
        using Answer = platform::disk::Answer<std::optional<platform::FolderIdentity>>;
        answer.whenAnswered(
            &m_history, [history = &m_history, path, series = m_history.currentSeries()](const Answer& late) {
                try {
                    if (const std::optional<platform::FolderIdentity> made = late.get())
                        history->add(path, series, *made);
                } catch (const platform::Failure&) {
                    // Nothing was made, and nobody waits for the reason any more.
                }
            });
    }

private:
    platform::FormWindow& m_window;
    platform::SeriesProgress& m_progress;
    creation::History& m_history;
    std::optional<platform::FormWindow::LongRun> m_longRun;
};

} // namespace

creation::CreationRequest Form1::readCreationRequest() const
{
    creation::CreationRequest request;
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
    try {
        const creation::CreationPlan plan = creation::planCreation(readCreationRequest());
        switch (plan.outcome) {
        case creation::CreationPlan::Outcome::EnterFolderName:
            m_services.messages.ShowMessage(enterFolderName(), warningTitle());
            return;
        case creation::CreationPlan::Outcome::NotANumber:
            m_services.messages.showMessageWithDetails(creationFailed(), warningTitle(),
                                                       creation::numberFailureDetails(plan.problem));
            return;
        case creation::CreationPlan::Outcome::Single:
        case creation::CreationPlan::Outcome::Series:
            break;
        }
        std::optional<creation::RunResult> result;
        {
            const PreviewHold hold(*this);
            result = makeRun(creation::plannedRun(plan));
            // A cancel or a failure keeps the name for another try.
            if (result->done())
                Text1->clear();
        }
        if (result->failure)
            m_services.messages.showMessageWithDetails(creationFailed(), warningTitle(),
                                                       result->failureDetails());
    } catch (const platform::Failure& failure) {
        m_services.messages.showMessageWithDetails(creationFailed(), warningTitle(),
                                                   creation::creationFailureDetails(failure));
    }
}

creation::RunResult Form1::makeRun(const creation::PlannedRun& run)
{
    WindowRun seams(*this, *m_services.progress, *m_history);
    return creation::makeFolders(run, {seams, seams, seams});
}

Form1::PreviewHold::PreviewHold(Form1& form)
    : m_form(form)
{
    ++m_form.m_previewHolds;
}

Form1::PreviewHold::~PreviewHold()
{
    if (--m_form.m_previewHolds > 0 || !m_form.m_previewPending)
        return;
    m_form.m_previewPending = false;
    m_form.updateCreationPreview();
}

void Form1::updateCreationPreview()
{
    if (m_previewHolds > 0) {
        m_previewPending = true;
        return;
    }
    // Typing never waits on the disk: the look at the destination goes to
    // its worker, and a late answer updates the preview when it comes.
    m_previewQuestion->ask(Text4->text(), [plan = creation::planCreation(readCreationRequest())] {
        return creation::previewCreation(plan).text();
    });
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
            [this] { showCreationPreview(creation::previewCheckingText()); });
    connect(m_previewQuestion, &platform::disk::LatestQuestion::silent, this,
            [this](const QString& path) { showCreationPreview(creation::previewNoAnswerText(path)); });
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

} // namespace app
