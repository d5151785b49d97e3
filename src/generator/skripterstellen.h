#pragma once

#include "kern/einstellungen.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The whole script text for the settings; every line ends with CR LF.
QString skripterstellen(const Einstellungen &einstellungen);

// The bytes of the file "es_knuexeln.txt": the script text plus one CR LF, in Windows-1252.
// Nothing when the text holds a character the code page has no byte for.
std::optional<QByteArray> skriptdatei(const QString &skripttext);
