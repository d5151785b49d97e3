/*
 * Generates scripts from settings and compares them with expected text. One test holds a complete
 * file against a stored one, a table-driven test checks numbered lines and the overall layout for
 * unusual settings, and the others cover the file's extra line break, characters without a byte
 * and the second script form built from do blocks. Settings come from one helper, whose fields
 * some rows then override. Expected line numbers count from 1 and rest on 92 lines before the
 * first option block, so any change of length there shifts them.
 */
#include "buildsettings.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "kern/windows1252.h"

#include <QFile>
#include <QTest>

namespace
{

// One expected line of the script text, counted from 1.
struct Zeile {
    int nummer;
    QString text;
};
using Zeilen = QList<Zeile>;

// Indentation of a block's head and braces. The body lines stand 14 spaces deeper, at innen. Both
// are spaces, while the closing lines of the script are indented with tabs.
const QString aussen(56, QLatin1Char(' '));
const QString innen(70, QLatin1Char(' '));

QString kopf(int n)
{
    return aussen + QStringLiteral("if (server_var(wuerfelwill) == %1) do").arg(n);
}

QString tarnzeile(const QString &liste)
{
    return innen + QStringLiteral("if (server_var(wuerfelwillinkl) in \"") + liste +
           QStringLiteral("\") do");
}

QString wurfzeile(int anzahl)
{
    return aussen + QStringLiteral("es_rand wuerfelwill 1 ") + QString::number(anzahl);
}

// The two characters Ã¼ encode to the bytes C3 BC in Windows-1252, which is ü in UTF-8. A plain ü
// here would become the single byte FC and no longer match the script.
const QString niete = QStringLiteral("es_msg #multi #green server_var(playername) #lightgreen hat "
                                     "eine #greenNiete #lightgreengewÃ¼rfelt!");
const QString slay1 = QStringLiteral("es_sexec event_var(userid) kill");
const QString slay2 =
    QStringLiteral("es_msg #multi #green server_var(playername) #lightgreen wurde #greengeslayt!");

// The doubled backslash puts a backslash and an n into the script line, not a line break, so the
// note stays on one line.
QString menunote(int n, const QString &was)
{
    return QStringLiteral("es_menu 15 event_var(userid) \"Psst!\\nDein Wuerfel rollte %1!\\nDir "
                          "wurde eine %2 zugesteckt!\"")
        .arg(n)
        .arg(was);
}

// The values go in by position: Befehl, WerbeText, WerbeRunden, AnzeigeModus, Aktionen. The first
// four are all texts, so a changed field order would still compile and only show in wrong script
// lines. Entry i of the list, from 0, is the action of option i + 1, and -1 gives an option
// without one.
Einstellungen einstellungen(QList<qint16> aktionen)
{
    return {QStringLiteral("!knÃ¼xeln"),
            QStringLiteral("Gib !knÃ¼xeln ein, um einen WÃ¼rfel rollen zu lassen!"),
            QStringLiteral("7"), QStringLiteral("1"), std::move(aktionen)};
}

// The script text ends with a line break; the part after it is not a line.
QStringList zeilenVon(const QString &text)
{
    // Splitting on the pair leaves a lone CR or LF inside its line, where a comparison finds it.
    // Only one empty part at the end is removed, so a text ending in two line breaks keeps an
    // empty last line.
    QStringList zeilen = text.split(QStringLiteral("\r\n"));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// Bytes outside printable ASCII as \xHH, so that tabs, CR and code page bytes show.
QByteArray lesbar(const QByteArray &bytes)
{
    // The backslash is escaped too, as \x5C, so an escape in the message cannot be mistaken for
    // script text. A tab becomes \x09 and a CR \x0D.
    QByteArray text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127 && b != '\\')
            text += c;
        else
            text += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    }
    return text;
}

