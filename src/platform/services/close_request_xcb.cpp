// SPDX-License-Identifier: MIT
#include "platform/services/close_request.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    // The 1 asks only for an existing atom: a name nobody has interned yet gives XCB_ATOM_NONE,
    // not a new atom.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The caller owns the reply; freeing a null one does nothing.
    std::free(reply);
    return atom;
}

} // namespace

// The window manager asks with a WM_PROTOCOLS client message that names
// WM_DELETE_WINDOW (ICCCM 4.2.8.1).
bool CloseRequestFilter::isCloseRequest(const QByteArray& eventType, void* message)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, so 0xa1 must compare as 0x21,
    // XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Only format 32 fills data32, read below. internalWinId() does not create a native window as
    // winId() would.
    if (client->format != 32 || client->window != xcb_window_t(m_window.internalWinId()))
        return false;
    if (!m_namesKnown) {
        // Set before the lookup, so that a failed one is not repeated for each message.
        m_namesKnown = true;
#if QT_CONFIG(xcb)
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            m_protocols = internAtom(x11->connection(), "WM_PROTOCOLS");
            m_deleteWindow = internAtom(x11->connection(), "WM_DELETE_WINDOW");
        }
#endif
    }
    // Other protocols, such as WM_TAKE_FOCUS, share this message type; the first data word tells
    // them apart.
    return m_protocols != XCB_ATOM_NONE && client->type == m_protocols &&
           client->data.data32[0] == m_deleteWindow;
}

} // namespace platform
