// SPDX-License-Identifier: MIT
// The logic of making folders without a window: it links quillendar_logic
// alone, so these compile and run with Qt Core and nothing of the widgets.
#include "creation/creation_plan.h"
#include "creation/folder_list.h"
#include "creation/folder_names.h"
#include "creation/folder_run.h"
#include "creation/history.h"
#include "platform/system/directories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The window's side of a run, written down call by call. The progress asks
// to stop before the folder numbered `cancelBefore`, the stop request is
// raised before `closeBefore`; -1 for never.
class RecordingSeams final : public creation::RunProgress,
                             public creation::StopRequest,
                             public creation::RunHistory {
public:
    void begin(double total) override { log.append(QStringLiteral("begin %1").arg(total)); }
    bool advance(double done) override
    {
        log.append(QStringLiteral("advance %1").arg(done));
        return int(done) != cancelBefore;
    }
    void end() override { log.append(QStringLiteral("end")); }

    void startListening() override { log.append(QStringLiteral("listen")); }
    bool stopRequested() const override { return m_asked++ == closeBefore; }
    void stopListening() override { log.append(QStringLiteral("unlisten")); }

    void add(const QString& path, const platform::FolderIdentity&) override
    {
        log.append(QStringLiteral("add ") + QDir(base).relativeFilePath(QDir::fromNativeSeparators(path)));
    }
    void holdBack() override { log.append(QStringLiteral("hold")); }
    void mergeHeld() override { log.append(QStringLiteral("merge")); }

    QString base;
    int cancelBefore = -1;
    int closeBefore = -1;
    QStringList log;

private:
    mutable int m_asked = 0;
};

// The run of the folders x1, x2... x<count> in `destination`: a single
// folder (of the name x), a series, or a list of their lines.
struct RunOf {
    RunOf(const QString& kind, const QString& destination, int count)
        : list(listOptions(destination))
    {
        creation::CreationRequest request;
        request.destination = destination;
        request.folderName = QStringLiteral("x");
        request.optionsValue = kind == u"single" ? 0 : 1;
        request.startText = QStringLiteral("1");
        request.countText = QString::number(count);
        plan = kind == u"single" ? creation::planQuickCreation(request) : creation::planCreation(request);
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines.append(QStringLiteral("x%1").arg(i));
        list.setText(lines.join(u'\n'));
        run = kind == u"list" ? creation::plannedRun(list) : creation::plannedRun(plan);
    }
    RunOf(const RunOf&) = delete;
    RunOf& operator=(const RunOf&) = delete;

    static creation::ListOptions listOptions(const QString& destination)
    {
        creation::ListOptions options;
        options.destination = destination;
        return options;
    }

    creation::CreationPlan plan;
    creation::FolderListPlan list;
    creation::PlannedRun run;
};

} // namespace

class TestCreation : public QObject {
    Q_OBJECT
private slots:
    void seriesPath_data();
    void seriesPath();
    void quickCreationIsTheSingleCase_data();
    void quickCreationIsTheSingleCase();

    void makeFolders_data();
    void makeFolders();
    void longRunListsEveryFolderItMade_data();
    void longRunListsEveryFolderItMade();

    void historyKeepsEachEntrysSeries_data();
    void historyKeepsEachEntrysSeries();
};

// The naming rule alone, without a window: the zero fill stands between the
// stem and the number, and decides by the number's value, not its digits.
void TestCreation::seriesPath_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("zeroFilled");
    QTest::addColumn<QString>("expected");
    // The rows fix the limits of the fill: below 10 three zeros, below 100 two, below 1000 one and
    // from there on none. So 10.5 gets two and becomes 0010.5, and -3, being below 10, gets three
    // in front of its sign.
    QTest::newRow("one digit") << 1.0 << true << "D/x_0001";
    QTest::newRow("two digits") << 10.0 << true << "D/x_0010";
    QTest::newRow("three digits") << 999.0 << true << "D/x_0999";
    QTest::newRow("four digits") << 1000.0 << true << "D/x_1000";
    QTest::newRow("five digits") << 10000.0 << true << "D/x_10000";
    QTest::newRow("negative still gets three zeros") << -3.0 << true << "D/x_000-3";
    QTest::newRow("fraction below ten") << 1.5 << true << "D/x_0001.5";
    QTest::newRow("fraction at ten") << 10.5 << true << "D/x_0010.5";
    QTest::newRow("no fill") << 7.0 << false << "D/x_7";
    QTest::newRow("no fill, fraction") << 2.5 << false << "D/x_2.5";
    QTest::newRow("huge number in its printed form") << 1e16 << true << "D/x_1E+16";
}

