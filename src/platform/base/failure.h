// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// The one failure type of every platform operation. It carries what was
// attempted, on which path, and the system's own reason, so that whoever
// catches it can tell the user exactly what went wrong.
class Failure : public std::runtime_error {
public:
    Failure(QString operation, QString path, QString reason, int systemError = 0);

    [[nodiscard]] const QString& operation() const { return m_operation; }
    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const QString& reason() const { return m_reason; }
    // errno (or the Windows error code); 0 when the failure has no system cause.
    [[nodiscard]] int systemError() const { return m_systemError; }

    // A Japanese description for a message box: what failed, on which path, and why.
    [[nodiscard]] QString describe() const;
    // The same on one line, for standard error.
    [[nodiscard]] QString describeLine() const;

private:
    QString m_operation;
    QString m_path;
    QString m_reason;
    int m_systemError;
};

// The system's reason for an errno value, in Japanese where we know it.
[[nodiscard]] QString reasonForSystemError(int error);

} // namespace platform
