// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace platform::disk {

// Asks the disk for a view that shows the latest answer only, such as a
// preview: one question at a time is in flight, and one asked meanwhile
// waits in its place for that answer, replacing any other that waited, so
// that keys typed against a silent server queue nothing behind it and never
// wait at all.
class LatestQuestion final : public QObject {
    Q_OBJECT
public:
    // Runs on a worker and must not throw.
    using Question = std::function<QString()>;

    explicit LatestQuestion(QObject* parent = nullptr);

    // Asks about `path`. An answer within kWaitBeforeShowing comes through `answered`
    // before this returns; otherwise `pending` comes at once, `answered`
    // with the latest question's answer once the disk answers, and
    // `silent` when it has not answered within kNoAnswer.
    void ask(const QString& path, Question question);
    [[nodiscard]] bool waiting() const { return m_inFlight; }

signals:
    void answered(const QString& text);
    void pending(const QString& path);
    void silent(const QString& path);

private:
    struct Asked {
        QString path;
        Question question;
    };
    void start(Asked asked);

    bool m_inFlight = false;
    bool m_silent = false;
    QString m_inFlightPath;
    std::optional<Asked> m_next;
    QTimer m_noAnswer;
};

} // namespace platform::disk
