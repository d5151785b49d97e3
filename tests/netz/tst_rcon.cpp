/*
 * Runs netz::laden against a Konsolenserver on the local machine and checks both ends: the
 * messages the client reports and the lines the server recorded. The free laden() functions fill a
 * Ladeauftrag, collect messages, status and duration in a Lauf and hand it to the test slots. The
 * later slots start the KNUEXELN_CLI program as a process instead and check its exit code and
 * output, and in one case its helper's entries in /proc. Where a server takes part, it has to
 * exist before the client starts, because the system of the test learns the port from it.
 */
#include "konsolenserver.h"
#include "netz/rcon.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <thread>

using namespace std::chrono_literals;

namespace
{

// The result of one run. The status stays -1 until netz::laden has returned.
struct Lauf {
    int status = -1;
    QList<hochladen::Meldung> meldungen;
    // Milliseconds, as QElapsedTimer counts them.
    qint64 dauer = 0;

    // Gives an empty text when nothing was reported, since last() must not be called on an empty
    // list; the failure messages of the checks rely on that.
    QString letzte() const { return meldungen.isEmpty() ? QString() : meldungen.last().text; }
    // Keeps the steps that show server output and cuts off the 8 characters of "Server: ". Blanks
    // that follow belong to the server's line: "Server:   corelib" becomes "  corelib".
    QStringList server() const
    {
        QStringList zeilen;
        for (const hochladen::Meldung &m : meldungen) {
            if (m.art == hochladen::Meldung::Art::Schritt &&
                m.text.startsWith(QStringLiteral("Server: ")))
                zeilen << m.text.mid(8);
        }
        return zeilen;
    }
};

// Turns UTF-8 literals into the QStringList that the table columns require; umlauts survive.
QStringList texte(std::initializer_list<const char *> liste)
{
    QStringList l;
    for (const char *t : liste)
        l << QString::fromUtf8(t);
    return l;
}

// The callback writes into the local lauf by reference, so it may run only until netz::laden
// returns. The time covers the whole call, connecting included.
Lauf laden(quint16 port, const QString &passwort, std::chrono::milliseconds stille,
           const std::atomic<bool> &abbruch)
{
    Ladeauftrag auftrag;
    auftrag.host = QStringLiteral("127.0.0.1");
    auftrag.port = port;
    auftrag.passwort = passwort;
    Lauf lauf;
    QElapsedTimer uhr;
    uhr.start();
    lauf.status = netz::laden(
        auftrag, [&](const hochladen::Meldung &m) { lauf.meldungen << m; }, abbruch, stille);
    lauf.dauer = uhr.elapsed();
    return lauf;
}

// For runs that nobody cancels. The flag is a local that outlives the call, and the short limit of
// 1.5 s keeps the tests of silent servers quick.
Lauf laden(quint16 port, const QString &passwort, std::chrono::milliseconds stille = 1500ms)
{
    const std::atomic<bool> nie{false};
    return laden(port, passwort, stille, nie);
}

} // namespace

