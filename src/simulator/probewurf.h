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

// One step of a trial over several rounds.
struct Schritt {
    enum class Art {
        Runde,  // the next round starts
        Wurf,   // the player says the command
        Tod,    // the player dies
        Warten, // seconds pass
    };
    Art art = Art::Runde;
    QString spieler;
    std::optional<qint64> zahl; // Wurf: the number the die shows; nothing lets it roll
    double sekunden = 0;        // Warten
};

// What one player does in one round of a planned trial.
struct Wahl {
    enum class Art {
        Nichts, // he does not roll
        Zufall, // he rolls, the die falls as it will
        Zahl,   // he rolls, the die shows zahl
        Stirbt, // he dies first, then rolls at random
    };
    Art art = Art::Nichts;
    qint64 zahl = 0;
};

// The steps of a plan: every round starts, then each player (in the order of spieler) does his
// choice of that round, twice over with zweimal; one who dies does so before his first roll.
QList<Schritt> rundenplan(const QStringList &spieler, const QList<QList<Wahl>> &runden,
                          bool zweimal);

// A trial over rounds: loads the script in round 0 at second 0 and runs the steps on the game
// clock; at the end the round goes on until every delayed line has run. Players join when first
// named, as spieler gives them (state, SteamID) or alive with one of the model's own SteamIDs.
// Every time a player says the command his own chat line comes first; a Hinweis follows where the
// script breaks its own rule: a second roll in one round that it lets through, or a refusal of a
// player who has not rolled in this round, alive, or dead and refused as one who rolled.
QList<Ereignis> proberunden(QByteArrayView skript, const QString &befehl,
                            const QList<Schritt> &schritte, const QList<Spieler> &spieler = {},
                            Spielserver::Zufall zufall = {});

// A trial roll: loads the script, starts a round and lets the player say the command once per
// number, the die forced to show that number.
QList<Ereignis> probewurf(QByteArrayView skript, const QString &befehl, const Spieler &spieler,
                          const QList<qint64> &zahlen, Spielserver::Zufall zufall = {});

} // namespace simulator
