/*
 * Runs the command line program with --proberunden and compares what it prints, line by line, with
 * what the script should show in a game. Each table row gives the arguments, and ablauf() or
 * falscherAufruf() starts the program through starten() and checks exit code, error output and
 * standard output. Valid calls must end with code 0 and an empty error output, wrong ones with
 * code 2 and an empty standard output. The helpers niete() and abgewiesen() build the groups of
 * lines that recur in the expected output, so a row reads as a sequence of rolls and refusals.
 * Rows that need their own settings write them to a backup file in a temporary directory first.
 */
#include "clilauf.h"
#include "testdateien.h"

#include <QTemporaryDir>
#include <QTest>

// knuexeln-cli --proberunden: several players over several rounds on the game clock.
namespace
{

using clilauf::Lauf;
using clilauf::starten;

// Output that ends in a line feed splits into its lines plus one empty string, and only that last
// one is dropped: "a\nb\n" gives a and b. An empty line in the middle or a second one at the end
// stays and makes the comparison fail. Empty output gives an empty list.
QStringList zeilen(const QByteArray &aus)
{
    QStringList liste = QString::fromUtf8(aus).split(QLatin1Char('\n'));
    if (!liste.isEmpty() && liste.last().isEmpty())
        liste.removeLast();
    return liste;
}

// Expected first in every row of ablauf_data(). It belongs to round 0 because the script loads
// before the first R step starts round 1. The replacement character is part of the expected text.
const QString geladen = QStringLiteral(
    "Runde 0, 0 s: Chat: [Knuexeln] Knuexeln V1.6 by Bodo Pl\uFFFDmmelhuhn geladen...");

// What a roll of the Niete shows in mode 1, the player's own line first.
QStringList niete(const QString &wer, const QString &zeit = QStringLiteral("Runde 1, 0 s"))
{
    // The two-argument arg() fills both places in one pass, so a name that itself holds a place
    // marker would not be filled in again. The doubled and leading blanks are part of the expected
    // output and must stay.
    return {QStringLiteral("%1: Chat: %2 :  !knüxeln").arg(zeit, wer),
            QStringLiteral("%1: Chat:  Für %2 rollt jetzt der Wuerfel...").arg(zeit, wer),
            QStringLiteral("%1: Chat:  %2 dein Wuerfel rollte 1").arg(zeit, wer),
            QStringLiteral("%1: Chat:  %2  hat eine Niete gewürfelt!").arg(zeit, wer)};
}

// A refused player still shows his command in the public chat; only the answer is private. The
// hint that a refusal was wrong is not included, so rows that expect it add it themselves after
// these two lines.
QStringList abgewiesen(const QString &wer, const QString &zeit = QStringLiteral("Runde 1, 0 s"))
{
    return {QStringLiteral("%1: Chat: %2 :  !knüxeln").arg(zeit, wer),
            QStringLiteral("%1: Privat an %2: [Knuexeln] Du darfst nur einmal pro Runde knüxeln!")
                .arg(zeit, wer)};
}

} // namespace

// Qt Test pairs each test with the function of the same name plus _data and runs it once for each
// row.
class TestProberunden : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row, not just once. If the directory could not be created, the row fails
    // here instead of later with a misleading message from the program.
    void init() { QVERIFY(m_dir.isValid()); }
    void ablauf_data();
    void ablauf();
    void falscherAufruf_data();
    void falscherAufruf();

private:
    // All rows share the one file name, so a row must write its backup right before its own run. A
    // failed write gives an empty path.
    QString backup(const QByteArray &inhalt)
    {
        const QString pfad = m_dir.filePath(QStringLiteral("b.wbu"));
        return testdateien::schreiben(pfad, inhalt) ? pfad : QString();
    }

    // Lives as long as the test object, so the directory and the backup in it outlast the program
    // run that reads them and are removed at the end.
    QTemporaryDir m_dir;
};

