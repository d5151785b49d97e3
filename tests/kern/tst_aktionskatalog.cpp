/*
 * Checks the table of dice actions 0 to 26: the console lines an action yields, the name shown for
 * it in the picker, and the answers for numbers outside the table. eintrag holds the rules that go
 * for all 27 actions, while menunote, anzeigename and zeile pin exact text for chosen ones. bytes
 * sends the same lines through windows1252::encode to see which bytes come out. The slots share no
 * state, so each can be run alone.
 */
#include "kern/aktionskatalog.h"
#include "kern/windows1252.h"

#include <QTest>

// Qt Test pairs a slot with its table by name: eintrag runs once per row of eintrag_data. bytes
// has no table and runs once. A renamed slot needs its _data slot renamed too, or it runs without
// rows and its QFETCH fails.
class TestAktionskatalog : public QObject
{
    Q_OBJECT

private slots:
    void eintrag_data();
    void eintrag();
    void menunote_data();
    void menunote();
    void anzeigename_data();
    void anzeigename();
    void zeile_data();
    void zeile();
    void bytes();
    void unbekannteNummer_data();
    void unbekannteNummer();
};

void TestAktionskatalog::eintrag_data()
{
    // The column type, the streamed value and the type in QFETCH have to be the same, so k is
    // qint16 in all three places and not int.
    QTest::addColumn<qint16>("k");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("disguised");

    // Two lines are the rule, an effect and a message. Action 0 has the message alone, 13 and 23
    // need a second command, and 19 needs five before its message.
    for (qint16 k = 0; k < 27; ++k) {
        int anzahl = 2;
        if (k == 0)
            anzahl = 1;
        else if (k == 19)
            anzahl = 6;
        else if (k == 13 || k == 23)
            anzahl = 3;
        // Actions 1 to 6 hand over a weapon in secret, so their message goes to the player's menu
        // and not to the chat.
        QTest::addRow("%d", k) << k << anzahl << (k >= 1 && k <= 6);
    }
}

void TestAktionskatalog::eintrag()
{
    QFETCH(qint16, k);
    QFETCH(int, lines);
    QFETCH(bool, disguised);

    // The table in eintrag_data and the rows for unknown numbers have 27 written out. A new action
    // fails here first, and those places then have to follow.
    QCOMPARE(int(Aktionskatalog::anzahl), 27);
    QVERIFY(Aktionskatalog::gueltig(k));
    QCOMPARE(Aktionskatalog::getarnt(k), disguised);
    QVERIFY(!Aktionskatalog::anzeigename(k).isEmpty());

    // Option 3 stands for any option here; the number shows up only in the note of a disguised
    // action.
    const QStringList zeilen = Aktionskatalog::zeilen(k, 3);
    QCOMPARE(zeilen.size(), lines);
    for (const QString &zeile : zeilen) {
        QVERIFY(!zeile.isEmpty());
        // A CR or LF inside an entry would turn it into two lines while the size check above still
        // passed.
        QVERIFY(!zeile.contains(QLatin1Char('\r')) && !zeile.contains(QLatin1Char('\n')));
        QVERIFY(!zeile.startsWith(QLatin1Char(' ')) && !zeile.endsWith(QLatin1Char(' ')));
    }

    // Counts es_msg anywhere in a line, so a chat message wrapped in another command is found as
    // well.
    qsizetype chatzeilen = 0;
    for (const QString &zeile : zeilen)
        chatzeilen += zeile.contains(QStringLiteral("es_msg")) ? 1 : 0;
    if (disguised) {
        // The public chat must not learn what was handed over.
        QCOMPARE(chatzeilen, qsizetype(0));
        // The note has to be the last line, after the command that hands over the item.
        QVERIFY(zeilen.last().startsWith(QStringLiteral("es_menu 15 event_var(userid) \"")));
    } else {
        QCOMPARE(chatzeilen, qsizetype(1));
        // With exactly one chat line and that one last, the effect commands come before the
        // announcement.
        QVERIFY(zeilen.last().startsWith(QStringLiteral("es_msg #multi ")));
        // Only the menu note depends on the option number.
        QCOMPARE(Aktionskatalog::zeilen(k, 17), zeilen);
    }
}

