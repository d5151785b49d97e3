#pragma once

#include <QList>
#include <QString>

// What the game shows or does while the script runs, one entry per line of chat or effect.
namespace simulator
{

enum class Art {
    Chat,      // a chat line everyone reads
    Privat,    // a chat line only one player reads
    Menue,     // a note on one player's screen
    Server,    // an effect on a player or the map
    Unbekannt, // something the model cannot tell: an unknown command, an unreadable line
    Hinweis    // where the script breaks its own rule, or the server expands a player's text twice
};

// The chat colours the script's tags choose: "#default", "#green", "#lightgreen"; and the
// colour of a speaker's name, which is his team's.
enum class Farbe { Standard, Gruen, Hellgruen, Name };

struct Abschnitt {
    QString text;
    Farbe farbe = Farbe::Standard;
    bool operator==(const Abschnitt &) const = default;
};

struct Ereignis {
    Art art = Art::Unbekannt;
    // As the game shows it, colour tags removed; a menu note's lines are joined by '\n'.
    QString text;
    // Chat and Privat: the text in runs of one colour, tags removed; empty otherwise.
    QList<Abschnitt> abschnitte;
    QString spieler;         // Privat, Menue, Server: the player it concerns
    double verzoegerung = 0; // seconds after the moment that caused it (es_delayed); 0 at once
    double dauer = 0;        // Menue: seconds on screen
    int zeile = 0;           // the script line it comes from, counted from 1; 0 for none
    int runde = 0;           // the round it happens in; the load is round 0
    double sekunde = 0;      // seconds after the round's start (or the load)
    // What it means, beside the text (with a default, so that a list of the fields above is a
    // whole event): the script's command it comes from ("es_msg", "est_Burn", "if"), empty for
    // what the reading of the script finds and for what the players themselves do;
    QString befehl = {};
    // what an expansion found: the variable as the text held it ("server_var(rcon_password)");
    QString verweis = {};
    // a player's own chat line: what he said, spieler naming him.
    QString gesagt = {};

    // The same thing at the same moment: what the hints compare runs by.
    bool operator==(const Ereignis &) const = default;
};

} // namespace simulator
