/*
 * Builds the German sentences for events and messages from the values passed in. Each function
 * depends only on its arguments; the one thing kept between calls is a constant table of weapon
 * names. Amounts that arrive as script text mostly go through zahl, which gives them the German
 * decimal comma, while names and commands are put in unchanged.
 */
#include "simulator/texte.h"

#include <QHash>
#include <QLocale>

namespace simulator::texte
{

QString artname(Art art)
{
    // There is no default, so a compiler can warn when a new Art is missing here. Unbekannt leaves
    // the switch and shares the final return.
    switch (art) {
    case Art::Chat:
        return QStringLiteral("Chat");
    case Art::Privat:
        return QStringLiteral("Privat");
    case Art::Menue:
        return QStringLiteral("Menü");
    case Art::Server:
        return QStringLiteral("Server");
    case Art::Hinweis:
        return QStringLiteral("Hinweis");
    case Art::Unbekannt:
        break;
    }
    return QStringLiteral("Unbekannt");
}

QString artFuer(Art art, const QString &spieler)
{
    if (art == Art::Privat || art == Art::Menue)
        return QStringLiteral("%1 an %2").arg(artname(art), spieler);
    return artname(art);
}

QString zeitpunkt(int runde, double sekunde)
{
    // The locale's default format keeps six significant digits and drops trailing zeros: 12.5
    // gives "12,5" and 3.0 gives "3".
    return QStringLiteral("Runde %1, %2 s")
        .arg(runde)
        .arg(QLocale(QLocale::German).toString(sekunde));
}

QString standardspieler()
{
    return QStringLiteral("Spieler");
}

QString verzoegert(double sekunden)
{
    return QStringLiteral("(nach %1 s)").arg(QLocale(QLocale::German).toString(sekunden));
}

QString zeile(int nummer)
{
    return QStringLiteral("(Zeile %1)").arg(nummer);
}

QString zahl(const QString &text)
{
    bool ok = false;
    const double wert = text.toDouble(&ok);
    return ok ? QLocale(QLocale::German).toString(wert) : text;
}

QString bekommt(const QString &spieler, const QString &ding)
{
    // Built at the first call and then kept. The keys must match the entity name exactly, upper
    // and lower case included.
    static const QHash<QString, QString> namen = {
        {QStringLiteral("weapon_deagle"), QStringLiteral("eine Deagle")},
        {QStringLiteral("weapon_usp"), QStringLiteral("eine USP")},
        {QStringLiteral("weapon_glock"), QStringLiteral("eine Glock")},
        {QStringLiteral("weapon_hegrenade"), QStringLiteral("eine HE-Granate")},
        {QStringLiteral("weapon_flashbang"), QStringLiteral("eine Blendgranate")},
        {QStringLiteral("weapon_smokegrenade"), QStringLiteral("eine Rauchgranate")},
    };
    // "weapon_usp" gives "eine USP"; a name not in the table, such as "weapon_ak47", goes on to
    // the sentence below and appears there as it stands.
    if (const auto name = namen.constFind(ding); name != namen.constEnd())
        return QStringLiteral("%1 bekommt %2").arg(spieler, *name);
    // es_give makes any entity at the player, not only weapons.
    return QStringLiteral("Bei %1 entsteht „%2“").arg(spieler, ding);
}

QString verliertWaffen(const QString &spieler)
{
    return QStringLiteral("%1 verliert alle Waffen").arg(spieler);
}

QString ausgeloest(const QString &spieler, const QString &ziel, const QString &eingabe)
{
    // One arg call fills all three places at once. With chained calls, a player named "%2" would
    // have ziel put into his name, so keep texts from players in a single call.
    return QStringLiteral("Bei %1 bekommt „%2“ die Eingabe „%3“").arg(spieler, ziel, eingabe);
}

QString getoetet(const QString &spieler)
{
    return QStringLiteral("%1 wird getötet").arg(spieler);
}

QString fuehrtAus(const QString &spieler, const QString &befehl)
{
    return QStringLiteral("%1 führt „%2“ aus").arg(spieler, befehl);
}

QString hpWeniger(const QString &spieler, const QString &punkte)
{
    // The sentence carries the direction, so punkte has to be the plain amount: "50" reads
    // "verliert 50 HP", while "-50" would read "verliert -50 HP".
    return QStringLiteral("%1 verliert %2 HP").arg(spieler, zahl(punkte));
}

QString hpMehr(const QString &spieler, const QString &punkte)
{
    return QStringLiteral("%1 bekommt %2 HP dazu").arg(spieler, zahl(punkte));
}

QString drogen(const QString &spieler)
{
    return QStringLiteral("%1 steht unter Drogen").arg(spieler);
}

QString betrunken(const QString &spieler, const QString &sekunden)
{
    return QStringLiteral("%1 ist %2 s betrunken").arg(spieler, zahl(sekunden));
}

QString eingefroren(const QString &spieler)
{
    return QStringLiteral("%1 wird eingefroren").arg(spieler);
}

QString aufgetaut(const QString &spieler)
{
    return QStringLiteral("%1 wird aufgetaut").arg(spieler);
}

QString gefaerbt(const QString &spieler, const QString &werte)
{
    // The values are shown just as passed, without the German number format.
    return QStringLiteral("Der Bildschirm von %1 wird eingefärbt (%2)").arg(spieler, werte);
}

QString brennt(const QString &spieler, const QString &sekunden)
{
    return QStringLiteral("%1 brennt %2 s").arg(spieler, zahl(sekunden));
}

QString schwarzesLoch(const QString &ort, const QString &sekunden)
{
    return QStringLiteral("Bei %1 entsteht für %2 s ein schwarzes Loch").arg(ort, zahl(sekunden));
}

QString jetpack(const QString &spieler)
{
    return QStringLiteral("%1 bekommt ein Jetpack").arg(spieler);
}

QString ohneJetpack(const QString &spieler)
{
    return QStringLiteral("%1 verliert das Jetpack").arg(spieler);
}

QString tempo(const QString &spieler, const QString &faktor)
{
    // The factor is relative to normal speed, so slowing down uses the same sentence: "0.5" reads
    // "läuft 0,5-mal so schnell".
    return QStringLiteral("%1 läuft %2-mal so schnell").arg(spieler, zahl(faktor));
}

QString noclip(const QString &spieler)
{
    return QStringLiteral("%1 kann durch Wände gehen (noclip)").arg(spieler);
}

QString ohneNoclip(const QString &spieler)
{
    return QStringLiteral("%1 kann nicht mehr durch Wände gehen").arg(spieler);
}

QString stirbt(const QString &spieler)
{
    return QStringLiteral("%1 stirbt").arg(spieler);
}

QString totGesagt(const QString &spieler, const QString &zeile)
{
    // zeile is the whole chat line, name included, as eigeneZeile builds it, so the name appears
    // twice in the sentence.
    return QStringLiteral("%1 ist tot: Wer „%2“ im Chat liest, weiß das Modell nicht")
        .arg(spieler, zeile);
}

QString nochmalGewuerfelt(const QString &spieler)
{
    // proberunden adds this after the script's own answer, when the die was cast again for a
    // player already entered for the round.
    return QStringLiteral("%1 würfelt ein weiteres Mal in dieser Runde, und das Skript lässt es "
                          "zu, obwohl jeder nur einmal pro Runde würfeln darf.")
        .arg(spieler);
}

QString abgewiesen(const QString &spieler)
{
    // Used for living and dead players alike, so the sentence does not mention the state; for a
    // dead one, proberunden first checks that he would be refused alive too.
    return QStringLiteral("%1 wird abgewiesen, obwohl er in dieser Runde noch nicht gewürfelt "
                          "hat.")
        .arg(spieler);
}

QString konsole(const QString &text)
{
    return QStringLiteral("Console: %1").arg(text);
}

QString zweitesMal(const QString &verweis, const QString &spieler)
{
    // verweis is the reference as it stands in the player's text, not the value that replaces it.
    return QStringLiteral("„%1“ von %2 wird vom Server ein zweites Mal ausgewertet: Statt des "
                          "Textes setzt er den Wert der Variablen ein. Das sichere Skript "
                          "(knuexeln-cli --sicheres-skript, in der Vorschau „Sicheres Skript“) "
                          "wertet den Text der Spieler nur einmal aus.")
        .arg(verweis, spieler);
}

QString unbekannterWert(const QString &variable)
{
    // The angle quotes set the result apart from a real value: "x" gives "‹Wert von x›".
    return QStringLiteral("‹Wert von %1›").arg(variable);
}

QString nochmalGetrennt(const QString &befehl, const QString &zeichen, const QString &spieler)
{
    // The leading blank belongs to this part, so the sentence closes up without a double blank
    // when no player is named. It goes in through the same arg call as the rest, so a "%1" in the
    // player's name is not filled.
    const QString von =
        spieler.isEmpty() ? QString() : QStringLiteral(" aus dem Text von %1").arg(spieler);
    return QStringLiteral("Ob der Server „%1“ am „%2“%3 noch einmal trennt, kann das Modell "
                          "nicht sagen.")
        .arg(befehl, zeichen, von);
}

QString unbekannterBefehl(const QString &befehl)
{
    return QStringLiteral("Befehl unbekannt: %1").arg(befehl);
}

QString nichtLesbar(const QString &text)
{
    return QStringLiteral("Nicht lesbar: %1").arg(text);
}

QString keinSpieler(const QString &userid)
{
    return QStringLiteral("Kein Spieler mit der userid „%1“").arg(userid);
}

QString nichtGesetzt(const QString &variable)
{
    return QStringLiteral("Nicht gesetzt: %1").arg(variable);
}

QString ohneEnde(const QString &kopf)
{
    return QStringLiteral("Block ohne schließende Klammer: %1").arg(kopf);
}

QString wurfUnmoeglich(qint64 zahl, qint64 von, qint64 bis)
{
    // The numbers are chained in the order zahl, von, bis; digits hold no placeholder, so a later
    // call cannot change an earlier one. 7 on a die from 1 to 6 gives "Der Würfel kann 7 nicht
    // zeigen, nur 1 bis 6".
    return QStringLiteral("Der Würfel kann %1 nicht zeigen, nur %2 bis %3")
        .arg(zahl)
        .arg(von)
        .arg(bis);
}

} // namespace simulator::texte
