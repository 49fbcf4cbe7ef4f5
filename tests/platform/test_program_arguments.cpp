// SPDX-License-Identifier: MIT
#include "platform/system/program_arguments.h"
#include <QTest>

// Checks that ProgramArguments shows Qt the command line only as far as the first "--" and still
// gives the program everything Qt did not take. The test runs once per data row: it builds a C
// style argv, has it split, plays Qt's part by removing entries in place, and then asks leftByQt()
// for the rest. The removal works on the very count and array the object hands out, so it has to
// come before that last call.
class TestProgramArguments : public QObject {
    Q_OBJECT
private slots:
    void argumentsAfterDoubleDashAreHiddenFromQt_data();
    void argumentsAfterDoubleDashAreHiddenFromQt();
};

void TestProgramArguments::argumentsAfterDoubleDashAreHiddenFromQt_data()
{
    // The arguments after the program; how many of them Qt is shown; which
    // of those it takes (by index) as its own; what the program reads then.
    QTest::addColumn<QStringList>("arguments");
    // The program's own name is counted: "-reverse -- -qwindowtitle x" shows 2 entries, the name
    // and "-reverse".
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("no --") << QStringList{"-style", "fusion", "sub"} << 4 << QList<int>{1, 2}
                           << QStringList{"quillendar", "sub"};
    QTest::newRow("Qt's option after --")
        << QStringList{"--", "-reverse"} << 1 << QList<int>{} << QStringList{"quillendar", "--", "-reverse"};
    QTest::newRow("Qt's before, a folder after")
        << QStringList{"-reverse", "--", "-qwindowtitle", "x"} << 2 << QList<int>{1}
        << QStringList{"quillendar", "--", "-qwindowtitle", "x"};
    QTest::newRow("only the first -- counts")
        << QStringList{"--", "--"} << 1 << QList<int>{} << QStringList{"quillendar", "--", "--"};
}

void TestProgramArguments::argumentsAfterDoubleDashAreHiddenFromQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, shown);
    QFETCH(QList<int>, taken);
    QFETCH(QStringList, left);
    arguments.prepend(QStringLiteral("quillendar"));
    std::vector<QByteArray> texts;
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // The pointers lead into the buffers of texts, which must stay unchanged and alive as long as
    // argv is used.
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    // The closing null is not part of the count passed below.
    argv.push_back(nullptr);

    platform::ProgramArguments split(int(arguments.size()), argv.data());
    QCOMPARE(split.all(), arguments);
    QCOMPARE(split.qtArgc(), shown);
    // Qt removes what it takes and moves the rest up, as QApplication does.
    int kept = 0;
    for (int i = 0; i < split.qtArgc(); ++i) {
        if (!taken.contains(i))
            split.qtArgv()[kept++] = split.qtArgv()[i];
    }
    split.qtArgv()[kept] = nullptr;
    // qtArgc() gives a reference, so this shortens the object's own count.
    split.qtArgc() = kept;
    QCOMPARE(split.leftByQt(), left);
}

QTEST_MAIN(TestProgramArguments)
#include "test_program_arguments.moc"
