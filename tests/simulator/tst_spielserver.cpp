#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "simulator/ausgabe.h"
#include "simulator/probewurf.h"
#include "simulator/spielserver.h"
#include "simulator/texte.h"

#include <QTest>

using namespace simulator;

namespace
{

// es_rand always draws the given number: the disguise's made-up result is known.
Spielserver::Zufall immer(qint64 zahl)
{
    return [zahl](qint64, qint64) { return zahl; };
}

QByteArray skript(const Einstellungen &e)
{
    return skriptdatei(skripterstellen(e)).value_or(QByteArray());
}

Einstellungen mit(const QList<qint16> &aktionen, const QString &modus = QStringLiteral("1"))
{
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen = aktionen;
    e.AnzeigeModus = modus;
    return e;
}

QStringList zeilen(const QList<Ereignis> &ereignisse)
{
    QStringList liste;
    for (const Ereignis &e : ereignisse)
        liste << ausgabezeile(e);
    return liste;
}

// The script loaded, a round started: what the player's roll of zahl shows.
QStringList wurf(const Einstellungen &e, qint64 zahl, qint64 wuerfel2 = 1,
                 const Spieler &spieler = {QStringLiteral("Spieler"), false})
{
    Spielserver server(immer(wuerfel2));
    server.laden(skript(e));
    server.rundeStarten();
    server.wurfErzwingen(zahl);
    const QList<Ereignis> sofort = server.sagen(spieler, QStringLiteral("!kn\u00FCxeln"));
    return zeilen(sofort + server.nachlaufen());
}

QStringList oeffentlich(const QStringList &zeilen)
{
    return zeilen.filter(QRegularExpression(QStringLiteral("^Chat: ")));
}

// The lines of the script's fixed part, tags removed, as the chat shows them.
const QString rollt = QStringLiteral("Chat:  F\u00FCr Spieler rollt jetzt der Wuerfel...");
QString rollte(int n)
{
    return QStringLiteral("Chat:  Spieler dein Wuerfel rollte %1").arg(n);
}
const QString niete = QStringLiteral("Chat:  Spieler  hat eine Niete gew\u00FCrfelt!");
const QString nurEinmal =
    QStringLiteral("Privat: [Knuexeln] Du darfst nur einmal pro Runde kn\u00FCxeln!");
const QString tot =
    QStringLiteral("Privat: [Knuexeln] Du bist tot! Keine Zahl w\u00FCrde dich wiederbeleben!");
const QString werbezeile = QStringLiteral(
    "Chat: (nach 30 s) [Knuexeln]  Gib !kn\u00FCxeln ein, um einen W\u00FCrfel rollen zu lassen!");
const QString abspann =
    QStringLiteral("Chat: (nach 40 s) [Knuexeln] Knuexeln V1.6 by Bodo Pluemmelhuhn!");

// The three made-up results of a disguised roll: number and action line.
const std::array<std::pair<int, QString>, 3> vorgetaeuscht = {{
    {2, QStringLiteral("Chat:  Spieler  wurde ein paar mal geslappt!")},
    {5, QStringLiteral("Chat:  Spieler  wurde auf Drogen gesetzt!")},
    {6, QStringLiteral("Chat:  Spieler  wurden 75Hp abgezogen!")},
}};

// Steps written as R (round), T:NAME (dies), NAME=N or NAME=? (rolls), +S (waits).
QString schritteText(const QList<simulator::Schritt> &schritte)
{
    QStringList teile;
    for (const simulator::Schritt &s : schritte) {
        switch (s.art) {
        case simulator::Schritt::Art::Runde:
            teile << QStringLiteral("R");
            break;
        case simulator::Schritt::Art::Tod:
            teile << QStringLiteral("T:") + s.spieler;
            break;
        case simulator::Schritt::Art::Wurf:
            teile << s.spieler + QLatin1Char('=') +
                         (s.zahl ? QString::number(*s.zahl) : QStringLiteral("?"));
            break;
        case simulator::Schritt::Art::Warten:
            teile << QStringLiteral("+") + QString::number(s.sekunden);
            break;
        }
    }
    return teile.join(QLatin1Char(','));
}

} // namespace

