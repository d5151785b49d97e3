/*
 * Checks the hints that simulator::hinweise() gives for a set of Einstellungen, first as plain
 * texts and then against what the model shows in a trial. The helpers at the top build settings
 * that differ from the start values in one field and spell out the expected German sentences, so a
 * reworded hint is changed in one place for both tables. felder(), optionen() and mehrere()
 * compare hints only. modell() and befehlGekuerzt() also generate the script from the same
 * settings, run it through ablauf::lauf() and compare the chat line by line. The expected texts
 * quote line numbers of the generated script, so moving lines in that script means changing them
 * here too.
 */
#include "ablauf.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "simulator/hinweise.h"
#include "simulator/probewurf.h"

#include <QTest>

using namespace simulator;

namespace
{

// Names the field a table row changes, so that one column can address four different members of
// Einstellungen. A new value needs its own case in mit(); without one, mit() returns the start
// values unchanged and the row tests nothing.
enum class Feld { Befehl, WerbeText, WerbeRunden, AnzeigeModus };

// Starts from the start values and replaces a single field. As the start values give no hint
// themselves, which the first row of felder_data() checks, whatever hint appears comes from the
// changed field.
Einstellungen mit(Feld feld, const QString &wert)
{
    Einstellungen e = Einstellungen::startwerte();
    switch (feld) {
    case Feld::Befehl:
        e.Befehl = wert;
        break;
    case Feld::WerbeText:
        e.WerbeText = wert;
        break;
    case Feld::WerbeRunden:
        e.WerbeRunden = wert;
        break;
    case Feld::AnzeigeModus:
        e.AnzeigeModus = wert;
        break;
    }
    return e;
}

// The one place where the tests ask for hints, so all of them pass the same skriptbytes. It also
// keeps the function within reach of modell(), where a local list named hinweise hides it.
QStringList pruefen(const Einstellungen &e)
{
    return hinweise(e, skriptbytes);
}

// Both texts go into one arg() call, which fills the two places in a single pass: a "%2" inside
// the command would stay as it is and not be taken for the second place.
QString untippbar(const QString &befehl, const QString &gelesen)
{
    return QStringLiteral("Den Befehl „%1“ kann kein Spieler eintippen: Der Server liest ihn als "
                          "„%2“.")
        .arg(befehl, gelesen);
}
QString unklar(const QString &befehl)
{
    return QStringLiteral("Ob ein Spieler mit dem Befehl „%1“ würfeln kann, kann das Modell nicht "
                          "sagen: Unbekannt: Nicht lesbar: if (%1 == %1) (Zeile 55)")
        .arg(befehl);
}
// Two statements in one hint: how a roll looks, and what the model could not read on the way. Both
// tables expect it for an empty mode, so it is kept here once.
const QString leererModus = QStringLiteral(
    "Mit dem Anzeigemodus „“ zeigt der Server einen Wurf wie mit Modus 2. Was das Modell dabei "
    "nicht lesen kann: Unbekannt: Nicht gesetzt: server_var(anzeigemodus) (Zeile 75)");
// Takes the text as it is left after cutting and decoding, not the field's value: the caller works
// out by hand what remains.
QString werbung(const QString &gelesen)
{
    return QStringLiteral("Die Spieler lesen den Werbetext als „%1“.").arg(gelesen);
}
// The 60 is fixed in the sentence: an interval of 61 gets this hint although the advert would show
// one round later. modell_data() has a loop variable of the same name and therefore calls this
// function as ::nie.
QString nie(const QString &wert)
{
    return QStringLiteral("Mit den Werberunden „%1“ zeigt der Server die Werbung in den ersten 60 "
                          "Runden nie.")
        .arg(wert);
}
// The two arg() calls run one after the other, so the second also searches the inserted value. A
// value with a place marker such as "%1" in it would take the mode number in the wrong place; the
// values used here have none.
QString wieModus(const QString &wert, int modus)
{
    return QStringLiteral("Mit dem Anzeigemodus „%1“ zeigt der Server einen Wurf wie mit Modus %2.")
        .arg(wert)
        .arg(modus);
}

} // namespace

// Qt Test calls the private slots as test functions and runs a slot ending in _data first, to fill
// the table for the slot of the same name without that ending.
class TestHinweise : public QObject
{
    Q_OBJECT

private slots:
    void felder_data();
    void felder();
    void optionen();
    void mehrere();
    void modell_data();
    void modell();
    void befehlGekuerzt();
};

