#pragma once

#include "simulator/probewurf.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// knuexeln-cli --proberunden: the steps and SteamIDs of the call, and the course they give.
namespace proberunden
{

// Why the number cannot be rolled among that many options; nothing when it can.
std::optional<QString> ausserhalb(qint64 zahl, qsizetype optionen);

// "R,Bodo=3,+30,Bodo=?,Bodo=tot": the steps, or why the list is a wrong call.
std::variant<QList<simulator::Schritt>, QString> ablaufLesen(const QString &ablauf,
                                                             qsizetype optionen);

// The values of every --steamid NAME=ID: the players, or why one is a wrong call.
std::variant<QList<simulator::Spieler>, QString> steamidsLesen(const QStringList &angaben);

// The course as output lines, "Runde R, S s: KIND: TEXT".
QStringList zeilen(QByteArrayView skript, const QString &befehl,
                   const QList<simulator::Schritt> &schritte,
                   const QList<simulator::Spieler> &spieler);

} // namespace proberunden
