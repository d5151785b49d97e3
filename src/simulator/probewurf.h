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

// A trial roll's course: what loading the script and starting a round caused, then what each
// time the player said the command caused.
struct Ablauf {
    QList<Ereignis> vorher;
    QList<QList<Ereignis>> wuerfe;
};

// A trial roll: loads the script, starts a round and lets the player say the command once per
// number, the die forced to show that number, or rolling freely where a number is missing.
Ablauf probewurfAblauf(QByteArrayView skript, const QString &befehl, const Spieler &spieler,
                       const QList<std::optional<qint64>> &zahlen, Spielserver::Zufall zufall = {});
// The same, everything that happens in one list, in order.
QList<Ereignis> probewurf(QByteArrayView skript, const QString &befehl, const Spieler &spieler,
                          const QList<qint64> &zahlen, Spielserver::Zufall zufall = {});

// What stands before a delayed event's text: "(nach N s) "; nothing for one at once.
QString vorsatz(const Ereignis &ereignis);

// One event as one line: "Chat: TEXT", "Privat: TEXT", "Menü: TEXT" with the note's lines
// joined by " / ", "Server: TEXT", "Unbekannt: TEXT (Zeile N)"; a delay stands before the text.
QString ausgabezeile(const Ereignis &ereignis);

} // namespace simulator
