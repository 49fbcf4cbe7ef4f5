// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace platform {

// What the desktop does for the program: its file manager. Tests put a
// recording fake here.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Shows a folder in the desktop's file manager. Throws Failure when no
    // program could be started for it.
    virtual void openFolder(const QString& path) = 0;
};

class SystemDesktop final : public Desktop {
public:
    void openFolder(const QString& path) override;
};

// Puts a text on the system clipboard, for pasting in any program.
void copyToClipboard(const QString& text);

} // namespace platform
