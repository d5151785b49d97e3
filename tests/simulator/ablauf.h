#pragma once

#include "simulator/ausgabe.h"
#include "simulator/probewurf.h"

#include <QString>
#include <QStringList>
#include <algorithm>

// A trial written short: "R" a round, "R60" sixty of them, "NAME=N" a roll of N, "NAME=tot"
// the player dies, "+S" seconds pass.
namespace ablauf
{

inline QList<simulator::Schritt> schritte(const QString &ablauf)
{
    using Art = simulator::Schritt::Art;
    QList<simulator::Schritt> liste;
    for (const QString &teil : ablauf.split(QLatin1Char(','))) {
        const qsizetype gleich = teil.lastIndexOf(QLatin1Char('='));
        const QString name = teil.left(gleich);
        if (teil.startsWith(QLatin1Char('+'))) {
            liste.append({Art::Warten, {}, {}, teil.mid(1).toDouble()});
        } else if (gleich > 0 && teil.mid(gleich + 1) == QLatin1String("tot")) {
            liste.append({Art::Tod, name, {}, 0});
        } else if (gleich > 0) {
            liste.append({Art::Wurf, name, teil.mid(gleich + 1).toLongLong(), 0});
        } else {
            for (int r = 0; r < std::max(1, teil.mid(1).toInt()); ++r)
                liste.append({Art::Runde, {}, {}, 0});
        }
    }
    return liste;
}

// The trial's course as "Runde R, S s: KIND: TEXT" lines; es_rand draws its lowest number.
inline QStringList lauf(const QByteArray &skript, const QString &befehl, const QString &ablauf,
                        const QList<simulator::Spieler> &spieler = {})
{
    QStringList zeilen;
    for (const simulator::Ereignis &e : simulator::proberunden(
             skript, befehl, schritte(ablauf), spieler, [](qint64 von, qint64) { return von; }))
        zeilen << simulator::rundenzeile(e);
    return zeilen;
}

} // namespace ablauf
