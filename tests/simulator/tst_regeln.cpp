#include "ablauf.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "simulator/spielserver.h"
#include "simulator/texte.h"

#include <QTest>

using namespace simulator;

// Trials of the knüxeln script, each line of their course written out: how the console splits
// and expands a line, how es_delayed runs its text, whom the script turns away.
namespace
{

Einstellungen mit(const QList<qint16> &aktionen, const QString &modus = QStringLiteral("1"))
{
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen = aktionen;
    e.AnzeigeModus = modus;
    return e;
}

const QString geladen = QStringLiteral(
    "Runde 0, 0 s: Chat: [Knuexeln] Knuexeln V1.6 by Bodo Pl\uFFFDmmelhuhn geladen...");

QString r1(const QString &zeile)
{
    return QStringLiteral("Runde 1, 0 s: ") + zeile;
}

// A roll of the Niete in mode 1 as the chat shows it, the player's own line first.
QStringList niete(const QString &wer)
{
    return {r1(QStringLiteral("Chat: %1 :  !knüxeln").arg(wer)),
            r1(QStringLiteral("Chat:  Für %1 rollt jetzt der Wuerfel...").arg(wer)),
            r1(QStringLiteral("Chat:  %1 dein Wuerfel rollte 1").arg(wer)),
            r1(QStringLiteral("Chat:  %1  hat eine Niete gewürfelt!").arg(wer))};
}

const QString passwort = QStringLiteral("server_var(rcon_password)");
const QString nichtGesetzt = QStringLiteral("Unbekannt: Nicht gesetzt: server_var(rcon_password) "
                                            "(Zeile %1)");
QString zweitesMal(const QString &name)
{
    return QStringLiteral("Hinweis: „%1“ von %1 wird vom Server ein zweites Mal ausgewertet: Statt "
                          "des Textes setzt er den Wert der Variablen ein. Das sichere Skript "
                          "(knuexeln-cli --sicheres-skript, in der Vorschau „Sicheres Skript“) "
                          "wertet den Text der Spieler nur einmal aus.")
        .arg(name);
}
// What the server puts in for the password, which the model does not know.
const QString stellvertreter = QStringLiteral("‹Wert von rcon_password›");
// The rest of an if line after then, expanded, holds the separator from the player's name.
QString getrennt(const QString &befehl, const QString &zeichen, const QString &name, int zeile)
{
    return r1(QStringLiteral("Unbekannt: Ob der Server „%1“ am „%2“ aus dem Text von %3 noch "
                             "einmal trennt, kann das Modell nicht sagen. (Zeile %4)")
                  .arg(befehl, zeichen, name)
                  .arg(zeile));
}
const QString abgewiesen = QStringLiteral(
    "Hinweis: %1 wird abgewiesen, obwohl er in dieser Runde noch nicht gewürfelt hat.");

} // namespace

class TestRegeln : public QObject
{
    Q_OBJECT

private slots:
    void namen_data();
    void namen();
    void proberunden_data();
    void proberunden();
    void bedeutung_data();
    void bedeutung();
};

