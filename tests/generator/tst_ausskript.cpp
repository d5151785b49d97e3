/*
 * Checks that a generated script can be read back into the settings it was made from, and that
 * anything else is refused with a message about the spot. Most tests write a script with skript(),
 * give its bytes to ausSkript() and compare the settings; many also write the result again and
 * compare the bytes. The refusal tests start from a correct script, change or cut it, and expect
 * an exact message and empty settings. The last tests cover size limits and reading from disk
 * through ausSkriptdatei().
 */
#include "buildsettings.h"
#include "ergebnisse.h"
#include "generator/ausskript.h"
#include "generator/fragmente.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "kern/skriptdatei.h"
#include "kern/windows1252.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Gives empty bytes if the script cannot be written as a file. That does not slip through when the
// result is read back, because ausSkript() refuses an empty file.
QByteArray skript(const Einstellungen &e, Skriptform form = Skriptform::Standard)
{
    return skriptdatei(skripttext(e, form)).value_or(QByteArray());
}

// Only the options differ from the start-up settings. Their order counts, since the first entry is
// what a roll of 1 gives.
Einstellungen mit(QList<qint16> aktionen)
{
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen = std::move(aktionen);
    return e;
}

Einstellungen texte(const QString &befehl, const QString &werbung, const QString &runden,
                    const QString &modus, QList<qint16> aktionen = {0})
{
    // Filled by position. The first four members are all strings, so a changed order in the
    // structure would still compile and mix up the texts without a word.
    return {befehl, werbung, runden, modus, std::move(aktionen)};
}

// The worked example as a hand-made file: three options, a Deagle, a dud and a slay.
QByteArray beispieldatei()
{
    // Opened without text mode, so the CR LF line ends arrive as they are in the file. If it
    // cannot be opened the result is empty, which the size check in beispieldateiLesen() reports.
    QFile datei(QStringLiteral(KNUEXELN_TEST_DATA "/worked_example.txt"));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = datei.readAll();
    // The contact address comes from the build's settings, so the file holds a placeholder for it.
    // Without the replacement that line would differ from the one the generator writes in this
    // build and the whole file would be refused.
    bytes.replace("@KONTAKT_EMAIL@", windows1252::encode(buildsettings::contactEmail()).value());
    return bytes;
}

// The file with line n (counted from 1) replaced; its CR LF stays.
QByteArray mitZeile(QByteArray bytes, int n, const QByteArray &zeile)
{
    // Splitting at LF leaves the CR at the end of each piece, so the new line needs its own. The
    // new text may contain an LF, which then adds a line; one row of abgelehnt_data() uses this.
    QList<QByteArray> zeilen = bytes.split('\n');
    zeilen[n - 1] = zeile + '\r';
    return zeilen.join('\n');
}

// The file without lines von to bis (counted from 1).
QByteArray ohneZeilen(const QByteArray &bytes, int von, int bis)
{
    // Both ends are included: 104 to 109 removes six lines, starting at index 103. The lines after
    // them move up by six.
    QList<QByteArray> zeilen = bytes.split('\n');
    zeilen.remove(von - 1, bis - von + 1);
    return zeilen.join('\n');
}

// Starts each message about refused content. A file that cannot be opened gets a different one,
// see dateiLesen().
const QString ablehnung = QStringLiteral("Das Skript kann nicht geladen werden, weil ");

// The quoted line is appended and not filled in with arg(), so a percent sign in it stays as it
// is.
QString anders(int zeile, const QString &zitat)
{
    return ablehnung +
           QStringLiteral("Zeile %1 anders ist, als der Knüxeln-Maker sie schreibt: „").arg(zeile) +
           zitat + QStringLiteral("“");
}

// Every Windows-1252 character in code order but CR and LF, which no field holds.
QString alleZeichen()
{
    // Gives 254 characters, among them the zero byte, the quotation mark and the codes that
    // Windows-1252 leaves unassigned. All must survive being written and read.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    return windows1252::decode(bytes);
}