class TestRcon : public QObject
{
    Q_OBJECT
private slots:
    // The load as the server sees it: one login, the question, then the one command that fits,
    // each followed by the empty packet that ends its answer; the whole answer shown.
    void laden_data()
    {
        QTest::addColumn<bool>("geladen");
        // Literals may fill a QString column: QTest converts a const char * to QString for the
        // row.
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("letzteAntwort");
        // The same flag sets up the server and decides which command has to follow: es_load for a
        // script that is not loaded, es_reload for one that is.
        QTest::addRow("noch nicht geladen") << false << "es_load knuexeln"
                                            << "[EventScripts] knuexeln geladen.";
        QTest::addRow("schon geladen") << true << "es_reload knuexeln"
                                       << "[EventScripts] knuexeln neu geladen.";
    }
    void laden()
    {
        QFETCH(bool, geladen);
        QFETCH(QString, befehl);
        QFETCH(QString, letzteAntwort);
        Konsolenserver server(QStringLiteral("normal"), geladen);
        QVERIFY(server.port());
        // The :: is needed: inside the class, laden names the test slot, which hides the free
        // functions.
        const Lauf lauf = ::laden(server.port(), QStringLiteral("geheim"));
        QVERIFY2(lauf.status == hochladen::Fertig, qPrintable(lauf.letzte()));
        QCOMPARE(lauf.meldungen.last().art, hochladen::Meldung::Art::Fertig);
        QVERIFY2(lauf.letzte().contains(QStringLiteral("\"%1\" ausgeführt").arg(befehl)),
                 qPrintable(lauf.letzte()));
        // Packet numbers rise by one across logins, commands and end marks. The lists are compared
        // whole, so a second login or a repeated command would fail here.
        QCOMPARE(
            server.empfangen(),
            QStringList({QStringLiteral("anmeldung 1 geheim"), QStringLiteral("befehl 2 es_load"),
                         QStringLiteral("antwortwert 3"), QStringLiteral("befehl 4 ") + befehl,
                         QStringLiteral("antwortwert 5")}));
        // The answers to the question and to the load command both appear here, in the order in
        // which they came.
        const QStringList gezeigt = lauf.server();
        QVERIFY(gezeigt.contains(QStringLiteral("  corelib")));
        QCOMPARE(gezeigt.last(), letzteAntwort);
        if (geladen) {
            // The long line whole, in report lines of 2 000 characters; the escape masked.
            QCOMPARE(gezeigt.mid(gezeigt.size() - 5),
                     QStringList({QString(2000, QLatin1Char('y')), QString(2000, QLatin1Char('y')),
                                  QString(500, QLatin1Char('y')), QStringLiteral("?[31mrot"),
                                  letzteAntwort}));
        } else {
            // Over 9 000 bytes in three packets, cut across by the pieces they came in: every
            // line once, in order, none cut.
            const qsizetype erste =
                gezeigt.indexOf(QStringLiteral("[knuexeln] Zeile 1 des Ladens, gut lesbar."));
            // Guards the loop, as indexOf gives -1 when the line is missing. It also demands that
            // output of the question stands before the first line of the load.
            QVERIFY(erste > 0);
            qsizetype n = 0;
            qsizetype bytes = 0;
            // Stops one short of the end: the last line is the closing answer, already compared
            // above.
            for (qsizetype i = erste; i + 1 < gezeigt.size(); ++i) {
                QCOMPARE(gezeigt[i],
                         QStringLiteral("[knuexeln] Zeile %1 des Ladens, gut lesbar.").arg(++n));
                bytes += gezeigt[i].size() + 1;
            }
            QVERIFY2(bytes >= 9000, qPrintable(QString::number(bytes)));
        }
    }

    // The console check logs in and asks, and sends nothing that loads.
    void pruefen_data()
    {
        QTest::addColumn<bool>("geladen");
        // Neither text contains the other, so a search for one cannot be met by the other.
        QTest::addColumn<QString>("stand");
        QTest::addRow("noch nicht geladen") << false << "noch nicht geladen";
        QTest::addRow("schon geladen") << true << "schon geladen";
    }
    void pruefen()
    {
        QFETCH(bool, geladen);
        QFETCH(QString, stand);
        Konsolenserver server(QStringLiteral("normal"), geladen);
        QVERIFY(server.port());
        // Filled by hand, because the laden() helpers leave nurPruefen at its default.
        Ladeauftrag auftrag;
        auftrag.host = QStringLiteral("127.0.0.1");
        auftrag.port = server.port();
        auftrag.passwort = QStringLiteral("geheim");
        auftrag.nurPruefen = true;
        QList<hochladen::Meldung> meldungen;
        const std::atomic<bool> nie{false};
        const int status = netz::laden(
            auftrag, [&](const hochladen::Meldung &m) { meldungen << m; }, nie, 1500ms);
        QCOMPARE(status, int(hochladen::Fertig));
        QCOMPARE(meldungen.last().art, hochladen::Meldung::Art::Fertig);
        QVERIFY2(meldungen.last().text.contains(stand), qPrintable(meldungen.last().text));
        // The record ends with packet 3: no packet 4, the load command, may follow the question.
        QCOMPARE(server.empfangen(), QStringList({QStringLiteral("anmeldung 1 geheim"),
                                                  QStringLiteral("befehl 2 es_load"),
                                                  QStringLiteral("antwortwert 3")}));
    }

