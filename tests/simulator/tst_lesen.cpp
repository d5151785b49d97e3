/*
 * Checks the simulator's text reading without running a script: splitting a console line into
 * words, decoding bytes as UTF-8, working out how typed text arrives in the game, and reading
 * numbers. Apart from wortgrenzen and befehlswoerter, which check one line each, the tests are
 * table-driven: a _data slot declares columns and adds rows, and the slot of the same name fetches
 * one row at a time and compares it with the result. Column names and types must therefore match
 * the QFETCH lines.
 */
#include "simulator/zeichen.h"
#include "simulator/zerlegen.h"

#include <QTest>

using namespace simulator;

namespace
{

// Drops the positions, so a comparison of these lists says nothing about where the words stand;
// wortgrenzen checks anfang and ende itself.
QStringList texte(const Zerlegung &z)
{
    QStringList liste;
    for (const Wort &w : z.woerter)
        liste << w.text;
    return liste;
}

// Expected texts hold this once per byte that cannot be decoded, so two stray bytes in a row need
// it twice.
const QString ersatz(QChar(QChar::ReplacementCharacter));

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is no test of its
// own: it is called first to fill the table for its namesake, so the two must be renamed together.
class TestLesen : public QObject
{
    Q_OBJECT

private slots:
    void zerlegen_data();
    void zerlegen();
    void wortgrenzen();
    void befehlswoerter();
    void utf8_data();
    void utf8();
    void lesart_data();
    void lesart();
    void zahlen_data();
    void zahlen();
};

void TestLesen::zerlegen_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QStringList>("woerter");
    // Index where reading stopped: the length of the line, or the position of the semicolon or of
    // the comment's first slash.
    QTest::addColumn<qsizetype>("ende");
    QTest::addColumn<qsizetype>("weiter"); // -1: no further command