// A random text of up to 12 Windows-1252 characters without CR and LF.
QString zufallstext(QRandomGenerator &zufall)
{
    QByteArray bytes;
    // The upper bound is excluded, so this gives 0 to 12. A CR or LF drawn in the loop is dropped
    // and drawn again, which keeps the length exact.
    const int laenge = zufall.bounded(13);
    while (bytes.size() < laenge) {
        // Every fourth character from the few that a script's lines are made of.
        const char c = zufall.bounded(4) == 0 ? " \"\t#Ã¼[]"[zufall.bounded(8)]
                                              : static_cast<char>(zufall.bounded(256));
        if (c != '\r' && c != '\n')
            bytes += c;
    }
    return windows1252::decode(bytes);
}

} // namespace

// Needed so that test tables can have columns of these types. The declarations must stand outside
// the unnamed namespace and before the first use in addColumn() or QFETCH.
Q_DECLARE_METATYPE(Einstellungen)
Q_DECLARE_METATYPE(Skriptform)

class TestAusSkript : public QObject
{
    Q_OBJECT

private slots:
    void beispieldateiLesen();
    void zurueckgelesen_data();
    void zurueckgelesen();
    void gleichesSkript_data();
    void gleichesSkript();
    void umlautformenBleibenGetrennt();
    void zufaelligeEinstellungen();
    void abgelehnt_data();
    void abgelehnt();
    void sicheresSkriptAbgelehnt_data();
    void sicheresSkriptAbgelehnt();
    void jedeGekuerzteDateiAbgelehnt_data();
    void jedeGekuerzteDateiAbgelehnt();
    void grenzen();
    void dateiLesen();
    void groessteDatei();
};

// A file written by hand from the description, not by the generator, reads as its settings.
void TestAusSkript::beispieldateiLesen()
{
    const QByteArray datei = beispieldatei();
    // Tells a missing or truncated data file apart from a reader that refuses a good one.
    QVERIFY(datei.size() > 5000);
    const Ergebnis<Einstellungen> gelesen = ausSkript(datei);
    // The reason is compared before the value, so a refusal shows up with its message and not as a
    // mere difference in settings.
    QCOMPARE(grund(gelesen), QString());
    QCOMPARE(wert(gelesen), mit({1, 0, 7}));
}