void TestRegeln::namen_data()
{
    // Players who name themselves so that the server reads their name as script, on the usual
    // script and on the safe one, where every name shows as typed.
    QTest::addColumn<Einstellungen>("einstellungen");
    QTest::addColumn<bool>("sicher");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lauf");

    const QString eigene = QStringLiteral("Chat: %1 :  !knüxeln");
    const QString fuer = QStringLiteral("Chat:  Für %1 rollt jetzt der Wuerfel...");
    const QString rollte = QStringLiteral("Chat:  %1 dein Wuerfel rollte %2");
    const QString nieteZeile = QStringLiteral("Chat:  %1  hat eine Niete gewürfelt!");
    const QString geslappt = QStringLiteral("Chat:  %1  wurde ein paar mal geslappt!");
    const QString deagle = QStringLiteral("Server: %1 bekommt eine Deagle");
    const QString menue = QStringLiteral(
        "Menü an %1: Psst! / Dein Wuerfel rollte 1! / Dir wurde eine Deagle zugesteckt!");

    // A line is split into commands before it is expanded: what the name puts in stays whole
    // where it is expanded once. After then the if has expanded it already; whether the server
    // splits that rest again, no source says.
    for (const auto &[name, zeichen] : {std::pair{QStringLiteral("a;b"), QStringLiteral(";")},
                                        std::pair{QStringLiteral("x//y"), QStringLiteral("//")}}) {
        QTest::addRow("%s", qPrintable(name))
            << mit({0}) << false << name
            << QStringList{geladen, r1(eigene.arg(name)),
                           getrennt(QStringLiteral("es_msg #multi #green Für %1 #lightgreenrollt "
                                                   "jetzt der Wuerfel#default...")
                                        .arg(name),
                                    zeichen, name, 75),
                           getrennt(QStringLiteral("es_msg #multi #green %1 #lightgreendein "
                                                   "Wuerfel rollte#green 1")
                                        .arg(name),
                                    zeichen, name, 91),
                           r1(nieteZeile.arg(name))};
    }
    // "if … then es_msg …" expands the name a second time: the server puts in the password;
    // the model knows no value for it and shows where it stands. The Niete's line expands once
    // and shows the name.
    QTest::newRow("Name mit Servervariable") << mit({0}) << false << passwort
                                             << QStringList{geladen,
                                                            r1(eigene.arg(passwort)),
                                                            r1(nichtGesetzt.arg(75)),
                                                            r1(fuer.arg(stellvertreter)),
                                                            r1(zweitesMal(passwort)),
                                                            r1(nichtGesetzt.arg(91)),
                                                            r1(rollte.arg(stellvertreter).arg(1)),
                                                            r1(zweitesMal(passwort)),
                                                            r1(nieteZeile.arg(passwort))};
    // In mode 3 no command after then runs: nothing is expanded twice.
    QTest::newRow("Name mit Servervariable, Modus 3")
        << mit({0}, QStringLiteral("3")) << false << passwort
        << QStringList{geladen, r1(eigene.arg(passwort)), r1(nieteZeile.arg(passwort))};
    // The disguise's nested ifs: the inner one expands the name again, whether its command runs
    // or not; only where it runs (made-up result 1: "2", "geslappt") does anything show.
    QTest::newRow("Name mit Servervariable, getarnter Wurf")
        << mit({1}) << false << passwort
        << QStringList{geladen,
                       r1(eigene.arg(passwort)),
                       r1(nichtGesetzt.arg(75)),
                       r1(fuer.arg(stellvertreter)),
                       r1(zweitesMal(passwort)),
                       r1(nichtGesetzt.arg(80)),
                       r1(rollte.arg(stellvertreter).arg(2)),
                       r1(zweitesMal(passwort)),
                       r1(nichtGesetzt.arg(81)),
                       r1(geslappt.arg(stellvertreter)),
                       r1(zweitesMal(passwort)),
                       r1(deagle.arg(passwort)),
                       r1(menue.arg(passwort))};
    // A variable the model knows: everyone reads its value where the name should stand.
    for (const auto &[name, wert] :
         {std::pair{QStringLiteral("server_var(wuerfelbefehl)"), QStringLiteral("!knüxeln")},
          std::pair{QStringLiteral("event_var(text)"), QStringLiteral("!knüxeln")}})
        QTest::addRow("Name mit bekannter Variable %s", qPrintable(name))
            << mit({0}) << false << name
            << QStringList{geladen,
                           r1(eigene.arg(name)),
                           r1(fuer.arg(wert)),
                           r1(zweitesMal(name)),
                           r1(rollte.arg(wert).arg(1)),
                           r1(zweitesMal(name)),
                           r1(nieteZeile.arg(name))};

    // The safe script: every name as typed, nothing unknown, no hint.
    for (const QString &name : {QStringLiteral("a;b"), QStringLiteral("x//y"), passwort,
                                QStringLiteral("event_var(text)")}) {
        QTest::addRow("sicher: %s", qPrintable(name))
            << mit({0}) << true << name << QStringList{geladen} + niete(name);
        QTest::addRow("sicher: %s, Modus 2", qPrintable(name))
            << mit({0}, QStringLiteral("2")) << true << name
            << QStringList{geladen, r1(eigene.arg(name)), r1(rollte.arg(name).arg(1)),
                           r1(nieteZeile.arg(name))};
        QTest::addRow("sicher: %s, getarnter Wurf", qPrintable(name))
            << mit({1}) << true << name
            << QStringList{geladen,
                           r1(eigene.arg(name)),
                           r1(fuer.arg(name)),
                           r1(rollte.arg(name).arg(2)),
                           r1(geslappt.arg(name)),
                           r1(deagle.arg(name)),
                           r1(menue.arg(name))};
    }
}

