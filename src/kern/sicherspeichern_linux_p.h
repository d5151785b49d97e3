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

} // namespace sicher
