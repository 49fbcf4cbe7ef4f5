// SPDX-License-Identifier: MIT
#include "creation/folder_list_look.h"

#include "platform/system/disk_access.h"

#include <chrono>

namespace creation {

namespace disk = platform::disk;

FolderListLook::FolderListLook(QObject* parent)
    : QObject(parent)
    , m_deadline(0)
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
    m_deadline.setRemainingTime(disk::kWait);
}

template <typename T, typename F> T FolderListLook::asked(const QString& path, F call, T guess)
{
    // One question out is enough to know the server is silent; more would
    // only queue behind it.
    if (m_out)
        return guess;
    const disk::Answer<T> answer = disk::ask(path, std::move(call));
    if (answer.wait(std::chrono::milliseconds(m_deadline.remainingTime())))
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
