#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>

#include <optional>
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

// sicherspeichern_linux.cpp: the temporary files.

// Removes the temporary files that saves cut off by a crash left in the folder: only ours by
// name and owner, only those that no process holds.
void altesAufraeumen(int ordner);
// Makes a new temporary file for name in the folder, locked. The file descriptor, or -1 with
// errno set.
int tempAnlegen(int ordner, const QByteArray &name, mode_t modus, QByteArray &temp);

} // namespace sicher

// sicherspeichern_sicherung_linux.cpp, the crash copy: the copy of a file's old content that an
// in-place save keeps until the new content is complete, in a folder of this user's own: a header,
// the old content, the new content. Its name is the file's device and inode; a file that is found
// with one is either the new content, or the new content's start and the old content's rest as a
// cut-off write leaves them, and then it gets its old content back.
namespace sicher::sicherung
{

struct Kopf {
    qint64 alt = 0;
    qint64 neu = 0;
    qint64 daten = 0; // where the old content begins
};

// The copy's header, when the copy is one of ours and whole.
std::optional<Kopf> kopfLesen(int fd);
// The old content back into the file, from the copy.
bool zurueckschreiben(int kopie, const Kopf &k, int fd);
// Removes the copy.
void entfernen(int ordner, const QByteArray &name);
// Gives a file that an in-place save left half written its old content back. The caller holds
// the file's lock. On failure, the reason names the copy.
Ergebnis<void> nachholen(int fd);
// Lays the copy down before a file is written in place; the copy's folder and name on success.
Ergebnis<void> anlegen(int fd, const struct stat &st, const QByteArray &bytes, int &ordner,
                       QByteArray &datei, QString &wo);

} // namespace sicher::sicherung
