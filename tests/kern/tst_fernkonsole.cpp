/*
 * Checks the client side of a remote console without a network: bytes go into Fernkonsole by hand,
 * and the events, answers and packets that come out are compared. The tests rise from single
 * packets (verpacken, auspacken) to whole exchanges, in which a Fernkonsole has to be logged in
 * before it takes a command and has to finish one command before the next. Ids are counted per
 * object, so the expected numbers depend on the order of calls within a test. The last tests cover
 * the choice of load command and the Ladeauftrag, read from an address or from its own request
 * text.
 */
#include "kern/fernkonsole.h"

#include <QBuffer>
#include <QTest>

using Ereignis = Fernkonsole::Ereignis;

namespace
{

// A packet written out by hand: size, id, type little-endian, the body, two NULs.
QByteArray paket(qint32 id, qint32 art, const QByteArray &inhalt)
{
    // Built without Fernkonsole::verpacken(), so that a mistake there cannot hide by appearing in
    // the expected bytes too.
    QByteArray b;
    // The size counts what follows it: 4 bytes of id, 4 of type, the body and 2 NULs. A body of
    // "pw" gives 12, and the whole packet has 16 bytes.
    for (const qint32 zahl : {qint32(inhalt.size() + 10), id, art}) {
        for (int i = 0; i < 4; ++i)
            b += char((quint32(zahl) >> (8 * i)) & 0xFF);
    }
    return b + inhalt + QByteArray(2, '\0');
}

} // namespace

