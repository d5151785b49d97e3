/*
 * Supplies the unchanging text of the generated EventScripts script as pieces in which CR LF
 * follows each line. No piece is a script of its own: a block opened in one is closed in a later
 * one, and the assembly in skripterstellen.cpp puts the settings, the roll line, the disguise test
 * and the option blocks into the gaps. Those inserted parts may stop in the middle of a line, so
 * the piece after them begins with an empty entry that ends it. ausSkript accepts only the exact
 * bytes the program writes, so changing even one blank here makes scripts written earlier
 * unreadable as settings.
 */
#include "generator/fragmente.h"

#include "buildsettings.h"

#include <QStringList>

namespace fragmente
{

// An empty entry becomes a bare CR LF. At the head of a list it ends the line the caller left
// open; further down it makes a blank line. {"", "a"} gives "\r\na\r\n".
static QString zeilenfolge(const QStringList &liste)
{
    QString text;
    for (const QString &zeile : liste)
        text += zeile + QStringLiteral("\r\n");
    return text;
}

// 68 characters wide: 6 in front, 59 slashes and 3 behind.
static QString rahmenzeile()
{
    return QStringLiteral("// //|") + QString(59, QLatin1Char('/')) + QStringLiteral("|//");
}

// Stops right after the brace that opens "block load", so the settings lines must follow at once;
// Text9 closes that block. The contact line is taken from buildsettings, so the bytes of the
// header depend on that value.
QString Text5()
{
    return zeilenfolge({
        rahmenzeile(),
        QStringLiteral("// //|Knüxeln by Bodo Plümmelhuhn!"),
        QStringLiteral("// //|"),
        QStringLiteral("// //|e-Mail: ") + buildsettings::contactEmail(),
        QStringLiteral("// //|"),
        QStringLiteral("// //|v1.6 Feedback erwünscht"),
        QStringLiteral("// //|"),
        rahmenzeile(),
        QString(),
        QStringLiteral("// //|ÄNDERN DES PROGRAMMIERTEN BEREICHES VERMEIDEN!|// //"),
        QString(),
        QString(),
        QStringLiteral("block load"),
        QStringLiteral(" {"),
    });
}

// Leaves four blocks open: player_say, the test for the chat command, the else of the
// once-per-round test and the else of the dead test. What is appended next therefore runs only for
// a living player who has not rolled this round, and Text13 must close exactly these four. The
// pair "Ã¼" in two of the chat messages is two characters, written as the bytes C3 BC, which is ü
// in UTF-8; typing a plain ü instead would write the single byte FC and change the file.
QString Text9()
{
    // The empty entry ends the anzeigemodus line that einstellungsblock leaves open. Two counters
    // then go up each round: werbungrundenzaehler towards the configured werbungbei,
    // werbungrundenzaehler2 towards a fixed 15. With werbungbei at 20, round 15 shows the credit
    // and resets only the second counter; round 20 shows the configured text and resets both.
    // begrenzung holds the Steam IDs of those who have rolled and goes back to 0 at every round
    // start, which gives everyone a new roll.
    return zeilenfolge({
        QString(),
        QStringLiteral("\tes_xset werbungrundenzaehler 0"),
        QStringLiteral("\tes_xset werbungrundenzaehler2 0"),
        QStringLiteral("\tes_xsetinfo begrenzung \" \""),
        QStringLiteral("\tes_set begrenzung 0"),
        QStringLiteral("\tes_xset deaglegewuerfelt 0"),
        QStringLiteral("\tes_xset deagle 30"),
        QStringLiteral("\tes_xset knuexeln_version \"1.66\""),
        QStringLiteral("\tes_xmakepublic knuexeln_version"),
        QStringLiteral(
            "\tes_msg #multi #green[Knuexeln] #lightgreenKnuexeln V1.6 by Bodo Plümmelhuhn "
            "geladen..."),
        QStringLiteral(" }"),
        QString(),
        QStringLiteral("event round_start"),
        QStringLiteral(" {"),
        QStringLiteral("\tes_math werbungrundenzaehler + 1"),
        QStringLiteral("\tes_math werbungrundenzaehler2 + 1"),
        QStringLiteral("\tif (server_var(werbungrundenzaehler2) = 15) do"),
        QStringLiteral("\t {"),
        QStringLiteral("\t\tes_xset werbungrundenzaehler2 \"0\""),
        QStringLiteral(
            "\t\tes_delayed 40.0 es_msg #multi #green[Knuexeln]#lightgreen Knuexeln V1.6 by "
            "#greenBodo Pluemmelhuhn#lightgreen!"),
        QStringLiteral("\t }"),
        QStringLiteral("\tif (server_var(werbungrundenzaehler) == server_var(werbungbei)) do"),
        QStringLiteral("\t {"),
        QStringLiteral("\t\tes_delayed 30.0 es_msg #multi #green[Knuexeln]#lightgreen "
                       "server_var(werbungtext)"),
        QStringLiteral("\t\tes_math werbungrundenzaehler set 0"),
        QStringLiteral("\t\tes_math werbungrundenzaehler2 set 0"),
        QStringLiteral("\t }"),
        QStringLiteral("\tes_xset begrenzung 0"),
        QStringLiteral(" }"),
        QString(),
        QStringLiteral("event player_say"),
        QStringLiteral(" {"),
        QStringLiteral("\tes_setinfo wuerfelwill 0"),
        QStringLiteral("\tes_setinfo wuerfel2 0"),
        QStringLiteral("\tes_xsetinfo playername 0"),
        QString(),
        QStringLiteral("\tif (event_var(text) == server_var(wuerfelbefehl)) do"),
        QStringLiteral("\t {"),
        QString(),
        QStringLiteral("\t\tif (event_var(es_steamid) in server_var(begrenzung)) do"),
        QStringLiteral("\t\t {"),
        QStringLiteral(
            "\t\t\tes_tell event_var(userid) #multi #green[Knuexeln] #lightgreenDu darfst nur "
            "einmal pro Runde knÃ¼xeln!"),
        QStringLiteral("\t\t }"),
        QStringLiteral("\t\telse do"),
        QStringLiteral("\t\t {"),
        QStringLiteral("\t\t\tes getplayerinfo usertot event_var(userid) isdead"),
        QString(),
        QStringLiteral("\t\t\tif (server_var(usertot) == 1) do"),
        QStringLiteral("\t\t\t {"),
        QStringLiteral(
            "\t\t\t\tes_tell event_var(userid) #multi #green[Knuexeln] #lightgreenDu bist tot! "
            "Keine Zahl wÃ¼rde dich wiederbeleben!"),
        QStringLiteral("\t\t\t }"),
        QStringLiteral("\t\t\telse do"),
        QStringLiteral("\t\t\t {"),
        QStringLiteral("\t\t\t\tes_getplayername playername event_var(userid)"),
    });
}

// Rolls wuerfel2, a second die apart from the real result in wuerfelwill. Text11 chooses its
// made-up result by it, so this piece has to come before Text11. It is rolled on every throw,
// disguised or not; the announcement itself appears in mode 1 only.
QString Text4()
{
    // Ends the roll line, which so far stops at the number of options.
    return zeilenfolge({
        QString(),
        QStringLiteral("\t\t\t\tes_rand wuerfel2 1 3"),
        QStringLiteral("\t\t\t\tif (server_var(anzeigemodus) = 1) then es_msg #multi #green FÃ¼r "
                       "server_var(playername) #lightgreenrollt jetzt der Wuerfel#default..."),
    });
}

// Supplies both bodies for the if that tarntest ends with "do". The first runs for a disguised
// option and shows a made-up number and event; the else shows the real number from wuerfelwill.
// Mode 3 drops the number in both. With wuerfel2 at 2, mode 1 shows "5" and then the message about
// Drogen, mode 3 the message alone.
QString Text11()
{
    // The pairs 1 and 2, 2 and 5, 3 and 6 (wuerfel2 and the number shown) and their messages stand
    // again in Text11Sicher; change both places together, or the two scripts give different
    // results.
    return zeilenfolge({
        QString(),
        QStringLiteral("\t\t\t\t {"),
        QStringLiteral(
            "\t\t\t\t\tif (server_var(anzeigemodus) != 3) then if (server_var(wuerfel2) == 1) "
            "then es_msg #multi #green server_var(playername) #lightgreendein Wuerfel "
            "rollte#green 2"),
        QStringLiteral("\t\t\t\t\tif (server_var(wuerfel2) == 1) then es_msg #multi #green "
                       "server_var(playername) #lightgreen wurde ein paar mal #greengeslappt!"),
        QString(),
        QStringLiteral(
            "\t\t\t\t\tif (server_var(anzeigemodus) != 3) then if (server_var(wuerfel2) == 2) "
            "then es_msg #multi #green server_var(playername) #lightgreendein Wuerfel "
            "rollte#green 5"),
        QStringLiteral(
            "\t\t\t\t\tif (server_var(wuerfel2) == 2) then es_msg #multi #green "
            "server_var(playername) #lightgreen wurde auf #greenDrogen #lightgreengesetzt!"),
        QString(),
        QStringLiteral(
            "\t\t\t\t\tif (server_var(anzeigemodus) != 3) then if (server_var(wuerfel2) == 3) "
            "then es_msg #multi #green server_var(playername) #lightgreendein Wuerfel "
            "rollte#green 6"),
        QStringLiteral("\t\t\t\t\tif (server_var(wuerfel2) == 3) then es_msg #multi #green "
                       "server_var(playername) #lightgreen wurden 75Hp #greenabgezogen!"),
        QStringLiteral("\t\t\t\t }"),
        QStringLiteral("\t\t\t\telse do"),
        QStringLiteral("\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\tif (server_var(anzeigemodus) != 3) then es_msg #multi #green "
                       "server_var(playername) #lightgreendein Wuerfel rollte#green "
                       "server_var(wuerfelwill)"),
        QStringLiteral("\t\t\t\t }"),
    });
}

// Same die, same condition and same message as Text4, with the command in a block of its own.
// ausSkript tells the two forms apart by this announcement, so its text must stay different from
// Text4's.
QString Text4Sicher()
{
    return zeilenfolge({
        QString(),
        QStringLiteral("\t\t\t\tes_rand wuerfel2 1 3"),
        QStringLiteral("\t\t\t\tif (server_var(anzeigemodus) = 1) do"),
        QStringLiteral("\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\tes_msg #multi #green FÃ¼r server_var(playername) "
                       "#lightgreenrollt jetzt der Wuerfel#default..."),
        QStringLiteral("\t\t\t\t }"),
    });
}

// One of the disguise's made-up results in the safe script: the number unless the mode is 3,
// the message always.
static QStringList vorgetaeuscht(const QString &wuerfel2, const QString &zahl,
                                 const QString &meldung)
{
    // Used twice below: nested inside the mode test for the number, and again outside it for the
    // message, so that mode 3 silences only the number.
    const QString gewuerfelt =
        QStringLiteral("if (server_var(wuerfel2) == ") + wuerfel2 + QStringLiteral(") do");
    const QString name = QStringLiteral("es_msg #multi #green server_var(playername) ");
    return {
        QStringLiteral("\t\t\t\t\tif (server_var(anzeigemodus) != 3) do"),
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\t") + gewuerfelt,
        QStringLiteral("\t\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\t\t") + name +
            QStringLiteral("#lightgreendein Wuerfel rollte#green ") + zahl,
        QStringLiteral("\t\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t\t }"),
        QStringLiteral("\t\t\t\t\t") + gewuerfelt,
        QStringLiteral("\t\t\t\t\t {"),
        QStringLiteral("\t\t\t\t\t\t") + name + meldung,
        QStringLiteral("\t\t\t\t\t }"),
    };
}

// Builds the same two branches as Text11. Each call of vorgetaeuscht passes the value of wuerfel2,
// the number shown for it and the message; the empty entries between the calls keep the three
// results apart by a blank line.
QString Text11Sicher()
{
    return zeilenfolge(
        QStringList{QString(), QStringLiteral("\t\t\t\t {")} +
        vorgetaeuscht(QStringLiteral("1"), QStringLiteral("2"),
                      QStringLiteral("#lightgreen wurde ein paar mal #greengeslappt!")) +
        QStringList{QString()} +
        vorgetaeuscht(QStringLiteral("2"), QStringLiteral("5"),
                      QStringLiteral("#lightgreen wurde auf #greenDrogen #lightgreengesetzt!")) +
        QStringList{QString()} +
        vorgetaeuscht(QStringLiteral("3"), QStringLiteral("6"),
                      QStringLiteral("#lightgreen wurden 75Hp #greenabgezogen!")) +
        QStringList{
            QStringLiteral("\t\t\t\t }"),
            QStringLiteral("\t\t\t\telse do"),
            QStringLiteral("\t\t\t\t {"),
            QStringLiteral("\t\t\t\t\tif (server_var(anzeigemodus) != 3) do"),
            QStringLiteral("\t\t\t\t\t {"),
            QStringLiteral("\t\t\t\t\t\tes_msg #multi #green server_var(playername) "
                           "#lightgreendein Wuerfel rollte#green server_var(wuerfelwill)"),
            QStringLiteral("\t\t\t\t\t }"),
            QStringLiteral("\t\t\t\t }"),
        });
}

// Adds the player's Steam ID to begrenzung, then closes the four blocks Text9 left open, innermost
// first. The es_format line stands before the first brace, inside the branch for living players,
// so an attempt while dead does not use up the round's roll.
QString Text13()
{
    // "%1 %2" joins the old list and the new ID with a blank: "0" becomes "0 ID1", then "0 ID1
    // ID2". Text9 looks for the player's ID in this text.
    return zeilenfolge({
        QString(),
        QStringLiteral("\t\t\t\tes_format begrenzung \"%1 %2\" server_var(begrenzung) "
                       "event_var(es_steamid)"),
        QStringLiteral("\t\t\t }"),
        QStringLiteral("\t\t }"),
        QStringLiteral("\t }"),
        QStringLiteral(" }"),
    });
}

} // namespace fragmente
