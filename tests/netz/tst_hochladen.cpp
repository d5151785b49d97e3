// The upload against real servers on 127.0.0.1: vsftpd (plain FTP, and explicit TLS with a
// certificate made here) and OpenSSH's sshd (SFTP, and sftp-server under strace, killed at a
// rename). They log in a test account of their own, which exists only in the test's private mount
// namespace, over a private copy of the whole /etc: a useradd on the machine renames its new
// files into the real /etc and leaves the copy alone. That needs root, so as any other user the
// test is skipped. A tiny file system under the home folder stands for a full disk. The Windows
// suite runs this test with the Windows build's cli and helper under Wine (unter-wine.sh).
#include "dateiserver.h"
#include "kern/hochladen.h"
#include "kern/vertrauen.h"
#include "netz/sshangebot.h"
#include "programmlauf.h"
#include "prozesse/helfervorgang.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <curl/curl.h>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Owner of the home folder, the test account and the tiny file system. chown and mount get the
// number, so they do not depend on the account's name being known yet.
constexpr int testUid = 47110;
using dateiserver::ausfuehren;
using dateiserver::benutzer;
using dateiserver::freierPort;
using dateiserver::passwort;

// Key of m_ports and m_server, and as an int part of the configuration and log file names. A new
// value needs a place in the port list and a start in initTestCase(), and an SSH one also in
// sshServer(), which picks the address scheme and the fingerprint.
enum class Server {
    Ftp,
    Ftps,
    Sftp,
    FtpLangsam,
    // The digit is the count of the rename or link call at which strace kills sftp-server, see the
    // subsystems in initTestCase().
    SftpTot1,
    SftpTot2,
    SftpTot3,
    FtpOhneChmod,
    // Renames and removals slowed on the server, so that two uploads meet in the middle.
    FtpVerzoegert,
    SftpVerzoegert,
    // An RSA host key only: with SHA-2 signatures, or offering nothing but broken methods.
    SftpRsa,
    SftpSchwach,
};

// Creates missing parent folders, replaces old content and returns false when the file cannot be
// opened or takes fewer bytes. As the test runs as root, the result belongs to root until
// uebergeben() hands it over.
bool schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// A file that cannot be opened reads as "(fehlt)", so a comparison can tell a missing file from an
// empty one. The /proc scans below rely on this text having nothing after its last bracket.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

// Hands a tree to the test account, as the server's own files would be.
void uebergeben(const QString &pfad)
{
    // The servers act as the test account once logged in, so files made here by root would
    // otherwise be closed to them. For the id 47110 the argument becomes 47110:47110.
    ausfuehren(QStringLiteral("chown"),
               {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(testUid), pfad});
}

// Hidden names: what the upload leaves under a temporary name.
QStringList versteckte(const QString &ordner)
{
    // QDir leaves dot files out unless Hidden is given. Folders are not listed, so a check that
    // must also see hidden folders has to ask for AllEntries, as gleichzeitig() does. A folder
    // that does not exist gives an empty list.
    return QDir(ordner)
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

// A server and every process it forked, also those in a session of their own.
void stoppen(qint64 wurzel)
{
    // A server that was not started has the pid 0 in m_server, and kill(0) would hit the test's
    // own process group. Pid 1 and the test itself are ruled out as well.
    if (wurzel <= 1 || wurzel == getpid())
        return;
    // Parent to children, taken as one snapshot before the first kill. Killing a parent gives its
    // children a new parent, so a lookup after that would lose them.
    QMultiMap<qint64, qint64> kinder;
    for (const QString &eintrag : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool zahl = false;
        const qint64 pid = eintrag.toLongLong(&zahl);
        if (!zahl)
            continue;
        // "pid (name) state ppid …": the name may hold blanks, the last ')' ends it.
        const QByteArray stat = lesen(QStringLiteral("/proc/%1/stat").arg(pid));
        // For "812 (vsftpd) S 640 1" this leaves "S 640 1", so rest[1] is the parent 640. A
        // process that ended meanwhile reads as "(fehlt)", which leaves one empty part and is
        // dropped by the size check.
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1)
            kinder.insert(rest[1].toLongLong(), pid);
    }
    // Works through the tree from the root down: a pid taken off the list puts its own children on
    // it before it is killed, so grandchildren are reached too.
    QList<qint64> offen{wurzel};
    while (!offen.isEmpty()) {
        const qint64 pid = offen.takeLast();
        offen << kinder.values(pid);
        ::kill(pid_t(pid), SIGKILL);
    }
}

// The upload helper that eltern started (this test, or a cli it started).
qint64 helfer(qint64 eltern = getpid())
{
    // Linux cuts a process name in stat to 15 characters, and knuexeln-upload has exactly 15, so
    // the whole name can be compared. The first match is returned, so the given parent should have
    // just one helper running.
    for (const QString &eintrag : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray stat = lesen(QStringLiteral("/proc/%1/stat").arg(eintrag));
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (stat.contains("(knuexeln-upload)") && rest.size() > 1 && rest[1].toLongLong() == eltern)
            return eintrag.toLongLong();
    }
    // A caller must check for this before using the result with kill(), where -1 addresses every
    // process it may signal.
    return -1;
}

// Stops or resumes every process below wurzel, wurzel itself not: a server that stops reading.
void anhalten(qint64 wurzel, int signal)
{
    // The same parent map as in stoppen(). Entries of /proc that are not numbers become 0 and fall
    // out through the check for more than 1.
    QMultiMap<qint64, qint64> kinder;
    for (const QString &eintrag : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray stat = lesen(QStringLiteral("/proc/%1/stat").arg(eintrag));
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && eintrag.toLongLong() > 1)
            kinder.insert(rest[1].toLongLong(), eintrag.toLongLong());
    }
    // Starts with the children and not with wurzel: the sessions stop while the listening process
    // runs on. To silence the listener itself, a test signals the pid in m_server directly.
    QList<qint64> offen = kinder.values(wurzel);
    while (!offen.isEmpty()) {
        const qint64 pid = offen.takeLast();
        offen << kinder.values(pid);
        ::kill(pid_t(pid), signal);
    }
}

int modus(const QString &pfad)
{
    // Follows a symbolic link to its target. The mask keeps the permission bits with setuid,
    // setgid and sticky, and a failed stat gives -1, which no expected mode can equal.
    struct stat st = {};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

using programmlauf::Lauf;

// The programs under test: the Linux build's own, or the Windows build's under Wine, which the
// Windows suite names in the environment with the file where they keep the trusted servers (in
// %APPDATA% of their Wine prefix) and the libssh2 they are built with.
struct Programme {
    // Both paths are fixed when the test is built and are replaced by ausUmgebung() for the
    // Windows programs.
    QString cli = QStringLiteral(KNUEXELN_CLI);
    QString upload = QStringLiteral(KNUEXELN_UPLOAD);
    QString vertrauen;
    // What the libcurl of this test reports, which stands for the Linux programs as well.
    // sshVerfahren_data() picks its expected line by it.
    QByteArray libssh2 = curl_version_info(CURLVERSION_NOW)->libssh_version;
    bool windows = false;

    static Programme ausUmgebung()
    {
        Programme p;
        // This one variable switches to the Windows programs. The other three are then taken as
        // they come, so the suite has to set all four together.
        if (!qEnvironmentVariableIsSet("KNUEXELN_WINDOWS_CLI"))
            return p;
        p.cli = qEnvironmentVariable("KNUEXELN_WINDOWS_CLI");
        p.upload = qEnvironmentVariable("KNUEXELN_WINDOWS_UPLOAD");
        p.vertrauen = qEnvironmentVariable("KNUEXELN_WINDOWS_VERTRAUEN");
        p.libssh2 = qgetenv("KNUEXELN_WINDOWS_LIBSSH2");
        p.windows = true;
        return p;
    }
};

} // namespace

Q_DECLARE_METATYPE(Server)

class TestHochladen : public QObject
{
    Q_OBJECT

    bool m_namensraum = false;
    // Read once at construction, so a run tests one set of programs from start to end.
    const Programme m_programme = Programme::ausUmgebung();
    // Holds everything the servers need: configurations, keys, logs, the private etc and the home
    // folder. It is removed with the test object, after cleanupTestCase() has stopped the servers.
    QTemporaryDir m_ordner;
    QString m_heim;
    // Filled in initTestCase() before the first server starts, since configurations, addresses and
    // the readiness check look their port up here.
    QMap<Server, int> m_ports;
    // The process starten() launched: the server itself, or strace where the server runs under it.
    // A restart overwrites the entry, so stoppen() and anhalten() find the new one.
    QMap<Server, qint64> m_server;
    // The fingerprints in the SHA256 form that the programs show and store, of the certificate,
    // the ed25519 host key and the RSA host key.
    QString m_zertifikatFp;
    QString m_schluesselFp;
    QString m_rsaFp;
    // The script the cli prints when run without arguments. Uploads through the cli are expected
    // to put exactly these bytes on the server.
    QByteArray m_skript;

    // The home folder is where a login lands, so cstrike in an address and cstrike under this path
    // are the same folder.
    QString pfad(const QString &relativ) const { return m_heim + QStringLiteral("/") + relativ; }
    QString es() const { return pfad(QStringLiteral("cstrike/addons/eventscripts")); }
    QString skriptdatei() const { return es() + QStringLiteral("/knuexeln/es_knuexeln.txt"); }
    QString autoexecdatei() const { return pfad(QStringLiteral("cstrike/cfg/autoexec.cfg")); }
    QString vertrauensdatei() const
    {
        // On Linux this has to match the XDG_DATA_HOME that cli() sets; otherwise the test would
        // prepare one trust store and the program read another.
        return m_programme.windows
                   ? m_programme.vertrauen
                   : m_ordner.filePath(QStringLiteral("daten/knuexeln-maker/vertraute-server"));
    }