void TestRegeln::namen()
{
    QFETCH(Einstellungen, einstellungen);
    QFETCH(bool, sicher);
    QFETCH(QString, name);
    QFETCH(QStringList, lauf);
    const QByteArray skript =
        skriptdatei(sicher ? sicheresSkript(einstellungen) : skripterstellen(einstellungen))
            .value_or(QByteArray());
    QCOMPARE(ablauf::lauf(skript, einstellungen.Befehl, QStringLiteral("R,%1=1").arg(name)), lauf);
}

void TestRegeln::proberunden_data()
{
    QTest::addColumn<Einstellungen>("einstellungen");
    QTest::addColumn<QList<Spieler>>("spieler"); // those with SteamIDs of their own
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QStringList>("lauf");

    // The advert's text runs as a console line at 30 s: "say zwei" with it, not at the start.
    Einstellungen werbung = mit({0});
    werbung.WerbeText = QStringLiteral("eins; say zwei");
    werbung.WerbeRunden = QStringLiteral("1");
    QStringList wurf = niete(QStringLiteral("Bodo"));
    for (QString &zeile : wurf)
        zeile.replace(QStringLiteral("Runde 1, 0 s"), QStringLiteral("Runde 1, 10 s"));
    QTest::newRow("Werbung mit say")
        << werbung << QList<Spieler>{} << QStringLiteral("R,+10,Bodo=1,+30")
        << QStringList{geladen} + wurf +
               QStringList{QStringLiteral("Runde 1, 30 s: Chat: [Knuexeln]  eins"),
                           QStringLiteral("Runde 1, 30 s: Chat: Console: zwei")};

    // Udo's SteamID stands inside Bodo's: "in" compares text, dead or alive.
    const QList<Spieler> teil = {{QStringLiteral("Bodo"), false, QStringLiteral("STEAM_0:1:12345")},
                                 {QStringLiteral("Udo"), false, QStringLiteral("STEAM_0:1:1234")}};
    const QStringList udoTot = {
        r1(QStringLiteral("Server: Udo stirbt")),
        r1(QStringLiteral("Unbekannt: Udo ist tot: Wer „Udo :  !knüxeln“ im Chat liest, weiß das "
                          "Modell nicht"))};
    QTest::newRow("tot und abgewiesen wie ein Lebender")
        << mit({0}) << teil << QStringLiteral("R,Bodo=1,Udo=tot,Udo=1")
        << QStringList{geladen} + niete(QStringLiteral("Bodo")) + udoTot +
               QStringList{r1(QStringLiteral("Privat an Udo: [Knuexeln] Du darfst nur einmal pro "
                                             "Runde knüxeln!")),
                           r1(abgewiesen.arg(QStringLiteral("Udo")))};
    QTest::newRow("tot abgewiesen, weil tot")
        << mit({0}) << QList<Spieler>{} << QStringLiteral("R,Bodo=1,Udo=tot,Udo=1")
        << QStringList{geladen} + niete(QStringLiteral("Bodo")) + udoTot +
               QStringList{r1(QStringLiteral("Privat an Udo: [Knuexeln] Du bist tot! Keine Zahl "
                                             "würde dich wiederbeleben!"))};
    QTest::newRow("lebend abgewiesen")
        << mit({0}) << teil << QStringLiteral("R,Bodo=1,Udo=1")
        << QStringList{geladen} + niete(QStringLiteral("Bodo")) +
               QStringList{r1(QStringLiteral("Chat: Udo :  !knüxeln")),
                           r1(QStringLiteral("Privat an Udo: [Knuexeln] Du darfst nur einmal pro "
                                             "Runde knüxeln!")),
                           r1(abgewiesen.arg(QStringLiteral("Udo")))};

    // The model's own SteamIDs: ten players, none turned away.
    QStringList zehn;
    QStringList zehnMal;
    for (int n = 1; n <= 10; ++n) {
        zehn << QStringLiteral("S%1=1").arg(n);
        zehnMal += niete(QStringLiteral("S%1").arg(n));
    }
    QTest::newRow("zehn Spieler") << mit({0}) << QList<Spieler>{}
                                  << QStringLiteral("R,") + zehn.join(QLatin1Char(','))
                                  << QStringList{geladen} + zehnMal;

    // Two noclips ending at the same second end in the order they began.
    QTest::newRow("gleiche Sekunde")
        << mit({23}, QStringLiteral("3")) << QList<Spieler>{} << QStringLiteral("R,A=1,B=1")
        << QStringList{geladen,
                       r1(QStringLiteral("Chat: A :  !knüxeln")),
                       r1(QStringLiteral("Server: A kann durch Wände gehen (noclip)")),
                       r1(QStringLiteral("Chat:  A  wird fuer 5Sek. in noclip mode gesetzt!")),
                       r1(QStringLiteral("Chat: B :  !knüxeln")),
                       r1(QStringLiteral("Server: B kann durch Wände gehen (noclip)")),
                       r1(QStringLiteral("Chat:  B  wird fuer 5Sek. in noclip mode gesetzt!")),
                       QStringLiteral("Runde 1, 5 s: Server: A kann nicht mehr durch Wände gehen"),
                       QStringLiteral("Runde 1, 5 s: Server: B kann nicht mehr durch Wände gehen")};
}

