/*
 * Feeds byte arrays to the three functions that read a version file and compares what they return;
 * nothing comes from disk or the network. istNeuer ranks two version texts, zeilen cuts content
 * into lines, and auswerten looks for the marker at the start of a line and weighs the version
 * behind it against 1.2. Its result carries how the reading ended, the last newer version if there
 * was one, and the version seen last.
 */
#include "kern/versionslesen.h"

#include <QTest>

using versionslesen::Auswertung;

// Qt Test keeps column values by meta type, so the enum has to be declared before addColumn and
// QFETCH use it.
Q_DECLARE_METATYPE(Auswertung::Ende)

class TestVersionFile : public QObject
{
    Q_OBJECT

private slots:
    void vergleich_data();
    void vergleich();
    void zeilen_data();
    void zeilen();
    void auswerten_data();
    void auswerten();
};

void TestVersionFile::vergleich_data()
{
    QTest::addColumn<QByteArray>("neueste");
    QTest::addColumn<bool>("neuer");

    QTest::newRow("1.3") << QByteArray("1.3") << true;
    QTest::newRow("2.0") << QByteArray("2.0") << true;
    // Equal up to the end of 1.2, and then the longer text wins.
    QTest::newRow("1.2.1") << QByteArray("1.2.1") << true;
    QTest::newRow("1.2a") << QByteArray("1.2a") << true;
    // Texts, not numbers: "10" beats "1.2" at its second character.
    QTest::newRow("10") << QByteArray("10") << true;
    QTest::newRow("1.2 mit Leerzeichen") << QByteArray("1.2 ") << true;
    QTest::newRow("gleich") << QByteArray("1.2") << false;
    // The third characters decide: 1 ranks below 2, so 1.10 is not newer although 10 is the higher
    // number.
    QTest::newRow("1.10") << QByteArray("1.10") << false;
    QTest::newRow("1.1") << QByteArray("1.1") << false;
    QTest::newRow("0.9") << QByteArray("0.9") << false;
    QTest::newRow("leer") << QByteArray() << false;
    // The space (0x20) ranks below the digit 1 (0x31), so the very first character settles it.
    QTest::newRow("Leerzeichen vor 1.3") << QByteArray(" 1.3") << false;
    QTest::newRow("Anfang von 1.2") << QByteArray("1.") << false;
    // Codes from 128 up rank above the ASCII ones: a signed comparison would call these smaller.
    QTest::newRow("1.\\xE4") << QByteArray("1.\xE4") << true;
    // Unsigned, 0xA0 is 160 and beats the 49 of the digit 1; as a signed char it would be -96.
    QTest::newRow("\\xA0") << QByteArray("\xA0") << true;
}

void TestVersionFile::vergleich()
{
    QFETCH(QByteArray, neueste);
    QFETCH(bool, neuer);
    // Equal texts give false both ways, so the reverse check below is limited to the newer rows.
    QCOMPARE(versionslesen::istNeuer(neueste, "1.2"), neuer);
    // The other way round, a greater text is never also the smaller one.
    if (neuer)
        QVERIFY(!versionslesen::istNeuer("1.2", neueste));
}

void TestVersionFile::zeilen_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QList<QByteArray>>("erwartet");

    using L = QList<QByteArray>;
    QTest::newRow("leer") << QByteArray() << L{};
    QTest::newRow("ohne Zeilenende") << QByteArray("a") << L{"a"};
    // A line end closes a line and opens no new one: two ends, two lines, no empty third.
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::newRow("CR") << QByteArray("a\rb\r") << L{"a", "b"};
    // A lone LF ends a line too: a file saved with Unix line ends still reads line by line.
    QTest::newRow("LF") << QByteArray("a\nb\n") << L{"a", "b"};
    QTest::newRow("gemischt") << QByteArray("a\r\nb\rc\nd") << L{"a", "b", "c", "d"};
    QTest::newRow("Leerzeilen CR LF") << QByteArray("a\r\n\r\nb") << L{"a", "", "b"};
    // LF CR is two line ends, not one.
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << L{"a", "", "b"};
    // The first CR has no LF behind it and ends the line a; CR LF then ends an empty line.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
    QTest::newRow("nur Zeilenende") << QByteArray("\r\n") << L{""};
    QTest::newRow("Leerzeichen bleiben") << QByteArray(" a \r\n") << L{" a "};
}

void TestVersionFile::zeilen()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QList<QByteArray>, erwartet);
    QCOMPARE(versionslesen::zeilen(inhalt), erwartet);
}

