#pragma once

#include "simulator/ereignis.h"

#include <QString>

// Every German text the server model shows, apart from the hints.
namespace simulator::texte
{

QString artname(Art art);
// "Privat an NAME", "Menü an NAME": what only that player sees; otherwise as artname.
QString artFuer(Art art, const QString &spieler);
// "Runde R, S s"
QString zeitpunkt(int runde, double sekunde);
QString standardspieler();
QString verzoegert(double sekunden);
QString zeile(int nummer);
// A number of the script as German text: "1.4" gives "1,4", "40.0" gives "40".
QString zahl(const QString &text);

QString bekommt(const QString &spieler, const QString &ding);
QString verliertWaffen(const QString &spieler);
QString ausgeloest(const QString &spieler, const QString &ziel, const QString &eingabe);
QString getoetet(const QString &spieler);
QString fuehrtAus(const QString &spieler, const QString &befehl);
QString hpWeniger(const QString &spieler, const QString &punkte);
QString hpMehr(const QString &spieler, const QString &punkte);
QString drogen(const QString &spieler);
QString betrunken(const QString &spieler, const QString &sekunden);
QString eingefroren(const QString &spieler);
QString aufgetaut(const QString &spieler);
QString gefaerbt(const QString &spieler, const QString &werte);
QString brennt(const QString &spieler, const QString &sekunden);
QString schwarzesLoch(const QString &ort, const QString &sekunden);
QString jetpack(const QString &spieler);
QString ohneJetpack(const QString &spieler);
QString tempo(const QString &spieler, const QString &faktor);
QString noclip(const QString &spieler);
QString ohneNoclip(const QString &spieler);

QString stirbt(const QString &spieler);
QString totGesagt(const QString &spieler, const QString &zeile);
QString nochmalGewuerfelt(const QString &spieler);
QString abgewiesen(const QString &spieler);

// What everyone reads when the server says text.
QString konsole(const QString &text);
// A variable in a player's text that the server expands once more.
QString zweitesMal(const QString &verweis, const QString &spieler);
// Where the server puts in the value of a variable the model does not know.
QString unbekannterWert(const QString &variable);
// A ";" or "//" in a command that if or es have expanded: whether it splits again is not known.
// spieler: whose text brought it, empty when none.
QString nochmalGetrennt(const QString &befehl, const QString &zeichen, const QString &spieler);

QString unbekannterBefehl(const QString &befehl);
QString nichtLesbar(const QString &text);
QString keinSpieler(const QString &userid);
QString nichtGesetzt(const QString &variable);
QString ohneEnde(const QString &kopf);
QString wurfUnmoeglich(qint64 zahl, qint64 von, qint64 bis);

} // namespace simulator::texte
