#pragma once

#include "kern/ergebnis.h"

#include <QString>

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

} // namespace sicher
