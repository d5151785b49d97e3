#pragma once

#include <QByteArray>
#include <optional>

// The load line in the game server's cfg/autoexec.cfg.
namespace autoexec
{

// The line the server needs to load the script at start.
QByteArray ladezeile();

// The file with the load line appended, or nothing when a line already is the load line (blanks
// around it and letter case aside). Every byte before it stays; the line ends as the file's
// lines do (CR LF if any line does, else LF), after a line break added to an unfinished last
// line. A missing file (nothing) becomes the line alone.
std::optional<QByteArray> eintragen(const std::optional<QByteArray> &alt);

} // namespace autoexec