// Returns an empty array both when the fixture cannot be opened and when the contact address has
// no Windows-1252 form; the caller's single check for empty covers the two cases.
QByteArray erwarteteDatei()
{
    QFile datei(QStringLiteral(KNUEXELN_TEST_DATA "/worked_example.txt"));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = datei.readAll();
    // The maker's address is a build setting, so the fixture holds a stand-in for it.
    const auto adresse = windows1252::encode(buildsettings::contactEmail());
    if (!adresse)
        return {};
    bytes.replace("@KONTAKT_EMAIL@", *adresse);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Einstellungen)
Q_DECLARE_METATYPE(Zeilen)

class TestSkripterstellen : public QObject
{
    Q_OBJECT

private slots:
    void beispielskript();
    void textEndetMitLetzterZeile();
    void randfaelle_data();
    void randfaelle();
    void zeichenOhneByteGebenKeineDatei();
    void sicheresSkript();
    void keinBefehlNachThenErweitert_data();
    void keinBefehlNachThenErweitert();
};

void TestSkripterstellen::beispielskript()
{
    const QByteArray erwartet = erwarteteDatei();
    QVERIFY2(!erwartet.isEmpty(), "fixture missing or the contact address is not Windows-1252");
    QVERIFY(!erwartet.contains("@KONTAKT_EMAIL@"));

    const QString text = skripterstellen(einstellungen({1, 0, 7}));
    // A second call with equal settings must give the same text, so nothing may carry over from
    // the first.
    QCOMPARE(skripterstellen(einstellungen({1, 0, 7})), text);
    const auto datei = skriptdatei(text);
    QVERIFY(datei.has_value());

    const QList<QByteArray> soll = erwartet.split('\n');
    const QList<QByteArray> ist = datei->split('\n');
    // Stops at the first line that differs and shows both versions with escapes. The loop covers
    // just the length both files share; the comparisons after it catch missing or extra lines.
    for (qsizetype i = 0; i < qMin(soll.size(), ist.size()); ++i) {
        if (soll[i] != ist[i]) {
            const QByteArray meldung = "line " + QByteArray::number(i + 1) +
                                       " differs\n  expected: " + lesbar(soll[i]) +
                                       "\n  actual:   " + lesbar(ist[i]);
            QFAIL(meldung.constData());
        }
    }
    QCOMPARE(ist.size(), soll.size());
    QCOMPARE(*datei, erwartet);
}

// The returned text stops after the closing's last line; only the file adds one more line break.
void TestSkripterstellen::textEndetMitLetzterZeile()
{
    const QString text = skripterstellen(einstellungen({0}));
    QVERIFY(text.endsWith(QStringLiteral("\t }\r\n }\r\n")));
    QVERIFY(!text.endsWith(QStringLiteral("\r\n\r\n")));
    const auto datei = skriptdatei(text);
    QVERIFY(datei.has_value());
    QVERIFY(datei->endsWith("\t }\r\n }\r\n\r\n"));
    // Windows-1252 takes one byte per character, so the file exceeds the text by exactly the two
    // bytes of the added CR LF.
    QCOMPARE(datei->size(), text.size() + 2);
}