// One row for each field value, with the complete list of hints expected for it. Rows without a
// hint matter as much as the others: they pin down which odd-looking values must not raise a false
// alarm.
void TestHinweise::felder_data()
{
    QTest::addColumn<Feld>("feld");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QStringList>("erwartet");

    // Expects an empty list, so any hint at all fails the row.
    const auto ohne = [](const char *name, Feld feld, const QString &wert) {
        QTest::newRow(name) << feld << wert << QStringList();
    };
    // Expects exactly this one hint; a second one for the same value fails the row too.
    const auto mitHinweis = [](const char *name, Feld feld, const QString &wert,
                               const QString &hinweis) {
        QTest::newRow(name) << feld << wert << QStringList{hinweis};
    };

    // Sets the command to the value it already has, which leaves the start settings untouched. The
    // other rows rely on this one: if it fails, their hints can no longer be put down to the
    // changed field.
    ohne("Startwerte", Feld::Befehl, Einstellungen::startwerte().Befehl);
    // U+00C3 and U+00BC are the two UTF-8 bytes of "ü", C3 and BC, written as one character each.
    // As a pair they form a readable letter, so no hint is due; the rows further down show what
    // happens to either form of half or unconverted letter.
    ohne("umgewandeltes ü am Ende", Feld::Befehl, QStringLiteral("!wuerfel\u00C3\u00BC"));
    // The quote ends the server's text: players can type what is left.
    mitHinweis("Anführungszeichen im Befehl", Feld::Befehl, QStringLiteral("!kn\"x"),
               QStringLiteral("Der Server liest den Befehl als „!kn“: Die Spieler müssen „!kn“ "
                              "eintippen, nicht „!kn\"x“."));
    // The server holds the whole text in its quotes, and what the expansion puts into the
    // comparison is not split again.
    ohne("// im Befehl", Feld::Befehl, QStringLiteral("!a//b"));
    ohne("; im Befehl", Feld::Befehl, QStringLiteral("!a;b"));
    // A blank makes more words on the left of "==": how the server compares them, the model
    // cannot tell.
    mitHinweis("Leerzeichen im Befehl", Feld::Befehl, QStringLiteral("!kn xeln"),
               unklar(QStringLiteral("!kn xeln")));
    // A tab separates words just as a blank does, so it leads to the same hint.
    mitHinweis("Tab im Befehl", Feld::Befehl, QStringLiteral("!kn\txeln"),
               unklar(QStringLiteral("!kn\txeln")));
    // The empty field has a sentence of its own. The next row also leaves the server with an empty
    // text, but there the field holds something, so that hint names both the field's value and
    // what is read.
    mitHinweis("leerer Befehl", Feld::Befehl, QString(),
               QStringLiteral("Der Befehl ist leer: Niemand kann würfeln."));
    // The quote ends the text before anything is in it.
    mitHinweis("Anführungszeichen vorn", Feld::Befehl, QStringLiteral("\"!kn"),
               untippbar(QStringLiteral("\"!kn"), QString()));
    // Nobody can type U+FFFD.
    mitHinweis("ü mitten im Befehl", Feld::Befehl, QStringLiteral("!w\u00FCrfeln"),
               untippbar(QStringLiteral("!w\u00FCrfeln"), QStringLiteral("!w\uFFFDrfeln")));
    // C3 alone opens a two-byte UTF-8 sequence that "x" cannot continue. The byte is read as
    // U+FFFD and the "x" after it survives.
    mitHinweis("Ã ohne ¼", Feld::Befehl, QStringLiteral("!kn\u00C3xeln"),
               untippbar(QStringLiteral("!kn\u00C3xeln"), QStringLiteral("!kn\uFFFDxeln")));
    // The place in the word makes no difference: a single U+00FC at the end is lost just as in the
    // middle.
    mitHinweis("ü am Ende, nicht umgewandelt", Feld::Befehl, QStringLiteral("!w\u00FC"),
               untippbar(QStringLiteral("!w\u00FC"), QStringLiteral("!w\uFFFD")));

    // Blanks, which make a command unreadable for the model, are harmless here: the advert is
    // shown and not compared with anything.
    ohne("Leerzeichen im Werbetext", Feld::WerbeText, QStringLiteral("Viel Erfolg beim Spiel"));
    ohne("Farben im Werbetext", Feld::WerbeText, QStringLiteral("#greenViel #defaultErfolg"));
    // The text ends at the first quote, and the blank before it is dropped as well: "Sag " becomes
    // "Sag".
    mitHinweis("Anführungszeichen im Werbetext", Feld::WerbeText, QStringLiteral("Sag \"hi\""),
               werbung(QStringLiteral("Sag")));
    // "//" starts a comment inside the advert, unlike in the command, so a web address is cut
    // after "http:".
    mitHinweis("Adresse im Werbetext", Feld::WerbeText, QStringLiteral("Mehr auf http://x.de"),
               werbung(QStringLiteral("Mehr auf http:")));
    // "//" has cut the line before the ";" could split it: one hint, not two.
    mitHinweis("; nach //", Feld::WerbeText, QStringLiteral("x//y;z"),
               werbung(QStringLiteral("x")));
    // An unconverted "ß" becomes U+FFFD; the advert still shows, so the hint quotes the damaged
    // text.
    mitHinweis("ß im Werbetext", Feld::WerbeText, QStringLiteral("Viel Spa\u00DF"),
               werbung(QStringLiteral("Viel Spa\uFFFD")));
    // Five letters outside ASCII give five U+FFFD, one for each, but still a single hint with the
    // whole text.
    mitHinweis("mehrere Umlaute", Feld::WerbeText,
               QStringLiteral("Gr\u00FC\u00DFe, \u00C4rger, s\u00FC\u00DF"),
               werbung(QStringLiteral("Gr\uFFFD\uFFFDe, \uFFFDrger, s\uFFFD\uFFFD")));

    // Spellings that count as a whole number from 1 to 60: "07", "+3", "7.0" and a blank on either
    // side all pass, and 60 is the last good value before 61 in the next list. "7.0" is accepted
    // while "7.5" is not. The row name must be built inside the call, since the buffer behind
    // qPrintable() lasts only until the end of that statement.
    for (const char *gut : {"1", "7", "20", "07", "+3", "7.0", " 1", "1 ", " 7", "45", "60"})
        ohne(qPrintable(QStringLiteral("Werberunden „%1“").arg(QString::fromLatin1(gut))),
             Feld::WerbeRunden, QString::fromLatin1(gut));
    // Off, or later than the rounds a map has: the advert does not show.
    for (const char *schlecht : {"0", "-1", "-2", "61", "100", "7.5", "abc", "", "1,5"})
        mitHinweis(
            qPrintable(QStringLiteral("Werberunden „%1“").arg(QString::fromLatin1(schlecht))),
            Feld::WerbeRunden, QString::fromLatin1(schlecht), nie(QString::fromLatin1(schlecht)));
    // The server reads the first word only.
    mitHinweis("Werberunden „7 8“", Feld::WerbeRunden, QStringLiteral("7 8"),
               QStringLiteral("Mit den Werberunden „7 8“ zeigt der Server die Werbung alle 7 "
                              "Runden."));

    // As with the rounds, "1.0" and blanks around the digit do not disturb the number.
    for (const char *gut : {"1", "2", "3", "1.0", "1 ", " 3"})
        ohne(qPrintable(QStringLiteral("Anzeigemodus „%1“").arg(QString::fromLatin1(gut))),
             Feld::AnzeigeModus, QString::fromLatin1(gut));
    // Neither "= 1" nor "!= 3" holds for them as for 2.
    for (const char *wie2 : {"0", "4", "eins"})
        mitHinweis(qPrintable(QStringLiteral("Anzeigemodus „%1“").arg(QString::fromLatin1(wie2))),
                   Feld::AnzeigeModus, QString::fromLatin1(wie2),
                   wieModus(QString::fromLatin1(wie2), 2));
    // The variable stays unset: what players see is mode 2's, beside what the model cannot
    // read.
    mitHinweis("Anzeigemodus leer", Feld::AnzeigeModus, QString(), leererModus);
}

