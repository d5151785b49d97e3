#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// What the program's start differs in by system, one file each: start.cpp for Linux,
// start_windows.cpp for Windows.

// The arguments after the program's name, as the user gave them.
QStringList argumente(int argc, char **argv);

// Why Qt would find no display to open its windows on, or nothing when it finds one.
std::optional<QString> anzeigeFehlt();
// Ends the connection that found the display answering, once Qt has its own.
void anzeigeProbeSchliessen();

// The windows were laid out for Tahoma and MS Sans Serif: where the system lacks Tahoma, the
// program brings it along. MS Sans Serif, a bitmap font, is drawn in Tahoma, which succeeded it
// as the dialog font on Windows.
void layoutSchriftenLaden();

// A request from outside to end the program (SIGTERM, SIGINT on Linux) closes the main window
// as the user would, so that the program leaves nothing behind.
void endeWieSchliessen(QWidget &hauptfenster);
