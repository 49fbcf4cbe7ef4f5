// SPDX-License-Identifier: MIT
// Real file-system faults met by the window: a read-only volume, a folder
// without write permission, a full volume, missing folders and names the
// system refuses. Nothing is mocked: the volumes are real mounts, made by
// run_in_namespace.sh in a mount namespace of their own.

#include "app/main_window.h"
#include "app/texts.h"
#include "app/window_position.h"
#include "platform/base/failure.h"
#include "platform/controls/check_box.h"
#include "platform/controls/sorted_list_box.h"
#include "platform/controls/text_box.h"
#include "support/fakes.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// What the program returns when every case that ran passed but some could
// not run here; CTest reports the program as skipped rather than passed.
constexpr int kSomeCasesSkipped = 77;
bool casesSkipped = false;

// The fault volumes must be tiny: they are filled to the last block.
constexpr unsigned long long kMaxFillableBytes = 1024 * 1024;
constexpr unsigned long long kMaxFillableInodes = 4096;

QString systemError(const char* what, const QString& path, int error)
{
    return QStringLiteral("%1 %2: %3")
        .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(error)));
}

// Why the mounted fault volumes are missing, or the empty text when they are there.
QString volumesUnavailable()
{
    const QString refused = qEnvironmentVariable("QUILLENDAR_FAULTS_UNAVAILABLE");
    if (!refused.isEmpty())
        return QStringLiteral("this machine cannot make the fault volumes: ") + refused;
    for (const char* name :
         {"QUILLENDAR_FULL_VOLUME", "QUILLENDAR_READ_ONLY_VOLUME", "QUILLENDAR_READ_ONLY_SOURCE"})
        if (qEnvironmentVariableIsEmpty(name))
            return QStringLiteral("the fault volumes are not set up (%1 is empty): run this program through "
                                  "tests/faults/run_in_namespace.sh")
                .arg(QLatin1String(name));
    return {};
}

// Whether mode bits stop this process: root holding CAP_DAC_OVERRIDE passes
// them, and then a folder without write permission is no fault at all.
bool permissionBitsApply()
{
    static const bool apply = [] {
        QTemporaryDir dir;
        const QByteArray locked = QFile::encodeName(dir.filePath(QStringLiteral("locked")));
        if (::mkdir(locked.constData(), 0555) != 0)
            return false;
        const bool refused = ::mkdir((locked + "/probe").constData(), 0777) != 0;
        ::chmod(locked.constData(), 0755);
        return refused;
    }();
    return apply;
}

// Every path below a folder, hidden ones too: what an operation left behind.
QStringList tree(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    paths.sort();
    return paths;
}

// Takes every data block and, if asked, every inode that is left on a
// volume, and gives them back when it goes.
class VolumeFiller {
public:
    explicit VolumeFiller(const QString& volume)
        : m_dir(volume + QStringLiteral("/filler-XXXXXX"))
    {
    }

    // Returns what went wrong, or the empty text once the volume is full.
    QString fill(bool inodesToo)
    {
        if (!m_dir.isValid())
            return QStringLiteral("cannot make %1: %2").arg(m_dir.path(), m_dir.errorString());
        const QString blocks = m_dir.filePath(QStringLiteral("blocks"));
        const int fd =
            ::open(QFile::encodeName(blocks).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return systemError("open", blocks, errno);
        const QByteArray chunk(4096, 'x');
        int error = 0;
        while (error == 0)
            if (::write(fd, chunk.constData(), size_t(chunk.size())) < 0)
                error = errno;
        ::close(fd);
        if (error != ENOSPC)
            return systemError("write", blocks, error);
        if (!inodesToo)
            return {};
        for (unsigned long long i = 0; i <= kMaxFillableInodes; ++i) {
            const QString name = m_dir.filePath(QStringLiteral("inode-%1").arg(i));
            const int file =
                ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (file < 0)
                return errno == ENOSPC ? QString() : systemError("open", name, errno);
            ::close(file);
            m_inodes.append(name);
        }
        return QStringLiteral("%1 does not run out of inodes").arg(m_dir.path());
    }

    // Gives back room for exactly `count` new files or folders.
    bool freeInodes(int count)
    {
        for (; count > 0 && !m_inodes.isEmpty(); --count)
            if (!QFile::remove(m_inodes.takeLast()))
                return false;
        return count == 0;
    }

private:
    QTemporaryDir m_dir;
    QStringList m_inodes;
};

} // namespace

