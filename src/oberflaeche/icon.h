#pragma once

#include <QIcon>

// The program's icon, a white die, drawn at 16, 32 and 48 pixels.
QIcon programmIcon();
// One size of it, for the installed icon files.
QImage programmIconBild(int groesse);