class TestSpielserver : public QObject
{
    Q_OBJECT

private slots:
    void laden();
    void wuerfe_data();
    void wuerfe();
    void getarnt_data();
    void getarnt();
    void aktionen_data();
    void aktionen();
    void farben();
    void einmalProRunde();
    void totDarfNicht();
    void andererText();
    void zweiterSpieler();
    void werbung_data();
    void werbung();
    void probewurf();
    void uhr();
    void rundenplan_data();
    void rundenplan();
    void spielerZustand();
    void sicheresSkriptZeigtDasGleiche_data();
    void sicheresSkriptZeigtDasGleiche();
};

void TestSpielserver::laden()
{
    // The events block's load message holds the one-byte "ü" (FC), which UTF-8 cannot read.
    Spielserver server(immer(1));
    QCOMPARE(zeilen(server.laden(skript(Einstellungen::startwerte()))),
             QStringList{QStringLiteral("Chat: [Knuexeln] Knuexeln V1.6 by Bodo Pl\uFFFDmmelhuhn "
                                        "geladen...")});
    QCOMPARE(server.variable(QStringLiteral("wuerfelbefehl")), QStringLiteral("!kn\u00FCxeln"));
    QCOMPARE(server.variable(QStringLiteral("werbungtext")),
             QStringLiteral(" #lightgreenGib !kn\u00FCxeln ein, um einen W\u00FCrfel rollen zu "
                            "lassen!"));
    QCOMPARE(server.variable(QStringLiteral("knuexeln_version")), QStringLiteral("1.66"));
    QCOMPARE(server.variable(QStringLiteral("begrenzung")), QStringLiteral("0"));
    QCOMPARE(zeilen(server.rundeStarten()), QStringList());
}

void TestSpielserver::wuerfe_data()
{
    QTest::addColumn<QList<qint16>>("aktionen");
    QTest::addColumn<QString>("modus");
    QTest::addColumn<qint64>("zahl");
    QTest::addColumn<QStringList>("erwartet");

    const QList<qint16> liste = {0, -1, 7, 8};
    const QString slay = QStringLiteral("Chat:  Spieler  wurde geslayt!");
    const QString getoetet = QStringLiteral("Server: Spieler wird getötet");
    const QString hp = QStringLiteral("Chat:  Spieler  wurden 75Hp abgezogen!");
    const QString hpWeg = QStringLiteral("Server: Spieler verliert 75 HP");

    QTest::newRow("Niete, Modus 1")
        << liste << "1" << qint64(1) << QStringList{rollt, rollte(1), niete};
    QTest::newRow("Niete, Modus 2") << liste << "2" << qint64(1) << QStringList{rollte(1), niete};
    QTest::newRow("Niete, Modus 3") << liste << "3" << qint64(1) << QStringList{niete};
    QTest::newRow("ohne Aktion, Modus 1")
        << liste << "1" << qint64(2) << QStringList{rollt, rollte(2)};
    QTest::newRow("ohne Aktion, Modus 3") << liste << "3" << qint64(2) << QStringList{};
    QTest::newRow("Slay, Modus 1")
        << liste << "1" << qint64(3) << QStringList{rollt, rollte(3), getoetet, slay};
    QTest::newRow("Slay, Modus 2")
        << liste << "2" << qint64(3) << QStringList{rollte(3), getoetet, slay};
    QTest::newRow("Slay, Modus 3") << liste << "3" << qint64(3) << QStringList{getoetet, slay};
    QTest::newRow("75 HP, Modus 2")
        << liste << "2" << qint64(4) << QStringList{rollte(4), hpWeg, hp};
    // Neither "= 1" nor "= 3": the server shows what mode 2 shows.
    QTest::newRow("Modus 7 wie 2")
        << liste << "7" << qint64(4) << QStringList{rollte(4), hpWeg, hp};
    QTest::newRow("Modus 1.0 wie 1")
        << liste << "1.0" << qint64(1) << QStringList{rollt, rollte(1), niete};
    // Option 10 must not count as disguised because option 1 is: "[1]" is not in "0[10]".
    QTest::newRow("Option 10 neben getarnter 1")
        << QList<qint16>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0} << "2" << qint64(10)
        << QStringList{rollte(10), niete};
}

void TestSpielserver::wuerfe()
{
    QFETCH(QList<qint16>, aktionen);
    QFETCH(QString, modus);
    QFETCH(qint64, zahl);
    QFETCH(QStringList, erwartet);
    QCOMPARE(wurf(mit(aktionen, modus), zahl), erwartet);
}