// Where a case makes the program fail.
enum class Site {
    Ordinary,       // a plain temporary folder, for faults that come from the name
    ReadOnlyVolume, // a folder on the read-only bind mount
    LockedFolder,   // a folder without write permission (mode 0555)
    FullVolume,     // a folder on the tmpfs with no inode and no data block left
    NoBlockLeft,    // the same with inodes left: files can be made, not written
};
Q_DECLARE_METATYPE(Site)

enum class Trigger { CreateButton, EnterInName };
Q_DECLARE_METATYPE(Trigger)

// A folder in which the program meets one fault. The test prepares the folder
// first through a writable view, then arms the fault.
class FaultSite {
public:
    explicit FaultSite(Site site)
        : m_site(site)
    {
        const QString unavailable = volumesUnavailable();
        switch (site) {
        case Site::Ordinary:
            m_dir.emplace();
            m_folder = m_prepared = m_dir->path();
            break;
        case Site::LockedFolder:
            if (!permissionBitsApply()) {
                m_skip = QStringLiteral("permission bits do not bind this process (it holds "
                                        "CAP_DAC_OVERRIDE): run it through tests/faults/run_in_namespace.sh, "
                                        "which drops that capability with capsh");
                return;
            }
            m_dir.emplace();
            m_folder = m_prepared = m_dir->filePath(QStringLiteral("locked"));
            if (!QDir().mkdir(m_folder))
                m_error = QStringLiteral("cannot make ") + m_folder;
            break;
        case Site::ReadOnlyVolume:
            if (!unavailable.isEmpty()) {
                m_skip = unavailable;
                return;
            }
            m_dir.emplace(qEnvironmentVariable("QUILLENDAR_READ_ONLY_SOURCE") +
                          QStringLiteral("/case-XXXXXX"));
            m_prepared = m_dir->path();
            m_folder = qEnvironmentVariable("QUILLENDAR_READ_ONLY_VOLUME") + QDir::separator() +
                       QFileInfo(m_prepared).fileName();
            break;
        case Site::FullVolume:
        case Site::NoBlockLeft: {
            if (!unavailable.isEmpty()) {
                m_skip = unavailable;
                return;
            }
            m_volume = qEnvironmentVariable("QUILLENDAR_FULL_VOLUME");
            struct statvfs info {};
            if (::statvfs(QFile::encodeName(m_volume).constData(), &info) != 0) {
                m_error = systemError("statvfs", m_volume, errno);
                return;
            }
            if (info.f_blocks * info.f_frsize > kMaxFillableBytes || info.f_files > kMaxFillableInodes) {
                m_error = QStringLiteral("refusing to fill %1: it is no tiny volume").arg(m_volume);
                return;
            }
            m_dir.emplace(m_volume + QStringLiteral("/case-XXXXXX"));
            m_folder = m_prepared = m_dir->path();
            break;
        }
        }
        if (m_dir && !m_dir->isValid())
            m_error = QStringLiteral("cannot make %1: %2").arg(m_dir->path(), m_dir->errorString());
    }

    ~FaultSite()
    {
        // The folder must be writable again to be cleaned up.
        if (m_locked)
            ::chmod(QFile::encodeName(m_prepared).constData(), 0755);
    }

    FaultSite(const FaultSite&) = delete;
    FaultSite& operator=(const FaultSite&) = delete;

    // Why this machine cannot produce the fault; empty when it can.
    [[nodiscard]] const QString& skipReason() const { return m_skip; }
    // What went wrong while preparing; empty when all went well.
    [[nodiscard]] const QString& error() const { return m_error; }

