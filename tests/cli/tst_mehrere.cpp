// knuexeln-cli --hochladen given several times, against real servers on 127.0.0.1: two vsftpd
// (plain FTP) and an sshd (SFTP) that log in a test account of their own, which exists only in
// the test's private mount namespace over a copy of /etc, and the tests' remote consoles. That
// needs root; as any other user the test is skipped.
#include "dateiserver.h"
#include "kern/vertrauen.h"
#include "konsolenserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace
{

// Used twice, and both must agree: the test account is created with this uid, and spielordner()
// hands the game folders to it so that the logged-in account may write there.
constexpr int testUid = 47113;
using dateiserver::ausfuehren;
using dateiserver::benutzer;
using dateiserver::freierPort;
using dateiserver::passwort;

// Creates the parent folders first and replaces an existing file. A short write counts as failure,
// since the written length is compared with the full size.
bool schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// A file that can't be opened reads as "(fehlt)", so a comparison tells a missing file from an
// empty one. The marker contains neither "OK UPLOAD" nor "CONNECT", so a log that doesn't exist
// yet counts as zero entries.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

// Lets the data rows use plain literals; they are decoded as UTF-8 because some of the expected
// messages contain umlauts.
QStringList liste(std::initializer_list<const char *> texte)
{
    QStringList l;
    for (const char *t : texte)
        l << QString::fromUtf8(t);
    return l;
}

// The outcome of one cli run. code stays -1 if the run had to be killed, a value that no test
// expects. aus holds the non-empty lines of standard output, fehler the raw standard error.
struct Lauf {
    int code = -1;
    QStringList aus;
    QString fehler;
};

} // namespace

// Runs the real cli as a child process and judges it from outside: by exit code, printed lines,
// the files that land in the account's home, the FTP server's log and what the consoles received.
// The servers start once in initTestCase() and serve all tests, so a test resets the game folders
// itself and counts log entries as a difference from before its run.
class TestMehrere : public QObject
{
    Q_OBJECT

    bool m_namensraum = false;
    // Holds the homes, configurations, logs, keys and the cli's data folder. It is deleted with
    // the test object, which is after cleanupTestCase() has killed the servers working in it.
    QTemporaryDir m_ordner;
    // Home of the test account. The folder in a target address is looked up beneath it: "ftp:a"
    // must end up in m_heim/a.
    QString m_heim;
    // "ftp", "ftp2" (the one that is stopped), "sftp", and "zu", a port nobody listens on.
    QMap<QString, int> m_ports;
    // Process id by server name, entered as soon as the process is launched, so that
    // cleanupTestCase() also ends a server that never began to answer.
    QMap<QString, qint64> m_server;
    // Fingerprint of the sshd's host key, written to the trust file whenever a test wants the SFTP
    // server to be known.
    QString m_schluesselFp;
    // The script as the cli prints it, the reference that uploaded files are compared with byte by
    // byte.
    QByteArray m_skript;

    // Where the upload for a game folder has to arrive on disk, read directly and not through the
    // server.
    QString skriptdatei(const QString &ordner) const
    {
        return m_heim +
               QStringLiteral("/%1/addons/eventscripts/knuexeln/es_knuexeln.txt").arg(ordner);
    }
    // Must stay beneath the "daten" folder that cli() sets as XDG_DATA_HOME, or the tests would
    // prepare a trust file that the cli doesn't read.
    QString vertrauensdatei() const
    {
        return m_ordner.filePath(QStringLiteral("daten/knuexeln-maker/vertraute-server"));
    }
    // The log of the first FTP server alone. ftp2 writes its own, so its uploads don't disturb the
    // counts taken here.
    QString ftpLog() const { return m_ordner.filePath(QStringLiteral("vsftpd-ftp.log")); }

    // "ftp:a" is folder a through the first FTP server.
    QString adresse(const QString &kurz) const
    {
        const QString art = kurz.section(QLatin1Char(':'), 0, 0);
        return QStringLiteral("%1://%2@127.0.0.1:%3/%4")
            .arg(art == QLatin1String("sftp") ? QStringLiteral("sftp") : QStringLiteral("ftp"),
                 benutzer)
            .arg(m_ports[art])
            .arg(kurz.section(QLatin1Char(':'), 1));
    }

