#pragma once

#include <QString>
#include <QStringList>

// The 27 actions a roll can trigger. Backups store their numbers, so the order never changes.
namespace Aktionskatalog
{
constexpr qint16 anzahl = 27;

bool gueltig(qint16 k);
// The name shown in the option pickers.
QString anzeigename(qint16 k);
// Whether the public chat hides what this action hands over (weapons and grenades).
bool getarnt(qint16 k);
// The script lines of action k in option n's block, without indentation; none for an unknown k.
QStringList zeilen(qint16 k, int n);
} // namespace Aktionskatalog