    const auto zeile = [](const char *name, const QString &text, const QStringList &woerter,
                          qsizetype ende, qsizetype weiter = -1) {
        QTest::newRow(name) << text << woerter << ende << weiter;
    };
    zeile("Leerzeichen und Tabs", QStringLiteral("\t\tes_msg  #multi\t#green x"),
          {QStringLiteral("es_msg"), QStringLiteral("#multi"), QStringLiteral("#green"),
           QStringLiteral("x")},
          25);
    zeile("ein Leerzeichen in Anführungszeichen", QStringLiteral("es_xsetinfo begrenzung \" \""),
          {QStringLiteral("es_xsetinfo"), QStringLiteral("begrenzung"), QStringLiteral(" ")}, 26);
    // A pair of quotes makes a word even with nothing between them. QString() serves as the
    // expected value because a null and an empty QString compare equal.
    zeile("leeres Wort", QStringLiteral("es_setinfo wuerfelbefehl \"\""),
          {QStringLiteral("es_setinfo"), QStringLiteral("wuerfelbefehl"), QString()}, 27);
    // The closing quote at index 6 ends the word, so the d at 7 starts a new one without a blank
    // between them.
    zeile("Anführungszeichen beendet das Wort früh", QStringLiteral("a \"b c\"d"),
          {QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d")}, 8);
    // An opening quote also ends the word before it: b stands at index 2, and the quote at 3
    // begins the next word.
    zeile("Anführungszeichen mitten im Wort", QStringLiteral("a b\"c d\""),
          {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c d")}, 8);
    zeile("offene Anführungszeichen bis zum Ende", QStringLiteral("a \"b c"),
          {QStringLiteral("a"), QStringLiteral("b c")}, 6);
    // The backslash is an ordinary character, so the quote at index 5 closes the word "b\" and c
    // follows as a third word.
    zeile("kein Escape", QStringLiteral("a \"b\\\"c"),
          {QStringLiteral("a"), QStringLiteral("b\\"), QStringLiteral("c")}, 7);
    // ende is 2, not 1: it marks the start of the comment, not the end of the last word.
    zeile("Kommentar nach Leerzeichen", QStringLiteral("a // b"), {QStringLiteral("a")}, 2);
    zeile("Kommentar mitten im Wort", QStringLiteral("http://x"), {QStringLiteral("http:")}, 5);
    zeile("Kommentar in Anführungszeichen zählt nicht", QStringLiteral("\"a // b\" c"),
          {QStringLiteral("a // b"), QStringLiteral("c")}, 10);
    zeile("nur Kommentar", QStringLiteral("// //|Kn\u00FCxeln"), {}, 0);
    zeile("ein Schrägstrich ist kein Kommentar", QStringLiteral("a / b"),
          {QStringLiteral("a"), QStringLiteral("/"), QStringLiteral("b")}, 5);
    // The semicolon stands at index 3, where this command ends; the next one begins right behind
    // it, at 4.
    zeile("Semikolon trennt Befehle", QStringLiteral("a b;c"),
          {QStringLiteral("a"), QStringLiteral("b")}, 3, 4);
    zeile("Semikolon in Anführungszeichen zählt nicht", QStringLiteral("\"a;b\" c"),
          {QStringLiteral("a;b"), QStringLiteral("c")}, 7);
    zeile("leere Zeile", QString(), {}, 0);
}

void TestLesen::zerlegen()
{
    QFETCH(QString, zeile);
    QFETCH(QStringList, woerter);
    QFETCH(qsizetype, ende);
    QFETCH(qsizetype, weiter);
    // The namespace is needed: inside the class the plain name finds the test slot zerlegen, not
    // the function under test. The same holds for lesart below.
    const Zerlegung z = simulator::zerlegen(zeile);
    QCOMPARE(texte(z), woerter);
    QCOMPARE(z.ende, ende);
    // No position is negative, so -1 can stand for an empty weiter without being mistaken for one.
    QCOMPARE(z.weiter.value_or(-1), weiter);
}

void TestLesen::wortgrenzen()
{
    // The quotes belong to a word's span, so the text from a word on can be taken as it stands.
    const QString zeile = QStringLiteral("if (x in \"0[1]\") do");
    const Zerlegung z = simulator::zerlegen(zeile);
    QCOMPARE(texte(z),
             (QStringList{QStringLiteral("if"), QStringLiteral("(x"), QStringLiteral("in"),
                          QStringLiteral("0[1]"), QStringLiteral(")"), QStringLiteral("do")}));
    QCOMPARE(zeile.mid(z.woerter[3].anfang, z.woerter[3].ende - z.woerter[3].anfang),
             QStringLiteral("\"0[1]\""));
    // Word 3 covers indices 9 to 14 with its quotes, so its ende is 15, one past the closing
    // quote, and the bracket starts there.
    QCOMPARE(z.woerter[4].anfang, z.woerter[3].ende);
}

void TestLesen::befehlswoerter()
{
    // Once the line is split, ";" and "//" in a command's text are characters like any other;
    // quotes still make one word.
    const Zerlegung z = simulator::befehlZerlegen(QStringLiteral("es_msg Ich;Du x//y \"a b\""));
    QCOMPARE(texte(z), (QStringList{QStringLiteral("es_msg"), QStringLiteral("Ich;Du"),
                                    QStringLiteral("x//y"), QStringLiteral("a b")}));
    // The whole line has 24 characters; stopping at the semicolon would have given 10.
    QCOMPARE(z.ende, 24);
    QVERIFY(!z.weiter);
}

void TestLesen::utf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // A \x escape takes in every hex digit that follows it, so a letter from a to f right behind
    // one would change the byte. The x here is not a hex digit.
    QTest::newRow("UTF-8-Paar") << QByteArray("!kn\xC3\xBCxeln") << QStringLiteral("!kn\u00FCxeln");
    QTest::newRow("einzelnes FC") << QByteArray("Pl\xFCmmel")
                                  << (QStringLiteral("Pl") + ersatz + QStringLiteral("mmel"));
    QTest::newRow("einzelnes E4 vor ASCII")
        << QByteArray("\xE4rger") << (ersatz + QStringLiteral("rger"));
    QTest::newRow("zwei einzelne Bytes")
        << QByteArray("gr\xFC\xDF") << (QStringLiteral("gr") + ersatz + ersatz);
    // A lead byte whose second byte is missing gives one replacement character; it is not dropped.
    QTest::newRow("C3 am Ende") << QByteArray("a\xC3") << (QStringLiteral("a") + ersatz);
    QTest::newRow("Byte-Order-Mark bleibt")
        << QByteArray("\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx");
}

void TestLesen::utf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(alsUtf8(bytes), text);
}

void TestLesen::lesart_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("imSpiel");
    QTest::addColumn<QString>("gemeint");
    QTest::addColumn<QString>("unlesbar");

    // The typed characters stand for the Windows-1252 bytes C3 BC, which read as UTF-8 are the
    // single letter ü.
    QTest::newRow("Umlautform") << QStringLiteral("!kn\u00C3\u00BCxeln")
                                << QStringLiteral("!kn\u00FCxeln")
                                << QStringLiteral("!kn\u00FCxeln") << QString();
    // Here ü is the lone byte FC, which is not valid UTF-8: the game shows the replacement
    // character, while gemeint keeps the letter and unlesbar names it.
    QTest::newRow("einzelnes ü") << QStringLiteral("!kn\u00FCxeln")
                                 << (QStringLiteral("!kn") + ersatz + QStringLiteral("xeln"))
                                 << QStringLiteral("!kn\u00FCxeln") << QStringLiteral("\u00FC");
    QTest::newRow("ü und ß") << QStringLiteral("Gr\u00FC\u00DFe")
                             << (QStringLiteral("Gr") + ersatz + ersatz + QStringLiteral("e"))
                             << QStringLiteral("Gr\u00FC\u00DFe") << QStringLiteral("\u00FC\u00DF");
    QTest::newRow("Ã ohne ¼") << QStringLiteral("\u00C3x") << (ersatz + QStringLiteral("x"))
                              << QStringLiteral("\u00C3x") << QStringLiteral("\u00C3");
    // "â‚¬" is the Windows-1252 reading of E2 82 AC, the UTF-8 bytes of the euro sign.
    QTest::newRow("drei Zeichen, ein Zeichen im Spiel")
        << QStringLiteral("\u00E2\u201A\u00AC") << QStringLiteral("\u20AC")
        << QStringLiteral("\u20AC") << QString();
    // In Windows-1252 the euro sign is the single byte 80, which cannot start a UTF-8 character.
    QTest::newRow("Euro allein") << QStringLiteral("\u20AC") << ersatz << QStringLiteral("\u20AC")
                                 << QStringLiteral("\u20AC");
    QTest::newRow("ASCII") << QStringLiteral("!wuerfeln") << QStringLiteral("!wuerfeln")
                           << QStringLiteral("!wuerfeln") << QString();
}

void TestLesen::lesart()
{
    QFETCH(QString, getippt);
    QFETCH(QString, imSpiel);
    QFETCH(QString, gemeint);
    QFETCH(QString, unlesbar);
    const Lesart l = simulator::lesart(getippt);
    QCOMPARE(l.imSpiel, imSpiel);
    QCOMPARE(l.gemeint, gemeint);
    QCOMPARE(l.unlesbar, unlesbar);
}

void TestLesen::zahlen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zahl");
    QTest::addColumn<double>("wert");