    // The folder as the program sees it, without a final separator.
    [[nodiscard]] QString folder() const { return QDir::toNativeSeparators(m_folder); }
    [[nodiscard]] QString destination() const { return folder() + QDir::separator(); }
    [[nodiscard]] QString path(const QString& name) const { return folder() + QDir::separator() + name; }
    // A path in the folder as the test writes and reads it.
    [[nodiscard]] QString prepared(const QString& name) const { return m_prepared + QLatin1Char('/') + name; }
    // Everything of the case on disk, through the writable view.
    [[nodiscard]] QStringList contents() const { return tree(m_dir->path()); }
    // The names in the folder itself.
    [[nodiscard]] QStringList names() const
    {
        return QDir(m_prepared)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Makes the fault real: fills the volume or takes the write permission.
    bool arm()
    {
        switch (m_site) {
        case Site::LockedFolder:
            if (::chmod(QFile::encodeName(m_prepared).constData(), 0555) != 0) {
                m_error = systemError("chmod", m_prepared, errno);
                return false;
            }
            m_locked = true;
            return true;
        case Site::FullVolume:
        case Site::NoBlockLeft:
            m_filler = std::make_unique<VolumeFiller>(m_volume);
            m_error = m_filler->fill(m_site == Site::FullVolume);
            return m_error.isEmpty();
        case Site::Ordinary:
        case Site::ReadOnlyVolume:
            return true;
        }
        return false;
    }

    bool freeInodes(int count) { return m_filler && m_filler->freeInodes(count); }

private:
    Site m_site;
    QString m_skip;
    QString m_error;
    QString m_volume;
    QString m_folder;
    QString m_prepared;
    bool m_locked = false;
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<VolumeFiller> m_filler;
};

#define SKIP_CASE(reason)                                                                                    \
    do {                                                                                                     \
        casesSkipped = true;                                                                                 \
        QSKIP(qPrintable(reason));                                                                           \
    } while (false)

// Skips a case the machine cannot produce; fails one whose folder could not be prepared.
#define REQUIRE_SITE(site)                                                                                   \
    do {                                                                                                     \
        if (!(site).skipReason().isEmpty())                                                                  \
            SKIP_CASE((site).skipReason());                                                                  \
        QVERIFY2((site).error().isEmpty(), qPrintable((site).error()));                                      \
    } while (false)

namespace {

// Sends Qt's messages to the process's real stderr, as in the program rather
// than into the test log, and catches what arrives there.
class StderrCapture {
public:
    StderrCapture()
        : m_handler(qInstallMessageHandler(nullptr))
    {
        if (!m_file.open())
            return;
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QString finish()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        qInstallMessageHandler(m_handler);
    }

    QtMessageHandler m_handler;
    QTemporaryFile m_file;
    int m_saved = -1;
};

// Sets the current directory for a scope.
class CurrentDir {
public:
    explicit CurrentDir(const QString& path)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~CurrentDir() { QDir::setCurrent(m_previous); }
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    QString m_previous;
};

void create(const FormFixture& f, Trigger trigger)
{
    if (trigger == Trigger::CreateButton)
        f.child<QPushButton>("Command1")->click();
    else
        QTest::keyClick(f.child<platform::TextBox>("Text1"), Qt::Key_Return);
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void creationFailsCleanly_data();
    void creationFailsCleanly();
    void seriesStopsWhereTheVolumeIsFull_data();
    void seriesStopsWhereTheVolumeIsFull();
    void failureDetailsGiveTheSystemsReason_data();
    void failureDetailsGiveTheSystemsReason();

    void removalFailureKeepsTheEntry_data();
    void removalFailureKeepsTheEntry();

    void positionFileSurvivesFailedWrite_data();
    void positionFileSurvivesFailedWrite();
};

void TestFaults::creationFailsCleanly_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<Site>("site");
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QString>("name");

    const QString tooLong(NAME_MAX + 1, u'n');
    // Fewer characters than NAME_MAX, but three bytes each in UTF-8.
    const QString tooLongInBytes = QString(NAME_MAX / 3, u'名') + QLatin1Char('n');
    const QString throughMissing = QStringLiteral("missing") + QDir::separator() + QStringLiteral("new");

