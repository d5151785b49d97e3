/*
 * Converts the settings to and from a backup file: five lines, each a bracketed key followed by
 * its value, in Windows-1252. Writing goes from aktionscode through inhalt to backupbytes. Reading
 * goes from dateiLesen through lesen, which yields a list of changes, and anwenden then carries
 * them out in file order. As lesen returns either the whole list or an error, a refused file
 * leaves the settings untouched. Actions are stored as groups of three characters without
 * separators, so one group of another width would shift all that follow.
 */
#include "kern/backup.h"

#include "kern/aktionskatalog.h"
#include "kern/sicherspeichern.h"
#include "kern/umlaut.h"
#include "kern/windows1252.h"

#include <array>
#include <cmath>
#include <new>

namespace backup
{

namespace
{

struct Schluessel {
    QLatin1StringView text;
    Aenderung::Feld feld;
};

// The order is that of the lines in the file, and inhalt pairs it by index with its own list of
// values, so both must change together. No key is the beginning of another, so a line matches one
// key at most.
const std::array<Schluessel, 5> schluessel = {{
    {QLatin1StringView("[Befehl]"), Aenderung::Feld::Befehl},
    {QLatin1StringView("[WerbeText]"), Aenderung::Feld::WerbeText},
    {QLatin1StringView("[WerbeRunden]"), Aenderung::Feld::WerbeRunden},
    {QLatin1StringView("[AnzeigeModus]"), Aenderung::Feld::AnzeigeModus},
    {QLatin1StringView("[Aktionen]"), Aenderung::Feld::Aktionen},
}};

bool istLeerzeichen(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool istZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a decimal number: blanks anywhere are skipped; a sign, digits, a point and an exponent
// (e, E, d or D) may follow, and the number ends at the first character that cannot continue it.
double dezimalwert(QStringView text)
{
    // Blanks go first, so "1 2" reads as 12 and "- 1" as -1.
    QString zeichen;
    for (QChar c : text) {
        if (!istLeerzeichen(c))
            zeichen += c;
    }
    qsizetype i = 0;
    QString zahl;
    if (i < zeichen.size() && (zeichen[i] == QLatin1Char('+') || zeichen[i] == QLatin1Char('-')))
        zahl += zeichen[i++];
    bool ziffern = false;
    while (i < zeichen.size() && istZiffer(zeichen[i])) {
        zahl += zeichen[i++];
        ziffern = true;
    }
    if (i < zeichen.size() && zeichen[i] == QLatin1Char('.')) {
        zahl += zeichen[i++];
        while (i < zeichen.size() && istZiffer(zeichen[i])) {
            zahl += zeichen[i++];
            ziffern = true;
        }
    }
    // Text without a digit, such as "abc", "-" or nothing at all, counts as 0, not as an error.
    if (!ziffern)
        return 0.0;
    if (i + 1 < zeichen.size() && QStringLiteral("eEdD").contains(zeichen[i])) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (zeichen[j] == QLatin1Char('+') || zeichen[j] == QLatin1Char('-'))
            exponent += zeichen[j++];
        bool exponentZiffern = false;
        while (j < zeichen.size() && istZiffer(zeichen[j])) {
            exponent += zeichen[j++];
            exponentZiffern = true;
        }
        if (exponentZiffern)
            zahl += exponent;
    }
    if (zahl.endsWith(QLatin1Char('.')))
        zahl.chop(1);
    return zahl.toDouble();
}

// A last group may be shorter than three characters and still counts, hence the rounding up:
// "00512" gives 5 and 12. An empty code gives an empty list, which anwenden treats specially.
QList<qint16> aktionenAusCode(QStringView code)
{
    QList<qint16> aktionen;
    aktionen.reserve((code.size() + 2) / 3);
    for (qsizetype start = 0; start < code.size(); start += 3)
        aktionen << gruppenwert(code.mid(start, 3));
    return aktionen;
}

// Ends a line at CR LF, a lone CR or a lone LF. A break at the very end adds no empty line, while
// text after the last break still counts as a line.
QStringList zeilen(const QString &text)
{
    QStringList result;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        result << text.mid(start, i - start);
        // Takes CR LF as one break; otherwise its LF would add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        result << text.mid(start);
    return result;
}

} // namespace

// Compares the last three characters only; the dot is not part of the test.
bool istBackupDatei(const QString &pfad)
{
    return pfad.right(3).compare(QLatin1String("wbu"), Qt::CaseInsensitive) == 0;
}

// Pads with zeros, so 5 becomes "005". Every negative number is written alike and comes back as
// -1.
QString zahlcode(qint16 aktion)
{
    // "No selection" is written in three characters as well: "-001" would shift every later
    // group by one, so that the file would not load back as it was saved. "-01" reads as -1.
    if (aktion < 0)
        return QStringLiteral("-01");
    return QString::number(aktion).rightJustified(3, QLatin1Char('0'));
}

// {5, -1, 26} becomes "005-01026", which aktionenAusCode cuts back into the same three numbers.
QString aktionscode(const QList<qint16> &aktionen)
{
    QString code;
    code.reserve(aktionen.size() * 3);
    for (qint16 aktion : aktionen)
        code += zahlcode(aktion);
    return code;
}

// The values are written unescaped, so none may hold a CR or LF: zeilen would cut it there, and
// the rest would be lost or taken for another key.
QString inhalt(const QString &befehl, const QString &werbeText, const QString &werbeRunden,
               const QString &anzeigeModus, const QString &aktionscode)
{
    const QString crlf = QStringLiteral("\r\n");
    const std::array<QString, 5> werte = {befehl, werbeText, werbeRunden, anzeigeModus,
                                          aktionscode};
    QString text;
    for (std::size_t i = 0; i < schluessel.size(); ++i)
        text += schluessel[i].text + werte[i] + crlf;
    return text;
}

QString inhalt(const Einstellungen &e)
{
    return inhalt(e.Befehl, e.WerbeText, e.WerbeRunden, e.AnzeigeModus, aktionscode(e.Aktionen));
}

Ergebnis<QByteArray> backupbytes(const QString &inhalt)
{
    std::optional<QByteArray> bytes = windows1252::encode(inhalt);
    if (!bytes)
        return fehlschlag(sicher::nichtDarstellbar());
    return std::move(*bytes);
}

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode: "2.5" gives 2. Whatever then lies outside -1 to 26 becomes -1, so "27" means no selection.
qint16 gruppenwert(QStringView gruppe)
{
    const double gerundet = std::nearbyint(dezimalwert(gruppe));
    // Written as a negation so that a NaN would fail it too; the cast below needs a value within
    // the range.
    if (!(gerundet >= -1.0 && gerundet < Aktionskatalog::anzahl))
        return -1;
    return static_cast<qint16>(gerundet);
}

// Keys count only at the very start of a line and in this exact spelling; other lines are skipped.
// A key that occurs twice yields two changes, and the later one wins when they are applied.
Ergebnis<QList<Aenderung>> lesen(const QByteArray &bytes)
{
    QList<Aenderung> aenderungen;
    // The limit holds for all lines together: each line rebuilds the whole list.
    qsizetype optionen = 0;
    for (const QString &zeile : zeilen(windows1252::decode(bytes))) {
        for (const Schluessel &s : schluessel) {
            if (!zeile.startsWith(s.text))
                continue;
            Aenderung aenderung{s.feld, zeile.mid(s.text.size()), {}};
            if (s.feld != Aenderung::Feld::Aktionen && aenderung.text.size() > hoechstlaenge) {
                return fehlschlag(
                    QStringLiteral("Die Backup-Datei enthält einen Wert mit mehr als %1 "
                                   "Zeichen und kann deshalb nicht geladen werden.")
                        .arg(hoechstlaenge));
            }
            if (s.feld == Aenderung::Feld::Aktionen) {
                // Counts the groups, a short last one included, before they are converted, so a
                // list over the limit is never built.
                optionen += (aenderung.text.size() + 2) / 3;
                if (optionen > maxOptionen) {
                    return fehlschlag(
                        QStringLiteral("Die Backup-Datei enthält mehr als %1 Optionen und "
                                       "kann deshalb nicht geladen werden.")
                            .arg(maxOptionen));
                }
                aenderung.aktionen = aktionenAusCode(aenderung.text);
                aenderung.text.clear();
            }
            aenderungen << aenderung;
        }
    }
    return aenderungen;
}

// The try block covers the parsing as well as the reading, so running out of memory in either
// gives an error instead of ending the program.
Ergebnis<QList<Aenderung>> dateiLesen(const QString &pfad)
{
    try {
        const Ergebnis<QByteArray> datei = sicher::lesen(
            pfad, hoechstgroesse,
            QStringLiteral("Die Backup-Datei ist größer als 256 KB (%1 Bytes) und kann "
                           "deshalb nicht geladen werden.")
                .arg(hoechstgroesse));
        if (!datei)
            return fehlschlag(datei.fehler());
        return lesen(*datei);
    } catch (const std::bad_alloc &) {
        return fehlschlag(
            QStringLiteral("Für die Backup-Datei reicht der Arbeitsspeicher nicht; sie kann "
                           "deshalb nicht geladen werden."));
    }
}

// Only the two free texts pass through umlautersetzen; the round count and the display mode are
// taken over as they stand. Fields without a change in the list keep their value.
void anwenden(Einstellungen &e, const QList<Aenderung> &aenderungen)
{
    for (const Aenderung &a : aenderungen) {
        switch (a.feld) {
        case Aenderung::Feld::Befehl:
            e.Befehl = umlautersetzen(a.text);
            break;
        case Aenderung::Feld::WerbeText:
            e.WerbeText = umlautersetzen(a.text);
            break;
        case Aenderung::Feld::WerbeRunden:
            e.WerbeRunden = a.text;
            break;
        case Aenderung::Feld::AnzeigeModus:
            e.AnzeigeModus = a.text;
            break;
        case Aenderung::Feld::Aktionen:
            // An empty action line cuts the list down to its first option instead of emptying it.
            // For that, e must already hold at least one action, because first() needs an element.
            e.Aktionen = a.aktionen.isEmpty() ? QList<qint16>{e.Aktionen.first()} : a.aktionen;
            break;
        }
    }
}

// Gives settings the same form as a file that was read, so anwenden can take them over as well.
// Each entry fills either the text or the action list and leaves the other empty.
QList<Aenderung> aenderungenFuer(const Einstellungen &e)
{
    using Feld = Aenderung::Feld;
    return {{Feld::Befehl, e.Befehl, {}},
            {Feld::WerbeText, e.WerbeText, {}},
            {Feld::WerbeRunden, e.WerbeRunden, {}},
            {Feld::AnzeigeModus, e.AnzeigeModus, {}},
            {Feld::Aktionen, {}, e.Aktionen}};
}

} // namespace backup
