#pragma once

#include <QByteArray>
#include <optional>

// The load line in the game server's cfg/autoexec.cfg.
namespace autoexec
{

// The line the server needs to load the script at start.
QByteArray ladezeile();

// The file with the load line appended, or nothing when a line already loads the script as the
// game's console reads it (letter case and blanks aside, a "// comment" after it, a byte-order
// mark before it). Every byte before it stays; the line ends as the file's lines do (CR LF if any
// line does, else LF, or CR in a file of CR alone), after a line break added to an unfinished
// last line. A missing file (nothing) becomes the line alone.
std::optional<QByteArray> eintragen(const std::optional<QByteArray> &alt);

} // namespace autoexec
