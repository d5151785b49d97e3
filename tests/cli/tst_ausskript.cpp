/*
 * Checks --aus-skript, with which knuexeln-cli takes its settings from a finished script instead
 * of a backup. Before each row init() writes the script of eigene() into a new folder, and the
 * tests compare the program's results with those bytes and with eigenesBackup, the same settings
 * as a backup. They follow the settings through each use: written again as a script, saved as a
 * backup, tried out, checked and uploaded. For the upload, Lauscher stands in as a server on the
 * local machine that drops its callers. A script that differs from what the generator writes has
 * to be refused before anything is written or sent.
 */
#include "clilauf.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "testdateien.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

using testdateien::lesen;
using testdateien::schreiben;

using clilauf::Lauf;
using clilauf::starten;

// The start-up texts with a disguised option, one without a selection and the black hole.
Einstellungen eigene()
{
    Einstellungen e = Einstellungen::startwerte();
    e.WerbeRunden = QStringLiteral("-1");
    // In the backup each option takes three characters, so these three are "001", "-01" and "019",
    // joined to 001-01019.
    e.Aktionen = {1, -1, 19};
    return e;
}

// The backup of eigene(), written by hand: "-01" is the option without a selection.
const QByteArray eigenesBackup = QByteArrayLiteral("[Befehl]!kn\xC3\xBC"
                                                   "xeln\r\n"
                                                   "[WerbeText]Gib !kn\xC3\xBC"
                                                   "xeln ein, um einen W\xC3\xBC"
                                                   "rfel rollen zu lassen!\r\n"
                                                   "[WerbeRunden]-1\r\n"
                                                   "[AnzeigeModus]1\r\n"
                                                   "[Aktionen]001-01019\r\n");

// A port on 127.0.0.1 that takes connections and closes each at once.
struct Lauscher {
    // Non-blocking, so that accept() returns -1 instead of waiting when nobody calls; annehmen()
    // relies on it. Close-on-exec keeps the socket out of the child process.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Stays 0 if a step of the set-up fails, which the test checks before it uses the port.
    quint16 port = 0;

    Lauscher()
    {
        // Zeroed, so the port asked for is 0 and the system picks a free one; parallel runs do not
        // collide.
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t laenge = sizeof adresse;
        auto *a = reinterpret_cast<sockaddr *>(&adresse);
        // Each step runs only if the one before it succeeded. getsockname() comes last, as it
        // reads back the port that bind() was given, in network byte order.
        if (fd >= 0 && ::bind(fd, a, laenge) == 0 && ::listen(fd, 4) == 0 &&
            ::getsockname(fd, a, &laenge) == 0)
            port = ntohs(adresse.sin_port);
    }
    // The object owns the socket, so it must not be copied: two copies would close the same
    // descriptor.
    ~Lauscher()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // How many connections came since the last call.
    int annehmen() const
    {
        int anzahl = 0;
        // Takes the waiting connections one by one until accept() fails, closing each; the count
        // goes up once for each one closed.
        for (int verbindung; (verbindung = ::accept(fd, nullptr, nullptr)) >= 0; ++anzahl)
            ::close(verbindung);
        return anzahl;
    }
};

// Lists hidden names too, so a leftover temporary file would show, sorted so that lists can be
// compared.
QStringList namen(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

class TestAusSkript : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void schreibtDasSkriptWieder();
    void backupAusSkript();
    void sicheresSkriptZurueck_data();
    void sicheresSkriptZurueck();
    void probierenUndPruefenWieMitBackup_data();
    void probierenUndPruefenWieMitBackup();
    void abgelehnt_data();
    void abgelehnt();
    void falscherAufruf_data();
    void falscherAufruf();
    void hochladen_data();
    void hochladen();

private:
    QString pfad(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_skript;
    QByteArray m_bytes;
};

// The new folder replaces the one of the row before, which is deleted with its contents. Tests may
// therefore change m_skript without harm to later rows.
void TestAusSkript::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // If the script could not be turned into bytes, this is empty, and the comparisons with real
    // output fail.
    m_bytes = skriptdatei(skripterstellen(eigene())).value_or(QByteArray());
    m_skript = pfad(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(schreiben(m_skript, m_bytes));
}

void TestAusSkript::schreibtDasSkriptWieder()
{
    Lauf lauf = starten({QStringLiteral("--aus-skript"), m_skript});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.aus, m_bytes);

    // A folder of its own: the input has the same file name, so in m_dir the program would write
    // over it and finding the right bytes there would prove nothing.
    const QString ziel = pfad(QStringLiteral("ziel"));
    QVERIFY(QDir().mkdir(ziel));
    lauf = starten({QStringLiteral("-o"), ziel, QStringLiteral("--aus-skript"), m_skript});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.aus, QByteArray());
    QCOMPARE(lesen(QDir(ziel).filePath(QStringLiteral("es_knuexeln.txt"))), m_bytes);
}

