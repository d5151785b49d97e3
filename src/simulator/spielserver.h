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
    QString name;
    bool tot = false;
};

// A model of the game server running one EventScripts script: the blocks "load", the events
// "round_start" and "player_say", the if forms, the variables and the commands the knüxeln
// script uses. Each call returns what it caused, in order; commands that es_delayed put off run
// at the end of the call that scheduled them, sorted by their delay, and carry it.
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

    // Reads the script file's bytes, forgets all earlier state and runs "block load". Lines the
    // model cannot place come back as Unbekannt.
    QList<Ereignis> laden(QByteArrayView skript);
    QList<Ereignis> rundeStarten();
    // The player says text in chat. A name not seen before joins the server; the same name is
    // the same player (userid, SteamID) for the rest of the game.
    QList<Ereignis> sagen(const Spieler &spieler, const QString &text);

    // The number the option die shows from now on (the es_rand of "wuerfelwill"); nothing lets
    // it roll. Every other es_rand, such as the disguise's made-up result, stays random.
    void wurfErzwingen(std::optional<qint64> zahl);

    // A server variable as the script left it; nothing when it was never set.
    std::optional<QString> variable(const QString &name) const;

private:
    std::unique_ptr<Ausfuehrung> z;
};

} // namespace simulator