// The names and types in QFETCH must match the columns of felder_data(). Comparing whole lists
// checks number, order and wording of the hints together.
void TestHinweise::felder()
{
    QFETCH(Feld, feld);
    QFETCH(QString, wert);
    QFETCH(QStringList, erwartet);
    QCOMPARE(pruefen(mit(feld, wert)), erwartet);
}

// Options are counted from 1, the list from 0: the -1 at index 1 gives "Option 2", the one at
// index 4 gives "Option 5". The 0 at the front is a real action and raises no hint; only -1 stands
// for none.
void TestHinweise::optionen()
{
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen = {0, -1, 5, 26, -1};
    QCOMPARE(pruefen(e), (QStringList{QStringLiteral("Option 2 hat keine Aktion."),
                                      QStringLiteral("Option 5 hat keine Aktion.")}));
}

// All five fields are wrong at once, and each must still give its hint: an unreadable command must
// not keep the later fields from being checked.
void TestHinweise::mehrere()
{
    // In the order of the fields.
    Einstellungen e = Einstellungen::startwerte();
    e.Befehl = QStringLiteral("!a b");
    e.WerbeText = QStringLiteral("x//y;z");
    // With this interval the advert never appears, yet the hint about its cut text is expected all
    // the same.
    e.WerbeRunden = QStringLiteral("x");
    e.AnzeigeModus = QStringLiteral("9");
    // A list with a single entry: index 0 is reported as option 1.
    e.Aktionen = {-1};
    QCOMPARE(pruefen(e), (QStringList{unklar(QStringLiteral("!a b")), werbung(QStringLiteral("x")),
                                      nie(QStringLiteral("x")), wieModus(QStringLiteral("9"), 2),
                                      QStringLiteral("Option 1 hat keine Aktion.")}));
}

