/*
 * Keeps the table of actions and turns an action number into its picker name or its script lines.
 * The number is the position in the table, so inserting or reordering entries would change what
 * saved backups mean. The public functions check the number before they touch the table and answer
 * an unknown one, such as -1 for no selection, with an empty result or false. Whether an entry has
 * a menu ending decides two things at once: getarnt() reports it as disguised, which puts its
 * option into the script's disguise list, and zeilen() adds the private note for the player.
 */
#include "kern/aktionskatalog.h"

#include <array>

namespace Aktionskatalog
{

namespace
{

// The pointers refer to string literals, which live as long as the program. Names are just shown
// and use real umlauts; script lines spell them as two characters, as in "gewÃ¼rfelt", which
// become the UTF-8 bytes in the Windows-1252 file.
struct Eintrag {
    // Unused places stay null and are skipped when the lines are collected. The black hole fills
    // all six; an action with more lines needs a larger array and also raises the largest script
    // size that skriptHoechstgroesse has to cover.
    const char16_t *name;
    // For a disguised entry: the handing-over line and the ending of the private menu note.
    // Otherwise: the body lines.
    std::array<const char16_t *, 6> zeilen;
    // Null for an action that is announced openly. The ending starts right after the rolled number
    // and has no closing quote, because zeilen() adds it. Its "\\n" is a backslash and an n in the
    // script, not a line break, so the command stays on one line.
    const char16_t *menuEnde;
};

// clang-format off
const std::array<Eintrag, anzahl> eintraege = {{
    {u"Niete!",
     {u"es_msg #multi #green server_var(playername) #lightgreen hat eine #greenNiete #lightgreengewÃ¼rfelt!"}, nullptr},
    {u"Dem Spieler eine Deagle geben.", {u"es_give event_var(userid) weapon_deagle"},
     u"!\\nDir wurde eine Deagle zugesteckt!"},
    {u"Dem Spieler eine USP geben.", {u"es_give event_var(userid) weapon_usp"},
     u"!\\nDir wurde eine Usp zugesteckt!"},
    {u"Dem Spieler eine Glock geben.", {u"es_give event_var(userid) weapon_glock"},
     u"!\\nDir wurde eine Glock zugesteckt!"},
    {u"Dem Spieler eine HE Granate geben.", {u"es_give event_var(userid) weapon_hegrenade"},
     u"!\\nDir wurde eine HE-Granate zugesteckt!"},
    {u"Dem Spieler eine Blendgranate geben.", {u"es_give event_var(userid) weapon_flashbang"},
     u"!\\nDir wurde eine Blendgranate zugesteckt!"},
    {u"Dem Spieler eine Rauchgranate geben.", {u"es_give event_var(userid) weapon_smokegrenade"},
     u"!\\nDir wurde eine Rauchgranate zugesteckt!"},
    {u"Den Spieler slayen.",
     {u"es_sexec event_var(userid) kill",
      u"es_msg #multi #green server_var(playername) #lightgreen wurde #greengeslayt!"}, nullptr},
    {u"Dem Spieler 75 Hp abziehen.",
     {u"es est_health event_var(userid) - 75",
      u"es_msg #multi #green server_var(playername) #lightgreen wurden 75Hp #greenabgezogen!"}, nullptr},
    {u"Dem Spieler 50 Hp abziehen.",
     {u"es est_health event_var(userid) - 50",
      u"es_msg #multi #green server_var(playername) #lightgreen wurden 50Hp #greenabgezogen!"}, nullptr},
    {u"Dem Spieler 25 Hp abziehen.",
     {u"es est_health event_var(userid) - 25",
      u"es_msg #multi #green server_var(playername) #lightgreen wurden 25Hp #greenabgezogen!"}, nullptr},
    {u"Den Spieler auf Drogen setzten.",
     {u"es est_Drug event_var(userid)",
      u"es_msg #multi #green server_var(playername) #lightgreen wurde auf #greenDrogen #lightgreengesetzt!"}, nullptr},
    {u"Dem Spieler für 100 Sek. Alc einflößen.",
     {u"es est_Drunk event_var(userid) 100",
      u"es_msg #multi #green server_var(playername) #lightgreen wird fuer 100Sek. auf Alc #greengesetzt!"}, nullptr},
    {u"Dem Spieler alle Waffen abziehen.",
     {u"es_give event_var(userid) player_weaponstrip",
      u"es_fire event_var(userid) player_weaponstrip strip",
      u"es_msg #multi #green server_var(playername) #lightgreen wurden alle Waffen#green abgezogen!"}, nullptr},
    {u"Den Spieler einfrieren.",
     {u"es est_Freeze event_var(userid) 1",
      u"es_msg #multi #green server_var(playername) #lightgreen wurde #greeneingefroren!"}, nullptr},
    {u"Des Spielers Bildschirm eklig färben.",
     {u"es est_Fade event_var(userid) 0 500 500 64 0 64 128",
      u"es_msg #multi #green server_var(playername) #lightgreen's Bildschirm wurde eklig #greengefÃ¤rbt!"}, nullptr},
    {u"Den Spieler anbrennen für 10Sek.",
     {u"es est_Burn event_var(userid) 10",
      u"es_msg #multi #green server_var(playername) #lightgreen wurde fuer 10Sek. #greenangebrannt!"}, nullptr},
    {u"Den Spieler anbrennen für 15Sek.",
     {u"es est_Burn event_var(userid) 15",
      u"es_msg #multi #green server_var(playername) #lightgreen wurde fuer 15Sek. #greenangebrannt!"}, nullptr},
    {u"Den Spieler anbrennen für 30Sek.",
     {u"es est_Burn event_var(userid) 30",
      u"es_msg #multi #green server_var(playername) #lightgreen wurde fuer 30Sek. #greenangebrannt!"}, nullptr},
    {u"Ein schwarzes Loch erstellen.",
     {u"es_xset blackhole_x 0",
      u"es_xset blackhole_y 0",
      u"es_xset blackhole_z 0",
      u"es_getplayerlocation blackhole_x blackhole_y blackhole_z event_var(userid)",
      u"es est_blackhole server_var(blackhole_x) server_var(blackhole_y) server_var(blackhole_z) 7",
      u"es_msg #multi #green Ein #lightgreenschwarzes Loch#green ist jetzt fuer 7Sek. bei#green server_var(playername)"}, nullptr},
    {u"Dem Spieler ein Jetpack geben.",
     {u"es est_JetPack event_var(userid) 1",
      u"es_msg #multi #green server_var(playername) #lightgreen hat jetzt ein #greenJetpack!"}, nullptr},
    {u"Den Spieler schneller machen.",
     {u"es est_Speed event_var(userid) 1.4",
      u"es_msg #multi #green server_var(playername) #lightgreen laeuft jetzt #greenschneller!"}, nullptr},
    {u"Den Spieler langsamer machen.",
     {u"es est_Speed event_var(userid) 0.6",
      u"es_msg #multi #green server_var(playername) #lightgreen laeuft jetzt #greenlangsamer!"}, nullptr},
    {u"Dem Spieler für 5Sek. noclip geben.",
     {u"es est_noclip event_var(userid) 1",
      u"es_delayed 5 est_noclip event_var(userid) 0",
      u"es_msg #multi #green server_var(playername) #lightgreen wird fuer 5Sek. #greenin noclip mode#lightgreen gesetzt!"}, nullptr},
    {u"Dem Spieler 25 Hp mehr geben.",
     {u"es est_health event_var(userid) + 25",
      u"es_msg #multi #green server_var(playername) #lightgreen wurden 25Hp #greenhinzugefuegt!"}, nullptr},
    {u"Dem Spieler 50 Hp mehr geben.",
     {u"es est_health event_var(userid) + 50",
      u"es_msg #multi #green server_var(playername) #lightgreen wurden 50Hp #greenhinzugefuegt!"}, nullptr},
    {u"Dem Spieler 75 Hp mehr geben.",
     {u"es est_health event_var(userid) + 75",
      u"es_msg #multi #green server_var(playername) #lightgreen wurden 75Hp #greenhinzugefuegt!"}, nullptr},
}};
// clang-format on

const Eintrag &eintrag(qint16 k)
{
    // Needs a number that gueltig() accepts: the index is not checked here, and a negative one
    // would turn into a huge unsigned value.
    return eintraege[static_cast<std::size_t>(k)];
}

} // namespace

bool gueltig(qint16 k)
{
    // Accepts 0 to 26.
    return k >= 0 && k < anzahl;
}

QString anzeigename(qint16 k)
{
    return gueltig(k) ? QString::fromUtf16(eintrag(k).name) : QString();
}

bool getarnt(qint16 k)
{
    // True for the actions 1 to 6. Their entries hold no public message of their own, since the
    // chat gets the made-up result from Text11 instead.
    return gueltig(k) && eintrag(k).menuEnde != nullptr;
}

// n is the option's position, which is the number the player rolled, and not the action's number.
// The same action chosen for two options therefore gives two different notes.
QStringList zeilen(qint16 k, int n)
{
    QStringList result;
    // The test has to come before eintrag(), which would read outside the table.
    if (!gueltig(k))
        return result;
    const Eintrag &e = eintrag(k);
    // The order in the table is the order of execution in the script: the black hole, for example,
    // fetches the player's position before it uses the coordinates.
    for (const char16_t *zeile : e.zeilen) {
        if (zeile != nullptr)
            result << QString::fromUtf16(zeile);
    }
    if (e.menuEnde != nullptr) {
        // Action 1 as option 4 gives the weapon_deagle line and then a menu text reading
        // "Psst!\nDein Wuerfel rollte 4!\nDir wurde eine Deagle zugesteckt!", with both \n left
        // for the game to interpret.
        result << QStringLiteral("es_menu 15 event_var(userid) \"Psst!\\nDein Wuerfel rollte ") +
                      QString::number(n) + QString::fromUtf16(e.menuEnde) + QLatin1Char('"');
    }
    return result;
}

} // namespace Aktionskatalog