    // Each way a server fails ends in a German reason, soon: nothing waits longer than the
    // silence limit (1.5 s here), nothing is sent a second time.
    void fehler_data()
    {
        // Selects how the server behaves; the password is a column of its own, because a wrong one
        // is tried on a server that otherwise works.
        QTest::addColumn<QString>("verhalten");
        QTest::addColumn<QString>("passwort");
        // Every piece has to occur in the last message, in no set order.
        QTest::addColumn<QStringList>("grund");
        QTest::addColumn<QStringList>("empfangen");
        // The end marks that follow a command are left out: the client may be gone before the
        // server reads one.
        const QStringList bisFrage{QStringLiteral("anmeldung 1 geheim"),
                                   QStringLiteral("befehl 2 es_load")};
        // One login and nothing behind it: after a refusal neither the question nor a second try
        // may be sent.
        QTest::addRow("falsches Passwort")
            << "normal"
            << "falsch"
            << texte({"RCON-Passwort abgelehnt", "nicht noch einmal", "sperren eine Adresse"})
            << texte({"anmeldung 1 falsch"});
        // The limit of 1500 ms has to appear in German form, "1,5", together with the step that
        // was waited for. This server records nothing, hence the empty list.
        QTest::addRow("Server schweigt")
            << "stumm"
            << "geheim" << texte({"schweigt", "1,5 Sekunden", "die Anmeldung"}) << QStringList();
        QTest::addRow("Server schweigt nach der Anmeldung")
            << "stumm-nach-anmeldung"
            << "geheim" << texte({"schweigt", "1,5 Sekunden", "den Befehl \"es_load\""})
            << bisFrage;
        // The command was sent but its answer is incomplete, so the message has to admit that the
        // outcome is not certain.
        QTest::addRow("Verbindung mitten in der Antwort getrennt")
            << "abbruch"
            << "geheim"
            << texte({"mitten in der Antwort auf den Befehl \"es_load\"", "nicht sicher"})
            << bisFrage;
        // The size the server announces, 5000, has to be named next to the limit, 4096.
        QTest::addRow("Paket über 4 096 Bytes")
            << "gross"
            << "geheim" << texte({"5000 Bytes", "mehr als 4096"}) << bisFrage;
        // The login has number 1, so the question expects answers with number 2; one with 9 must
        // not be taken for its answer.
        QTest::addRow("fremde Kennung")
            << "fremde-id"
            << "geheim" << texte({"Kennung 9, erwartet war 2"}) << bisFrage;
        QTest::addRow("ohne EventScripts")
            << "ohne-eventscripts"
            << "geheim" << texte({"EventScripts nicht", "Nichts wurde geladen"}) << bisFrage;
        // The connection ends during the login, before the server has recorded anything. The
        // message has to name a ban as a possible reason.
        QTest::addRow("Adresse gesperrt")
            << "sperre"
            << "geheim" << texte({"bei der Anmeldung getrennt", "gesperrt", "nicht noch einmal"})
            << QStringList();
    }
    void fehler()
    {
        QFETCH(QString, verhalten);
        QFETCH(QString, passwort);
        QFETCH(QStringList, grund);
        QFETCH(QStringList, empfangen);
        Konsolenserver server(verhalten, false);
        QVERIFY(server.port());
        const Lauf lauf = ::laden(server.port(), passwort);
        QCOMPARE(lauf.status, int(hochladen::Fehlgeschlagen));
        QCOMPARE(lauf.meldungen.last().art, hochladen::Meldung::Art::Fehler);
        for (const QString &teil : grund)
            QVERIFY2(lauf.letzte().contains(teil), qPrintable(lauf.letzte()));
        // One silence of 1.5 s plus 2.5 s of room for a slow machine.
        QVERIFY2(lauf.dauer < 4000, qPrintable(QString::number(lauf.dauer)));
        QStringList bekommen = server.empfangen();
        // Matches by prefix, because the packet number follows the word. Without this step the
        // result would depend on how far the server got before the client left.
        bekommen.removeIf(
            [](const QString &z) { return z.startsWith(QStringLiteral("antwortwert")); });
        QCOMPARE(bekommen, empfangen);
    }

    // The system picks a free port, which is closed again so that connecting is refused. The
    // number has to be read before close(), since serverPort() gives 0 afterwards.
    void geschlossenerPort()
    {
        QTcpServer frei;
        QVERIFY(frei.listen(QHostAddress::LocalHost));
        const quint16 port = frei.serverPort();
        frei.close();
        const Lauf lauf = ::laden(port, QStringLiteral("geheim"));
        QCOMPARE(lauf.status, int(hochladen::Fehlgeschlagen));
        QVERIFY2(lauf.letzte().contains(QStringLiteral("nimmt keine Verbindung an")),
                 qPrintable(lauf.letzte()));
        // The message names 27015 as well, though the port tried here is one the system picked.
        QVERIFY(lauf.letzte().contains(QStringLiteral("27015")));
    }

