// SPDX-License-Identifier: MIT
#include "platform/system/latest_question.h"

#include "platform/system/disk_access.h"

#include <utility>

namespace platform::disk {

// Passes each question to the disk worker and reports back through signals. ask() either calls
// start() or, while an answer is outstanding, overwrites m_next; when the late answer arrives,
// start() runs again with m_next and the outdated answer is dropped unseen. The single-shot timer
// runs only while a question is in flight.
LatestQuestion::LatestQuestion(QObject* parent)
    : QObject(parent)
{
    m_noAnswer.setSingleShot(true);
    m_noAnswer.setInterval(kNoAnswer);
    connect(&m_noAnswer, &QTimer::timeout, this, [this] {
        m_silent = true;
        emit silent(m_inFlightPath);
    });
}

void LatestQuestion::ask(const QString& path, Question question)
{
    if (!m_inFlight) {
        start({path, std::move(question)});
        return;
    }
    m_next = Asked{path, std::move(question)};
    if (m_silent)
        emit silent(m_inFlightPath);
    else
        emit pending(path);
}

void LatestQuestion::start(Asked asked)
{
    const Answer<QString> answer = disk::ask(asked.path, std::move(asked.question));
    if (answer.wait(kWaitBeforeShowing)) {
        emit answered(answer.get());
        return;
    }
    m_inFlight = true;
    m_silent = false;
    m_inFlightPath = asked.path;
    m_noAnswer.start();
    emit pending(asked.path);
    answer.whenAnswered(this, [this](const Answer<QString>& late) {
        // Cleared before start() runs again, since that may answer at once and return without
        // touching the flag.
        m_inFlight = false;
        m_noAnswer.stop();
        if (m_next) {
            Asked next = std::move(*m_next);
            m_next.reset();
            start(std::move(next));
            return;
        }
        emit answered(late.get());
    });
}

} // namespace platform::disk