class TestFernkonsole : public QObject
{
    Q_OBJECT
private slots:
    void verpacken_data()
    {
        QTest::addColumn<qint32>("id");
        QTest::addColumn<qint32>("art");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("Anmeldung") << 1 << 3 << QByteArray("pw")
                                   << QByteArray::fromHex("0c000000 01000000 03000000 7077 0000");
        // Four different bytes in the id show the order: 0x01020304 goes out as 04 03 02 01.
        QTest::addRow("leere Antwort") << 0x01020304 << 0 << QByteArray()
                                       << QByteArray::fromHex("0a000000 04030201 00000000 0000");
        QTest::addRow("negative Kennung")
            << -1 << 2 << QByteArray("x")
            << QByteArray::fromHex("0b000000 ffffffff 02000000 78 0000");
    }
    void verpacken()
    {
        QFETCH(qint32, id);
        QFETCH(qint32, art);
        QFETCH(QByteArray, inhalt);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Fernkonsole::verpacken({id, art, inhalt}), bytes);
        // The extra bytes stand for the start of a next packet; auspacken() has to take exactly
        // one packet off the front and leave them.
        QByteArray puffer = bytes + "rest";
        const auto gelesen = Fernkonsole::auspacken(puffer);
        // Two levels are checked: the result is no error, and the optional inside it holds a
        // packet, which is empty while bytes are still missing.
        QVERIFY(gelesen && *gelesen);
        QCOMPARE((*gelesen)->id, id);
        QCOMPARE((*gelesen)->art, art);
        QCOMPARE((*gelesen)->inhalt, inhalt);
        QCOMPARE(puffer, QByteArray("rest"));
    }

    // Bytes that are no packet are refused before more of them are waited for.
    void auspacken_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fehler"); // empty: not whole yet
        QTest::addRow("drei Bytes") << QByteArray::fromHex("0a0000") << "";
        // A size of 10 announces 14 bytes in total, and 8 are there.
        QTest::addRow("Kopf ohne Rest") << QByteArray::fromHex("0a000000 01000000") << "";
        QTest::addRow("ein Byte fehlt") << paket(1, 0, "abc").chopped(1) << "";
        // 01 10 00 00 is 0x1001, one more than the 4096 allowed. Four bytes are enough to refuse
        // it, since waiting for the rest would be pointless.
        QTest::addRow("4 097 Bytes angesagt") << QByteArray::fromHex("01100000") << "4097 Bytes";
        QTest::addRow("riesig angesagt") << QByteArray::fromHex("ffffff7f") << "2147483647 Bytes";
        QTest::addRow("negativ") << QByteArray::fromHex("ffffffff") << "-1 Bytes";
        // Ten is the smallest size, that of a packet with an empty body, so 9 cannot be right.
        QTest::addRow("zu kurz") << QByteArray::fromHex("09000000 01000000 00000000 00")
                                 << "9 Bytes";
        QTest::addRow("ohne Nullbyte am Ende")
            << QByteArray::fromHex("0a000000 01000000 00000000 4142") << "Nullbyte";
        // The letters HTTP read as a size give 1347703880, far over the limit; the reason has to
        // name RCON so that a wrong port can be recognised.
        QTest::addRow("HTTP statt RCON") << QByteArray("HTTP/1.1 400 Bad Request\r\n") << "RCON";
    }
    void auspacken()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fehler);
        QByteArray puffer = bytes;
        const auto gelesen = Fernkonsole::auspacken(puffer);
        if (fehler.isEmpty()) {
            QVERIFY(gelesen);
            QCOMPARE(*gelesen, std::nullopt);
            // An incomplete packet stays in the buffer untouched, because the next bytes are
            // appended to it.
            QCOMPARE(puffer, bytes);
            return;
        }
        QVERIFY(!gelesen);
        QVERIFY2(gelesen.fehler().contains(fehler), qPrintable(gelesen.fehler()));
    }

    void groesstesPaket()
    {
        // The limit applies to the size field, so 10 of the 4096 go to id, type and the two NULs,
        // and 4086 are left for the body.
        const QByteArray inhalt(4096 - 10, 'x');
        QByteArray puffer = paket(5, 0, inhalt);
        const auto gelesen = Fernkonsole::auspacken(puffer);
        QVERIFY(gelesen && *gelesen);
        QCOMPARE((*gelesen)->inhalt, inhalt);
        // The body ends at its first NUL, as the server's string does.
        puffer = paket(5, 0, QByteArray("ab\0cd", 5));
        QCOMPARE((*Fernkonsole::auspacken(puffer))->inhalt, QByteArray("ab"));
    }

    // What the client sends: one login, then each command with the empty packet behind it
    // whose return ends the answer; ids never repeat and are never -1.
    void gesendet()
    {
        Fernkonsole k;
        // Refused before the login. Refused calls use up no id: the login below still gets 1, the
        // first command 2 and 3, and the second 4 and 5.
        QVERIFY(!k.befehl("status"));
        QCOMPARE(*k.anmelden("geheim"), paket(1, 3, "geheim"));
        QVERIFY(!k.anmelden("geheim"));
        QVERIFY(k.wartet());
        // The empty packet of type 0 ahead of the login answer is passed over; the packet of type
        // 2 with the login's id decides.
        QCOMPARE(k.empfangen(paket(1, 0, "") + paket(1, 2, "")), Ereignis::Angemeldet);
        QVERIFY(!k.wartet());
        QCOMPARE(*k.befehl("es_load"), paket(2, 2, "es_load") + paket(3, 0, ""));
        // A second command has to wait until the first is answered, as its packets would mix with
        // those still expected.
        QVERIFY(!k.befehl("status"));
        QCOMPARE(k.empfangen(paket(2, 0, "a") + paket(3, 0, "")), Ereignis::Beantwortet);
        QCOMPARE(*k.befehl("es_load knuexeln"), paket(4, 2, "es_load knuexeln") + paket(5, 0, ""));
        // A body ends at its first NUL, so a password containing one would arrive cut short. Each
        // of these three checks takes a fresh object, since a second login on the same one is
        // refused anyway.
        QVERIFY(!Fernkonsole().anmelden(QByteArray("a\0b", 3)));
        // 4087 bytes and the 10 around them make 4097, one too many; 4086 just fit.
        QVERIFY(!Fernkonsole().anmelden(QByteArray(4087, 'x')));
        QVERIFY(Fernkonsole().anmelden(QByteArray(4086, 'x')));
    }

    // The server's side of a login (befehl empty) or of the command "es_load" after a good
    // login: ids 1 for the login, 2 for the command, 3 for its end mark.
    void ablauf_data()
    {
        QTest::addColumn<QByteArray>("befehl");
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<int>("stueck"); // bytes per call, 0 for all at once
        QTest::addColumn<Ereignis>("ereignis");
        QTest::addColumn<QString>("erwartet"); // the answer, or a part of the reason

        const QByteArray login = paket(1, 0, "") + paket(1, 2, "");
        QTest::addRow("Anmeldung") << QByteArray() << login << 0 << Ereignis::Angemeldet << "";
        QTest::addRow("Anmeldung Byte für Byte")
            << QByteArray() << login << 1 << Ereignis::Angemeldet << "";
        QTest::addRow("Anmeldung ohne leere Antwort davor")
            << QByteArray() << paket(1, 2, "") << 0 << Ereignis::Angemeldet << "";
        // A rejected login is answered with the id -1 instead of the login's own, which is why no
        // packet of the client may carry -1.
        QTest::addRow("falsches Passwort") << QByteArray() << paket(1, 0, "") + paket(-1, 2, "")
                                           << 0 << Ereignis::Abgewiesen << "";
        QTest::addRow("falsches Passwort, leere Antwort mit -1")
            << QByteArray() << paket(-1, 0, "") + paket(-1, 2, "") << 0 << Ereignis::Abgewiesen
            << "";
        // The first packet is whole and the second lacks its last byte, so the login is still
        // undecided.
        QTest::addRow("Anmeldung halb")
            << QByteArray() << login.chopped(1) << 0 << Ereignis::Weiter << "";
        QTest::addRow("Anmeldeantwort mit fremder Kennung")
            << QByteArray() << paket(7, 2, "") << 0 << Ereignis::Fehler
            << "Kennung 7, erwartet war 1";
        QTest::addRow("Anmeldeantwort als Art 3")
            << QByteArray() << paket(1, 3, "") << 0 << Ereignis::Fehler << "Art 3";

        const QByteArray ende = paket(3, 0, "");
        // After the end mark's return the server sends one more packet with its id.
        const QByteArray nachzuegler = paket(3, 0, QByteArray::fromHex("00000001000000"));
        QTest::addRow("eine Antwort") << QByteArray("es_load") << paket(2, 0, "geladen: x\n") + ende
                                      << 0 << Ereignis::Beantwortet << "geladen: x\n";
        // The end mark's return alone completes the answer, so a command that prints nothing does
        // not leave the client waiting.
        QTest::addRow("leere Antwort")
            << QByteArray("es_load") << ende << 0 << Ereignis::Beantwortet << "";
        QTest::addRow("in drei Paketen, Byte für Byte")
            << QByteArray("es_load")
            << paket(2, 0, "eins ") + paket(2, 0, "zwei ") + paket(2, 0, "drei") + ende +
                   nachzuegler
            << 1 << Ereignis::Beantwortet << "eins zwei drei";
        // What has arrived so far can be read from antwort(), but without the end mark the event
        // stays Weiter.
        QTest::addRow("Ende fehlt")
            << QByteArray("es_load") << paket(2, 0, "eins") << 0 << Ereignis::Weiter << "eins";
        QTest::addRow("Antwort mit fremder Kennung")
            << QByteArray("es_load") << paket(2, 0, "eins") + paket(9, 0, "zwei") << 0
            << Ereignis::Fehler << "Kennung 9, erwartet war 2";
        QTest::addRow("Antwort als Art 2")
            << QByteArray("es_load") << paket(2, 2, "eins") << 0 << Ereignis::Fehler << "Art 2";
        // 256 packets of 4086 bytes make 1046016 and stay under 1 MiB; the 257th brings 1050102
        // and exceeds it.
        QByteArray lang;
        for (int i = 0; i < 257; ++i)
            lang += paket(2, 0, QByteArray(4086, 'x'));
        QTest::addRow("mehr als 1 MiB") << QByteArray("es_load") << lang + ende << 0
                                        << Ereignis::Fehler << "länger als 1048576 Bytes";
        QTest::addRow("Paket über 4 096 Bytes")
            << QByteArray("es_load") << paket(2, 0, QByteArray(4087, 'x')) << 0 << Ereignis::Fehler
            << "4097 Bytes";
    }
    void ablauf()
    {
        QFETCH(QByteArray, befehl);
        QFETCH(QByteArray, server);
        QFETCH(int, stueck);
        QFETCH(Ereignis, ereignis);
        QFETCH(QString, erwartet);
        Fernkonsole k;
        QVERIFY(k.anmelden("pw"));
        if (!befehl.isEmpty()) {
            // Command rows start with a good login, so that server holds just the packets that
            // follow the command.
            QCOMPARE(k.empfangen(paket(1, 2, "")), Ereignis::Angemeldet);
            QVERIFY(k.befehl(befehl));
        }
        Ereignis e = Ereignis::Weiter;
        // Feeds stueck bytes per call, or everything at once for 0, and stops at the first event
        // other than Weiter; bytes behind that event are not handed over.
        for (qsizetype i = 0; i < server.size() && e == Ereignis::Weiter;
             i += stueck ? stueck : server.size())
            e = k.empfangen(server.mid(i, stueck ? stueck : server.size()));
        QCOMPARE(e, ereignis);
        if (ereignis == Ereignis::Fehler) {
            QVERIFY2(k.fehler().contains(erwartet), qPrintable(k.fehler()));
            QVERIFY(!k.wartet());
            // An error is final: even a packet with the command's own id and type no longer
            // changes the event.
            QCOMPARE(k.empfangen(paket(2, 0, "")), Ereignis::Fehler);
        } else if (!befehl.isEmpty()) {
            QCOMPARE(QString::fromLatin1(k.antwort()), erwartet);
        }
        // Waiting goes on just as long as the event is Weiter; a login, a rejection, an answer and
        // an error each end it.
        QCOMPARE(k.wartet(), ereignis == Ereignis::Weiter);
    }

    // The packet that follows an end mark's return is no answer to the next command, also when
    // it comes with it.
    void nachzueglerZaehltNicht()
    {
        Fernkonsole k;
        QVERIFY(k.anmelden("pw"));
        QCOMPARE(k.empfangen(paket(1, 2, "")), Ereignis::Angemeldet);
        QVERIFY(k.befehl("es_load"));
        // The straggler comes in the same call as the end mark, so it is already there when the
        // next command is sent.
        QCOMPARE(k.empfangen(paket(2, 0, "liste") + paket(3, 0, "") +
                             paket(3, 0, QByteArray::fromHex("00000001000000"))),
                 Ereignis::Beantwortet);
        QCOMPARE(k.antwort(), QByteArray("liste"));
        QVERIFY(k.befehl("es_load knuexeln"));
        // No new bytes are passed, so whatever the straggler left behind is dealt with here, and
        // it must not finish the new command.
        QCOMPARE(k.empfangen({}), Ereignis::Weiter);
        QCOMPARE(k.empfangen(paket(4, 0, "geladen") + paket(5, 0, "")), Ereignis::Beantwortet);
        QCOMPARE(k.antwort(), QByteArray("geladen"));
        // Id 3 belongs to the first command's end mark, and its straggler is tolerated even after
        // the second command is done. Id 8 was never sent, so that packet is an error.
        QCOMPARE(k.empfangen(paket(3, 0, "")), Ereignis::Weiter);
        QCOMPARE(k.empfangen(paket(8, 0, "")), Ereignis::Fehler);
        QVERIFY2(k.fehler().contains(QStringLiteral("ungefragt")), qPrintable(k.fehler()));
    }

    void ladebefehl_data()
    {
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QByteArray>("befehl");
        QTest::addRow("nichts geladen") << QByteArray("") << QByteArray("es_load knuexeln");
        QTest::addRow("andere geladen")
            << QByteArray("[EventScripts] Loaded: mugmod\nwcs\n") << QByteArray("es_load knuexeln");
        QTest::addRow("geladen") << QByteArray("Loaded scripts:\n  mugmod\n  knuexeln\n")
                                 << QByteArray("es_reload knuexeln");
        QTest::addRow("geladen, andere Schreibung")
            << QByteArray("\"Knuexeln\" ") << QByteArray("es_reload knuexeln");
        // The name counts inside a file name as well: es_ in front and .txt behind do not make it
        // a different script.
        QTest::addRow("als Datei genannt")
            << QByteArray("es_knuexeln.txt") << QByteArray("es_reload knuexeln");
        // A digit, an underscore or a letter directly attached makes another name, so none of
        // these three leads to es_reload.
        QTest::addRow("nur ähnlich")
            << QByteArray("knuexeln2 knuexeln_alt meinknuexeln") << QByteArray("es_load knuexeln");
    }
    void ladebefehl()
    {
        QFETCH(QByteArray, liste);
        QFETCH(QByteArray, befehl);
        QCOMPARE(Fernkonsole::ladebefehl(liste), befehl);
    }

    void unbekannt()
    {
        // Tells a console that lacks the command from one that carries it out and merely prints
        // something.
        QVERIFY(Fernkonsole::unbekannt("Unknown command \"es_load\"\n"));
        QVERIFY(!Fernkonsole::unbekannt("[EventScripts] Loading knuexeln...\n"));
    }

    void adresse_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("host"); // empty: refused
        QTest::addColumn<int>("port");
        // Without a port in the address, 27015 is used.
        QTest::addRow("ohne Port") << "rcon://spiel.example.org"
                                   << "spiel.example.org" << 27015;
        QTest::addRow("mit Port") << "rcon://127.0.0.1:27016"
                                  << "127.0.0.1" << 27016;
        // The brackets are part of the address syntax and are removed from the host. A single
        // slash at the end is accepted, while a real path is refused below.
        QTest::addRow("IPv6") << "rcon://[::1]:27015/"
                              << "::1" << 27015;
        QTest::addRow("ftp") << "ftp://spiel.example.org"
                             << "" << 0;
        QTest::addRow("mit Benutzer") << "rcon://admin@spiel.example.org"
                                      << "" << 0;
        // A password belongs in the request, not in the address, so a user part is refused even
        // when the user name is empty.
        QTest::addRow("mit Passwort") << "rcon://:geheim@spiel.example.org"
                                      << "" << 0;
        QTest::addRow("mit Pfad") << "rcon://spiel.example.org/cstrike"
                                  << "" << 0;
        QTest::addRow("Port 0") << "rcon://spiel.example.org:0"
                                << "" << 0;
        QTest::addRow("Port zu groß") << "rcon://spiel.example.org:70000"
                                      << "" << 0;
        QTest::addRow("ohne Host") << "rcon://:27015"
                                   << "" << 0;
    }
    void adresse()
    {
        QFETCH(QString, adresse);
        QFETCH(QString, host);
        QFETCH(int, port);
        const Ergebnis<Ladeauftrag> a = Ladeauftrag::ausAdresse(adresse);
        if (host.isEmpty()) {
            QVERIFY(!a);
            // Each refusal shows the expected form, whatever part of the address was wrong.
            QVERIFY(a.fehler().contains(QStringLiteral("rcon://HOST[:PORT]")));
            return;
        }
        if (!a)
            QFAIL(qPrintable(a.fehler()));
        QCOMPARE(a->host, host);
        QCOMPARE(a->port, port);
    }

    void anfrage()
    {
        Ladeauftrag a;
        a.host = QStringLiteral("spiel.example.org");
        a.port = 27016;
        // An accent and a blank in the password show that the request keeps non-ASCII characters
        // and does not split the value at the blank.
        a.passwort = QStringLiteral("gé heim");
        QBuffer puffer;
        // The data is set before the buffer is opened, because QBuffer ignores setData() on an
        // open one.
        puffer.setData(a.anfrage());
        QVERIFY(puffer.open(QIODevice::ReadOnly));
        const Ergebnis<Ladeauftrag> gelesen = Ladeauftrag::lesen(puffer);
        if (!gelesen)
            QFAIL(qPrintable(gelesen.fehler()));
        QCOMPARE(gelesen->host, a.host);
        QCOMPARE(gelesen->port, a.port);
        QCOMPARE(gelesen->passwort, a.passwort);
        QVERIFY(!gelesen->nurPruefen);
        // Stays set for the broken requests below: the last of them replaces the word pruefen, and
        // a replacement that finds nothing would leave a valid request.
        a.nurPruefen = true;
        QBuffer pruefung;
        pruefung.setData(a.anfrage());
        QVERIFY(pruefung.open(QIODevice::ReadOnly));
        const Ergebnis<Ladeauftrag> pruefauftrag = Ladeauftrag::lesen(pruefung);
        QVERIFY(pruefauftrag && pruefauftrag->nurPruefen);
        // One defect each: the last byte missing, port 0, the first line of another kind of
        // request, an unknown field name and an unknown action. lesen() has to refuse them instead
        // of falling back to defaults.
        for (const QByteArray &kaputt :
             {a.anfrage().chopped(1), a.anfrage().replace("27016", "0"),
              QByteArray("knuexeln-upload 1\n"), a.anfrage().replace("port", "pfad"),
              a.anfrage().replace("pruefen", "loeschen")}) {
            QBuffer b;
            b.setData(kaputt);
            QVERIFY(b.open(QIODevice::ReadOnly));
            QVERIFY2(!Ladeauftrag::lesen(b), kaputt.constData());
        }
    }
};

// Creates a QCoreApplication without a GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TestFernkonsole)
#include "tst_fernkonsole.moc"