// The steps of a run are joined by commas: R starts a round, +3 lets three seconds pass, Bodo=1
// rolls a 1, Udo=tot lets a player die. The seconds in the output count from the start of the
// round. In the row "Uhr" the roll comes at second 3, so the noclip ends at 3 + 5 = 8. The steps
// of round 1 add up to only 13 seconds, yet its advert is expected at second 30, before round 2:
// what is still pending runs out first, and the same holds after the last step.
void TestProberunden::ablauf_data()
{
    QTest::addColumn<QByteArray>("inhalt"); // the backup; empty: the start-up settings
    QTest::addColumn<QStringList>("argumente");
    // The whole output in order, except for the row "Menü an", which lists only its first two
    // lines; ablauf() checks the other three.
    QTest::addColumn<QStringList>("erwartet");

    const QString r1 = QStringLiteral("Runde 1, 0 s");
    // The hint that follows a wrong refusal; %1 takes the name of the player turned away.
    const QString nochNicht = QStringLiteral(
        "Hinweis: %1 wird abgewiesen, obwohl er in dieser Runde noch nicht gewürfelt hat.");

    // Udo's SteamID STEAM_0:1:1234 is part of Bodo's STEAM_0:1:12345: "in" compares text.
    const QStringList teilIds = {QStringLiteral("--steamid"),
                                 QStringLiteral("Bodo=STEAM_0:1:12345"),
                                 QStringLiteral("--steamid"), QStringLiteral("Udo=STEAM_0:1:1234")};
    // The order of the rolls matters. Bodo's longer ID has to be remembered first, so that Udo's
    // shorter one is found inside it. Rolled the other way round, the longer ID would not be found
    // in the shorter one and nobody would be refused.
    QTest::newRow("kürzere SteamID abgewiesen")
        << QByteArray() << QStringList{QStringLiteral("R,Bodo=1,Udo=1")} + teilIds
        << QStringList{geladen} + niete(QStringLiteral("Bodo")) +
               abgewiesen(QStringLiteral("Udo")) +
               QStringList{r1 + QStringLiteral(": ") + nochNicht.arg(QStringLiteral("Udo"))};
    // Dead, Udo is turned away as one who rolled, not as a dead one: the hint as for the living.
    QTest::newRow("kürzere SteamID, tot abgewiesen")
        << QByteArray() << QStringList{QStringLiteral("R,Bodo=1,Udo=tot,Udo=1")} + teilIds
        << QStringList{geladen} + niete(QStringLiteral("Bodo")) +
               QStringList{
                   r1 + QStringLiteral(": Server: Udo stirbt"),
                   r1 + QStringLiteral(": Unbekannt: Udo ist tot: Wer „Udo :  !knüxeln“ im Chat "
                                       "liest, weiß das Modell nicht"),
                   r1 + QStringLiteral(": Privat an Udo: [Knuexeln] Du darfst nur einmal pro "
                                       "Runde knüxeln!"),
                   r1 + QStringLiteral(": ") + nochNicht.arg(QStringLiteral("Udo"))};
    // The model's own SteamIDs: none inside another, so all ten roll.
    QStringList zehn;
    QStringList zehnMal;
    // Builds steps and expectation side by side: S1=1 to S10=1 on one side, ten groups of four
    // lines on the other. A single wrong refusal would replace four lines by two and a hint, and
    // so shift all that follow.
    for (int n = 1; n <= 10; ++n) {
        zehn << QStringLiteral("S%1=1").arg(n);
        zehnMal += niete(QStringLiteral("S%1").arg(n));
    }
    QTest::newRow("zehn Spieler mit eigenen SteamIDs")
        << QByteArray() << QStringList{QStringLiteral("R,") + zehn.join(QLatin1Char(','))}
        << QStringList{geladen} + zehnMal;
    // es_format keeps "%1 %2" of the expanded list: only the first roller is remembered, so B
    // rolls again; A, remembered, is refused as he should be.
    QTest::newRow("zweiter Wurf durchgelassen")
        << QByteArray()
        << QStringList{QStringLiteral("R,A=1,B=1,B=1,A=1"), QStringLiteral("--steamid"),
                       QStringLiteral("A=STEAM_0:0:11"), QStringLiteral("--steamid"),
                       QStringLiteral("B=STEAM_0:0:22")}
        << QStringList{geladen} + niete(QStringLiteral("A")) + niete(QStringLiteral("B")) +
               niete(QStringLiteral("B")) +
               QStringList{r1 + QStringLiteral(": Hinweis: B würfelt ein weiteres Mal in dieser "
                                               "Runde, und das Skript lässt es zu, obwohl jeder "
                                               "nur einmal pro Runde würfeln darf.")} +
               abgewiesen(QStringLiteral("A"));
    // The next round forgets who rolled.
    QTest::newRow("neue Runde") << QByteArray() << QStringList{QStringLiteral("R,Bodo=1,R,Bodo=?")}
                                << QStringList{geladen} + niete(QStringLiteral("Bodo")) +
                                       niete(QStringLiteral("Bodo"),
                                             QStringLiteral("Runde 2, 0 s"));
    // The noclip of option 1 ends 5 s after the roll, the advert comes 30 s after the start:
    // each at its second, in time order, between what players do.
    QTest::newRow("Uhr")
        << QByteArray("[Aktionen]023\r\n[AnzeigeModus]3\r\n[WerbeRunden]1\r\n")
        << QStringList{QStringLiteral("R,+3,Bodo=1,+10,R")}
        << QStringList{
               geladen,
               QStringLiteral("Runde 1, 3 s: Chat: Bodo :  !knüxeln"),
               QStringLiteral("Runde 1, 3 s: Server: Bodo kann durch Wände gehen (noclip)"),
               QStringLiteral("Runde 1, 3 s: Chat:  Bodo  wird fuer 5Sek. in noclip mode gesetzt!"),
               QStringLiteral("Runde 1, 8 s: Server: Bodo kann nicht mehr durch Wände gehen"),
               QStringLiteral("Runde 1, 30 s: Chat: [Knuexeln]  Gib !knüxeln ein, um einen Würfel "
                              "rollen zu lassen!"),
               QStringLiteral("Runde 2, 30 s: Chat: [Knuexeln]  Gib !knüxeln ein, um einen Würfel "
                              "rollen zu lassen!")};
    // On the safe script the name is expanded once, everywhere: it shows as typed.
    QTest::newRow("sicheres Skript")
        << QByteArray()
        << QStringList{QStringLiteral("R,event_var(text)=1"), QStringLiteral("--sicheres-skript")}
        << QStringList{geladen} + niete(QStringLiteral("event_var(text)"));
    // A command nobody can type gets no answer: no roll, but no refusal either.
    QTest::newRow("Befehl passt nie")
        << QByteArray("[Befehl]!w\xFCrfeln\r\n") << QStringList{QStringLiteral("R,Bodo=1")}
        << QStringList{geladen, r1 + QStringLiteral(": Chat: Bodo :  !würfeln")};
    // What the model cannot read it names with the script's line.
    QTest::newRow("Befehl mit Leerzeichen")
        << QByteArray("[Befehl]!kn xeln\r\n") << QStringList{QStringLiteral("R,Bodo=1")}
        << QStringList{geladen, r1 + QStringLiteral(": Chat: Bodo :  !kn xeln"),
                       r1 + QStringLiteral(": Unbekannt: Nicht lesbar: if (!kn xeln == !kn xeln) "
                                           "(Zeile 55)")};
    // What only the roller sees names him.
    QTest::newRow("Menü an") << QByteArray("[Aktionen]001\r\n[AnzeigeModus]3\r\n")
                             << QStringList{QStringLiteral("R,Bodo=1")}
                             << QStringList{geladen,
                                            r1 + QStringLiteral(": Chat: Bodo :  !knüxeln")};
    // A slay kills until the next round starts; a dead player's refusal breaks no rule.
    QTest::newRow("Slay und tot")
        << QByteArray("[Aktionen]007\r\n[AnzeigeModus]3\r\n")
        << QStringList{QStringLiteral("R,Bodo=1,Bodo=1,R,Udo=tot,Udo=1")}
        << QStringList{
               geladen,
               QStringLiteral("Runde 1, 0 s: Chat: Bodo :  !knüxeln"),
               QStringLiteral("Runde 1, 0 s: Server: Bodo wird getötet"),
               QStringLiteral("Runde 1, 0 s: Chat:  Bodo  wurde geslayt!"),
               QStringLiteral("Runde 1, 0 s: Unbekannt: Bodo ist tot: Wer „Bodo :  !knüxeln“ im "
                              "Chat liest, weiß das Modell nicht"),
               QStringLiteral("Runde 1, 0 s: Privat an Bodo: [Knuexeln] Du darfst nur einmal pro "
                              "Runde knüxeln!"),
               QStringLiteral("Runde 2, 0 s: Server: Udo stirbt"),
               QStringLiteral("Runde 2, 0 s: Unbekannt: Udo ist tot: Wer „Udo :  !knüxeln“ im "
                              "Chat liest, weiß das Modell nicht"),
               QStringLiteral("Runde 2, 0 s: Privat an Udo: [Knuexeln] Du bist tot! Keine Zahl "
                              "würde dich wiederbeleben!")};
}