    // Launches a server detached, so that it outlives the local QProcess, and returns true once
    // its port accepts a connection. m_ports[name] must be set before. False means that the launch
    // failed or that nobody answered in time.
    bool starten(const QString &name, const QString &programm, const QStringList &argumente)
    {
        QProcess p;
        p.setProgram(programm);
        p.setArguments(argumente);
        // The servers append to one shared file. Its name ends in .log, which is what cleanup()
        // looks for when it prints logs after a failure.
        p.setStandardOutputFile(m_ordner.filePath(QStringLiteral("server.log")), QIODevice::Append);
        p.setStandardErrorFile(m_ordner.filePath(QStringLiteral("server.log")), QIODevice::Append);
        qint64 pid = 0;
        if (!p.startDetached(&pid))
            return false;
        m_server[name] = pid;
        // A launched server needs a moment before it listens. A refused connection returns at
        // once, so the usual wait is about 100 × 50 ms = 5 s at most; if connecting itself hangs,
        // it is 100 × (100 + 50) ms = 15 s.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(m_ports[name]));
            if (s.waitForConnected(100))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // Game folders a, b and c with EventScripts, ohne without; none holds the script yet.
    void spielordner()
    {
        // Called at the start of each test that uploads. Removing the whole folder also removes a
        // script left by an earlier row, so a script found later comes from the current run.
        for (const char *ordner : {"a", "b", "c", "ohne"}) {
            const QString pfad = m_heim + QLatin1Char('/') + QLatin1String(ordner);
            QDir(pfad).removeRecursively();
            QDir().mkpath(pfad + QStringLiteral("/cfg"));
            if (qstrcmp(ordner, "ohne") != 0)
                QDir().mkpath(pfad + QStringLiteral("/addons/eventscripts"));
        }
        // The folders were just made by root; without the change of owner the account could log in
        // but not write. Uid and gid are the same number here.
        ausfuehren(QStringLiteral("chown"),
                   {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(testUid), m_heim});
    }

    // Runs the cli to its end and collects the result. The FTP and SFTP password goes through the
    // environment, or with ausStdin through standard input; waehrend is called while the process
    // is running; an empty rconPasswort leaves the variable for it unset.
    Lauf cli(const QStringList &argumente, bool ausStdin = false,
             const std::function<void(QProcess &)> &waehrend = {}, const QString &rconPasswort = {})
    {
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("XDG_DATA_HOME"),
                        m_ordner.filePath(QStringLiteral("daten")));
        // Passwords inherited from the caller's environment would hide errors: with ausStdin,
        // standard input has to be the only source.
        umgebung.remove(QStringLiteral("KNUEXELN_PASSWORT"));
        umgebung.remove(QStringLiteral("KNUEXELN_RCON_PASSWORT"));
        if (!ausStdin)
            umgebung.insert(QStringLiteral("KNUEXELN_PASSWORT"), passwort);
        if (!rconPasswort.isEmpty())
            umgebung.insert(QStringLiteral("KNUEXELN_RCON_PASSWORT"), rconPasswort);
        p.setProcessEnvironment(umgebung);
        p.start(QStringLiteral(KNUEXELN_CLI),
                ausStdin ? argumente + QStringList{QStringLiteral("--passwort-stdin")} : argumente);
        if (ausStdin)
            p.write(passwort.toUtf8() + '\n');
        // What was written before is still delivered, then the cli sees the end of its input.
        // Without this a cli that reads on would wait until the timeout.
        p.closeWriteChannel();
        // Runs before the wait for the end, so the callback can change the servers' state in the
        // middle of an upload.
        if (waehrend)
            waehrend(p);
        Lauf lauf;
        // On a timeout the process is killed and waited for, and code keeps its -1; whatever was
        // printed until then is still read below for the failure message.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        } else {
            lauf.code = p.exitCode();
        }
        // Dropping empty parts matters: the final newline would otherwise add an empty last entry,
        // and the tests take the result lines by counting from the end.
        lauf.aus = QString::fromUtf8(p.readAllStandardOutput())
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lauf.fehler = QString::fromUtf8(p.readAllStandardError());
        return lauf;
    }