void TestRegeln::proberunden()
{
    QFETCH(Einstellungen, einstellungen);
    QFETCH(QList<Spieler>, spieler);
    QFETCH(QString, schritte);
    QFETCH(QStringList, lauf);
    const QByteArray skript = skriptdatei(skripterstellen(einstellungen)).value_or(QByteArray());
    QCOMPARE(ablauf::lauf(skript, einstellungen.Befehl, schritte, spieler), lauf);
}

void TestRegeln::bedeutung_data()
{
    // Beside its text, each event says what it is: the command it comes from, the variable an
    // expansion found, what a player said.
    QTest::addColumn<Einstellungen>("einstellungen");
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QStringList>("bedeutung"); // KIND befehl verweis gesagt, per event

    QTest::newRow("Name mit Servervariable")
        << mit({0}) << QStringLiteral("R,%1=1").arg(passwort)
        << QStringList{QStringLiteral("Chat es_msg - -"),
                       QStringLiteral("Chat - - !knüxeln"),
                       QStringLiteral("Unbekannt es_msg server_var(rcon_password) -"),
                       QStringLiteral("Chat es_msg - -"),
                       QStringLiteral("Hinweis es_msg server_var(rcon_password) -"),
                       QStringLiteral("Unbekannt es_msg server_var(rcon_password) -"),
                       QStringLiteral("Chat es_msg - -"),
                       QStringLiteral("Hinweis es_msg server_var(rcon_password) -"),
                       QStringLiteral("Chat es_msg - -")};
    // The display mode unset: es_xset cannot read its line, the blocks' ifs find the variable
    // unset, and the second roll is turned away.
    Einstellungen ohneModus = mit({8, 1}, QString());
    QTest::newRow("Modus leer, 75 HP, zweimal")
        << ohneModus << QStringLiteral("R,A=1,A=2")
        << QStringList{QStringLiteral("Unbekannt es_xset - -"),
                       QStringLiteral("Chat es_msg - -"),
                       QStringLiteral("Chat - - !knüxeln"),
                       QStringLiteral("Unbekannt if server_var(anzeigemodus) -"),
                       QStringLiteral("Unbekannt if server_var(anzeigemodus) -"),
                       QStringLiteral("Chat es_msg - -"),
                       QStringLiteral("Server est_health - -"),
                       QStringLiteral("Chat es_msg - -"),
                       QStringLiteral("Chat - - !knüxeln"),
                       QStringLiteral("Privat es_tell - -")};
    QTest::newRow("getarnt, Modus 3")
        << mit({1}, QStringLiteral("3")) << QStringLiteral("R,A=1")
        << QStringList{QStringLiteral("Chat es_msg - -"), QStringLiteral("Chat - - !knüxeln"),
                       QStringLiteral("Chat es_msg - -"), QStringLiteral("Server es_give - -"),
                       QStringLiteral("Menü es_menu - -")};
}

void TestRegeln::bedeutung()
{
    QFETCH(Einstellungen, einstellungen);
    QFETCH(QString, schritte);
    QFETCH(QStringList, bedeutung);
    const QByteArray skript = skriptdatei(skripterstellen(einstellungen)).value_or(QByteArray());
    QStringList gefunden;
    const auto oderStrich = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    for (const Ereignis &e :
         simulator::proberunden(skript, einstellungen.Befehl, ablauf::schritte(schritte), {},
                                [](qint64 von, qint64) { return von; }))
        gefunden << QStringList{texte::artname(e.art), oderStrich(e.befehl), oderStrich(e.verweis),
                                oderStrich(e.gesagt)}
                        .join(QLatin1Char(' '));
    QCOMPARE(gefunden, bedeutung);
}

QTEST_GUILESS_MAIN(TestRegeln)
#include "tst_regeln.moc"
