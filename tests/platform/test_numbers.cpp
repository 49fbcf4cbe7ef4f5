// SPDX-License-Identifier: MIT
#include "platform/base/failure.h"
#include "platform/base/numbers.h"
#include <QTest>

// Checks the two conversions between text and double, platform::TextToNumber and
// platform::NumberToText, with table-driven Qt tests. A test slot runs once per row that the slot
// of the same name plus _data fills in, and fetches the columns by name, so names and types must
// agree between the two. Accepted text is compared as a double, rejected text must throw
// platform::Failure, and formatted numbers are compared as exact strings. The moc include at the
// end is needed because the Q_OBJECT class is declared in a source file.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void textToNumber_data();
    void textToNumber();
    void textToNumberRejects_data();
    void textToNumberRejects();
    void numberToText_data();
    void numberToText();
};

void TestNumbers::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("whole") << "1" << 1.0;
    QTest::newRow("leading zero") << "01" << 1.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("one point zero") << "1.0" << 1.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("blanks around") << "  12 \t" << 12.0;
    QTest::newRow("point first") << ".25" << 0.25;
    QTest::newRow("point last") << "4." << 4.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("exponent upper, signed") << "25E-1" << 2.5;
    // QCOMPARE allows doubles a tolerance that scales with the smaller value, so where 0.0 is
    // expected it shrinks to nothing. This row and the next are met by a zero of either sign, not
    // by a tiny remainder.
    QTest::newRow("negative zero") << "-0" << 0.0;
    QTest::newRow("underflow reads zero") << "1e-400" << 0.0;
    // What a Japanese input method types in its usual full-width mode.
    QTest::newRow("full-width digits") << QStringLiteral("１２") << 12.0;
    QTest::newRow("full-width sign, point and exponent") << QStringLiteral("－１．５Ｅ＋２") << -150.0;
    QTest::newRow("full-width lower-case exponent") << QStringLiteral("２ｅ３") << 2000.0;
    QTest::newRow("full-width plus") << QStringLiteral("＋７") << 7.0;
    QTest::newRow("mixed widths") << QStringLiteral("1２.５") << 12.5;
}

void TestNumbers::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(platform::TextToNumber(text), expected);
}

void TestNumbers::textToNumberRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("inner blank") << "1 2";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("point alone") << ".";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("comma as decimal separator") << "1,5";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("overflow") << "1e400";
    // The length 3 keeps the NUL and the "2" behind it in the text. The literal is written in two
    // pieces because "\02" in one piece would read as a single octal escape.
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"1\0"
                                                        "2",
                                                        3);
    // Only the full-width forms of a number's own characters read as them.
    QTest::newRow("circled digit") << QStringLiteral("①");
    QTest::newRow("superscript two") << QStringLiteral("²");
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("٣");
    QTest::newRow("full-width comma as decimal separator") << QStringLiteral("１，５");
    QTest::newRow("full-width hexadecimal") << QStringLiteral("０ｘ１０");
    QTest::newRow("full-width infinity") << QStringLiteral("ｉｎｆ");
    QTest::newRow("ideographic blank around") << QStringLiteral("\u3000１２");
    QTest::newRow("minus sign") << QStringLiteral("\u22121");
}

void TestNumbers::textToNumberRejects()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(platform::Failure, (void)platform::TextToNumber(text));
}

void TestNumbers::numberToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("fraction") << 1.5 << "1.5";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("ten thousand") << 10000.0 << "10000";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fifteen digits") << 999999999999999.0 << "999999999999999";
    QTest::newRow("sixteen digits") << 1e16 << "1E+16";
    // As a double the sum is 0.30000000000000004. Rounded to fifteen significant digits it is
    // 0.300000000000000, and without its trailing zeros "0.3".
    QTest::newRow("fifteen significant") << 0.1 + 0.2 << "0.3";
    QTest::newRow("no trailing zeros") << 2.50 << "2.5";
    QTest::newRow("negative fraction") << -2.5 << "-2.5";
}

void TestNumbers::numberToText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(platform::NumberToText(value), expected);
}

QTEST_MAIN(TestNumbers)
#include "test_numbers.moc"
