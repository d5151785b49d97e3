#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// What the program's start differs in by system, one file each: start_linux.cpp for Linux,
// start_windows.cpp for Windows.

// The arguments after the program's name, as the user gave them.
QStringList argumente(int argc, char **argv);

// A text for the terminal as bytes: in the locale's encoding on Linux; UTF-8 on Windows, whose
// console is told so, with no \r put before the \n.
QByteArray konsolentext(const QString &text);

// Whether Qt finds a display to open its windows on; fails with why there is none.
Ergebnis<void> anzeigePruefen();
// Ends the connection that found the display answering, once Qt has its own.
void anzeigeProbeSchliessen();

// The windows were laid out for Tahoma and MS Sans Serif: where the system lacks Tahoma, the
// program brings it along. MS Sans Serif, a bitmap font, is drawn in Tahoma, which succeeded it
// as the dialog font on Windows. Where Windows lacks a face of the windows (under Wine), the face
// drawn in its place takes its name as well.
void layoutSchriftenLaden();

// A request from outside to end the program (SIGTERM, SIGINT on Linux) closes the main window
// as the user would, so that the program leaves nothing behind.
void endeWieSchliessen(QWidget &hauptfenster);