// Dateiende together with no neuere means that no marker line was found, since a marker line
// either sets neuere or ends the reading with KeinUpdate.
void TestVersionFile::auswerten_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<Auswertung::Ende>("ende");
    // Null when no marker line named a newer version.
    QTest::addColumn<QString>("neuere");
    QTest::addColumn<QString>("neuesteversion");

    const auto dateiende = Auswertung::Ende::Dateiende;
    const auto keinUpdate = Auswertung::Ende::KeinUpdate;
    // Null stands for a neuere without a value; the test goes by isNull, so an empty but non-null
    // text would not do here.
    const QString keine;

    QTest::newRow("1.3") << QByteArray("[Neueste_Version]1.3") << dateiende << QStringLiteral("1.3")
                         << QStringLiteral("1.3");
    QTest::newRow("1.3 mit CR LF") << QByteArray("[Neueste_Version]1.3\r\n") << dateiende
                                   << QStringLiteral("1.3") << QStringLiteral("1.3");
    QTest::newRow("Zeilen davor und danach")
        << QByteArray("Knuexeln-Maker\r\n\r\n[Neueste_Version]1.3\r\nDownload: irgendwo\r\n")
        << dateiende << QStringLiteral("1.3") << QStringLiteral("1.3");
    QTest::newRow("1.2") << QByteArray("[Neueste_Version]1.2\r\n") << keinUpdate << keine
                         << QStringLiteral("1.2");
    QTest::newRow("1.10") << QByteArray("[Neueste_Version]1.10\r\n") << keinUpdate << keine
                          << QStringLiteral("1.10");
    // The lone LF ends the line, so it is not part of the version.
    QTest::newRow("1.2 mit LF") << QByteArray("[Neueste_Version]1.2\n") << keinUpdate << keine
                                << QStringLiteral("1.2");
    QTest::newRow("1.2 mit CR") << QByteArray("[Neueste_Version]1.2\r") << keinUpdate << keine
                                << QStringLiteral("1.2");
    QTest::newRow("LF-Datei, 1.3") << QByteArray("Kopf\n[Neueste_Version]1.3\nFuss\n") << dateiende
                                   << QStringLiteral("1.3") << QStringLiteral("1.3");
    QTest::newRow("CR-Datei, 1.2") << QByteArray("Kopf\r[Neueste_Version]1.2\rFuss\r") << keinUpdate
                                   << keine << QStringLiteral("1.2");
    // The space makes the text longer than 1.2 and thus newer, and it is handed on untrimmed.
    QTest::newRow("Leerzeichen gehoeren zur Version")
        << QByteArray("[Neueste_Version]1.2 \r\n") << dateiende << QStringLiteral("1.2 ")
        << QStringLiteral("1.2 ");
    QTest::newRow("Leerzeichen vor der Version")
        << QByteArray("[Neueste_Version] 1.3\r\n") << keinUpdate << keine << QStringLiteral(" 1.3");
    // The empty text is not newer than 1.2, so the reading ends with KeinUpdate, unlike that of a
    // file without a marker.
    QTest::newRow("Marker ohne Version")
        << QByteArray("[Neueste_Version]\r\n") << keinUpdate << keine << QString();
    // Byte 0xE4 becomes ä in the result, and it ranks above the 2 of 1.2, so the version is newer.
    QTest::newRow("Windows-1252") << QByteArray("[Neueste_Version]1.\xE4\r\n") << dateiende
                                  << QStringLiteral("1.ä") << QStringLiteral("1.ä");

    // No marker line: the reading runs to the end with nothing found.
    QTest::newRow("leere Datei") << QByteArray() << dateiende << keine << QString();
    QTest::newRow("Fehlerseite") << QByteArray("<html><body>404 Not Found</body></html>\r\n")
                                 << dateiende << keine << QString();
    QTest::newRow("Kleinschreibung")
        << QByteArray("[neueste_version]1.3\r\n") << dateiende << keine << QString();
    QTest::newRow("Grossschreibung")
        << QByteArray("[NEUESTE_VERSION]1.3\r\n") << dateiende << keine << QString();
    QTest::newRow("Leerzeichen davor")
        << QByteArray(" [Neueste_Version]1.3\r\n") << dateiende << keine << QString();
    QTest::newRow("mitten in der Zeile")
        << QByteArray("Version: [Neueste_Version]1.3\r\n") << dateiende << keine << QString();
    QTest::newRow("Marker ohne Klammer")
        << QByteArray("[Neueste_Version1.3\r\n") << dateiende << keine << QString();

    // Several marker lines: every newer one counts, the first one not newer ends the reading.
    QTest::newRow("zwei neuere") << QByteArray("[Neueste_Version]1.3\r\n[Neueste_Version]1.4\r\n")
                                 << dateiende << QStringLiteral("1.4") << QStringLiteral("1.4");
    // 1.3 is newer and kept; 1.1 is not, ends the reading and becomes neuesteversion; 1.5 is not
    // reached. So KeinUpdate does not rule out a value in neuere.
    QTest::newRow("neuere, dann aeltere")
        << QByteArray("[Neueste_Version]1.3\r\n[Neueste_Version]1.1\r\n[Neueste_Version]1.5\r\n")
        << keinUpdate << QStringLiteral("1.3") << QStringLiteral("1.1");
    QTest::newRow("aeltere, dann neuere")
        << QByteArray("[Neueste_Version]1.1\r\n[Neueste_Version]1.3\r\n") << keinUpdate << keine
        << QStringLiteral("1.1");
    // The marker in small letters is an ordinary line, so its 1.1 does not end the reading.
    QTest::newRow("falscher Marker, dann richtiger")
        << QByteArray("[neueste_version]1.1\r\n[Neueste_Version]1.3\r\n") << dateiende
        << QStringLiteral("1.3") << QStringLiteral("1.3");
}

void TestVersionFile::auswerten()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(Auswertung::Ende, ende);
    QFETCH(QString, neuere);
    QFETCH(QString, neuesteversion);

    const Auswertung ergebnis = versionslesen::auswerten(inhalt, QStringLiteral("1.2"));
    QCOMPARE(ergebnis.ende, ende);
    // Presence is compared first, so a missing value fails here and is not dereferenced below.
    QCOMPARE(ergebnis.neuere.has_value(), !neuere.isNull());
    if (ergebnis.neuere)
        QCOMPARE(*ergebnis.neuere, neuere);
    // QString compares null and empty as equal, so the rows with QString() accept either.
    QCOMPARE(ergebnis.neuesteversion, neuesteversion);
}

QTEST_MAIN(TestVersionFile)
#include "tst_versionslesen.moc"
