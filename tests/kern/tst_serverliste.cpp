/*
 * Checks two things: how server entries are grouped, saved and loaded, and how a collection of
 * uploads runs within its bounds. The list tests turn address text into targets, pass them through
 * the grouping or through a settings file in a temporary folder, and compare what comes back. The
 * upload tests hand the collection a factory for fake uploads, which end only when the test calls
 * them, so every state in between can be counted without a network. Signal spies record what the
 * collection reports, and they have to be attached before it is started.
 */
#include "kern/sammelvorgang.h"
#include "kern/serverliste.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// An address that cannot be read gives a default Ziel instead of a failure, so a typo in a test
// address shows only in the later comparisons.
Ziel ziel(const char *adresse)
{
    const Ergebnis<Ziel> z = Ziel::lesen(QString::fromUtf8(adresse));
    return z ? *z : Ziel();
}

Server server(const char *name, const char *adresse, int rconPort = Server::standardRconPort())
{
    return Server{QString::fromUtf8(name), ziel(adresse), rconPort};
}

// An upload that ends when the test says so.
class Probevorgang : public hochladen::Vorgang
{
public:
    using hochladen::Vorgang::Vorgang;
    // Only notes the request. The upload counts as running until the test calls enden(), which
    // lets a test look at the time between being asked to stop and having stopped.
    void abbrechen() override { abgebrochen = true; }
    void enden(int status) { emit beendet(status); }
    bool abgebrochen = false;
};

} // namespace

class TestServerliste : public QObject
{
    Q_OBJECT
private slots:
    // The groups as numbers into the list, each group a list: "0 2|1".
    void gruppieren_data()
    {
        QTest::addColumn<QStringList>("adressen");
        QTest::addColumn<QString>("gruppen");
        // The first address of the rows that change one part at a time: folder, spelling, user,
        // port, connection or case.
        const QString a = QStringLiteral("sftp://gs@css.example.net/srv/cstrike");
        QTest::addRow("verschiedene Ordner")
            << QStringList{a, QStringLiteral("sftp://gs@css.example.net/srv/dm")} << "0|1";
        QTest::addRow("gleich geschrieben") << QStringList{a, a} << "0 1";
        // Differs from the first address in host case, the dot after the host, the written-out
        // port 22, doubled slashes, a "." step and a slash at the end. None of these leads to
        // another folder, so both belong in one group.
        QTest::addRow("Groß und Punkt am Host, Schrägstriche, Standardport")
            << QStringList{a, QStringLiteral("sftp://gs@CSS.Example.NET.:22/srv//./cstrike/")}
            << "0 1";
        QTest::addRow("anderer Benutzer")
            << QStringList{a, QStringLiteral("sftp://gs2@css.example.net/srv/cstrike")} << "0|1";
        QTest::addRow("anderer Port")
            << QStringList{a, QStringLiteral("sftp://gs@css.example.net:2222/srv/cstrike")}
            << "0|1";
        QTest::addRow("andere Verbindung")
            << QStringList{a, QStringLiteral("ftps://gs@css.example.net/srv/cstrike")} << "0|1";
        QTest::addRow("Groß im Ordner zählt")
            << QStringList{a, QStringLiteral("sftp://gs@css.example.net/srv/Cstrike")} << "0|1";
        // No path and "/." both mean the folder the login lands in, while "/cstrike" lies below it
        // and gets a group of its own.
        QTest::addRow("Anmeldeordner, leer und Punkt")
            << QStringList{QStringLiteral("ftp://u@h"), QStringLiteral("ftp://u@h/."),
                           QStringLiteral("ftp://u@h/cstrike")}
            << "0 1|2";
        // The folders are b, a, b. Groups sorted by folder would give "1|0 2"; the order of first
        // appearance gives "0 2|1".
        QTest::addRow("drei, zwei teilen sich einen, in der Reihenfolge des ersten")
            << QStringList{QStringLiteral("ftp://u@h/b"), QStringLiteral("ftp://u@h/a"),
                           QStringLiteral("ftp://u@h/b")}
            << "0 2|1";
        // No joined text of two fields may look like another split of the same.
        QTest::addRow("Benutzer und Ordner nicht verwechselbar")
            << QStringList{QStringLiteral("ftp://a@h/b%20c"), QStringLiteral("ftp://a%20b@h/c")}
            << "0|1";
    }
    void gruppieren()
    {
        QFETCH(QStringList, adressen);
        QList<Ziel> ziele;
        for (const QString &adresse : adressen) {
            const Ergebnis<Ziel> z = Ziel::lesen(adresse);
            // Stops the row at an unreadable address, since the numbers in the expected text count
            // on every address being in the list.
            QVERIFY2(z, qPrintable(adresse));
            ziele << *z;
        }
        // The groups are flattened to the notation of the data rows: {{0, 2}, {1}} becomes "0
        // 2|1". The order of the groups and the order inside each one are therefore compared too.
        QStringList gruppen;
        for (const QList<int> &gruppe : serverliste::gruppieren(ziele)) {
            QStringList nummern;
            for (const int i : gruppe)
                nummern << QString::number(i);
            gruppen << nummern.join(QLatin1Char(' '));
        }
        QTEST(gruppen.join(QLatin1Char('|')), "gruppen");
    }