    // The silence limit as the program has it, and a cancel that ends the wait at once.
    void zehnSekundenStilleUndAbbruch()
    {
        // Checks the constant alone; the full wait is measured in cliSchweigenderServer().
        QCOMPARE(netz::rconStille, 10s);
        Konsolenserver server(QStringLiteral("stumm"), false);
        QVERIFY(server.port());
        std::atomic<bool> abbruch{false};
        // Sets the flag from a second thread, because laden() blocks this one. It holds abbruch by
        // reference, so it must end before that variable does.
        std::thread abbrecher([&abbruch] {
            std::this_thread::sleep_for(500ms);
            abbruch = true;
        });
        const Lauf lauf =
            ::laden(server.port(), QStringLiteral("geheim"), netz::rconStille, abbruch);
        // Must come before the first check: a failed check returns at once, and destroying a
        // thread that was not joined ends the program.
        abbrecher.join();
        QCOMPARE(lauf.status, int(hochladen::Fehlgeschlagen));
        QVERIFY2(lauf.letzte().startsWith(QStringLiteral("Abgebrochen")),
                 qPrintable(lauf.letzte()));
        // The cancel comes after about 500 ms and the silence limit only after 10 s, so an end
        // within 2 s is due to the cancel.
        QVERIFY2(lauf.dauer < 2000, qPrintable(QString::number(lauf.dauer)));
    }