void TestAktionskatalog::menunote_data()
{
    QTest::addColumn<qint16>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("note");

    // The doubled backslash in the source is a single backslash followed by n in the text. The
    // rows append the option number and the item.
    const QString anfang =
        QStringLiteral("es_menu 15 event_var(userid) \"Psst!\\nDein Wuerfel rollte ");
    QTest::newRow("1 in option 1")
        << qint16(1) << 1 << QStringLiteral("es_give event_var(userid) weapon_deagle")
        << anfang + QStringLiteral("1!\\nDir wurde eine Deagle zugesteckt!\"");
    // The note names the option, not the action: action 2 placed in option 9 says "rollte 9!".
    // Rows where the two differ catch a mix-up that the first row, with 1 for both, would let
    // through.
    QTest::newRow("2 in option 9")
        << qint16(2) << 9 << QStringLiteral("es_give event_var(userid) weapon_usp")
        << anfang + QStringLiteral("9!\\nDir wurde eine Usp zugesteckt!\"");
    QTest::newRow("3 in option 10")
        << qint16(3) << 10 << QStringLiteral("es_give event_var(userid) weapon_glock")
        << anfang + QStringLiteral("10!\\nDir wurde eine Glock zugesteckt!\"");
    QTest::newRow("4 in option 12")
        << qint16(4) << 12 << QStringLiteral("es_give event_var(userid) weapon_hegrenade")
        << anfang + QStringLiteral("12!\\nDir wurde eine HE-Granate zugesteckt!\"");
    QTest::newRow("5 in option 20")
        << qint16(5) << 20 << QStringLiteral("es_give event_var(userid) weapon_flashbang")
        << anfang + QStringLiteral("20!\\nDir wurde eine Blendgranate zugesteckt!\"");
    // Three digits show that the option number is neither padded nor cut.
    QTest::newRow("6 in option 105")
        << qint16(6) << 105 << QStringLiteral("es_give event_var(userid) weapon_smokegrenade")
        << anfang + QStringLiteral("105!\\nDir wurde eine Rauchgranate zugesteckt!\"");
}

void TestAktionskatalog::menunote()
{
    QFETCH(qint16, k);
    QFETCH(int, n);
    QFETCH(QString, first);
    QFETCH(QString, note);

    const QStringList zeilen = Aktionskatalog::zeilen(k, n);
    // Comparing the whole list fixes the count and the order too. The outer parentheses keep the
    // comma in the braces from splitting the macro's arguments.
    QCOMPARE(zeilen, (QStringList{first, note}));
    // "\n" is backslash and n for the menu, never a line break; one pair of quotes.
    QCOMPARE(zeilen[1].count(QLatin1Char('"')), 2);
    // One stands after "Psst!", the other after the rolled number.
    QCOMPARE(zeilen[1].count(QStringLiteral("\\n")), 2);
}

void TestAktionskatalog::anzeigename_data()
{
    QTest::addColumn<qint16>("k");
    QTest::addColumn<QString>("name");

    // Names are compared letter by letter, so uneven spacing such as "100 Sek." beside "10Sek." is
    // part of the expected value.
    QTest::newRow("0") << qint16(0) << QStringLiteral("Niete!");
    QTest::newRow("2") << qint16(2) << QStringLiteral("Dem Spieler eine USP geben.");
    QTest::newRow("4") << qint16(4) << QStringLiteral("Dem Spieler eine HE Granate geben.");
    QTest::newRow("11") << qint16(11) << QStringLiteral("Den Spieler auf Drogen setzten.");
    QTest::newRow("12") << qint16(12) << QStringLiteral("Dem Spieler für 100 Sek. Alc einflößen.");
    QTest::newRow("15") << qint16(15) << QStringLiteral("Des Spielers Bildschirm eklig färben.");
    QTest::newRow("16") << qint16(16) << QStringLiteral("Den Spieler anbrennen für 10Sek.");
    QTest::newRow("18") << qint16(18) << QStringLiteral("Den Spieler anbrennen für 30Sek.");
    QTest::newRow("23") << qint16(23) << QStringLiteral("Dem Spieler für 5Sek. noclip geben.");
    QTest::newRow("26") << qint16(26) << QStringLiteral("Dem Spieler 75 Hp mehr geben.");
}

void TestAktionskatalog::anzeigename()
{
    QFETCH(qint16, k);
    QFETCH(QString, name);
    QCOMPARE(Aktionskatalog::anzeigename(k), name);
}

