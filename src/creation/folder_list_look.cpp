// SPDX-License-Identifier: MIT
#include "creation/folder_list_look.h"

#include "platform/system/disk_access.h"

#include <chrono>

namespace creation {

namespace disk = platform::disk;

FolderListLook::FolderListLook(QObject* parent)
    : QObject(parent)
{
    m_noAnswer.setSingleShot(true);
    m_noAnswer.setInterval(disk::kNoAnswer);
    connect(&m_noAnswer, &QTimer::timeout, this, [this] {
        m_silent = true;
        emit silenced();
    });
}

void FolderListLook::beginAction()
{
    m_left = disk::kWait;
}

template <typename T, typename F> T FolderListLook::asked(const QString& path, F call, T guess)
{
    // One question out is enough to know the server is silent; more would
    // only queue behind it.
    if (m_out)
        return guess;
    const disk::Answer<T> answer = disk::ask(path, std::move(call));
    // An answer there at once is the disk at work, not a wait: a plan of a
    // hundred thousand folders on the local disk asks as many times. Only
    // the time spent waiting beyond that counts against the action's wait.
    if (answer.wait(std::chrono::milliseconds(0)))
        return answer.get();
    const auto started = std::chrono::steady_clock::now();
    const bool inTime = answer.wait(m_left);
    m_left -=
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    if (inTime)
        return answer.get();
    m_out = true;
    m_silent = false;
    m_outPath = path;
    m_noAnswer.start();
    answer.whenAnswered(this, [this](const disk::Answer<T>&) {
        m_out = false;
        m_silent = false;
        m_noAnswer.stop();
        emit answered();
    });
    return guess;
}

StateQuery FolderListLook::query()
{
    return [this](const QString& path) {
        return asked(
            path, [path] { return platform::pathStateAt(path); }, platform::PathState::Nothing);
    };
}

DestinationCheck FolderListLook::check()
{
    return [this](const QString& destination) {
        return asked(
            destination, [destination] { return platform::unusableFolderReason(destination); }, QString());
    };
}

} // namespace creation