    // knuexeln-cli through the helper: the password from the variable or the first line of
    // standard input, exit 0 only when the server took the command.
    void cli_data()
    {
        QTest::addColumn<bool>("ausStdin");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("zeile"); // the last line, on stdout for 0, on stderr else
        // Only the beginning of the last line is compared; more text may follow it.
        QTest::addRow("aus der Variable")
            << false << "geheim" << 0 << "Der Server hat \"es_load knuexeln\" ausgeführt";
        QTest::addRow("aus der Standardeingabe")
            << true << "geheim" << 0 << "Der Server hat \"es_load knuexeln\" ausgeführt";
        QTest::addRow("falsches Passwort")
            << true << "falsch" << 1 << "knuexeln-cli: Der Server hat das RCON-Passwort abgelehnt";
    }
    void cli()
    {
        QFETCH(bool, ausStdin);
        QFETCH(QString, passwort);
        QFETCH(int, code);
        QFETCH(QString, zeile);
        Konsolenserver server(QStringLiteral("normal"), false);
        QVERIFY(server.port());
        QProcess cli;
        // A copy of the test's own environment, so that the program still finds what it needs to
        // run; the password is added only in the row that uses the variable.
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        QStringList argumente{QStringLiteral("--laden"),
                              QStringLiteral("rcon://127.0.0.1:%1").arg(server.port())};
        if (ausStdin)
            argumente << QStringLiteral("--rcon-passwort-stdin");
        else
            umgebung.insert(QStringLiteral("KNUEXELN_RCON_PASSWORT"), passwort);
        // Has effect only before start().
        cli.setProcessEnvironment(umgebung);
        // KNUEXELN_CLI has to be a string literal, as QStringLiteral takes nothing else.
        cli.start(QStringLiteral(KNUEXELN_CLI), argumente);
        // The line break ends the password. The test does not close the channel, so the program
        // has to go by the line and not by the end of input.
        if (ausStdin)
            cli.write(passwort.toUtf8() + '\n');
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), code);
        // Reading empties the buffer, so the text is kept: the failing row needs it again below.
        const QByteArray fehler = cli.readAllStandardError();
        // RCON has no encryption, and the user is told so first.
        QVERIFY2(fehler.startsWith("knuexeln-cli: Die Fernkonsole (RCON) ist unverschlüsselt"),
                 fehler.constData());
        // Skipping empty parts drops the piece behind the final line break; otherwise last() would
        // be empty.
        const QStringList aus = QString::fromUtf8(code == 0 ? cli.readAllStandardOutput() : fehler)
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!aus.isEmpty());
        QVERIFY2(aus.last().startsWith(zeile), qPrintable(aus.last()));
        // Exactly one login, with the password given: this shows that it arrived unchanged,
        // without the line break from standard input.
        QCOMPARE(server.empfangen().filter(QStringLiteral("anmeldung")),
                 QStringList{QStringLiteral("anmeldung 1 ") + passwort});
    }

    // With --hochladen the load comes only after a successful upload: an upload to a closed port
    // fails, and the console hears nothing.
    void cliNichtNachFehlgeschlagenemHochladen()
    {
        Konsolenserver server(QStringLiteral("normal"), false);
        QVERIFY(server.port());
        QTcpServer frei;
        QVERIFY(frei.listen(QHostAddress::LocalHost));
        // Read before close(), as in geschlossenerPort(); the upload then meets a port where
        // nobody listens.
        const quint16 ftp = frei.serverPort();
        frei.close();
        QProcess cli;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // Both passwords are given, so a missing one cannot be the cause of exit code 1.
        umgebung.insert(QStringLiteral("KNUEXELN_PASSWORT"), QStringLiteral("ftp"));
        umgebung.insert(QStringLiteral("KNUEXELN_RCON_PASSWORT"), QStringLiteral("geheim"));
        cli.setProcessEnvironment(umgebung);
        cli.start(QStringLiteral(KNUEXELN_CLI),
                  {QStringLiteral("--hochladen"),
                   QStringLiteral("ftp://spiel@127.0.0.1:%1/").arg(ftp), QStringLiteral("--laden"),
                   QStringLiteral("rcon://127.0.0.1:%1").arg(server.port())});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 1);
        QVERIFY(!cli.readAllStandardOutput().contains("Fernkonsole"));
        // The record is empty: not even a login reached the console.
        QCOMPARE(server.empfangen(), QStringList());
    }

    // The helper waits on a silent server for the program's own 10 s and then gives up; while
    // it waits, the password stands neither in its environment nor in its command line.
    void cliSchweigenderServer()
    {
        Konsolenserver server(QStringLiteral("stumm"), false);
        QVERIFY(server.port());
        QProcess cli;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // A word of its own, so that a hit in /proc can only be the password.
        umgebung.insert(QStringLiteral("KNUEXELN_RCON_PASSWORT"), QStringLiteral("streng-geheim"));
        cli.setProcessEnvironment(umgebung);
        QElapsedTimer uhr;
        // Starts before the process does, so the time measured is never shorter than the program's
        // own wait.
        uhr.start();
        cli.start(
            QStringLiteral(KNUEXELN_CLI),
            {QStringLiteral("--laden"), QStringLiteral("rcon://127.0.0.1:%1").arg(server.port())});
        // processId() is valid only once the process runs, and the search below depends on it.
        QVERIFY(cli.waitForStarted());
#ifndef Q_OS_WIN
        QString helfer;
        // Looks for a process whose parent is the program. The helper has to be caught while it
        // waits for its 10 s, so the search gives up after 5.
        while (helfer.isEmpty() && uhr.elapsed() < 5000) {
            for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                QFile status(QStringLiteral("/proc/%1/status").arg(pid));
                // The line breaks on both sides make the number match whole: parent 123 is not
                // found in 1234. Folders in /proc that are no process have no such line and drop
                // out here.
                if (status.open(QIODevice::ReadOnly) &&
                    status.readAll().contains("\nPPid:\t" + QByteArray::number(cli.processId()) +
                                              '\n'))
                    helfer = pid;
            }
            QTest::qWait(50);
        }
        QVERIFY(!helfer.isEmpty());
        for (const char *datei : {"environ", "cmdline"}) {
            QFile f(QStringLiteral("/proc/%1/%2").arg(helfer, QLatin1String(datei)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray inhalt = f.readAll();
            // An empty command line would make the next check pass without proving anything, so it
            // counts as a failure. An empty environment is allowed.
            QVERIFY(!inhalt.isEmpty() || QLatin1String(datei) == QLatin1String("environ"));
            QVERIFY2(!inhalt.contains("streng-geheim"), datei);
        }
#endif
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 1);
        // At least one full silence of 10 s, and 4 s of room for starting up; a second wait of the
        // same length would not fit.
        QVERIFY2(uhr.elapsed() >= 10000 && uhr.elapsed() < 14000,
                 qPrintable(QString::number(uhr.elapsed())));
        QVERIFY(cli.readAllStandardError().contains("schweigt: 10 Sekunden lang"));
#ifdef Q_OS_WIN
        // Comes last, so that the checks above still run on Windows before the test is reported as
        // skipped.
        QSKIP("Die Wartezeit und die Meldung sind geprüft; die Umgebung und die Befehlszeile des "
              "Hilfsprogramms liest der Test aus /proc, das Windows nicht hat.");
#endif
    }
};

QTEST_GUILESS_MAIN(TestRcon)
#include "tst_rcon.moc"
