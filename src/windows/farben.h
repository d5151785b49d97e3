#pragma once

#include <QPalette>

class QApplication;

// The program's own light colours. The layout fixes the colours of its windows, so a desktop
// theme must not change them: under a dark theme the windows look as under a light one.
namespace farben
{

// Every colour role of every group (active, inactive, disabled) set, so that nothing is left
// for a desktop theme to fill in.
QPalette palette();
// Makes palette() and the Fusion style the application's, for all windows, dialogs and tool
// tips. Fusion draws every control from the palette alone; a platform style may draw some from
// its own theme instead (Kvantum from its pictures, Breeze parts from its colour scheme).
void anwenden(QApplication &app);

} // namespace farben