void TestSkripterstellen::randfaelle_data()
{
    QTest::addColumn<Einstellungen>("settings");
    QTest::addColumn<Zeilen>("expected");
    QTest::addColumn<int>("lineCount");

    // Lines 1-19 are header and settings, 73 the roll line, 78 the disguise test, and the option
    // blocks start at line 93; a block is head, brace, body, brace, empty line.

    QTest::newRow("one option") << einstellungen({0})
                                << Zeilen{{73, wurfzeile(1)},  {78, tarnzeile(QStringLiteral("0"))},
                                          {93, kopf(1)},       {94, aussen + QLatin1Char('{')},
                                          {95, innen + niete}, {96, aussen + QLatin1Char('}')},
                                          {97, QString()}}
                                << 97 + 6;

    {
        Zeilen z{{73, wurfzeile(20)}, {78, tarnzeile(QStringLiteral("0"))}};
        for (int n = 1; n <= 20; ++n) {
            const int start = 93 + 6 * (n - 1);
            z << Zeile{start, kopf(n)} << Zeile{start + 2, innen + slay1}
              << Zeile{start + 3, innen + slay2} << Zeile{start + 5, QString()};
        }
        QTest::newRow("20 options") << einstellungen(QList<qint16>(20, 7)) << z << 92 + 20 * 6 + 6;
    }

    // Every action that is not a weapon or a grenade, once each.
    {
        QList<qint16> aktionen{0};
        for (qint16 k = 7; k <= 26; ++k)
            aktionen << k;
        // The 21 blocks spend 4 lines each, 84 in all, on head, braces and empty line; the other
        // 47 of the 131 are body lines.
        QTest::newRow("no disguised option")
            << einstellungen(aktionen)
            << Zeilen{{73, wurfzeile(21)}, {78, tarnzeile(QStringLiteral("0"))}} << 92 + 131 + 6;
    }

    QTest::newRow("all six disguised")
        << einstellungen({1, 2, 3, 4, 5, 6})
        << Zeilen{{73, wurfzeile(6)}, {78, tarnzeile(QStringLiteral("0[1][2][3][4][5][6]"))}}
        << 92 + 6 * 6 + 6;

    // Options 1 (USP), 3 (flashbang) and 12 (HE grenade) disguised, the others duds.
    QTest::newRow("options 1, 3 and 12 disguised")
        << einstellungen({2, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 4})
        << Zeilen{{73, wurfzeile(12)},
                  {78, tarnzeile(QStringLiteral("0[1][3][12]"))},
                  {95, innen + QStringLiteral("es_give event_var(userid) weapon_usp")},
                  {96, innen + menunote(1, QStringLiteral("Usp"))},
                  {99, kopf(2)},
                  {104, kopf(3)},
                  {107, innen + menunote(3, QStringLiteral("Blendgranate"))},
                  {110, kopf(4)},
                  {145, kopf(11)},
                  {150, kopf(12)},
                  {152, innen + QStringLiteral("es_give event_var(userid) weapon_hegrenade")},
                  {153, innen + menunote(12, QStringLiteral("HE-Granate"))},
                  {154, aussen + QLatin1Char('}')}}
        << 155 + 6;

    // Numbers above 9 are matched as "[12]", so "[1]" and "[2]" must not be taken from it.
    QTest::newRow("only option 12 disguised")
        << einstellungen({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})
        << Zeilen{{78, tarnzeile(QStringLiteral("0[12]"))}} << 92 + 11 * 5 + 6 + 6;

    {
        // One dud is the base for the rows that change only texts. They all expect 103 lines,
        // because even an empty text keeps its line in the script.
        Einstellungen e = einstellungen({0});
        e.Befehl.clear();
        QTest::newRow("empty command")
            << e << Zeilen{{15, QStringLiteral(" es_setinfo wuerfelbefehl \"\"")}} << 103;
    }
    {
        Einstellungen e = einstellungen({0});
        e.Befehl = QStringLiteral("!\"wuerfeln\"");
        e.WerbeText = QStringLiteral("Tippe \"!wuerfeln\" ein");
        QTest::newRow("quotes in command and advert")
            << e
            << Zeilen{{15, QStringLiteral(" es_setinfo wuerfelbefehl \"!\"wuerfeln\"\"")},
                      {17, QStringLiteral(
                               " es_setinfo werbungtext \" #lightgreenTippe \"!wuerfeln\" ein\"")}}
            << 103;
    }
    {
        Einstellungen e = einstellungen({0});
        e.WerbeText.clear();
        QTest::newRow("empty advert")
            << e << Zeilen{{17, QStringLiteral(" es_setinfo werbungtext \" #lightgreen\"")}} << 103;
    }
    {
        Einstellungen e = einstellungen({0});
        e.WerbeRunden = QStringLiteral("-1");
        QTest::newRow("interval -1")
            << e
            << Zeilen{{15, QStringLiteral(" es_setinfo wuerfelbefehl \"!knÃ¼xeln\"")},
                      {16, QStringLiteral(" es_xset werbungbei -1")},
                      {18, QStringLiteral(" es_xset wuerfelwillinkl 0")},
                      {19, QStringLiteral(" es_xset anzeigemodus 1")}}
            << 103;
    }
    {
        Einstellungen e = einstellungen({0});
        // These settings are texts and reach the script character for character. The expected line
        // therefore has two spaces before 07, one from the command and one from the setting.
        e.WerbeRunden = QStringLiteral(" 07 ");
        e.AnzeigeModus = QStringLiteral("zwei");
        QTest::newRow("texts that are no numbers")
            << e
            << Zeilen{{16, QStringLiteral(" es_xset werbungbei  07 ")},
                      {19, QStringLiteral(" es_xset anzeigemodus zwei")}}
            << 103;
    }

    // Without an action the block keeps its head, both braces and the empty line, 4 lines in all,
    // and the option still counts in the range of the roll. 92 + 4 + 6 makes 102.
    QTest::newRow("only option without action") << einstellungen({-1})
                                                << Zeilen{{73, wurfzeile(1)},
                                                          {78, tarnzeile(QStringLiteral("0"))},
                                                          {93, kopf(1)},
                                                          {94, aussen + QLatin1Char('{')},
                                                          {95, aussen + QLatin1Char('}')},
                                                          {96, QString()}}
                                                << 96 + 6;

    // Blocks of 6, 4 and 6 lines start at 93, 99 and 103, so the first body line of option 3 is
    // 105 and its block ends at 108.
    QTest::newRow("option without action between others")
        << einstellungen({1, -1, 7})
        << Zeilen{{73, wurfzeile(3)},
                  {78, tarnzeile(QStringLiteral("0[1]"))},
                  {99, kopf(2)},
                  {100, aussen + QLatin1Char('{')},
                  {101, aussen + QLatin1Char('}')},
                  {102, QString()},
                  {103, kopf(3)},
                  {105, innen + slay1}}
        << 108 + 6;

    {
        // A loaded backup may hold more options than the editor allows.
        const QList<qint16> aktionen(25, 0);
        QTest::newRow("25 options")
            << einstellungen(aktionen) << Zeilen{{73, wurfzeile(25)}, {93 + 5 * 24, kopf(25)}}
            << 92 + 25 * 5 + 6;
    }
}

