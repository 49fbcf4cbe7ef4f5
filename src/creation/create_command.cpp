#include "app/main_window.h"

#include "app/texts.h"
#include "creation/creation_plan.h"
#include "platform/check_box.h"
#include "platform/directories.h"
#include "platform/failure.h"
#include "platform/message_box.h"
#include "platform/series_progress.h"
#include "platform/sorted_list_box.h"
#include "platform/text_box.h"

namespace {

// Keeps the busy cursor and the progress dialog up for one series.
struct SeriesRun {
    SeriesRun(platform::SeriesProgress& shown, QWidget* owner, double total)
        : progress(shown)
    {
        progress.begin(owner, total);
    }
    ~SeriesRun() { progress.end(); }
    SeriesRun(const SeriesRun&) = delete;
    SeriesRun& operator=(const SeriesRun&) = delete;
    platform::SeriesProgress& progress;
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
    try {
        const CreationPlan plan = planCreation(readCreationRequest());
        switch (plan.outcome) {
        case CreationPlan::Outcome::EnterFolderName:
            m_services.messages.ShowMessage(texts::enterFolderName(), texts::warningTitle());
            return;
        case CreationPlan::Outcome::NotANumber:
            m_services.messages.ShowMessage(texts::creationFailed(), texts::warningTitle());
            return;
        case CreationPlan::Outcome::Single:
            platform::MakeDirectory(plan.path);
            List1->AddItem(plan.path);
            Text1->clear();
            return;
        case CreationPlan::Outcome::Series:
            break;
        }

        {
            // Entries are merged into the list once, when the series ends or
            // fails, so a long series never re-sorts the list per folder.
            const platform::ListBatch batch(*List1);
            const SeriesRun run(*m_services.progress, this, plan.passes());
            for (double i = 0; i <= plan.end; ++i) {
                // A cancel stops before the next folder, as a failure would,
                // but it is the user's choice: no failure message, and the
                // name stays for another try.
                if (!run.progress.advance(i))
                    return;
                const QString path = plan.seriesPath(i);
                platform::MakeDirectory(path);
                List1->AddItem(path);
            }
        }
        Text1->clear();
    } catch (const platform::Failure&) {
        // Nothing is undone: earlier folders and their entries stay.
        m_services.messages.ShowMessage(texts::creationFailed(), texts::warningTitle());
    }
}