void TestCreation::seriesPath()
{
    QFETCH(double, number);
    QFETCH(bool, zeroFilled);
    QFETCH(QString, expected);
    const QString stem =
        creation::stem(QStringLiteral("D/"), QStringLiteral("x"), QString(), QStringLiteral("_"));
    QCOMPARE(stem, QStringLiteral("D/x_"));
    QCOMPARE(creation::seriesPath(stem, number, zeroFilled), expected);
}

void TestCreation::quickCreationIsTheSingleCase_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("expected");
    // Prefix and suffix count whether the options are on or off, and the
    // start value and count are never read.
    QTest::newRow("options off") << 0 << "D/pns";
    QTest::newRow("options on") << 1 << "D/pns";
}

void TestCreation::quickCreationIsTheSingleCase()
{
    QFETCH(int, options);
    QFETCH(QString, expected);
    creation::CreationRequest request;
    request.destination = QStringLiteral("D/");
    request.prefix = QStringLiteral("p");
    request.folderName = QStringLiteral("n");
    request.suffix = QStringLiteral("s");
    request.optionsValue = options;
    request.startText = QStringLiteral("not a number");
    request.countText = QStringLiteral("3");
    const creation::CreationPlan plan = creation::planQuickCreation(request);
    QCOMPARE(plan.outcome, creation::CreationPlan::Outcome::Single);
    QCOMPARE(plan.path, expected);
    QCOMPARE(plan.folderCount(), 1.0);
}

// One routine makes every run: the seams open and close in their order, a
// stop comes before the next folder, a failure leaves what was made, and a
// list uses a folder that stands already.
void TestCreation::makeFolders_data()
{
    QTest::addColumn<QString>("kind"); // single, series (x1, x2...), list (lines x1, x2...)
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("folders"); // standing before the run
    QTest::addColumn<QStringList>("files");   // standing in the way
    QTest::addColumn<int>("cancelBefore");
    QTest::addColumn<int>("closeBefore");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("failedAt"); // empty: no failure
    QTest::addColumn<QString>("madeLine"); // the count in the failure's details

    const QStringList noNames;
    const QStringList longRun3 = {"listen", "hold", "begin 3"};
    const QStringList closed = {"end", "merge", "unlisten"};
    QTest::newRow("a single folder asks nothing")
        << "single" << 1 << noNames << noNames << 0 << 0 << QStringList{"add x"} << false << ""
        << "";
    QTest::newRow("a single folder in the way fails, no count")
        << "single" << 1 << QStringList{"x"} << noNames << -1 << -1 << QStringList{} << false << "x"
        << "";
    QTest::newRow("a series") << "series" << 3 << noNames << noNames << -1 << -1
                              << longRun3 + QStringList{"advance 0", "add x1",    "advance 1",
                                                        "add x2",    "advance 2", "add x3"} +
                                     closed
                              << false << ""
                              << "";
    QTest::newRow("a series cancelled before its second folder")
        << "series" << 3 << noNames << noNames << 1 << -1
        << longRun3 + QStringList{"advance 0", "add x1", "advance 1"} + closed << true << ""
        << "";
    QTest::newRow("a series closed before its third folder")
        << "series" << 3 << noNames << noNames << -1 << 2
        << longRun3 + QStringList{"advance 0", "add x1", "advance 1", "add x2", "advance 2"} + closed << true
        << ""
        << "";
    QTest::newRow("a series failing at a folder standing already")
        << "series" << 3 << QStringList{"x2"} << noNames << -1 << -1
        << longRun3 + QStringList{"advance 0", "add x1", "advance 1"} + closed << false << "x2"
        << "1 個のフォルダを作成した後に中断しました。";
    QTest::newRow("a series failing at once") << "series" << 3 << noNames << QStringList{"x1"} << -1 << -1
                                              << longRun3 + QStringList{"advance 0"} + closed << false << "x1"
                                              << "フォルダを 1 個も作成せずに中断しました。";
    QTest::newRow("a list uses a folder standing already")
        << "list" << 3 << QStringList{"x2"} << noNames << -1 << -1
        << longRun3 + QStringList{"advance 0", "add x1", "advance 1", "advance 2", "add x3"} + closed << false
        << ""
        << "";
    QTest::newRow("a list counts only what it made when it fails")
        << "list" << 3 << QStringList{"x1"} << QStringList{"x3"} << -1 << -1
        << longRun3 + QStringList{"advance 0", "advance 1", "add x2", "advance 2"} + closed << false << "x3"
        << "1 個のフォルダを作成した後に中断しました。";
    QTest::newRow("a list cancelled before its first folder")
        << "list" << 3 << noNames << noNames << 0 << -1 << longRun3 + QStringList{"advance 0"} + closed
        << true << ""
        << "";
}