void TestSpielserver::getarnt_data()
{
    QTest::addColumn<qint16>("aktion");
    QTest::addColumn<QString>("modus");
    QTest::addColumn<int>("wuerfel2");
    QTest::addColumn<QString>("waffe");   // as the private note names it
    QTest::addColumn<QString>("wirkung"); // the effect line

    const std::array<std::tuple<qint16, const char *, const char *>, 6> waffen = {{
        {1, "Deagle", "eine Deagle"},
        {2, "Usp", "eine USP"},
        {3, "Glock", "eine Glock"},
        {4, "HE-Granate", "eine HE-Granate"},
        {5, "Blendgranate", "eine Blendgranate"},
        {6, "Rauchgranate", "eine Rauchgranate"},
    }};
    for (const auto &[aktion, waffe, wirkung] : waffen) {
        for (const char *modus : {"1", "2", "3"}) {
            for (int w = 1; w <= 3; ++w) {
                QTest::addRow("%d, Modus %s, vorgetäuscht %d", aktion, modus, w)
                    << aktion << QString::fromLatin1(modus) << w << QString::fromUtf8(waffe)
                    << QStringLiteral("Server: Spieler bekommt ") + QString::fromUtf8(wirkung);
            }
        }
    }
}

void TestSpielserver::getarnt()
{
    QFETCH(qint16, aktion);
    QFETCH(QString, modus);
    QFETCH(int, wuerfel2);
    QFETCH(QString, waffe);
    QFETCH(QString, wirkung);

    // Option 2 holds the weapon, so the true number 2 and the made-up one differ in two of three.
    const QStringList zeilen = wurf(mit({0, aktion}, modus), 2, wuerfel2);
    const auto &[zahl, meldung] = vorgetaeuscht[static_cast<std::size_t>(wuerfel2 - 1)];
    QStringList chat;
    if (modus == QLatin1String("1"))
        chat << rollt;
    if (modus != QLatin1String("3"))
        chat << rollte(zahl);
    chat << meldung;
    QCOMPARE(oeffentlich(zeilen), chat);
    QCOMPARE(zeilen.mid(chat.size()),
             (QStringList{wirkung, QStringLiteral("Menü: Psst! / Dein Wuerfel rollte 2! / Dir "
                                                  "wurde eine %1 zugesteckt!")
                                       .arg(waffe)}));
}

void TestSpielserver::aktionen_data()
{
    QTest::addColumn<qint16>("aktion");
    QTest::addColumn<QStringList>("erwartet"); // mode 3: the action's own lines only

    const auto chat = [](const char *text) {
        return QStringLiteral("Chat:  ") + QString::fromUtf8(text);
    };
    const auto server = [](const char *text) {
        return QStringLiteral("Server: ") + QString::fromUtf8(text);
    };
    const auto row = [](qint16 k, const QStringList &zeilen) {
        QTest::addRow("%d", k) << k << zeilen;
    };
    row(0, {chat("Spieler  hat eine Niete gewürfelt!")});
    row(7, {server("Spieler wird getötet"), chat("Spieler  wurde geslayt!")});
    row(8, {server("Spieler verliert 75 HP"), chat("Spieler  wurden 75Hp abgezogen!")});
    row(9, {server("Spieler verliert 50 HP"), chat("Spieler  wurden 50Hp abgezogen!")});
    row(10, {server("Spieler verliert 25 HP"), chat("Spieler  wurden 25Hp abgezogen!")});
    row(11, {server("Spieler steht unter Drogen"), chat("Spieler  wurde auf Drogen gesetzt!")});
    row(12, {server("Spieler ist 100 s betrunken"),
             chat("Spieler  wird fuer 100Sek. auf Alc gesetzt!")});
    row(13,
        {server("Bei Spieler entsteht „player_weaponstrip“"),
         server("Spieler verliert alle Waffen"), chat("Spieler  wurden alle Waffen abgezogen!")});
    row(14, {server("Spieler wird eingefroren"), chat("Spieler  wurde eingefroren!")});
    row(15, {server("Der Bildschirm von Spieler wird eingefärbt (0 500 500 64 0 64 128)"),
             chat("Spieler 's Bildschirm wurde eklig gefärbt!")});
    row(16, {server("Spieler brennt 10 s"), chat("Spieler  wurde fuer 10Sek. angebrannt!")});
    row(17, {server("Spieler brennt 15 s"), chat("Spieler  wurde fuer 15Sek. angebrannt!")});
    row(18, {server("Spieler brennt 30 s"), chat("Spieler  wurde fuer 30Sek. angebrannt!")});
    row(19, {server("Bei Spieler entsteht für 7 s ein schwarzes Loch"),
             chat("Ein schwarzes Loch ist jetzt fuer 7Sek. bei Spieler")});
    row(20, {server("Spieler bekommt ein Jetpack"), chat("Spieler  hat jetzt ein Jetpack!")});
    row(21, {server("Spieler läuft 1,4-mal so schnell"), chat("Spieler  laeuft jetzt schneller!")});
    row(22, {server("Spieler läuft 0,6-mal so schnell"), chat("Spieler  laeuft jetzt langsamer!")});
    row(23, {server("Spieler kann durch Wände gehen (noclip)"),
             chat("Spieler  wird fuer 5Sek. in noclip mode gesetzt!"),
             server("(nach 5 s) Spieler kann nicht mehr durch Wände gehen")});
    row(24, {server("Spieler bekommt 25 HP dazu"), chat("Spieler  wurden 25Hp hinzugefuegt!")});
    row(25, {server("Spieler bekommt 50 HP dazu"), chat("Spieler  wurden 50Hp hinzugefuegt!")});
    row(26, {server("Spieler bekommt 75 HP dazu"), chat("Spieler  wurden 75Hp hinzugefuegt!")});
}