// The spots where a copy of the table most easily goes wrong: graded values in their direction,
// capitals after "est_", blanks around the sign, and the one chat line without a full stop.
void TestAktionskatalog::zeile_data()
{
    QTest::addColumn<qint16>("k");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");

    // index counts from 0 as the list does, the row title from 1: row(19, 5, ...) is reported as
    // "19/6".
    const auto row = [](qint16 k, int index, const QString &line) {
        QTest::addRow("%d/%d", k, index + 1) << k << index << line;
    };
    // The loss shrinks as the number grows, 75 for action 8 and 25 for action 10. The gain runs
    // the other way, 25 for action 24 and 75 for action 26.
    row(8, 0, QStringLiteral("es est_health event_var(userid) - 75"));
    row(10, 0, QStringLiteral("es est_health event_var(userid) - 25"));
    row(10, 1,
        QStringLiteral("es_msg #multi #green server_var(playername) #lightgreen wurden 25Hp "
                       "#greenabgezogen!"));
    row(24, 0, QStringLiteral("es est_health event_var(userid) + 25"));
    row(26, 0, QStringLiteral("es est_health event_var(userid) + 75"));
    row(26, 1,
        QStringLiteral("es_msg #multi #green server_var(playername) #lightgreen wurden 75Hp "
                       "#greenhinzugefuegt!"));
    row(16, 0, QStringLiteral("es est_Burn event_var(userid) 10"));
    row(18, 0, QStringLiteral("es est_Burn event_var(userid) 30"));
    row(11, 0, QStringLiteral("es est_Drug event_var(userid)"));
    row(12, 0, QStringLiteral("es est_Drunk event_var(userid) 100"));
    row(14, 0, QStringLiteral("es est_Freeze event_var(userid) 1"));
    row(15, 0, QStringLiteral("es est_Fade event_var(userid) 0 500 500 64 0 64 128"));
    row(20, 0, QStringLiteral("es est_JetPack event_var(userid) 1"));
    row(21, 0, QStringLiteral("es est_Speed event_var(userid) 1.4"));
    row(22, 0, QStringLiteral("es est_Speed event_var(userid) 0.6"));
    row(13, 1, QStringLiteral("es_fire event_var(userid) player_weaponstrip strip"));
    // Switches noclip off again after the 5 seconds that the picker name of action 23 promises.
    row(23, 1, QStringLiteral("es_delayed 5 est_noclip event_var(userid) 0"));
    // The location is stored in three variables here and read back through server_var in the next
    // line, so these two must keep their order.
    row(19, 3,
        QStringLiteral(
            "es_getplayerlocation blackhole_x blackhole_y blackhole_z event_var(userid)"));
    row(19, 4,
        QStringLiteral("es est_blackhole server_var(blackhole_x) server_var(blackhole_y) "
                       "server_var(blackhole_z) 7"));
    row(19, 5,
        QStringLiteral("es_msg #multi #green Ein #lightgreenschwarzes Loch#green ist jetzt fuer "
                       "7Sek. bei#green server_var(playername)"));
}

void TestAktionskatalog::zeile()
{
    QFETCH(qint16, k);
    QFETCH(int, index);
    QFETCH(QString, line);

    const QStringList zeilen = Aktionskatalog::zeilen(k, 1);
    // Stops the test before the list is read past its end when an action has fewer lines than the
    // row expects.
    QVERIFY(index < zeilen.size());
    QCOMPARE(zeilen[index], line);
}

// Umlauts for the game's chat are the UTF-8 byte pairs; everything else in a body is ASCII.
void TestAktionskatalog::bytes()
{
    for (qint16 k = 0; k < Aktionskatalog::anzahl; ++k) {
        for (const QString &zeile : Aktionskatalog::zeilen(k, 12)) {
            const auto kodiert = windows1252::encode(zeile);
            QVERIFY2(kodiert.has_value(), qPrintable(zeile));
            // A copy from which the one permitted umlaut word is taken out; whatever byte of 128
            // or more is left then fails the loop below.
            QByteArray rest = *kodiert;
            if (k == 0) {
                // The pair C3 BC comes out of a one-byte code page only if the text holds two
                // characters, U+00C3 and U+00BC, in place of a single U+00FC.
                QVERIFY(rest.contains("#lightgreengew\xC3\xBCrfelt!"));
                rest.replace("gew\xC3\xBCrfelt", "gewrfelt");
            } else if (k == 15 && rest.startsWith("es_msg")) {
                QVERIFY(rest.contains("#greengef\xC3\xA4rbt!"));
                rest.replace("gef\xC3\xA4rbt", "gefrbt");
            }
            // char may be signed, and a byte such as C3 would then be negative and pass the
            // comparison without the cast.
            for (const char c : rest)
                QVERIFY2(static_cast<unsigned char>(c) < 128, qPrintable(zeile));
        }
    }
    // The umlauts of the picker names are plain characters of the code page.
    QCOMPARE(windows1252::encode(Aktionskatalog::anzeigename(12)).value_or(QByteArray()),
             QByteArray("Dem Spieler f\xFCr 100 Sek. Alc einfl\xF6\xDF"
                        "en."));
}

void TestAktionskatalog::unbekannteNummer_data()
{
    QTest::addColumn<qint16>("k");
    // -1 and 27 are the direct neighbours of the valid range, the other two rows the ends of
    // qint16. -1 is also what a settings list holds for an option without a selection, so it has
    // to be answered quietly.
    QTest::newRow("-1") << qint16(-1);
    QTest::newRow("27") << qint16(27);
    QTest::newRow("-32768") << qint16(-32768);
    QTest::newRow("32767") << qint16(32767);
}

void TestAktionskatalog::unbekannteNummer()
{
    QFETCH(qint16, k);
    QVERIFY(!Aktionskatalog::gueltig(k));
    QVERIFY(!Aktionskatalog::getarnt(k));
    // An unknown number gives empty results, so a caller that skips gueltig gets no lines at all.
    QVERIFY(Aktionskatalog::zeilen(k, 1).isEmpty());
    QVERIFY(Aktionskatalog::anzeigename(k).isEmpty());
}

QTEST_GUILESS_MAIN(TestAktionskatalog)
#include "tst_aktionskatalog.moc"
