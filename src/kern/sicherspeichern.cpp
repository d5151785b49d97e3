#include "kern/sicherspeichern.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace sicher
{

namespace
{

// The causes of a failed write that the user can act on, in words; the rest as the system says.
QString ursache(int fehler)
{
    switch (fehler) {
    case ENOSPC:
        return QStringLiteral("Kein Platz mehr auf dem Datenträger.");
    case EDQUOT:
        return QStringLiteral("Das Speicherkontingent (Quota) ist erschöpft.");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den Datenträger.");
    default:
        return qt_error_string(fehler);
    }
}

QString keineDatei(mode_t modus)
{
    if (S_ISDIR(modus))
        return QStringLiteral("Das ist ein Ordner.");
    const QString art = S_ISCHR(modus) || S_ISBLK(modus) ? QStringLiteral("ein Gerät")
                        : S_ISFIFO(modus)                ? QStringLiteral("eine Pipe (FIFO)")
                        : S_ISSOCK(modus)                ? QStringLiteral("ein Socket")
                                                         : QStringLiteral("etwas anderes");
    return QStringLiteral("Das ist keine gewöhnliche Datei, sondern %1.").arg(art);
}

// Whether someone other than this program's user may make or swap names in the folder.
bool vonAnderenBeschreibbar(const struct stat &ordner)
{
    if (ordner.st_mode & (S_IWGRP | S_IWOTH))
        return true;
    return ordner.st_uid != geteuid() && (ordner.st_mode & S_IWUSR);
}

bool allesSchreiben(int fd, const QByteArray &bytes, off_t ab)
{
    qsizetype geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + geschrieben,
                                   static_cast<size_t>(bytes.size() - geschrieben),
                                   ab + static_cast<off_t>(geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        geschrieben += n;
    }
    return true;
}

// Reads up to bis bytes from the start; fewer when the file is shorter.
bool allesLesen(int fd, QByteArray &bytes, qint64 bis)
{
    bytes.clear();
    for (;;) {
        const qint64 rest = bis - bytes.size();
        if (rest <= 0)
            return true;
        const qsizetype alt = bytes.size();
        const qsizetype stueck = static_cast<qsizetype>(qMin<qint64>(rest, 64 * 1024));
        bytes.resize(alt + stueck);
        const ssize_t n = ::pread(fd, bytes.data() + alt, static_cast<size_t>(stueck), alt);
        if (n < 0 && errno == EINTR) {
            bytes.resize(alt);
            continue;
        }
        if (n < 0)
            return false;
        bytes.resize(alt + n);
        if (n == 0)
            return true;
    }
}

} // namespace

Ersetzung::Ersetzung(QString pfad) : m_pfad(std::move(pfad)) {}

Ersetzung::~Ersetzung()
{
    if (!m_temp.isEmpty())
        ::unlinkat(m_ordner, m_temp.constData(), 0);
    if (m_ordner >= 0)
        ::close(m_ordner);
}

bool Ersetzung::scheitern(QString grund)
{
    m_fehler = std::move(grund);
    return false;
}

bool Ersetzung::schreiben(const QByteArray &bytes)
{
    const QFileInfo info(m_pfad);
    QByteArray ordner = QFile::encodeName(info.absolutePath());
    m_name = QFile::encodeName(info.fileName());
    if (m_name.isEmpty())
        return scheitern(keineDatei(S_IFDIR));

    // A link at the name is followed only where the folder's other users cannot have planted
    // it: the link is this user's own, or nobody else may write to the folder. Stricter than the
    // kernel's rule for sticky folders, which would follow a link of the folder's owner.
    struct stat ziel = {};
    bool vorhanden = true;
    for (int verweise = 0;; ++verweise) {
        if (m_ordner >= 0)
            ::close(m_ordner);
        m_ordner = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_ordner < 0)
            return scheitern(ursache(errno));
        if (::fstatat(m_ordner, m_name.constData(), &ziel, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return scheitern(ursache(errno));
            vorhanden = false;
            break;
        }
        if (!S_ISLNK(ziel.st_mode))
            break;
        if (verweise == 40)
            return scheitern(ursache(ELOOP));
        QByteArray verweis(static_cast<qsizetype>(ziel.st_size) + 1, Qt::Uninitialized);
        const ssize_t laenge = ::readlinkat(m_ordner, m_name.constData(), verweis.data(),
                                            static_cast<size_t>(verweis.size()));
        if (laenge < 0 || laenge >= verweis.size())
            return scheitern(ursache(laenge < 0 ? errno : EAGAIN));
        verweis.resize(laenge);
        struct stat ordnerStat = {};
        if (::fstat(m_ordner, &ordnerStat) != 0)
            return scheitern(ursache(errno));
        if (ziel.st_uid != geteuid() && vonAnderenBeschreibbar(ordnerStat)) {
            return scheitern(
                QStringLiteral("Sie ist ein symbolischer Verweis auf \"%1\", der einem anderen "
                               "Benutzer gehört, in einem Ordner, in den auch andere schreiben "
                               "dürfen. Dem Verweis wird nicht gefolgt.")
                    .arg(QFile::decodeName(verweis)));
        }
        const QFileInfo weiter(QDir(QFile::decodeName(ordner)), QFile::decodeName(verweis));
        ordner = QFile::encodeName(weiter.absolutePath());
        m_name = QFile::encodeName(weiter.fileName());
        if (m_name.isEmpty())
            return scheitern(keineDatei(S_IFDIR));
    }

    if (vorhanden) {
        if (!S_ISREG(ziel.st_mode))
            return scheitern(keineDatei(ziel.st_mode));
        // Root may write any file; a file that nobody may write counts as read-only for root too.
        const bool beschreibbar =
            geteuid() == 0 ? (ziel.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0
                           : ::faccessat(m_ordner, m_name.constData(), W_OK, AT_EACCESS) == 0;
        if (!beschreibbar)
            return scheitern(QSaveFile::tr("Existing file %1 is not writable").arg(m_pfad));
    }

    int fd = -1;
    for (int versuch = 0; fd < 0 && versuch < 100; ++versuch) {
        m_temp = m_name + '.' +
                 QByteArray::number(QRandomGenerator::global()->generate64(), 36).right(8);
        fd =
            ::openat(m_ordner, m_temp.constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, vorhanden ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int fehler = errno;
        m_temp.clear();
        // The folder takes no new file, but the file itself may be written.
        if (fehler == EACCES && vorhanden)
            return anOrtUndStelle(bytes);
        return scheitern(ursache(fehler));
    }

    int fehler = 0;
    if (!allesSchreiben(fd, bytes, 0)) {
        fehler = errno;
    } else {
        if (vorhanden) {
            // The owner first: a change of owner clears the set-id bits. Neither binds where
            // the file system or the user's rights do not allow it.
            if (geteuid() == 0 && ::fchown(fd, ziel.st_uid, ziel.st_gid) != 0 && errno != EPERM)
                fehler = errno;
            (void)::fchmod(fd, ziel.st_mode & 07777);
        }
        if (fehler == 0 && ::fsync(fd) != 0)
            fehler = errno;
    }
    if (::close(fd) != 0 && fehler == 0)
        fehler = errno;
    return fehler == 0 || scheitern(ursache(fehler));
}

bool Ersetzung::anOrtUndStelle(const QByteArray &bytes)
{
    const QString hinweis = QStringLiteral("\nWeil der Ordner keine neuen Dateien aufnimmt, wird "
                                           "die Datei an Ort und Stelle überschrieben; ");
    const auto ende = [&](int fehler, bool zurueck) {
        return scheitern(ursache(fehler) + hinweis +
                         (zurueck ? QStringLiteral("ihr alter Inhalt ist erhalten.")
                                  : QStringLiteral("ihr alter Inhalt konnte nicht "
                                                   "wiederhergestellt werden.")));
    };
    const int fd = ::openat(m_ordner, m_name.constData(),
                            O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return scheitern(ursache(errno));
    const auto schliessen = qScopeGuard([fd] { ::close(fd); });
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return scheitern(ursache(errno));
    if (!S_ISREG(st.st_mode))
        return scheitern(keineDatei(st.st_mode));
    QByteArray alt;
    try {
        if (!allesLesen(fd, alt, st.st_size))
            return scheitern(ursache(errno));
    } catch (const std::bad_alloc &) {
        return scheitern(ursache(ENOMEM));
    }
    // The room for the whole new content first, so that a full disk stops the write before
    // anything of the old content is lost.
    if (const int fehler = ::posix_fallocate(fd, 0, qMax<off_t>(bytes.size(), 1))) {
        return ende(fehler, ::ftruncate(fd, alt.size()) == 0);
    }
    if (allesSchreiben(fd, bytes, 0) && ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0) {
        m_fertig = true;
        return true;
    }
    const int fehler = errno;
    const bool zurueck =
        allesSchreiben(fd, alt, 0) && ::ftruncate(fd, alt.size()) == 0 && ::fsync(fd) == 0;
    return ende(fehler, zurueck);
}

bool Ersetzung::uebernehmen()
{
    if (m_fertig)
        return true;
    if (m_temp.isEmpty())
        return false;
    if (::renameat(m_ordner, m_temp.constData(), m_ordner, m_name.constData()) != 0)
        return scheitern(ursache(errno));
    m_temp.clear();
    m_fertig = true;
    return true;
}

QString speichern(const QString &pfad, const QByteArray &bytes)
{
    Ersetzung ersetzung(pfad);
    if (ersetzung.schreiben(bytes) && ersetzung.uebernehmen())
        return QString();
    return ersetzung.fehler();
}

QString fehlertext(const QString &pfad, const QString &grund)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n%2")
        .arg(QDir::toNativeSeparators(pfad), grund);
}

QString nichtDarstellbar()
{
    return QStringLiteral("Die Einstellungen enthalten Zeichen, die Windows-1252 nicht "
                          "darstellen kann.");
}

Gelesen lesen(const QString &pfad, qint64 hoechstgroesse)
{
    const auto fehler = [&](const QString &grund) {
        return Gelesen{
            {}, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(pfad, grund)};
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
    Gelesen ergebnis;
    if (::fstat(fd, &st) != 0) {
        ergebnis = fehler(ursache(errno));
    } else if (!S_ISREG(st.st_mode)) {
        ergebnis = fehler(keineDatei(st.st_mode));
    } else if (st.st_size > hoechstgroesse) {
        ergebnis.zuGross = true;
    } else if (!allesLesen(fd, ergebnis.bytes, hoechstgroesse + 1)) {
        ergebnis = fehler(ursache(errno));
    } else if (ergebnis.bytes.size() > hoechstgroesse) {
        ergebnis.bytes.clear();
        ergebnis.zuGross = true;
    }
    return ergebnis;
}

} // namespace sicher
