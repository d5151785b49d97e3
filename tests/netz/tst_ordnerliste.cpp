// Listings as servers give them: the mode, whether an entry is a folder, and the name, blanks and
// link targets included.
#include "netz/ordnerliste.h"

#include <QTest>

// Single lines go through eintragLesen, whole bodies through listeLesen, and finden is checked on
// their results; a STAT answer has its own reader, statLesen.
class TestOrdnerliste : public QObject
{
    Q_OBJECT
private slots:
    void eintrag_data()
    {
        // A row must fill the columns in this order and with exactly these types, as QTest stops
        // on a mismatch. That is why sizes are written as qint64(123): a plain 123 is an int.
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<bool>("verweis");
        QTest::addColumn<int>("modus");      // -1: none known
        QTest::addColumn<qint64>("groesse"); // -1: none known

        // Three letters make one octal digit: rw- is 6, r-- is 4, --- is 0, so 0640.
        QTest::addRow("vsftpd, Datei")
            << QByteArray("-rw-r-----    1 1000     1000          123 Jan 04 06:45 es_knuexeln.txt")
            << QStringLiteral("es_knuexeln.txt") << false << false << 0640 << qint64(123);
        // An older date carries a year where the other rows have a time; the name must still begin
        // after that field.
        QTest::addRow("OpenSSH, Ordner")
            << QByteArray("drwxr-x---    2 knuexeln knuexeln     4096 Dec 25  2026 cfg")
            << QStringLiteral("cfg") << true << false << 0750 << qint64(4096);
        // The name is the rest of the line after one blank: the two blanks inside it and the one
        // at its end belong to it.
        QTest::addRow("Name mit Leerzeichen")
            << QByteArray("-rw-------    1 0 0 5 Jan 04 06:45 zwei  Wörter ")
            << QStringLiteral("zwei  Wörter ") << false << false << 0600 << qint64(5);
        // A small s or t also means execute, a capital S does not: rws is 7, r-S is 4, r-t is 5.
        // The special bits add 4000, 2000 and 1000, which gives 07745.
        QTest::addRow("setuid, setgid, sticky")
            << QByteArray("-rwsr-Sr-t 1 a b 0 Jan 04 06:45 x") << QStringLiteral("x") << false
            << false << 07745 << qint64(0);
        // The link's own rwxrwxrwx is not the mode of the file it points to.
        QTest::addRow("Verweis: der Name ohne Ziel, kein Modus")
            << QByteArray("lrwxrwxrwx 1 a b 9 Jan 04 06:45 autoexec.cfg -> /etc/geheim")
            << QStringLiteral("autoexec.cfg") << false << true << -1 << qint64(9);
        // The plus sign follows the nine letters and must neither change the mode nor shift the
        // fields behind it.
        QTest::addRow("ACL-Zeichen hinter den Rechten")
            << QByteArray("-rw-r--r--+ 1 a b 0 Jan 04 06:45 y") << QStringLiteral("y") << false
            << false << 0644 << qint64(0);
        // 64 * 1024 * 1024 + 1: one byte above 64 MiB, and still reported in full.
        QTest::addRow("über 64 MiB")
            << QByteArray("-rw-r--r-- 1 a b 67108865 Jan 04 06:45 autoexec.cfg")
            << QStringLiteral("autoexec.cfg") << false << false << 0644 << qint64(67108865);
        // <DIR> takes the place of the size, so a folder has neither size nor mode.
        QTest::addRow("MS-DOS, Ordner")
            << QByteArray("01-04-27  06:45AM       <DIR>          cfg") << QStringLiteral("cfg")
            << true << false << -1 << qint64(-1);
        QTest::addRow("MS-DOS, Datei")
            << QByteArray("01-04-27  06:45PM                 1234 autoexec.cfg")
            << QStringLiteral("autoexec.cfg") << false << false << -1 << qint64(1234);
        // Without AM or PM the size comes straight after the time.
        QTest::addRow("MS-DOS, 24 Stunden, vierstelliges Jahr, Leerzeichen")
            << QByteArray("01-04-2027  18:45                   12 zwei Wörter.txt")
            << QStringLiteral("zwei Wörter.txt") << false << false << -1 << qint64(12);
        // A line without the columns of either format is taken whole as the name.
        QTest::addRow("bloßer Name")
            << QByteArray("es_knuexeln.txt") << QStringLiteral("es_knuexeln.txt") << false << false
            << -1 << qint64(-1);
        // Only the part behind the last slash is the name.
        QTest::addRow("bloßer Pfad")
            << QByteArray("cstrike/cfg/autoexec.cfg") << QStringLiteral("autoexec.cfg") << false
            << false << -1 << qint64(-1);
    }
    // Runs once for each row. A missing mode or size becomes -1, which no real one can be, so
    // "unknown" and 0 stay apart.
    void eintrag()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(QString, name);
        QFETCH(bool, ordner);
        QFETCH(bool, verweis);
        QFETCH(int, modus);
        QFETCH(qint64, groesse);
        const netz::Eintrag e = netz::eintragLesen(zeile);
        QCOMPARE(e.name, name);
        QCOMPARE(e.ordner, ordner);
        QCOMPARE(e.verweis, verweis);
        QCOMPARE(e.modus.value_or(-1), modus);
        QCOMPARE(e.groesse.value_or(-1), groesse);
    }

    // An IIS listing, whose lines have no "." entries and no modes, lists a folder.
    void msdosListe()
    {
        const QList<netz::Eintrag> l =
            netz::listeLesen("01-04-27  06:45AM       <DIR>          knuexeln\r\n"
                             "01-04-27  06:46AM                  120 es_knuexeln.txt\r\n");
        // Must come before l[0]: a failed check leaves the function, so a short list is never
        // indexed.
        QCOMPARE(l.size(), 2);
        QVERIFY(l[0].ordner);
        QCOMPARE(netz::finden(l, QStringLiteral("es_knuexeln.txt"))->groesse, qint64(120));
    }

    // A LIST body: "total", "." and ".." and empty lines are no entries; CR LF line ends go.
    void liste()
    {
        const QList<netz::Eintrag> l =
            netz::listeLesen("total 8\r\ndrwxr-xr-x 2 a b 4096 Jan 04 06:45 .\r\n"
                             "drwxr-xr-x 3 a b 4096 Jan 04 06:45 ..\r\n\r\n"
                             "-rw-r--r-- 1 a b 3 Jan 04 06:45 .es_knuexeln.txt.0123abcd.neu\r\n"
                             "-rw-r--r-- 1 a b 3 Jan 04 06:45 es_knuexeln.txt\r\n");
        // Six lines go in, two entries come out.
        QCOMPARE(l.size(), 2);
        // Only the exact names "." and ".." are dropped; a name that merely begins with a dot
        // stays.
        QCOMPARE(l[0].name, QStringLiteral(".es_knuexeln.txt.0123abcd.neu"));
        QCOMPARE(l[1].name, QStringLiteral("es_knuexeln.txt"));
        // finden points into the list itself, so its result is valid only as long as l lives
        // unchanged.
        QVERIFY(netz::finden(l, QStringLiteral("es_knuexeln.txt")) == &l[1]);
        QVERIFY(netz::finden(l, QStringLiteral("autoexec.cfg")) == nullptr);
    }

    // STAT's answer is a listing only when its "." entry is a folder: a server that answers
    // with its status or with a file's line has not listed a folder.
    void stat_data()
    {
        QTest::addColumn<QList<QByteArray>>("zeilen");
        QTest::addColumn<int>("eintraege"); // -1: no listing
        QTest::addRow("vsftpd") << QList<QByteArray>{"213-Status follows:",
                                                     "drwxr-xr-x 2 a b 4096 Jan 04 06:45 .",
                                                     "drwxr-xr-x 3 a b 4096 Jan 04 06:45 ..",
                                                     "-rw-r--r-- 1 a b 3 Jan 04 06:45 x",
                                                     "213 End of status"}
                                << 1;
        // An empty folder is a valid listing with 0 entries, unlike -1.
        QTest::addRow("leerer Ordner")
            << QList<QByteArray>{"213-Status follows:", "drwxr-xr-x 2 a b 4096 Jan 04 06:45 .",
                                 "213 End of status"}
            << 0;
        QTest::addRow("Serverstatus statt Liste")
            << QList<QByteArray>{"211-FTP server status:", "Connected to 127.0.0.1",
                                 "211 End of status"}
            << -1;
        // The name fits, but the leading "-" makes it a file.
        QTest::addRow("Datei namens .")
            << QList<QByteArray>{"-rw-r--r-- 1 a b 3 Jan 04 06:45 ."} << -1;
    }
    void stat()
    {
        QFETCH(QList<QByteArray>, zeilen);
        QFETCH(int, eintraege);
        const std::optional<QList<netz::Eintrag>> l = netz::statLesen(zeilen);
        // No listing becomes -1 and an empty one 0, so the two cannot pass for each other.
        QCOMPARE(l ? int(l->size()) : -1, eintraege);
    }
};

QTEST_GUILESS_MAIN(TestOrdnerliste)
#include "tst_ordnerliste.moc"
