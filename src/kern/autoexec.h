#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <optional>

// The load line in the game server's cfg/autoexec.cfg.
namespace autoexec
{

// The line the server needs to load the script at start.
QByteArray ladezeile();

// Whether the game reads inhalt as the 8-bit text it takes a cfg for: not when it is UTF-16 (a
// byte-order mark, or NUL bytes in every other place) nor when it holds a NUL byte anywhere,
// where the game stops reading. The German reason otherwise.
Ergebnis<void> pruefen(const QByteArray &inhalt);

// The file with the load line appended, or nothing when a command in it already loads the
// script as the game's console reads it: commands end at a line break or at ";", a "//" outside
// double quotes starts a comment, a quoted word counts without its quotes, letter case and blanks
// aside, a byte-order mark before it. Nothing, too, for a file that pruefen() refuses: such a
// file is never written. Every byte before the line stays; the line ends as the file's lines do
// (CR LF if any line does, else LF, or CR in a file of CR alone), after a line break added to an
// unfinished last line. A missing file (nothing) becomes the line alone.
std::optional<QByteArray> eintragen(const std::optional<QByteArray> &alt);

} // namespace autoexec
