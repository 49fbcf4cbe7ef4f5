// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

class QWidget;

namespace platform {

// Hears the window system ask a top-level window to close (its close button,
// the window manager's close command) before Qt does. Qt drops such a
// request while a modal dialog blocks the window; a long run under a
// window-modal progress must still hear it. `onRequest` answers whether the
// request has been taken care of, in which case Qt does not see it.
class CloseRequestFilter final : public QAbstractNativeEventFilter {
public:
    CloseRequestFilter(const QWidget& window, std::function<bool()> onRequest);
    ~CloseRequestFilter() override;
    CloseRequestFilter(const CloseRequestFilter&) = delete;
    CloseRequestFilter& operator=(const CloseRequestFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Whether the system's message asks this window to close (one body per
    // window system).
    [[nodiscard]] bool isCloseRequest(const QByteArray& eventType, void* message);

    const QWidget& m_window;
    std::function<bool()> m_onRequest;
    // The window system's names for the request, looked up once.
    bool m_namesKnown = false;
    unsigned m_protocols = 0;
    unsigned m_deleteWindow = 0;
};

} // namespace platform