    // Fields typed in the window are not read through an address: the host keeps its case.
    void gruppierenAusFeldern()
    {
        Ziel a = ziel("ftp://u@h.example/cstrike");
        Ziel b = a;
        // Set after reading, so only the grouping itself can even out the capital letters and the
        // slash at the end of the folder.
        b.host = QStringLiteral("H.Example");
        b.spielordner = QStringLiteral("cstrike/");
        QCOMPARE(serverliste::gruppieren({a, b}), QList<QList<int>>{QList<int>({0, 1})});
    }

    // Saved and read back as they were, beside the dialog's own fields, and no password in the
    // file: the entries have none, and the keyring key is the account's.
    void speichernUndLaden()
    {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("hochladen.conf"));
        {
            // The block ends the life of the QSettings object, which writes its values to the file
            // before the list is saved into it.
            QSettings s(datei, QSettings::IniFormat);
            s.setValue(QStringLiteral("server"), QStringLiteral("einzeln.example"));
            s.setValue(QStringLiteral("benutzer"), QStringLiteral("bodo"));
        }
        // Together the entries cover umlauts in name and folder, a port in the address, a space in
        // the folder, three connection kinds, and RCON ports both given and left at the default.
        const QList<Server> liste{
            server("Öffentlich", "sftp://gs@css.example.net:2222/srv/öffentlich", 27016),
            server("Deathmatch", "ftps://gs@css.example.net/srv/dm"),
            server("Training", "ftp://trainer@10.0.0.5/Mein Server/cstrike", 27115)};
        QVERIFY(serverliste::speichern(liste, datei));
        const QList<Server> gelesen = serverliste::laden(datei);
        // Checked before the loop, which uses the indexes of the saved list on the loaded one.
        QCOMPARE(gelesen.size(), liste.size());
        for (int i = 0; i < liste.size(); ++i) {
            QCOMPARE(gelesen[i].name, liste[i].name);
            QCOMPARE(gelesen[i].ziel.adresse(), liste[i].ziel.adresse());
            QCOMPARE(gelesen[i].rconPort, liste[i].rconPort);
        }
        // User, host and port make up the key; the folder is not in it, so entries for several
        // folders of one account share a key.
        QCOMPARE(gelesen[0].schluessel(), QStringLiteral("gs@css.example.net:2222"));
        QCOMPARE(gelesen[2].ziel.spielordner, QStringLiteral("Mein Server/cstrike"));

