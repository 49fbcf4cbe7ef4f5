// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QSize>
#include <QString>

class QProgressDialog;
class QWidget;

namespace platform {

// Progress of a long run of steps, such as a series of folders. Tests put a
// scripted one here.
class SeriesProgress {
public:
    virtual ~SeriesProgress() = default;
    // A run of `total` steps starts over `owner`.
    virtual void begin(QWidget* owner, double total) = 0;
    // A reading of an unknown number of steps (a list file, a tree of
    // folders) starts over `owner`; advance counts what was read.
    virtual void beginReading(QWidget* owner) { begin(owner, 0); }
    // `done` steps are finished. Returns false when the user asked to stop.
    [[nodiscard]] virtual bool advance(double done) = 0;
    // What the run does, for the dialog's text, until it ends; making
    // folders unless told.
    virtual void describe(const QString& activity) { (void)activity; }
    // The run waits for the disk at `path`, which has not answered. Asked
    // again while it waits; returns false when the user asked to stop.
    [[nodiscard]] virtual bool waiting(const QString& path)
    {
        (void)path;
        return true;
    }
    virtual void end() = 0;
};

// Shows the busy cursor for the whole run and, once the run has taken about
// half a second, a window-modal progress dialog with a cancel button. Until
// then a step costs one clock reading. When the dialog goes, however it
// went (the run ended, its cancel button, its close button or Alt+F4), the
// owner's window is active again with the focus on the control that had it,
// so that the keyboard works at once.
class DialogSeriesProgress final : public SeriesProgress {
public:
    explicit DialogSeriesProgress(int delayMs = 500)
        : m_delayMs(delayMs)
    {
    }
    ~DialogSeriesProgress() override;

    void begin(QWidget* owner, double total) override;
    void beginReading(QWidget* owner) override;
    [[nodiscard]] bool advance(double done) override;
    void describe(const QString& activity) override { m_activity = activity; }
    [[nodiscard]] bool waiting(const QString& path) override;
    void end() override;

private:
    [[nodiscard]] QString label(double done) const;
    // Shows the dialog with `text` and lets it paint and take a cancel.
    [[nodiscard]] bool show(double done, const QString& text);
    // Keeps the dialog on the screen whenever its size has changed since it
    // was last placed.
    void keepPlaced();

    int m_delayMs;
    double m_done = 0;
    QString m_activity;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_focus;
    double m_total = 0;
    QElapsedTimer m_clock;
    qint64 m_nextUpdateMs = 0;
    QProgressDialog* m_dialog = nullptr;
    QSize m_placedSize;
    bool m_running = false;
    bool m_reading = false;
};

} // namespace platform