// Every row must come back exactly as it went in. The texts are chosen to look like parts of the
// script itself or to be changed easily on the way: umlauts in two forms, quotation marks, blanks,
// nothing at all.
void TestAusSkript::zurueckgelesen_data()
{
    QTest::addColumn<Einstellungen>("einstellungen");

    QTest::newRow("start-up settings") << Einstellungen::startwerte();
    QTest::newRow("umlauts in the chat's form")
        << texte(QStringLiteral("!wÃ¼rfel"), QStringLiteral("Ã¤Ã¶Ã¼ und ÃŸ"), QStringLiteral("7"),
                 QStringLiteral("1"));
    QTest::newRow("umlauts as single characters")
        << texte(QStringLiteral("!würfelü"), QStringLiteral("Ärger, Öl, Übel, süß"),
                 QStringLiteral("ü"), QStringLiteral("ä"));
    QTest::newRow("both forms side by side") << texte(
        QStringLiteral("üÃ¼ü"), QStringLiteral("Ã¼üÃ¼"), QStringLiteral("7"), QStringLiteral("1"));
    // The command stands between quotation marks in the script, so the reader must not take the
    // first one inside the text for the end.
    QTest::newRow("quotes") << texte(QStringLiteral("\"!w\""), QStringLiteral("\"\" sag \"hi"),
                                     QStringLiteral("\""), QStringLiteral("1\""));
    // These texts imitate the commands that the script itself contains. They stay on one line, so
    // the reader has to go by the place of a line and not search for known words.
    QTest::newRow("script lines inside texts")
        << texte(QStringLiteral("x\" es_xset werbungbei 9"),
                 QStringLiteral("\" #lightgreen es_xset anzeigemodus 2"),
                 QStringLiteral("7 es_xset wuerfelwillinkl 0"), QStringLiteral("1 }"));
    QTest::newRow("empty texts") << texte({}, {}, {}, {});
    // The messages leave out a line's indentation, but the values must keep their blanks.
    QTest::newRow("blanks only") << texte(QStringLiteral(" "), QStringLiteral("  "),
                                          QStringLiteral(" "), QStringLiteral("\t"));
    QTest::newRow("every character")
        << texte(alleZeichen(), alleZeichen(), alleZeichen(), alleZeichen());
    QTest::newRow("advert off, display mode 3") << texte(QStringLiteral("!k"), QStringLiteral("w"),
                                                         QStringLiteral("-1"), QStringLiteral("3"));
    QTest::newRow("no selection") << mit({-1});
    // Entries without a selection keep their places; dropping them would change which number gives
    // which action.
    QTest::newRow("no selection among others") << mit({0, -1, 5, -1});
    QTest::newRow("one option") << mit({26});
    QTest::newRow("20 options") << mit(
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    // The catalogue runs from 0 to 26, so this list has 27 entries. Backwards and doubled it has
    // 54, which shows that neither order nor repetition is lost.
    QList<qint16> alle;
    for (qint16 k = 0; k < 27; ++k)
        alle << k;
    QTest::newRow("every action") << mit(alle);
    QList<qint16> rueckwaerts(alle.rbegin(), alle.rend());
    QTest::newRow("every action backwards, twice") << mit(rueckwaerts + rueckwaerts);
    QTest::newRow("disguised only") << mit({6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1});
    for (const char *modus : {"1", "2", "3"}) {
        Einstellungen e = mit({1, 0, 7});
        e.AnzeigeModus = QString::fromLatin1(modus);
        QTest::addRow("display mode %s", modus) << e;
    }
}

// Both scripts of each row read back as the row's settings, each as the form it is.
void TestAusSkript::zurueckgelesen()
{
    QFETCH(Einstellungen, einstellungen);
    for (const Skriptform form : {Skriptform::Standard, Skriptform::Sicher}) {
        const QByteArray bytes = skript(einstellungen, form);
        QVERIFY(!bytes.isEmpty());
        // Set to the other form, so that a reader that leaves it alone fails.
        Skriptform gelesenAls =
            form == Skriptform::Sicher ? Skriptform::Standard : Skriptform::Sicher;
        const Ergebnis<Einstellungen> gelesen = ausSkript(bytes, &gelesenAls);
        QCOMPARE(grund(gelesen), QString());
        QCOMPARE(wert(gelesen), einstellungen);
        QCOMPARE(gelesenAls, form);
        // Does not depend on how Einstellungen compares: what was read must write the same bytes
        // again.
        QCOMPARE(skript(wert(gelesen), form), bytes);
    }
}

// Settings that write the same script: the reader takes the second.
void TestAusSkript::gleichesSkript_data()
{
    // A number outside 0 to 26 is written like no selection, so the script does not tell them
    // apart and the reader settles on -1. Only the entry itself changes: 0, 32767, 1 comes back as
    // 0, -1, 1.
    QTest::addColumn<Einstellungen>("geschrieben");
    QTest::addColumn<Einstellungen>("gelesen");

    QTest::newRow("27 past the catalogue") << mit({27}) << mit({-1});
    QTest::newRow("large number") << mit({0, 32767, 1}) << mit({0, -1, 1});
    QTest::newRow("negative numbers") << mit({-2, -32768}) << mit({-1, -1});
}

void TestAusSkript::gleichesSkript()
{
    QFETCH(Einstellungen, geschrieben);
    QFETCH(Einstellungen, gelesen);
    const QByteArray bytes = skript(geschrieben);
    // Checks the premise of the row first. Only if both settings write the same bytes is it right
    // to expect the second from the reader.
    QCOMPARE(skript(gelesen), bytes);
    const Ergebnis<Einstellungen> ergebnis = ausSkript(bytes);
    QCOMPARE(grund(ergebnis), QString());
    QCOMPARE(wert(ergebnis), gelesen);
}

// The file holds "ü" as one byte and "Ã¼" as two, so the two forms never write the same script.
void TestAusSkript::umlautformenBleibenGetrennt()
{
    const QByteArray einzeln = skript(texte(QStringLiteral("!kü"), {}, {}, {}));
    const QByteArray paar = skript(texte(QStringLiteral("!kÃ¼"), {}, {}, {}));
    // The exact bytes are checked, with the leading blank and the line end: one byte FC for the
    // single character, C3 BC for the pair.
    QVERIFY(einzeln.contains(" es_setinfo wuerfelbefehl \"!k\xFC\"\r\n"));
    QVERIFY(paar.contains(" es_setinfo wuerfelbefehl \"!k\xC3\xBC\"\r\n"));
    QCOMPARE(wert(ausSkript(einzeln)).Befehl, QStringLiteral("!kü"));
    QCOMPARE(wert(ausSkript(paar)).Befehl, QStringLiteral("!kÃ¼"));
}

void TestAusSkript::zufaelligeEinstellungen()
{
    // The fixed seed makes every execution draw the same settings, so a run number in a failure
    // message leads to the same case again.
    QRandomGenerator zufall(20261224);
    for (int lauf = 0; lauf < 3000; ++lauf) {
        // The braces guarantee that the four texts are drawn from left to right. In a function
        // call the order would be open, and the same seed could give different settings with
        // another compiler.
        Einstellungen e{
            zufallstext(zufall), zufallstext(zufall), zufallstext(zufall), zufallstext(zufall), {}};
        // One run in four, on average, draws from 1 to 40 options, the others from 1 to 8, so long
        // lists occur without slowing down all the runs.
        const int optionen = 1 + zufall.bounded(zufall.bounded(4) == 0 ? 40 : 8);
        for (int n = 0; n < optionen; ++n)
            e.Aktionen << static_cast<qint16>(zufall.bounded(-1, 27));
        // Even runs take the usual script and odd ones the safe script, 1500 of each.
        const Skriptform form = lauf % 2 == 0 ? Skriptform::Standard : Skriptform::Sicher;
        const QByteArray bytes = skript(e, form);
        Skriptform gelesenAls = Skriptform::Standard;
        const Ergebnis<Einstellungen> gelesen = ausSkript(bytes, &gelesenAls);
        // The checks are joined into one condition so that a failure can name the run it happened
        // in.
        if (!grund(gelesen).isEmpty() || !(wert(gelesen) == e) || gelesenAls != form)
            QFAIL(qPrintable(QStringLiteral("run %1: %2").arg(lauf).arg(grund(gelesen))));
        QCOMPARE(skript(wert(gelesen), form), bytes);
    }
}

// Messages count lines from 1 and quote the line as found, without its indentation but with blanks
// at its end, read as Windows-1252. The unchanged file has 116 lines, the last of them empty but
// for its CR LF.
void TestAusSkript::abgelehnt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("meldung");

    const QByteArray datei = beispieldatei();
    // The first line of each script, which several messages quote.
    const QString rahmen =
        QStringLiteral("// //|") + QString(59, QLatin1Char('/')) + QStringLiteral("|//");

    QTest::newRow("action line edited")
        << mitZeile(datei, 95, QByteArray(70, ' ') + "es_give event_var(userid) weapon_awp")
        << anders(95, QStringLiteral("es_give event_var(userid) weapon_awp"));
    // This source is UTF-8, so the ü here is two bytes. Read as Windows-1252 they show as Ã¼ in
    // the quote.
    QTest::newRow("header edited") << mitZeile(datei, 2, "// //|Knüxeln by Bobo")
                                   << anders(2, QStringLiteral("// //|KnÃ¼xeln by Bobo"));
    QTest::newRow("more faces than options")
        << mitZeile(datei, 73, QByteArray(56, ' ') + "es_rand wuerfelwill 1 4")
        << anders(73, QStringLiteral("es_rand wuerfelwill 1 4"));
    // The text of the line is right and only the indentation differs, which the quote does not
    // show.
    QTest::newRow("indented with a tab")
        << mitZeile(datei, 106, "\tes_sexec event_var(userid) kill")
        << anders(106, QStringLiteral("es_sexec event_var(userid) kill"));
    QTest::newRow("disguise list edited")
        << mitZeile(datei, 78,
                    QByteArray(70, ' ') + "if (server_var(wuerfelwillinkl) in \"0[1][2]\") do")
        << anders(78, QStringLiteral("if (server_var(wuerfelwillinkl) in \"0[1][2]\") do"));
    // The complaint is about the roll line and not about the gap: with two blocks left, a roll
    // from 1 to 3 no longer fits. In the next row the third block has at least begun, and the
    // message names the line that was cut.
    QTest::newRow("last block removed")
        << ohneZeilen(datei, 104, 109) << anders(73, QStringLiteral("es_rand wuerfelwill 1 3"));
    QTest::newRow("cut in the head of a block") << datei.left(datei.indexOf("wuerfelwill) == 3"))
                                                << anders(104, QStringLiteral("if (server_var("));
    QTest::newRow("a line added at the end")
        << datei + "// mein Kommentar\r\n"
        << ablehnung + QStringLiteral("nach seinem Ende noch Zeile 117 folgt: „// mein Kommentar“");
    QTest::newRow("cut in a line") << datei.left(datei.indexOf("weapon_deagle"))
                                   << anders(95, QStringLiteral("es_give event_var(userid) "));
    QTest::newRow("cut before the last line")
        << datei.chopped(2)
        << ablehnung + QStringLiteral("Zeile 116 fehlt, in der der Knüxeln-Maker „“ schreibt.");
    // One byte less than a whole file leaves the CR of the last line, so the line is there but
    // ends wrongly. With two bytes less, as in the row before, the line itself is missing.
    QTest::newRow("last line without LF")
        << datei.chopped(1) << ablehnung + QStringLiteral("Zeile 116 nicht mit CR LF endet: „“");
    QTest::newRow("LF line ends") << QByteArray(datei).replace("\r\n", "\n")
                                  << ablehnung +
                                         QStringLiteral("Zeile 1 nicht mit CR LF endet: „") +
                                         rahmen + QStringLiteral("“");
    // The first line is plain ASCII and survives the conversion. The second is the first with an
    // umlaut, whose single byte has become two.
    QTest::newRow("saved again as UTF-8")
        << windows1252::decode(datei).toUtf8()
        << anders(2, QStringLiteral("// //|KnÃ¼xeln by Bodo PlÃ¼mmelhuhn!"));
    QTest::newRow("byte order mark")
        << "\xEF\xBB\xBF" + datei << anders(1, QStringLiteral("ï»¿") + rahmen);
    QTest::newRow("another script") << QByteArray("block load\r\n{\r\n\tes_msg hallo\r\n}\r\n")
                                    << anders(1, QStringLiteral("block load"));
    QTest::newRow("a backup") << QByteArray("[Befehl]!kn\xC3\xBCxeln\r\n[Aktionen]000\r\n")
                              << anders(1, QStringLiteral("[Befehl]!knÃ¼xeln"));
    QTest::newRow("empty") << QByteArray()
                           << ablehnung +
                                  QStringLiteral("Zeile 1 fehlt, in der der Knüxeln-Maker „") +
                                  rahmen + QStringLiteral("“ schreibt.");
    QTest::newRow("control character shown as replacement")
        << mitZeile(datei, 3, "// //|\x1B[2J") << anders(3, QStringLiteral("// //|\uFFFD[2J"));
    QTest::newRow("LF inside the command")
        << mitZeile(datei, 15, " es_setinfo wuerfelbefehl \"!a\nb\"")
        << anders(15, QStringLiteral("es_setinfo wuerfelbefehl \"!a"));
    // A CR alone does not end a line; it stays in the quote and shows as the replacement
    // character, like other control characters.
    QTest::newRow("CR inside the advert interval")
        << mitZeile(datei, 16, " es_xset werbungbei 7\r8")
        << anders(16, QStringLiteral("es_xset werbungbei 7\uFFFD8"));
    // A quote is cut after 80 characters and marked with an ellipsis; the indentation does not
    // count.
    QTest::newRow("long line shortened")
        << mitZeile(datei, 20, "\t" + QByteArray(200, 'x'))
        << anders(20, QString(80, QLatin1Char('x')) + QStringLiteral("…"));
}

