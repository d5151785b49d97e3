#pragma once

#include "simulator/ereignis.h"
#include "simulator/spielserver.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace simulator
{

// What a player types to give the command: "Ã¼" typed in the field is the "ü" the player types,
// a lone "ü" is typed as "ü" too (and so never matches the "\uFFFD" the server holds).
QString imChat(const QString &befehl);

// A trial roll: loads the script, starts a round and lets the player say the command once per
// number, the die forced to show that number. Everything that happens, in order.
QList<Ereignis> probewurf(QByteArrayView skript, const QString &befehl, const Spieler &spieler,
                          const QList<qint64> &zahlen, Spielserver::Zufall zufall = {});

// One event as one line: "Chat: TEXT", "Privat: TEXT", "Menü: TEXT" with the note's lines
// joined by " / ", "Server: TEXT", "Unbekannt: TEXT (Zeile N)"; a delay stands before the text.
QString ausgabezeile(const Ereignis &ereignis);

} // namespace simulator