// A lost backup comes back from the script on the server.
void TestAusSkript::backupAusSkript()
{
    // --write-backup comes in addition to the script, which still goes to standard output without
    // -o.
    const Lauf lauf = starten({QStringLiteral("--aus-skript"), m_skript,
                               QStringLiteral("--write-backup"), pfad(QStringLiteral("b.wbu"))});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.aus, m_bytes);
    QCOMPARE(lesen(pfad(QStringLiteral("b.wbu"))), eigenesBackup);
}

// The safe script read back gives the same settings; the cli writes the form it is asked for.
void TestAusSkript::sicheresSkriptZurueck_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<bool>("sicher");
    QTest::newRow("usual script written") << QStringList{} << false;
    QTest::newRow("safe script written")
        << QStringList{QStringLiteral("--sicheres-skript")} << true;
}

void TestAusSkript::sicheresSkriptZurueck()
{
    QFETCH(QStringList, argumente);
    QFETCH(bool, sicher);
    const QByteArray sichereBytes = skriptdatei(sicheresSkript(eigene())).value_or(QByteArray());
    // Were both forms equal, the comparison at the end could not tell which one was written.
    QVERIFY(sichereBytes != m_bytes);
    const QString datei = pfad(QStringLiteral("sicher.txt"));
    QVERIFY(schreiben(datei, sichereBytes));
    // The script read is in the --sicheres-skript form in both rows; only argumente decides the
    // form written. With an empty list the usual form has to come out.
    const Lauf lauf = starten(argumente + QStringList{QStringLiteral("--aus-skript"), datei,
                                                      QStringLiteral("--write-backup"),
                                                      pfad(QStringLiteral("b.wbu"))});
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lesen(pfad(QStringLiteral("b.wbu"))), eigenesBackup);
    QCOMPARE(lauf.aus, sicher ? sichereBytes : m_bytes);
}

void TestAusSkript::probierenUndPruefenWieMitBackup_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("code");
    // Rolls option 3, then option 2, the one without a selection; both numbers lie within the
    // three options of eigene().
    QTest::newRow("--probewurf") << QStringList{QStringLiteral("--probewurf"),
                                                QStringLiteral("3,2")}
                                 << 0;
    // 3 means that the check has something to report, here at least the option without an action.
    QTest::newRow("--pruefen") << QStringList{QStringLiteral("--pruefen")} << 3;
    // Option 1 is disguised, and the made-up result of its roll is random.
    QTest::newRow("--proberunden")
        << QStringList{QStringLiteral("--proberunden"), QStringLiteral("R,Bodo=3,Udo=2,R,Udo=3")}
        << 0;
}

void TestAusSkript::probierenUndPruefenWieMitBackup()
{
    QFETCH(QStringList, argumente);
    QFETCH(int, code);
    QVERIFY(schreiben(pfad(QStringLiteral("b.wbu")), eigenesBackup));
    // The run with the backup gives the expected output, so the texts need not be repeated here.
    const Lauf mitBackup = starten(argumente + QStringList{pfad(QStringLiteral("b.wbu"))});
    const Lauf mitSkript =
        starten(argumente + QStringList{QStringLiteral("--aus-skript"), m_skript});
    QCOMPARE(mitBackup.code, code);
    // Two empty outputs would be equal as well, so the reference must contain something.
    QVERIFY(!mitBackup.aus.isEmpty());
    QCOMPARE(mitSkript.code, mitBackup.code);
    QCOMPARE(mitSkript.aus, mitBackup.aus);
    QCOMPARE(mitSkript.fehler, QByteArray());
}

void TestAusSkript::abgelehnt_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: the path is a folder
    QTest::addColumn<QByteArray>("meldung");

    const QByteArray gut = skriptdatei(skripterstellen(eigene())).value_or(QByteArray());
    QTest::newRow("edited") << QByteArray(gut).replace("es_xset werbungbei -1\r\n",
                                                       "es_xset werbungbei -1\r\n\r\n")
                            << QByteArray("knuexeln-cli: Das Skript kann nicht geladen werden, "
                                          "weil Zeile 17 anders ist, als der Kn\xC3\xBCxeln-Maker "
                                          "sie schreibt: \xE2\x80\x9E\xE2\x80\x9C\n");
    // The message shows "ü" as C3 83 C2 BC: the two bytes C3 BC were read as one character each,
    // and each was written as UTF-8.
    QTest::newRow("a backup") << eigenesBackup
                              << QByteArray("knuexeln-cli: Das Skript kann nicht geladen werden, "
                                            "weil Zeile 1 anders ist, als der Kn\xC3\xBCxeln-Maker "
                                            "sie schreibt: \xE2\x80\x9E[Befehl]!kn\xC3\x83\xC2\xBC"
                                            "xeln\xE2\x80\x9C\n");
    // The empty message stands for one that contains the path, which is known only once the row's
    // folder exists.
    QTest::newRow("folder") << QByteArray() << QByteArray();
}

