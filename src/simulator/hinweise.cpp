#include "simulator/hinweise.h"

#include "kern/aktionskatalog.h"
#include "simulator/ausfuehrung.h"
#include "simulator/ausgabe.h"
#include "simulator/spielserver.h"
#include "simulator/texte.h"
#include "simulator/zeichen.h"
#include "simulator/zerlegen.h"

#include <algorithm>
#include <cmath>

namespace simulator
{

namespace
{

// A text no setting holds by chance, to find the advert among the script's lines.
const QString werbemarke = QStringLiteral("Werbeprobe4711");

// es_rand always draws its lowest number: the model's course is the same on every run.
qint64 kleinste(qint64 von, qint64)
{
    return von;
}

struct Lauf {
    Spielserver server{&kleinste};
    QList<Ereignis> ereignisse;
};

// The script for e loaded; nothing when it cannot be written.
std::optional<Lauf> geladen(const Einstellungen &e, const Skriptbau &bau)
{
    const Ergebnis<QByteArray> skript = bau(e);
    if (!skript)
        return std::nullopt;
    Lauf lauf;
    lauf.ereignisse = lauf.server.laden(*skript);
    return lauf;
}

QString ohneFarben(const QString &text)
{
    QString klar;
    for (const Abschnitt &a : farbabschnitte(text, true))
        klar += a.text;
    return klar;
}

// The command: what the server holds, and whether a player who types it gets to roll.
void befehlPruefen(QStringList &h, const Einstellungen &e, const Skriptbau &bau)
{
    std::optional<Lauf> lauf = geladen(e, bau);
    if (!lauf)
        return;
    const QString gelesen =
        lauf->server.variable(QStringLiteral("wuerfelbefehl")).value_or(QString());
    const QString gemeint = lesart(e.Befehl).gemeint;
    if (e.Befehl.isEmpty()) {
        h << QStringLiteral("Der Befehl ist leer: Niemand kann würfeln.");
        return;
    }
    // Nobody can type the replacement character nor send an empty line; whatever else, a
    // player tries it out.
    bool tippbar = !gelesen.isEmpty() && !gelesen.contains(QChar(QChar::ReplacementCharacter));
    std::optional<Ereignis> unklar; // what the model could not read of the try
    if (tippbar) {
        lauf->server.rundeStarten();
        for (const Ereignis &x : lauf->server.sagen(texte::standardspieler(), gelesen)) {
            if (x.art == Art::Unbekannt && !unklar)
                unklar = x;
        }
        tippbar = lauf->server.wuerfe() > 0;
    }
    if (!tippbar && unklar)
        h << QStringLiteral("Ob ein Spieler mit dem Befehl „%1“ würfeln kann, kann das Modell "
                            "nicht sagen: %2")
                 .arg(gelesen, ausgabezeile(*unklar));
    else if (!tippbar && gelesen == gemeint)
        h << QStringLiteral("Den Befehl „%1“ kann kein Spieler eintippen: Der Server erkennt ihn "
                            "im Chat nicht.")
                 .arg(gemeint);
    else if (!tippbar)
        h << QStringLiteral("Den Befehl „%1“ kann kein Spieler eintippen: Der Server liest ihn "
                            "als „%2“.")
                 .arg(gemeint, gelesen);
    else if (gelesen != gemeint)
        h << QStringLiteral("Der Server liest den Befehl als „%1“: Die Spieler müssen „%1“ "
                            "eintippen, nicht „%2“.")
                 .arg(gelesen, gemeint);
}

// Everything the first round shows, its delayed lines included, the advert in it.
std::optional<QList<Ereignis>> ersteRunde(Einstellungen e, const Skriptbau &bau)
{
    e.WerbeRunden = QStringLiteral("1");
    std::optional<Lauf> lauf = geladen(e, bau);
    if (!lauf)
        return std::nullopt;
    QList<Ereignis> alles = lauf->ereignisse;
    alles += lauf->server.rundeStarten();
    alles += lauf->server.nachlaufen();
    return alles;
}

// The advert: what the players read, compared with a stand-in text that the server passes on
// as it is; and whatever else the text makes the server do.
void werbetextPruefen(QStringList &h, const Einstellungen &e, const Skriptbau &bau)
{
    Einstellungen probe = e;
    probe.WerbeText = werbemarke;
    const std::optional<QList<Ereignis>> mitProbe = ersteRunde(probe, bau);
    const std::optional<QList<Ereignis>> echt = ersteRunde(e, bau);
    if (!mitProbe || !echt)
        return;
    const auto werbung = std::find_if(mitProbe->cbegin(), mitProbe->cend(), [](const Ereignis &x) {
        return x.art == Art::Chat && x.text.contains(werbemarke);
    });
    if (werbung == mitProbe->cend())
        return;
    const qsizetype stelle = werbung->text.indexOf(werbemarke);
    const QString davor = werbung->text.left(stelle);
    const QString danach = werbung->text.mid(stelle + werbemarke.size());

    QList<Ereignis> uebrig; // what the stand-in's run shows that the real one has to show too
    for (const Ereignis &x : *mitProbe) {
        if (&x != &*werbung)
            uebrig << x;
    }
    std::optional<QString> gelesen;
    QList<Ereignis> mehr;
    for (const Ereignis &x : *echt) {
        if (!gelesen && x.art == Art::Chat && x.zeile == werbung->zeile &&
            x.runde == werbung->runde) {
            QString text = x.text;
            if (text.startsWith(davor) && text.endsWith(danach))
                text = text.mid(davor.size(), text.size() - davor.size() - danach.size());
            gelesen = text;
        } else if (!uebrig.removeOne(x)) {
            mehr << x;
        }
    }
    const QString gemeint = ohneFarben(lesart(e.WerbeText).gemeint);
    if (!gelesen)
        h << QStringLiteral("Der Werbetext erscheint nicht im Chat.");
    else if (*gelesen != gemeint && *gelesen != ohneEndleer(gemeint))
        h << QStringLiteral("Die Spieler lesen den Werbetext als „%1“.").arg(*gelesen);
    for (const Ereignis &x : std::as_const(mehr))
        h << QStringLiteral("Der Werbetext lässt den Server auch das tun: %1").arg(ausgabezeile(x));
}

// The rounds the advert shows in, over the first anzahl rounds.
QList<int> werberunden(const Einstellungen &e, const Skriptbau &bau, int anzahl)
{
    Einstellungen probe = e;
    probe.WerbeText = werbemarke;
    std::optional<Lauf> lauf = geladen(probe, bau);
    if (!lauf)
        return {};
    QList<int> runden;
    const auto sammeln = [&](const QList<Ereignis> &ereignisse) {
        for (const Ereignis &x : ereignisse) {
            if (x.art == Art::Chat && x.text.contains(werbemarke) && !runden.contains(x.runde))
                runden << x.runde;
        }
    };
    for (int r = 1; r <= anzahl; ++r)
        sammeln(lauf->server.rundeStarten());
    sammeln(lauf->server.nachlaufen());
    return runden;
}

// The rounds the hints look at: more than a map has.
constexpr int gespielteRunden = 60;

// The advert every so many rounds: the rounds it shows in, against the number typed.
void werberundenPruefen(QStringList &h, const Einstellungen &e, const Skriptbau &bau)
{
    const std::optional<double> zahl = alsZahl(e.WerbeRunden.trimmed());
    const bool alle = zahl && *zahl >= 1 && std::floor(*zahl) == *zahl;
    QList<int> erwartet;
    for (int r = 1; alle && r <= gespielteRunden; ++r) {
        if (std::fmod(r, *zahl) == 0)
            erwartet << r;
    }
    const QList<int> gezeigt = werberunden(e, bau, gespielteRunden);
    if (!gezeigt.isEmpty() && gezeigt == erwartet)
        return;
    const QString mit = QStringLiteral("Mit den Werberunden „%1“ zeigt der Server die Werbung %2.");
    if (gezeigt.isEmpty()) {
        h << mit.arg(e.WerbeRunden,
                     QStringLiteral("in den ersten %1 Runden nie").arg(gespielteRunden));
        return;
    }
    bool regelmaessig = true;
    for (qsizetype i = 0; i < gezeigt.size(); ++i)
        regelmaessig = regelmaessig && gezeigt[i] == gezeigt[0] * (i + 1);
    if (regelmaessig && gezeigt.size() > 1) {
        h << mit.arg(e.WerbeRunden, QStringLiteral("alle %1 Runden").arg(gezeigt[0]));
        return;
    }
    QStringList liste;
    for (const int r : gezeigt)
        liste << QString::number(r);
    h << mit.arg(e.WerbeRunden,
                 QStringLiteral("in den Runden %1").arg(liste.join(QStringLiteral(", "))));
}

// One roll of option 1, from the round's start on, the die's made-up result fixed. The command
// is one every player can type, whatever the setting holds, so that the roll shows.
std::optional<QList<Ereignis>> wurfMitModus(Einstellungen e, const QString &modus,
                                            const Skriptbau &bau)
{
    e.AnzeigeModus = modus;
    e.Befehl = QStringLiteral("!probe");
    std::optional<Lauf> lauf = geladen(e, bau);
    if (!lauf)
        return std::nullopt;
    lauf->server.rundeStarten();
    lauf->server.wurfErzwingen(1);
    return lauf->server.sagen(texte::standardspieler(), lesart(e.Befehl).gemeint);
}

// What the players get of a roll: what the model cannot read is no part of it.
QList<Ereignis> gezeigt(const QList<Ereignis> &ereignisse)
{
    QList<Ereignis> sichtbar;
    for (const Ereignis &x : ereignisse) {
        if (x.art != Art::Unbekannt)
            sichtbar << x;
    }
    return sichtbar;
}

// The display mode: the roll as the typed mode shows it, against the three modes.
void anzeigemodusPruefen(QStringList &h, const Einstellungen &e, const Skriptbau &bau)
{
    const std::optional<QList<Ereignis>> wurf = wurfMitModus(e, e.AnzeigeModus, bau);
    if (!wurf)
        return;
    const QList<Ereignis> sichtbar = gezeigt(*wurf);
    const std::optional<double> zahl = alsZahl(e.AnzeigeModus.trimmed());
    std::optional<int> wie;
    QList<Ereignis> wieDort;
    for (int modus = 1; modus <= 3 && !wie; ++modus) {
        const std::optional<QList<Ereignis>> mit = wurfMitModus(e, QString::number(modus), bau);
        if (mit && gezeigt(*mit) == sichtbar) {
            wie = modus;
            wieDort = *mit;
        }
    }
    // What the model cannot read of this mode's roll, and of that mode's not.
    const auto unklar = std::find_if(wurf->cbegin(), wurf->cend(), [&](const Ereignis &x) {
        return x.art == Art::Unbekannt && !wieDort.contains(x);
    });
    if (wie && zahl == double(*wie) && unklar == wurf->cend())
        return;
    QString hinweis =
        wie ? QStringLiteral(
                  "Mit dem Anzeigemodus „%1“ zeigt der Server einen Wurf wie mit Modus %2.")
                  .arg(e.AnzeigeModus)
                  .arg(*wie)
            : QStringLiteral("Mit dem Anzeigemodus „%1“ zeigt der Server einen Wurf wie mit "
                             "keinem der Modi 1, 2 und 3.")
                  .arg(e.AnzeigeModus);
    if (unklar != wurf->cend())
        hinweis +=
            QStringLiteral(" Was das Modell dabei nicht lesen kann: %1").arg(ausgabezeile(*unklar));
    h << hinweis;
}

} // namespace

QStringList hinweise(const Einstellungen &e, const Skriptbau &skriptbau)
{
    QStringList h;
    befehlPruefen(h, e, skriptbau);
    werbetextPruefen(h, e, skriptbau);
    werberundenPruefen(h, e, skriptbau);
    anzeigemodusPruefen(h, e, skriptbau);
    for (qsizetype i = 0; i < e.Aktionen.size(); ++i) {
        if (!Aktionskatalog::gueltig(e.Aktionen[i]))
            h << QStringLiteral("Option %1 hat keine Aktion.").arg(i + 1);
    }
    return h;
}

} // namespace simulator
