/*
 * Turns a Windows error number into the system's own message without its final line break; an
 * unknown number gives an empty string.
 */
#include "platform/windows_reason.h"

#include "platform/windows_api.h"

namespace platform {

QString windowsReason(unsigned long error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString reason = QString::fromWCharArray(buffer, static_cast<qsizetype>(length)).trimmed();
    // The text is copied by now; a null buffer is accepted here.
    LocalFree(buffer);
    return reason;
}

} // namespace platform