void TestCreation::makeFolders()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(int, cancelBefore);
    QFETCH(int, closeBefore);
    QFETCH(QStringList, log);
    QFETCH(bool, stopped);
    QFETCH(QString, failedAt);
    QFETCH(QString, madeLine);

    QTemporaryDir dir;
    for (const QString& name : folders)
        QVERIFY(QDir(dir.path()).mkdir(name));
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString destination = QDir::toNativeSeparators(dir.path()) + QDir::separator();

    const RunOf planned(kind, destination, count);
    const creation::PlannedRun& run = planned.run;

    RecordingSeams seams;
    seams.base = dir.path();
    seams.cancelBefore = cancelBefore;
    seams.closeBefore = closeBefore;
    const creation::RunResult result = creation::makeFolders(run, {seams, seams, seams});

    QCOMPARE(seams.log, log);
    QCOMPARE(result.stopped, stopped);
    QCOMPARE(result.done(), !stopped && failedAt.isEmpty());
    QCOMPARE(result.failure.has_value(), !failedAt.isEmpty());
    if (result.failure) {
        QVERIFY2(result.failure->path().endsWith(failedAt), qPrintable(result.failure->path()));
        const QString details = result.failureDetails();
        QVERIFY2(details.contains(failedAt), qPrintable(details));
        if (madeLine.isEmpty())
            QVERIFY2(!details.contains(QStringLiteral("中断しました")), qPrintable(details));
        else
            QVERIFY2(details.endsWith(madeLine), qPrintable(details));
    }
    // What the history was told is what stands on the disk now.
    for (const QString& entry : std::as_const(seams.log)) {
        if (entry.startsWith(QStringLiteral("add ")))
            QVERIFY(QFileInfo(dir.filePath(entry.mid(4))).isDir());
    }
}

// A long run hands its folders to the worker in batches: whatever stops it,
// the history lists every folder it made, in the order made, and nothing
// it did not make; a stop comes no earlier than asked, a failure makes
// nothing after the failed folder.
void TestCreation::longRunListsEveryFolderItMade_data()
{
    QTest::addColumn<QString>("kind"); // series (x1, x2...), list (lines x1, x2...)
    QTest::addColumn<int>("cancelBefore");
    QTest::addColumn<int>("closeBefore");
    QTest::addColumn<int>("failAt"); // a file stands in the way of x<failAt>; 0: none

    QTest::newRow("a series") << "series" << -1 << -1 << 0;
    QTest::newRow("a series cancelled on the way") << "series" << 150 << -1 << 0;
    QTest::newRow("a series closed on the way") << "series" << -1 << 100 << 0;
    QTest::newRow("a series failing on the way") << "series" << -1 << -1 << 250;
    QTest::newRow("a series failing at its last folder") << "series" << -1 << -1 << 300;
    QTest::newRow("a list") << "list" << -1 << -1 << 0;
    QTest::newRow("a list cancelled on the way") << "list" << 150 << -1 << 0;
    QTest::newRow("a list failing on the way") << "list" << -1 << -1 << 250;
}

