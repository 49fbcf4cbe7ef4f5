// SPDX-License-Identifier: MIT
#pragma once

#include "platform/system/mount_table.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <sys/types.h>

// A folder served by the tests' own file system (faults/stalling_fs.c),
// which stall() makes stop answering, as a server gone away, and answer()
// answer again. Mounted where the test runs in a mount namespace of its own
// (faults/run_in_namespace.sh), so that no other program meets it; where it
// cannot be, unavailable() says why.
class StalledMount {
public:
    StalledMount()
    {
#ifndef QUILLENDAR_STALLING_FS
        m_unavailable = QStringLiteral("the tests were built without libfuse3 (Debian: libfuse3-dev)");
#else
        if (qEnvironmentVariable("QUILLENDAR_PRIVATE_MOUNTS") != u"1")
            m_unavailable = QStringLiteral("no private mount namespace (run through run_in_namespace.sh)");
        else if (!QFile::exists(QStringLiteral("/dev/fuse")))
            m_unavailable = QStringLiteral("this machine has no /dev/fuse");
        else
            mount();
#endif
    }
    ~StalledMount()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        answer();
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(1000);
    }
    StalledMount(const StalledMount&) = delete;
    StalledMount& operator=(const StalledMount&) = delete;

    [[nodiscard]] const QString& unavailable() const
    {
        return m_unavailable;
    }
    // The mount point, and the folder it serves, which the test may use
    // directly whatever the server does.
    [[nodiscard]] QString path() const
    {
        return m_root.filePath(QStringLiteral("mount"));
    }
    [[nodiscard]] QString served() const
    {
        return m_root.filePath(QStringLiteral("served"));
    }

    void stall()
    {
        signal(SIGUSR1);
    }
    void answer()
    {
        signal(SIGUSR2);
    }

private:
    void signal(int number)
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_server.processId()), number);
        // The server takes the signal between two requests.
        QThread::msleep(20);
    }

#ifdef QUILLENDAR_STALLING_FS
    void mount()
    {
        QDir(m_root.path()).mkdir(QStringLiteral("served"));
        QDir(m_root.path()).mkdir(QStringLiteral("mount"));
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(QStringLiteral(QUILLENDAR_STALLING_FS), {served(), path()});
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
            for (const platform::Mount& mount : platform::readMountTable()) {
                if (mount.root == path()) {
                    // The door to the disk looks at the mount table only
                    // every 50 ms for a volume of its own.
                    QThread::msleep(120);
                    return;
                }
            }
            QThread::msleep(10);
        }
        m_server.waitForFinished(100);
        m_unavailable = QStringLiteral("the stalling file system did not mount: ") +
                        QString::fromLocal8Bit(m_server.readAll()).trimmed();
    }
#endif

    QTemporaryDir m_root;
    QProcess m_server;
    QString m_unavailable;
};

// Whether a case of this program was skipped for want of the mount.
inline bool& stalledCasesSkipped()
{
    static bool skipped = false;
    return skipped;
}

// The mount shared by the cases of a test program: made at the first case
// that asks for it, answering again at the start of each.
class StalledMountCases {
public:
    // Whether there is a mount, answering; unavailable() says why not.
    bool ready()
    {
        if (!m_mount)
            m_mount = std::make_unique<StalledMount>();
        if (!m_mount->unavailable().isEmpty()) {
            stalledCasesSkipped() = true;
            return false;
        }
        m_mount->answer();
        return true;
    }
    StalledMount* operator->() const { return m_mount.get(); }
    // Lets a silent server answer again, should a case have left it so.
    void answer() const
    {
        if (m_mount)
            m_mount->answer();
    }

private:
    std::unique_ptr<StalledMount> m_mount;
};

#define REQUIRE_STALLED_MOUNT(cases)                                                                         \
    do {                                                                                                     \
        if (!(cases).ready())                                                                                \
            QSKIP(qPrintable(QStringLiteral("no stalling file system: ") + (cases)->unavailable()));         \
    } while (false)

// Runs the cases of `Test`. Returns 77 when all that ran passed but some
// were skipped for want of the mount, which the test runner counts as a
// skip.
template <typename Test> int runStalledCases(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    Test test;
    const int failed = QTest::qExec(&test, argc, argv);
    constexpr int kSomeCasesSkipped = 77;
    return failed == 0 && stalledCasesSkipped() ? kSomeCasesSkipped : failed;
}