void TestSpielserver::aktionen()
{
    QFETCH(qint16, aktion);
    QFETCH(QStringList, erwartet);
    QCOMPARE(wurf(mit({aktion}, QStringLiteral("3")), 1), erwartet);
}

void TestSpielserver::farben()
{
    Spielserver server(immer(1));
    server.laden(skript(mit({0})));
    server.rundeStarten();
    server.wurfErzwingen(1);
    const QList<Ereignis> e =
        server.sagen({QStringLiteral("Bodo"), false}, QStringLiteral("!kn\u00FCxeln"));
    QCOMPARE(e.size(), 3);
    QCOMPARE(e[0].abschnitte,
             (QList<Abschnitt>{{QStringLiteral(" F\u00FCr Bodo "), Farbe::Gruen},
                               {QStringLiteral("rollt jetzt der Wuerfel"), Farbe::Hellgruen},
                               {QStringLiteral("..."), Farbe::Standard}}));
    QCOMPARE(e[2].abschnitte,
             (QList<Abschnitt>{{QStringLiteral(" Bodo "), Farbe::Gruen},
                               {QStringLiteral(" hat eine "), Farbe::Hellgruen},
                               {QStringLiteral("Niete "), Farbe::Gruen},
                               {QStringLiteral("gew\u00FCrfelt!"), Farbe::Hellgruen}}));
    QCOMPARE(e[2].text, QStringLiteral(" Bodo  hat eine Niete gew\u00FCrfelt!"));
    QCOMPARE(e[2].art, Art::Chat);
}

void TestSpielserver::einmalProRunde()
{
    Spielserver server(immer(1));
    server.laden(skript(mit({0, 1})));
    server.rundeStarten();
    server.wurfErzwingen(1);
    const Spieler spieler{QStringLiteral("Spieler"), false};
    const QString befehl = QStringLiteral("!kn\u00FCxeln");
    QCOMPARE(zeilen(server.sagen(spieler, befehl)), (QStringList{rollt, rollte(1), niete}));
    server.wurfErzwingen(2);
    QCOMPARE(zeilen(server.sagen(spieler, befehl)), QStringList{nurEinmal});
    const QList<Ereignis> abgelehnt = server.sagen(spieler, befehl);
    QCOMPARE(abgelehnt.size(), 1);
    QCOMPARE(abgelehnt[0].spieler, spieler.name);

    // A new round lets the player roll again.
    server.rundeStarten();
    server.wurfErzwingen(1);
    QCOMPARE(zeilen(server.sagen(spieler, befehl)), (QStringList{rollt, rollte(1), niete}));
}

void TestSpielserver::totDarfNicht()
{
    Spielserver server(immer(1));
    server.laden(skript(mit({0})));
    server.rundeStarten();
    server.wurfErzwingen(1);
    const QString befehl = QStringLiteral("!kn\u00FCxeln");
    QCOMPARE(zeilen(server.sagen({QStringLiteral("Spieler"), true}, befehl)), QStringList{tot});
    // Refused for being dead is not a roll: alive again, the player may roll in this round.
    QCOMPARE(zeilen(server.sagen({QStringLiteral("Spieler"), false}, befehl)),
             (QStringList{rollt, rollte(1), niete}));
}

