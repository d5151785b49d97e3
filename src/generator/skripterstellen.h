#pragma once

#include "kern/einstellungen.h"
#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The whole script text for the settings; every line ends with CR LF.
QString skripterstellen(const Einstellungen &einstellungen);
// The script in which no player's text is expanded a second time, on request: the same text but
// for the roll announcement and the disguise block (fragmente::Text4Sicher, Text11Sicher).
QString sicheresSkript(const Einstellungen &einstellungen);

// The bytes of the file "es_knuexeln.txt": the script text plus one CR LF, in Windows-1252.
// Nothing when the text holds a character the code page has no byte for.
std::optional<QByteArray> skriptdatei(const QString &skripttext);

// The same bytes, or the reason there are none: every place that writes, runs or shows the
// script's file takes them from here.
Ergebnis<QByteArray> skripttextbytes(const QString &skripttext);
Ergebnis<QByteArray> skriptbytes(const Einstellungen &einstellungen);
Ergebnis<QByteArray> sichereSkriptbytes(const Einstellungen &einstellungen);

// Which of the two scripts a caller writes, runs and uploads.
enum class Skriptform { Standard, Sicher };
QString skripttext(const Einstellungen &einstellungen, Skriptform form);
using Skriptbytes = Ergebnis<QByteArray> (*)(const Einstellungen &);
Skriptbytes skriptbytesFuer(Skriptform form);