// Beyond the lines a row lists, this checks rules that hold for every row: CR LF is the only line
// break, the closing is the same, and each option has one head.
void TestSkripterstellen::randfaelle()
{
    QFETCH(Einstellungen, settings);
    QFETCH(Zeilen, expected);
    QFETCH(int, lineCount);

    const QString text = skripterstellen(settings);
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    // No line break other than CR LF.
    QCOMPARE(QString(text).remove(QStringLiteral("\r\n")).count(QLatin1Char('\r')), 0);
    QCOMPARE(QString(text).remove(QStringLiteral("\r\n")).count(QLatin1Char('\n')), 0);

    const QStringList zeilen = zeilenVon(text);
    QCOMPARE(zeilen.size(), lineCount);
    for (const Zeile &z : expected) {
        // Has to come before the access by index: a failed QVERIFY2 leaves the slot, so a script
        // that is too short ends in a message and not in a read past the list.
        QVERIFY2(z.nummer <= zeilen.size(), qPrintable(QStringLiteral("line %1").arg(z.nummer)));
        // Both texts go into one arg call, which fills its places in a single pass. With chained
        // calls, a %1 inside a script line, as the closing has one, would be taken for a place to
        // fill.
        QVERIFY2(zeilen[z.nummer - 1] == z.text,
                 qPrintable(QStringLiteral("line %1\n  expected: %2\n  actual:   %3")
                                .arg(z.nummer)
                                .arg(z.text, zeilen[z.nummer - 1])));
    }

    // The last block's closing brace and its empty line, then the closing with its empty first
    // line.
    const QStringList schluss{aussen + QLatin1Char('}'),
                              QString(),
                              QString(),
                              QStringLiteral("\t\t\t\tes_format begrenzung \"%1 %2\" "
                                             "server_var(begrenzung) event_var(es_steamid)"),
                              QStringLiteral("\t\t\t }"),
                              QStringLiteral("\t\t }"),
                              QStringLiteral("\t }"),
                              QStringLiteral(" }")};
    QVERIFY(zeilen.size() > schluss.size());
    QCOMPARE(zeilen.mid(zeilen.size() - schluss.size()), schluss);

    // Exactly one block head per option, numbered in order.
    const qsizetype optionen = settings.Aktionen.size();
    qsizetype koepfe = 0;
    for (const QString &zeile : zeilen) {
        if (zeile.startsWith(aussen + QStringLiteral("if (server_var(wuerfelwill) == "))) {
            ++koepfe;
            // Comparing with the head for the running count catches a gap, a repeat or a wrong
            // order; the total after the loop catches heads missing at the end.
            QCOMPARE(zeile, kopf(static_cast<int>(koepfe)));
        }
    }
    QCOMPARE(koepfe, optionen);
}

