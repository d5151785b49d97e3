#pragma once

#include "kern/ergebnis.h"

#include <QString>

namespace cli
{

struct Ladeangaben {
    QString adresse;
    bool passwortStdin = false;
};

// Whether the call can load the script: an rcon:// address and a password to come.
Ergebnis<void> ladenPruefen(const Ladeangaben &l);
// The remote console's password from KNUEXELN_RCON_PASSWORT or standard input's first line. The
// variable is taken out of this process's environment, so that no helper started after gets it.
Ergebnis<QString> rconPasswort(const Ladeangaben &l);
// Loads the script through the helper, one line per step on standard output. Returns the cli's
// exit status: 0 the server took the command, 1 it did not.
int laden(const Ladeangaben &l, const QString &passwort);
// The remote console's helper this cli runs.
QString rconhelfer();

} // namespace cli
