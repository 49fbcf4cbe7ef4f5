// SPDX-License-Identifier: MIT
#include "platform/services/close_request.h"

namespace platform {

// Elsewhere (macOS) only Qt's own close event is heard: a close request that
// Qt drops while a modal dialog blocks the window is not seen.
bool CloseRequestFilter::isCloseRequest(const QByteArray&, void*)
{
    return false;
}

} // namespace platform