// Each row holds the settings, the hints expected for them, a trial in the short notation of
// ablauf.h and the full output of that trial. A hint that claims something the run does not show,
// or a run that goes wrong without a hint, therefore stands out within one row.
void TestHinweise::modell_data()
{
    // Each hint against a run of the model on the same settings: the reason for the hint, or
    // for none, seen in play. The die always draws its lowest number.
    QTest::addColumn<Einstellungen>("einstellungen");
    QTest::addColumn<QStringList>("hinweise");
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QStringList>("lauf"); // what the run shows, the load included

    // Comes from loading the script, before the first "R", hence round 0. The U+FFFD belongs to
    // the expected text; the credit line further down spells the same name with "ue".
    const QString geladen = QStringLiteral(
        "Runde 0, 0 s: Chat: [Knuexeln] Knuexeln V1.6 by Bodo Pl\uFFFDmmelhuhn geladen...");
    // The four lines of a complete roll of 1, starting with the player's own chat line. They fit
    // only the step "Spieler=1" with the start values for display mode and actions, as the number
    // and the blank are written into the text.
    const auto wurf = [](const QString &befehl) {
        return QStringList{
            QStringLiteral("Runde 1, 0 s: Chat: Spieler :  ") + befehl,
            QStringLiteral("Runde 1, 0 s: Chat:  Für Spieler rollt jetzt der Wuerfel..."),
            QStringLiteral("Runde 1, 0 s: Chat:  Spieler dein Wuerfel rollte 1"),
            QStringLiteral("Runde 1, 0 s: Chat:  Spieler  hat eine Niete gewürfelt!")};
    };
    // With an interval of 1 the advert is already due in round 1, so a trial of one round is
    // enough. The step "+40" carries it past the 30 s at which the advert appears.
    const auto werbungJedeRunde = [](const QString &text) {
        Einstellungen e = mit(Feld::WerbeText, text);
        e.WerbeRunden = QStringLiteral("1");
        return e;
    };
    // The credit line comes 40 s into its round, ten seconds after an advert would, so in a round
    // that has both it is listed second.
    const auto abspann = [](int runde) {
        return QStringLiteral("Runde %1, 40 s: Chat: [Knuexeln] Knuexeln V1.6 by Bodo "
                              "Pluemmelhuhn!")
            .arg(runde);
    };
    // The credit rounds among the first 60. The trial for "7 8" stops at round 14 and so expects
    // none of them.
    const QStringList abspaenne = {abspann(15), abspann(30), abspann(45), abspann(60)};

    // Everything from the first quote on is lost, including the "bitte" behind the closing one,
    // and the chat shows exactly the text that the hint quotes.
    QTest::newRow("Anführungszeichen kürzt die Werbung")
        << werbungJedeRunde(QStringLiteral("Sag \"hi\" bitte"))
        << QStringList{werbung(QStringLiteral("Sag"))} << QStringLiteral("R,+40")
        << QStringList{geladen, QStringLiteral("Runde 1, 30 s: Chat: [Knuexeln]  Sag")};
    // The advert is cut in the chat at the same place as in the hint, and nothing of the address
    // after "//" runs as a command.
    QTest::newRow("// kürzt die Werbung")
        << werbungJedeRunde(QStringLiteral("auf http://x.de"))
        << QStringList{werbung(QStringLiteral("auf http:"))} << QStringLiteral("R,+40")
        << QStringList{geladen, QStringLiteral("Runde 1, 30 s: Chat: [Knuexeln]  auf http:")};
    // The delayed text is split when it runs: the rest of the advert runs with it, at 30 s.
    QTest::newRow("Semikolon: say in der Werbung")
        << werbungJedeRunde(QStringLiteral("eins; say zwei"))
        << QStringList{werbung(QStringLiteral("eins")),
                       QStringLiteral("Der Werbetext lässt den Server auch das tun: Chat: (nach "
                                      "30 s) Console: zwei")}
        << QStringLiteral("R,+40")
        << QStringList{geladen, QStringLiteral("Runde 1, 30 s: Chat: [Knuexeln]  eins"),
                       QStringLiteral("Runde 1, 30 s: Chat: Console: zwei")};
    // The part after ";" runs as a command of its own, and one the model does not know is
    // reported, not dropped. The hint has to name the delay as "(nach 30 s)"; in the run the same
    // delay shows as the time at the start of the line.
    QTest::newRow("Semikolon: unbekannter Befehl in der Werbung")
        << werbungJedeRunde(QStringLiteral("Hallo; quit"))
        << QStringList{werbung(QStringLiteral("Hallo")),
                       QStringLiteral("Der Werbetext lässt den Server auch das tun: Unbekannt: "
                                      "(nach 30 s) Befehl unbekannt: quit (Zeile 42)")}
        << QStringLiteral("R,+40")
        << QStringList{
               geladen, QStringLiteral("Runde 1, 30 s: Chat: [Knuexeln]  Hallo"),
               QStringLiteral("Runde 1, 30 s: Unbekannt: Befehl unbekannt: quit (Zeile 42)")};

    // The chat line arrives, but the comparison cannot be read and no roll follows. That is why
    // the hint speaks of not knowing and does not say that the command fails.
    QTest::newRow("Leerzeichen im Befehl")
        << mit(Feld::Befehl, QStringLiteral("!w x")) << QStringList{unklar(QStringLiteral("!w x"))}
        << QStringLiteral("R,Spieler=1")
        << QStringList{geladen, QStringLiteral("Runde 1, 0 s: Chat: Spieler :  !w x"),
                       QStringLiteral(
                           "Runde 1, 0 s: Unbekannt: Nicht lesbar: if (!w x == !w x) (Zeile 55)")};
    // A whole roll follows the typed command, which is the reason for the empty list of hints: ";"
    // splits the advert, but not the command.
    QTest::newRow("; im Befehl") << mit(Feld::Befehl, QStringLiteral("!a;b")) << QStringList{}
                                 << QStringLiteral("R,Spieler=1")
                                 << QStringList{geladen} + wurf(QStringLiteral("!a;b"));
    // The same holds for "//": the roll runs to its end, so nothing was cut.
    QTest::newRow("// im Befehl") << mit(Feld::Befehl, QStringLiteral("!a//b")) << QStringList{}
                                  << QStringLiteral("R,Spieler=1")
                                  << QStringList{geladen} + wurf(QStringLiteral("!a//b"));
    // The player types "ü", the server holds U+FFFD: the command never matches.
    QTest::newRow("ü mitten im Befehl")
        << mit(Feld::Befehl, QStringLiteral("!w\u00FCrfeln"))
        << QStringList{untippbar(QStringLiteral("!w\u00FCrfeln"), QStringLiteral("!w\uFFFDrfeln"))}
        << QStringLiteral("R,Spieler=1")
        << QStringList{geladen, QStringLiteral("Runde 1, 0 s: Chat: Spieler :  !würfeln")};

    // Nobody sends an empty chat line; the trial's player who does is not read.
    QTest::newRow("leerer Befehl")
        << mit(Feld::Befehl, QString())
        << QStringList{QStringLiteral("Der Befehl ist leer: Niemand kann würfeln.")}
        << QStringLiteral("R,Spieler=1")
        << QStringList{geladen, QStringLiteral("Runde 1, 0 s: Chat: Spieler :  "),
                       QStringLiteral("Runde 1, 0 s: Unbekannt: Nicht lesbar: if ( == ) (Zeile "
                                      "55)")};
    // Only roll 2 lacks an action. The trial rolls exactly that number, and the run stops after
    // the line with the result; no line for an action follows.
    Einstellungen ohneAktion = Einstellungen::startwerte();
    ohneAktion.Aktionen = {0, -1};
    QTest::newRow("Option ohne Aktion")
        << ohneAktion << QStringList{QStringLiteral("Option 2 hat keine Aktion.")}
        << QStringLiteral("R,Spieler=2")
        << QStringList{
               geladen, QStringLiteral("Runde 1, 0 s: Chat: Spieler :  !knüxeln"),
               QStringLiteral("Runde 1, 0 s: Chat:  Für Spieler rollt jetzt der Wuerfel..."),
               QStringLiteral("Runde 1, 0 s: Chat:  Spieler dein Wuerfel rollte 2")};

    QTest::newRow("Anzeigemodus leer")
        << mit(Feld::AnzeigeModus, QString()) << QStringList{leererModus}
        << QStringLiteral("R,Spieler=1")
        << QStringList{
               QStringLiteral("Runde 0, 0 s: Unbekannt: Nicht lesbar: es_xset anzeigemodus (Zeile "
                              "19)"),
               geladen,
               QStringLiteral("Runde 1, 0 s: Chat: Spieler :  !knüxeln"),
               QStringLiteral("Runde 1, 0 s: Unbekannt: Nicht gesetzt: server_var(anzeigemodus) "
                              "(Zeile 75)"),
               QStringLiteral("Runde 1, 0 s: Unbekannt: Nicht gesetzt: server_var(anzeigemodus) "
                              "(Zeile 91)"),
               QStringLiteral("Runde 1, 0 s: Chat:  Spieler dein Wuerfel rollte 1"),
               QStringLiteral("Runde 1, 0 s: Chat:  Spieler  hat eine Niete gewürfelt!")};
    // The value can be set and compared here, so no "Unbekannt" line appears. The three chat lines
    // are the same as with the empty mode, which supports the "wie mit Modus 2" in both hints.
    QTest::newRow("Anzeigemodus nicht lesbar")
        << mit(Feld::AnzeigeModus, QStringLiteral("x"))
        << QStringList{wieModus(QStringLiteral("x"), 2)} << QStringLiteral("R,Spieler=1")
        << QStringList{geladen, QStringLiteral("Runde 1, 0 s: Chat: Spieler :  !knüxeln"),
                       QStringLiteral("Runde 1, 0 s: Chat:  Spieler dein Wuerfel rollte 1"),
                       QStringLiteral("Runde 1, 0 s: Chat:  Spieler  hat eine Niete gewürfelt!")};

    // The credit line comes every 15 rounds without an advert; the advert never in 60 rounds.
    for (const char *nie : {"-1", "0", "100"})
        QTest::addRow("Werberunden %s", nie)
            << mit(Feld::WerbeRunden, QString::fromLatin1(nie))
            << QStringList{::nie(QString::fromLatin1(nie))} << QStringLiteral("R60")
            << QStringList{geladen} + abspaenne;
    // Goes one round past the 60 to show the limit: the four credit lines come first, then the
    // advert in round 61. The hint is right about the first 60 rounds without claiming that the
    // interval never works.
    QTest::newRow("Werberunden 61")
        << mit(Feld::WerbeRunden, QStringLiteral("61")) << QStringList{nie(QStringLiteral("61"))}
        << QStringLiteral("R61")
        << QStringList{geladen} + abspaenne +
               QStringList{QStringLiteral("Runde 61, 30 s: Chat: [Knuexeln]  Gib !knüxeln ein, um "
                                          "einen Würfel rollen zu lassen!")};
    // The server reads the first word only.
    QTest::newRow("Werberunden 7 8")
        << mit(Feld::WerbeRunden, QStringLiteral("7 8"))
        << QStringList{QStringLiteral("Mit den Werberunden „7 8“ zeigt der Server die Werbung alle "
                                      "7 Runden.")}
        << QStringLiteral("R14")
        << QStringList{geladen,
                       QStringLiteral("Runde 7, 30 s: Chat: [Knuexeln]  Gib !knüxeln ein, um "
                                      "einen Würfel rollen zu lassen!"),
                       QStringLiteral("Runde 14, 30 s: Chat: [Knuexeln]  Gib !knüxeln ein, um "
                                      "einen Würfel rollen zu lassen!")};
    // In round 60 both counters are due.
    QTest::newRow("Werberunden 60")
        << mit(Feld::WerbeRunden, QStringLiteral("60")) << QStringList{} << QStringLiteral("R60")
        << QStringList{geladen,
                       abspann(15),
                       abspann(30),
                       abspann(45),
                       QStringLiteral("Runde 60, 30 s: Chat: [Knuexeln]  Gib !knüxeln ein, um "
                                      "einen Würfel rollen zu lassen!"),
                       abspann(60)};
}

