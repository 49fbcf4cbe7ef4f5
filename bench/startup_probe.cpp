// SPDX-License-Identifier: MIT
// Linked into a program beside its own main(): as soon as the program's first
// window has been exposed and painted, prints "shown <steady clock in ns>" and
// ends the process at once, so that bench_startup can time the start from
// outside without the program's own code knowing.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

// Gives up on a program that never shows a window.
constexpr int kTimeoutMs = 20'000;

[[noreturn]] void reportShown()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("shown %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
    _exit(0);
}

class FirstExposure final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            // The window paints while the expose event is delivered; the
            // timer fires once that is done.
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] { reportShown(); });
        }
        return false;
    }
};

void installProbe()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstExposure(app));
    QTimer::singleShot(kTimeoutMs, [] { _exit(3); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
