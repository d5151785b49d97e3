// knuexeln-cli --hochladen and --vom-server without a game server: wrong calls, and servers on
// 127.0.0.1 that refuse, never answer or only greet.
#include "clilauf.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace
{

using programmlauf::Lauf;

// The cli with no password in its environment but the one given.
Lauf starten(const QStringList &argumente, const std::optional<QString> &passwort,
             const QByteArray &eingabe = {})
{
    // The variable is removed first so that a password in the tester's own environment cannot
    // satisfy a row that expects it to be missing. Without a value here it stays unset, which is
    // not the same as set but empty.
    programmlauf::Aufruf cli = clilauf::aufruf(argumente);
    cli.umgebung.remove(QStringLiteral("KNUEXELN_PASSWORT"));
    if (passwort)
        cli.umgebung.insert(QStringLiteral("KNUEXELN_PASSWORT"), *passwort);
    cli.eingabe = eingabe;
    // In milliseconds, well above the 20 s that ohneServer accepts at most, so a slow connection
    // attempt is judged by that test's own bounds and not by this limit.
    cli.fristMs = 60000;
    return programmlauf::starten(cli);
}

// Lets the tables mix plain literals and the const char * target in one braces list and still
// stream a real QStringList, the type their column is declared with.
QStringList liste(std::initializer_list<const char *> argumente)
{
    QStringList l;
    for (const char *a : argumente)
        l << QString::fromUtf8(a);
    return l;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data: the table is filled once,
// then the test runs for each row. Every row starts the cli anew, so rows share no state. A new
// test needs both slots under private slots.
class TestHochladenAufruf : public QObject
{
    Q_OBJECT
private slots:
    void falscherAufruf_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<bool>("mitPasswort");
        QTest::addColumn<QString>("grund");
        // Port 1 on the loopback address keeps these rows off real hosts. Should a wrong call slip
        // through to connecting, it would not end with the expected code 2: ohneServer shows that
        // a failed connection exits with 1.
        const char *sftp = "sftp://u@127.0.0.1:1/cstrike";
        QTest::addRow("andere Art") << liste({"--hochladen", "http://u@h/cstrike"}) << true
                                    << "ZIEL muss mit ftp://, ftps:// oder sftp:// beginnen";
        QTest::addRow("ohne Passwort")
            << liste({"--hochladen", sftp}) << false << "Das Passwort fehlt";
        // The password in the URL is the same word that falscherAufruf puts into the environment,
        // so its one search of the error output covers both sources.
        QTest::addRow("Passwort im Ziel") << liste({"--hochladen", "ftp://u:geheim@h/cstrike"})
                                          << true << "Das Passwort gehört nicht in ZIEL";
        QTest::addRow("kein Fingerabdruck")
            << liste({"--hochladen", sftp, "--vertrauen", "MD5:ab:cd"}) << true
            << "--vertrauen braucht einen Fingerabdruck";
        QTest::addRow("--autoexec allein")
            << liste({"--autoexec"}) << true << "--autoexec gilt nur mit --hochladen.";
        QTest::addRow("mit -o") << liste({"--hochladen", sftp, "-o", "."}) << true
                                << "--hochladen und -o passen nicht zusammen.";
        QTest::addRow("ohne Ziel")
            << liste({"--hochladen"}) << true << "--hochladen braucht genau einen Wert.";
        QTest::addRow("--vertrauen allein")
            << liste({"--vertrauen", "SHA256:x"}) << true
            << "--vertrauen gilt nur mit --hochladen oder --vom-server.";
        QTest::addRow("vom Server ohne Passwort")
            << liste({"--vom-server", sftp, "-o", "."}) << false << "Das Passwort fehlt";
        QTest::addRow("vom Server, andere Art")
            << liste({"--vom-server", "http://u@h/cstrike"}) << true
            << "ZIEL muss mit ftp://, ftps:// oder sftp:// beginnen";
        QTest::addRow("vom Server mit Backup")
            << liste({"--vom-server", sftp, "b.wbu"}) << true
            << "--vom-server ist schon die Eingabe: ohne Backup-Datei und --aus-skript.";
        QTest::addRow("vom Server mit --aus-skript")
            << liste({"--aus-skript", "s.txt", "--vom-server", sftp}) << true
            << "--vom-server ist schon die Eingabe";
        // The first --hochladen is complete, so the complaint can only come from the second, which
        // ends the argument list without a value.
        QTest::addRow("zweites Ziel ohne Wert") << liste({"--hochladen", sftp, "--hochladen"})
                                                << true << "--hochladen braucht genau einen Wert.";
        // The first target is valid and the second leaves the login folder through "..", so this
        // row passes only if the later target is examined too. The next row does the same for a
        // password.
        QTest::addRow("zweites Ziel falsch")
            << liste({"--hochladen", sftp, "--hochladen", "sftp://u@h/../etc"}) << true
            << "Der Spielordner muss ein Ordner unterhalb des Anmeldeordners sein";
        QTest::addRow("zweites Ziel mit Passwort")
            << liste({"--hochladen", sftp, "--hochladen", "sftp://u:geheim@h/cstrike"}) << true
            << "Das Passwort gehört nicht in ZIEL";
        // Both targets are sftp, a kind that may carry --vertrauen, which leaves their number as
        // the reason to refuse.
        QTest::addRow("--vertrauen bei zwei Zielen")
            << liste({"--hochladen", sftp, "--hochladen", "sftp://u@127.0.0.1:2/cstrike",
                      "--vertrauen", "SHA256:y6Qy1MRjvF6u2M8vi1U6boi1a/gnIW7lHBulxOUM5Ys"})
            << true << "--vertrauen gilt nur mit einem --hochladen";
        QTest::addRow("vom Server mit --autoexec")
            << liste({"--vom-server", sftp, "--autoexec"}) << true
            << "--autoexec gilt nur mit --hochladen.";
    }
    void falscherAufruf()
    {
        QFETCH(QStringList, argumente);
        QFETCH(bool, mitPasswort);
        QFETCH(QString, grund);
        // The std::optional around the literal is needed: the two branches of ?: must have a
        // common type, and a bare QString and std::nullopt have none.
        const Lauf lauf = starten(argumente, mitPasswort ? std::optional(QStringLiteral("geheim"))
                                                         : std::nullopt);
        QCOMPARE(lauf.code, 2);
        QCOMPARE(lauf.aus, QByteArray());
        // Only the start is compared, so a row may give the opening words of a longer message, as
        // "Das Passwort fehlt" does.
        QVERIFY2(lauf.fehlerText().startsWith(QStringLiteral("knuexeln-cli: ") + grund),
                 qPrintable(lauf.fehlerText()));
        QVERIFY(!lauf.fehler.contains("geheim"));
    }

    // A password no server could take, and trust where nothing is checked: a wrong call, said
    // before anything connects.
    void falschesPasswort_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QString>("grund");
        const QString sftp = QStringLiteral("sftp://u@127.0.0.1:1/cstrike");
        QTest::addRow("Zeilenumbruch in KNUEXELN_PASSWORT")
            << QStringList{QStringLiteral("--hochladen"), sftp} << QStringLiteral("geh\neim")
            << QByteArray() << "KNUEXELN_PASSWORT: Das Passwort enthält einen Zeilenumbruch";
        // The length 8 counts g, e, h, NUL, e, i, m and the newline. Without it QByteArray would
        // stop at the NUL and the cli would get the harmless "geh". The empty variable leaves
        // standard input as the only source.
        QTest::addRow("NUL auf der Standardeingabe")
            << QStringList{QStringLiteral("--hochladen"), sftp, QStringLiteral("--passwort-stdin")}
            << QString() << QByteArray("geh\0eim\n", 8) << "Das Passwort enthält ein NUL-Zeichen";
        QTest::addRow("--vertrauen bei FTP")
            << QStringList{QStringLiteral("--hochladen"),
                           QStringLiteral("ftp://u@127.0.0.1:1/cstrike"),
                           QStringLiteral("--vertrauen"),
                           QStringLiteral("SHA256:y6Qy1MRjvF6u2M8vi1U6boi1a/gnIW7lHBulxOUM5Ys")}
            << QStringLiteral("geheim") << QByteArray()
            << "--vertrauen gilt nur für ftps:// und sftp://";
    }
    void falschesPasswort()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, variable);
        QFETCH(QByteArray, eingabe);
        QFETCH(QString, grund);
        // An empty variable column means not set, so this table cannot describe a variable that is
        // set but empty.
        const Lauf lauf = starten(
            argumente, variable.isEmpty() ? std::nullopt : std::optional(variable), eingabe);
        QCOMPARE(lauf.code, 2);
        QCOMPARE(lauf.aus, QByteArray());
        QVERIFY2(lauf.fehlerText().startsWith(QStringLiteral("knuexeln-cli: ") + grund),
                 qPrintable(lauf.fehlerText()));
        // Searches for the part behind the line break or NUL, since "geheim" as a whole never
        // occurs in those two passwords. It still matches the unbroken "geheim" of the FTP row.
        QVERIFY(!lauf.fehler.contains("eim"));
    }

    // A port nobody listens on, and one that takes the connection but never greets: one German
    // line each, exit 1. The second waits out the 10 s for connecting.
    void ohneServer_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("annehmen");
        QTest::addColumn<QString>("grund");
        for (const char *option : {"--hochladen", "--vom-server"}) {
            QTest::addRow("%s: abgelehnt", option)
                << QString::fromLatin1(option) << false << "lehnt die Verbindung ab";
            QTest::addRow("%s: keine Antwort", option)
                << QString::fromLatin1(option) << true << "antwortet nicht (Zeitüberschreitung)";
        }
    }
    void ohneServer()
    {
        QFETCH(QString, option);
        QFETCH(bool, annehmen);
        QFETCH(QString, grund);
        QTcpServer stumm;
        QVERIFY(stumm.listen(QHostAddress::LocalHost));
        // Read before close(), after which serverPort() would return 0. Listening first lets the
        // system pick a free port; closing it again leaves one that refuses.
        const quint16 port = stumm.serverPort();
        if (!annehmen)
            stumm.close();
        QElapsedTimer uhr;
        uhr.start();
        const Lauf lauf =
            starten({option, QStringLiteral("ftps://u@127.0.0.1:%1/cstrike").arg(port),
                     QStringLiteral("--passwort-stdin")},
                    std::nullopt, "geheim\n");
        QCOMPARE(lauf.code, 1);
        QCOMPARE(lauf.aus, QByteArray());
        // The output ends with a newline, so a plain split would add an empty last entry and one
        // line would count as two.
        const QStringList zeilen = lauf.fehlerText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 1);
        QVERIFY2(zeilen[0].contains(grund), qPrintable(lauf.fehlerText()));
        // The lower bound shows that the cli really waited, with 1 s of slack below the 10 s. The
        // upper one leaves room for starting the process but fails if the full wait happens twice.
        if (annehmen)
            QVERIFY2(uhr.elapsed() > 9000 && uhr.elapsed() < 20000,
                     qPrintable(QString::number(uhr.elapsed())));
    }

    // A server that greets: the connection the upload opens itself is the one the FTP session
    // then runs on. FTP's greeting leads to the login, an SSH greeting on an FTP target is told
    // at once.
    void mitBegruessung_data()
    {
        QTest::addColumn<QByteArray>("begruessung");
        QTest::addColumn<QString>("grund");
        QTest::addRow("FTP, Passwort abgelehnt")
            << QByteArray("220 Willkommen\r\n")
            << "Anmeldung als u abgelehnt: prüfe Benutzer und Passwort.";
        QTest::addRow("SSH am FTP-Port") << QByteArray("SSH-2.0-OpenSSH_9.2p1\r\n")
                                         << "spricht SFTP (SSH), nicht FTP: wähle SFTP.";
    }
    void mitBegruessung()
    {
        QFETCH(QByteArray, begruessung);
        QFETCH(QString, grund);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArrayList befehle;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *verbindung = server.nextPendingConnection();
            verbindung->write(begruessung);
            // befehle is captured by reference because the test reads it afterwards; verbindung is
            // captured by value because that local pointer is gone once the outer lambda returns.
            connect(verbindung, &QTcpSocket::readyRead, verbindung, [&befehle, verbindung] {
                // One readyRead may bring several lines or only part of one. The loop answers each
                // complete line and leaves a rest buffered for the next signal.
                while (verbindung->canReadLine()) {
                    const QByteArray befehl = verbindung->readLine().trimmed();
                    // Keeps the verb alone: "USER u" has its space at index 4 and becomes "USER".
                    // The password is thus not printed when the comparison below fails.
                    befehle << befehl.left(befehl.indexOf(' '));
                    // 331 asks for the password and so draws out PASS, which 530 then refuses.
                    // Together they lead the cli to the rejected login the first row expects.
                    verbindung->write(befehl.startsWith("USER ")   ? "331 Passwort bitte.\r\n"
                                      : befehl.startsWith("PASS ") ? "530 Login incorrect.\r\n"
                                                                   : "500 Unbekannt.\r\n");
                }
            });
        });
        // The test's server answers while the cli runs.
        const Lauf lauf =
            starten({QStringLiteral("--hochladen"),
                     QStringLiteral("ftp://u@127.0.0.1:%1/cstrike").arg(server.serverPort()),
                     QStringLiteral("--passwort-stdin")},
                    std::nullopt, "geheim\n");
        QVERIFY2(lauf.code == 1, qPrintable(lauf.bericht()));
        QVERIFY2(lauf.fehlerText().contains(grund), qPrintable(lauf.fehlerText()));
        // The exact list also proves that there was one login: a second connection would get the
        // same greeting and add its own USER and PASS. After the SSH greeting not a single command
        // may arrive, so the password was never sent.
        if (begruessung.startsWith("220"))
            QCOMPARE(befehle, QByteArrayList({"USER", "PASS"}));
        else
            QVERIFY(befehle.isEmpty());
    }
};

// Needs no display, yet still creates the QCoreApplication whose event loop delivers the socket
// signals. The moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHochladenAufruf)
#include "tst_hochladenaufruf.moc"
