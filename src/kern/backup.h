#pragma once

#include "kern/einstellungen.h"
#include "kern/ergebnis.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <limits>
#include <optional>

namespace backup
{

inline QString endung()
{
    return QStringLiteral(".wbu");
}

// Whether a dropped file counts as a backup: only its last three characters, "wbu" in any case;
// the dot before them is not looked at.
bool istBackupDatei(const QString &pfad);

// The most characters a settings field holds; a backup value beyond it is refused, never cut.
constexpr qsizetype hoechstlaenge = 32767;
// The last-option index is 16 bits wide, so no list can hold more options than this.
constexpr qsizetype maxOptionen = std::numeric_limits<qint16>::max() + 1;

// The largest file a backup may be; a larger one is refused before it is read. The largest
// backup the program writes is 229 438 bytes: four fields of hoechstlaenge characters, 32 768
// options of three characters, the five keys and their line ends; this leaves room for a file
// edited by hand.
constexpr qint64 hoechstgroesse = 256 * 1024;

// An action number in the pattern "000": 7 gives "007"; no selection (-1) gives "-01".
QString zahlcode(qint16 aktion);
// All actions in option order, each in the pattern "000", nothing between them.
QString aktionscode(const QList<qint16> &aktionen);

// The five keyed lines of a backup, each ended by CR LF.
QString inhalt(const QString &befehl, const QString &werbeText, const QString &werbeRunden,
               const QString &anzeigeModus, const QString &aktionscode);
QString inhalt(const Einstellungen &einstellungen);

// One keyed line of a file, in the order the lines stand.
struct Aenderung {
    enum class Feld { Befehl, WerbeText, WerbeRunden, AnzeigeModus, Aktionen };
    Feld feld;
    QString text;           // the value of a text field
    QList<qint16> aktionen; // the options of an action code; empty keeps the first option only
    bool operator==(const Aenderung &) const = default;
};

// The value of one group of the action code: the decimal number at its start, blanks ignored;
// none gives 0. A value that names no action gives -1, an option without a selection.
qint16 gruppenwert(QStringView gruppe);

// The changes that loading these bytes makes, in file order, or why the file cannot be applied.
Ergebnis<QList<Aenderung>> lesen(const QByteArray &bytes);
// The same for a file; a file that cannot be read, is no regular file, is larger than
// hoechstgroesse or cannot be held in memory gives only an error.
Ergebnis<QList<Aenderung>> dateiLesen(const QString &pfad);

// Applies the changes as loading through the window does: fields set with the umlaut rule, the
// option list rebuilt.
void anwenden(Einstellungen &einstellungen, const QList<Aenderung> &aenderungen);
// The changes that set all four fields and the whole option list to these settings, as loading
// a complete backup of them does.
QList<Aenderung> aenderungenFuer(const Einstellungen &einstellungen);

} // namespace backup
