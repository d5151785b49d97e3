#pragma once

#include "kern/einstellungen.h"
#include "kern/ergebnis.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>

namespace simulator
{

// The script file's bytes for the settings; nothing when they cannot be written.
using Skriptbau = std::function<Ergebnis<QByteArray>(const Einstellungen &)>;

// Where the server, running the script for the settings, reads a setting otherwise than the
// operator typed it, or where players cannot type or will not see what he wrote: one German
// line each, in the order of the fields. The model decides, by running the script; the start-up
// settings give none. A hint never stops a save.
QStringList hinweise(const Einstellungen &einstellungen, const Skriptbau &skriptbau);

} // namespace simulator
