#pragma once

#include "cli/hochladen.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

namespace cli
{

// Puts skript on every target of ziele at once (each ZIEL as --hochladen takes it; a folder
// named twice goes up once) with the one password for all and each server's own trusted
// fingerprint; h gives everything but the target. ladungen[i] is target i's remote console
// (rcon://HOST[:PORT]) or nothing: once its folder is up, every console of the targets sharing
// that folder loads the script on its own, with the one rconPasswort. The steps come as they
// happen, each line led by its target; then one result line per target, in the order given,
// naming the upload and the load: "ZIEL: ✔ …" or "ZIEL: ✘ …". Returns 0 when every target has
// the script and every console took it, 4 when the only faults are uploads that lack trust, 1
// otherwise, 2 for a password that cannot be read.
int mehrereHochladen(const QStringList &ziele, const QList<std::optional<QString>> &ladungen,
                     const Verbindungsangaben &h, const QByteArray &skript,
                     const QString &rconPasswort);

} // namespace cli