    QTest::newRow("7") << QStringLiteral("7") << true << 7.0;
    QTest::newRow("-1") << QStringLiteral("-1") << true << -1.0;
    QTest::newRow("+3") << QStringLiteral("+3") << true << 3.0;
    QTest::newRow("1.4") << QStringLiteral("1.4") << true << 1.4;
    QTest::newRow(".5") << QStringLiteral(".5") << true << 0.5;
    QTest::newRow("40.0") << QStringLiteral("40.0") << true << 40.0;
    QTest::newRow("Komma") << QStringLiteral("1,4") << false << 0.0;
    QTest::newRow("Exponent") << QStringLiteral("1e3") << false << 0.0;
    QTest::newRow("Leerzeichen davor") << QStringLiteral(" 7") << false << 0.0;
    QTest::newRow("leer") << QString() << false << 0.0;
    QTest::newRow("Buchstaben") << QStringLiteral("abc") << false << 0.0;
    QTest::newRow("inf") << QStringLiteral("inf") << false << 0.0;
}

void TestLesen::zahlen()
{
    QFETCH(QString, text);
    QFETCH(bool, zahl);
    QFETCH(double, wert);
    const std::optional<double> gelesen = alsZahl(text);
    // A failed QCOMPARE leaves the function, so the value below is read only when there is one. In
    // rows without a number, wert is a filler that is not compared.
    QCOMPARE(gelesen.has_value(), zahl);
    if (zahl)
        QCOMPARE(*gelesen, wert);
}

QTEST_GUILESS_MAIN(TestLesen)
#include "tst_lesen.moc"
