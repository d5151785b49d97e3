#pragma once

#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>

// Reading a script file back into the settings it was written from.
//
// Where several settings write the same bytes, the reader takes one of them: an option whose
// block has no action lines reads as -1 (no selection), whatever number outside the catalogue
// wrote it. Texts come back exactly: "ü" (byte FC) and "Ã¼" (bytes C3 BC) are different bytes in
// the file and stay different. The fields and the backup hold single lines only, so the program
// never writes a text with a CR or an LF, and the reader refuses one.
// The largest file a script may be; a larger one is refused before it is read. The largest script
// the program writes is 32 465 722 bytes: four fields of the most characters and 32 768 options
// with the black hole, the action of the most lines.
constexpr qint64 skriptHoechstgroesse = 48 * 1024 * 1024;

// The settings whose script file (text plus the final CR LF, Windows-1252) is exactly these
// bytes, the usual script or the safe one; form, when given, learns which of the two it is.
// Anything the program would not have written so is refused with a German sentence that names
// the first line that differs from the script of the form the file's roll announcement has.
Ergebnis<Einstellungen> ausSkript(const QByteArray &bytes, Skriptform *form = nullptr);
// The same for a file; a file that cannot be read, is no regular file, is larger than
// skriptHoechstgroesse or cannot be held in memory gives only an error.
Ergebnis<Einstellungen> ausSkriptdatei(const QString &pfad, Skriptform *form = nullptr);
