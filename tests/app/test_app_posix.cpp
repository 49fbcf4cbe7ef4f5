// SPDX-License-Identifier: MIT
// The position file among the entries only POSIX systems have: links, FIFOs,
// devices, folder names that are bytes of no encoding, and a current folder
// removed while the program runs.
#include "support/fakes.h"
#include "support/warnings.h"

#include "platform/base/failure.h"

#include <QDir>
#include <QTest>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using Fixture = FormFixture;

// Every entry of a folder as the system sees it: its kind, its inode, where
// a link points, what a file holds. Equal states mean nothing was touched.
QStringList folderState(const QString& folder)
{
    QStringList state;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0) {
            state.append(name + QStringLiteral(": gone"));
            continue;
        }
        QString entry =
            QStringLiteral("%1: mode %2, inode %3").arg(name).arg(status.st_mode, 0, 8).arg(status.st_ino);
        if (S_ISLNK(status.st_mode))
            entry += QStringLiteral(" -> ") + QFile::symLinkTarget(dir.filePath(name));
        else if (S_ISREG(status.st_mode))
            entry += QStringLiteral(" holds ") + QString::fromLatin1(readFile(dir.filePath(name)).toHex());
        else if (S_ISDIR(status.st_mode))
            entry += QStringLiteral(" with ") +
                     QDir(dir.filePath(name)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u',');
        state.append(entry);
    }
    return state;
}
} // namespace

class TestAppPosix : public QObject {
    Q_OBJECT
private slots:
    void positionFileThatIsNoRegularFileIsLeftAlone_data();
    void positionFileThatIsNoRegularFileIsLeftAlone();
    void positionFileInAFolderWhoseNameIsNotUtf8();
    void failedPositionWriteSaysWhyInJapanese();
};

void TestAppPosix::positionFileThatIsNoRegularFileIsLeftAlone_data()
{
    // What stands at "default.ini" in the start folder; "elsewhere.ini"
    // beside it holds a position, for links to point at.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString link = QStringLiteral("通常のファイルではなくシンボリックリンクです。");
    QTest::newRow("link to a file with a position") << "link" << link;
    QTest::newRow("dangling link") << "dangling" << link;
    QTest::newRow("link to an endless device") << "zero" << link;
    QTest::newRow("FIFO") << "fifo" << QStringLiteral("通常のファイルではなく名前付きパイプです。");
    QTest::newRow("directory") << "directory" << QStringLiteral("通常のファイルではなくフォルダです。");
    QTest::newRow("device") << "device" << QStringLiteral("通常のファイルではなくデバイスです。");
}

void TestAppPosix::positionFileThatIsNoRegularFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Fixture f(false);
    const QString name = QStringLiteral("default.ini");
    const QByteArray path = QFile::encodeName(f.cwd.file(name));
    writeFile(f.cwd.file(QStringLiteral("elsewhere.ini")), "1440,2880\r\n");
    std::thread writer;
    if (kind == u"link") {
        QVERIFY(QFile::link(QStringLiteral("elsewhere.ini"), f.cwd.file(name)));
    } else if (kind == u"dangling") {
        QVERIFY(QFile::link(QStringLiteral("nowhere.ini"), f.cwd.file(name)));
    } else if (kind == u"zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), f.cwd.file(name)));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        // Whoever opens the FIFO to read gets a position from it, so a
        // program that reads it fails this test rather than hanging.
        writer = std::thread([path] {
            const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                (void)!::write(fd, "1440,2880\r\n", 11);
                ::close(fd);
            }
        });
    } else if (kind == u"directory") {
        QVERIFY(QDir(f.cwd.path()).mkpath(name + QStringLiteral("/inside")));
    } else if (::mknod(path.constData(), S_IFCHR | 0644, makedev(1, 3)) != 0) {
        QSKIP("this process may not make a device node");
    }
    const QStringList before = folderState(f.cwd.path());

    const WarningCapture warnings;
    const QPoint placement = f.form->pos();
    f.form->Load();
    QCOMPARE(f.form->pos(), placement);
    QVERIFY(warnings.lines().isEmpty());
    QVERIFY(f.messages.shown.isEmpty());

    f.form->setTop(2000);
    f.form->close();
    QVERIFY(f.form->unloaded());
    const QStringList after = folderState(f.cwd.path());
    if (writer.joinable()) {
        // Let the writer go, now that the program is done with the FIFO.
        const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer.join();
        ::close(reader);
    }
    QCOMPARE(after, before);
    // One line, in Japanese, that names the file and says why.
    QCOMPARE(warnings.lines().size(), 1);
    const QString line = warnings.lines().at(0);
    QVERIFY2(line.contains(QDir::toNativeSeparators(f.cwd.file(name))), qPrintable(line));
    QVERIFY2(line.contains(reason), qPrintable(line));
    QVERIFY2(!line.contains(u'\n'), qPrintable(line));
}

void TestAppPosix::positionFileInAFolderWhoseNameIsNotUtf8()
{
    Fixture f(false);
    // Bytes that are no UTF-8, so the folder has no exact name as a QString.
    const QByteArray folder = QFile::encodeName(f.cwd.path()) + "/pos\xff\xfe";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    QCOMPARE(::chdir(folder.constData()), 0);
    const int fd = ::open("default.ini", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "1440,2880\r\n", 11), ssize_t(11));
    ::close(fd);

    f.remake();
    QCOMPARE(f.form->top(), 1440.f);
    QCOMPARE(f.form->left(), 2880.f);
    f.form->setTop(1500);
    f.form->setLeft(3000);
    {
        const WarningCapture warnings;
        f.form->close();
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(u'\n')));
    }
    QByteArray written(64, '\0');
    const int in = ::open("default.ini", O_RDONLY | O_CLOEXEC);
    QVERIFY(in >= 0);
    written.truncate(::read(in, written.data(), size_t(written.size())));
    ::close(in);
    // Nothing but the file, no temporary one.
    const QStringList names =
        QDir(QStringLiteral(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ::unlink("default.ini");
    QCOMPARE(::chdir(".."), 0);
    ::rmdir(folder.constData());
    QCOMPARE(written, QByteArray("1500,3000\r\n"));
    QCOMPARE(names, QStringList{QStringLiteral("default.ini")});
}

void TestAppPosix::failedPositionWriteSaysWhyInJapanese()
{
    // The start folder has been removed while the window was open: the file
    // cannot be made there.
    Fixture f(false);
    const QString gone = f.cwd.file(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(gone));
    QVERIFY(QDir::setCurrent(gone));
    f.remake();
    QVERIFY(QDir().rmdir(gone));

    const WarningCapture warnings;
    f.form->close();
    QVERIFY(f.form->unloaded());
    QCOMPARE(warnings.lines().size(), 1);
    const QString line = warnings.lines().at(0);
    QVERIFY2(line.contains(QStringLiteral("ファイルの書き込みに失敗しました")), qPrintable(line));
    QVERIFY2(line.contains(platform::reasonForSystemError(ENOENT)), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("default.ini")), qPrintable(line));
}

QTEST_MAIN(TestAppPosix)
#include "test_app_posix.moc"
