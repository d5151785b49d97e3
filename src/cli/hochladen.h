#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace cli
{

struct Verbindungsangaben {
    QString ziel;
    bool autoexec = false;
    std::optional<QString> vertrauen;
    bool passwortStdin = false;
};

// Whether the call makes an upload or fetch.
Ergebnis<void> hochladenPruefen(const Verbindungsangaben &h);
// Puts skript on the server through the helper, one line per step on standard output. Returns
// the cli's exit status: 0 done, 1 failed, 2 a wrong call, 4 not trusted.
int hochladen(const Verbindungsangaben &h, const QByteArray &skript);
// Fetches the server's script through the helper, one line per step on standard error. Gives
// the bytes, or nothing with status set as hochladen() sets it.
std::optional<QByteArray> holen(const Verbindungsangaben &h, int &status);
// The one password of the call: from the environment, or read once from standard input.
Ergebnis<QString> passwortFuerAlle(bool ausStdin);
// The upload helper this cli runs.
QString uploadhelfer();

} // namespace cli
