#pragma once

#include "kern/ergebnis.h"
#include "simulator/probewurf.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// knuexeln-cli --proberunden: the steps and SteamIDs of the call, and the course they give.
namespace proberunden
{

// Whether the number can be rolled among that many options, or why not.
Ergebnis<void> zahlPruefen(qint64 zahl, qsizetype optionen);

// "R,Bodo=3,+30,Bodo=?,Bodo=tot": the steps, or why the list is a wrong call.
Ergebnis<QList<simulator::Schritt>> ablaufLesen(const QString &ablauf, qsizetype optionen);

// The values of every --steamid NAME=ID: the players, or why one is a wrong call.
Ergebnis<QList<simulator::Spieler>> steamidsLesen(const QStringList &angaben);

// The course as output lines, "Runde R, S s: KIND: TEXT".
QStringList zeilen(QByteArrayView skript, const QString &befehl,
                   const QList<simulator::Schritt> &schritte,
                   const QList<simulator::Spieler> &spieler);

} // namespace proberunden
