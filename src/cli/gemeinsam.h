#pragma once

#include "kern/ergebnis.h"

#include <QString>

namespace cli
{

// Where the cli finds a helper program: installed, in the program's libexec folder (beside it on
// Windows); run from the build folder, the one built beside it. A build without the desktop
// program builds none, so imBau is empty there.
QString helferpfad(const QString &installiert, const QString &imBau);

// The first line of standard input, its line end taken off, or keins when there is none. Typed
// into a Windows console it comes in the console's code page, else as UTF-8.
Ergebnis<QString> passwortzeile(const QString &keins);

// A line on standard error, named for the cli.
void fehlerzeile(const QString &text);

} // namespace cli