    const std::pair<Trigger, const char*> triggers[] = {{Trigger::CreateButton, "Command1"},
                                                        {Trigger::EnterInName, "Enter in Text1"}};
    for (const auto& [trigger, how] : triggers) {
        auto row = [how](const char* fault) -> QTestData& { return QTest::addRow("%s: %s", how, fault); };
        row("read-only volume") << trigger << Site::ReadOnlyVolume << QString() << QStringLiteral("new");
        row("folder without write permission")
            << trigger << Site::LockedFolder << QString() << QStringLiteral("new");
        row("full volume") << trigger << Site::FullVolume << QString() << QStringLiteral("new");
        row("missing parent") << trigger << Site::Ordinary << QStringLiteral("missing")
                              << QStringLiteral("new");
        row("name of NAME_MAX+1 bytes") << trigger << Site::Ordinary << QString() << tooLong;
        row("name of NAME_MAX+1 bytes in UTF-8") << trigger << Site::Ordinary << QString() << tooLongInBytes;
        row("separator after a missing folder") << trigger << Site::Ordinary << QString() << throughMissing;
    }
}

void TestFaults::creationFailsCleanly()
{
    QFETCH(Trigger, trigger);
    QFETCH(Site, site);
    QFETCH(QString, subfolder);
    QFETCH(QString, name);

    FaultSite faulty(site);
    REQUIRE_SITE(faulty);
    QVERIFY2(faulty.arm(), qPrintable(faulty.error()));
    QVERIFY(QFileInfo(faulty.folder()).isDir());

    FormFixture f;
    auto* text1 = f.child<platform::TextBox>("Text1");
    auto* text4 = f.child<platform::TextBox>("Text4");
    auto* list1 = f.child<platform::SortedListBox>("List1");
    text4->setText(subfolder.isEmpty() ? faulty.destination() : faulty.path(subfolder) + QDir::separator());
    text1->setText(name);
    const QStringList before = faulty.contents();

    create(f, trigger);

    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.at(0).text, app::creationFailed());
    QCOMPARE(f.messages.shown.at(0).title, app::warningTitle());
    QCOMPARE(list1->entries(), QStringList());
    QCOMPARE(faulty.contents(), before);
    QCOMPARE(text1->text(), name);

    // The window goes on: the next folder, in a good place, is made.
    QTemporaryDir good;
    const QString made = QDir::toNativeSeparators(good.filePath(QStringLiteral("after")));
    text4->setText(QDir::toNativeSeparators(good.path()) + QDir::separator());
    text1->setText(QStringLiteral("after"));
    create(f, trigger);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(list1->entries(), QStringList{made});
    QVERIFY(QFileInfo(made).isDir());
    QCOMPARE(text1->text(), QString());
}

void TestFaults::seriesStopsWhereTheVolumeIsFull_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<QStringList>("made");
    QTest::newRow("full before the first") << 0 << QStringList();
    QTest::newRow("full after two") << 2
                                    << QStringList{QStringLiteral("img_0001"), QStringLiteral("img_0002")};
}

void TestFaults::seriesStopsWhereTheVolumeIsFull()
{
    QFETCH(int, room);
    QFETCH(QStringList, made);

    FaultSite full(Site::FullVolume);
    REQUIRE_SITE(full);
    QVERIFY2(full.arm(), qPrintable(full.error()));
    QVERIFY(room == 0 || full.freeInodes(room));

    FormFixture f;
    f.child<platform::CheckBox>("Check1")->setValue(1);
    f.child<platform::CheckBox>("Check3")->setValue(1);
    f.child<platform::TextBox>("Text4")->setText(full.destination());
    f.child<platform::TextBox>("Text1")->setText(QStringLiteral("img"));
    f.child<platform::TextBox>("Text6")->setText(QStringLiteral("_"));
    f.child<platform::TextBox>("Text2")->setText(QStringLiteral("1"));
    f.child<platform::TextBox>("Text3")->setText(QStringLiteral("5"));

    f.child<QPushButton>("Command1")->click();

    QCOMPARE(f.messages.texts(), QStringList{app::creationFailed()});
    QStringList expected;
    for (const QString& name : made)
        expected.append(full.path(name));
    const QStringList listed = f.child<platform::SortedListBox>("List1")->entries();
    QCOMPARE(listed, expected);
    // What is listed is exactly what is on the volume.
    QCOMPARE(full.contents(), listed);
    for (const QString& path : listed)
        QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
    QCOMPARE(f.child<platform::TextBox>("Text1")->text(), QStringLiteral("img"));
}