    // The servers run in the test's own namespace and see what it sees.
    bool starten(Server server, const QString &programm, const QStringList &argumente)
    {
        // Expects the port in m_ports already, and returns true once a connection to it succeeds.
        // The process is detached, so it outlives p and has to be ended through stoppen().
        QProcess p;
        p.setProgram(programm);
        p.setArguments(argumente);
        // All servers share this file, and appending keeps what earlier ones and earlier runs of a
        // restarted one said. cleanup() shows its end after a failure.
        p.setStandardOutputFile(m_ordner.filePath(QStringLiteral("server.log")), QIODevice::Append);
        p.setStandardErrorFile(m_ordner.filePath(QStringLiteral("server.log")), QIODevice::Append);
        qint64 pid = 0;
        if (!p.startDetached(&pid))
            return false;
        // Noted before the server is known to answer, so that one which never does is still
        // stopped at the end.
        m_server[server] = pid;
        // A refused connection returns at once, so 100 rounds with a pause of 50 ms allow about 5
        // s. If every connect used up its own 100 ms it would be 15 s.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(m_ports[server]));
            if (s.waitForConnected(100))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    QString vsftpdKonfiguration(Server server)
    {
        // background=NO keeps the server in the process that starten() noted, which would
        // otherwise fork and leave a dead pid. The first arg() fills the port, the second the
        // empty folder and the log file.
        QString k =
            QStringLiteral("listen=YES\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
                           "anonymous_enable=NO\nlocal_enable=YES\nwrite_enable=YES\n"
                           "local_umask=022\nsecure_chroot_dir=%2\npasv_address=127.0.0.1\n"
                           "seccomp_sandbox=NO\nxferlog_enable=YES\nlog_ftp_protocol=YES\n"
                           "vsftpd_log_file=%3\n")
                .arg(m_ports[server])
                .arg(m_ordner.filePath(QStringLiteral("leer")),
                     m_ordner.filePath(QStringLiteral("vsftpd-%1.log").arg(int(server))));
        // Logins without TLS are refused too, which the case of plain FTP to this port in
        // fehlerbilder() depends on.
        if (server == Server::Ftps)
            k += QStringLiteral("ssl_enable=YES\nrsa_cert_file=%1\nrsa_private_key_file=%2\n"
                                "force_local_logins_ssl=YES\nforce_local_data_ssl=YES\n")
                     .arg(m_ordner.filePath(QStringLiteral("cert.pem")),
                          m_ordner.filePath(QStringLiteral("key.pem")));
        // Slow enough to stop or cancel in the middle of a transfer.
        if (server == Server::FtpLangsam)
            k += QStringLiteral("local_max_rate=200000\n");
        // Each copy takes a second and a half to go up: the other upload looks at the folder
        // meanwhile.
        if (server == Server::FtpVerzoegert)
            k += QStringLiteral("local_max_rate=400000\n");
        // With this the server refuses SITE CHMOD, so a new file keeps the mode that local_umask
        // gave it.
        if (server == Server::FtpOhneChmod)
            k += QStringLiteral("chmod_enable=NO\n");
        const QString datei = m_ordner.filePath(QStringLiteral("vsftpd-%1.conf").arg(int(server)));
        schreiben(datei, k.toUtf8());
        return datei;
    }

    // Rebuilds the game folder from nothing, so hidden files and modes of an earlier row cannot
    // leak into the next. nullopt leaves a file out, while an empty array would write an empty
    // one. The cfg folder is made in any case.
    void spielordner(bool eventscripts, const std::optional<QByteArray> &skript,
                     const std::optional<QByteArray> &autoexec)
    {
        QDir(pfad(QStringLiteral("cstrike"))).removeRecursively();
        QDir().mkpath(pfad(QStringLiteral("cstrike/cfg")));
        if (eventscripts)
            QDir().mkpath(es());
        // schreiben() creates the folders above the script, so giving a script implies an
        // eventscripts folder whatever the flag says.
        if (skript)
            schreiben(skriptdatei(), *skript);
        if (autoexec)
            schreiben(autoexecdatei(), *autoexec);
        // Has to come last, because everything above was created as root. Tests that add files
        // afterwards hand the tree over again.
        uebergeben(pfad(QStringLiteral("cstrike")));
    }

    // Decides for adresse() and richtigerFingerabdruck() what is reached by sftp. An SSH server
    // missing here would be addressed as ftp and have no fingerprint.
    static bool sshServer(Server server)
    {
        return server == Server::Sftp || server == Server::SftpTot1 || server == Server::SftpTot2 ||
               server == Server::SftpTot3 || server == Server::SftpVerzoegert ||
               server == Server::SftpRsa || server == Server::SftpSchwach;
    }

    QString adresse(Server server, const QString &ordner = QStringLiteral("cstrike")) const
    {
        const QString art = server == Server::Ftps ? QStringLiteral("ftps")
                            : sshServer(server)    ? QStringLiteral("sftp")
                                                   : QStringLiteral("ftp");
        return QStringLiteral("%1://%2@127.0.0.1:%3/%4")
            .arg(art, benutzer)
            .arg(m_ports[server])
            .arg(ordner);
    }

    // Runs the program to its end with a trust store and a password of the test's own. waehrend
    // gets the running process, for checks that have to happen while it works.
    Lauf cli(const QStringList &argumente, const QString &pw = passwort,
             const std::function<void(QProcess &)> &waehrend = {})
    {
        programmlauf::Aufruf aufruf(m_programme.cli, argumente);
        aufruf.umgebung.insert(QStringLiteral("XDG_DATA_HOME"),
                               m_ordner.filePath(QStringLiteral("daten")));
        // The password goes through the environment, so it is no part of the argument list.
        // passwortNichtImHelfer() checks that it is not passed on from there.
        aufruf.umgebung.insert(QStringLiteral("KNUEXELN_PASSWORT"), pw);
        // One minute for a whole run. langsamGeholt() needs longer and therefore goes through
        // helferLauf() with its own limit.
        aufruf.fristMs = 60000;
        aufruf.waehrend = waehrend;
        return programmlauf::starten(aufruf);
    }

    // A local path as the cli's user types it: a Windows one under Wine, whose Z: is /.
    QString lokal(const QString &pfad) const
    {
        // On Linux, where this test itself runs, toNativeSeparators() changes nothing, so /tmp/x
        // is passed as Z:/tmp/x.
        return m_programme.windows ? QStringLiteral("Z:") + QDir::toNativeSeparators(pfad) : pfad;
    }

    void vertrauen(Server server, const std::optional<QString> &fp)
    {
        // Starting without the file means that the given server is the one entry afterwards, or
        // that nobody is trusted when fp is empty. A test that needs two known servers has to call
        // merken() itself.
        QFile::remove(vertrauensdatei());
        if (fp)
            QVERIFY(Vertrauen(vertrauensdatei())
                        .merken(QStringLiteral("127.0.0.1"), m_ports[server], *fp));
    }

    std::optional<QString> richtigerFingerabdruck(Server server) const
    {
        if (server == Server::Ftps)
            return m_zertifikatFp;
        if (server == Server::SftpRsa || server == Server::SftpSchwach)
            return m_rsaFp;
        if (sshServer(server))
            return m_schluesselFp;
        // Plain FTP has nothing to identify itself with. Callers that dereference the result do so
        // for TLS or SSH servers.
        return std::nullopt;
    }

    // The helper itself, for bytes no script reader would take: the steps in aus, the last line
    // in fehler.
    Lauf helferLauf(Server server, const QByteArray &skript, const QString &ordner, bool autoexec,
                    const std::function<void(hochladen::Helfervorgang &)> &waehrend = {},
                    hochladen::Aufgabe aufgabe = hochladen::Aufgabe::Hochladen, int frist = 60000)
    {
        // Drives the helper without the cli, so script, folder and trusted fingerprint are handed
        // over directly and the trust store plays no part.
        hochladen::Auftrag auftrag;
        auftrag.aufgabe = aufgabe;
        auftrag.ziel = *Ziel::lesen(adresse(server, ordner));
        auftrag.passwort = passwort;
        auftrag.skript = skript;
        auftrag.autoexec = autoexec;
        auftrag.vertraut = richtigerFingerabdruck(server);
        hochladen::Helfervorgang vorgang(m_programme.upload, auftrag);
        Lauf lauf;
        // Steps are collected in aus and all other messages in fehler, a final success line
        // included. That is why tests look for texts such as "Verbindung in Ordnung" in
        // fehlerText().
        QObject::connect(&vorgang, &hochladen::Vorgang::gemeldet, &vorgang,
                         [&lauf](const hochladen::Meldung &m) {
                             (m.art == hochladen::Meldung::Art::Schritt ? lauf.aus : lauf.fehler) +=
                                 m.anzeige().toUtf8() + '\n';
                         });
        QSignalSpy ende(&vorgang, &hochladen::Vorgang::beendet);
        // Runs after the signals are connected, so steps that arrive while it waits are collected
        // as well.
        if (waehrend)
            waehrend(vorgang);
        // Without an end in time the code keeps its starting value and the run is marked as
        // hanging, which bericht() can then show.
        if (ende.wait(frist))
            lauf.code = ende.constFirst().constFirst().toInt();
        else
            lauf.ende = QStringLiteral("hängt");
        return lauf;
    }

    // Our hidden files in a folder, with their bytes.
    QMap<QString, QByteArray> versteckteInhalte(const QString &ordner) const
    {
        // Sorted by name, with the content beside it, so a test can ask both which copies are left
        // and what they hold.
        QMap<QString, QByteArray> inhalte;
        for (const QString &name : versteckte(ordner))
            inhalte.insert(name, lesen(ordner + QLatin1Char('/') + name));
        return inhalte;
    }

public:
    explicit TestHochladen(bool namensraum) : m_namensraum(namensraum) {}

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips every test of the class, so the others need no check of
        // their own.
        if (!m_namensraum)
            QSKIP("vsftpd und sshd melden das eigene Testkonto nur als root an (mit Passwort, "
                  "in einem privaten Mount-Namensraum); ohne den übersprungen.");
        if (const QString fehlt = dateiserver::fehlendes({"/usr/sbin/vsftpd", "/usr/sbin/sshd",
                                                          "/usr/lib/openssh/sftp-server", "openssl",
                                                          "ssh-keygen", "strace", "cp"});
            !fehlt.isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("%1 fehlt (scripts/setup.sh installiert es).").arg(fehlt)));
        QVERIFY(m_ordner.isValid());
        // The server's folders must not be open to others, and /tmp's children are.
        QFile::setPermissions(m_ordner.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ExeOther);
        m_heim = m_ordner.filePath(QStringLiteral("heim"));
        QDir().mkpath(m_heim);
        // Stays empty and root's own: vsftpd locks processes that need no files into it as its
        // secure_chroot_dir.
        QDir().mkpath(m_ordner.filePath(QStringLiteral("leer")));
        // Done by number, so it works before the account is created below.
        uebergeben(m_heim);

        // The account, known only inside the servers' namespace.
        const QString konto =
            dateiserver::kontoAnlegen(m_ordner.filePath(QStringLiteral("etc")), testUid, m_heim);
        // kontoAnlegen() returns the error as text, and an empty text means the account exists.
        QVERIFY2(konto.isEmpty(), qPrintable(konto));

        // The certificate and the host key, with their fingerprints taken by openssl and
        // ssh-keygen themselves.
        ausfuehren(QStringLiteral("openssl"),
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                    m_ordner.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                    m_ordner.filePath(QStringLiteral("cert.pem")), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=knuexeln-test")});
        // The fingerprint is taken over the certificate's DER bytes. The PEM file holds the same
        // data as base64 text and would give another hash.
        const QByteArray der = ausfuehren(QStringLiteral("openssl"),
                                          {QStringLiteral("x509"), QStringLiteral("-in"),
                                           m_ordner.filePath(QStringLiteral("cert.pem")),
                                           QStringLiteral("-outform"), QStringLiteral("DER")});
        const QByteArray sha = ausfuehren(
            QStringLiteral("openssl"),
            {QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-binary")}, der);
        // Catches an openssl that failed: its empty output would otherwise become a fingerprint
        // with nothing after the prefix.
        QCOMPARE(sha.size(), 32);
        // 32 bytes make 44 base64 characters with one padding sign, so 43 follow the prefix. The
        // sign is dropped because ssh-keygen prints none, and both kinds are compared in the same
        // form.
        m_zertifikatFp = QStringLiteral("SHA256:") +
                         QString::fromLatin1(sha.toBase64(QByteArray::OmitTrailingEquals));
        const QString schluessel = m_ordner.filePath(QStringLiteral("hostkey"));
        m_schluesselFp = dateiserver::hostschluessel(schluessel, {QStringLiteral("ed25519")});
        QVERIFY(!m_schluesselFp.isEmpty());

        // All ports are drawn before the first server starts, as each configuration and address
        // reads its port from the map.
        for (const Server s :
             {Server::Ftp, Server::Ftps, Server::Sftp, Server::FtpLangsam, Server::SftpTot1,
              Server::SftpTot2, Server::SftpTot3, Server::FtpOhneChmod, Server::FtpVerzoegert,
              Server::SftpVerzoegert, Server::SftpRsa, Server::SftpSchwach}) {
            // The system may hand out a port it just freed again: each server gets its own.
            int port = freierPort();
            while (m_ports.values().contains(port))
                port = freierPort();
            m_ports[s] = port;
        }
        // These four run directly. The slowed vsftpd needs strace around it and follows below.
        for (const Server s : {Server::Ftp, Server::Ftps, Server::FtpLangsam, Server::FtpOhneChmod})
            QVERIFY(starten(s, QStringLiteral("/usr/sbin/vsftpd"), {vsftpdKonfiguration(s)}));
        // The delay is in microseconds, so each of these calls waits 0.15 s before it runs. A
        // replacement made of several of them stays open long enough for a second upload or a
        // cancel to fall into it.
        const QString verzoegert = QStringLiteral(
            "inject=rename,renameat,renameat2,link,linkat,unlink,unlinkat:delay_enter=150000");
        // -f follows the processes vsftpd forks for its sessions, where the renames happen. The
        // pid noted is that of strace, and stoppen() reaches the server as its child.
        QVERIFY(starten(Server::FtpVerzoegert, QStringLiteral("/usr/bin/strace"),
                        {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                         QStringLiteral("/dev/null"), QStringLiteral("-e"), verzoegert,
                         QStringLiteral("/usr/sbin/vsftpd"),
                         vsftpdKonfiguration(Server::FtpVerzoegert)}));
        // A tiny file system of the test account's, under its home folder.
        QDir().mkpath(m_heim + QStringLiteral("/voll"));
        // 256 KiB, owned by the test account so that the servers may write there after login.
        // Servers started earlier share the mount namespace and see it as well.
        QCOMPARE(
            ::mount("tmpfs", QFile::encodeName(m_heim + QStringLiteral("/voll")).constData(),
                    "tmpfs", 0,
                    QStringLiteral("size=256k,uid=%1,gid=%1").arg(testUid).toUtf8().constData()),
            0);
        // sftp-server killed at its first, second or third rename: the connection drops there.
        const QString sftpServer = QStringLiteral("/usr/lib/openssh/sftp-server");
        // The command sshd runs for an sftp session. A fresh sftp-server under a fresh strace
        // starts with each connection, so the count in when= begins at 1 again every time.
        // internal-sftp runs inside sshd and has no program that could be traced.
        QMap<Server, QString> subsysteme{
            {Server::Sftp, QStringLiteral("internal-sftp")},
            {Server::SftpTot1, QStringLiteral("/usr/bin/strace -f -qq -o /dev/null -e "
                                              "inject=rename,renameat,renameat2,link,linkat:signal="
                                              "SIGKILL:when=1 ") +
                                   sftpServer},
            {Server::SftpTot2, QStringLiteral("/usr/bin/strace -f -qq -o /dev/null -e "
                                              "inject=rename,renameat,renameat2,link,linkat:signal="
                                              "SIGKILL:when=2 ") +
                                   sftpServer},
            {Server::SftpVerzoegert,
             QStringLiteral("/usr/bin/strace -f -qq -o /dev/null -e %1 ").arg(verzoegert) +
                 sftpServer},
            {Server::SftpTot3, QStringLiteral("/usr/bin/strace -f -qq -o /dev/null -e "
                                              "inject=rename,renameat,renameat2,link,linkat:signal="
                                              "SIGKILL:when=3 ") +
                                   sftpServer},
        };
        const QString rsa = m_ordner.filePath(QStringLiteral("hostkey-rsa"));
        // A second host key, since the servers below are to offer nothing but RSA.
        m_rsaFp = dateiserver::hostschluessel(
            rsa, {QStringLiteral("rsa"), QStringLiteral("-b"), QStringLiteral("2048")});
        QVERIFY(!m_rsaFp.isEmpty());
        // Serves twice: the value is added to the configuration, and being listed here makes a
        // server use the RSA key instead of the ed25519 one. The weak methods have to match the
        // line expected in sshVerfahren_data().
        const QMap<Server, QString> verfahren{
            {Server::SftpRsa, QStringLiteral("HostKeyAlgorithms rsa-sha2-512,rsa-sha2-256\n")},
            {Server::SftpSchwach,
             QStringLiteral("HostKeyAlgorithms ssh-rsa\nKexAlgorithms diffie-hellman-group14-sha1\n"
                            "Ciphers 3des-cbc\nMACs hmac-md5\n")},
        };
        for (auto s = verfahren.cbegin(); s != verfahren.cend(); ++s)
            subsysteme[s.key()] = QStringLiteral("internal-sftp");
        for (auto s = subsysteme.cbegin(); s != subsysteme.cend(); ++s) {
            const QString sshd =
                m_ordner.filePath(QStringLiteral("sshd_config-%1").arg(int(s.key())));
            // One configuration per server. With UsePAM off, sshd checks the password itself
            // against the accounts it sees, which are those of the private etc. The last place
            // takes the line for this server, which stays empty for the ones strace slows or
            // kills.
            schreiben(sshd,
                      QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2\nPidFile none\n"
                                     "UsePAM no\nPasswordAuthentication yes\n"
                                     "KbdInteractiveAuthentication no\nPubkeyAuthentication no\n"
                                     "PermitRootLogin no\nStrictModes no\nAllowUsers %3\n"
                                     "Subsystem sftp %4\n%5")
                          .arg(m_ports[s.key()])
                          .arg(verfahren.contains(s.key()) ? rsa : schluessel, benutzer, s.value(),
                               s.key() == Server::Sftp
                                   ? QStringLiteral("ForceCommand internal-sftp\n")
                                   : verfahren.value(s.key()))
                          .toUtf8());
            // -D keeps sshd in the process that was started, so the noted pid stays right, and -e
            // sends its log to the output collected in server.log.
            QVERIFY(
                starten(s.key(), QStringLiteral("/usr/sbin/sshd"),
                        {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), sshd}));
        }

        m_skript = ausfuehren(m_programme.cli, {});
        // A cli that did not run would leave m_skript empty or filled with something else, and
        // later comparisons would mislead.
        QVERIFY(m_skript.startsWith("//"));
    }