public:
    explicit TestMehrere(bool namensraum) : m_namensraum(namensraum) {}

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips all the tests, so none of them has to ask for the
        // namespace again.
        if (!m_namensraum)
            QSKIP("vsftpd und sshd melden das eigene Testkonto nur als root an (mit Passwort, "
                  "in einem privaten Mount-Namensraum); ohne den übersprungen.");
        if (const QString fehlt = dateiserver::fehlendes(
                {"/usr/sbin/vsftpd", "/usr/sbin/sshd", "openssl", "ssh-keygen", "cp"});
            !fehlt.isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("%1 fehlt (scripts/setup.sh installiert es).").arg(fehlt)));
        QVERIFY(m_ordner.isValid());
        // QTemporaryDir makes its folder accessible to the owner only. The servers act as the test
        // account after login, which needs the execute bit for others to pass through to its home;
        // it still can't list the folder.
        QFile::setPermissions(m_ordner.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ExeOther);
        m_heim = m_ordner.filePath(QStringLiteral("heim"));
        QDir().mkpath(m_heim);
        // An empty folder for vsftpd's secure_chroot_dir.
        QDir().mkpath(m_ordner.filePath(QStringLiteral("leer")));

        // An empty result means success, otherwise it is the error text. This has to come before
        // the servers start, as they check logins against this account.
        const QString konto =
            dateiserver::kontoAnlegen(m_ordner.filePath(QStringLiteral("etc")), testUid, m_heim);
        QVERIFY2(konto.isEmpty(), qPrintable(konto));

        // Four separate ports, picked before the configurations are written. No server is started
        // for "zu", so connections to it are refused.
        for (const char *n : {"ftp", "ftp2", "sftp", "zu"})
            m_ports[QString::fromLatin1(n)] = freierPort();
        // Both servers use the same account and home but their own port and log. That allows one
        // of them to be stopped while the other goes on working.
        for (const char *n : {"ftp", "ftp2"}) {
            const QString ftp = QString::fromLatin1(n);
            const QString datei = m_ordner.filePath(QStringLiteral("vsftpd-%1.conf").arg(ftp));
            // background=NO keeps vsftpd in the process that was launched, so the remembered pid
            // is the one to stop and kill. xferlog_enable provides the upload entries that the
            // tests count.
            QVERIFY(schreiben(
                datei, QStringLiteral("listen=YES\nlisten_address=127.0.0.1\nlisten_port=%1\n"
                                      "background=NO\nanonymous_enable=NO\nlocal_enable=YES\n"
                                      "write_enable=YES\nlocal_umask=022\nsecure_chroot_dir=%2\n"
                                      "pasv_address=127.0.0.1\nseccomp_sandbox=NO\n"
                                      "xferlog_enable=YES\nvsftpd_log_file=%3\n")
                           .arg(m_ports[ftp])
                           .arg(m_ordner.filePath(QStringLiteral("leer")),
                                m_ordner.filePath(QStringLiteral("vsftpd-%1.log").arg(ftp)))
                           .toUtf8()));
            QVERIFY(starten(ftp, QStringLiteral("/usr/sbin/vsftpd"), {datei}));
        }
        const QString schluessel = m_ordner.filePath(QStringLiteral("hostkey"));
        m_schluesselFp = dateiserver::hostschluessel(schluessel, {QStringLiteral("ed25519")});
        QVERIFY(!m_schluesselFp.isEmpty());
        const QString sshd = m_ordner.filePath(QStringLiteral("sshd_config"));
        // Leaves the password as the only way to log in, checked without PAM, and admits only the
        // test account. ForceCommand ties the session to SFTP, so no shell is needed.
        QVERIFY(schreiben(sshd, QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2\n"
                                               "PidFile none\nUsePAM no\n"
                                               "PasswordAuthentication yes\n"
                                               "KbdInteractiveAuthentication no\n"
                                               "PubkeyAuthentication no\nPermitRootLogin no\n"
                                               "StrictModes no\nAllowUsers %3\n"
                                               "Subsystem sftp internal-sftp\n"
                                               "ForceCommand internal-sftp\n")
                                    .arg(m_ports[QStringLiteral("sftp")])
                                    .arg(schluessel, benutzer)
                                    .toUtf8()));
        // -D keeps sshd in the foreground, so the remembered pid stays valid; -e sends its
        // messages to standard error, which starten() directs into server.log.
        QVERIFY(starten(QStringLiteral("sftp"), QStringLiteral("/usr/sbin/sshd"),
                        {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), sshd}));

        // Called without arguments, the cli prints the script. The check for the leading "//"
        // keeps an error text or empty output from becoming the reference.
        m_skript = ausfuehren(QStringLiteral(KNUEXELN_CLI), {});
        QVERIFY(m_skript.startsWith("//"));
    }

    void cleanupTestCase()
    {
        // Each server was started in a session of its own; its children go with their group.
        for (const qint64 pid : std::as_const(m_server)) {
            // Negating pid 1 would give kill(-1), which reaches all processes that root may
            // signal, and pid 0 means the test's own group. Neither may get through.
            if (pid > 1) {
                ::kill(pid_t(pid), SIGCONT);
                ::kill(-pid_t(pid), SIGKILL);
                ::kill(pid_t(pid), SIGKILL);
            }
        }
    }

    void cleanup()
    {
        // Runs after each data row. Only after a failure does it print the last 3000 bytes of each
        // log in the test folder.
        if (!QTest::currentTestFailed())
            return;
        for (const QString &name :
             QDir(m_ordner.path()).entryList({QStringLiteral("*.log")}, QDir::Files))
            qWarning().noquote() << QStringLiteral("--- %1:\n%2")
                                        .arg(name, QString::fromUtf8(
                                                       lesen(m_ordner.filePath(name)).right(3000)));
    }

    // The targets as "SERVER:FOLDER"; ergebnisse one ✔ or ✘ per target; einmal the folder whose
    // uploads through the first FTP server are counted (one each time the script goes up).
    void mehrere_data()
    {
        // The expected exit codes: 0 if all targets succeed, 1 if an upload fails, 4 if the SFTP
        // server isn't trusted, even when another target succeeds.
        QTest::addColumn<QStringList>("ziele");
        QTest::addColumn<QString>("vertraut"); // the sftp server's: "richtig", "falsch", "" none
        QTest::addColumn<bool>("ausStdin");
        QTest::addColumn<QString>("ergebnisse");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("meldung");
        QTest::addRow("FTP und SFTP")
            << liste({"ftp:a", "sftp:b"}) << "richtig" << false << "✔✔" << 0 << "";
        QTest::addRow("ein Passwort von der Standardeingabe für alle")
            << liste({"ftp:a", "sftp:b", "ftp2:c"}) << "richtig" << true << "✔✔✔" << 0 << "";
        // The failing target stands in the middle: sftp:b after it must still receive the script,
        // giving "✔✘✔" and exit code 1.
        QTest::addRow("drei, einer ohne EventScripts")
            << liste({"ftp:a", "ftp:ohne", "sftp:b"}) << "richtig" << false << "✔✘✔" << 1
            << "EventScripts";
        // Here the first target fails, at the connection already, and the two after it must be
        // served all the same.
        QTest::addRow("drei, einer lehnt ab") << liste({"zu:x", "sftp:b", "ftp:a"}) << "richtig"
                                              << false << "✘✔✔" << 1 << "lehnt die Verbindung ab";
        QTest::addRow("SFTP noch nicht vertraut")
            << liste({"sftp:b", "ftp:a"}) << "" << false << "✘✔" << 4 << "--vertrauen SHA256:";
        // A different fingerprint is stored for the same host and port. This must be refused with
        // a message of its own and not treated like an unknown server.
        QTest::addRow("SFTP mit anderem Schlüssel gemerkt")
            << liste({"ftp:a", "sftp:b"}) << "falsch" << false << "✔✘" << 4
            << "weist sich anders aus";
    }
    void mehrere()
    {
        QFETCH(QStringList, ziele);
        QFETCH(QString, vertraut);
        QFETCH(bool, ausStdin);
        QFETCH(QString, ergebnisse);
        QFETCH(int, code);
        QFETCH(QString, meldung);
        spielordner();
        // The file outlasts a row, so trust remembered for one row would otherwise carry over to
        // the next.
        QFile::remove(vertrauensdatei());
        // The entry is keyed by host and port. For "falsch" it holds the fingerprint of arbitrary
        // bytes, which is well formed but doesn't match the sshd's key.
        if (!vertraut.isEmpty())
            QVERIFY(Vertrauen(vertrauensdatei())
                        .merken(QStringLiteral("127.0.0.1"), m_ports[QStringLiteral("sftp")],
                                vertraut == QLatin1String("richtig")
                                    ? m_schluesselFp
                                    : Vertrauen::fingerabdruck("ein anderer Server")));
        QStringList argumente;
        for (const QString &z : std::as_const(ziele))
            argumente << QStringLiteral("--hochladen") << adresse(z);
        const Lauf lauf = cli(argumente, ausStdin);
        const QString alles = lauf.aus.join(QLatin1Char('\n')) + QLatin1Char('\n') + lauf.fehler;
        QVERIFY2(lauf.code == code, qPrintable(alles));
        // The password must appear neither in the output nor in an error message, whether the run
        // succeeded or not.
        QVERIFY(!alles.contains(passwort));
        QVERIFY2(alles.contains(meldung), qPrintable(alles));
        // The result lines close the output, one per target in the order given.
        QVERIFY2(lauf.aus.size() > ziele.size(), qPrintable(alles));
        // With two targets and five lines, mid(3) takes the last two, and zeilen[i] then belongs
        // to ziele[i]. The check above requires at least one more line than there are targets, so
        // the start can't be negative.
        const QStringList zeilen = lauf.aus.mid(lauf.aus.size() - ziele.size());
        for (int i = 0; i < ziele.size(); ++i) {
            // ✔ and ✘ are one UTF-16 unit each, so the character at index i is the result of
            // target i.
            const bool gut = ergebnisse[i] == QChar(u'✔');
            QVERIFY2(zeilen[i].startsWith(adresse(ziele[i]) + QStringLiteral(": ") + ergebnisse[i]),
                     qPrintable(alles));
            const QString ordner = ziele[i].section(QLatin1Char(':'), 1);
            // A ✘ must also mean that no script file was left in the folder, not even an empty or
            // partial one.
            QCOMPARE(lesen(skriptdatei(ordner)), gut ? m_skript : QByteArray("(fehlt)"));
        }
    }

    // Two names for one folder: one upload, a result line for each.
    void einOrdnerEinmal()
    {
        spielordner();
        // The log grows across all tests, so only the difference from this count says anything
        // about the run below.
        const qsizetype vorher = lesen(ftpLog()).count("OK UPLOAD");
        // Spelled differently on purpose: the doubled slash, the "/." and the slash at the end
        // must all be seen through for it to count as folder a.
        const QString zweite = QStringLiteral("ftp://%1@127.0.0.1:%2//a/./")
                                   .arg(benutzer)
                                   .arg(m_ports[QStringLiteral("ftp")]);
        const Lauf lauf = cli({QStringLiteral("--hochladen"), adresse(QStringLiteral("ftp:a")),
                               QStringLiteral("--hochladen"), zweite, QStringLiteral("--hochladen"),
                               adresse(QStringLiteral("ftp:b"))});
        const QString alles = lauf.aus.join(QLatin1Char('\n')) + lauf.fehler;
        QVERIFY2(lauf.code == 0, qPrintable(alles));
        QCOMPARE(lesen(skriptdatei(QStringLiteral("a"))), m_skript);
        QCOMPARE(lesen(skriptdatei(QStringLiteral("b"))), m_skript);
        // Three targets, but two uploads: one for a under both names and one for b. The comparison
        // is retried because the server may write its log entry after the cli has ended.
        QTRY_COMPARE(lesen(ftpLog()).count("OK UPLOAD") - vorher, 2);
        const QStringList zeilen = lauf.aus.mid(lauf.aus.size() - 3);
        QVERIFY2(zeilen[0].startsWith(adresse(QStringLiteral("ftp:a")) + QStringLiteral(": ✔")),
                 qPrintable(alles));
        // The second line repeats the address as it was given and refers to the first target,
        // whose upload it shares.
        QVERIFY2(zeilen[1].startsWith(zweite + QStringLiteral(": ✔")) &&
                     zeilen[1].endsWith(QStringLiteral("(derselbe Ordner wie %1: einmal "
                                                       "hochgeladen)")
                                            .arg(adresse(QStringLiteral("ftp:a")))),
                 qPrintable(alles));
        QVERIFY2(zeilen[2].startsWith(adresse(QStringLiteral("ftp:b")) + QStringLiteral(": ✔")),
                 qPrintable(alles));
    }

    // Instances that share a folder: after its one upload each loads on its own console, and
    // decides there whether to load or reload; a failed upload loads nothing. The targets as in
    // mehrere, "ftp:a/." naming folder a a second way; konsolen the console of each target (""
    // none, "geladen" one that runs the script already, else its behaviour); befehle the last
    // command each console got ("" not even a login, "-" only the login); ergebnisse one ✔ or ✘ per
    // target; meldungen a text in each result line, %1 standing for its console.
    void instanzen_data()
    {
        QTest::addColumn<QStringList>("ziele");
        QTest::addColumn<QStringList>("konsolen");
        QTest::addColumn<QString>("rconPasswort");
        QTest::addColumn<QStringList>("befehle");
        QTest::addColumn<QString>("ergebnisse");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("meldungen"); // in each target's result line
        const char *geladen = "Der Server hat \"es_load knuexeln\" ausgeführt";
        const char *neu = "Der Server hat \"es_reload knuexeln\" ausgeführt";
        // Shows the decision per console: the first doesn't run the script yet and gets es_load,
        // the second runs it already and gets es_reload, although the file went up only once.
        QTest::addRow("zwei Instanzen eines Ordners und ein Server ohne Konsole")
            << liste({"ftp:a", "ftp:a/.", "sftp:b"}) << liste({"normal", "geladen", ""}) << "geheim"
            << liste({"es_load knuexeln", "es_reload knuexeln", ""}) << "✔✔✔" << 0
            << QStringList{QStringLiteral("Geladen über %1: ") + QString::fromUtf8(geladen),
                           QStringLiteral("einmal hochgeladen) Geladen über %1: ") +
                               QString::fromUtf8(neu),
                           QString()};
        // Both instances of the failed folder report ✘, and their consoles must not even see a
        // login, while the third target uploads and loads as usual.
        QTest::addRow("Hochladen misslingt: seine Instanzen bleiben unberührt")
            << liste({"ftp:ohne", "ftp:ohne/.", "ftp:a"}) << liste({"normal", "normal", "normal"})
            << "geheim" << liste({"", "", "es_load knuexeln"}) << "✘✘✔" << 1
            << liste({"EventScripts", "Nicht geladen: das Hochladen misslang.", geladen});
        // The upload itself succeeds here, but the first target is still ✘ with exit code 1,
        // because a ✔ requires that the loading worked too.
        QTest::addRow("eine Konsole gesperrt, die andere lädt")
            << liste({"ftp:a", "ftp:a/."}) << liste({"sperre", "normal"}) << "geheim"
            << liste({"", "es_load knuexeln"}) << "✘✔" << 1
            << QStringList{QStringLiteral("Nicht geladen über %1: "),
                           QStringLiteral("Geladen über %1: ") + QString::fromUtf8(geladen)};
        // One login each: servers ban an address after a few refused ones.
        QTest::addRow("falsches RCON-Passwort, je Konsole ein Versuch")
            << liste({"ftp:a", "ftp:a/."}) << liste({"normal", "normal"}) << "falsch"
            << liste({"-", "-"}) << "✘✘" << 1
            << liste({"RCON-Passwort abgelehnt", "RCON-Passwort abgelehnt"});
    }
    void instanzen()
    {
        QFETCH(QStringList, ziele);
        QFETCH(QStringList, konsolen);
        QFETCH(QString, rconPasswort);
        QFETCH(QStringList, befehle);
        QFETCH(QString, ergebnisse);
        QFETCH(int, code);
        QFETCH(QStringList, meldungen);
        spielordner();
        QFile::remove(vertrauensdatei());
        // These rows are about consoles, so the SFTP server is always known with its right
        // fingerprint.
        QVERIFY(Vertrauen(vertrauensdatei())
                    .merken(QStringLiteral("127.0.0.1"), m_ports[QStringLiteral("sftp")],
                            m_schluesselFp));
        // server, konsole and namen get one entry per target, so that index i fits them all; a
        // target without a console has a null pointer. The list keeps the consoles alive until the
        // checks are done.
        QList<std::shared_ptr<Konsolenserver>> server;
        QStringList argumente;
        QStringList konsole;
        QStringList namen;
        for (int i = 0; i < ziele.size(); ++i) {
            // "ftp:a/." is ftp:a as "//a/./".
            const QString name = ziele[i].endsWith(QLatin1String("/."))
                                     ? QStringLiteral("ftp://%1@127.0.0.1:%2//%3/./")
                                           .arg(benutzer)
                                           .arg(m_ports[QStringLiteral("ftp")])
                                           .arg(ziele[i].section(QLatin1Char(':'), 1).chopped(2))
                                     : adresse(ziele[i]);
            // Kept as given, because a result line starts with the address exactly as it stood on
            // the command line. For "ftp:a/." the folder is cut from "a/." to "a" and ends up as
            // "//a/./".
            namen << name;
            argumente << QStringLiteral("--hochladen") << name;
            server << nullptr;
            konsole << QString();
            if (konsolen[i].isEmpty())
                continue;
            // "geladen" isn't a behaviour of the console server: it stands for "normal" with the
            // script already running.
            const bool laeuft = konsolen[i] == QLatin1String("geladen");
            server.last() = std::make_shared<Konsolenserver>(
                laeuft ? QStringLiteral("normal") : konsolen[i], laeuft);
            QVERIFY(server.last()->port());
            konsole.last() = QStringLiteral("rcon://127.0.0.1:%1").arg(server.last()->port());
            // Placed right after its own --hochladen, which is how the cli assigns a console to a
            // target.
            argumente << QStringLiteral("--laden") << konsole.last();
        }
        // The difference must be 1 in each row: the folder with two names counts once, sftp:b
        // isn't in this log, ftp:ohne fails, and a refused console login doesn't undo the upload.
        const qsizetype vorher = lesen(ftpLog()).count("OK UPLOAD");
        const Lauf lauf = cli(argumente, false, {}, rconPasswort);
        const QString alles = lauf.aus.join(QLatin1Char('\n')) + QLatin1Char('\n') + lauf.fehler;
        QVERIFY2(lauf.code == code, qPrintable(alles));
        QVERIFY(!alles.contains(passwort));
        QVERIFY(!alles.contains(rconPasswort));
        QVERIFY2(lauf.aus.size() > ziele.size(), qPrintable(alles));
        const QStringList zeilen = lauf.aus.mid(lauf.aus.size() - ziele.size());
        for (int i = 0; i < ziele.size(); ++i) {
            QVERIFY2(zeilen[i].startsWith(namen[i] + QStringLiteral(": ") + ergebnisse[i]),
                     qPrintable(alles));
            // QString::arg() prints a warning if the text has no placeholder, so it is called only
            // where %1 occurs.
            const QString meldung = meldungen[i].contains(QLatin1String("%1"))
                                        ? meldungen[i].arg(konsole[i])
                                        : meldungen[i];
            QVERIFY2(zeilen[i].contains(meldung),
                     qPrintable(zeilen[i] + QStringLiteral("\n---\n") + alles));
            if (!server[i])
                continue;
            const QStringList empfangen = server[i]->empfangen();
            if (befehle[i].isEmpty()) {
                QVERIFY2(empfangen.isEmpty(), qPrintable(empfangen.join(QLatin1Char('\n'))));
                continue;
            }
            // Exactly one login is allowed, also after a refusal; a second attempt would show up
            // here.
            QCOMPARE(empfangen.filter(QStringLiteral("anmeldung ")).size(), 1);
            // Only the last command is compared, so other commands may come before it. The space
            // in front of the expected text makes it match from the start of a word.
            const QStringList gesendet = empfangen.filter(QStringLiteral("befehl "));
            if (befehle[i] == QLatin1String("-"))
                QVERIFY2(gesendet.isEmpty(), qPrintable(empfangen.join(QLatin1Char('\n'))));
            else
                QVERIFY2(!gesendet.isEmpty() &&
                             gesendet.last().endsWith(QLatin1Char(' ') + befehle[i]),
                         qPrintable(empfangen.join(QLatin1Char('\n'))));
        }
        // The folder both instances share went up once.
        QTRY_COMPARE(lesen(ftpLog()).count("OK UPLOAD") - vorher, 1);
    }

    // A --laden before every --hochladen is the first target's; the others load nothing.
    void ladenVorDemErsten()
    {
        spielordner();
        Konsolenserver konsole;
        QVERIFY(konsole.port());
        const QString rcon = QStringLiteral("rcon://127.0.0.1:%1").arg(konsole.port());
        const Lauf lauf = cli({QStringLiteral("--laden"), rcon, QStringLiteral("--hochladen"),
                               adresse(QStringLiteral("ftp:a")), QStringLiteral("--hochladen"),
                               adresse(QStringLiteral("ftp:b"))},
                              false, {}, QStringLiteral("geheim"));
        const QString alles = lauf.aus.join(QLatin1Char('\n')) + QLatin1Char('\n') + lauf.fehler;
        QVERIFY2(lauf.code == 0, qPrintable(alles));
        const QStringList zeilen = lauf.aus.mid(lauf.aus.size() - 2);
        QVERIFY2(zeilen[0].contains(QStringLiteral("Geladen über %1: ").arg(rcon)),
                 qPrintable(alles));
        // Without its first letter the text covers both "Geladen über" and "Nicht geladen über",
        // so the second target may not even have tried.
        QVERIFY2(!zeilen[1].contains(QStringLiteral("eladen über")), qPrintable(alles));
        QCOMPARE(konsole.empfangen().filter(QStringLiteral("anmeldung ")).size(), 1);
    }

    // Wrong calls end before anything goes out.
    void falscheLadeangaben_data()
    {
        QTest::addColumn<QStringList>("argumente"); // "A" and "B" the targets, "K" a console
        QTest::addColumn<QString>("meldung");
        // The second --laden follows a target that has one already, so the message speaks of that
        // target. In the next row both stand before any target, and a different message is
        // expected.
        QTest::addRow("zwei --laden für ein Ziel")
            << liste({"--hochladen", "A", "--laden", "K", "--laden", "K", "--hochladen", "B"})
            << "hat schon ein --laden";
        QTest::addRow("zwei --laden vor dem ersten Ziel")
            << liste({"--laden", "K", "--laden", "K", "--hochladen", "A", "--hochladen", "B"})
            << "--laden braucht genau einen Wert.";
        QTest::addRow("das zweite --laden ohne rcon://")
            << liste({"--hochladen", "A", "--laden", "K", "--hochladen", "B", "--laden",
                      "ftp://127.0.0.1/"})
            << "rcon://";
    }
    void falscheLadeangaben()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, meldung);
        spielordner();
        // Replaces the placeholders in place and leaves real options alone. "K" points to the port
        // without a listener, as no console should be contacted.
        for (QString &a : argumente) {
            if (a == QLatin1String("A") || a == QLatin1String("B"))
                a = adresse(a == QLatin1String("A") ? QStringLiteral("ftp:a")
                                                    : QStringLiteral("ftp:b"));
            else if (a == QLatin1String("K"))
                a = QStringLiteral("rcon://127.0.0.1:%1").arg(m_ports[QStringLiteral("zu")]);
        }
        // Counts connections, not uploads: a wrong call must end before the FTP server is even
        // reached.
        const qsizetype vorher = lesen(ftpLog()).count("CONNECT");
        const Lauf lauf = cli(argumente, false, {}, QStringLiteral("geheim"));
        // Wrong arguments have an exit code of their own, apart from 1 for a failed target and 4
        // for missing trust.
        QCOMPARE(lauf.code, 2);
        QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler));
        QCOMPARE(lesen(ftpLog()).count("CONNECT"), vorher);
        QCOMPARE(lesen(skriptdatei(QStringLiteral("a"))), QByteArray("(fehlt)"));
    }

    // The uploads run at once: one server that stops answering holds up no other, and when it
    // answers again its upload ends well too.
    void nebeneinander()
    {
        spielordner();
        const qint64 angehalten = m_server[QStringLiteral("ftp2")];
        // Looking up a missing name in the map gives 0, and kill() with 0 would stop the test's
        // own process group.
        QVERIFY(angehalten > 1);
        ::kill(pid_t(angehalten), SIGSTOP);
        bool davor = false;
        const Lauf lauf = cli({QStringLiteral("--hochladen"), adresse(QStringLiteral("ftp2:c")),
                               QStringLiteral("--hochladen"), adresse(QStringLiteral("ftp:a"))},
                              false, [&](QProcess &p) {
                                  // If this fails, the macro returns from the lambda only, and
                                  // cli() goes on waiting. davor then stays false, and the signal
                                  // after the call wakes the server in any case.
                                  QTRY_VERIFY_WITH_TIMEOUT(
                                      lesen(skriptdatei(QStringLiteral("a"))) == m_skript, 8000);
                                  // Taken before the server is woken: the script is in a while the
                                  // cli is still running and c has nothing. If the uploads ran one
                                  // after the other, a would have to wait for c, which is given
                                  // first.
                                  davor = p.state() == QProcess::Running &&
                                          lesen(skriptdatei(QStringLiteral("c"))) == "(fehlt)";
                                  ::kill(pid_t(angehalten), SIGCONT);
                              });
        ::kill(pid_t(angehalten), SIGCONT);
        QVERIFY(davor);
        QVERIFY2(lauf.code == 0, qPrintable(lauf.aus.join(QLatin1Char('\n')) + lauf.fehler));
        QCOMPARE(lesen(skriptdatei(QStringLiteral("c"))), m_skript);
    }
};

// The conditions are tried in order, so without root nothing is changed and the tests are skipped.
// A new namespace still shares mount events where "/" is shared; making all mounts private keeps
// the ones made for the test from appearing in the rest of the system.
int main(int argc, char **argv)
{
    // Before any thread: the account and the servers live in a mount namespace of the test's own.
    const bool namensraum = geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QCoreApplication app(argc, argv);
    TestMehrere test(namensraum);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mehrere.moc"