void TestFaults::failureDetailsGiveTheSystemsReason_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<Site>("site");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("room");       // a series of five with room for this many; -1: one folder
    QTest::addColumn<QString>("failed"); // the folder that failed
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("stopped"); // the series' last line, or empty

    const QString readOnly = QStringLiteral("読み取り専用のファイルシステムです。");
    const QString denied = QStringLiteral("アクセスが拒否されました。");
    const QString noSpace = QStringLiteral("ディスクの空き領域が足りません。");
    const QString tooLong(NAME_MAX + 1, u'n');
    const std::pair<Trigger, const char*> triggers[] = {{Trigger::CreateButton, "Command1"},
                                                        {Trigger::EnterInName, "Enter in Text1"}};
    for (const auto& [trigger, how] : triggers) {
        auto row = [how](const char* fault) -> QTestData& { return QTest::addRow("%s: %s", how, fault); };
        row("read-only volume") << trigger << Site::ReadOnlyVolume << "new" << -1 << "new" << readOnly << "";
        row("folder without write permission")
            << trigger << Site::LockedFolder << "new" << -1 << "new" << denied << "";
        row("full volume") << trigger << Site::FullVolume << "new" << -1 << "new" << noSpace << "";
        row("name of NAME_MAX+1 bytes") << trigger << Site::Ordinary << tooLong << -1 << tooLong
                                        << QStringLiteral("名前が長すぎます。") << "";
    }
    QTest::newRow("series: full before the first")
        << Trigger::CreateButton << Site::FullVolume << "img" << 0 << "img_0001" << noSpace
        << QStringLiteral("フォルダを 1 個も作成せずに中断しました。");
    QTest::newRow("series: full after two")
        << Trigger::CreateButton << Site::FullVolume << "img" << 2 << "img_0003" << noSpace
        << QStringLiteral("2 個のフォルダを作成した後に中断しました。");
}

void TestFaults::failureDetailsGiveTheSystemsReason()
{
    QFETCH(Trigger, trigger);
    QFETCH(Site, site);
    QFETCH(QString, name);
    QFETCH(int, room);
    QFETCH(QString, failed);
    QFETCH(QString, reason);
    QFETCH(QString, stopped);

    FaultSite faulty(site);
    REQUIRE_SITE(faulty);
    QVERIFY2(faulty.arm(), qPrintable(faulty.error()));
    QVERIFY(room <= 0 || faulty.freeInodes(room));

    FormFixture f;
    f.child<platform::TextBox>("Text4")->setText(faulty.destination());
    f.child<platform::TextBox>("Text1")->setText(name);
    if (room >= 0) {
        f.child<platform::CheckBox>("Check1")->setValue(1);
        f.child<platform::CheckBox>("Check3")->setValue(1);
        f.child<platform::TextBox>("Text6")->setText(QStringLiteral("_"));
        f.child<platform::TextBox>("Text2")->setText(QStringLiteral("1"));
        f.child<platform::TextBox>("Text3")->setText(QStringLiteral("5"));
    }

    create(f, trigger);

    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.at(0).text, app::creationFailed());
    QCOMPARE(f.messages.shown.at(0).title, app::warningTitle());
    QString details = faulty.path(failed) + QStringLiteral("\n\n理由: ") + reason;
    if (!stopped.isEmpty())
        details += QStringLiteral("\n\n") + stopped;
    QCOMPARE(f.messages.shown.at(0).details, details);
}

void TestFaults::removalFailureKeepsTheEntry_data()
{
    QTest::addColumn<Site>("site");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("systemError");
    QTest::newRow("folder not empty") << Site::Ordinary << true << true << ENOTEMPTY;
    QTest::newRow("folder gone") << Site::Ordinary << false << false << ENOENT;
    QTest::newRow("read-only volume") << Site::ReadOnlyVolume << true << false << EROFS;
    QTest::newRow("parent without write permission") << Site::LockedFolder << true << false << EACCES;
}

