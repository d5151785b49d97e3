/*
 * Feeds small scripts to a Spielserver and compares the events it returns, mostly as the printed
 * lines that ausgabezeile makes of them. The table-driven tests go through laden, which loads a
 * script and then lets the delayed commands run out; the others keep their server, to read
 * variables back or to let players speak. Each test run builds a new Spielserver, so no variable
 * carries over from one row to the next. Expected lists are compared whole, so an extra, missing
 * or reordered event fails a row.
 */
#include "simulator/ausgabe.h"
#include "simulator/spielserver.h"

#include <QTest>

using namespace simulator;

namespace
{

QStringList zeilen(const QList<Ereignis> &ereignisse)
{
    QStringList liste;
    for (const Ereignis &e : ereignisse)
        liste << ausgabezeile(e);
    return liste;
}

// A script whose "block load" holds the given lines, from line 3 on.
QByteArray ladeblock(const QStringList &rumpf)
{
    return (QStringLiteral("block load\r\n{\r\n") + rumpf.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n}\r\n"))
        .toUtf8();
}

// What loading the script shows, the delayed lines included as the clock runs on.
QStringList laden(const QByteArray &skript)
{
    // The dice function returns its lower bound, which makes every roll predictable: es_rand w 4 9
    // gives 4.
    Spielserver server([](qint64 von, qint64) { return von; });
    // Kept in a statement of its own: C++ does not fix which operand of + is evaluated first, and
    // nachlaufen must come after the script has been loaded.
    const QList<Ereignis> sofort = server.laden(skript);
    return zeilen(sofort + server.nachlaufen());
}

} // namespace

class TestSkriptsprache : public QObject
{
    Q_OBJECT

private slots:
    void befehle_data();
    void befehle();
    void vergleiche_data();
    void vergleiche();
    void ersetzen();
    void aufbau_data();
    void aufbau();
    void bytes();
    void spieler();
};