// The backup path goes last, after all options. Without a backup the program gets no file at all,
// which is how a row asks for the start-up settings.
void TestProberunden::ablauf()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, erwartet);
    argumente.prepend(QStringLiteral("--proberunden"));
    if (!inhalt.isEmpty())
        argumente << backup(inhalt);
    const Lauf lauf = starten(argumente);
    // Compared before the exit code, so that a failing run shows the program's own message and not
    // just a number.
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.code, 0);
    QStringList aus = zeilen(lauf.aus);
    // The tag must match the row's name exactly. If the row were renamed only in the table, this
    // branch would be skipped and five printed lines compared with two expected ones.
    if (QByteArray(QTest::currentDataTag()) == "Menü an") {
        // The disguise's made-up result is random: the public line is one of three.
        QCOMPARE(aus.size(), 5);
        QVERIFY2(aus[2].startsWith(QStringLiteral("Runde 1, 0 s: Chat:  Bodo ")),
                 qPrintable(aus[2]));
        QCOMPARE(aus[3], QStringLiteral("Runde 1, 0 s: Server: Bodo bekommt eine Deagle"));
        QCOMPARE(aus[4], QStringLiteral("Runde 1, 0 s: Menü an Bodo: Psst! / Dein Wuerfel rollte "
                                        "1! / Dir wurde eine Deagle zugesteckt!"));
        // The three lines checked above are cut off, so the comparison after the branch works for
        // this row as for the others.
        aus = aus.mid(0, 2);
    }
    QCOMPARE(aus, erwartet);
}

