#pragma once

#include "cli/hochladen.h"

#include <QByteArray>
#include <QStringList>

namespace cli
{

// Puts skript on every target of ziele at once (each ZIEL as --hochladen takes it; a folder
// named twice goes up once) with the one password for all and each server's own trusted
// fingerprint; h gives everything but the target. The steps come as they happen, each line led
// by its target; then one result line per target, in the order given: "ZIEL: ✔ …" or
// "ZIEL: ✘ …". Returns 0 when every target has the script, 4 when those without it lack only
// trust, 1 otherwise, 2 for a password that cannot be read.
int mehrereHochladen(const QStringList &ziele, const Verbindungsangaben &h,
                     const QByteArray &skript);

} // namespace cli