void TestSkriptsprache::befehle_data()
{
    QTest::addColumn<QStringList>("rumpf");
    QTest::addColumn<QStringList>("erwartet");

    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    // Without #multi as the first word, "#green" is ordinary text. With it the marks are cut out
    // even where they touch the next word, so "#greenhallo #defaultdu" shows as "hallo du".
    QTest::newRow("Farbmarken nur nach #multi")
        << QStringList{s("es_msg #green hallo"), s("es_msg #multi #greenhallo #defaultdu")}
        << QStringList{s("Chat: #green hallo"), s("Chat: hallo du")};
    QTest::newRow("unbekannter Befehl")
        << QStringList{s("kick alle")}
        << QStringList{s("Unbekannt: Befehl unbekannt: kick alle (Zeile 3)")};
    // es_xset by itself would store the text "server_var(a)" in b. es expands the line first, so b
    // becomes 1 and the if holds.
    QTest::newRow("es erweitert, dann läuft der Befehl")
        << QStringList{s("es_xset a 1"), s("es es_xset b server_var(a)"),
                       s("if (server_var(b) == 1) then es_msg ja")}
        << QStringList{s("Chat: ja")};
    // Both outer conditions hold, so the inner ones decide: 2 == 3 keeps "nein" back, 2 == 2 lets
    // "ja" through.
    QTest::newRow("then geschachtelt")
        << QStringList{s("if (1 == 1) then if (2 == 3) then es_msg nein"),
                       s("if (1 == 1) then if (2 == 2) then es_msg ja")}
        << QStringList{s("Chat: ja")};
    QTest::newRow("Semikolon trennt") << QStringList{s("es_msg eins; es_msg zwei")}
                                      << QStringList{s("Chat: eins"), s("Chat: zwei")};
    // The line is split before it is expanded: what a variable puts in stays whole.
    QTest::newRow("Semikolon aus einer Variablen")
        << QStringList{s("es_xset x \"a;kick alle\""), s("es_msg server_var(x)")}
        << QStringList{s("Chat: a;kick alle")};
    QTest::newRow("Kommentar aus einer Variablen")
        << QStringList{s("es_xset x \"http://x.de\""), s("es_msg server_var(x)")}
        << QStringList{s("Chat: http://x.de")};
    // The false condition governs just the part before the semicolon; "es_msg doch" is a command
    // of its own and runs regardless.
    QTest::newRow("Semikolon in der Zeile trennt vor dem if")
        << QStringList{s("if (1 == 2) then es_msg nein; es_msg doch")}
        << QStringList{s("Chat: doch")};
    // if expands its whole line, then the es_ command after then expands it again; es alone
    // expands once.
    QTest::newRow("if then erweitert zweimal")
        << QStringList{s("es_xset a \"server_var(b)\""),
                       s("es_xset b 8"),
                       s("if (1 = 1) then es_msg server_var(a)"),
                       s("es_msg server_var(a)"),
                       s("if (1 = 1) then es_xset c server_var(a)"),
                       s("es_msg server_var(c)")}
        << QStringList{s("Chat: 8"), s("Chat: server_var(b)"), s("Chat: server_var(b)")};
    // Whether the rest after then, or after es, is read as a console line once more after the
    // expansion, and so split at a ";" or cut at a "//" that the expansion put in, no source
    // says: the model runs none of it. A separator in quotes of the script's own splits nothing
    // (es_msg shows its text as it stands, quotes and all).
    QTest::newRow("Semikolon aus einer Variablen nach then")
        << QStringList{s("es_xset x \"a;kick alle\""), s("if (1 = 1) then es_xmsg server_var(x)")}
        << QStringList{
               s("Unbekannt: Ob der Server „es_xmsg a;kick alle“ am „;“ noch einmal trennt, "
                 "kann das Modell nicht sagen. (Zeile 4)")};
    QTest::newRow("Kommentar aus einer Variablen nach es")
        << QStringList{s("es_xset x \"http://x.de\""), s("es es_xmsg server_var(x)")}
        << QStringList{s("Unbekannt: Ob der Server „es_xmsg http://x.de“ am „//“ noch einmal "
                         "trennt, kann das Modell nicht sagen. (Zeile 4)")};
    QTest::newRow("Semikolon in Anführungszeichen nach then")
        << QStringList{s("if (1 = 1) then es_msg \"a;b\""), s("es es_msg \"c//d\"")}
        << QStringList{s("Chat: \"a;b\""), s("Chat: \"c//d\"")};
    // The variable nie is unset, yet the list stays empty: a command held back by its condition
    // must not produce the "Nicht gesetzt" notice that a running es_msg would.
    QTest::newRow("if, dessen Befehl nicht läuft, meldet nichts daraus")
        << QStringList{s("if (1 = 2) then es_msg server_var(nie)")} << QStringList{};
    QTest::newRow("say") << QStringList{s("say Hallo Welt")}
                         << QStringList{s("Chat: Console: Hallo Welt")};
    // The delayed text is a console line when its time comes: split then, each part then.
    QTest::newRow("es_delayed: der Text wird beim Ausführen getrennt")
        << QStringList{s("es_xset t \"eins; say zwei\""), s("es_delayed 3 es_msg server_var(t)"),
                       s("es_msg jetzt")}
        << QStringList{s("Chat: jetzt"), s("Chat: (nach 3 s) eins"),
                       s("Chat: (nach 3 s) Console: zwei")};
    // "vorher" is postponed second but due first. The two commands due at 2 s must keep their
    // order, so ordering by time alone is not enough.
    QTest::newRow("es_delayed: gleiche Zeit in der Reihenfolge des Aufschiebens")
        << QStringList{s("es_delayed 2 es_msg erst"), s("es_delayed 1 es_msg vorher"),
                       s("es_delayed 2 es_msg dann")}
        << QStringList{s("Chat: (nach 1 s) vorher"), s("Chat: (nach 2 s) erst"),
                       s("Chat: (nach 2 s) dann")};
    QTest::newRow("Kommentar am Ende")
        << QStringList{s("es_msg hallo // welt")} << QStringList{s("Chat: hallo")};
    // Delays may be fractions. The script writes 2.5 with a point, the printed line shows it with
    // a comma.
    QTest::newRow("es_delayed nach Verzögerung geordnet")
        << QStringList{s("es_delayed 5 es_msg später"), s("es_msg jetzt"),
                       s("es_delayed 2.5 es_msg früher")}
        << QStringList{s("Chat: jetzt"), s("Chat: (nach 2,5 s) früher"),
                       s("Chat: (nach 5 s) später")};
    // The value goes into the text when es_delayed is read, while a is still 1; setting a to 2
    // afterwards changes nothing.
    QTest::newRow("es_delayed erweitert sofort")
        << QStringList{s("es_xset a 1"), s("es_delayed 1 es_msg server_var(a)"), s("es_xset a 2")}
        << QStringList{s("Chat: (nach 1 s) 1")};
    // When the delayed es_msg runs, it is an es_ command like any other: it expands what the
    // first expansion left, here the text that a stood for.
    QTest::newRow("es_delayed erweitert auch beim Ausführen")
        << QStringList{s("es_xsetinfo a \"server_var(b)\""), s("es_delayed 1 es_msg server_var(a)"),
                       s("es_xset b 8")}
        << QStringList{s("Chat: (nach 1 s) 8")};
    // An unset variable does not stop the command: the notice comes first, then es_msg shows the
    // reference as it was written.
    QTest::newRow("Variable nicht gesetzt")
        << QStringList{s("es_msg server_var(nie)")}
        << QStringList{s("Unbekannt: Nicht gesetzt: server_var(nie) (Zeile 3)"),
                       s("Chat: server_var(nie)")};
    // A missing value is reported rather than taken as an empty one, and the message drops the
    // trailing space.
    QTest::newRow("es_xset ohne Wert")
        << QStringList{s("es_xset anzeigemodus ")}
        << QStringList{s("Unbekannt: Nicht lesbar: es_xset anzeigemodus (Zeile 3)")};
    // z goes from 7 to 10 to 9. The format counts its arguments from 1, so %2 is that 9 and %1 is
    // the "a", which gives "9-a".
    QTest::newRow("Rechnen und Formatieren")
        << QStringList{s("es_xset z 7"), s("es_math z + 3"), s("es_math z - 1"),
                       s("es_format f \"%2-%1\" a server_var(z)"), s("es_msg server_var(f)")}
        << QStringList{s("Chat: 9-a")};
    // A variable's value keeps the decimal point, unlike the delay in a printed line.
    QTest::newRow("Rechnen mit Dezimalzahl")
        << QStringList{s("es_xset z 1.5"), s("es_math z + 1"), s("es_msg server_var(z)")}
        << QStringList{s("Chat: 2.5")};
    QTest::newRow("Rechnen mit Text")
        << QStringList{s("es_xset z abc"), s("es_math z + 1")}
        << QStringList{s("Unbekannt: Nicht lesbar: es_math z + 1 (Zeile 4)")};
    // The dice function used here would return 3 without complaint, so reversed bounds have to be
    // caught by the command itself.
    QTest::newRow("Würfel mit Grenzen verkehrt")
        << QStringList{s("es_rand w 3 1")}
        << QStringList{s("Unbekannt: Nicht lesbar: es_rand w 3 1 (Zeile 3)")};
    QTest::newRow("Würfel") << QStringList{s("es_rand w 4 9"), s("es_msg server_var(w)")}
                            << QStringList{s("Chat: 4")};
}

