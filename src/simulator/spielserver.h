#pragma once

#include "simulator/ereignis.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace simulator
{

struct Ausfuehrung;

struct Spieler {
    Spieler(QString wer = {}, bool gestorben = false, QString id = {})
        : name(std::move(wer)), tot(gestorben), steamid(std::move(id))
    {
    }
    QString name;
    bool tot = false;
    // Empty: the model gives the player one of its own.
    QString steamid;
};

// The SteamID the model gives its n-th player (from 1): real ones differ in length, and so do
// these; none stands inside another.
QString standardSteamid(qint64 nummer);

// A model of the game server running one EventScripts script: the blocks "load", the events
// "round_start" and "player_say", the if forms, the variables and the commands the knüxeln
// script uses, on a game clock. Each call returns what it caused, in order, every event with
// its round and second. A command that es_delayed put off runs when the clock reaches its time:
// while the clock runs on (warten, rundeStarten, nachlaufen), in time order.
class Spielserver
{
public:
    // Draws the whole number of es_rand, both ends included.
    using Zufall = std::function<qint64(qint64 von, qint64 bis)>;

    // Without a source, es_rand draws from a generator seeded from the time of day.
    explicit Spielserver(Zufall zufall = {});
    ~Spielserver();
    Spielserver(Spielserver &&) noexcept;
    Spielserver &operator=(Spielserver &&) noexcept;
    // A server in the same state that goes on on its own, es_rand drawing from zufall.
    Spielserver kopie(Zufall zufall) const;

    // Reads the script file's bytes, forgets all earlier state and runs "block load" in round
    // 0 at second 0. Lines the model cannot place come back as Unbekannt.
    QList<Ereignis> laden(QByteArrayView skript);
    // Runs every delayed line still waiting in the round before, then starts the next round at
    // second 0: every player is alive again.
    QList<Ereignis> rundeStarten();
    // Lets the seconds pass, running the delayed lines that fall due.
    QList<Ereignis> warten(double sekunden);
    // Runs every delayed line still waiting, the clock going on to the last one.
    QList<Ereignis> nachlaufen();

    // A player joins the server, or the one of that name takes the given state.
    void beitreten(const Spieler &spieler);
    // The player says text in chat. A name not seen before joins the server; the same name is
    // the same player (userid, SteamID) for the rest of the game.
    QList<Ereignis> sagen(const QString &name, const QString &text);
    // The same, the player first taking the given state.
    QList<Ereignis> sagen(const Spieler &spieler, const QString &text);
    // The player dies (until the next round starts).
    QList<Ereignis> sterben(const QString &name);
    // The player as the server holds him; nothing when he never joined.
    std::optional<Spieler> spieler(const QString &name) const;

    // The number the option die shows from now on (the es_rand of "wuerfelwill"); nothing lets
    // it roll. Every other es_rand, such as the disguise's made-up result, stays random.
    void wurfErzwingen(std::optional<qint64> zahl);
    // How often the option die was cast since the load.
    qint64 wuerfe() const;
    int runde() const;
    double sekunde() const;

    // A server variable as the script left it; nothing when it was never set.
    std::optional<QString> variable(const QString &name) const;

private:
    std::unique_ptr<Ausfuehrung> z;
};

} // namespace simulator
