#pragma once

#include "netz/transport.h"

namespace netz
{

// SPIELORDNER/addons/eventscripts, the folder every job starts from.
QString eventscriptsOrdner(const Ziel &ziel);

// Whether the game folder and its addons/eventscripts are there: nothing when they are, else
// the German line that says which is missing.
Ergebnis<std::optional<QString>> spielordnerPruefen(Transport &transport);

} // namespace netz
