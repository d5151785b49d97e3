/*
 * Checks autoexec::eintragen, which takes the bytes of a configuration file and gives back the new
 * content with "es_load knuexeln" as its last line, or nullopt when that line is already there.
 * The slot eintragen covers the first outcome, schonDa the second. Only byte arrays go in and out;
 * no file is touched.
 */
#include "kern/autoexec.h"

#include <QTest>

class TestAutoexec : public QObject
{
    Q_OBJECT
private slots:
    void eintragen_data()
    {
        QTest::addColumn<QByteArray>("alt");
        // A column of byte arrays cannot tell a missing file from an empty one, so this flag does.
        QTest::addColumn<bool>("fehlt");
        QTest::addColumn<QByteArray>("neu");
        QTest::addRow("fehlende Datei") << QByteArray() << true << QByteArray("es_load knuexeln\n");
        QTest::addRow("leere Datei") << QByteArray() << false << QByteArray("es_load knuexeln\n");
        QTest::addRow("LF") << QByteArray("sv_cheats 0\nmp_timelimit 30\n") << false
                            << QByteArray("sv_cheats 0\nmp_timelimit 30\nes_load knuexeln\n");
        QTest::addRow("CR LF") << QByteArray("sv_cheats 0\r\nmp_timelimit 30\r\n") << false
                               << QByteArray(
                                      "sv_cheats 0\r\nmp_timelimit 30\r\nes_load knuexeln\r\n");
        // The unfinished last line is closed first, with the file's own kind of line end;
        // otherwise the entry would run on from "mp_timelimit 30".
        QTest::addRow("CR LF ohne letzten Umbruch")
            << QByteArray("sv_cheats 0\r\nmp_timelimit 30") << false
            << QByteArray("sv_cheats 0\r\nmp_timelimit 30\r\nes_load knuexeln\r\n");
        // With no line end in the file to copy, LF is used.
        QTest::addRow("LF ohne letzten Umbruch")
            << QByteArray("exec server") << false << QByteArray("exec server\nes_load knuexeln\n");
        // The last line ends in LF, yet the CR LF further up decides the ending of the new line.
        QTest::addRow("gemischt: ein CR LF genügt")
            << QByteArray("a\nb\r\nc\n") << false << QByteArray("a\nb\r\nc\nes_load knuexeln\r\n");
        QTest::addRow("Bytes davor bleiben") << QByteArray("// M\xFC"
                                                           "ll\t \n\n")
                                             << false
                                             << QByteArray("// M\xFC"
                                                           "ll\t \n\nes_load knuexeln\n");
        // A longer name, a commented-out line and a missing blank are not the entry, so it is
        // still added.
        QTest::addRow("ähnliche Zeilen zählen nicht")
            << QByteArray("es_load knuexeln2\n// es_load knuexeln\nes_loadknuexeln\n") << false
            << QByteArray(
                   "es_load knuexeln2\n// es_load knuexeln\nes_loadknuexeln\nes_load knuexeln\n");
        QTest::addRow("nur CR") << QByteArray("sv_cheats 0\rmp_timelimit 30\r") << false
                                << QByteArray("sv_cheats 0\rmp_timelimit 30\res_load knuexeln\r");
        QTest::addRow("nur CR ohne letzten Umbruch")
            << QByteArray("a\rb") << false << QByteArray("a\rb\res_load knuexeln\r");
    }
    void eintragen()
    {
        QFETCH(QByteArray, alt);
        QFETCH(bool, fehlt);
        QFETCH(QByteArray, neu);
        // Both branches need a common type, hence the explicit optional around alt.
        const std::optional<QByteArray> ergebnis =
            autoexec::eintragen(fehlt ? std::nullopt : std::optional<QByteArray>(alt));
        QVERIFY(ergebnis);
        QCOMPARE(*ergebnis, neu);
    }

    void schonDa_data()
    {
        QTest::addColumn<QByteArray>("alt");
        QTest::addRow("genau") << QByteArray("es_load knuexeln\n");
        QTest::addRow("ohne Umbruch, mitten drin") << QByteArray("a\nes_load knuexeln");
        QTest::addRow("CR LF") << QByteArray("a\r\nes_load knuexeln\r\nb\r\n");
        QTest::addRow("Leerzeichen und Tabs") << QByteArray("  \tes_load knuexeln \t\nb\n");
        // Upper and lower case count as the same here.
        QTest::addRow("Großbuchstaben") << QByteArray("ES_Load Knuexeln\n");
        QTest::addRow("zwei Leerzeichen dazwischen") << QByteArray("es_load  knuexeln\n");
        QTest::addRow("Kommentar dahinter") << QByteArray("es_load knuexeln // Würfel\n");
        // The three mark bytes stand directly before the command and must not hide it.
        QTest::addRow("Byte-Order-Mark davor") << QByteArray("\xEF\xBB\xBF"
                                                             "es_load knuexeln\r\n");
        QTest::addRow("nur CR") << QByteArray("a\res_load knuexeln\rb\r");
    }
    void schonDa()
    {
        QFETCH(QByteArray, alt);
        // nullopt tells the caller that there is nothing to write.
        QCOMPARE(autoexec::eintragen(alt), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestAutoexec)
#include "tst_autoexec.moc"