void TestSpielserver::andererText()
{
    Spielserver server(immer(1));
    server.laden(skript(mit({0})));
    server.rundeStarten();
    const Spieler spieler{QStringLiteral("Spieler"), false};
    QCOMPARE(zeilen(server.sagen(spieler, QStringLiteral("!kn\u00FCxel"))), QStringList());
    // The script's own form "Ã¼" is not what a player types.
    QCOMPARE(zeilen(server.sagen(spieler, QStringLiteral("!kn\u00C3\u00BCxeln"))), QStringList());
    // A chat text of several words cannot be compared: the server's reading is not known.
    const QStringList mehrere = zeilen(server.sagen(spieler, QStringLiteral("gut gemacht")));
    QCOMPARE(mehrere.size(), 1);
    QVERIFY2(mehrere[0].startsWith(QLatin1String("Unbekannt: ")), qPrintable(mehrere[0]));
}

void TestSpielserver::zweiterSpieler()
{
    // es_format gets the expanded list as separate words: "%1 %2" keeps only the first two, so
    // after two rollers the list still names only the first.
    Spielserver server(immer(1));
    server.laden(skript(mit({0})));
    server.rundeStarten();
    server.wurfErzwingen(1);
    const QString befehl = QStringLiteral("!kn\u00FCxeln");
    const Spieler a{QStringLiteral("A"), false, QStringLiteral("STEAM_0:0:11")};
    const Spieler b{QStringLiteral("B"), false, QStringLiteral("STEAM_0:0:22")};
    QCOMPARE(server.sagen(a, befehl).size(), 3);
    QCOMPARE(server.variable(QStringLiteral("begrenzung")), QStringLiteral("0 STEAM_0:0:11"));
    QCOMPARE(server.sagen(b, befehl).size(), 3);
    QCOMPARE(server.variable(QStringLiteral("begrenzung")), QStringLiteral("0 STEAM_0:0:11"));
    QCOMPARE(server.sagen(b, befehl).size(), 3);
    QCOMPARE(zeilen(server.sagen(a, befehl)),
             QStringList{QStringLiteral("Privat: [Knuexeln] Du darfst nur einmal pro Runde "
                                        "kn\u00FCxeln!")});
}

void TestSpielserver::werbung_data()
{
    QTest::addColumn<QString>("runden");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QList<int>>("mitWerbung");
    QTest::addColumn<QList<int>>("mitAbspann");

    // Both counters go back to 0 with the advert; the credit line needs 15 rounds without one.
    QTest::newRow("jede 3.") << "3" << 10 << QList<int>{3, 6, 9} << QList<int>{};
    QTest::newRow("jede") << "1" << 3 << QList<int>{1, 2, 3} << QList<int>{};
    QTest::newRow("aus") << "-1" << 31 << QList<int>{} << QList<int>{15, 30};
    QTest::newRow("jede 20.") << "20" << 41 << QList<int>{20, 40} << QList<int>{15, 35};
    QTest::newRow("0 nie") << "0" << 16 << QList<int>{} << QList<int>{15};
}

void TestSpielserver::werbung()
{
    QFETCH(QString, runden);
    QFETCH(int, anzahl);
    QFETCH(QList<int>, mitWerbung);
    QFETCH(QList<int>, mitAbspann);
    Einstellungen e = Einstellungen::startwerte();
    e.WerbeRunden = runden;
    Spielserver server(immer(1));
    server.laden(skript(e));
    for (int runde = 1; runde <= anzahl; ++runde) {
        QStringList erwartet;
        if (mitAbspann.contains(runde))
            erwartet << abspann;
        if (mitWerbung.contains(runde))
            erwartet << werbezeile;
        // The advert comes after 30 s, the credit line after 40 s: sorted by their delay.
        std::reverse(erwartet.begin(), erwartet.end());
        QCOMPARE(zeilen(server.rundeStarten()), QStringList());
        QCOMPARE(zeilen(server.warten(60)), erwartet);
    }
}

