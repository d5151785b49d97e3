#pragma once

#include "kern/hochladen.h"

#include <atomic>
#include <functional>

namespace netz
{

// Runs auftrag with libcurl over one connection, step by step, and reports each step, and as the
// last line what changed or why it stopped, to melden. Stops when abbruch turns true.
//
// An upload puts the script, and the load line into autoexec.cfg when asked, each file first
// under a hidden name beside the old one, then renamed over it, so that at every moment a
// complete copy lies under a name the last line gives; the old file's mode goes with it. What an
// interrupted upload left in those folders under our hidden names, the next one clears away.
// A fetch (Aufgabe::Holen) gives SPIELORDNER/addons/eventscripts/knuexeln/es_knuexeln.txt, at
// most hochladen::hoechstGeholt bytes, to liefern just before the last line; a check
// (Aufgabe::Pruefen) only logs in and looks for the game folder and EventScripts. Neither changes
// anything on the server. Returns a hochladen::Status.
int ausfuehren(const hochladen::Auftrag &auftrag,
               const std::function<void(const hochladen::Meldung &)> &melden,
               const std::function<void(const QByteArray &)> &liefern,
               const std::atomic<bool> &abbruch);

} // namespace netz