// Each row names the one reason that the program must give; falscherAufruf() adds the text around
// it.
void TestProberunden::falscherAufruf_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("grund");
    const QString schritt = QStringLiteral("Unbekannter Schritt „%1“: Erlaubt sind R, +SEKUNDEN, "
                                           "NAME=ZAHL, NAME=? und NAME=tot.");
    // Only builds the first two arguments. Rows about other options append theirs with +, so
    // --proberunden comes first in those calls.
    const auto ablauf = [](const char *text) {
        return QStringList{QStringLiteral("--proberunden"), QString::fromUtf8(text)};
    };
    // An empty value is not the same as a missing one: this row passes an empty string and is told
    // what a run looks like, while "ohne Wert" passes nothing and is told that a value is needed.
    QTest::newRow("leer") << ablauf("")
                          << QStringLiteral("--proberunden braucht einen Ablauf, etwa "
                                            "R,Bodo=1,+30,R.");
    // Shows how strict the step syntax is: R must be a capital, a name must stand before the
    // equals sign, and numbers take no sign of their own, neither after the plus of a waiting step
    // nor after the equals sign.
    for (const char *falsch : {"X", "r", "Bodo=", "Bodo=x", "=1", "+", "+-3", "++3", "Bodo=+1"})
        QTest::newRow(falsch) << ablauf(falsch) << schritt.arg(QString::fromUtf8(falsch));
    // The empty piece between two commas counts as a step and is refused, not skipped. The message
    // quotes it as nothing between the quotation marks.
    QTest::newRow("leerer Schritt") << ablauf("R,,R") << schritt.arg(QString());
    // Well formed, so the step itself is not refused, but the number is checked against the
    // options of the settings. Without a backup there is one option, so 1 is the only number
    // allowed, and 0 below gets the same answer.
    QTest::newRow("Zahl zu groß") << ablauf("R,Bodo=2")
                                  << QStringLiteral(
                                         "Es gibt nur eine Option: Die Zahl muss 1 sein.");
    QTest::newRow("Zahl 0") << ablauf("Bodo=0")
                            << QStringLiteral("Es gibt nur eine Option: Die Zahl muss 1 sein.");
    QTest::newRow("ohne Wert") << QStringList{QStringLiteral("--proberunden")}
                               << QStringLiteral("--proberunden braucht genau einen Wert.");
    QTest::newRow("--steamid allein")
        << QStringList{QStringLiteral("--steamid"), QStringLiteral("A=1")}
        << QStringLiteral("--steamid gilt nur mit --proberunden.");
    QTest::newRow("--steamid ohne Wert") << ablauf("R") + QStringList{QStringLiteral("--steamid")}
                                         << QStringLiteral("--steamid braucht genau einen Wert.");
    const QString form =
        QStringLiteral("--steamid braucht NAME=ID, etwa --steamid Bodo=STEAM_0:1:1234.");
    // One case for each way to miss the form: no equals sign, no ID, no name, and a blank inside
    // the ID.
    for (const char *falsch : {"Bodo", "Bodo=", "=STEAM_0:0:1", "Bodo=STEAM 1"})
        QTest::addRow("--steamid %s", falsch)
            << ablauf("R") + QStringList{QStringLiteral("--steamid"), QString::fromUtf8(falsch)}
            << form;
    // The two IDs differ, and neither the first nor the last wins: the second mention of a name is
    // an error.
    QTest::newRow("--steamid zweimal für einen")
        << ablauf("R") + QStringList{QStringLiteral("--steamid"), QStringLiteral("A=1"),
                                     QStringLiteral("--steamid"), QStringLiteral("A=2")}
        << QStringLiteral("--steamid nennt A zweimal.");
    // The message names --probewurf first although the call has it second, so the order in the
    // text does not follow the call.
    QTest::newRow("mit --probewurf")
        << ablauf("R") + QStringList{QStringLiteral("--probewurf"), QStringLiteral("1")}
        << QStringLiteral("--probewurf und --proberunden passen nicht zusammen.");
    QTest::newRow("mit --pruefen") << ablauf("R") + QStringList{QStringLiteral("--pruefen")}
                                   << QStringLiteral("--proberunden und --pruefen passen nicht "
                                                     "zusammen.");
    QTest::newRow("mit -o") << ablauf("R") + QStringList{QStringLiteral("-o"), QStringLiteral(".")}
                            << QStringLiteral("--proberunden und -o passen nicht zusammen.");
}

// The error output is compared as a whole: program name, reason and the pointer to the help, with
// nothing before or after. Standard output must stay empty, so no part of a run is printed before
// the arguments have been found wrong.
void TestProberunden::falscherAufruf()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, grund);
    const Lauf lauf = starten(argumente);
    QCOMPARE(lauf.code, 2);
    QCOMPARE(lauf.aus, QByteArray());
    QCOMPARE(QString::fromUtf8(lauf.fehler),
             QStringLiteral("knuexeln-cli: %1\nMehr mit --help.\n").arg(grund));
}

// Starts the tests without a window system. The moc file has to be included below because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProberunden)
#include "tst_proberunden.moc"
