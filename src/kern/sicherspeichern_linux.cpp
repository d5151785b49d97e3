#include "kern/sicherspeichern.h"
#include "kern/sicherspeichern_linux_p.h"
#include "kern/sicherspeichern_texte.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sicher
{

namespace
{

// Our temporary files: a dot, the target's name (never empty), a mark and eight random
// characters. Each is locked while it is written, so that a save that finds one unlocked knows
// that the process that made it is gone.
const QByteArray tempMarke = QByteArrayLiteral(".knuexeln-neu-");
constexpr qsizetype zufallslaenge = 8;
constexpr char zufallszeichen[] = "0123456789abcdefghijklmnopqrstuvwxyz";

bool istTempName(const char *name)
{
    const QByteArray n(name);
    const qsizetype marke = n.size() - zufallslaenge - tempMarke.size();
    if (!n.startsWith('.') || marke < 2 || n.mid(marke, tempMarke.size()) != tempMarke)
        return false;
    for (qsizetype i = marke + tempMarke.size(); i < n.size(); ++i) {
        if (n[i] == '\0' || std::strchr(zufallszeichen, n[i]) == nullptr)
            return false;
    }
    return true;
}

// Removes the temporary files that saves cut off by a crash left in the folder: only ours by
// name and owner, only those that no process holds.
void altesAufraeumen(int ordner)
{
    const int kopie = ::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (kopie < 0)
        return;
    DIR *liste = ::fdopendir(kopie);
    if (liste == nullptr) {
        ::close(kopie);
        return;
    }
    const auto schliessen = qScopeGuard([liste] { ::closedir(liste); });
    while (const dirent *eintrag = ::readdir(liste)) {
        if (!istTempName(eintrag->d_name))
            continue;
        const int fd = ::openat(ordner, eintrag->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat offen = {};
        struct stat dort = {};
        if (::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) && offen.st_uid == geteuid() &&
            offen.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(ordner, eintrag->d_name, &dort, AT_SYMLINK_NOFOLLOW) == 0 &&
            dort.st_dev == offen.st_dev && dort.st_ino == offen.st_ino)
            ::unlinkat(ordner, eintrag->d_name, 0);
        ::close(fd);
    }
}

// Makes a new temporary file for name in the folder, locked. The file descriptor, or -1 with
// errno set.
int tempAnlegen(int ordner, const QByteArray &name, mode_t modus, QByteArray &temp)
{
    for (int versuch = 0; versuch < 100; ++versuch) {
        QByteArray zufall;
        for (qsizetype i = 0; i < zufallslaenge; ++i)
            zufall += zufallszeichen[QRandomGenerator::global()->bounded(36)];
        temp = '.' + name + tempMarke + zufall;
        const int fd = ::openat(ordner, temp.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        // A save that cleaned up just before the lock took the name away; make another.
        struct stat offen = {};
        struct stat dort = {};
        if (sperren(fd, true) && ::fstat(fd, &offen) == 0 &&
            ::fstatat(ordner, temp.constData(), &dort, AT_SYMLINK_NOFOLLOW) == 0 &&
            dort.st_ino == offen.st_ino && dort.st_dev == offen.st_dev)
            return fd;
        ::close(fd);
    }
    temp.clear();
    return -1;
}

// The ACLs and other extended attributes of one file copied onto another. Names that this user
// may not set (another namespace) are passed over, as the owner is for an ordinary user.
int merkmaleKopieren(int von, int nach)
{
    QByteArray namen;
    for (;;) {
        const ssize_t laenge = ::flistxattr(von, nullptr, 0);
        if (laenge < 0)
            return errno == ENOTSUP ? 0 : errno;
        namen.resize(laenge);
        const ssize_t n = ::flistxattr(von, namen.data(), static_cast<size_t>(namen.size()));
        if (n >= 0) {
            namen.resize(n);
            break;
        }
        if (errno != ERANGE)
            return errno;
    }
    for (qsizetype ab = 0; ab < namen.size();) {
        const char *name = namen.constData() + ab;
        ab += static_cast<qsizetype>(std::strlen(name)) + 1;
        QByteArray wert;
        ssize_t n;
        for (;;) {
            n = ::fgetxattr(von, name, nullptr, 0);
            if (n < 0)
                break;
            wert.resize(n);
            n = ::fgetxattr(von, name, wert.data(), static_cast<size_t>(wert.size()));
            if (n >= 0 || errno != ERANGE)
                break;
        }
        if (n < 0) {
            if (errno == ENODATA)
                continue;
            return errno;
        }
        if (::fsetxattr(nach, name, wert.constData(), static_cast<size_t>(n), 0) != 0 &&
            errno != EPERM && errno != ENOTSUP && errno != E2BIG && errno != ERANGE &&
            errno != EINVAL)
            return errno;
    }
    return 0;
}

// The copy of a file's old content that an in-place save keeps until the new content is
// complete, in a folder of this user's own: a header, the old content, the new content. Its
// name is the file's device and inode; a file that is found with one is either the new
// content, or the new content's start and the old content's rest as a cut-off write leaves
// them, and then it gets its old content back.
namespace sicherung
{

const QByteArray kopf = QByteArrayLiteral("knuexeln-maker sicherung 1\n");

// The home folder of the user this program runs as; HOME may be another's (sudo -E).
QByteArray heimordner()
{
    const passwd *pw = ::getpwuid(geteuid());
    return pw != nullptr && pw->pw_dir != nullptr ? QByteArray(pw->pw_dir) : QByteArray();
}

// Where the copies lie: the user's state folder, else a folder of the user's own in /var/tmp.
QList<QByteArray> orte()
{
    QList<QByteArray> liste;
    const QByteArray zustand = qgetenv("XDG_STATE_HOME");
    const QByteArray heim = heimordner();
    if (zustand.startsWith('/'))
        liste << zustand + "/knuexeln-maker";
    else if (heim.startsWith('/'))
        liste << heim + "/.local/state/knuexeln-maker";
    liste << "/var/tmp/knuexeln-maker-" + QByteArray::number(geteuid());
    return liste;
}

// Whether a folder may get a new one of this user's inside: it is this user's own, or shared
// and sticky as /var/tmp. Nothing of root's is made in another user's home (sudo -E).
bool anlegenErlaubt(const QByteArray &ordner)
{
    struct stat st = {};
    return ::stat(ordner.isEmpty() ? "/" : ordner.constData(), &st) == 0 &&
           (st.st_uid == geteuid() || (st.st_mode & S_ISVTX));
}

// One of those folders, made if need be, when only this user may write to it; -1 with errno
// set when not, errno 0 when it exists but is not this user's alone.
int ordnerOeffnen(const QByteArray &ort, bool anlegen)
{
    if (anlegen) {
        // The folders above it in the user's home, as the user's own; existing ones stay.
        const QByteArray heim = heimordner();
        if (heim.startsWith('/') && ort.startsWith(heim + '/')) {
            for (qsizetype s = ort.indexOf('/', heim.size() + 1); s > 0;
                 s = ort.indexOf('/', s + 1)) {
                if (anlegenErlaubt(ort.left(ort.lastIndexOf('/', s - 1))))
                    ::mkdir(ort.left(s).constData(), 0700);
            }
        }
        if (anlegenErlaubt(ort.left(ort.lastIndexOf('/'))))
            ::mkdir(ort.constData(), 0700);
    }
    const int fd = ::open(ort.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 077) == 0)
        return fd;
    ::close(fd);
    errno = 0;
    return -1;
}

QByteArray name(const struct stat &st)
{
    return QByteArray::number(static_cast<qulonglong>(st.st_dev), 16) + '-' +
           QByteArray::number(static_cast<qulonglong>(st.st_ino), 16) + ".alt";
}

struct Kopf {
    qint64 alt = 0;
    qint64 neu = 0;
    qint64 daten = 0; // where the old content begins
};

std::optional<Kopf> kopfLesen(int fd)
{
    char puffer[256];
    const ssize_t n = stueckLesen(fd, puffer, sizeof puffer, 0);
    if (n <= 0)
        return std::nullopt;
    const QByteArray text(puffer, n);
    const qsizetype ende = text.indexOf('\n', kopf.size());
    if (!text.startsWith(kopf) || ende < 0)
        return std::nullopt;
    const QList<QByteArray> zahlen = text.mid(kopf.size(), ende - kopf.size()).split(' ');
    bool ok1 = false;
    bool ok2 = false;
    Kopf k;
    if (zahlen.size() == 2) {
        k.alt = zahlen[0].toLongLong(&ok1);
        k.neu = zahlen[1].toLongLong(&ok2);
    }
    struct stat st = {};
    k.daten = ende + 1;
    if (!ok1 || !ok2 || k.alt < 0 || k.neu < 0 || ::fstat(fd, &st) != 0 ||
        st.st_size != k.daten + k.alt + k.neu)
        return std::nullopt;
    return k;
}

// A file descriptor of the same file opened anew for writing.
int zumSchreiben(int fd)
{
    const QByteArray pfad = "/proc/self/fd/" + QByteArray::number(fd);
    return ::open(pfad.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// The old content back into the file, from the copy.
bool zurueckschreiben(int kopie, const Kopf &k, int fd)
{
    return kopieren(kopie, k.daten, fd, 0, k.alt) && ::ftruncate(fd, k.alt) == 0 &&
           ::fsync(fd) == 0;
}

void entfernen(int ordner, const QByteArray &name)
{
    ::unlinkat(ordner, name.constData(), 0);
    ::fsync(ordner);
}

// Gives a file that an in-place save left half written its old content back. The caller holds
// the file's lock. On failure, the reason names the copy.
Ergebnis<void> nachholen(int fd, const QByteArray &ordnerPfad)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return gescheitert(errno);
    const int ordner = ordnerOeffnen(ordnerPfad, false);
    if (ordner < 0)
        return {};
    const auto ordnerZu = qScopeGuard([ordner] { ::close(ordner); });
    altesAufraeumen(ordner);
    const QByteArray datei = name(st);
    const int kopie =
        ::openat(ordner, datei.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (kopie < 0)
        return {};
    const auto kopieZu = qScopeGuard([kopie] { ::close(kopie); });
    const QString wo = QFile::decodeName(ordnerPfad + '/' + datei);
    const auto unterbrochen = [&wo](int fehler) {
        return fehlschlag(
            QStringLiteral("Ein früheres Speichern an Ort und Stelle wurde unterbrochen, und ihr "
                           "alter Inhalt konnte nicht zurückgeschrieben werden (%1). Er liegt in "
                           "\"%2\".")
                .arg(ursache(fehler), wo));
    };
    const std::optional<Kopf> k = kopfLesen(kopie);
    if (!k)
        return {};
    const qint64 groesse = st.st_size;
    const qint64 neuAb = k->daten + k->alt;
    // The new content whole: the save got through but for removing the copy.
    if (groesse == k->neu) {
        const qint64 gleich = gleicheBytes(fd, 0, kopie, neuAb, neuAb + k->neu, groesse);
        if (gleich < 0)
            return unterbrochen(errno);
        if (gleich == groesse) {
            entfernen(ordner, datei);
            return {};
        }
    }
    // The new content's start and the old content's rest, the file at the old size or at the
    // size fallocate gave it.
    if (groesse != k->alt && groesse != qMax(k->alt, k->neu))
        return {};
    const qint64 anfang = gleicheBytes(fd, 0, kopie, neuAb, neuAb + k->neu, qMin(groesse, k->neu));
    if (anfang < 0)
        return unterbrochen(errno);
    const qint64 rest =
        gleicheBytes(fd, anfang, kopie, k->daten + anfang, k->daten + k->alt, groesse - anfang);
    if (rest < 0)
        return unterbrochen(errno);
    // Changed by someone else since: theirs to keep; the copy stays where it is.
    if (rest != groesse - anfang)
        return {};
    const int rw = zumSchreiben(fd);
    if (rw < 0)
        return unterbrochen(errno);
    const auto rwZu = qScopeGuard([rw] { ::close(rw); });
    if (!zurueckschreiben(kopie, *k, rw))
        return unterbrochen(errno);
    entfernen(ordner, datei);
    return {};
}

Ergebnis<void> nachholen(int fd)
{
    for (const QByteArray &ort : orte()) {
        if (auto r = nachholen(fd, ort); !r)
            return r;
    }
    return {};
}

// Lays the copy down before a file is written in place; the copy's folder and name on success.
Ergebnis<void> anlegen(int fd, const struct stat &st, const QByteArray &bytes, int &ordner,
                       QByteArray &datei, QString &wo)
{
    int fehler = ENOENT;
    for (const QByteArray &ort : orte()) {
        ordner = ordnerOeffnen(ort, true);
        wo = QFile::decodeName(ort);
        if (ordner >= 0)
            break;
        fehler = errno;
    }
    if (ordner < 0 && fehler == 0)
        return fehlschlag(QStringLiteral("Der Ordner für die Sicherung gehört nicht allein "
                                         "diesem Benutzer."));
    if (ordner < 0)
        return gescheitert(fehler);
    altesAufraeumen(ordner);
    QByteArray temp;
    datei = name(st);
    const int kopie = tempAnlegen(ordner, datei, 0600, temp);
    if (kopie < 0)
        return tempGescheitert(errno);
    const QByteArray anfang = kopf + QByteArray::number(static_cast<qint64>(st.st_size)) + ' ' +
                              QByteArray::number(bytes.size()) + '\n';
    fehler = 0;
    if (!allesSchreiben(kopie, anfang.constData(), anfang.size(), 0) ||
        !kopieren(fd, 0, kopie, anfang.size(), st.st_size) ||
        !allesSchreiben(kopie, bytes.constData(), bytes.size(), anfang.size() + st.st_size) ||
        ::fsync(kopie) != 0)
        fehler = errno;
    if (::close(kopie) != 0 && fehler == 0)
        fehler = errno;
    // A copy left there (its file changed by someone else since) is kept for the user.
    if (fehler == 0 &&
        ::renameat2(ordner, temp.constData(), ordner, datei.constData(), RENAME_NOREPLACE) != 0) {
        fehler = errno;
        if (fehler == EINVAL || fehler == ENOSYS) {
            fehler =
                ::linkat(ordner, temp.constData(), ordner, datei.constData(), 0) == 0 ? 0 : errno;
            if (fehler == 0)
                ::unlinkat(ordner, temp.constData(), 0);
        }
    }
    if (fehler != 0) {
        ::unlinkat(ordner, temp.constData(), 0);
        if (fehler == EEXIST) {
            wo += QLatin1Char('/') + QFile::decodeName(datei);
            return fehlschlag(QStringLiteral("Eine frühere Sicherung ihres alten Inhalts liegt "
                                             "noch in \"%1\" und wird nicht überschrieben.")
                                  .arg(wo));
        }
        return gescheitert(fehler);
    }
    if (::fsync(ordner) != 0) {
        fehler = errno;
        ::unlinkat(ordner, datei.constData(), 0);
        return gescheitert(fehler);
    }
    wo += QLatin1Char('/') + QFile::decodeName(datei);
    return {};
}

} // namespace sicherung

} // namespace

Ersetzung::Ersetzung(QString pfad) : m_pfad(std::move(pfad)) {}

Ersetzung::~Ersetzung()
{
    if (!m_temp.isEmpty())
        ::unlinkat(m_ordner, m_temp.constData(), 0);
    if (m_tempDatei >= 0)
        ::close(m_tempDatei);
    if (m_ordner >= 0)
        ::close(m_ordner);
}

Ergebnis<void> Ersetzung::schreiben(const QByteArray &bytes)
{
    Ort ort;
    if (auto r = aufloesen(QFile::encodeName(m_pfad), ort); !r)
        return r;
    m_ordner = ort.ordner;
    m_name = ort.name;
    const struct stat &ziel = ort.ziel;
    const bool vorhanden = ort.vorhanden;

    int alt = -1;
    const auto altZu = qScopeGuard([&alt] {
        if (alt >= 0)
            ::close(alt);
    });
    if (vorhanden) {
        if (!S_ISREG(ziel.st_mode))
            return fehlschlag(keineDatei(ziel.st_mode));
        // Another user's file in a folder that others share is his to plant: replacing it would
        // leave root's content in a file he may edit (the kernel's protected_regular rule).
        struct stat ordnerStat = {};
        if (::fstat(m_ordner, &ordnerStat) != 0)
            return gescheitert(errno);
        if ((ordnerStat.st_mode & S_ISVTX) && vonAnderenBeschreibbar(ordnerStat) &&
            ziel.st_uid != geteuid() && ziel.st_uid != ordnerStat.st_uid)
            return fehlschlag(QStringLiteral(
                "Sie gehört einem anderen Benutzer und liegt in einem Ordner, in den auch andere "
                "schreiben dürfen. Sie wird nicht ersetzt."));
        // Root may write any file; a file that nobody may write counts as read-only for root too.
        const bool beschreibbar =
            geteuid() == 0 ? (ziel.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0
                           : ::faccessat(m_ordner, m_name.constData(), W_OK, AT_EACCESS) == 0;
        if (!beschreibbar)
            return fehlschlag(QStringLiteral("Die Datei ist schreibgeschützt."));
        alt = ::openat(m_ordner, m_name.constData(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // The ACLs come from the file that was checked, not from one swapped in since.
        struct stat offen = {};
        if (alt >= 0 && (::fstat(alt, &offen) != 0 || offen.st_dev != ziel.st_dev ||
                         offen.st_ino != ziel.st_ino))
            return gescheitert(EAGAIN);
    }

    altesAufraeumen(m_ordner);
    const int fd = tempAnlegen(m_ordner, m_name, vorhanden ? 0600 : 0666, m_temp);
    if (fd < 0) {
        const int fehler = errno;
        // The folder takes no new file, but the file itself may be written.
        if (fehler == EACCES && vorhanden)
            return anOrtUndStelle(bytes, ziel);
        return tempGescheitert(fehler);
    }
    m_tempDatei = fd;

    int fehler = 0;
    if (!allesSchreiben(fd, bytes.constData(), bytes.size(), 0)) {
        fehler = errno;
    } else if (vorhanden) {
        // The owner first: a change of owner clears the set-id bits. Neither binds where the
        // file system or the user's rights do not allow it. The ACLs last, as they set the
        // group bits of the mode.
        if (geteuid() == 0 && ::fchown(fd, ziel.st_uid, ziel.st_gid) != 0 && errno != EPERM)
            fehler = errno;
        (void)::fchmod(fd, ziel.st_mode & 07777);
        if (fehler == 0 && alt >= 0)
            fehler = merkmaleKopieren(alt, fd);
    }
    if (fehler == 0 && ::fsync(fd) != 0)
        fehler = errno;
    if (fehler != 0)
        return gescheitert(fehler);
    return {};
}

Ergebnis<void> Ersetzung::anOrtUndStelle(const QByteArray &bytes, const struct stat &ziel)
{
    const QString hinweis = texte::anOrtUndStelle();
    const int fd = ::openat(m_ordner, m_name.constData(),
                            O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return ohneVerweis(errno);
    const auto schliessen = qScopeGuard([fd] { ::close(fd); });
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return gescheitert(errno);
    if (!S_ISREG(st.st_mode))
        return fehlschlag(keineDatei(st.st_mode));
    if (st.st_dev != ziel.st_dev || st.st_ino != ziel.st_ino)
        return gescheitert(EAGAIN);
    // One in-place save of a file at a time; an earlier one cut off is finished first. Another
    // program's lock is waited for a moment only.
    bool gesperrt = sperren(fd, false);
    for (int versuch = 0; !gesperrt && versuch < 20; ++versuch) {
        QThread::msleep(50);
        gesperrt = sperren(fd, false);
    }
    if (!gesperrt)
        return fehlschlag(
            QStringLiteral("Die Datei ist gerade von einem anderen Programm gesperrt."));
    if (auto r = sicherung::nachholen(fd); !r)
        return r;
    if (::fstat(fd, &st) != 0)
        return gescheitert(errno);

    int ordner = -1;
    QByteArray datei;
    QString wo;
    const auto ordnerZu = qScopeGuard([&ordner] {
        if (ordner >= 0)
            ::close(ordner);
    });
    if (auto r = sicherung::anlegen(fd, st, bytes, ordner, datei, wo); !r) {
        return fehlschlag(
            r.fehler() + hinweis +
            QStringLiteral("zuvor wird ihr alter Inhalt in \"%1\" gesichert, und das gelang "
                           "nicht. Die Datei ist unverändert.")
                .arg(wo));
    }
    const auto ende = [&](int fehler, bool zurueck) {
        if (zurueck)
            sicherung::entfernen(ordner, datei);
        return fehlschlag(ursache(fehler) + hinweis +
                          (zurueck ? texte::alterInhaltErhalten()
                                   : texte::alterInhaltVerloren() +
                                         QStringLiteral("; er liegt in \"%1\".").arg(wo)));
    };
    // The room for the whole new content first, so that a full disk stops the write before
    // anything of the old content is lost.
    if (const int fehler = ::posix_fallocate(fd, 0, qMax<off_t>(bytes.size(), 1)))
        return ende(fehler, ::ftruncate(fd, st.st_size) == 0 && ::fsync(fd) == 0);
    if (allesSchreiben(fd, bytes.constData(), bytes.size(), 0) &&
        ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0) {
        sicherung::entfernen(ordner, datei);
        m_fertig = true;
        return {};
    }
    const int fehler = errno;
    const int kopie =
        ::openat(ordner, datei.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const std::optional<sicherung::Kopf> k =
        kopie >= 0 ? sicherung::kopfLesen(kopie) : std::nullopt;
    const bool zurueck = k && sicherung::zurueckschreiben(kopie, *k, fd);
    if (kopie >= 0)
        ::close(kopie);
    return ende(fehler, zurueck);
}

Ergebnis<void> Ersetzung::uebernehmen()
{
    if (m_fertig)
        return {};
    if (m_temp.isEmpty())
        return gescheitert(ENOENT);
    if (::renameat(m_ordner, m_temp.constData(), m_ordner, m_name.constData()) != 0)
        return gescheitert(errno);
    m_temp.clear();
    m_fertig = true;
    // The new name lasts a crash of the system only once the folder is on the disk. Until
    // then a power loss may bring the old file back: reported, as a failure, in words of its own.
    if (::fsync(m_ordner) != 0 && errno != EBADF && errno != EINVAL)
        return fehlschlag(nichtAufDemDatentraeger() + ursache(errno));
    return {};
}

Gelesen lesen(const QString &pfad, qint64 hoechstgroesse)
{
    const auto fehler = [&](const QString &grund) {
        return Gelesen{{}, lesefehlertext(pfad, grund)};
    };
    const QByteArray name = QFile::encodeName(pfad);
    // Without blocking: a FIFO would wait for a writer. Its type is checked before any read.
    struct stat st = {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return fehler(keineDatei(st.st_mode));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fehler(ursache(errno));
    const auto schliessen = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &st) != 0)
        return fehler(ursache(errno));
    if (!S_ISREG(st.st_mode))
        return fehler(keineDatei(st.st_mode));
    // A file that an in-place save is writing right now is left to it.
    if (sperren(fd, false)) {
        if (auto r = sicherung::nachholen(fd); !r)
            return fehler(r.fehler());
        if (::fstat(fd, &st) != 0)
            return fehler(ursache(errno));
    }
    Gelesen ergebnis;
    if (st.st_size > hoechstgroesse) {
        ergebnis.zuGross = true;
    } else if (!allesLesen(fd, ergebnis.bytes, hoechstgroesse + 1, st.st_size + 1)) {
        ergebnis = fehler(ursache(errno));
    } else if (ergebnis.bytes.size() > hoechstgroesse) {
        ergebnis.bytes.clear();
        ergebnis.zuGross = true;
    }
    return ergebnis;
}

} // namespace sicher