void TestSkripterstellen::zeichenOhneByteGebenKeineDatei()
{
    Einstellungen e = einstellungen({0});
    // U+0101 has no byte in Windows-1252, and one such character is enough for skriptdatei to
    // return no value. The euro sign below lies outside Latin-1 but does have a byte, 0x80, so it
    // must pass.
    e.WerbeText = QStringLiteral("W\u0101rfel");
    const auto datei = skriptdatei(skripterstellen(e));
    QVERIFY(!datei.has_value());

    e.WerbeText = QStringLiteral("5 \u20ac");
    const auto mitEuro = skriptdatei(skripterstellen(e));
    QVERIFY(mitEuro.has_value());
    QVERIFY(mitEuro->contains(" #lightgreen5 \x80\"\r\n"));
}

void TestSkripterstellen::sicheresSkript()
{
    // The worked example's script with the roll announcement's line 3 and the disguise block's
    // lines 2 to 15 written as do blocks; every other line as in the usual script.
    const Einstellungen e = einstellungen({1, 0, 7});
    const QStringList ansage = {
        QStringLiteral("\t\t\t\tif (server_var(anzeigemodus) = 1) do"),
        QStringLiteral("\t\t\t\t {"),
        QStringLiteral(
            "\t\t\t\t\tes_msg #multi #green FÃ¼r server_var(playername) #lightgreenrollt "
            "jetzt der Wuerfel#default..."),
        QStringLiteral("\t\t\t\t }"),
    };
    // Where two conditions must both hold, the do blocks are nested, anzeigemodus outside and
    // wuerfel2 inside. The empty strings are blank script lines and are compared like the others.
    const QStringList tarnung = {
        QStringLiteral("\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\tif (server_var(anzeigemodus) != 3) do"),
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\tif (server_var(wuerfel2) == 1) do"),
        QStringLiteral("\t\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\t\tes_msg #multi #green server_var(playername) #lightgreendein "
                       "Wuerfel rollte#green 2"),
        QStringLiteral("\t\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t\tif (server_var(wuerfel2) == 1) do"),
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\tes_msg #multi #green server_var(playername) #lightgreen wurde "
                       "ein paar mal #greengeslappt!"),
        QStringLiteral("\t\t\t\t\t }"),
        QString(),
        QStringLiteral("\t\t\t\t\tif (server_var(anzeigemodus) != 3) do"),
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\tif (server_var(wuerfel2) == 2) do"),
        QStringLiteral("\t\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\t\tes_msg #multi #green server_var(playername) #lightgreendein "
                       "Wuerfel rollte#green 5"),
        QStringLiteral("\t\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t\tif (server_var(wuerfel2) == 2) do"),
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\tes_msg #multi #green server_var(playername) #lightgreen wurde "
                       "auf #greenDrogen #lightgreengesetzt!"),
        QStringLiteral("\t\t\t\t\t }"),
        QString(),
        QStringLiteral("\t\t\t\t\tif (server_var(anzeigemodus) != 3) do"),
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\tif (server_var(wuerfel2) == 3) do"),
        QStringLiteral("\t\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\t\tes_msg #multi #green server_var(playername) #lightgreendein "
                       "Wuerfel rollte#green 6"),
        QStringLiteral("\t\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t\tif (server_var(wuerfel2) == 3) do"),
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\tes_msg #multi #green server_var(playername) #lightgreen wurden "
                       "75Hp #greenabgezogen!"),
        QStringLiteral("\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t }"),
        QStringLiteral("\t\t\t\telse do"),
        QStringLiteral("\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\tif (server_var(anzeigemodus) != 3) do"),
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\tes_msg #multi #green server_var(playername) #lightgreendein "
                       "Wuerfel rollte#green server_var(wuerfelwill)"),
        QStringLiteral("\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t }"),
    };
    const QStringList ueblich = zeilenVon(skripterstellen(e));
    QCOMPARE(ueblich.size(), 115);
    const QStringList erwartet =
        ueblich.mid(0, 74) + ansage + ueblich.mid(75, 3) + tarnung + ueblich.mid(92);
    // The leading :: selects the free function; inside the class the bare name means this slot,
    // which hides it.
    QCOMPARE(zeilenVon(::sicheresSkript(e)), erwartet);
    // The file as the usual one: the text, one CR LF, Windows-1252 with the umlaut pair.
    const Ergebnis<QByteArray> bytes = sichereSkriptbytes(e);
    QVERIFY(bytes);
    // The join puts no break after the last line. Of the two added here, the first ends that line
    // and the second is the extra one of the file.
    QCOMPARE(*bytes, windows1252::encode(erwartet.join(QStringLiteral("\r\n")) +
                                         QStringLiteral("\r\n\r\n")));
    QVERIFY(bytes->contains("\t\t\t\t\tes_msg #multi #green F\xC3\xBCr server_var(playername)"));
    QCOMPARE(skripttext(e, Skriptform::Sicher), ::sicheresSkript(e));
    QCOMPARE(skripttext(e, Skriptform::Standard), skripterstellen(e));
}