void TestFaults::removalFailureKeepsTheEntry()
{
    QFETCH(Site, site);
    QFETCH(bool, exists);
    QFETCH(bool, filled);
    QFETCH(int, systemError);

    FaultSite faulty(site);
    REQUIRE_SITE(faulty);
    if (exists)
        QVERIFY(QDir().mkdir(faulty.prepared(QStringLiteral("made"))));
    if (filled) {
        QFile file(faulty.prepared(QStringLiteral("made/keep.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY2(faulty.arm(), qPrintable(faulty.error()));
    const QString target = faulty.path(QStringLiteral("made"));
    const QStringList before = faulty.contents();

    QTemporaryDir good;
    const QString spare = QDir::toNativeSeparators(good.filePath(QStringLiteral("spare")));
    QVERIFY(QDir().mkdir(spare));

    FormFixture f;
    auto* list1 = f.child<platform::SortedListBox>("List1");
    list1->AddItem(target);
    list1->AddItem(spare);
    const int index = int(list1->entries().indexOf(target));
    list1->setListIndex(index);
    const QStringList listed = list1->entries();

    f.child<QPushButton>("Command2")->click();

    QCOMPARE(list1->entries(), listed);
    QCOMPARE(list1->listIndex(), index);
    QCOMPARE(list1->selectedText(), target);
    QCOMPARE(faulty.contents(), before);
    if (systemError == ENOENT) {
        // A folder gone is asked about instead; declined, nothing follows.
        QCOMPARE(f.messages.questions.size(), 1);
        QVERIFY(f.messages.shown.isEmpty());
    } else {
        QCOMPARE(f.messages.shown.size(), 1);
        const FakeMessageBox::Message& message = f.messages.shown.at(0);
        QCOMPARE(message.title, app::warningTitle());
        QVERIFY2(message.text.contains(target), qPrintable(message.text));
        QVERIFY2(message.text.contains(platform::reasonForSystemError(systemError)),
                 qPrintable(message.text));
    }
    const qsizetype shown = f.messages.shown.size();

    // The window goes on: another entry can still be removed.
    list1->setListIndex(int(list1->entries().indexOf(spare)));
    f.child<QPushButton>("Command2")->click();
    QCOMPARE(f.messages.shown.size(), shown);
    QCOMPARE(list1->entries(), QStringList{target});
    QVERIFY(!QFileInfo::exists(spare));
}

void TestFaults::positionFileSurvivesFailedWrite_data()
{
    QTest::addColumn<Site>("site");
    // The system's reason, where Qt passes it on rather than its own wording.
    QTest::addColumn<QString>("reason");
    const auto reason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    QTest::newRow("full volume, no data block left") << Site::NoBlockLeft << reason(ENOSPC);
    QTest::newRow("full volume, no inode left") << Site::FullVolume << reason(ENOSPC);
    QTest::newRow("read-only volume") << Site::ReadOnlyVolume << QString();
    QTest::newRow("folder without write permission") << Site::LockedFolder << reason(EACCES);
}

void TestFaults::positionFileSurvivesFailedWrite()
{
    QFETCH(Site, site);
    QFETCH(QString, reason);

    FaultSite faulty(site);
    REQUIRE_SITE(faulty);
    const QString name = app::positionFileName();
    const QByteArray old = app::formatWindowPosition({600, 900});
    {
        QFile file(faulty.prepared(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    QVERIFY2(faulty.arm(), qPrintable(faulty.error()));

    FormFixture f;
    const CurrentDir cwd(faulty.folder());
    f.form->setTop(1500);
    f.form->setLeft(3000);
    // Otherwise a write that went through would go unnoticed.
    QCOMPARE_NE(app::formatWindowPosition({f.form->top(), f.form->left()}), old);
    const QString shownPath = QDir::toNativeSeparators(QDir::current().absoluteFilePath(name));

    bool threw = false;
    QString errors;
    {
        StderrCapture capture;
        try {
            f.form->close();
        } catch (...) {
            threw = true;
        }
        errors = capture.finish();
    }
    QVERIFY(!threw);
    QVERIFY(f.form->unloaded());

    QFile file(faulty.prepared(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // No temporary file is left behind.
    QCOMPARE(faulty.names(), QStringList{name});

    QVERIFY2(errors.contains(shownPath), qPrintable(errors));
    QVERIFY2(errors.contains(reason), qPrintable(errors));
}

// As QTEST_MAIN, but a run in which cases were skipped does not pass as a
// full one.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFaults tests;
    const int failed = QTest::qExec(&tests, argc, argv);
    return failed == 0 && casesSkipped ? kSomeCasesSkipped : failed;
}

#include "test_faults.moc"