    void cleanupTestCase()
    {
        // After a skipped start the map is empty and nothing happens. Stopping by hand is needed
        // because the servers were started detached.
        for (const qint64 pid : std::as_const(m_server))
            stoppen(pid);
    }

    // What the servers said, beside a failure.
    void cleanup()
    {
        // Qt Test calls cleanup() after every row, so the logs appear beside the row that failed.
        if (!QTest::currentTestFailed())
            return;
        for (const QString &name :
             QDir(m_ordner.path()).entryList({QStringLiteral("*.log")}, QDir::Files)) {
            const QList<QByteArray> zeilen = lesen(m_ordner.filePath(name)).split('\n');
            // The last 40 lines. A log of 12 lines would give a start of -28, which max() turns
            // into 0 so that it is shown whole.
            const QByteArray ende =
                zeilen.mid(std::max<qsizetype>(0, zeilen.size() - 40)).join('\n');
            qWarning().noquote()
                << QStringLiteral("--- %1:\n%2").arg(name, QString::fromUtf8(ende));
        }
    }

    // Every case through knuexeln-cli, with the trust store shared through XDG_DATA_HOME.
    void hochladen_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<bool>("eventscripts");
        QTest::addColumn<QByteArray>("skriptVorher");   // "" for none
        // A separate sign for a missing file leaves the empty text free to mean an empty
        // autoexec.cfg.
        QTest::addColumn<QByteArray>("autoexecVorher"); // "-" for none
        QTest::addColumn<QString>("passwortEingabe");
        QTest::addColumn<QString>("vertraut");  // "richtig", "falsch", "" none
        QTest::addColumn<QString>("vertrauen"); // --vertrauen: "richtig", "falsch" or ""
        QTest::addColumn<bool>("schreibgeschuetzt");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("autoexecNachher");
        QTest::addColumn<QString>("meldung");

