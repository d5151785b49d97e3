/*
 * Turns the text arguments of a trial run into simulator steps and players, and the simulated
 * course into printable lines. Both readers stop at the first bad entry and return its message
 * instead of a partial list. Their results are what zeilen takes to run the simulator.
 */
#include "proberunden.h"

#include "simulator/ausgabe.h"
#include "simulator/zerlegen.h"

namespace proberunden
{

// Both ends are allowed: with 5 options, 1 and 5 pass while 0 and 6 are refused.
Ergebnis<void> zahlPruefen(qint64 zahl, qsizetype optionen)
{
    if (zahl >= 1 && zahl <= optionen)
        return {};
    // With a single option a range from 1 to 1 would read oddly, hence the separate message.
    if (optionen == 1)
        return fehlschlag(QStringLiteral("Es gibt nur eine Option: Die Zahl muss 1 sein."));
    return fehlschlag(
        QStringLiteral("Die Zahl %1 liegt nicht zwischen 1 und %2.").arg(zahl).arg(optionen));
}

Ergebnis<QList<simulator::Schritt>> ablaufLesen(const QString &ablauf, qsizetype optionen)
{
    using Art = simulator::Schritt::Art;
    if (ablauf.isEmpty())
        return fehlschlag(
            QStringLiteral("--proberunden braucht einen Ablauf, etwa R,Bodo=1,+30,R."));
    QList<simulator::Schritt> schritte;
    // The split keeps empty pieces, so a doubled or trailing comma ends as an unknown step.
    for (const QString &teil : ablauf.split(QLatin1Char(','))) {
        // Without an equals sign this is -1, and name and wert both become the whole piece; the
        // branches that use them therefore ask for gleich > 0, which also refuses an empty name.
        const qsizetype gleich = teil.indexOf(QLatin1Char('='));
        const QString name = teil.left(gleich);
        const QString wert = teil.mid(gleich + 1);
        // A digit must follow the plus directly, so "+30" waits 30 seconds while "+-5" is no
        // waiting step. The size test guards the access to teil[1].
        const bool warten = teil.size() > 1 && teil[0] == QLatin1Char('+') && teil[1].isDigit();
        const std::optional<double> sekunden =
            warten ? simulator::alsZahl(teil.mid(1)) : std::nullopt;
        const std::optional<qint64> zahl = simulator::alsGanzzahl(wert);
        // Only the exact piece counts, so "R=3" is still a roll by a player named R.
        if (teil == QLatin1String("R")) {
            schritte.append({Art::Runde, {}, {}, 0});
        } else if (sekunden) {
            schritte.append({Art::Warten, {}, {}, *sekunden});
        } else if (gleich > 0 && wert == QLatin1String("?")) {
            // The empty optional marks a roll whose number the call leaves open.
            schritte.append({Art::Wurf, name, std::nullopt, 0});
        } else if (gleich > 0 && wert == QLatin1String("tot")) {
            schritte.append({Art::Tod, name, {}, 0});
        } else if (gleich > 0 && zahl && !wert.startsWith(QLatin1Char('+'))) {
            // "Bodo=+3" is refused as an unknown step, while a number outside the options gets the
            // more precise message of zahlPruefen.
            if (Ergebnis<void> geht = zahlPruefen(*zahl, optionen); !geht)
                return fehlschlag(geht.fehler());
            schritte.append({Art::Wurf, name, *zahl, 0});
        } else {
            return fehlschlag(
                QStringLiteral("Unbekannter Schritt „%1“: Erlaubt sind R, +SEKUNDEN, NAME=ZAHL, "
                               "NAME=? und NAME=tot.")
                    .arg(teil));
        }
    }
    return schritte;
}

Ergebnis<QList<simulator::Spieler>> steamidsLesen(const QStringList &angaben)
{
    QList<simulator::Spieler> spieler;
    for (const QString &angabe : angaben) {
        // The first equals sign separates, so an ID may contain further ones.
        const qsizetype gleich = angabe.indexOf(QLatin1Char('='));
        const QString name = angabe.left(gleich);
        const QString id = angabe.mid(gleich + 1);
        if (gleich <= 0 || id.isEmpty() || id.contains(QLatin1Char(' ')) ||
            id.contains(QLatin1Char('\t')))
            return fehlschlag(
                QStringLiteral("--steamid braucht NAME=ID, etwa --steamid Bodo=STEAM_0:1:1234."));
        // Names are compared exactly, including case; the same ID under two names is accepted.
        for (const simulator::Spieler &s : std::as_const(spieler)) {
            if (s.name == name)
                return fehlschlag(QStringLiteral("--steamid nennt %1 zweimal.").arg(name));
        }
        spieler.append({name, false, id});
    }
    return spieler;
}

QStringList zeilen(QByteArrayView skript, const QString &befehl,
                   const QList<simulator::Schritt> &schritte,
                   const QList<simulator::Spieler> &spieler)
{
    QStringList liste;
    // One line for each event, in the order the simulator returns them.
    for (const simulator::Ereignis &e : simulator::proberunden(skript, befehl, schritte, spieler))
        liste << simulator::rundenzeile(e);
    return liste;
}

} // namespace proberunden
