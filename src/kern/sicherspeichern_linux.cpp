#include "kern/sicherspeichern.h"
#include "kern/sicherspeichern_linux_p.h"
#include "kern/sicherspeichern_p.h"

#include <QFile>
#include <QScopeGuard>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sicher
{

namespace
{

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

} // namespace

// Each temporary file is locked while it is written, so that a save that finds one unlocked knows
// that the process that made it is gone.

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
        if (!istTempName(QByteArray(eintrag->d_name)))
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
        temp = tempName(name);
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

// What the Linux save keeps between its steps.
struct Ersetzung::Zustand {
    ~Zustand()
    {
        if (!temp.isEmpty())
            ::unlinkat(ordner, temp.constData(), 0);
        if (tempDatei >= 0)
            ::close(tempDatei);
        if (ordner >= 0)
            ::close(ordner);
    }

    Ergebnis<void> anOrtUndStelle(const QByteArray &bytes, const struct stat &ziel);

    int ordner = -1;    // the folder the file is replaced in, after an allowed link
    QByteArray name;    // the file's name there
    QByteArray temp;    // the new content's name there until it is taken over
    int tempDatei = -1; // held open, so that no other save takes it for a stale one
    bool fertig = false;
};

Ersetzung::Ersetzung(QString pfad) : m_pfad(std::move(pfad)), m_zustand(std::make_unique<Zustand>())
{
}

Ersetzung::~Ersetzung() = default;

Ergebnis<void> Ersetzung::schreiben(const QByteArray &bytes)
{
    Zustand &z = *m_zustand;
    Ort ort;
    if (auto r = aufloesen(QFile::encodeName(m_pfad), ort); !r)
        return r;
    z.ordner = ort.ordner;
    z.name = ort.name;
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
        if (::fstat(z.ordner, &ordnerStat) != 0)
            return gescheitert(errno);
        if ((ordnerStat.st_mode & S_ISVTX) && vonAnderenBeschreibbar(ordnerStat) &&
            ziel.st_uid != geteuid() && ziel.st_uid != ordnerStat.st_uid)
            return fehlschlag(QStringLiteral(
                "Sie gehört einem anderen Benutzer und liegt in einem Ordner, in den auch andere "
                "schreiben dürfen. Sie wird nicht ersetzt."));
        // Root may write any file; a file that nobody may write counts as read-only for root too.
        const bool beschreibbar =
            geteuid() == 0 ? (ziel.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0
                           : ::faccessat(z.ordner, z.name.constData(), W_OK, AT_EACCESS) == 0;
        if (!beschreibbar)
            return fehlschlag(QStringLiteral("Die Datei ist schreibgeschützt."));
        alt = ::openat(z.ordner, z.name.constData(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // The ACLs come from the file that was checked, not from one swapped in since.
        struct stat offen = {};
        if (alt >= 0 && (::fstat(alt, &offen) != 0 || offen.st_dev != ziel.st_dev ||
                         offen.st_ino != ziel.st_ino))
            return gescheitert(EAGAIN);
    }

    altesAufraeumen(z.ordner);
    const int fd = tempAnlegen(z.ordner, z.name, vorhanden ? 0600 : 0666, z.temp);
    if (fd < 0) {
        const int fehler = errno;
        // The folder takes no new file, but the file itself may be written.
        if (fehler == EACCES && vorhanden)
            return z.anOrtUndStelle(bytes, ziel);
        return tempGescheitert(fehler);
    }
    z.tempDatei = fd;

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

Ergebnis<void> Ersetzung::Zustand::anOrtUndStelle(const QByteArray &bytes, const struct stat &ziel)
{
    const QString hinweis = texte::anOrtUndStelle();
    const int fd =
        ::openat(ordner, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

    int kopieOrdner = -1;
    QByteArray datei;
    QString wo;
    const auto ordnerZu = qScopeGuard([&kopieOrdner] {
        if (kopieOrdner >= 0)
            ::close(kopieOrdner);
    });
    if (auto r = sicherung::anlegen(fd, st, bytes, kopieOrdner, datei, wo); !r) {
        return fehlschlag(r.fehler() + hinweis + texte::sicherungGescheitert(wo));
    }
    const auto ende = [&](int fehler, bool zurueck) {
        if (zurueck)
            sicherung::entfernen(kopieOrdner, datei);
        return fehlschlag(ursache(fehler) + hinweis +
                          (zurueck ? texte::alterInhaltErhalten()
                                   : texte::alterInhaltVerloren() + texte::liegtIn(wo)));
    };
    // The room for the whole new content first, so that a full disk stops the write before
    // anything of the old content is lost.
    if (const int fehler = ::posix_fallocate(fd, 0, qMax<off_t>(bytes.size(), 1)))
        return ende(fehler, ::ftruncate(fd, st.st_size) == 0 && ::fsync(fd) == 0);
    if (allesSchreiben(fd, bytes.constData(), bytes.size(), 0) &&
        ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0) {
        sicherung::entfernen(kopieOrdner, datei);
        fertig = true;
        return {};
    }
    const int fehler = errno;
    const int kopie =
        ::openat(kopieOrdner, datei.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const std::optional<sicherung::Kopf> k =
        kopie >= 0 ? sicherung::kopfLesen(kopie) : std::nullopt;
    const bool zurueck = k && sicherung::zurueckschreiben(kopie, *k, fd);
    if (kopie >= 0)
        ::close(kopie);
    return ende(fehler, zurueck);
}

Ergebnis<void> Ersetzung::uebernehmen()
{
    Zustand &z = *m_zustand;
    if (z.fertig)
        return {};
    if (z.temp.isEmpty())
        return gescheitert(ENOENT);
    if (::renameat(z.ordner, z.temp.constData(), z.ordner, z.name.constData()) != 0)
        return gescheitert(errno);
    z.temp.clear();
    z.fertig = true;
    // The new name lasts a crash of the system only once the folder is on the disk. Until
    // then a power loss may bring the old file back: reported, as a failure, in words of its own.
    if (::fsync(z.ordner) != 0 && errno != EBADF && errno != EINVAL)
        return fehlschlag(nichtAufDemDatentraeger() + ursache(errno));
    return {};
}

Lesedatei::~Lesedatei()
{
    if (m_griff >= 0)
        ::close(static_cast<int>(m_griff));
}

Ergebnis<qint64> Lesedatei::oeffnen(const QString &pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    // Without blocking: a FIFO would wait for a writer. Its type is checked before any read.
    struct stat st = {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return fehlschlag(keineDatei(st.st_mode));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return gescheitert(errno);
    m_griff = fd;
    if (::fstat(fd, &st) != 0)
        return gescheitert(errno);
    if (!S_ISREG(st.st_mode))
        return fehlschlag(keineDatei(st.st_mode));
    // A file that an in-place save is writing right now is left to it.
    if (sperren(fd, false)) {
        if (auto r = sicherung::nachholen(fd); !r)
            return fehlschlag(r.fehler());
        if (::fstat(fd, &st) != 0)
            return gescheitert(errno);
    }
    return qint64(st.st_size);
}

Ergebnis<QByteArray> Lesedatei::lesen(qint64 bis, qint64 erwartet)
{
    QByteArray bytes;
    if (!allesLesen(static_cast<int>(m_griff), bytes, bis, erwartet))
        return gescheitert(errno);
    return bytes;
}

} // namespace sicher