void TestAusSkript::abgelehnt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, meldung);
    const Ergebnis<Einstellungen> gelesen = ausSkript(bytes);
    QCOMPARE(grund(gelesen), meldung);
    // A refusal must not hand out what was read up to that point, so the value has to be that of
    // freshly made settings.
    QCOMPARE(wert(gelesen), Einstellungen());
}

// The worked example's settings as the safe script: the roll line is line 73, the announcement's
// do block lines 75 to 78, the disguise test lines 80 and 81, its block from line 82 on.
void TestAusSkript::sicheresSkriptAbgelehnt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("meldung");

    const QByteArray sicher = skript(mit({1, 0, 7}), Skriptform::Sicher);
    // The fragments are text, the script is bytes in Windows-1252, so they must be encoded before
    // they can be found and replaced. If a fragment were not found, the script would stay valid
    // and the row would fail for lack of a refusal.
    const auto kodiert = [](const QString &text) { return windows1252::encode(text).value(); };
    QTest::newRow("the announcement's message edited")
        << mitZeile(sicher, 77, "\t\t\t\t\tes_msg hallo")
        << anders(77, QStringLiteral("es_msg hallo"));
    // This row and the next mix fragments of both forms. Each fragment is correct in its own
    // script, but the announcement comes first and settles the form, so the disguise block of the
    // other form is refused where it first differs.
    QTest::newRow("the usual announcement before the safe disguise block")
        << QByteArray(sicher).replace(kodiert(fragmente::Text4Sicher()),
                                      kodiert(fragmente::Text4()))
        << anders(80, QStringLiteral("if (server_var(anzeigemodus) != 3) do"));
    QTest::newRow("the usual disguise block after the safe announcement")
        << QByteArray(sicher).replace(kodiert(fragmente::Text11Sicher()),
                                      kodiert(fragmente::Text11()))
        << anders(83, QStringLiteral("if (server_var(anzeigemodus) != 3) then if "
                                     "(server_var(wuerfel2) == 1) then es_m…"));
    QTest::newRow("an option's action edited")
        << mitZeile(sicher, 117, QByteArray(70, ' ') + "es_give event_var(userid) weapon_awp")
        << anders(117, QStringLiteral("es_give event_var(userid) weapon_awp"));
}

