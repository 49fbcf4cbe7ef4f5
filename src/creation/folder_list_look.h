// SPDX-License-Identifier: MIT
#pragma once

#include "creation/folder_list.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace creation {

// The list dialog's looks at the disk, through the door: the questions a
// plan asks during one user action (a key, the dialog coming to the front,
// the press of 「作成」) share one wait of at most platform::disk::kWait;
// answers there at once cost none of it.
// A question not answered by then stays out, and until it is answered the
// plan's further questions are not asked but guessed ("nothing stands
// there"): keys typed against a silent server queue nothing and never
// wait. Once the answer comes, `answered` tells the plan to look again.
class FolderListLook final : public QObject {
    Q_OBJECT
public:
    explicit FolderListLook(QObject* parent = nullptr);

    // For the plan: what stands at a path, and why the destination takes
    // no folder, both asked as said above.
    [[nodiscard]] StateQuery query();
    [[nodiscard]] DestinationCheck check();

    // The questions asked from now on share one wait.
    void beginAction();
    // Some answer the plan holds is a guess: a question is still out.
    [[nodiscard]] bool guessing() const { return m_out; }
    // The question out has not been answered within kNoAnswer.
    [[nodiscard]] bool silent() const { return m_out && m_silent; }
    // The path of the question out.
    [[nodiscard]] const QString& waitingFor() const { return m_outPath; }

signals:
    // The question out has been answered: the plan's guesses may be wrong.
    void answered();
    // The question out has not been answered within kNoAnswer.
    void silenced();

private:
    template <typename T, typename F> T asked(const QString& path, F call, T guess);

    std::chrono::milliseconds m_left{0}; // of the action's wait
    bool m_out = false;
    bool m_silent = false;
    QString m_outPath;
    QTimer m_noAnswer;
};

} // namespace creation
