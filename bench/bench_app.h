// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

namespace bench {

// The application every benchmark runs in: Qt's offscreen platform unless
// another one is asked for, so that no window shows and no display is needed.
class OffscreenApplication {
public:
    OffscreenApplication(int& argc, char** argv)
        : m_app((usePlatform(), argc), argv)
    {
    }

private:
    static void usePlatform()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication m_app;
};

} // namespace bench
