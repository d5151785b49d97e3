#pragma once

#include <QByteArray>
#include <atomic>

// What both helper programs do around their job: they hold a password, report in lines on
// standard output and stop when asked.
namespace helferlauf
{

// Called first in main(). No image of the process holds the password: on Linux no core file and
// no other process of the user's may read it; on Windows a crash ends the process at once,
// without Windows Error Reporting's dump or box. The request and the report are bytes, no \r
// added or taken away. SIGINT, SIGTERM and SIGHUP (on Windows Ctrl+C) set abbruch.
void einrichten(std::atomic<bool> &abbruch);

// After the request is read: the caller sends nothing more, so the end of the input sets
// abbruch as well.
void eingabeendeAlsAbbruch(std::atomic<bool> &abbruch);

// Writes zeile whole to standard output; a caller that went away reads nothing, and the job
// still ends cleanly.
void ausgeben(const QByteArray &zeile);

} // namespace helferlauf