void TestSkriptsprache::befehle()
{
    QFETCH(QStringList, rumpf);
    QFETCH(QStringList, erwartet);
    QCOMPARE(laden(ladeblock(rumpf)), erwartet);
}

void TestSkriptsprache::vergleiche_data()
{
    QTest::addColumn<QString>("bedingung");
    QTest::addColumn<QString>("erwartet"); // the chat line, or "?" for an unreadable condition

    // Two numbers compare by value, not by spelling: 1 equals 1.0, and in the next row 7 equals
    // 07.
    QTest::newRow("Zahlen gleich") << "1 == 1.0"
                                   << "ja";
    QTest::newRow("= wie ==") << "7 = 07"
                              << "ja";
    QTest::newRow("Text gleich") << "abc == abc"
                                 << "ja";
    QTest::newRow("Text mit Großbuchstaben") << "abc == ABC"
                                             << "nein";
    QTest::newRow("Zahl und Text") << "1 == a"
                                   << "nein";
    QTest::newRow("!= Text") << "a != b"
                             << "ja";
    QTest::newRow("!= Zahlen") << "2 != 2.0"
                               << "nein";
    QTest::newRow("in") << "b in abc"
                        << "ja";
    QTest::newRow("nicht in") << "x in abc"
                              << "nein";
    // "in" looks for a piece of text, so a bare 1 would be found inside 10. With its brackets,
    // "[1]" matches neither "[10]" nor "[11]".
    QTest::newRow("Klammern trennen 1 von 10") << "[1] in 0[10][11]"
                                               << "nein";
    QTest::newRow("Klammern finden 1") << "[1] in 0[1]"
                                       << "ja";
    // Everything after "in" up to the closing parenthesis counts as the right side, spaces
    // included.
    QTest::newRow("rechts mehrere Wörter") << "S2 in 0 S1 S2"
                                           << "ja";
    QTest::newRow("in Anführungszeichen") << "\"a b\" == \"a b\""
                                          << "ja";
    // The left side must be a single word unless it is quoted, as in the row above; otherwise the
    // condition is unreadable, not false.
    QTest::newRow("links mehrere Wörter") << "a b == a b"
                                          << "?";
    QTest::newRow("anderer Operator") << "a < b"
                                      << "?";
}

