// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// The one door to the disk. Every call that can block on a slow or absent
// server (a network share whose server went away, a hard NFS mount) is run
// on a worker, one queue per volume, so that a dead server never holds up the
// local disk nor the window: the caller waits at most a bounded time and is
// otherwise told that the answer is pending. A late answer is never dropped:
// it reaches the continuations given to it.
namespace platform::disk {

// How long the window's thread waits for the disk at most.
inline constexpr std::chrono::milliseconds kWait{100};
// How long a view waits before it shows that an answer is pending (the
// progress dialog, the preview's 「確認しています…」): within the bound,
// leaving the time it takes to show.
inline constexpr std::chrono::milliseconds kWaitBeforeShowing = kWait - std::chrono::milliseconds(10);
// How long a pending answer is waited for before it counts as "no answer"
// (the preview's 「応答がありません」, 「デバイスにアクセスできません。」).
inline constexpr std::chrono::milliseconds kNoAnswer{3000};

namespace detail {

// What the worker and the callers share of one call.
class StateBase {
public:
    virtual ~StateBase() = default;
    // Waits at most `wait`; true once the call has ended.
    bool waitFor(std::chrono::milliseconds wait);
    [[nodiscard]] bool finished();
    // Runs `then` from the application's event loop once the call has ended
    // (also when it has ended already), unless `context`, an object of the
    // window's thread, has been deleted by then.
    void whenFinished(QObject* context, std::function<void()> then);

protected:
    // Called by the worker once the result is stored.
    void finish();
    std::mutex m_mutex;

private:
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_finishedFlag = false;
    std::vector<std::function<void()>> m_continuations;
};

template <typename T> class State final : public StateBase {
public:
    template <typename F> void run(F& call)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                call();
                store(std::monostate{});
            } else {
                store(call());
            }
        } catch (...) {
            const std::lock_guard lock(m_mutex);
            m_failure = std::current_exception();
        }
        finish();
    }
    // Only once finished.
    [[nodiscard]] T value()
    {
        const std::lock_guard lock(m_mutex);
        if (m_failure)
            std::rethrow_exception(m_failure);
        if constexpr (!std::is_void_v<T>)
            return *m_value;
    }

private:
    template <typename V> void store(V&& value)
    {
        const std::lock_guard lock(m_mutex);
        if constexpr (!std::is_void_v<T>)
            m_value.emplace(std::forward<V>(value));
    }
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> m_value;
    std::exception_ptr m_failure;
};

// Queues `job` on the worker of the volume that holds `path`.
void enqueue(const QString& path, std::function<void()> job);

} // namespace detail

// The answer of one call to the disk: there, or pending.
template <typename T> class Answer {
public:
    explicit Answer(std::shared_ptr<detail::State<T>> state)
        : m_state(std::move(state))
    {
    }
    // Waits at most `wait` (kWait unless said); true once answered.
    bool wait(std::chrono::milliseconds wait = kWait) const { return m_state->waitFor(wait); }
    [[nodiscard]] bool pending() const { return !m_state->finished(); }
    // The call's result, or its failure thrown again. Only once answered.
    [[nodiscard]] T get() const { return m_state->value(); }
    // Runs `then` with this answer from the event loop once it is there,
    // however late, while `context` lives.
    void whenAnswered(QObject* context, std::function<void(const Answer&)> then) const
    {
        m_state->whenFinished(context, [answer = *this, then = std::move(then)] { then(answer); });
    }

private:
    std::shared_ptr<detail::State<T>> m_state;
};

// Runs `call` on the worker of the volume that holds `path` and answers at
// once; the caller waits on the answer as long as it may.
template <typename F> [[nodiscard]] auto ask(const QString& path, F call) -> Answer<std::invoke_result_t<F&>>
{
    using T = std::invoke_result_t<F&>;
    auto state = std::make_shared<detail::State<T>>();
    detail::enqueue(path, [state, call = std::move(call)]() mutable { state->run(call); });
    return Answer<T>(std::move(state));
}

// Runs call(0), call(1)... call(count - 1) one after another on the worker
// of the volume that holds `path`, in one turn of its queue, and answers
// each of them as soon as it has ended: a run of calls pays one hand-over
// to the worker, not one per call. The calls keep their order among the
// volume's others; a call that wants to stop the rest (a failure, a stop
// asked for) tells them so itself.
template <typename F>
[[nodiscard]] auto askEach(const QString& path, std::size_t count, F call)
    -> std::vector<Answer<std::invoke_result_t<F&, std::size_t>>>
{
    using T = std::invoke_result_t<F&, std::size_t>;
    std::vector<std::shared_ptr<detail::State<T>>> states;
    std::vector<Answer<T>> answers;
    states.reserve(count);
    answers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        states.push_back(std::make_shared<detail::State<T>>());
        answers.emplace_back(states.back());
    }
    detail::enqueue(path, [states = std::move(states), call = std::move(call)]() mutable {
        for (std::size_t i = 0; i < states.size(); ++i) {
            auto one = [&call, i] { return call(i); };
            states[i]->run(one);
        }
    });
    return answers;
}

// Runs `call` as ask does and waits kWait for it: the value, or nothing when
// the disk has not answered by then (the call still ends on its worker).
template <typename F> [[nodiscard]] auto askWithin(const QString& path, F call)
{
    const auto answer = ask(path, std::move(call));
    using T = std::invoke_result_t<F&>;
    std::optional<T> result;
    if (answer.wait())
        result = answer.get();
    return result;
}

// A call the program waits for before it ends (the position file being
// written while its folder does not answer).
void waitBeforeExit(const Answer<void>& answer, const QString& path);

// Ends the program with `status`: waits at most kExitWait for the calls of
// waitBeforeExit, then runs `teardown` (the window and the application
// going) within the same bound. Whatever does not answer by then is said in
// one line on standard error, and the process ends without it: a worker or
// the window's thread blocked in the kernel never keeps the program alive.
[[noreturn]] void exitProgram(int status, const std::function<void()>& teardown);
inline constexpr std::chrono::milliseconds kExitWait{2000};

} // namespace platform::disk