void TestSkripterstellen::keinBefehlNachThenErweitert_data()
{
    QTest::addColumn<bool>("sicher");
    QTest::addColumn<QList<int>>("zeilen"); // where then runs an expanding command
    // The roll announcement's line 3 (script line 75) and the disguise block's lines 3, 4, 6, 7, 9,
    // 10 and 14 (its line n is the script's line 77 + n).
    QTest::newRow("üblich") << false << QList<int>{75, 80, 81, 83, 84, 86, 87, 91};
    QTest::newRow("sicher") << true << QList<int>{};
}

// Collects the numbers of the matching lines from top to bottom, so they come in ascending order
// like the expected list. Comparing whole lists makes both a new match and a vanished one fail.
void TestSkripterstellen::keinBefehlNachThenErweitert()
{
    // Every action once, so that each line the script can hold is looked at: after "then" the
    // if has expanded the line, so an es_ command without x, es or another if there expands
    // the player's name a second time.
    QFETCH(bool, sicher);
    QFETCH(QList<int>, zeilen);
    QList<qint16> alle;
    for (qint16 k = 0; k < 27; ++k)
        alle << k;
    const Einstellungen e = einstellungen(alle);
    const QStringList text = zeilenVon(sicher ? ::sicheresSkript(e) : skripterstellen(e));
    QList<int> gefunden;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype dann = text[i].indexOf(QLatin1String(") then "));
        if (dann < 0)
            continue;
        // 7 is the length of ") then ", and the first word after it is the command. Thus es_msg
        // and es_sexec are recorded, while es_xset is not, as it begins with es_x.
        const QString befehl = text[i].mid(dann + 7).section(QLatin1Char(' '), 0, 0);
        if (befehl == QLatin1String("es") || befehl == QLatin1String("if") ||
            (befehl.startsWith(QLatin1String("es_")) && !befehl.startsWith(QLatin1String("es_x"))))
            gefunden << static_cast<int>(i + 1);
    }
    QCOMPARE(gefunden, zeilen);
}

// The test needs no window system, so it runs on a core application. The moc file has to be
// included below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestSkripterstellen)
#include "tst_skripterstellen.moc"
