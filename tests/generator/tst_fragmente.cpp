/*
 * Encodes text fragments to Windows-1252 and checks their form as bytes. The test slots take their
 * rows from _data slots and run once per row: one settles line breaks and white space, the other
 * which bytes above 127 stand on which line. Both cut the bytes with the same helper, which relies
 * on CR LF line ends that only the form test verifies.
 */
#include "generator/fragmente.h"
#include "kern/windows1252.h"

#include <QTest>
#include <functional>

namespace
{

// Expects bytes that end in a line feed, after which split yields one empty part. For "a\r\nb\r\n"
// the parts are "a\r", "b\r" and "", and the result is "a" and "b".
QList<QByteArray> zeilenVon(const QByteArray &bytes)
{
    QList<QByteArray> zeilen = bytes.split('\n');
    zeilen.removeLast(); // after the last line break
    for (QByteArray &zeile : zeilen)
        zeile.chop(1); // the CR, checked separately
    return zeilen;
}

} // namespace

// Line number (from 1) -> its bytes above 127, in order.
using HoheBytes = QMap<int, QByteArray>;

class TestFragmente : public QObject
{
    Q_OBJECT

private slots:
    void form_data();
    void form();
    void hoheBytes_data();
    void hoheBytes();
};

void TestFragmente::form_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("firstEmpty");

    QTest::newRow("Text5") << fragmente::Text5() << 14 << false;
    QTest::newRow("Text9") << fragmente::Text9() << 54 << true;
    QTest::newRow("Text4") << fragmente::Text4() << 3 << true;
    QTest::newRow("Text11") << fragmente::Text11() << 15 << true;
    QTest::newRow("Text13") << fragmente::Text13() << 6 << true;
    QTest::newRow("Text4Sicher") << fragmente::Text4Sicher() << 6 << true;
    QTest::newRow("Text11Sicher") << fragmente::Text11Sicher() << 45 << true;
}

// Every line ends with CR LF, indentation is tabs with at most one space after them, and no line
// has white space at its end.
void TestFragmente::form()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, firstEmpty);

    const auto bytes = windows1252::encode(text);
    QVERIFY(bytes.has_value());
    QVERIFY(bytes->endsWith("\r\n"));
    // The three equal counts prove the line ends together: as many pairs as LF means no bare LF,
    // as many pairs as CR means no bare CR.
    QCOMPARE(bytes->count('\n'), qsizetype(lines));
    QCOMPARE(bytes->count("\r\n"), qsizetype(lines));
    QCOMPARE(bytes->count('\r'), qsizetype(lines));
    QCOMPARE(bytes->startsWith("\r\n"), firstEmpty);

    for (const QByteArray &zeile : zeilenVon(*bytes)) {
        qsizetype tabs = 0;
        while (tabs < zeile.size() && zeile[tabs] == '\t')
            ++tabs;
        QVERIFY2(!zeile.mid(tabs).contains('\t'), zeile.constData());
        QVERIFY2(!zeile.mid(tabs).startsWith("  "), zeile.constData());
        QVERIFY2(!zeile.endsWith(' ') && !zeile.endsWith('\t'), zeile.constData());
    }
}

void TestFragmente::hoheBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<HoheBytes>("expected");

    QTest::newRow("Text5") << fragmente::Text5()
                           << HoheBytes{{2, "\xFC\xFC"}, {6, "\xFC"}, {10, "\xC4"}};
    // FC is ü as one byte, C3 BC is its UTF-8 form kept as two Windows-1252 characters. Text9
    // holds both, so neither may be changed into the other.
    QTest::newRow("Text9") << fragmente::Text9()
                           << HoheBytes{{10, "\xFC"}, {42, "\xC3\xBC"}, {50, "\xC3\xBC"}};
    QTest::newRow("Text4") << fragmente::Text4() << HoheBytes{{3, "\xC3\xBC"}};
    QTest::newRow("Text11") << fragmente::Text11() << HoheBytes{};
    QTest::newRow("Text13") << fragmente::Text13() << HoheBytes{};
    QTest::newRow("Text4Sicher") << fragmente::Text4Sicher() << HoheBytes{{5, "\xC3\xBC"}};
    QTest::newRow("Text11Sicher") << fragmente::Text11Sicher() << HoheBytes{};
}

void TestFragmente::hoheBytes()
{
    QFETCH(QString, text);
    QFETCH(HoheBytes, expected);

    const auto bytes = windows1252::encode(text);
    QVERIFY(bytes.has_value());
    const QList<QByteArray> zeilen = zeilenVon(*bytes);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QByteArray hoch;
        for (const char c : zeilen[i]) {
            // Plain char may be signed; without the cast a byte such as 0xFC would be negative and
            // never exceed 127.
            if (static_cast<unsigned char>(c) > 127)
                hoch += c;
        }
        // A line without an entry in the map yields an empty array here, so it must hold no high
        // byte at all.
        QVERIFY2(hoch == expected.value(static_cast<int>(i + 1)),
                 qPrintable(QStringLiteral("line %1").arg(i + 1)));
    }
    // The pairs stand where the words need them.
    if (expected.contains(42)) {
        QVERIFY(zeilen[41].endsWith("pro Runde kn\xC3\xBCxeln!"));
        QVERIFY(zeilen[49].contains(" Keine Zahl w\xC3\xBCrde dich "));
    }
    if (expected.contains(2))
        QCOMPARE(zeilen[1], QByteArray("// //|Kn\xFCxeln by Bodo Pl\xFCmmelhuhn!"));
}

QTEST_GUILESS_MAIN(TestFragmente)
#include "tst_fragmente.moc"