// Refused: exit 1, the reason on standard error, and no file written, not even the backup.
void TestAusSkript::abgelehnt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, meldung);
    const QString skript = pfad(QStringLiteral("eingabe"));
    // Asks for null, not for empty: an empty array that is not null would still be written as a
    // file.
    if (bytes.isNull())
        QVERIFY(QDir().mkdir(skript));
    else
        QVERIFY(schreiben(skript, bytes));
    // A new, empty folder for both outputs, so that at the end its listing must simply be empty.
    const QString ziel = pfad(QStringLiteral("ziel"));
    QVERIFY(QDir().mkdir(ziel));

    const Lauf lauf = starten({QStringLiteral("-o"), ziel, QStringLiteral("--write-backup"),
                               QDir(ziel).filePath(QStringLiteral("b.wbu")),
                               QStringLiteral("--aus-skript"), skript});
    QCOMPARE(lauf.code, 1);
    QCOMPARE(lauf.aus, QByteArray());
    if (meldung.isEmpty())
        QCOMPARE(lauf.fehler, QByteArray("knuexeln-cli: Die Datei \"") + skript.toUtf8() +
                                  "\" kann nicht gelesen werden: Das ist ein Ordner.\n");
    else
        QCOMPARE(lauf.fehler, meldung);
    QCOMPARE(namen(ziel), QStringList());
}

void TestAusSkript::falscherAufruf_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QByteArray>("grund");
    // None of these files is created. The call is refused for its form, with 2, where an
    // unreadable file would give 1.
    QTest::newRow("with a backup")
        << QStringList{QStringLiteral("b.wbu"), QStringLiteral("--aus-skript"),
                       QStringLiteral("s.txt")}
        << QByteArray("Es kann nur eine Eingabe geladen werden: eine Backup-Datei oder "
                      "--aus-skript.");
    QTest::newRow("without a value") << QStringList{QStringLiteral("--aus-skript")}
                                     << QByteArray("--aus-skript braucht genau einen Wert.");
    QTest::newRow("twice") << QStringList{QStringLiteral("--aus-skript"), QStringLiteral("a"),
                                          QStringLiteral("--aus-skript"), QStringLiteral("b")}
                           << QByteArray("--aus-skript braucht genau einen Wert.");
}

void TestAusSkript::falscherAufruf()
{
    QFETCH(QStringList, argumente);
    QFETCH(QByteArray, grund);
    const Lauf lauf = starten(argumente);
    QCOMPARE(lauf.code, 2);
    QCOMPARE(lauf.aus, QByteArray());
    // Compared in full: the reason, then the pointer to the help, and nothing else.
    QCOMPARE(lauf.fehler, "knuexeln-cli: " + grund + "\nMehr mit --help.\n");
}

void TestAusSkript::hochladen_data()
{
    QTest::addColumn<bool>("abgelehnt");
    QTest::newRow("a script") << false;
    QTest::newRow("a refused script") << true;
}

// The upload starts from the script's settings; a refused script never reaches the server. The
// server here takes the connection and closes it again, so the upload itself fails.
void TestAusSkript::hochladen()
{
    QFETCH(bool, abgelehnt);
    // The upload program is expected in the same folder as the cli, so its path is derived from
    // there.
    const QFileInfo cli(QStringLiteral(KNUEXELN_CLI));
    if (!QFileInfo::exists(cli.dir().filePath(QStringLiteral("knuexeln-upload"))))
        QSKIP("knuexeln-upload is not built (a build without the desktop program).");
    // Option 1 gives a Deagle, so the script contains weapon_deagle; with another weapon the line
    // is no longer one the generator writes for that option.
    if (abgelehnt)
        QVERIFY(schreiben(m_skript, QByteArray(m_bytes).replace("weapon_deagle", "weapon_awp")));
    // Listening before the cli starts, so its first attempt already finds an open port.
    const Lauscher server;
    QVERIFY(server.port != 0);
    QProcess lauf;
    lauf.start(cli.filePath(),
               {QStringLiteral("--aus-skript"), m_skript, QStringLiteral("--hochladen"),
                QStringLiteral("ftps://u@127.0.0.1:%1/cstrike").arg(server.port),
                QStringLiteral("--passwort-stdin")});
    // The password is one line on standard input. Closing the channel afterwards gives the cli the
    // end of its input.
    lauf.write("geheim\n");
    lauf.closeWriteChannel();
    int verbindungen = 0;
    // Waits in steps of 50 ms and serves the listener in between. Waiting in one go would leave an
    // accepted caller without an answer or an end, and the upload would hang until its own
    // timeout.
    while (!lauf.waitForFinished(50))
        verbindungen += server.annehmen();
    // Collects a connection that came after the last step but before the process ended.
    verbindungen += server.annehmen();
    QCOMPARE(lauf.exitCode(), 1);
    // Asks only whether there was a connection, because the number of attempts is not fixed.
    QCOMPARE(verbindungen > 0, !abgelehnt);
    const QByteArray fehler = lauf.readAllStandardError();
    // Both sides are truth values: the load error must appear for the refused script and must not
    // for the good one, whose failure comes from the upload.
    QVERIFY2(fehler.startsWith("knuexeln-cli: Das Skript kann nicht geladen werden, weil Zeile ") ==
                 abgelehnt,
             fehler.constData());
}

// Needs no display, only the event handling of the core application.
QTEST_GUILESS_MAIN(TestAusSkript)
#include "tst_ausskript.moc"
