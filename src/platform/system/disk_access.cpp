// SPDX-License-Identifier: MIT
#include "platform/system/disk_access.h"

#include "platform/system/disk_access_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

namespace platform::disk {

namespace {

// Spins while `busy` holds, for a few tens of microseconds at most.
template <typename Busy> void spinWhile(Busy busy)
{
    constexpr auto kSpin = std::chrono::microseconds(50);
    const auto until = std::chrono::steady_clock::now() + kSpin;
    while (busy() && std::chrono::steady_clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

// The workers serve the volumes' queues: each queue is served by one worker
// at a time, in order, and a worker takes whichever queue has work. A worker
// blocked on a dead server holds only its own volume; when every worker is
// busy, a new one is started for the others. So a fast disk needs a few
// workers however many volumes there are, and a dead server one more.
class Workers {
public:
    void enqueue(const QString& volume, std::function<void()> job)
    {
        std::unique_lock lock(m_mutex);
        Queue& queue = m_queues[volume];
        queue.jobs.push_back(std::move(job));
        if (queue.served || queue.ready)
            return;
        queue.ready = true;
        m_ready.push_back(volume);
        m_readyCount.store(m_ready.size(), std::memory_order_release);
        if (m_idle > 0) {
            // An idle worker that still spins finds it by itself; a
            // sleeping one is woken only when none spins, so that a burst
            // of calls does not wake every worker to fight over the queues
            // (a worker that takes work and leaves more wakes the next).
            if (m_idle == m_sleeping) {
                lock.unlock();
                m_work.notify_one();
            }
            return;
        }
        // A few workers serve a burst of calls (a thousand volumes asked
        // whether they are folders); more start only when the callers'
        // waits run out (nudge), as when the busy ones are blocked.
        if (m_workers < kFewWorkers)
            start();
    }

    // A caller's wait ran out: when calls wait for a worker while every
    // worker is busy, the busy ones may be blocked on a dead server.
    void nudge()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_ready.empty() && m_idle == 0)
            start();
    }

private:
    struct Queue {
        std::deque<std::function<void()>> jobs;
        bool served = false; // a worker runs its jobs
        bool ready = false;  // waits in m_ready for a worker
    };

    static constexpr int kFewWorkers = 4;

    // Under the lock. Never joined: a worker blocked in the kernel must not
    // keep the process from ending.
    void start()
    {
        ++m_idle;
        ++m_workers;
        std::thread([this] { serve(); }).detach();
    }

    void serve()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_ready.empty()) {
                // A series asks for the next folder at once: spinning a
                // little spares it the hand-over to a sleeping thread,
                // which would cost more than the call itself.
                lock.unlock();
                spinWhile([this] { return m_readyCount.load(std::memory_order_acquire) == 0; });
                lock.lock();
                ++m_sleeping;
                m_work.wait(lock, [this] { return !m_ready.empty(); });
                --m_sleeping;
            }
            const QString volume = m_ready.front();
            m_ready.pop_front();
            m_readyCount.store(m_ready.size(), std::memory_order_release);
            --m_idle;
            // Work left behind wakes the next worker, should none spin.
            if (!m_ready.empty() && m_idle > 0 && m_idle == m_sleeping)
                m_work.notify_one();
            Queue* queue = &m_queues[volume];
            queue->ready = false;
            queue->served = true;
            while (!queue->jobs.empty()) {
                std::function<void()> job = std::move(queue->jobs.front());
                queue->jobs.pop_front();
                lock.unlock();
                job();
                job = nullptr;
                lock.lock();
                queue = &m_queues[volume];
            }
            // The queue stays for the volume's next call; there are only
            // as many as volumes.
            queue->served = false;
            ++m_idle;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work;
    QHash<QString, Queue> m_queues;
    std::deque<QString> m_ready;
    std::atomic<size_t> m_readyCount = 0;
    int m_idle = 0;
    int m_sleeping = 0;
    int m_workers = 0;
};

// A continuation that runs only while its context lives, told in the
// context's own thread.
std::function<void()> guarded(QObject* context, std::function<void()> then)
{
    return [context = QPointer<QObject>(context), then = std::move(then)] {
        if (context)
            then();
    };
}

// To the application's event loop, from any thread.
void post(std::function<void()> then)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(then), Qt::QueuedConnection);
}

Workers& workers()
{
    // Never destroyed: at exit a worker may still be blocked in a call.
    static Workers* const all = new Workers;
    return *all;
}

} // namespace

namespace detail {

bool StateBase::waitFor(std::chrono::milliseconds wait)
{
    // A fast disk answers within microseconds: then no sleep and no wake.
    spinWhile([this] { return !m_finishedFlag.load(std::memory_order_acquire); });
    if (m_finishedFlag.load(std::memory_order_acquire))
        return true;
    bool finished = false;
    {
        std::unique_lock lock(m_mutex);
        finished = m_done.wait_for(lock, wait, [this] { return m_finished; });
    }
    if (!finished)
        workers().nudge();
    return finished;
}

bool StateBase::finished()
{
    const std::lock_guard lock(m_mutex);
    return m_finished;
}

void StateBase::whenFinished(QObject* context, std::function<void()> then)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_finished) {
            m_continuations.push_back(guarded(context, std::move(then)));
            return;
        }
    }
    post(guarded(context, std::move(then)));
}

void StateBase::finish()
{
    std::vector<std::function<void()>> continuations;
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_finishedFlag.store(true, std::memory_order_release);
        continuations.swap(m_continuations);
    }
    m_done.notify_all();
    for (auto& then : continuations)
        post(std::move(then));
}

void enqueue(const QString& path, std::function<void()> job)
{
    const QString absolute =
        QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    workers().enqueue(systemVolumeOf(absolute), std::move(job));
}

} // namespace detail

namespace {

struct Kept {
    Answer<void> answer;
    QString path;
};

std::vector<Kept>& keptForExit()
{
    static std::vector<Kept> kept;
    return kept;
}

[[noreturn]] void endNow(int status, const QString& said)
{
    const QByteArray line = "quillendar: " + said.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace

void waitBeforeExit(const Answer<void>& answer, const QString& path)
{
    keptForExit().push_back({answer, path});
}

void exitProgram(int status, const std::function<void()>& teardown)
{
    const auto until = std::chrono::steady_clock::now() + kExitWait;
    for (const Kept& kept : keptForExit()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (!kept.answer.wait(std::max(left, std::chrono::milliseconds(0))))
            endNow(status, QStringLiteral("応答がありません: ") + QDir::toNativeSeparators(kept.path));
    }
    // The teardown may look at the disk itself (a watch let go): a watchdog
    // ends the process should that hang.
    std::thread([status] {
        std::this_thread::sleep_for(kExitWait);
        endNow(status, QStringLiteral("応答のないフォルダを待たずに終了しました。"));
    }).detach();
    teardown();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace platform::disk
