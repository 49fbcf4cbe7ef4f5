#include "app/main_window.h"

#include "app/texts.h"
#include "platform/check_box.h"
#include "platform/directories.h"
#include "platform/failure.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/series_progress.h"
#include "platform/sorted_list_box.h"
#include "platform/text_box.h"

#include <cmath>

namespace {

// Zeros that bring a running number up to four digits. Numeric tests in this
// order, so negative numbers and small fractions still get "000".
QString zeroFill(double n)
{
    if (n < 10)
        return QStringLiteral("000");
    if (n < 100)
        return QStringLiteral("00");
    if (n < 1000)
        return QStringLiteral("0");
    return {};
}

// Keeps the busy cursor and the progress dialog up for one series.
struct SeriesRun {
    SeriesRun(platform::SeriesProgress& progress, QWidget* owner, double total)
        : progress(progress)
    {
        progress.begin(owner, total);
    }
    ~SeriesRun() { progress.end(); }
    SeriesRun(const SeriesRun&) = delete;
    SeriesRun& operator=(const SeriesRun&) = delete;
    platform::SeriesProgress& progress;
};

} // namespace

void Form1::CreateFolders()
{
    try {
        const QString destination = Text4->text();
        const QString folderName = Text1->text();
        const int optionsValue = Check1->value();

        if (optionsValue == 0) {
            if (folderName.isEmpty()) {
                m_services.messages.ShowMessage(texts::enterFolderName(), texts::warningTitle());
                return;
            }
            const QString path = destination + folderName;
            platform::MakeDirectory(path);
            List1->AddItem(path);
            Text1->clear();
            return;
        }

        const QString prefix = Text5->text();
        const QString suffix = Text6->text();
        const QString startText = Text2->text();
        const QString countText = Text3->text();
        const bool zeroFilled = Check3->value() != 0;
        const QString stem = destination + prefix + folderName + suffix;

        if (folderName.isEmpty()) {
            if (countText == QStringLiteral("1")) {
                m_services.messages.ShowMessage(texts::enterFolderName(), texts::warningTitle());
                return;
            }
        } else {
            // Both are converted, the start value first, so either can fail here.
            const double start = platform::TextToNumber(startText);
            const double count = platform::TextToNumber(countText);
            if (start == 0 && count == 1) {
                platform::MakeDirectory(stem);
                List1->AddItem(stem);
                Text1->clear();
                return;
            }
        }

        const double end = platform::TextToNumber(countText) - 1;
        {
            // A close request meanwhile stops the series like a cancel; the
            // window closes when the handler has ended.
            const LongRun longRun(*this);
            // Entries are merged into the list once, when the series ends or
            // fails, so a long series never re-sorts the list per folder.
            const platform::ListBatch batch(*List1);
            const SeriesRun run(*m_services.progress, this, end >= 0 ? std::floor(end) + 1 : 0);
            bool converted = false;
            double start = 0;
            for (double i = 0; i <= end; ++i) {
                // A cancel stops before the next folder, as a failure would,
                // but it is the user's choice: no failure message, and the
                // name stays for another try.
                if (!run.progress.advance(i) || closeRequested())
                    return;
                // The start value stays the same text for the whole run, so
                // converting it once, in the first pass, gives the same result.
                if (!converted) {
                    start = platform::TextToNumber(startText);
                    converted = true;
                }
                const double n = start + i;
                const QString path = zeroFilled ? stem + zeroFill(n) + platform::NumberToText(n)
                                                : stem + platform::NumberToText(n);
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
