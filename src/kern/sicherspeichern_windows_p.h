#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <windows.h>

// What the rooms of the Windows save share, and its tests.
namespace sicher
{

// sicherspeichern_windows.cpp:

// A path as the Windows save hands it to Windows: whole, with backslashes; beyond MAX_PATH in the
// \\?\ form, which lifts that limit.
std::wstring nativ(const QString &pfad);
// The causes of a failed write that the user can act on, in words; the rest as Windows says.
QString ursache(DWORD fehler);
QString letzteUrsache();
// All of it from the file pointer on, or false with the last error set.
bool allesSchreiben(HANDLE datei, const QByteArray &bytes);
// Reads up to bis bytes from the file pointer on; fewer when the file is shorter.
bool allesLesen(HANDLE datei, QByteArray &bytes, qint64 bis);
bool anDenAnfang(HANDLE datei, qint64 stelle = 0);
// The file's length set to laenge, its room taken from the disk where it grows.
bool laengeSetzen(HANDLE datei, qint64 laenge);
// Removes the temporary files that saves cut off by a crash left in the folder: only ours by
// name, only plain files, only those no process holds open.
void altesAufraeumen(const QString &ordner);

} // namespace sicher

// sicherspeichern_sicherung_windows.cpp, the crash copy: as on Linux, the copy of a file's old
// content that an in-place save keeps until the new content is complete, in the user's local
// data folder, named by the file's volume and index. A file that is found with one is either
// the new content, or the new content's start and the old content's rest as a cut-off write
// leaves them, and then it gets its old content back.
namespace sicher::sicherung
{

// Where the copies lie.
QString ordner();
// Lays the copy down before the open file is written in place; the copy's path.
Ergebnis<QString> anlegen(HANDLE datei, const QByteArray &alt, const QByteArray &neu);
void entfernen(const QString &kopie);
// Gives a file that an in-place save left half written its old content back, through a handle
// that may write it and that shares no writing. On failure, the reason names the copy.
Ergebnis<void> nachholen(HANDLE datei);
// The same for a file open for reading only, at pfad: a file that an in-place save is writing
// right now (which shares no writing) is left to it.
Ergebnis<void> nachholen(HANDLE datei, const std::wstring &pfad);

} // namespace sicher::sicherung
