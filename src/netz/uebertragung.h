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
// complete copy lies under a name the last line gives; the old file's mode goes with it, and a
// cancel never falls between the two renames of a file. Uploads into one folder take turns at the
// renames; what an interrupted upload left there under our hidden names, a later one clears away
// once it is provably stale. A link, a folder or an oversized file where a file should be stops
// the upload before anything changes.
// A fetch (Aufgabe::Holen) gives SPIELORDNER/addons/eventscripts/knuexeln/es_knuexeln.txt, at
// most hochladen::hoechstGeholt bytes, to liefern just before the last line; a check
// (Aufgabe::Pruefen) only logs in and looks for the game folder and EventScripts. Neither changes
// anything on the server. Returns a hochladen::Status.
int ausfuehren(const hochladen::Auftrag &auftrag,
               const std::function<void(const hochladen::Meldung &)> &melden,
               const std::function<void(const QByteArray &)> &liefern,
               const std::atomic<bool> &abbruch);

} // namespace netz
