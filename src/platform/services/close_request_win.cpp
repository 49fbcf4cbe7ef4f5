// SPDX-License-Identifier: MIT
#include "platform/services/close_request.h"

#include <QWidget>

#include <windows.h>

namespace platform {

// The close button, Alt+F4 and the taskbar's close end in WM_CLOSE.
bool CloseRequestFilter::isCloseRequest(const QByteArray& eventType, void* message)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    return msg->message == WM_CLOSE && msg->hwnd == reinterpret_cast<HWND>(m_window.internalWinId());
}

} // namespace platform