        const QByteArray keins = "-";
        for (const Server s : {Server::Ftp, Server::Ftps, Server::Sftp}) {
            const char *n = s == Server::Ftp ? "ftp" : s == Server::Ftps ? "ftps" : "sftp";
            // Plain FTP has no key, so there is nothing to trust. The others start with the right
            // fingerprint stored unless a row says otherwise.
            const QString v = s == Server::Ftp ? QString() : QStringLiteral("richtig");
            // The script's own folder is missing too, so the upload has to create it inside
            // eventscripts.
            QTest::addRow("%s: erster Upload", n)
                << s << true << QByteArray() << QByteArray("exec server.cfg\n") << passwort << v
                << QString() << false << 0 << QByteArray("exec server.cfg\nes_load knuexeln\n")
                << "es_knuexeln.txt neu angelegt, autoexec.cfg um es_load knuexeln ergänzt. "
                   "Ein Kartenwechsel lädt das Skript.";
            // The existing line ends in CR LF and must still be recognised, or es_load would stand
            // there twice.
            QTest::addRow("%s: zweiter Upload", n)
                << s << true << QByteArray("alt") << QByteArray("es_load knuexeln\r\n") << passwort
                << v << QString() << false << 0 << QByteArray("es_load knuexeln\r\n")
                << "es_knuexeln.txt ersetzt, autoexec.cfg unverändert (Zeile war schon da)";
            // The added line takes over the line ending of the file: CR LF here, LF in the first
            // row.
            QTest::addRow("%s: autoexec mit CR LF", n)
                << s << true << QByteArray("alt") << QByteArray("a\r\nb\r\n") << passwort << v
                << QString() << false << 0 << QByteArray("a\r\nb\r\nes_load knuexeln\r\n")
                << "um es_load knuexeln ergänzt";
            // Without the break put before it, the new line would run into the last one and read
            // "bes_load knuexeln".
            QTest::addRow("%s: autoexec ohne letzten Umbruch", n)
                << s << true << QByteArray("alt") << QByteArray("a\nb") << passwort << v
                << QString() << false << 0 << QByteArray("a\nb\nes_load knuexeln\n")
                << "um es_load knuexeln ergänzt";
            QTest::addRow("%s: autoexec fehlt", n)
                << s << true << QByteArray("alt") << keins << passwort << v << QString() << false
                << 0 << QByteArray("es_load knuexeln\n")
                << "autoexec.cfg mit es_load knuexeln angelegt";
            // The missing eventscripts folder stops the upload before autoexec.cfg, which must
            // still be missing afterwards.
            QTest::addRow("%s: kein eventscripts", n)
                << s << false << QByteArray() << keins << passwort << v << QString() << false << 1
                << keins
                << "EventScripts ist auf dem Server nicht installiert: "
                   "cstrike/addons/eventscripts fehlt.";
            QTest::addRow("%s: falsches Passwort", n)
                << s << true << QByteArray("alt") << QByteArray("a\n") << QStringLiteral("falsch")
                << v << QString() << false << 1 << QByteArray("a\n")
                << "Anmeldung als knuexeln abgelehnt: prüfe Benutzer und Passwort.";
            QTest::addRow("%s: Ordner ohne Schreibrecht", n)
                << s << true << QByteArray("alt") << QByteArray("a\n") << passwort << v << QString()
                << true << 1 << QByteArray("a\n")
                << "Keine Berechtigung in cstrike/addons/eventscripts/knuexeln: knuexeln braucht "
                   "dort Schreibrechte.";
            // The remaining rows are about the server's identity, which plain FTP does not have.
            if (s == Server::Ftp)
                continue;
            // Exit code 4 stands for an identity that was not accepted, 1 for the other failures.
            // Both files have to stay as they were.
            QTest::addRow("%s: unbekannt, abgelehnt", n)
                << s << true << QByteArray("alt") << QByteArray("a\n") << passwort << QString()
                << QString() << false << 4 << QByteArray("a\n") << "unbekannten";
            QTest::addRow("%s: unbekannt, mit Fingerabdruck angenommen", n)
                << s << true << QByteArray("alt") << QByteArray("a\n") << passwort << QString()
                << QStringLiteral("richtig") << false << 0 << QByteArray("a\nes_load knuexeln\n")
                << "es_knuexeln.txt ersetzt";
            // The store holds the fingerprint of a made-up server, so the real one looks changed.
            QTest::addRow("%s: geänderter Schlüssel", n)
                << s << true << QByteArray("alt") << QByteArray("a\n") << passwort
                << QStringLiteral("falsch") << QString() << false << 4 << QByteArray("a\n")
                << "weist sich anders aus als beim letzten Mal";
            // Nothing was stored under the fingerprint given: the line says it is not the
            // server's, not that the server changed.
            QTest::addRow("%s: --vertrauen mit falschem Fingerabdruck", n)
                << s << true << QByteArray("alt") << QByteArray("a\n") << passwort << v
                << QStringLiteral("falsch") << false << 4 << QByteArray("a\n")
                << QStringLiteral("Der angegebene Fingerabdruck %1 ist nicht der von 127.0.0.1:")
                       .arg(Vertrauen::fingerabdruck("ein anderer Server"));
        }
    }
    void hochladen()
    {
        QFETCH(Server, server);
        QFETCH(bool, eventscripts);
        QFETCH(QByteArray, skriptVorher);
        QFETCH(QByteArray, autoexecVorher);
        QFETCH(QString, passwortEingabe);
        QFETCH(QString, vertraut);
        QFETCH(QString, vertrauen);
        QFETCH(bool, schreibgeschuetzt);
        QFETCH(int, code);
        QFETCH(QByteArray, autoexecNachher);
        QFETCH(QString, meldung);

        spielordner(eventscripts,
                    skriptVorher.isEmpty() ? std::nullopt : std::optional(skriptVorher),
                    autoexecVorher == "-" ? std::nullopt : std::optional(autoexecVorher));
        const QString knuexeln = es() + QStringLiteral("/knuexeln");
        // A replaced file keeps its mode: autoexec.cfg often holds rcon_password.
        if (!skriptVorher.isEmpty())
            QFile::setPermissions(skriptdatei(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        // 0600 here and 0640 for the script above differ from the 0644 of a new file, so the
        // checks below can tell a kept mode from a default one.
        if (autoexecVorher != "-")
            QFile::setPermissions(autoexecdatei(), QFile::ReadOwner | QFile::WriteOwner);
        // Mode 0505: the test account may enter and list the folder but not create a file in it.
        if (schreibgeschuetzt)
            QFile::setPermissions(knuexeln, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther);
        const QString falsch = Vertrauen::fingerabdruck("ein anderer Server");
        // this-> is needed because the fetched column vertrauen hides the method of the same name.
        this->vertrauen(server, vertraut == QLatin1String("richtig")
                                    ? richtigerFingerabdruck(server)
                                : vertraut == QLatin1String("falsch") ? std::optional(falsch)
                                                                      : std::nullopt);
        QStringList argumente{QStringLiteral("--hochladen"), adresse(server),
                              QStringLiteral("--autoexec")};
        if (!vertrauen.isEmpty())
            argumente << QStringLiteral("--vertrauen")
                      << (vertrauen == QLatin1String("falsch") ? falsch
                                                               : *richtigerFingerabdruck(server));
        const Lauf lauf = cli(argumente, passwortEingabe);
        // Put back before the checks, since a failing check leaves the function at once.
        QFile::setPermissions(knuexeln, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY2(lauf.code == code, qPrintable(lauf.bericht()));
        QVERIFY2((lauf.ausText() + lauf.fehlerText()).contains(meldung),
                 qPrintable(lauf.bericht()));
        // The password must not show in either output, whether it was accepted or refused.
        QVERIFY(!(lauf.ausText() + lauf.fehlerText()).contains(passwortEingabe));
        if (code == 0) {
            QCOMPARE(lesen(skriptdatei()), m_skript);
            QVERIFY(lauf.ausText().contains(QStringLiteral("Verbunden mit 127.0.0.1")));
            // A new file gets 0644 from the server's umask of 022, a replaced one the mode set
            // above.
            QCOMPARE(modus(skriptdatei()), skriptVorher.isEmpty() ? 0644 : 0640);
            QCOMPARE(modus(autoexecdatei()), autoexecVorher == "-" ? 0644 : 0600);
        } else {
            QCOMPARE(lesen(skriptdatei()),
                     skriptVorher.isEmpty() ? QByteArray("(fehlt)") : skriptVorher);
            // A failed upload must not leave a new folder behind: knuexeln exists afterwards just
            // where a script lay in it before.
            QCOMPARE(QDir(es()).exists(QStringLiteral("knuexeln")), !skriptVorher.isEmpty());
        }
        QCOMPARE(lesen(autoexecdatei()),
                 autoexecNachher == "-" ? QByteArray("(fehlt)") : autoexecNachher);
        // Holds for failed runs as well: no temporary copy stays beside either file.
        QCOMPARE(versteckte(knuexeln), QStringList());
        QCOMPARE(versteckte(pfad(QStringLiteral("cstrike/cfg"))), QStringList());

        // The fingerprint shown is what openssl or ssh-keygen print; a trusted one is kept.
        const std::optional<QString> richtig = richtigerFingerabdruck(server);
        if (code == 4) {
            QVERIFY2(
                lauf.fehlerText().contains(*richtig) &&
                    lauf.fehlerText().contains(QStringLiteral("127.0.0.1:%1").arg(m_ports[server])),
                qPrintable(lauf.fehlerText()));
            // The changed identity shows both fingerprints and the option that would accept the
            // new one, so the user can compare before deciding.
            if (vertraut == QLatin1String("falsch") && vertrauen.isEmpty())
                QVERIFY2(
                    lauf.fehlerText().contains(falsch) &&
                        lauf.fehlerText().contains(QStringLiteral("--vertrauen ") + *richtig) &&
                        lauf.fehlerText().contains(
                            QStringLiteral("127.0.0.1:%1").arg(m_ports[server])),
                    qPrintable(lauf.fehlerText()));
        }
        if (vertrauen == QLatin1String("falsch"))
            QVERIFY2(!lauf.fehlerText().contains(QStringLiteral("weist sich anders aus")),
                     qPrintable(lauf.fehlerText()));
        // In the accepted row the run itself stored the fingerprint. In the row with a wrong one
        // the entry from before must have survived.
        if (!vertrauen.isEmpty())
            QCOMPARE(*Vertrauen(vertrauensdatei())
                          .vertraut(QStringLiteral("127.0.0.1"), m_ports[server]),
                     richtig);
    }

    // knuexeln-cli --vom-server … -o DIR: the fetch with the upload's trust and errors, the
    // script read back and written again; nothing written when anything fails.
    void holen_data()
    {
        QTest::addColumn<Server>("server");
        // "unlesbar" is both the content and the sign to take read permission away, and an empty
        // value means no script.
        QTest::addColumn<QByteArray>("skriptVorher"); // "hochgeladen": put there by --hochladen
        QTest::addColumn<QString>("passwortEingabe");
        QTest::addColumn<QString>("vertraut");  // "richtig", "falsch", "" none
        QTest::addColumn<QString>("vertrauen"); // --vertrauen: "richtig" or ""
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("meldung");

        for (const Server s : {Server::Ftp, Server::Ftps, Server::Sftp}) {
            const char *n = s == Server::Ftp ? "ftp" : s == Server::Ftps ? "ftps" : "sftp";
            const QString v = s == Server::Ftp ? QString() : QStringLiteral("richtig");
            QTest::addRow("%s: hochgeladen, dann geholt", n)
                << s << QByteArray("hochgeladen") << passwort << v << QString() << 0
                << "cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt geholt";
            QTest::addRow("%s: kein Skript", n)
                << s << QByteArray() << passwort << v << QString() << 1
                << "Auf dem Server liegt noch kein Skript: "
                   "cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt fehlt.";
            // A script the program did not write is refused by its reader with the number of the
            // line, and nothing is written locally.
            QTest::addRow("%s: fremdes Skript", n) << s << QByteArray("// von Hand\r\n") << passwort
                                                   << v << QString() << 1 << "Zeile 1";
            QTest::addRow("%s: Skript nicht lesbar", n)
                << s << QByteArray("unlesbar") << passwort << v << QString() << 1
                << "Keine Berechtigung für "
                   "cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt: knuexeln braucht dort "
                   "Leserechte.";
            QTest::addRow("%s: falsches Passwort", n)
                << s << QByteArray("hochgeladen") << QStringLiteral("falsch") << v << QString() << 1
                << "Anmeldung als knuexeln abgelehnt: prüfe Benutzer und Passwort.";
            if (s == Server::Ftp)
                continue;
            QTest::addRow("%s: unbekannt, abgelehnt", n)
                << s << QByteArray("hochgeladen") << passwort << QString() << QString() << 4
                << "unbekannten";
            QTest::addRow("%s: unbekannt, mit Fingerabdruck angenommen", n)
                << s << QByteArray("hochgeladen") << passwort << QString()
                << QStringLiteral("richtig") << 0 << "es_knuexeln.txt geholt";
            QTest::addRow("%s: geänderter Schlüssel", n)
                << s << QByteArray("hochgeladen") << passwort << QStringLiteral("falsch")
                << QString() << 4 << "weist sich anders aus als beim letzten Mal";
        }
    }
    void holen()
    {
        QFETCH(Server, server);
        QFETCH(QByteArray, skriptVorher);
        QFETCH(QString, passwortEingabe);
        QFETCH(QString, vertraut);
        QFETCH(QString, vertrauen);
        QFETCH(int, code);
        QFETCH(QString, meldung);

        const bool hochgeladen = skriptVorher == "hochgeladen";
        // For "hochgeladen" the script is left out here, since the upload below is to put it
        // there.
        spielordner(true,
                    skriptVorher.isEmpty() || hochgeladen ? std::nullopt
                                                          : std::optional(skriptVorher),
                    std::nullopt);
        // Settings other than the start values, through a script of the program's own.
        QTemporaryDir eigenes;
        QByteArray skript = m_skript;
        // Makes the script differ from the one the cli prints by default. A fetch that ignored the
        // server and wrote the default settings would then fail the comparison.
        skript.replace("!knuexeln", "!wuerfel");
        const QString quelle = eigenes.filePath(QStringLiteral("quelle.txt"));
        QVERIFY(schreiben(quelle, skript));
        if (hochgeladen) {
            this->vertrauen(server, richtigerFingerabdruck(server));
            const Lauf hoch = cli({QStringLiteral("--hochladen"), adresse(server),
                                   QStringLiteral("--aus-skript"), lokal(quelle)});
            QVERIFY2(hoch.code == 0, qPrintable(hoch.bericht()));
            // Checks the upload by itself, so that a later difference can be blamed on the fetch.
            QCOMPARE(lesen(skriptdatei()), skript);
        }
        // Mode 0200 shuts out the test account. The test runs as root and can still read the file
        // for the comparison below.
        if (skriptVorher == "unlesbar")
            QFile::setPermissions(skriptdatei(), QFile::WriteOwner);
        const QByteArray aufDemServer = lesen(skriptdatei());

        const QString falsch = Vertrauen::fingerabdruck("ein anderer Server");
        // Set anew after the upload, which needed the right fingerprint whatever the row wants for
        // the fetch.
        this->vertrauen(server, vertraut == QLatin1String("richtig")
                                    ? richtigerFingerabdruck(server)
                                : vertraut == QLatin1String("falsch") ? std::optional(falsch)
                                                                      : std::nullopt);
        QTemporaryDir ausgabe;
        QStringList argumente{QStringLiteral("--vom-server"), adresse(server), QStringLiteral("-o"),
                              lokal(ausgabe.path())};
        if (!vertrauen.isEmpty())
            argumente << QStringLiteral("--vertrauen") << *richtigerFingerabdruck(server);
        const Lauf lauf = cli(argumente, passwortEingabe);
        QFile::setPermissions(skriptdatei(), QFile::ReadOwner | QFile::WriteOwner);

        QVERIFY2(lauf.code == code, qPrintable(lauf.bericht()));
        QVERIFY2(lauf.fehlerText().contains(meldung), qPrintable(lauf.fehlerText()));
        // All messages of a fetch go to the error output, and the standard output stays empty.
        QCOMPARE(lauf.ausText(), QString());
        QVERIFY(!lauf.fehlerText().contains(passwortEingabe));
        const QString geschrieben = ausgabe.filePath(QStringLiteral("es_knuexeln.txt"));
        // The file is read by the program and written again, so equal bytes show that nothing is
        // lost on the way through its settings.
        QCOMPARE(lesen(geschrieben), code == 0 ? skript : QByteArray("(fehlt)"));
        // A fetch changes nothing on the server.
        QCOMPARE(lesen(skriptdatei()), aufDemServer);
        QCOMPARE(QFile::exists(autoexecdatei()), false);
        if (code == 4)
            QVERIFY2(lauf.fehlerText().contains(*richtigerFingerabdruck(server)),
                     qPrintable(lauf.fehlerText()));
    }

    // The helper hands over exactly the file's bytes, whatever they hold: lines that look like
    // its own, NUL, no final line break, more than a pipe holds at once.
    void holenBytes_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addRow("ftp") << Server::Ftp;
        QTest::addRow("ftps") << Server::Ftps;
        QTest::addRow("sftp") << Server::Sftp;
    }
    void holenBytes()
    {
        QFETCH(Server, server);
        QByteArray inhalt("fertig x\nskript 3\nfehler y\n");
        // 7 shares no factor with 256, so every run of 256 steps yields all byte values once, NUL
        // and line breaks among them. The last byte is 39999 * 7 % 256 = 185, so the content does
        // not end in a line break.
        for (int i = 0; i < 40000; ++i)
            inhalt += char(i * 7 % 256);
        spielordner(true, inhalt, std::nullopt);
        hochladen::Auftrag auftrag;
        auftrag.ziel = *Ziel::lesen(adresse(server));
        auftrag.passwort = passwort;
        // Goes to the helper directly, because the cli would hand the bytes to its script reader,
        // which takes only scripts of the program.
        auftrag.aufgabe = hochladen::Aufgabe::Holen;
        auftrag.vertraut = richtigerFingerabdruck(server);
        hochladen::Helfervorgang vorgang(m_programme.upload, auftrag);
        QSignalSpy geholt(&vorgang, &hochladen::Vorgang::geholt);
        QSignalSpy meldungen(&vorgang, &hochladen::Vorgang::gemeldet);
        QSignalSpy ende(&vorgang, &hochladen::Vorgang::beendet);
        QVERIFY(ende.wait(30000));
        QCOMPARE(ende.constFirst().constFirst().toInt(), int(hochladen::Fertig));
        // One signal with the whole content: the caller need not put pieces together.
        QCOMPARE(geholt.size(), 1);
        QCOMPARE(geholt.constFirst().constFirst().toByteArray(), inhalt);
        // The content holds the line "fehler y". Had it been read as a message, the last one would
        // not be Fertig or the bytes would differ.
        const auto letzte = meldungen.constLast().constFirst().value<hochladen::Meldung>();
        QCOMPARE(letzte.art, hochladen::Meldung::Art::Fertig);
        QCOMPARE(lesen(skriptdatei()), inhalt);
    }

    // A file beyond what the script reader takes is not fetched whole into memory.
    void holenZuGross()
    {
        // One byte more than is allowed, the smallest file that must be refused. The message below
        // spells the limit out as 50331648, which is 48 MiB, so a changed constant needs a changed
        // text here.
        spielordner(true, QByteArray(hochladen::hoechstGeholt + 1, 'x'), std::nullopt);
        vertrauen(Server::Sftp, m_schluesselFp);
        QTemporaryDir ausgabe;
        const Lauf lauf = cli({QStringLiteral("--vom-server"), adresse(Server::Sftp),
                               QStringLiteral("-o"), lokal(ausgabe.path())});
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehlerText().contains(
                     QStringLiteral("cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt ist "
                                    "größer als 50331648 Bytes")),
                 qPrintable(lauf.fehlerText()));
        QVERIFY(QDir(ausgabe.path()).isEmpty());
    }

    // Stopping the server, cancelling or a signal in the middle of the transfer leaves the old
    // script; a cancel, with the server still there, leaves no temporary file either.
    void abbruch_data()
    {
        QTest::addColumn<QString>("weg");
        // At the slow server's 200000 bytes a second, 1 MiB takes about 5 s, which leaves time to
        // interrupt it.
        QTest::addColumn<int>("mib"); // the script's size
        QTest::addRow("Abbrechen") << QStringLiteral("abbrechen") << 1;
        QTest::addRow("SIGTERM") << QStringLiteral("signal") << 1;
        QTest::addRow("Server gestoppt") << QStringLiteral("server") << 1;
        QTest::addRow("SIGKILL") << QStringLiteral("kill") << 1;
        // More than the sockets' buffers on 127.0.0.1 hold: the cancel breaks off the transfer
        // itself, and libcurl the connection, as on a slow line.
        QTest::addRow("Abbrechen mitten im Senden") << QStringLiteral("abbrechen") << 40;
    }
    void abbruch()
    {
        QFETCH(QString, weg);
        QFETCH(int, mib);
        if (weg == QLatin1String("signal") && m_programme.windows)
            QSKIP("SIGTERM ist kein Windows-Signal: dort bricht das Programm über die Eingabe des "
                  "Hilfsprogramms ab, wie in der Zeile Abbrechen.");
        const bool serverStoppen = weg == QLatin1String("server");
        spielordner(true, QByteArray("alt"), QByteArray("a\n"));
        hochladen::Auftrag auftrag;
        auftrag.ziel = *Ziel::lesen(adresse(Server::FtpLangsam));
        auftrag.passwort = passwort;
        auftrag.skript = QByteArray(mib * 1024 * 1024, 'x');
        hochladen::Helfervorgang vorgang(m_programme.upload, auftrag);
        QSignalSpy meldungen(&vorgang, &hochladen::Vorgang::gemeldet);
        QSignalSpy ende(&vorgang, &hochladen::Vorgang::beendet);
        const QString knuexeln = es() + QStringLiteral("/knuexeln");
        // The hidden copy appears once the transfer has begun. The size check after it waits for
        // the first bytes, so the interruption falls into the sending and not before it.
        QTRY_VERIFY_WITH_TIMEOUT(!versteckte(knuexeln).isEmpty(), 10000);
        QTRY_VERIFY(
            QFileInfo(knuexeln + QLatin1Char('/') + versteckte(knuexeln).constFirst()).size() > 0);
        if (serverStoppen) {
            // Kills the listener together with the session that receives the file, so the
            // connection breaks and cannot be opened again.
            stoppen(m_server[Server::FtpLangsam]);
        } else if (weg == QLatin1String("signal") || weg == QLatin1String("kill")) {
            const qint64 pid = helfer();
            // Never kill(-1): that would reach every process.
            QVERIFY(pid > 1);
            QVERIFY(::kill(pid_t(pid), weg == QLatin1String("kill") ? SIGKILL : SIGTERM) == 0);
        } else {
            vorgang.abbrechen();
        }
        // Longer than the 30 s of silence after which stillstand() expects the helper to give up,
        // so that limit may pass here too.
        QVERIFY(ende.wait(40000));
        QCOMPARE(ende.constFirst().constFirst().toInt(), int(hochladen::Fehlgeschlagen));
        const auto letzte = meldungen.constLast().constFirst().value<hochladen::Meldung>();
        QCOMPARE(letzte.art, hochladen::Meldung::Art::Fehler);
        // Each way of stopping has its own line. After SIGKILL the helper cannot write any more,
        // so that line has to come from the Helfervorgang in this process.
        QVERIFY2(letzte.text.contains(serverStoppen ? QStringLiteral("abgerissen")
                                      : weg == QLatin1String("kill")
                                          ? QStringLiteral("versteckte Kopie")
                                          : QStringLiteral("Abgebrochen")),
                 qPrintable(letzte.text));
        QCOMPARE(lesen(skriptdatei()), QByteArray("alt"));
        // A killed helper cleared nothing: its copy lies beside the script, as its line says.
        if (weg == QLatin1String("kill")) {
            const QStringList reste = versteckte(knuexeln);
            QCOMPARE(reste.size(), 1);
            QVERIFY(reste.constFirst().endsWith(QLatin1String(".neu")));
            // Removed by the test itself, so that the check below can demand an empty list for
            // every case in which the server lived on.
            QFile::remove(knuexeln + QLatin1Char('/') + reste.constFirst());
        }
        // With the server gone nobody could remove the hidden copy, so it is not checked there.
        // The server is started again on its old port because later tests use it.
        if (!serverStoppen)
            QCOMPARE(versteckte(knuexeln), QStringList());
        else
            QVERIFY(starten(Server::FtpLangsam, QStringLiteral("/usr/sbin/vsftpd"),
                            {vsftpdKonfiguration(Server::FtpLangsam)}));
    }

    // A full disk on the server: its German line, the old script whole, no temporary file.
    // A large script fills the tiny file system while it goes up; a small one meets a disk
    // that is full already (vsftpd's 451).
    void vollerSpeicher_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<bool>("gross");
        QTest::addRow("ftp, großes Skript") << Server::Ftp << true;
        QTest::addRow("ftps, großes Skript") << Server::Ftps << true;
        QTest::addRow("sftp, großes Skript") << Server::Sftp << true;
        QTest::addRow("ftp, Platte schon voll") << Server::Ftp << false;
    }
    void vollerSpeicher()
    {
        QFETCH(Server, server);
        QFETCH(bool, gross);
        const QString voll = m_heim + QStringLiteral("/voll");
        const QString knuexeln = voll + QStringLiteral("/cstrike/addons/eventscripts/knuexeln");
        // The folder is a mount point and cannot be removed itself, but its contents go, and that
        // is what is wanted.
        QDir(voll).removeRecursively();
        QVERIFY(QDir().mkpath(knuexeln));
        QVERIFY(schreiben(knuexeln + QStringLiteral("/es_knuexeln.txt"), "alt"));
        QByteArray skript = m_skript;
        if (gross) {
            // Grows the script to 1 MiB, four times what the file system holds.
            while (skript.size() < 1024 * 1024)
                skript += "// " + QByteArray(200, 'x') + "\r\n";
        } else {
            QFile fueller(voll + QStringLiteral("/fueller"));
            QVERIFY(fueller.open(QIODevice::WriteOnly));
            // Writes until the disk is full. Without flush() the bytes would wait in QFile's
            // buffer and the failure would not show in the loop.
            while (fueller.write(QByteArray(512, 'x')) == 512 && fueller.flush()) {
            }
        }
        uebergeben(voll);
        // The game folder lies on the small file system here, so its address is voll/cstrike below
        // the login folder.
        const Lauf lauf = helferLauf(server, skript, QStringLiteral("voll/cstrike"), false);
        QFile::remove(voll + QStringLiteral("/fueller"));
        QCOMPARE(lauf.code, int(hochladen::Fehlgeschlagen));
        QVERIFY2(
            lauf.fehlerText().contains(QStringLiteral("Der Server nimmt die Datei nicht an, sein "
                                                      "Speicher ist voll")),
            qPrintable(lauf.fehlerText()));
        // The reason is followed by where the old script stands, which the two checks below
        // confirm on the disk.
        QVERIFY2(lauf.fehlerText().contains(
                     QStringLiteral("voll/cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt ist "
                                    "unverändert.")),
                 qPrintable(lauf.fehlerText()));
        QCOMPARE(lesen(knuexeln + QStringLiteral("/es_knuexeln.txt")), QByteArray("alt"));
        QCOMPARE(versteckte(knuexeln), QStringList());
    }

    // sftp-server dies at its first, second or third rename: the upload's moves of the old
    // script aside, of the new one into place, and of the old autoexec.cfg aside. At every moment
    // each file lies whole under a name the last line gives; the next upload to a sound server
    // finishes the job and clears our hidden files away, the modes kept.
    void abgerissenBeimUmbenennen_data()
    {
        QTest::addColumn<Server>("server");
        // Where the script is expected after the break: untouched under its name, only as a hidden
        // copy, or already replaced.
        QTest::addColumn<QString>("skriptUnter"); // "alt", "beiseite" (only .alt), "neu"
        QTest::addColumn<QString>("meldung");
        QTest::addRow("erste Umbenennung")
            << Server::SftpTot1 << QStringLiteral("alt")
            << QStringLiteral("Die alte Fassung von "
                              "cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt liegt unter "
                              "diesem Namen oder als ");
        QTest::addRow("zweite Umbenennung")
            << Server::SftpTot2 << QStringLiteral("beiseite")
            << QStringLiteral("Die alte Fassung von "
                              "cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt liegt als ");
        QTest::addRow("nach dem Skript")
            << Server::SftpTot3 << QStringLiteral("neu")
            << QStringLiteral("cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt ist schon "
                              "ersetzt. Die alte Fassung von cstrike/cfg/autoexec.cfg liegt unter "
                              "diesem Namen oder als ");
    }
    void abgerissenBeimUmbenennen()
    {
        QFETCH(Server, server);
        QFETCH(QString, skriptUnter);
        QFETCH(QString, meldung);
        spielordner(true, QByteArray("alt"), QByteArray("exec server.cfg\n"));
        QFile::setPermissions(skriptdatei(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QFile::setPermissions(autoexecdatei(), QFile::ReadOwner | QFile::WriteOwner);
        vertrauen(server, m_schluesselFp);
        const QString knuexeln = es() + QStringLiteral("/knuexeln");
        const QString cfg = pfad(QStringLiteral("cstrike/cfg"));
        // The kill comes from strace on the server, so the upload itself is an ordinary run.
        const Lauf lauf =
            cli({QStringLiteral("--hochladen"), adresse(server), QStringLiteral("--autoexec")});
        QVERIFY2(lauf.code == 1, qPrintable(lauf.bericht()));
        // The session lives on without its sftp-server: no answer comes.
        QVERIFY2(lauf.fehlerText().contains(QStringLiteral("antwortet nicht")),
                 qPrintable(lauf.fehlerText()));
        QVERIFY2(lauf.fehlerText().contains(meldung), qPrintable(lauf.fehlerText()));

        // What the line names is there, whole.
        const QMap<QString, QByteArray> skriptReste = versteckteInhalte(knuexeln);
        const QMap<QString, QByteArray> cfgReste = versteckteInhalte(cfg);
        // Every hidden file found must be named in the error, with its folder, so that the user
        // can find the copies.
        for (auto r = skriptReste.cbegin(); r != skriptReste.cend(); ++r)
            QVERIFY2(lauf.fehlerText().contains(
                         QStringLiteral("cstrike/addons/eventscripts/knuexeln/") + r.key()),
                     qPrintable(r.key() + QLatin1Char(' ') + lauf.fehlerText()));
        for (auto r = cfgReste.cbegin(); r != cfgReste.cend(); ++r)
            QVERIFY2(lauf.fehlerText().contains(QStringLiteral("cstrike/cfg/") + r.key()),
                     qPrintable(r.key() + QLatin1Char(' ') + lauf.fehlerText()));
        // Turns the contents into words, "neu" for the new script and the plain bytes "alt" for
        // the old one. Sorting makes the list independent of the changing parts of the file names.
        const QStringList skriptInhalte = [&] {
            QStringList l;
            for (const QByteArray &b : skriptReste)
                l << (b == m_skript ? QStringLiteral("neu") : QString::fromUtf8(b));
            l.sort();
            return l;
        }();
        // Killed at the first rename, the old script has not moved and the new one waits beside
        // it. At the second the name is empty and both lie hidden. At the third the script is done
        // and autoexec.cfg still has its old content, with the extended copy beside it.
        if (skriptUnter == QLatin1String("alt")) {
            QCOMPARE(lesen(skriptdatei()), QByteArray("alt"));
            QCOMPARE(skriptInhalte, QStringList{QStringLiteral("neu")});
        } else if (skriptUnter == QLatin1String("beiseite")) {
            QCOMPARE(lesen(skriptdatei()), QByteArray("(fehlt)"));
            QCOMPARE(skriptInhalte, (QStringList{QStringLiteral("alt"), QStringLiteral("neu")}));
        } else {
            QCOMPARE(lesen(skriptdatei()), m_skript);
            QCOMPARE(modus(skriptdatei()), 0640);
            QCOMPARE(lesen(autoexecdatei()), QByteArray("exec server.cfg\n"));
            QCOMPARE(cfgReste.values(), QList<QByteArray>{"exec server.cfg\nes_load knuexeln\n"});
        }
        if (skriptUnter != QLatin1String("neu"))
            QCOMPARE(lesen(autoexecdatei()), QByteArray("exec server.cfg\n"));

        // The second run goes to a server without strace on the same folder, and so meets exactly
        // what the first one left.
        vertrauen(Server::Sftp, m_schluesselFp);
        const Lauf danach = cli(
            {QStringLiteral("--hochladen"), adresse(Server::Sftp), QStringLiteral("--autoexec")});
        QVERIFY2(danach.code == 0, qPrintable(danach.bericht()));
        // The old script comes back from the copy that holds it, and the line says so; where the
        // name still holds a whole file, nothing is brought back.
        const QString wiederhergestellt = QStringLiteral("wiederhergestellt");
        if (skriptUnter == QLatin1String("beiseite")) {
            // Looks the name up by its content, since the part between the file name and .alt
            // changes from run to run.
            const QString alt = skriptReste.key("alt");
            QVERIFY2(alt.endsWith(QLatin1String(".alt")), qPrintable(alt));
            QVERIFY2(danach.ausText().contains(
                         QStringLiteral("cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt aus "
                                        "cstrike/addons/eventscripts/knuexeln/%1 "
                                        "wiederhergestellt.")
                             .arg(alt)),
                     qPrintable(danach.ausText()));
            // Exactly once: autoexec.cfg never lost its name, so nothing may be reported as
            // restored for it.
            QCOMPARE(danach.ausText().count(wiederhergestellt), 1);
        } else {
            QVERIFY2(!danach.ausText().contains(wiederhergestellt), qPrintable(danach.ausText()));
        }
        QCOMPARE(lesen(skriptdatei()), m_skript);
        QCOMPARE(lesen(autoexecdatei()), QByteArray("exec server.cfg\nes_load knuexeln\n"));
        // The mode of the first script has to survive the detour through the hidden copy and back.
        QCOMPARE(modus(skriptdatei()), 0640);
        QCOMPARE(modus(autoexecdatei()), 0600);
        // A new copy younger than an hour may be another upload's still going up: it stays
        // until an upload finds it older.
        QStringList junge;
        for (const QString &ordner : {knuexeln, cfg}) {
            for (const QString &name : versteckte(ordner)) {
                QVERIFY2(name.endsWith(QLatin1String(".neu")), qPrintable(name));
                QVERIFY2(lauf.fehlerText().contains(name),
                         qPrintable(name + QLatin1Char(' ') + lauf.fehlerText()));
                // section() drops the last two parts, so .es_knuexeln.txt.65a0b1c2.neu becomes
                // .es_knuexeln.txt, and a time two hours ago in eight hex digits is put in.
                // Renaming leaves the file's own time alone, so the age the upload acts on has to
                // come from the name.
                const QString vorStunden =
                    name.section(QLatin1Char('.'), 0, -3) + QLatin1Char('.') +
                    QStringLiteral("%1").arg(QDateTime::currentSecsSinceEpoch() - 2 * 3600, 8, 16,
                                             QLatin1Char('0')) +
                    QStringLiteral(".neu");
                QVERIFY(QFile::rename(ordner + QLatin1Char('/') + name,
                                      ordner + QLatin1Char('/') + vorStunden));
                junge << vorStunden;
            }
        }
        const Lauf spaeter = cli(
            {QStringLiteral("--hochladen"), adresse(Server::Sftp), QStringLiteral("--autoexec")});
        QVERIFY2(spaeter.code == 0, qPrintable(spaeter.bericht()));
        // The upload names each copy it clears away among its steps.
        for (const QString &name : std::as_const(junge))
            QVERIFY2(spaeter.ausText().contains(name), qPrintable(spaeter.ausText()));
        QCOMPARE(versteckte(knuexeln), QStringList());
        QCOMPARE(versteckte(cfg), QStringList());
    }

    // A server that refuses SITE CHMOD: an old file others may read is replaced, and the last
    // line says the mode could not be kept; one they may not read stays, rather than its
    // successor lying readable for them.
    void rechteAbgelehnt_data()
    {
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("meldung");
        // A new file is readable for others under the server's umask, and so was the old one.
        // Nothing is exposed, so the upload succeeds with a remark.
        QTest::addRow("für andere lesbar")
            << 0755 << 0
            << QStringLiteral("Die Rechte von cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt "
                              "(755) ließen sich nicht übernehmen");
        QTest::addRow("nur für die Gruppe")
            << 0640 << 1
            << QStringLiteral("Der Server lässt die Rechte der neuen Fassung von "
                              "cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt nicht auf 640 "
                              "setzen: sie wäre für andere lesbar, die alte ist es nicht. "
                              "cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt ist "
                              "unverändert.");
    }
    void rechteAbgelehnt()
    {
        QFETCH(int, vorher);
        QFETCH(int, code);
        QFETCH(QString, meldung);
        spielordner(true, QByteArray("alt"), std::nullopt);
        // Set with chmod() directly because the table holds the mode as a number.
        QVERIFY(::chmod(QFile::encodeName(skriptdatei()).constData(), mode_t(vorher)) == 0);
        const Lauf lauf = cli({QStringLiteral("--hochladen"), adresse(Server::FtpOhneChmod)});
        QVERIFY2(lauf.code == code, qPrintable(lauf.bericht()));
        QCOMPARE(lesen(skriptdatei()), code == 0 ? m_skript : QByteArray("alt"));
        // The last line stands in the standard output after a success and in the error output
        // after a failure. Without trimmed() the final line break would make the last section
        // empty.
        const QString letzte = (code == 0 ? lauf.ausText() : lauf.fehlerText())
                                   .trimmed()
                                   .section(QLatin1Char('\n'), -1);
        QVERIFY2(letzte.contains(meldung), qPrintable(letzte));
        QCOMPARE(versteckte(es() + QStringLiteral("/knuexeln")), QStringList());
    }

    // The left-overs of an interrupted upload go, files of others with like names stay.
    void resteWeg()
    {
        const QString knuexeln = es() + QStringLiteral("/knuexeln");
        for (const Server s : {Server::Ftp, Server::Sftp}) {
            spielordner(true, QByteArray("alt"), std::nullopt);
            // Read as hex seconds, 0123abcd is a time in 1970, far older than the hour for which a
            // .neu copy is left alone.
            QVERIFY(schreiben(knuexeln + QStringLiteral("/.es_knuexeln.txt.0123abcd.neu"), "halb"));
            QVERIFY(
                schreiben(knuexeln + QStringLiteral("/.es_knuexeln.txt.deadbeef.alt"), "vorher"));
            // This name lacks the eight hex digits, and the next one has them but belongs to
            // another file. Neither may be touched.
            QVERIFY(schreiben(knuexeln + QStringLiteral("/.es_knuexeln.txt.neu"), "fremd"));
            QVERIFY(schreiben(knuexeln + QStringLiteral("/.andere.0123abcd.neu"), "fremd"));
            // Handed over again, since the four files were written as root after spielordner() had
            // done it.
            uebergeben(pfad(QStringLiteral("cstrike")));
            vertrauen(s, richtigerFingerabdruck(s));
            const Lauf lauf = cli({QStringLiteral("--hochladen"), adresse(s)});
            QVERIFY2(lauf.code == 0, qPrintable(lauf.bericht()));
            // The script is there: the stray old copy goes and takes nothing's place.
            QVERIFY2(lauf.ausText().contains(QStringLiteral(
                         "Rest eines abgebrochenen Hochladens entfernt: "
                         "cstrike/addons/eventscripts/knuexeln/.es_knuexeln.txt.deadbeef.alt.")),
                     qPrintable(lauf.ausText()));
            QVERIFY2(!lauf.ausText().contains(QStringLiteral("wiederhergestellt")),
                     qPrintable(lauf.ausText()));
            // The two foreign files remain, in the order QDir sorts them.
            QCOMPARE(versteckte(knuexeln), (QStringList{QStringLiteral(".andere.0123abcd.neu"),
                                                        QStringLiteral(".es_knuexeln.txt.neu")}));
            QCOMPARE(lesen(skriptdatei()), m_skript);
        }
    }

    // Each a line that names the cause, at once where the server's first bytes tell it.
    void fehlerbilder_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("meldung");
        // The addresses are put together by hand to pair a scheme with the wrong server's port,
        // which adresse() would not do. The ports are known because initTestCase() runs before the
        // table is built.
        QTest::addRow("ftp zu einem Server, der TLS verlangt")
            << QStringLiteral("ftp://%1@127.0.0.1:%2/cstrike")
                   .arg(benutzer)
                   .arg(m_ports[Server::Ftps])
            << QStringLiteral("verlangt eine verschlüsselte Verbindung: wähle FTP mit TLS.");
        QTest::addRow("sftp zum FTP-Port") << QStringLiteral("sftp://%1@127.0.0.1:%2/cstrike")
                                                  .arg(benutzer)
                                                  .arg(m_ports[Server::Ftp])
                                           << QStringLiteral("spricht FTP, nicht SFTP");
        QTest::addRow("ftp zum SSH-Port")
            << QStringLiteral("ftp://%1@127.0.0.1:%2/cstrike")
                   .arg(benutzer)
                   .arg(m_ports[Server::Sftp])
            << QStringLiteral("spricht SFTP (SSH), nicht FTP: wähle SFTP.");
        // The address is right here and only the game folder is missing, so these rows do reach
        // the login.
        for (const Server s : {Server::Ftp, Server::Ftps, Server::Sftp})
            QTest::addRow("Spielordner fehlt, %d", int(s))
                << adresse(s, QStringLiteral("nichtda"))
                << QStringLiteral("Den Spielordner nichtda gibt es auf dem Server nicht");
    }
    void fehlerbilder()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, meldung);
        spielordner(true, QByteArray("alt"), QByteArray("a\n"));
        QFile::remove(vertrauensdatei());
        // Both fingerprints are stored, so that an unknown server cannot hide the cause under
        // test. vertrauen() would delete the first entry when adding the second.
        for (const Server s : {Server::Ftps, Server::Sftp})
            QVERIFY(
                Vertrauen(vertrauensdatei())
                    .merken(QStringLiteral("127.0.0.1"), m_ports[s], *richtigerFingerabdruck(s)));
        QElapsedTimer uhr;
        uhr.start();
        const Lauf lauf = cli({QStringLiteral("--hochladen"), ziel, QStringLiteral("--autoexec")});
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehlerText().contains(meldung), qPrintable(lauf.fehlerText()));
        // Well below the 30 s a silent server is given: a wrong greeting must end the attempt by
        // itself.
        QVERIFY2(uhr.elapsed() < 5000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(lesen(skriptdatei()), QByteArray("alt"));
        QCOMPARE(lesen(autoexecdatei()), QByteArray("a\n"));
    }

    // An autoexec.cfg far beyond a listing's size is read and written back whole.
    void grosseAutoexec_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addRow("ftp") << Server::Ftp;
        QTest::addRow("sftp") << Server::Sftp;
    }
    void grosseAutoexec()
    {
        QFETCH(Server, server);
        QByteArray autoexec;
        // About 5 MiB of comment lines. The text ends in a line break, so the upload adds its one
        // line and nothing else.
        while (autoexec.size() < 5 * 1024 * 1024)
            autoexec += "// " + QByteArray(100, 'a') + "\n";
        spielordner(true, QByteArray("alt"), autoexec);
        vertrauen(server, richtigerFingerabdruck(server));
        const Lauf lauf =
            cli({QStringLiteral("--hochladen"), adresse(server), QStringLiteral("--autoexec")});
        QVERIFY2(lauf.code == 0, qPrintable(lauf.bericht()));
        QVERIFY(lesen(autoexecdatei()) == autoexec + "es_load knuexeln\n");
    }

    // A server that stops reading in the middle of the script: after 30 s without a byte the
    // upload gives up with its line; it never hangs for good.
    void stillstand()
    {
        spielordner(true, QByteArray("alt"), std::nullopt);
        const QString knuexeln = es() + QStringLiteral("/knuexeln");
        QElapsedTimer uhr;
        const Lauf lauf =
            helferLauf(Server::FtpLangsam, QByteArray(8 * 1024 * 1024, 'x'),
                       QStringLiteral("cstrike"), false, [&](hochladen::Helfervorgang &) {
                           QTRY_VERIFY_WITH_TIMEOUT(!versteckte(knuexeln).isEmpty(), 10000);
                           QTRY_VERIFY(QFileInfo(knuexeln + QLatin1Char('/') +
                                                 versteckte(knuexeln).constFirst())
                                           .size() > 0);
                           // Stops the session and not the listener, so the connection stays open
                           // but nobody reads from it.
                           anhalten(m_server[Server::FtpLangsam], SIGSTOP);
                           // The clock starts at the stop, so the time taken to reach the transfer
                           // does not count.
                           uhr.start();
                       });
        // Wakes the session before the checks, as a failing one would otherwise leave it stopped
        // for the tests that follow.
        anhalten(m_server[Server::FtpLangsam], SIGCONT);
        QVERIFY2(lauf.code == int(hochladen::Fehlgeschlagen), qPrintable(lauf.bericht()));
        // The lower bound shows that the upload waited out its 30 s, with a second of tolerance,
        // and the upper one that it did not wait again for long.
        QVERIFY2(uhr.elapsed() >= 29000 && uhr.elapsed() < 45000,
                 qPrintable(QString::number(uhr.elapsed())));
        QVERIFY2(lauf.fehlerText().contains(QStringLiteral("antwortet nicht (Zeitüberschreitung)")),
                 qPrintable(lauf.fehlerText()));
        QCOMPARE(lesen(skriptdatei()), QByteArray("alt"));
    }

    // "Verbindung testen": the login, the game folder and EventScripts, nothing changed.
    void verbindungTesten_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<bool>("eventscripts");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("meldung");
        for (const Server s : {Server::Ftp, Server::Ftps, Server::Sftp}) {
            const char *n = s == Server::Ftp ? "ftp" : s == Server::Ftps ? "ftps" : "sftp";
            QTest::addRow("%s: in Ordnung", n)
                << s << QStringLiteral("cstrike") << true << 0
                << QStringLiteral(
                       "Verbindung in Ordnung: cstrike/addons/eventscripts gefunden, auf "
                       "dem Server nichts geändert.");
            QTest::addRow("%s: ohne EventScripts", n)
                << s << QStringLiteral("cstrike") << false << 1
                << QStringLiteral("EventScripts ist auf dem Server nicht installiert");
            // Asks for css while cstrike with EventScripts exists, so the folder from the address
            // has to be the one looked at.
            QTest::addRow("%s: ohne Spielordner", n)
                << s << QStringLiteral("css") << true << 1
                << QStringLiteral("Den Spielordner css gibt es auf dem Server nicht");
        }
    }
    void verbindungTesten()
    {
        QFETCH(Server, server);
        QFETCH(QString, ordner);
        QFETCH(bool, eventscripts);
        QFETCH(int, code);
        QFETCH(QString, meldung);
        spielordner(eventscripts, std::nullopt, std::nullopt);
        // Remembers the names in the game folder, hidden ones too, to show that a check leaves
        // nothing there.
        const auto vorher = QDir(pfad(QStringLiteral("cstrike")))
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const Lauf lauf = helferLauf(server, {}, ordner, false, {}, hochladen::Aufgabe::Pruefen);
        QVERIFY2(lauf.code == code, qPrintable(lauf.bericht()));
        QVERIFY2(lauf.fehlerText().contains(meldung), qPrintable(lauf.fehlerText()));
        // Expected in failing rows as well: the login works, and what is missing is found
        // afterwards.
        QVERIFY(lauf.ausText().contains(QStringLiteral("Verbunden mit 127.0.0.1")));
        QCOMPARE(QDir(pfad(QStringLiteral("cstrike")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 vorher);
        // The comparison above sees the top level only, so the folder an upload would create is
        // checked by itself.
        QVERIFY(!QDir(es() + QStringLiteral("/knuexeln")).exists());
    }

    // A slow server delivers a large script in more than a minute: the fetch waits as long as
    // bytes come, and stops only on a stall.
    void langsamGeholt()
    {
        QByteArray inhalt;
        // 13 MiB at 200000 bytes a second take about 68 s, just past the minute that is to be
        // exceeded.
        while (inhalt.size() < 13 * 1024 * 1024)
            inhalt += "// " + QByteArray(200, 'x') + "\r\n";
        spielordner(true, inhalt, std::nullopt);
        QElapsedTimer uhr;
        uhr.start();
        // A limit of 150 s replaces the usual 60 s, which would end the run before the transfer
        // could.
        const Lauf lauf = helferLauf(Server::FtpLangsam, {}, QStringLiteral("cstrike"), false, {},
                                     hochladen::Aufgabe::Holen, 150000);
        QVERIFY2(lauf.code == 0, qPrintable(lauf.bericht()));
        // Guards the test itself: a transfer faster than a minute would prove nothing about long
        // ones.
        QVERIFY2(uhr.elapsed() > 60000, qPrintable(QString::number(uhr.elapsed())));
        QVERIFY2(lauf.fehlerText().contains(
                     QStringLiteral("es_knuexeln.txt geholt (%1 Bytes)").arg(inhalt.size())),
                 qPrintable(lauf.fehlerText()));
    }

    // Two uploads into one folder, the second started while the first is on its way, on
    // servers whose renames and removals take a while: both end, each file is one whole new
    // version, the load line stands once, modes are kept, nothing of ours is left, and what each
    // says is so.
    void gleichzeitig_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<int>("abstand"); // ms between the two starts
        for (const Server s : {Server::FtpVerzoegert, Server::SftpVerzoegert}) {
            // The distances let the second upload arrive at different stages of the first, from a
            // common start to shortly before the first has sent its 1.5 s of data.
            for (const int abstand : {0, 150, 400, 800, 1300})
                QTest::addRow("%s, %d ms", s == Server::FtpVerzoegert ? "ftp" : "sftp", abstand)
                    << s << abstand;
        }
    }
    void gleichzeitig()
    {
        QFETCH(Server, server);
        QFETCH(int, abstand);
        spielordner(true, QByteArray("alt"), QByteArray("exec server.cfg\n"));
        QFile::setPermissions(skriptdatei(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QFile::setPermissions(autoexecdatei(), QFile::ReadOwner | QFile::WriteOwner);
        // What one upload reports, gathered by the two connections below. The code stays at -1
        // until the end, which the wait for both relies on.
        struct Hochladen {
            std::unique_ptr<hochladen::Helfervorgang> vorgang;
            QString fertig;
            QString alles;
            int code = -1;
        };
        // A plain array, because the connected functions keep references to its elements, which
        // must not move.
        Hochladen laeufe[2];
        QByteArray fuellung;
        while (fuellung.size() < 600 * 1024)
            fuellung += "// " + QByteArray(100, 'x') + "\r\n";
        // The first line tells the two versions apart, and the filling makes each take about a
        // second and a half at this server's rate. A mixture of both would equal neither.
        const QByteArray skripte[2] = {"// erstes\r\n" + fuellung + m_skript,
                                       "// zweites\r\n" + fuellung + m_skript};
        for (int i = 0; i < 2; ++i) {
            if (i == 1)
                QTest::qWait(abstand);
            // autoexec is left at its default here, and the checks below expect autoexec.cfg to
            // have been worked on.
            hochladen::Auftrag auftrag;
            auftrag.ziel = *Ziel::lesen(adresse(server));
            auftrag.passwort = passwort;
            auftrag.skript = skripte[i];
            auftrag.vertraut = richtigerFingerabdruck(server);
            Hochladen &l = laeufe[i];
            l.vorgang = std::make_unique<hochladen::Helfervorgang>(m_programme.upload, auftrag);
            QObject::connect(l.vorgang.get(), &hochladen::Vorgang::gemeldet, l.vorgang.get(),
                             [&l](const hochladen::Meldung &m) {
                                 l.alles += m.anzeige() + QLatin1Char('\n');
                                 if (m.art == hochladen::Meldung::Art::Fertig)
                                     l.fertig = m.text;
                             });
            QObject::connect(l.vorgang.get(), &hochladen::Vorgang::beendet, l.vorgang.get(),
                             [&l](int code) { l.code = code; });
        }
        // Both run in this one event loop, and the wait keeps it going until each has delivered
        // its code.
        QTRY_VERIFY_WITH_TIMEOUT(laeufe[0].code >= 0 && laeufe[1].code >= 0, 60000);
        // Both reports go into every failure message, as one upload's mistake can often be
        // understood only from what the other did.
        const QString beide = laeufe[0].alles + QStringLiteral("---\n") + laeufe[1].alles;
        for (const Hochladen &l : laeufe) {
            QVERIFY2(l.code == 0, qPrintable(beide));
            QVERIFY2(l.fertig.startsWith(QStringLiteral("es_knuexeln.txt ersetzt, autoexec.cfg ")),
                     qPrintable(beide));
        }
        const QByteArray skript = lesen(skriptdatei());
        // Either may win, but the file has to be one version from the first byte to the last.
        QVERIFY2(skript == skripte[0] || skript == skripte[1], skript.left(40).constData());
        QCOMPARE(modus(skriptdatei()), 0640);
        QCOMPARE(lesen(autoexecdatei()), QByteArray("exec server.cfg\nes_load knuexeln\n"));
        QCOMPARE(modus(autoexecdatei()), 0600);
        // The line was added once; the upload that read it back says it was there.
        const int ergaenzt =
            int(laeufe[0].fertig.contains(QStringLiteral("um es_load knuexeln ergänzt"))) +
            int(laeufe[1].fertig.contains(QStringLiteral("um es_load knuexeln ergänzt")));
        // The file check above already shows that the line stands once. This one asks that at
        // least one of the two claims to have added it.
        QVERIFY2(ergaenzt >= 1, qPrintable(beide));
        const QString knuexeln = es() + QStringLiteral("/knuexeln");
        const QString cfg = pfad(QStringLiteral("cstrike/cfg"));
        // Unlike versteckte(), this also lists hidden folders.
        for (const QString &ordner : {knuexeln, cfg})
            QCOMPARE(QDir(ordner)
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                         .filter(QRegularExpression(QStringLiteral("^\\."))),
                     QStringList());
    }

    // A cancel at the first rename of a file (SIGTERM, or closing the dialog) lets the second
    // follow: the name is never left empty, and the line says the file is replaced and
    // autoexec.cfg untouched.
    void abbruchBeimUmbenennen()
    {
        spielordner(true, QByteArray("alt"), QByteArray("exec server.cfg\n"));
        vertrauen(Server::SftpVerzoegert, m_schluesselFp);
        const QString knuexeln = es() + QStringLiteral("/knuexeln");
        // This name stands in the folder while the script is being exchanged, so its appearance
        // marks the moment to cancel. With 0.15 s for each rename there is time to do so.
        const QString sperre = knuexeln + QStringLiteral("/.es_knuexeln.txt.sperre");
        const Lauf lauf = helferLauf(Server::SftpVerzoegert, m_skript, QStringLiteral("cstrike"),
                                     true, [&](hochladen::Helfervorgang &vorgang) {
                                         QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(sperre), 20000);
                                         // Windows has no SIGTERM: the window cancels through the
                                         // helper's input there.
                                         if (m_programme.windows) {
                                             vorgang.abbrechen();
                                             return;
                                         }
                                         const qint64 pid = helfer();
                                         QVERIFY(pid > 1);
                                         QVERIFY(::kill(pid_t(pid), SIGTERM) == 0);
                                     });
        QVERIFY2(lauf.code == int(hochladen::Fehlgeschlagen), qPrintable(lauf.bericht()));
        QVERIFY2(lauf.fehlerText().startsWith(QStringLiteral("Abgebrochen. ")),
                 qPrintable(lauf.fehlerText()));
        // The exchange of the script was completed and the one of autoexec.cfg not begun, as the
        // two comparisons below confirm.
        QVERIFY2(
            lauf.fehlerText().contains(QStringLiteral("es_knuexeln.txt ist schon ersetzt. "
                                                      "cstrike/cfg/autoexec.cfg ist unverändert.")),
            qPrintable(lauf.fehlerText()));
        QCOMPARE(lesen(skriptdatei()), m_skript);
        QCOMPARE(lesen(autoexecdatei()), QByteArray("exec server.cfg\n"));
        QCOMPARE(versteckte(knuexeln), QStringList());
        // The cancelled upload has to clear this name away too, not just its hidden copies.
        QVERIFY(!QFileInfo::exists(sperre));
    }

    // A symlinked autoexec.cfg or script is not replaced by a file of another mode; a folder
    // where autoexec.cfg belongs, one beyond any game server's size, or one the game cannot read
    // (UTF-16, a NUL byte) stops the upload before anything is replaced.
    void keineDatei_data()
    {
        QTest::addColumn<Server>("server");
        // "verweis", "skriptverweis", "ordner", "gross", "utf16", "null"
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("meldung");
        for (const Server s : {Server::Ftp, Server::Sftp}) {
            const char *n = s == Server::Ftp ? "ftp" : "sftp";
            QTest::addRow("%s: autoexec.cfg als Verweis", n)
                << s << QStringLiteral("verweis")
                << QStringLiteral("cstrike/cfg/autoexec.cfg ist ein Verweis (symbolischer Link)");
            QTest::addRow("%s: Skript als Verweis", n)
                << s << QStringLiteral("skriptverweis")
                << QStringLiteral("cstrike/addons/eventscripts/knuexeln/es_knuexeln.txt ist ein "
                                  "Verweis (symbolischer Link)");
            QTest::addRow("%s: autoexec.cfg als Ordner", n)
                << s << QStringLiteral("ordner")
                << QStringLiteral("cstrike/cfg/autoexec.cfg ist ein Ordner, keine Datei");
            QTest::addRow("%s: autoexec.cfg zu groß", n)
                << s << QStringLiteral("gross")
                << QStringLiteral("cstrike/cfg/autoexec.cfg ist größer als 67108864 Bytes");
            QTest::addRow("%s: autoexec.cfg in UTF-16", n)
                << s << QStringLiteral("utf16")
                << QStringLiteral("autoexec.cfg ist als UTF-16 gespeichert");
            QTest::addRow("%s: autoexec.cfg mit Nullbyte", n)
                << s << QStringLiteral("null")
                << QStringLiteral("autoexec.cfg enthält ein Nullbyte (Byte 16)");
        }
    }
    void keineDatei()
    {
        QFETCH(Server, server);
        QFETCH(QString, was);
        QFETCH(QString, meldung);
        spielordner(true, QByteArray("alt"), std::nullopt);
        // The target of the links. It has a mode and content of its own, which must both survive.
        const QString geheim = pfad(QStringLiteral("cstrike/geheim.cfg"));
        QVERIFY(schreiben(geheim, "rcon_password x\n"));
        QFile::setPermissions(geheim, QFile::ReadOwner | QFile::WriteOwner);
        // Relative to cstrike/cfg, so one step up leads to the file. The script lies three folders
        // down and needs three steps.
        if (was == QLatin1String("verweis"))
            QVERIFY(QFile::link(QStringLiteral("../geheim.cfg"), autoexecdatei()));
        if (was == QLatin1String("skriptverweis")) {
            // link() does not replace an existing file, so the script has to go first.
            QFile::remove(skriptdatei());
            QVERIFY(QFile::link(QStringLiteral("../../../geheim.cfg"), skriptdatei()));
        }
        if (was == QLatin1String("ordner"))
            QVERIFY(QDir().mkpath(autoexecdatei()));
        // The literal is split because an e right after \xFE would be read as one more hex digit.
        // The length is given, 2 bytes of mark and 10 of text, since the text holds NUL bytes.
        if (was == QLatin1String("utf16"))
            QVERIFY(schreiben(autoexecdatei(), QByteArray("\xFF\xFE"
                                                          "e\0x\0e\0c\0\n\0",
                                                          12)));
        // exec server.cfg has 15 characters, so the NUL is the 16th byte, as the message counts
        // it. With the line break the array has 17.
        if (was == QLatin1String("null"))
            QVERIFY(schreiben(autoexecdatei(), QByteArray("exec server.cfg\0\n", 17)));
        if (was == QLatin1String("gross")) {
            QFile f(autoexecdatei());
            // resize() sets the length without writing 64 MiB. The one byte above is the smallest
            // size to be refused.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(64 * 1024 * 1024 + 1));
        }
        uebergeben(pfad(QStringLiteral("cstrike")));
        // lchown() gives the link itself to the account, where chown() would act on its target.
        for (const QString &verweis : {autoexecdatei(), skriptdatei()}) {
            if (QFileInfo(verweis).isSymLink())
                QCOMPARE(::lchown(QFile::encodeName(verweis).constData(), testUid, testUid), 0);
        }
        vertrauen(server, richtigerFingerabdruck(server));
        // Read through the link in the row with a linked script, so the comparison below then
        // covers the target's content.
        const QByteArray skriptVorher = lesen(skriptdatei());
        const Lauf lauf =
            cli({QStringLiteral("--hochladen"), adresse(server), QStringLiteral("--autoexec")});
        QVERIFY2(lauf.code == 1, qPrintable(lauf.bericht()));
        QVERIFY2(lauf.fehlerText().contains(meldung), qPrintable(lauf.fehlerText()));
        // The script is fine in most rows, yet it must not be replaced either: both files are
        // examined before the first one changes.
        QVERIFY2(lauf.fehlerText().contains(
                     QStringLiteral("Die Dateien auf dem Server sind unverändert.")),
                 qPrintable(lauf.fehlerText()));
        QCOMPARE(lesen(skriptdatei()), skriptVorher);
        QCOMPARE(lesen(geheim), QByteArray("rcon_password x\n"));
        QCOMPARE(modus(geheim), 0600);
        // Each link must still be a link afterwards, and in the other rows none may have appeared.
        QCOMPARE(QFileInfo(autoexecdatei()).isSymLink(), was == QLatin1String("verweis"));
        QCOMPARE(QFileInfo(skriptdatei()).isSymLink(), was == QLatin1String("skriptverweis"));
        QCOMPARE(versteckte(es() + QStringLiteral("/knuexeln")), QStringList());
    }

    // An RSA-only OpenSSH with SHA-2 signatures is reached; one that offers only broken methods
    // is refused before the password goes anywhere, with a line that names its offer.
    void sshVerfahren_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("meldung");
        // libssh2 checks rsa-sha2 host keys from 1.11 on; before, the line says so in German.
        if (netz::SshAngebot::rsaSha2Bekannt(m_programme.libssh2.constData()))
            QTest::addRow("RSA mit SHA-2")
                << Server::SftpRsa << 0 << QStringLiteral("es_knuexeln.txt ersetzt");
        else
            QTest::addRow("RSA mit SHA-2, libssh2 zu alt")
                << Server::SftpRsa << 1
                << QStringLiteral("127.0.0.1:%1 weist sich nur mit rsa-sha2-512, rsa-sha2-256 "
                                  "aus; die SSH-Bibliothek dieses Systems prüft davon keins sicher")
                       .arg(m_ports[Server::SftpRsa]);
        // The names repeat what initTestCase() wrote into this server's configuration and have to
        // change with it.
        QTest::addRow("nur schwache Verfahren")
            << Server::SftpSchwach << 1
            << QStringLiteral("127.0.0.1:%1 bietet nur schwache Verfahren an (Schlüsseltausch "
                              "diffie-hellman-group14-sha1; Hostschlüssel ssh-rsa; "
                              "Verschlüsselung 3des-cbc; Prüfsumme hmac-md5): ")
                   .arg(m_ports[Server::SftpSchwach]);
    }
    void sshVerfahren()
    {
        QFETCH(Server, server);
        QFETCH(int, code);
        QFETCH(QString, meldung);
        spielordner(true, QByteArray("alt"), std::nullopt);
        // The right fingerprint is passed along, so a refusal here cannot come from an unknown
        // server.
        const Lauf lauf = helferLauf(server, m_skript, QStringLiteral("cstrike"), false);
        QVERIFY2(lauf.code == code, qPrintable(lauf.bericht()));
        QVERIFY2(lauf.fehlerText().contains(meldung), qPrintable(lauf.fehlerText()));
        QCOMPARE(lesen(skriptdatei()), code == 0 ? m_skript : QByteArray("alt"));
        // No step may report a login, which shows that the refusal came before it.
        if (code != 0)
            QVERIFY(!lauf.ausText().contains(QStringLiteral("angemeldet")));
    }

    // A helper that crashes leaves no core file, though the limit it was started with allows
    // one: its memory holds the password.
    void keinKernabbild()
    {
        if (m_programme.windows)
            QSKIP("Kernabbilder und ihre Grenze (RLIMIT_CORE, /proc/PID/limits) gibt es nur unter "
                  "Linux.");
        spielordner(true, QByteArray("alt"), std::nullopt);
        QTemporaryDir arbeitsordner;
        // The helper will run as another user with this as its working directory. It must be able
        // to write a core file here, or the empty folder at the end would prove nothing.
        QFile::setPermissions(arbeitsordner.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ExeOwner | QFile::ReadOther |
                                                        QFile::WriteOther | QFile::ExeOther);
        // A server that does not greet yet keeps the helper waiting with the password read.
        const qint64 server = m_server[Server::FtpLangsam];
        QVERIFY(server > 1);
        ::kill(pid_t(server), SIGSTOP);
        QProcess p;
        p.setWorkingDirectory(arbeitsordner.path());
        // As an ordinary user, whose own processes could read a dumpable helper's memory.
        p.setChildProcessModifier([] {
            // The limit is raised while the child is still root, who alone may raise a hard limit.
            // The group comes before the user, since after setuid() the right to change it is
            // gone.
            const rlimit alles{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_CORE, &alles);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(127);
        });
        p.start(m_programme.upload, {});
        hochladen::Auftrag auftrag;
        auftrag.ziel = *Ziel::lesen(adresse(Server::FtpLangsam));
        auftrag.passwort = passwort;
        auftrag.skript = "x";
        // Writes the request as Helfervorgang would, but keeps the process in the test's hands so
        // that its user and limits can be chosen.
        p.write(auftrag.anfrage());
        const QString grenzen = QStringLiteral("/proc/%1/limits").arg(p.processId());
        // The child began with no limit, so a 0 here can only have been set by the helper itself.
        QTRY_VERIFY_WITH_TIMEOUT(lesen(grenzen).contains("Max core file size        0   "), 5000);
        // Not dumpable: its /proc files are root's, not its user's.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/mem").arg(p.processId())).ownerId(), 0u);
        // Past reading the request: the helper connects.
        QTest::qWait(300);
        ::kill(pid_t(p.processId()), SIGSEGV);
        QVERIFY(p.waitForFinished(10000));
        ::kill(pid_t(server), SIGCONT);
        // Confirms that the signal ended the helper. One that had exited by itself would leave no
        // core file either.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        QCOMPARE(QDir(arbeitsordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The password reaches the helper through its pipe only: not in its environment, even when
    // the cli took it from there.
    void passwortNichtImHelfer()
    {
        if (m_programme.windows)
            QSKIP("Unter Wine zeigt /proc/PID/environ nicht die Windows-Umgebung, die das Programm "
                  "dem Hilfsprogramm gibt, sondern die Linux-Umgebung, mit der Wine es startet.");
        spielordner(true, QByteArray("alt"), std::nullopt);
        // Holds no PATH=, so the check below fails if the environment was never read.
        QByteArray umgebung = "(nicht gesehen)";
        // A server that does not greet yet keeps the helper waiting while its environment is read.
        const qint64 server = m_server[Server::FtpLangsam];
        QVERIFY(server > 1);
        ::kill(pid_t(server), SIGSTOP);
        const Lauf lauf =
            cli({QStringLiteral("--hochladen"), adresse(Server::FtpLangsam)}, passwort,
                [&](QProcess &p) {
                    // The helper is a child of the cli here, not of the test. If this check fails,
                    // the function returns before it wakes the server, which is why the server is
                    // woken once more after the run.
                    QTRY_VERIFY_WITH_TIMEOUT(helfer(p.processId()) > 1, 5000);
                    umgebung = lesen(QStringLiteral("/proc/%1/environ").arg(helfer(p.processId())));
                    ::kill(pid_t(server), SIGCONT);
                });
        ::kill(pid_t(server), SIGCONT);
        QVERIFY2(lauf.code == 0, qPrintable(lauf.bericht()));
        // Shows that a real environment was read, without which the two checks after it would pass
        // on an empty text.
        QVERIFY(umgebung.contains("PATH="));
        QVERIFY(!umgebung.contains("KNUEXELN_PASSWORT"));
        // Looks for the value too, in case it was passed on under another name.
        QVERIFY(!umgebung.contains(passwort.toUtf8()));
    }
};

int main(int argc, char **argv)
{
    // Before any thread: the accounts, the tiny disk and the servers live in a mount namespace
    // of the test's own.
    const bool namensraum = geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // Created after unshare(), which moves only the calling thread: threads started from here on
    // inherit the new namespace. Making the mounts private keeps the copied etc and the small disk
    // from spreading to the rest of the system.
    QCoreApplication app(argc, argv);
    // False for a user other than root or where one of the two calls failed, and initTestCase()
    // then skips.
    TestHochladen test(namensraum);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hochladen.moc"
