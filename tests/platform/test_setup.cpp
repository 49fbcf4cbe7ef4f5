// SPDX-License-Identifier: MIT
#include "platform/setup/display_platform.h"
#include <QProcessEnvironment>
#include <QTest>

// Checks two decisions about the display platform: which one to ask Qt for, given arguments and
// environment, and whether a named platform lets a program place its own windows. Both tests are
// table driven and pass everything in as values, so no display server is needed for the cases. X11
// is put first only when there are signs of Wayland, an X display is set and the user has chosen
// no platform.
class TestSetup : public QObject {
    Q_OBJECT
private slots:
    void preferredPlatform_data();
    void preferredPlatform();
    void platformPlacesWindows_data();
    void platformPlacesWindows();
};

void TestSetup::preferredPlatform_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("expected"); // empty: Qt's own choice

    // Qt tries the names in this order, so Wayland remains the fallback if xcb cannot start.
    const QByteArray x11First("xcb;wayland");
    QTest::newRow("X11 desktop") << QStringList{} << QStringList{"DISPLAY=:0"} << QByteArray();
    QTest::newRow("Wayland with XWayland")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << x11First;
    // The session type alone is enough of a sign here, without WAYLAND_DISPLAY; the row above
    // shows the reverse.
    QTest::newRow("XDG_SESSION_TYPE=wayland with XWayland")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << x11First;
    QTest::newRow("a Wayland display beside XDG_SESSION_TYPE=x11")
        << QStringList{} << QStringList{"XDG_SESSION_TYPE=x11", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << x11First;
    // Without DISPLAY there is no X server to connect to, so the choice stays with Qt.
    QTest::newRow("Wayland without an X display")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QByteArray();
    QTest::newRow("no display at all") << QStringList{} << QStringList{} << QByteArray();
    QTest::newRow("the user's QT_QPA_PLATFORM")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << QByteArray();
    QTest::newRow("an empty QT_QPA_PLATFORM chooses nothing")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << x11First;
    QTest::newRow("the user's -platform")
        << QStringList{"-platform", "wayland"} << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << QByteArray();
    QTest::newRow("the user's --platform after a folder")
        << QStringList{"/tmp", "--platform", "wayland-egl"}
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QByteArray();
    // The word "platform" without dashes is a plain argument and must not count as the user's
    // choice.
    QTest::newRow("other arguments") << QStringList{"--version", "platform"}
                                     << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << x11First;
}

void TestSetup::preferredPlatform()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, expected);
    // Starts out empty and not as a copy of the system's environment, so the variables of the
    // machine running the test cannot change a result.
    QProcessEnvironment env;
    // Splits at the first "=" only. "QT_QPA_PLATFORM=" is inserted with an empty value, which is
    // different from leaving the variable out.
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    arguments.prepend(QStringLiteral("quillendar"));
    QCOMPARE(platform::preferredPlatform(arguments, env), expected);
}

void TestSetup::platformPlacesWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("places");
    for (const char* name : {"xcb", "windows", "cocoa", "offscreen"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    for (const char* name : {"wayland", "wayland-egl", "wayland-xcomposite-glx", "eglfs", "linuxfb"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
}

void TestSetup::platformPlacesWindows()
{
    QFETCH(QString, name);
    QFETCH(bool, places);
    QCOMPARE(platform::platformPlacesWindows(name), places);
}

QTEST_MAIN(TestSetup)
#include "test_setup.moc"