        QSettings s(datei, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("server")).toString(), QStringLiteral("einzeln.example"));
        // Once the dialog's two fields are taken out, every key left must lie under
        // "serverliste/", so the list cannot overwrite a field of the dialog.
        QStringList schluessel = s.allKeys();
        schluessel.removeAll(QStringLiteral("server"));
        schluessel.removeAll(QStringLiteral("benutzer"));
        for (const QString &k : std::as_const(schluessel))
            QVERIFY2(k.startsWith(QStringLiteral("serverliste/")), qPrintable(k));
        {
            // Closed again before the next save: Windows replaces no file that is open.
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Lower case catches any spelling. The search covers keys and values alike, so no name
            // or address saved above may contain "pass".
            QVERIFY(!f.readAll().toLower().contains("pass"));
        }

        // A shorter list leaves no entry of the longer one behind.
        QVERIFY(serverliste::speichern({liste[1]}, datei));
        const QList<Server> kuerzer = serverliste::laden(datei);
        QCOMPARE(kuerzer.size(), 1);
        QCOMPARE(kuerzer[0].name, QStringLiteral("Deathmatch"));
    }

    // What cannot be kept is refused, and the list kept before stays.
    void nichtGespeichert_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rconPort");
        QTest::addColumn<QString>("grund");
        // The name is a single space, not an empty text: a blank name counts as none.
        QTest::addRow("ohne Namen") << " " << 27015 << "Der Server braucht einen Namen.";
        QTest::addRow("doppelter Name") << "Alt" << 27015 << "Zwei Server heißen „Alt“";
        QTest::addRow("RCON-Port 0") << "Neu" << 0 << "Neu: Der RCON-Port muss zwischen";
    }
    void nichtGespeichert()
    {
        QFETCH(QString, name);
        QFETCH(int, rconPort);
        QFETCH(QString, grund);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("hochladen.conf"));
        const Server alt = server("Alt", "ftp://u@h/cstrike");
        QVERIFY(serverliste::speichern({alt}, datei));
        Server neu = server("", "ftp://u@h/dm", rconPort);
        neu.name = name;
        // The valid old entry comes first, so this also shows that a bad later entry refuses the
        // whole list and not just itself.
        const Ergebnis<void> gespeichert = serverliste::speichern({alt, neu}, datei);
        QVERIFY(!gespeichert);
        QVERIFY2(gespeichert.fehler().startsWith(grund), qPrintable(gespeichert.fehler()));
        QCOMPARE(serverliste::laden(datei).size(), 1);
    }

    // A hand-edited entry that makes no server is left out; the others load.
    void kaputterEintrag()
    {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("hochladen.conf"));
        QVERIFY(serverliste::speichern(
            {server("A", "ftp://u@h/a"), server("B", "ftp://u@h/b"), server("C", "ftp://u@h/c")},
            datei));
        {
            QSettings s(datei, QSettings::IniFormat);
            // Entries are numbered from 1, so this spoils "A" with an unknown connection and the
            // next line spoils "C" with a folder that climbs upwards. Only "B", number 2, is left
            // whole.
            s.setValue(QStringLiteral("serverliste/1/verbindung"), QStringLiteral("http"));
            s.setValue(QStringLiteral("serverliste/3/spielordner"), QStringLiteral("../etc"));
        }
        const QList<Server> gelesen = serverliste::laden(datei);
        QCOMPARE(gelesen.size(), 1);
        QCOMPARE(gelesen[0].name, QStringLiteral("B"));
    }

    // Never more helpers than the bound, nor more on one server; every upload ends once.
    void gleichzeitig()
    {
        QList<hochladen::Auftrag> auftraege;
        for (int i = 0; i < 12; ++i) {
            hochladen::Auftrag a;
            // Ten on one server (its name in two spellings), two on another.
            a.ziel = ziel(i < 10 ? "ftp://u@h/x" : "sftp://u@anders/x");
            // The capital is put straight into the field, as for hosts typed in the window.
            // Entries 1, 3, 5, 7 and 9 get it and must still count towards the same server as "h".
            if (i < 10 && i % 2)
                a.ziel.host = QStringLiteral("H");
            auftraege << a;
        }
        QList<Probevorgang *> gestartet;
        QList<QString> hosts;
        // Called once for each upload that starts. The index in gestartet is the order of
        // starting, which is not the number in the list of jobs; hosts runs in step with it, in
        // lower case so that both spellings count together.
        hochladen::Sammelvorgang sammlung(auftraege, [&](const hochladen::Auftrag &a) {
            gestartet << new Probevorgang;
            hosts << a.ziel.host.toLower();
            return gestartet.last();
        });
        QSignalSpy beendet(&sammlung, &hochladen::Sammelvorgang::beendet);
        QSignalSpy alle(&sammlung, &hochladen::Sammelvorgang::alleBeendet);
        QSignalSpy begonnen(&sammlung, &hochladen::Sammelvorgang::begonnen);
        sammlung.starten();
        // The first server is filled to its own bound and both uploads of the other one run. This
        // needs an overall bound of at least jeServer + 2.
        QCOMPARE(sammlung.laufend(), hochladen::Sammelvorgang::jeServer + 2);
        QCOMPARE(begonnen.size(), sammlung.laufend());
        // In list order, those on the full server skipped.
        QCOMPARE(begonnen[4][0].toInt(), 10);
        QCOMPARE(hosts.count(QStringLiteral("h")), hochladen::Sammelvorgang::jeServer);
        // The one ending frees a place on its own server.
        gestartet[0]->enden(hochladen::Fehlgeschlagen);
        QCOMPARE(beendet.size(), 1);
        QCOMPARE(beendet[0][0].toInt(), 0);
        QCOMPARE(beendet[0][1].toInt(), int(hochladen::Fehlgeschlagen));
        // The replacement is started within the call of enden(), as no event loop runs between the
        // two.
        QCOMPARE(gestartet.size(), hochladen::Sammelvorgang::jeServer + 3);
        QCOMPARE(hosts.last(), QStringLiteral("h"));
        // Stopped: the running ones are asked to stop, the waiting ones end without a helper.
        sammlung.abbrechen();
        QCOMPARE(gestartet.size(), hochladen::Sammelvorgang::jeServer + 3);
        for (int i = 1; i < gestartet.size(); ++i)
            QVERIFY(gestartet[i]->abgebrochen);
        // With jeServer at 4, seven were started and one of them has ended, so six still run. The
        // other 12 - 6 = 6 have ended: the failed one and the five that were waiting.
        QCOMPARE(beendet.size(), 12 - (gestartet.size() - 1));
        QVERIFY(alle.isEmpty());
        // Begins at 1 because the first upload has already ended, and each may be reported only
        // once.
        for (int i = 1; i < gestartet.size(); ++i)
            gestartet[i]->enden(hochladen::Fertig);
        QCOMPARE(beendet.size(), 12);
        QCOMPARE(alle.size(), 1);
        QList<int> nummern;
        for (const QList<QVariant> &b : std::as_const(beendet))
            nummern << b[0].toInt();
        // The waiting uploads ended before the running ones, so the numbers come out of order.
        // Sorted, they must be exactly 0 to 11: none missing, none twice.
        std::sort(nummern.begin(), nummern.end());
        QCOMPARE(nummern, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }

    // With more servers than places, the overall bound holds.
    void hoechstensGleichzeitig()
    {
        QList<hochladen::Auftrag> auftraege(20);
        // Each upload has a host of its own, so the bound per server never applies and only the
        // overall one is measured.
        for (int i = 0; i < auftraege.size(); ++i)
            auftraege[i].ziel.host = QStringLiteral("h%1").arg(i);
        QList<Probevorgang *> gestartet;
        hochladen::Sammelvorgang sammlung(auftraege, [&](const hochladen::Auftrag &) {
            gestartet << new Probevorgang;
            return gestartet.last();
        });
        QSignalSpy alle(&sammlung, &hochladen::Sammelvorgang::alleBeendet);
        sammlung.starten();
        // Each ending lets a waiting upload start, so the count stays at the bound until fewer are
        // left than it allows; at fertig = 19 just one is running. The refill also makes sure that
        // gestartet[fertig] exists.
        for (int fertig = 0; fertig < 20; ++fertig) {
            QCOMPARE(sammlung.laufend(),
                     std::min(hochladen::Sammelvorgang::gleichzeitig, 20 - fertig));
            gestartet[fertig]->enden(hochladen::Fertig);
        }
        QCOMPARE(gestartet.size(), 20);
        QCOMPARE(alle.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestServerliste)
#include "tst_serverliste.moc"
