#include "kern/sicherspeichern_linux_p.h"
#include "kern/sicherspeichern_p.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sicher::sicherung
{

namespace
{

const QByteArray kopf = QByteArray(sicherungskopf);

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

// One of those folders, made if need be, when only this user may write to it.
Ergebnis<int> ordnerOeffnen(const QByteArray &ort, bool anlegen)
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
        return gescheitert(errno);
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 077) == 0)
        return fd;
    ::close(fd);
    return fehlschlag(
        QStringLiteral("Der Ordner für die Sicherung gehört nicht allein diesem Benutzer."));
}

QByteArray name(const struct stat &st)
{
    return QByteArray::number(static_cast<qulonglong>(st.st_dev), 16) + '-' +
           QByteArray::number(static_cast<qulonglong>(st.st_ino), 16) + ".alt";
}

// A file descriptor of the same file opened anew for writing.
int zumSchreiben(int fd)
{
    const QByteArray pfad = "/proc/self/fd/" + QByteArray::number(fd);
    return ::open(pfad.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace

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

namespace
{

// Gives a file that an in-place save left half written its old content back. The caller holds
// the file's lock. On failure, the reason names the copy.
Ergebnis<void> nachholen(int fd, const QByteArray &ordnerPfad)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return gescheitert(errno);
    const Ergebnis<int> offen = ordnerOeffnen(ordnerPfad, false);
    if (!offen)
        return {};
    const int ordner = *offen;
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
        return fehlschlag(texte::nichtZurueckgeschrieben(ursache(fehler), wo));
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

} // namespace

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
    Ergebnis<int> offen = fehlschlag(QString());
    for (const QByteArray &ort : orte()) {
        offen = ordnerOeffnen(ort, true);
        wo = QFile::decodeName(ort);
        if (offen)
            break;
    }
    if (!offen)
        return fehlschlag(offen.fehler());
    ordner = *offen;
    altesAufraeumen(ordner);
    QByteArray temp;
    datei = name(st);
    const int kopie = tempAnlegen(ordner, datei, 0600, temp);
    if (kopie < 0)
        return tempGescheitert(errno);
    const QByteArray anfang = kopf + QByteArray::number(static_cast<qint64>(st.st_size)) + ' ' +
                              QByteArray::number(bytes.size()) + '\n';
    int fehler = 0;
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
            return fehlschlag(texte::fruehereSicherung(wo));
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

} // namespace sicher::sicherung