void TestSkriptsprache::vergleiche()
{
    QFETCH(QString, bedingung);
    QFETCH(QString, erwartet);
    // Both branches print something, so a false condition shows as "nein" and cannot be mistaken
    // for an if that never ran. The tabs and spaces before the braces also require that
    // indentation is ignored.
    const QStringList zeilen = laden(ladeblock(
        {QStringLiteral("\tif (%1) do").arg(bedingung), QStringLiteral("\t {"),
         QStringLiteral("\t\tes_msg ja"), QStringLiteral("\t }"), QStringLiteral("\telse do"),
         QStringLiteral("\t {"), QStringLiteral("\t\tes_msg nein"), QStringLiteral("\t }")}));
    // An unreadable condition runs neither branch: the notice must be the sole event.
    if (erwartet == QLatin1String("?"))
        QCOMPARE(zeilen,
                 QStringList{
                     QStringLiteral("Unbekannt: Nicht lesbar: if (%1) (Zeile 3)").arg(bedingung)});
    else
        QCOMPARE(zeilen, QStringList{QStringLiteral("Chat: ") + erwartet});
}

void TestSkriptsprache::ersetzen()
{
    // es_ commands expand, es_x commands take their words as they stand.
    Spielserver server;
    // None of these commands shows an event when it succeeds, hence the empty list; the results
    // are read from the variables below.
    QCOMPARE(zeilen(server.laden(
                 ladeblock({QStringLiteral("es_xset a 1"), QStringLiteral("es_set b server_var(a)"),
                            QStringLiteral("es_xset c server_var(a)"),
                            QStringLiteral("es_xsetinfo d server_var(a)"),
                            QStringLiteral("es_setinfo e \"[server_var(a)]\""),
                            QStringLiteral("es_xset f \"ab\"cd\"")}))),
             QStringList());
    QCOMPARE(server.variable(QStringLiteral("b")), QStringLiteral("1"));
    QCOMPARE(server.variable(QStringLiteral("c")), QStringLiteral("server_var(a)"));
    QCOMPARE(server.variable(QStringLiteral("d")), QStringLiteral("server_var(a)"));
    // Quotes do not prevent expansion, and the reference is found in the middle of a word:
    // "[server_var(a)]" becomes "[1]".
    QCOMPARE(server.variable(QStringLiteral("e")), QStringLiteral("[1]"));
    // The quoted word ends at the second quote.
    QCOMPARE(server.variable(QStringLiteral("f")), QStringLiteral("ab"));
    // An unset variable yields no value at all, which differs from one set to empty text.
    QCOMPARE(server.variable(QStringLiteral("nie")), std::nullopt);
}

void TestSkriptsprache::aufbau_data()
{
    QTest::addColumn<QByteArray>("skript");
    QTest::addColumn<QStringList>("erwartet");

    QTest::newRow("Block ohne Ende")
        << QByteArray("block load\r\n{\r\nes_msg a\r\n")
        << QStringList{
               QStringLiteral("Unbekannt: Block ohne schließende Klammer: block load (Zeile 1)"),
               QStringLiteral("Chat: a")};
    QTest::newRow("Zeile außerhalb eines Blocks")
        << QByteArray("es_msg frei\r\nblock load\r\n{\r\n}\r\n")
        << QStringList{QStringLiteral("Unbekannt: Nicht lesbar: es_msg frei (Zeile 1)")};
    QTest::newRow("else ohne if")
        << QByteArray("block load\r\n{\r\nelse do\r\n{\r\n}\r\n}\r\n")
        << QStringList{QStringLiteral("Unbekannt: Nicht lesbar: else do (Zeile 3)"),
                       QStringLiteral("Unbekannt: Nicht lesbar: { (Zeile 4)"),
                       QStringLiteral("Unbekannt: Nicht lesbar: } (Zeile 6)")};
    // Just the if line is rejected; reading goes on with the next line, so es_msg a runs as a
    // plain command of the block.
    QTest::newRow("if do ohne Klammer")
        << QByteArray("block load\r\n{\r\nif (1 == 1) do\r\nes_msg a\r\n}\r\n")
        << QStringList{QStringLiteral("Unbekannt: Nicht lesbar: if (1 == 1) do (Zeile 3)"),
                       QStringLiteral("Chat: a")};
    // Other blocks and events are read but never started by the model's three moments.
    QTest::newRow("anderer Block")
        << QByteArray("block andere\r\n{\r\nes_msg nie\r\n}\r\nevent player_death\r\n{\r\nes_msg "
                      "nie\r\n}\r\n")
        << QStringList{};
    // Neither blank lines nor a comment may part the if from its brace or the closing brace from
    // its else. As 1 == 2 is false, "b" proves that the else was still matched.
    QTest::newRow("Leerzeilen und Kommentare zwischen if und Klammer")
        << QByteArray("block load\r\n{\r\nif (1 == 2) do\r\n\r\n// x\r\n{\r\nes_msg a\r\n}\r\n\r\n"
                      "else do\r\n{\r\nes_msg b\r\n}\r\n}\r\n")
        << QStringList{QStringLiteral("Chat: b")};
}