void TestSpielserver::probewurf()
{
    // The command as the operator typed it, "Ã¼" for the chat's "ü"; one list from load on,
    // the player's own line before each answer.
    const QString gesagt = QStringLiteral("Chat: Spieler :  !kn\u00FCxeln");
    const QStringList alles =
        zeilen(simulator::probewurf(skript(mit({1, 0})), QStringLiteral("!kn\u00C3\u00BCxeln"),
                                    {QStringLiteral("Spieler"), false}, {2, 1}, immer(3)));
    QCOMPARE(alles,
             (QStringList{QStringLiteral("Chat: [Knuexeln] Knuexeln V1.6 by Bodo Pl\uFFFDmmelhuhn "
                                         "geladen..."),
                          gesagt, rollt, rollte(2), niete, gesagt, nurEinmal}));

    // A lone "ü" in the command is what the player types, but the server holds U+FFFD: the
    // player's line and nothing else.
    Einstellungen einzeln = mit({0});
    einzeln.Befehl = QStringLiteral("!kn\u00FCxeln");
    QCOMPARE(zeilen(simulator::probewurf(skript(einzeln), einzeln.Befehl,
                                         {QStringLiteral("Spieler"), false}, {1}, immer(1)))
                 .mid(1),
             QStringList{gesagt});
}

void TestSpielserver::uhr()
{
    // The advert every round, 30 s after its start; the noclip of option 1 ends after 5 s.
    Einstellungen e = mit({23});
    e.WerbeRunden = QStringLiteral("1");
    Spielserver server(immer(1));
    QCOMPARE(server.laden(skript(e)).first().runde, 0);
    QVERIFY(server.rundeStarten().isEmpty());
    server.wurfErzwingen(1);
    QCOMPARE(server.warten(2).size(), 0);
    const QList<Ereignis> wurf =
        server.sagen(QStringLiteral("Bodo"), QStringLiteral("!kn\u00FCxeln"));
    QCOMPARE(wurf.first().runde, 1);
    QCOMPARE(wurf.first().sekunde, 2.0);
    // Due at 7 s and 30 s: the first falls in the next 10 s, after the roll that caused it.
    const QList<Ereignis> spaeter = server.warten(10);
    QCOMPARE(zeilen(spaeter), QStringList{QStringLiteral(
                                  "Server: (nach 5 s) Bodo kann nicht mehr durch Wände gehen")});
    QCOMPARE(spaeter[0].sekunde, 7.0);
    QCOMPARE(server.sekunde(), 12.0);
    // A later player's roll comes before the advert, which still waits for its time. (His
    // SteamID is not part of Bodo's, so the script lets him roll.)
    server.beitreten({QStringLiteral("Udo"), false, QStringLiteral("STEAM_0:0:99")});
    server.wurfErzwingen(1);
    QCOMPARE(zeilen(server.sagen(QStringLiteral("Udo"), QStringLiteral("!kn\u00FCxeln"))).size(),
             4);
    // The next round first runs what is still due in this one, in time order, each at its
    // second: Udo's noclip ends at 17 s, the advert comes at 30 s.
    const QList<Ereignis> neu = server.rundeStarten();
    QCOMPARE(
        zeilen(neu),
        (QStringList{QStringLiteral("Server: (nach 5 s) Udo kann nicht mehr durch Wände gehen"),
                     werbezeile}));
    QCOMPARE(neu[0].sekunde, 17.0);
    QCOMPARE(neu[1].runde, 1);
    QCOMPARE(neu[1].sekunde, 30.0);
}

void TestSpielserver::spielerZustand()
{
    Spielserver server(immer(1));
    server.laden(skript(mit({7})));
    server.rundeStarten();
    // Default SteamIDs differ in length, as real ones do, and none stands inside another, which
    // would turn away its player in every round where the other rolled first.
    QList<QString> ids;
    QSet<qsizetype> laengen;
    for (qint64 n = 1; n <= 300; ++n) {
        ids << standardSteamid(n);
        laengen << ids.last().size();
    }
    QCOMPARE(ids.first(), QStringLiteral("STEAM_0:1:433571"));
    QVERIFY(laengen.size() >= 4);
    for (const QString &a : std::as_const(ids)) {
        for (const QString &b : std::as_const(ids))
            QVERIFY2(&a == &b || !b.contains(a), qPrintable(a + QLatin1Char(' ') + b));
    }
    server.beitreten({QStringLiteral("Udo"), false, QStringLiteral("STEAM_0:0:77")});
    QCOMPARE(server.spieler(QStringLiteral("Udo"))->steamid, QStringLiteral("STEAM_0:0:77"));
    QVERIFY(!server.spieler(QStringLiteral("Kai")));

    // The slay of option 1 kills the roller until the next round starts.
    server.wurfErzwingen(1);
    server.sagen(QStringLiteral("Bodo"), QStringLiteral("!kn\u00FCxeln"));
    QVERIFY(server.spieler(QStringLiteral("Bodo"))->tot);
    QCOMPARE(server.spieler(QStringLiteral("Bodo"))->steamid, standardSteamid(2));
    QCOMPARE(zeilen(server.sterben(QStringLiteral("Udo"))),
             QStringList{QStringLiteral("Server: Udo stirbt")});
    QVERIFY(server.sterben(QStringLiteral("Udo")).isEmpty());
    server.rundeStarten();
    QVERIFY(!server.spieler(QStringLiteral("Bodo"))->tot);
    QVERIFY(!server.spieler(QStringLiteral("Udo"))->tot);
}

