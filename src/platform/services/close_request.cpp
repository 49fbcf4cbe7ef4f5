// SPDX-License-Identifier: MIT
#include "platform/services/close_request.h"

#include <QCoreApplication>
#include <QWidget>

namespace platform {

CloseRequestFilter::CloseRequestFilter(const QWidget& window, std::function<bool()> onRequest)
    : m_window(window)
    , m_onRequest(std::move(onRequest))
{
    // The application does not take ownership of the filter, so the destructor has to remove it.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CloseRequestFilter::~CloseRequestFilter()
{
    // The application may already be gone when the filter dies.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CloseRequestFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // The callback runs only for a close request to this window.
    return isCloseRequest(eventType, message) && m_onRequest();
}

} // namespace platform