void TestSkriptsprache::aufbau()
{
    QFETCH(QByteArray, skript);
    QFETCH(QStringList, erwartet);
    QCOMPARE(laden(skript), erwartet);
}

// A hex escape in C++ swallows each hex digit that follows it, so a backslash or a space comes
// after each byte here.
void TestSkriptsprache::bytes()
{
    // Lines end at CR LF; the bytes are UTF-8, a lone Windows-1252 byte shows as U+FFFD.
    QCOMPARE(laden("block load\r\n{\r\nes_msg gr\xFC\xDF \xC3\xBC\r\n}\r\n"),
             QStringList{QStringLiteral("Chat: gr\uFFFD\uFFFD \u00FC")});
}

void TestSkriptsprache::spieler()
{
    const QByteArray skript = "event player_say\r\n{\r\n"
                              "es_tell event_var(userid) #multi #lightgreenDu: event_var(text)\r\n"
                              "es_getplayername n event_var(userid)\r\n"
                              "es getplayerinfo t event_var(userid) isdead\r\n"
                              "es_menu 5 event_var(userid) \"a\\nb\"\r\n"
                              "es_tell 99 hallo\r\n"
                              "es_msg event_var(es_steamid)\r\n"
                              "}\r\n";
    Spielserver server;
    // Loading shows nothing, since the event's commands wait until a player speaks through sagen.
    QCOMPARE(zeilen(server.laden(skript)), QStringList());
    // The second member marks the player as dead, which isdead later reports as 1 in t.
    const QList<Ereignis> e = server.sagen({QStringLiteral("Bodo P"), true}, QStringLiteral("hi"));
    QCOMPARE(zeilen(e),
             (QStringList{QStringLiteral("Privat: Du: hi"), QStringLiteral("Menü: a / b"),
                          QStringLiteral("Unbekannt: Kein Spieler mit der userid „99“ (Zeile 7)"),
                          QStringLiteral("Chat: STEAM_0:1:433571")}));
    QCOMPARE(e[0].spieler, QStringLiteral("Bodo P"));
    // The colour mark leaves the text and becomes the colour of its section.
    QCOMPARE(e[0].abschnitte, (QList<Abschnitt>{{QStringLiteral("Du: hi"), Farbe::Hellgruen}}));
    // The event keeps the real line break; the " / " appears just in the printed line. The menu's
    // first argument, 5, ends up as its duration.
    QCOMPARE(e[1].text, QStringLiteral("a\nb"));
    QCOMPARE(e[1].dauer, 5.0);
    QCOMPARE(server.variable(QStringLiteral("n")), QStringLiteral("Bodo P"));
    QCOMPARE(server.variable(QStringLiteral("t")), QStringLiteral("1"));

    // A second player gets the next userid; the first keeps theirs.
    QCOMPARE(zeilen(server.sagen({QStringLiteral("Zweiter"), false}, QString())).last(),
             QStringLiteral("Chat: STEAM_0:0:4571422"));
    // Each sagen runs the event again and overwrites t, now with the living second player's 0.
    QCOMPARE(server.variable(QStringLiteral("t")), QStringLiteral("0"));
    // Bodo P speaks again, this time alive, and still has the first SteamID: the change of state
    // does not make him a new player.
    QCOMPARE(zeilen(server.sagen({QStringLiteral("Bodo P"), false}, QString())).last(),
             QStringLiteral("Chat: STEAM_0:1:433571"));
}

QTEST_GUILESS_MAIN(TestSkriptsprache)
#include "tst_skriptsprache.moc"
