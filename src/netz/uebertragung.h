#pragma once

#include "kern/hochladen.h"

#include <atomic>
#include <functional>

namespace netz
{

// Puts the script of auftrag on the server with libcurl, step by step, and the load line into
// autoexec.cfg when asked: each file under a temporary name first, then renamed over the old
// one. Every step, and as the last line what changed or why it stopped, goes to melden. Stops
// when abbruch turns true, leaving the old files whole. Returns a hochladen::Status.
int uebertragen(const hochladen::Auftrag &auftrag,
                const std::function<void(const hochladen::Meldung &)> &melden,
                const std::atomic<bool> &abbruch);

// Fetches SPIELORDNER/addons/eventscripts/knuexeln/es_knuexeln.txt over the same connection
// with the same checks, at most hochladen::hoechstGeholt bytes, and gives them to liefern just
// before the last line. Changes nothing on the server. Returns a hochladen::Status.
int holen(const hochladen::Auftrag &auftrag,
          const std::function<void(const hochladen::Meldung &)> &melden,
          const std::function<void(const QByteArray &)> &liefern, const std::atomic<bool> &abbruch);

} // namespace netz
