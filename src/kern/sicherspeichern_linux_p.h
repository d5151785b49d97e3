#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// What the rooms of the Linux save share; each names its file.
namespace sicher
{

// sicherspeichern_ursachen_linux.cpp: every cause a save or a load can meet, in words.
QString ursache(int fehler);

// What stands at the name instead of a regular file, by its mode.
QString keineDatei(mode_t modus);

// The failure that a call's errno names.
Fehlschlag gescheitert(int fehler);

// For an open with O_NOFOLLOW, where ELOOP means a link at the name, not a chain of them.
Fehlschlag ohneVerweis(int fehler);

// For tempAnlegen, where EEXIST means that every name it tried was taken.
Fehlschlag tempGescheitert(int fehler);

// sicherspeichern_pfad_linux.cpp: the path walk.

// Whether someone other than this program's user or root may make or swap names in the folder.
bool vonAnderenBeschreibbar(const struct stat &ordner);

// Where the file a path names lies: its folder (opened), its name there, and whether it exists.
struct Ort {
    int ordner = -1;
    QByteArray name;
    struct stat ziel = {};
    bool vorhanden = false;
};

// Walks the path one part at a time. A link is followed only where the folder's other users
// cannot have planted it: the link is this user's own or root's, or nobody but this user and
// root may write to the folder. Stricter than the kernel's rule for sticky folders, which would
// also follow a link of another user who owns the folder. On failure the folder is closed.
Ergebnis<void> aufloesen(const QByteArray &pfad, Ort &ort);

// sicherspeichern_dateizugriff_linux.cpp: reading, writing, copying and comparing stretches of
// open files, and their locks.

// All of it, or false with errno set.
bool allesSchreiben(int fd, const char *daten, qint64 laenge, off_t ab);

// Fills the buffer from ab on; fewer bytes only at the file's end. -1 on an error.
ssize_t stueckLesen(int fd, char *puffer, size_t laenge, off_t ab);

// Reads up to bis bytes from the start; fewer when the file is shorter. Room for erwartet bytes is
// made at once, so that a large file does not take room for twice its size while it grows.
bool allesLesen(int fd, QByteArray &bytes, qint64 bis, qint64 erwartet);

// Copies laenge bytes from one file to another, a piece at a time.
bool kopieren(int von, off_t vonAb, int nach, off_t nachAb, qint64 laenge);

// How many bytes from the start on the two stretches agree; -1 on a read error. A stretch of b
// beyond bBis reads as zeros, as a file grown by fallocate does.
qint64 gleicheBytes(int a, off_t aAb, int b, off_t bAb, qint64 bBis, qint64 laenge);

// An exclusive lock on the open file; false when another process holds one. File systems
// without locks count as unlocked.
bool sperren(int fd, bool warten);

} // namespace sicher
