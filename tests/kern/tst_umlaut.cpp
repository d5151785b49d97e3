/*
 * Checks umlautersetzen, which turns a small ü at the very end of a text into a pair of characters
 * and leaves the rest of the text alone. Each table row gives an input and the text expected back,
 * including rows where nothing may change. A last test feeds the result in again, since the rule
 * also meets its own output.
 */
#include "kern/umlaut.h"

#include <QTest>

// Characters spelled out by code point, so the source encoding cannot blur them.
static const QString ue = QString(QChar(0x00FC));
// 0xC3 0xBC are the two UTF-8 bytes of ü, held here as one character each, so a replacement makes
// the text one character longer.
static const QString ueForm = QString(QChar(0x00C3)) + QChar(0x00BC);

class TestUmlaut : public QObject
{
    Q_OBJECT

private slots:
    void ersetzen_data();
    void ersetzen();
    void zweiterLaufAendertNichts();
};

void TestUmlaut::ersetzen_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("am Ende") << QStringLiteral("!kn") + ue << QStringLiteral("!kn") + ueForm;
    QTest::newRow("ganzer Text") << ue << ueForm;
    QTest::newRow("in der Mitte") << QStringLiteral("W") + ue + QStringLiteral("rfel")
                                  << QStringLiteral("W") + ue + QStringLiteral("rfel");
    QTest::newRow("am Anfang, nicht am Ende")
        << ue + QStringLiteral("ber") << ue + QStringLiteral("ber");
    // The rule replaces once and at the end only: x ü ü keeps its first ü.
    QTest::newRow("zwei am Ende, nur das letzte")
        << QStringLiteral("x") + ue + ue << QStringLiteral("x") + ue + ueForm;
    QTest::newRow("ein ue im Text und eins am Ende")
        << QStringLiteral("s") + ue + QStringLiteral("ss") + ue
        << QStringLiteral("s") + ue + QStringLiteral("ss") + ueForm;
    QTest::newRow("grosses Ue") << QStringLiteral("x") + QChar(0x00DC)
                                << QStringLiteral("x") + QChar(0x00DC);
    QTest::newRow("ae") << QStringLiteral("x") + QChar(0x00E4)
                        << QStringLiteral("x") + QChar(0x00E4);
    QTest::newRow("oe") << QStringLiteral("x") + QChar(0x00F6)
                        << QStringLiteral("x") + QChar(0x00F6);
    QTest::newRow("sz") << QStringLiteral("x") + QChar(0x00DF)
                        << QStringLiteral("x") + QChar(0x00DF);
    // This text ends in U+00BC, not in U+00FC, so there is nothing left to replace.
    QTest::newRow("schon ersetzt")
        << QStringLiteral("!kn") + ueForm << QStringLiteral("!kn") + ueForm;
    QTest::newRow("leer") << QString() << QString();
    QTest::newRow("u ohne Punkte") << QStringLiteral("du") << QStringLiteral("du");
}

void TestUmlaut::ersetzen()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, erwartet);
    QCOMPARE(umlautersetzen(eingabe), erwartet);
}

// The field runs the rule again on its own change; that run must leave the text alone.
void TestUmlaut::zweiterLaufAendertNichts()
{
    // Three characters go in; the last becomes two, which makes the 4 checked below.
    const QString einmal = umlautersetzen(QStringLiteral("a") + ue + ue);
    QCOMPARE(umlautersetzen(einmal), einmal);
    QCOMPARE(einmal.size(), 4);
}

QTEST_APPLESS_MAIN(TestUmlaut)
#include "tst_umlaut.moc"
