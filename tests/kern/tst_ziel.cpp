#include "kern/ziel.h"

#include <QTest>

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
        QTest::addRow("ftp, Standardport") << "ftp://bodo@css.example.net/cstrike" << Ziel::Art::Ftp
                                           << "css.example.net" << 21 << "bodo"
                                           << "cstrike";
        QTest::addRow("ftps mit Port") << "ftps://bodo@10.0.0.5:2121/srv/cstrike/"
                                       << Ziel::Art::Ftps << "10.0.0.5" << 2121 << "bodo"
                                       << "srv/cstrike";
        QTest::addRow("sftp, Port 22") << "SFTP://gs%40host@Host.Example:22/css" << Ziel::Art::Sftp
                                       << "host.example" << 22 << "gs@host"
                                       << "css";
        QTest::addRow("Anmeldeordner selbst")
            << "sftp://u@h:2222" << Ziel::Art::Sftp << "h" << 2222 << "u"
            << "";
        QTest::addRow("IPv6") << "ftp://u@[::1]:2100/cstrike" << Ziel::Art::Ftp << "::1" << 2100
                              << "u"
                              << "cstrike";
    }
    void lesen()
    {
        QFETCH(QString, adresse);
        const auto gelesen = Ziel::lesen(adresse);
        if (!std::holds_alternative<Ziel>(gelesen))
            QFAIL(qPrintable(std::get<QString>(gelesen)));
        const Ziel ziel = std::get<Ziel>(gelesen);
        QTEST(ziel.art, "art");
        QTEST(ziel.host, "host");
        QTEST(ziel.port, "port");
        QTEST(ziel.benutzer, "benutzer");
        QTEST(ziel.spielordner, "spielordner");
        const auto zurueck = Ziel::lesen(ziel.adresse());
        QVERIFY(std::holds_alternative<Ziel>(zurueck));
        QCOMPARE(std::get<Ziel>(zurueck).adresse(), ziel.adresse());
        QCOMPARE(std::get<Ziel>(zurueck).benutzer, ziel.benutzer);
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
        QTest::addRow("Steuerzeichen im Ordner") << "ftp://u@h/cs%0D%0ADELE%20x"
                                                 << "Spielordner";
        QTest::addRow("Ordner darüber") << "ftp://u@h/cstrike/../.."
                                        << "Spielordner";
        QTest::addRow("Abfrage") << "ftp://u@h/cstrike?x=1"
                                 << "keine Adresse";
    }
    void falsch()
    {
        QFETCH(QString, adresse);
        const auto gelesen = Ziel::lesen(adresse);
        QVERIFY(std::holds_alternative<QString>(gelesen));
        QFETCH(QString, grund);
        QVERIFY2(std::get<QString>(gelesen).contains(grund),
                 qPrintable(std::get<QString>(gelesen)));
    }

    // The password has no place in an address: it would show in the process list.
    void passwortInDerAdresse()
    {
        const auto gelesen = Ziel::lesen(QStringLiteral("ftp://u:geheim@h/cstrike"));
        QVERIFY(std::holds_alternative<QString>(gelesen));
        QVERIFY(!std::get<QString>(gelesen).contains(QStringLiteral("geheim")));
        QVERIFY(std::get<QString>(gelesen).contains(QStringLiteral("KNUEXELN_PASSWORT")));
    }
};

QTEST_APPLESS_MAIN(TestZiel)
#include "tst_ziel.moc"
