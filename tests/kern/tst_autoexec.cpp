/*
 * Checks how the command "es_load knuexeln" gets into the text of an autoexec file: appended with
 * the kind of line break the text uses, or not at all. Qt runs each test method once per row of
 * the _data method named after it, and the columns are fetched by name. The three tables split the
 * outcomes of autoexec::eintragen(): a new text, nothing because the command is already there, and
 * nothing because the text is refused. Texts are passed and returned as bytes, so no row touches a
 * file.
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
        // Tells a missing file from an empty one: true passes nullopt to eintragen(), false passes
        // alt even when it holds no bytes.
        QTest::addColumn<bool>("fehlt");
        QTest::addColumn<QByteArray>("neu");
        QTest::addRow("fehlende Datei") << QByteArray() << true << QByteArray("es_load knuexeln\n");
        QTest::addRow("leere Datei") << QByteArray() << false << QByteArray("es_load knuexeln\n");
        QTest::addRow("LF") << QByteArray("sv_cheats 0\nmp_timelimit 30\n") << false
                            << QByteArray("sv_cheats 0\nmp_timelimit 30\nes_load knuexeln\n");
        QTest::addRow("CR LF") << QByteArray("sv_cheats 0\r\nmp_timelimit 30\r\n") << false
                               << QByteArray(
                                      "sv_cheats 0\r\nmp_timelimit 30\r\nes_load knuexeln\r\n");
        // The missing break is added before the new command, which would otherwise become part of
        // the mp_timelimit line.
        QTest::addRow("CR LF ohne letzten Umbruch")
            << QByteArray("sv_cheats 0\r\nmp_timelimit 30") << false
            << QByteArray("sv_cheats 0\r\nmp_timelimit 30\r\nes_load knuexeln\r\n");
        QTest::addRow("LF ohne letzten Umbruch")
            << QByteArray("exec server") << false << QByteArray("exec server\nes_load knuexeln\n");
        // One CR LF decides for CR LF, although the other two breaks in this text are a plain LF.
        QTest::addRow("gemischt: ein CR LF genügt")
            << QByteArray("a\nb\r\nc\n") << false << QByteArray("a\nb\r\nc\nes_load knuexeln\r\n");
        // FC on its own is not valid UTF-8, so decoding the text and encoding it again would
        // change it; the trailing tab and blank and the empty line must survive as well.
        QTest::addRow("Bytes davor bleiben") << QByteArray("// M\xFC"
                                                           "ll\t \n\n")
                                             << false
                                             << QByteArray("// M\xFC"
                                                           "ll\t \n\nes_load knuexeln\n");
        QTest::addRow("ähnliche Zeilen zählen nicht")
            << QByteArray("es_load knuexeln2\n// es_load knuexeln\nes_loadknuexeln\n") << false
            << QByteArray(
                   "es_load knuexeln2\n// es_load knuexeln\nes_loadknuexeln\nes_load knuexeln\n");
        // With no LF in the text, the lone CR is the line break and also ends the new line.
        QTest::addRow("nur CR") << QByteArray("sv_cheats 0\rmp_timelimit 30\r") << false
                                << QByteArray("sv_cheats 0\rmp_timelimit 30\res_load knuexeln\r");
        QTest::addRow("nur CR ohne letzten Umbruch")
            << QByteArray("a\rb") << false << QByteArray("a\rb\res_load knuexeln\r");
        // The console takes a quoted text as one word: no command of that name exists.
        QTest::addRow("beide Wörter in einem Paar Anführungszeichen")
            << QByteArray("\"es_load knuexeln\"\n") << false
            << QByteArray("\"es_load knuexeln\"\nes_load knuexeln\n");
        QTest::addRow("Semikolon in Anführungszeichen")
            << QByteArray("say \"x; es_load knuexeln\"\n") << false
            << QByteArray("say \"x; es_load knuexeln\"\nes_load knuexeln\n");
        QTest::addRow("Semikolon hinter dem Kommentar")
            << QByteArray("sv_cheats 0 // x; es_load knuexeln\n") << false
            << QByteArray("sv_cheats 0 // x; es_load knuexeln\nes_load knuexeln\n");
        // Quotes keep the slashes from starting a comment, so the name here is knuexeln// and the
        // command loads something else.
        QTest::addRow("Schrägstriche in Anführungszeichen")
            << QByteArray("es_load \"knuexeln//\"\n") << false
            << QByteArray("es_load \"knuexeln//\"\nes_load knuexeln\n");
        // The semicolon ends es_load without an argument and makes knuexeln a command of its own.
        QTest::addRow("weiteres Wort nach Semikolon")
            << QByteArray("es_load;knuexeln\n") << false
            << QByteArray("es_load;knuexeln\nes_load knuexeln\n");
    }
    void eintragen()
    {
        QFETCH(QByteArray, alt);
        QFETCH(bool, fehlt);
        QFETCH(QByteArray, neu);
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
        QTest::addRow("Großbuchstaben") << QByteArray("ES_Load Knuexeln\n");
        QTest::addRow("zwei Leerzeichen dazwischen") << QByteArray("es_load  knuexeln\n");
        QTest::addRow("Kommentar dahinter") << QByteArray("es_load knuexeln // Würfel\n");
        // The literal is split because the e of es_load is a hex digit and would be read as part
        // of the escape \xBF.
        QTest::addRow("Byte-Order-Mark davor") << QByteArray("\xEF\xBB\xBF"
                                                             "es_load knuexeln\r\n");
        QTest::addRow("nur CR") << QByteArray("a\res_load knuexeln\rb\r");
        QTest::addRow("Kommentar direkt dahinter") << QByteArray("es_load knuexeln// Würfel\n");
        QTest::addRow("Wörter in Anführungszeichen") << QByteArray("\"es_load\" \"knuexeln\"\n");
        // A closing quote ends the word, so two quoted words need no blank between them.
        QTest::addRow("Anführungszeichen ohne Blank dazwischen")
            << QByteArray("\"es_load\"\"knuexeln\"\r\n");
        QTest::addRow("Name in Anführungszeichen, Kommentar")
            << QByteArray("es_load \"Knuexeln\"//x\n");
        QTest::addRow("nach Semikolon") << QByteArray("sv_cheats 0; es_load knuexeln\n");
        QTest::addRow("vor Semikolon") << QByteArray("es_load knuexeln;exec server\n");
        // The empty command between the two semicolons is skipped, and the blank before the next
        // semicolon is not part of the name.
        QTest::addRow("zwischen Semikolons") << QByteArray("a;;es_load knuexeln ; b // c\n");
    }
    void schonDa()
    {
        QFETCH(QByteArray, alt);
        // eintragen() also returns nullopt for a text it refuses, so pruefen() has to accept the
        // text first to show that the command was found.
        QVERIFY(autoexec::pruefen(alt));
        QCOMPARE(autoexec::eintragen(alt), std::nullopt);
    }

    // What the game does not read as its text is left as it is, with the reason, also when it
    // seems to hold the load line already.
    void abgelehnt_data()
    {
        QTest::addColumn<QByteArray>("alt");
        QTest::addColumn<QString>("grund");
        // The length is given because the text contains NULs: 18 characters of two bytes make 36,
        // whereas a plain literal would end after the first e.
        const QByteArray utf16le("e\0s\0_\0l\0o\0a\0d\0 \0k\0n\0u\0e\0x\0e\0l\0n\0\r\0\n\0", 36);
        QByteArray utf16be = utf16le;
        // Turns the byte order by shifting: a NUL goes in front and the last NUL is dropped, so
        // "e\0s\0" becomes "\0e\0s", still 36 bytes.
        utf16be.prepend('\0').chop(1);
        QTest::addRow("UTF-16 LE mit BOM") << "\xFF\xFE" + utf16le << "UTF-16";
        QTest::addRow("UTF-16 BE mit BOM") << "\xFE\xFF" + utf16be << "UTF-16";
        QTest::addRow("UTF-16 LE ohne BOM") << utf16le << "UTF-16";
        QTest::addRow("UTF-16 BE ohne BOM") << utf16be << "UTF-16";
        QTest::addRow("BOM allein") << QByteArray("\xFF\xFE") << "UTF-16";
        // The reported position counts from 1: eleven characters and the LF come first, which
        // makes the NUL byte 13.
        QTest::addRow("Nullbyte mitten drin")
            << QByteArray("sv_cheats 0\n\0\nes_load knuexeln\n", 31) << "Nullbyte (Byte 13)";
        QTest::addRow("Nullbyte am Ende")
            << QByteArray("exec server\n\0", 13) << "Nullbyte (Byte 13)";
        QTest::addRow("Nullbyte am Anfang")
            << QByteArray("\0es_load knuexeln\n", 18) << "Nullbyte (Byte 1)";
    }
    void abgelehnt()
    {
        QFETCH(QByteArray, alt);
        QFETCH(QString, grund);
        const Ergebnis<void> geprueft = autoexec::pruefen(alt);
        QVERIFY(!geprueft);
        QVERIFY2(geprueft.fehler().contains(grund), qPrintable(geprueft.fehler()));
        QVERIFY(geprueft.fehler().contains(QStringLiteral("unangetastet")));
        // A refused text yields nothing to write, so a caller that needs the reason has to ask
        // pruefen().
        QCOMPARE(autoexec::eintragen(alt), std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestAutoexec)
#include "tst_autoexec.moc"