void TestAusSkript::sicheresSkriptAbgelehnt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, meldung);
    Skriptform form = Skriptform::Standard;
    const Ergebnis<Einstellungen> gelesen = ausSkript(bytes, &form);
    QCOMPARE(grund(gelesen), meldung);
    QCOMPARE(wert(gelesen), Einstellungen());
}

void TestAusSkript::jedeGekuerzteDateiAbgelehnt_data()
{
    QTest::addColumn<Skriptform>("form");
    QTest::newRow("usual script") << Skriptform::Standard;
    QTest::newRow("safe script") << Skriptform::Sicher;
}

// No part of a script is a script: every cut is refused, with a line at or before the cut.
void TestAusSkript::jedeGekuerzteDateiAbgelehnt()
{
    QFETCH(Skriptform, form);
    // The options include one without a selection and the black hole, which writes many lines, so
    // cuts fall into blocks of different shape.
    const QByteArray bytes = skript(mit({1, -1, 19}), form);
    for (qsizetype laenge = 0; laenge < bytes.size(); ++laenge) {
        const Ergebnis<Einstellungen> gelesen = ausSkript(bytes.left(laenge));
        QVERIFY2(grund(gelesen).startsWith(ablehnung), qPrintable(QString::number(laenge)));
        const qsizetype zeilen = bytes.left(laenge).count('\n');
        const QString zeile = QStringLiteral("Zeile %1 ").arg(zeilen + 1);
        QVERIFY2(grund(gelesen).contains(zeile), qPrintable(grund(gelesen)));
    }
}