void TestCreation::longRunListsEveryFolderItMade()
{
    QFETCH(QString, kind);
    QFETCH(int, cancelBefore);
    QFETCH(int, closeBefore);
    QFETCH(int, failAt);
    constexpr int kCount = 300;

    QTemporaryDir dir;
    if (failAt > 0) {
        QFile file(dir.filePath(QStringLiteral("x%1").arg(failAt)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const RunOf planned(kind, QDir::toNativeSeparators(dir.path()) + QDir::separator(), kCount);

    RecordingSeams seams;
    seams.base = dir.path();
    seams.cancelBefore = cancelBefore;
    seams.closeBefore = closeBefore;
    const creation::RunResult result = creation::makeFolders(planned.run, {seams, seams, seams});

    QStringList added;
    for (const QString& entry : std::as_const(seams.log)) {
        if (entry.startsWith(QStringLiteral("add ")))
            added.append(entry.mid(4));
    }
    for (int i = 0; i < added.size(); ++i)
        QCOMPARE(added[i], QStringLiteral("x%1").arg(i + 1));
    QStringList onDisk = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList sortedAdded = added;
    onDisk.sort();
    sortedAdded.sort();
    QCOMPARE(onDisk, sortedAdded);
    QCOMPARE(result.made, double(added.size()));
    QCOMPARE(seams.log.mid(seams.log.size() - 3), (QStringList{"end", "merge", "unlisten"}));

    const int stopBefore = cancelBefore >= 0 ? cancelBefore : closeBefore;
    QCOMPARE(result.stopped, stopBefore >= 0);
    if (stopBefore >= 0) {
        QVERIFY2(added.size() >= stopBefore, qPrintable(QString::number(added.size())));
        QVERIFY2(added.size() < kCount, qPrintable(QString::number(added.size())));
    }
    QCOMPARE(result.failure.has_value(), failAt > 0);
    if (failAt > 0) {
        QCOMPARE(added.size(), failAt - 1);
        QVERIFY2(result.failure->path().endsWith(QStringLiteral("x%1").arg(failAt)),
                 qPrintable(result.failure->path()));
        QVERIFY2(result.failureDetails().endsWith(
                     QStringLiteral("%1 個のフォルダを作成した後に中断しました。").arg(failAt - 1)),
                 qPrintable(result.failureDetails()));
    }
    if (stopBefore < 0 && failAt == 0)
        QCOMPARE(added.size(), kCount);
}

void TestCreation::historyKeepsEachEntrysSeries_data()
{
    QTest::addColumn<bool>("batched");
    QTest::newRow("one by one") << false;
    QTest::newRow("each series in a batch") << true;
}

void TestCreation::historyKeepsEachEntrysSeries()
{
    QFETCH(bool, batched);
    struct Addition {
        const char* text;
        int series; // 0: the series begun last
    };
    // Out of order within a series, across existing entries, and the same
    // text in two series.
    const QList<QList<Addition>> runs = {
        {{"D/img_10", 0}, {"D/img_9", 0}, {"D/img_11", 0}},
        {{"D/b", 0}, {"d/B", 0}},
        {{"D/img_10", 0}, {"D/A", 0}},
    };
    // The history is tested here without a window, so that series can be begun and filled in ways
    // the form does not offer.
    creation::History list;
    list.add(QStringLiteral("D/m")); // before any series was begun
    QList<creation::SeriesId> series;
    // Keeps the texts of each series in the order they were added, to compare with what
    // rowsOfSeries() gives back further down.
    QHash<creation::SeriesId, QStringList> addedTo;
    for (const QList<Addition>& run : runs) {
        series.append(list.beginSeries());
        // Lives until the end of this run, so each batch is over before the next series begins.
        // Both rows of the test have to lead to the same history.
        std::optional<platform::ListBatch> batch;
        if (batched)
            batch.emplace(list);
        for (const Addition& addition : run) {
            list.add(QString::fromLatin1(addition.text));
            addedTo[series.last()].append(QString::fromLatin1(addition.text));
        }
    }

    QCOMPARE(list.entries(),
             (QStringList{"D/A", "D/b", "d/B", "D/img_10", "D/img_10", "D/img_11", "D/img_9", "D/m"}));
    // The earlier of the two equal texts is the first series'.
    QCOMPARE(list.seriesOf(3), series[0]);
    QCOMPARE(list.seriesOf(4), series[2]);
    // Row 7 is D/m, added before the first series was begun. It must not be taken for part of any
    // of the three, or undoing one would remove it too.
    QVERIFY(list.seriesOf(7) != series[0] && list.seriesOf(7) != series[1] && list.seriesOf(7) != series[2]);
    for (const creation::SeriesId id : series) {
        QStringList lastFirst;
        // The rows come last added first, the order in which an undo goes. For the first series
        // they are 5, 6 and 3, that is img_11, img_9 and img_10; putting each in front gives
        // img_10, img_9, img_11, as they were added.
        for (const int index : list.rowsOfSeries(id)) {
            QCOMPARE(list.seriesOf(index), id);
            lastFirst.prepend(list.textAt(index));
        }
        QCOMPARE(lastFirst, addedTo.value(id));
    }
    // A series given with the entry wins over the one begun last.
    list.add(QStringLiteral("D/z"), series[0]);
    QCOMPARE(list.seriesOf(int(list.entries().indexOf(QStringLiteral("D/z")))), series[0]);
    // D/z is the latest addition to the first series, so it has to come first among its rows,
    // although two other series were begun in between.
    QCOMPARE(list.textAt(list.rowsOfSeries(series[0]).first()), QStringLiteral("D/z"));
}

QTEST_GUILESS_MAIN(TestCreation)
#include "test_creation.moc"