void TestSpielserver::rundenplan_data()
{
    using W = simulator::Wahl;
    QTest::addColumn<QList<QList<W>>>("runden");
    QTest::addColumn<bool>("zweimal");
    QTest::addColumn<QString>("schritte");
    const W nichts{W::Art::Nichts};
    const W zufall{W::Art::Zufall};
    const W stirbt{W::Art::Stirbt};
    const W drei{W::Art::Zahl, 3};
    QTest::newRow("eine Runde") << QList<QList<W>>{{drei, zufall}} << false
                                << QStringLiteral("R,A=3,B=?");
    QTest::newRow("wer nichts tut, fehlt")
        << QList<QList<W>>{{nichts, drei}, {nichts, nichts}} << false << QStringLiteral("R,B=3,R");
    // Dying comes once, before the first roll; every roll after it is random.
    QTest::newRow("stirbt, zweimal")
        << QList<QList<W>>{{stirbt, drei}} << true << QStringLiteral("R,T:A,A=?,B=3,A=?,B=3");
}

void TestSpielserver::rundenplan()
{
    QFETCH(QList<QList<simulator::Wahl>>, runden);
    QFETCH(bool, zweimal);
    QFETCH(QString, schritte);
    const QStringList spieler{QStringLiteral("A"), QStringLiteral("B")};
    QCOMPARE(schritteText(simulator::rundenplan(spieler, runden, zweimal)), schritte);
}

void TestSpielserver::sicheresSkriptZeigtDasGleiche_data()
{
    QTest::addColumn<QList<qint16>>("aktionen");
    QTest::addColumn<QString>("modus");
    QTest::addColumn<qint64>("zahl");
    QTest::addColumn<qint64>("wuerfel2");
    // Every branch of the lines the safe script writes otherwise: the three made-up results of a
    // disguised roll and the real number, in every mode, an unknown mode and none.
    for (const char *modus : {"1", "2", "3", "7", ""}) {
        for (qint64 w = 1; w <= 3; ++w)
            QTest::addRow("getarnt, Modus „%s“, vorgetäuscht %lld", modus, w)
                << QList<qint16>{0, 5} << QString::fromLatin1(modus) << qint64(2) << w;
        QTest::addRow("Slay, Modus „%s“", modus)
            << QList<qint16>{7, 5} << QString::fromLatin1(modus) << qint64(1) << qint64(1);
    }
}

void TestSpielserver::sicheresSkriptZeigtDasGleiche()
{
    // For a player whose name is no script, what the players see and what the model cannot
    // read is the same on both scripts; only the line numbers differ.
    QFETCH(QList<qint16>, aktionen);
    QFETCH(QString, modus);
    QFETCH(qint64, zahl);
    QFETCH(qint64, wuerfel2);
    const Einstellungen e = mit(aktionen, modus);
    const auto lauf = [&](const QString &text) {
        QStringList liste;
        Spielserver server(immer(wuerfel2));
        QList<Ereignis> alles = server.laden(skriptdatei(text).value_or(QByteArray()));
        alles += server.rundeStarten();
        server.wurfErzwingen(zahl);
        alles += server.sagen(QStringLiteral("Bodo"), QStringLiteral("!kn\u00FCxeln"));
        for (const Ereignis &x : std::as_const(alles))
            liste << texte::artname(x.art) + QStringLiteral(": ") + x.text;
        return liste;
    };
    const QStringList ueblich = lauf(skripterstellen(e));
    QVERIFY(ueblich.size() >= 3);
    QCOMPARE(lauf(sicheresSkript(e)), ueblich);
}

QTEST_GUILESS_MAIN(TestSpielserver)
#include "tst_spielserver.moc"