// The fetched names hide functions: hinweise, schritte and lauf are local lists or texts here, so
// the hints come through pruefen() and the run is called as ablauf::lauf.
void TestHinweise::modell()
{
    QFETCH(Einstellungen, einstellungen);
    QFETCH(QStringList, hinweise);
    QFETCH(QString, schritte);
    QFETCH(QStringList, lauf);
    // QCOMPARE leaves the function when it fails, so a wrong hint is reported before the run is
    // looked at.
    QCOMPARE(pruefen(einstellungen), hinweise);
    // If no script comes back, an empty one is run, and the comparison below has to show the
    // difference; no missing value is accessed.
    const QByteArray skript = skriptdatei(skripterstellen(einstellungen)).value_or(QByteArray());
    // The player types the field's value as entered, not as the server reads it. The case where
    // the two differ and the shorter one is typed needs befehlGekuerzt().
    QCOMPARE(ablauf::lauf(skript, einstellungen.Befehl, schritte), lauf);
}

// Runs one script twice with different typed commands, which the table of modell_data() cannot
// express, since modell() takes the command from the settings.
void TestHinweise::befehlGekuerzt()
{
    // The hint names what players must type; typed so, the server lets them roll, typed as in
    // the field, it cannot read the comparison.
    const Einstellungen e = mit(Feld::Befehl, QStringLiteral("!kn\"x"));
    QCOMPARE(pruefen(e), QStringList{QStringLiteral("Der Server liest den Befehl als „!kn“: Die "
                                                    "Spieler müssen „!kn“ eintippen, nicht "
                                                    "„!kn\"x“.")});
    const QByteArray skript = skriptdatei(skripterstellen(e)).value_or(QByteArray());
    const QString r1 = QStringLiteral("Runde 1, 0 s: ");
    // mid(1) drops the load line, leaving only round 1 to compare.
    QCOMPARE(ablauf::lauf(skript, QStringLiteral("!kn"), QStringLiteral("R,Spieler=1")).mid(1),
             (QStringList{r1 + QStringLiteral("Chat: Spieler :  !kn"),
                          r1 + QStringLiteral("Chat:  Für Spieler rollt jetzt der Wuerfel..."),
                          r1 + QStringLiteral("Chat:  Spieler dein Wuerfel rollte 1"),
                          r1 + QStringLiteral("Chat:  Spieler  hat eine Niete gewürfelt!")}));
    // The script is the same as above; only the left side of the comparison changes, to the text
    // with the quote in it.
    QCOMPARE(ablauf::lauf(skript, e.Befehl, QStringLiteral("R,Spieler=1")).mid(1),
             (QStringList{r1 + QStringLiteral("Chat: Spieler :  !kn\"x"),
                          r1 + QStringLiteral("Unbekannt: Nicht lesbar: if (!kn\"x == !kn) (Zeile "
                                              "55)")}));
}

// Starts the tests with a core application only, as nothing here needs a window. The class with
// Q_OBJECT is declared in this source file, so its moc output has to be included below.
QTEST_GUILESS_MAIN(TestHinweise)
#include "tst_hinweise.moc"
