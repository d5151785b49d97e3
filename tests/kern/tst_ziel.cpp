/*
 * Checks how a server address is read into its parts, refused with a reason, and written out
 * again. Good addresses must yield the expected fields and survive the way through adresse() and
 * back; bad ones must give an error that names the cause. The last test covers a port typed into
 * the server field, which hostUndPort splits off and pruefen refuses when it is left in the host.
 */
#include "kern/ziel.h"

#include <QTest>

// Makes the enum usable as a column and in QTEST.
Q_DECLARE_METATYPE(Ziel::Art)

class TestZiel : public QObject
{
    Q_OBJECT
private slots:
    void lesen_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<Ziel::Art>("art");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("spielordner");
        // No port is given, so FTP's 21 is filled in; the slash after the host only separates and
        // is not part of the folder.
        QTest::addRow("ftp, Standardport") << "ftp://bodo@css.example.net/cstrike" << Ziel::Art::Ftp
                                           << "css.example.net" << 21 << "bodo"
                                           << "cstrike";
        // The slash at the end is dropped as well: /srv/cstrike/ becomes srv/cstrike.
        QTest::addRow("ftps mit Port") << "ftps://bodo@10.0.0.5:2121/srv/cstrike/"
                                       << Ziel::Art::Ftps << "10.0.0.5" << 2121 << "bodo"
                                       << "srv/cstrike";
        // Scheme and host come back in lower case. The user name holds an @ of its own, which has
        // to be written as %40 because a bare @ ends the user part.
        QTest::addRow("sftp, Port 22") << "SFTP://gs%40host@Host.Example:22/css" << Ziel::Art::Sftp
                                       << "host.example" << 22 << "gs@host"
                                       << "css";
        // No path means an empty folder, that is the one the login lands in.
        QTest::addRow("Anmeldeordner selbst")
            << "sftp://u@h:2222" << Ziel::Art::Sftp << "h" << 2222 << "u"
            << "";
        // The brackets only keep the address's colons apart from the port, so host comes back
        // without them.
        QTest::addRow("IPv6") << "ftp://u@[::1]:2100/cstrike" << Ziel::Art::Ftp << "::1" << 2100
                              << "u"
                              << "cstrike";
        // A blank in a folder's name stands as typed: the shell's quotes kept the word whole.
        QTest::addRow("Leerzeichen im Ordner")
            << "sftp://u@h/Mein Server/cstrike" << Ziel::Art::Sftp << "h" << 22 << "u"
            << "Mein Server/cstrike";
    }
    void lesen()
    {
        QFETCH(QString, adresse);
        const auto gelesen = Ziel::lesen(adresse);
        // QFAIL leaves the test here, so the dereference below happens only on success.
        if (!gelesen)
            QFAIL(qPrintable(gelesen.fehler()));
        const Ziel ziel = *gelesen;
        QTEST(ziel.art, "art");
        QTEST(ziel.host, "host");
        QTEST(ziel.port, "port");
        QTEST(ziel.benutzer, "benutzer");
        QTEST(ziel.spielordner, "spielordner");
        // The way back: adresse() must escape what lesen() decoded. A user gs@host written without
        // %40 would be split at the wrong place the second time.
        const auto zurueck = Ziel::lesen(ziel.adresse());
        QVERIFY(zurueck);
        QCOMPARE(zurueck->adresse(), ziel.adresse());
        QCOMPARE(zurueck->benutzer, ziel.benutzer);
        QCOMPARE(zurueck->spielordner, ziel.spielordner);
    }

    void falsch_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("grund");
        QTest::addRow("andere Art") << "http://u@h/cstrike"
                                    << "ftp://, ftps:// oder sftp://";
        QTest::addRow("kein Schema") << "u@h/cstrike"
                                     << "ftp://, ftps:// oder sftp://";
        QTest::addRow("ohne Benutzer") << "ftp://h/cstrike"
                                       << "Benutzer fehlt";
        QTest::addRow("ohne Host") << "ftp://u@/cstrike"
                                   << "Server fehlt";
        QTest::addRow("Port 0") << "ftp://u@h:0/cstrike"
                                << "Port";
        // %0D%0A decodes to a line break, which in FTP ends a command; the rest of the name would
        // then be sent as a command of its own.
        QTest::addRow("Steuerzeichen im Ordner") << "ftp://u@h/cs%0D%0ADELE%20x"
                                                 << "Spielordner";
        // Two steps up from cstrike would leave the login folder.
        QTest::addRow("Ordner darüber") << "ftp://u@h/cstrike/../.."
                                        << "Spielordner";
        QTest::addRow("Abfrage") << "ftp://u@h/cstrike?x=1"
                                 << "keine Adresse";
        QTest::addRow("Leerzeichen im Server") << "ftp://u@css example/cstrike"
                                               << "keine Adresse";
    }
    void falsch()
    {
        QFETCH(QString, adresse);
        const auto gelesen = Ziel::lesen(adresse);
        QVERIFY(!gelesen);
        QFETCH(QString, grund);
        // Only a part of the message is compared, and the whole of it is printed when that part is
        // missing.
        QVERIFY2(gelesen.fehler().contains(grund), qPrintable(gelesen.fehler()));
    }

    // The password has no place in an address: it would show in the process list.
    void passwortInDerAdresse()
    {
        const auto gelesen = Ziel::lesen(QStringLiteral("ftp://u:geheim@h/cstrike"));
        QVERIFY(!gelesen);
        // The refusal must not quote the address, or the password would end up on the screen or in
        // a log.
        QVERIFY(!gelesen.fehler().contains(QStringLiteral("geheim")));
    }

    // What a user types into the window's server field: a port goes into the port field.
    void hostUndPort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addRow("Name und Port") << "css.example.net:2022"
                                       << "css.example.net" << 2022;
        // Blanks around the text are cut off before it is split.
        QTest::addRow("IPv4") << " 10.0.0.5:21 "
                              << "10.0.0.5" << 21;
        QTest::addRow("IPv6 in Klammern") << "[2001:db8::1]:2222"
                                          << "2001:db8::1" << 2222;
        // An empty host and port 0 mean that hostUndPort must return nothing, because there is no
        // port to move.
        QTest::addRow("nur Name") << "css.example.net"
                                  << "" << 0;
        // Without brackets the last group could not be told from a port, so a bare IPv6 address
        // stays whole.
        QTest::addRow("IPv6 ohne Port") << "2001:db8::1"
                                        << "" << 0;
    }
    void hostUndPort()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto teile = Ziel::hostUndPort(text);
        QCOMPARE(teile.has_value(), !host.isEmpty());
        if (teile) {
            QCOMPARE(teile->first, host);
            QCOMPARE(teile->second, port);
        }
        // In the target itself a port in the name is refused with a German line.
        Ziel z;
        // The whole text goes in as the host, port included, so the rows split above must be
        // refused here and the others accepted.
        z.host = text.trimmed();
        z.benutzer = QStringLiteral("u");
        const Ergebnis<void> gut = z.pruefen();
        QCOMPARE(gut.ok(), host.isEmpty());
        if (!gut)
            QVERIFY2(gut.fehler().contains(QStringLiteral("enthält einen Port")),
                     qPrintable(gut.fehler()));
    }
};

QTEST_APPLESS_MAIN(TestZiel)
#include "tst_ziel.moc"
