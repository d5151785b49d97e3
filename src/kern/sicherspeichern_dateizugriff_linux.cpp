#include "kern/sicherspeichern_linux_p.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <unistd.h>

// Reading, writing, copying and comparing stretches of open files, and their locks.
namespace sicher
{

bool allesSchreiben(int fd, const char *daten, qint64 laenge, off_t ab)
{
    qint64 geschrieben = 0;
    while (geschrieben < laenge) {
        const ssize_t n =
            ::pwrite(fd, daten + geschrieben, static_cast<size_t>(laenge - geschrieben),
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

// Fills the buffer from ab on; fewer bytes only at the file's end. -1 on an error.
ssize_t stueckLesen(int fd, char *puffer, size_t laenge, off_t ab)
{
    size_t gelesen = 0;
    while (gelesen < laenge) {
        const ssize_t n =
            ::pread(fd, puffer + gelesen, laenge - gelesen, ab + static_cast<off_t>(gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        gelesen += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(gelesen);
}

// Reads up to bis bytes from the start; fewer when the file is shorter. Room for erwartet bytes is
// made at once, so that a large file does not take room for twice its size while it grows.
bool allesLesen(int fd, QByteArray &bytes, qint64 bis, qint64 erwartet)
{
    bytes.clear();
    bytes.reserve(static_cast<qsizetype>(qMin(bis, erwartet)));
    for (;;) {
        const qint64 rest = bis - bytes.size();
        if (rest <= 0)
            return true;
        const qsizetype alt = bytes.size();
        const qsizetype stueck = static_cast<qsizetype>(qMin<qint64>(rest, 64 * 1024));
        bytes.resize(alt + stueck);
        const ssize_t n = stueckLesen(fd, bytes.data() + alt, static_cast<size_t>(stueck), alt);
        if (n < 0)
            return false;
        bytes.resize(alt + n);
        if (n < stueck)
            return true;
    }
}

constexpr qsizetype stueckGroesse = 64 * 1024;

// Copies laenge bytes from one file to another, a piece at a time.
bool kopieren(int von, off_t vonAb, int nach, off_t nachAb, qint64 laenge)
{
    QByteArray puffer(stueckGroesse, Qt::Uninitialized);
    for (qint64 fertig = 0; fertig < laenge;) {
        const size_t stueck = static_cast<size_t>(qMin<qint64>(laenge - fertig, stueckGroesse));
        const ssize_t n = stueckLesen(von, puffer.data(), stueck, vonAb + fertig);
        if (n < 0)
            return false;
        if (static_cast<size_t>(n) < stueck) {
            errno = EAGAIN; // the file became shorter meanwhile
            return false;
        }
        if (!allesSchreiben(nach, puffer.constData(), n, nachAb + fertig))
            return false;
        fertig += n;
    }
    return true;
}

// How many bytes from the start on the two stretches agree; -1 on a read error. A stretch of b
// beyond bBis reads as zeros, as a file grown by fallocate does.
qint64 gleicheBytes(int a, off_t aAb, int b, off_t bAb, qint64 bBis, qint64 laenge)
{
    QByteArray pa(stueckGroesse, Qt::Uninitialized);
    QByteArray pb(stueckGroesse, Qt::Uninitialized);
    for (qint64 fertig = 0; fertig < laenge;) {
        const qint64 stueck = qMin<qint64>(laenge - fertig, stueckGroesse);
        if (stueckLesen(a, pa.data(), static_cast<size_t>(stueck), aAb + fertig) != stueck)
            return -1;
        const qint64 ausB = qBound<qint64>(0, bBis - (bAb + fertig), stueck);
        if (stueckLesen(b, pb.data(), static_cast<size_t>(ausB), bAb + fertig) != ausB)
            return -1;
        std::fill(pb.data() + ausB, pb.data() + stueck, '\0');
        const char *a0 = pa.constData();
        const char *b0 = pb.constData();
        if (std::memcmp(a0, b0, static_cast<size_t>(stueck)) != 0)
            return fertig + (std::mismatch(a0, a0 + stueck, b0).first - a0);
        fertig += stueck;
    }
    return laenge;
}

// An exclusive lock on the open file; false when another process holds one. File systems
// without locks count as unlocked.
bool sperren(int fd, bool warten)
{
    int r;
    do
        r = ::flock(fd, LOCK_EX | (warten ? 0 : LOCK_NB));
    while (r != 0 && errno == EINTR);
    return r == 0 || errno != EWOULDBLOCK;
}

} // namespace sicher