// What the fields and the option list can hold, and one more.
void TestAusSkript::grenzen()
{
    Einstellungen e = Einstellungen::startwerte();
    e.WerbeText = QString(32767, QLatin1Char('w'));
    // No look at the reason is needed: a refusal gives empty settings, which differ from these.
    QCOMPARE(wert(ausSkript(skript(e))), e);
    e.WerbeText += QLatin1Char('w');
    QCOMPARE(grund(ausSkript(skript(e))),
             ablehnung + QStringLiteral("es einen Wert mit mehr als 32767 Zeichen enthält."));

    // The parentheses make a list of 32768 entries that are all 1; braces would make one of two
    // entries. The entry added below is the first one too many.
    e = mit(QList<qint16>(32768, 1));
    QCOMPARE(wert(ausSkript(skript(e))), e);
    e.Aktionen << 0;
    QCOMPARE(grund(ausSkript(skript(e))),
             ablehnung + QStringLiteral("es mehr als 32768 Optionen enthält."));
}

void TestAusSkript::dateiLesen()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(skriptdateiname());
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(skript(mit({4, 2})));
    // Closed before reading, because what was written may still sit in the buffer until then.
    datei.close();
    QCOMPARE(wert(ausSkriptdatei(pfad)), mit({4, 2}));

    const QString fehlt = ordner.filePath(QStringLiteral("fehlt.txt"));
    // Only the start is compared, since the reason after the colon depends on the system. The
    // message for a directory below has a fixed text and is compared whole.
    QVERIFY(grund(ausSkriptdatei(fehlt))
                .startsWith(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ")
                                .arg(QDir::toNativeSeparators(fehlt))));
    QCOMPARE(grund(ausSkriptdatei(ordner.path())),
             QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: Das ist ein Ordner.")
                 .arg(QDir::toNativeSeparators(ordner.path())));
}

// The largest script the program writes fits under the limit; a file beyond it is not read.
void TestAusSkript::groessteDatei()
{
    const QString voll(32767, QLatin1Char('x'));
    // The black hole writes the most lines.
    const QByteArray groesste = skript({voll, voll, voll, voll, QList<qint16>(32768, 19)});
    // Makes sure that the script was really written and is as large as intended; an empty result
    // would pass the comparison with the limit below.
    QVERIFY(groesste.size() > 30 * 1024 * 1024);
    QVERIFY(groesste.size() <= skriptHoechstgroesse);

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(skriptdateiname());
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QVERIFY(datei.resize(skriptHoechstgroesse + 1));
    datei.close();
    QCOMPARE(grund(ausSkriptdatei(pfad)),
             ablehnung + QStringLiteral("es größer als 48 MB (50331648 Bytes) ist."));
}

QTEST_GUILESS_MAIN(TestAusSkript)
#include "tst_ausskript.moc"
