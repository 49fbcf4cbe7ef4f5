// SPDX-License-Identifier: MIT
#include "platform/services/series_progress.h"

#include "platform/base/numbers.h"
#include "platform/services/on_screen.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>

#include <algorithm>

namespace platform {

namespace {

// The dialog's bar counts in whole steps up to this; longer runs are scaled.
constexpr double kBarMaximum = 1'000'000;
// How often an open dialog is repainted and asked for a cancel.
constexpr qint64 kUpdateEveryMs = 50;

QString makingActivity()
{
    return QStringLiteral("フォルダを作成しています…");
}

QString progressText(const QString& activity, double done, double total)
{
    // Counts print as the window prints numbers: a count of 1e99 is 1E+99,
    // not a hundred digits that would stretch the dialog off the screen.
    return QStringLiteral("%1 %2 / %3").arg(activity, NumberToText(done), NumberToText(total));
}

} // namespace

DialogSeriesProgress::~DialogSeriesProgress()
{
    end();
}

void DialogSeriesProgress::beginReading(QWidget* owner)
{
    begin(owner, 0);
    m_reading = true;
}

void DialogSeriesProgress::begin(QWidget* owner, double total)
{
    end();
    m_reading = false;
    m_owner = owner;
    m_focus = QApplication::focusWidget();
    m_total = total;
    m_done = 0;
    m_activity = makingActivity();
    m_clock.start();
    m_nextUpdateMs = m_delayMs;
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

QString DialogSeriesProgress::label(double done) const
{
    if (m_reading)
        return QStringLiteral("読み込んでいます… %1").arg(NumberToText(done));
    return progressText(m_activity, done, m_total);
}

bool DialogSeriesProgress::advance(double done)
{
    if (!m_running)
        return true;
    m_done = done;
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed < m_nextUpdateMs)
        return true;
    m_nextUpdateMs = elapsed + kUpdateEveryMs;
    return show(done, label(done));
}

bool DialogSeriesProgress::waiting(const QString& path)
{
    // At once: the wait has lasted its bound already.
    if (!m_running)
        return true;
    m_nextUpdateMs = m_clock.elapsed() + kUpdateEveryMs;
    return show(m_done, QStringLiteral("応答を待っています: ") + QDir::toNativeSeparators(path));
}

bool DialogSeriesProgress::show(double done, const QString& text)
{
    const double scale = m_total > kBarMaximum ? kBarMaximum / m_total : 1.0;
    if (!m_dialog) {
        m_dialog = new QProgressDialog(text, QStringLiteral("中止"), 0, int(std::min(m_total, kBarMaximum)),
                                       m_owner);
        m_dialog->setObjectName(QStringLiteral("seriesProgress"));
        m_dialog->setWindowTitle(m_reading ? QStringLiteral("読み込み") : QStringLiteral("フォルダ作成"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->show();
    }
    // The dialog's own cancel button keeps its arrow cursor over the busy one.
    m_dialog->setValue(int(done * scale));
    m_dialog->setLabelText(text);
    keepPlaced();
    // Let the dialog paint and take the cancel click; it is window-modal, so
    // no other handler of the window can run meanwhile.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Qt lays a longer count out only now, and the dialog may have grown.
    keepPlaced();
    return !m_dialog->wasCanceled();
}

void DialogSeriesProgress::keepPlaced()
{
    if (m_dialog->size() == m_placedSize)
        return;
    keepOnScreen(*m_dialog);
    m_placedSize = m_dialog->size();
}

void DialogSeriesProgress::end()
{
    if (m_dialog) {
        delete m_dialog;
        m_dialog = nullptr;
        m_placedSize = {};
        // A window manager may leave no window active once the dialog has
        // gone (seen under Wine after Alt+F4 on it): the keys went nowhere.
        if (m_owner) {
            QWidget* window = m_owner->window();
            window->activateWindow();
            if (m_focus && m_focus->window() == window)
                m_focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    if (m_running) {
        m_running = false;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace platform
