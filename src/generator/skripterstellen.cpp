/*
 * Puts the script together from the fixed fragments and the parts that depend on the settings, and
 * turns the text into the bytes of the file. Both forms go through zusammensetzen and differ only
 * in the announcement and disguise fragments passed to it. Failure can come only from the encoding
 * step, when a character has no byte in Windows-1252.
 */
#include "generator/skripterstellen.h"

#include "generator/fragmente.h"
#include "generator/skriptzeilen.h"
#include "kern/aktionskatalog.h"
#include "kern/sicherspeichern.h"
#include "kern/windows1252.h"

namespace
{

using skriptzeilen::aussen;
using skriptzeilen::crlf;
using skriptzeilen::innen;

// Leaves the last line without CR LF, because Text9 begins with one. The values go in as they are,
// without escaping.
QString einstellungsblock(const Einstellungen &e)
{
    return skriptzeilen::befehl + e.Befehl + QLatin1Char('"') + crlf + skriptzeilen::werberunden +
           e.WerbeRunden + crlf + skriptzeilen::werbetext + e.WerbeText + QLatin1Char('"') + crlf +
           QStringLiteral(" es_xset wuerfelwillinkl 0") + crlf + skriptzeilen::anzeigemodus +
           e.AnzeigeModus;
}

// Lists the disguised options by position, counted from 1: if the 2nd and 12th are disguised, the
// result is "0[2][12]". The brackets keep a roll of 2 from matching inside 12, and the leading 0
// keeps the list from being empty.
QString tarnliste(const QList<qint16> &aktionen)
{
    QString liste = QStringLiteral("0");
    for (qsizetype i = 0; i < aktionen.size(); ++i) {
        if (Aktionskatalog::getarnt(aktionen[i]))
            liste += QLatin1Char('[') + QString::number(i + 1) + QLatin1Char(']');
    }
    return liste;
}

// Wraps the roll in the same brackets as tarnliste, so a 2 is looked up as "[2]". Ends at "do"
// without a line break; the disguise fragment supplies that and the blocks.
QString tarntest(const QList<qint16> &aktionen)
{
    return crlf + innen +
           QStringLiteral("es_format wuerfelwillinkl \"[%1]\" server_var(wuerfelwill)") + crlf +
           innen + QStringLiteral("if (server_var(wuerfelwillinkl) in \"") + tarnliste(aktionen) +
           QStringLiteral("\") do");
}

// Block numbers run from 1 to the number of options, the same range the roll line draws from. An
// action outside the catalogue has no lines but still gets its head and braces, so later options
// keep their numbers.
QString optionsbloecke(const QList<qint16> &aktionen)
{
    QString text;
    for (qsizetype i = 0; i < aktionen.size(); ++i) {
        const int n = static_cast<int>(i + 1);
        text += skriptzeilen::optionskopf(n) + crlf;
        text += aussen + QLatin1Char('{') + crlf;
        for (const QString &zeile : Aktionskatalog::zeilen(aktionen[i], n))
            text += innen + zeile + crlf;
        text += aussen + QLatin1Char('}') + crlf + crlf;
    }
    return text;
}

// The order is fixed by the open lines and blocks: each part continues where the one before it
// stops.
QString zusammensetzen(const Einstellungen &e, const QString &ansage, const QString &tarnung)
{
    const QString wurfzeile = skriptzeilen::wurf + QString::number(e.Aktionen.size());
    return fragmente::Text5() + einstellungsblock(e) + fragmente::Text9() + wurfzeile + ansage +
           tarntest(e.Aktionen) + tarnung + optionsbloecke(e.Aktionen) + fragmente::Text13();
}

} // namespace

QString skripterstellen(const Einstellungen &einstellungen)
{
    return zusammensetzen(einstellungen, fragmente::Text4(), fragmente::Text11());
}

QString sicheresSkript(const Einstellungen &einstellungen)
{
    return zusammensetzen(einstellungen, fragmente::Text4Sicher(), fragmente::Text11Sicher());
}

QString skripttext(const Einstellungen &einstellungen, Skriptform form)
{
    return form == Skriptform::Sicher ? sicheresSkript(einstellungen)
                                      : skripterstellen(einstellungen);
}

std::optional<QByteArray> skriptdatei(const QString &skripttext)
{
    return windows1252::encode(skripttext + crlf);
}

Ergebnis<QByteArray> skripttextbytes(const QString &skripttext)
{
    std::optional<QByteArray> bytes = skriptdatei(skripttext);
    if (!bytes)
        return fehlschlag(sicher::nichtDarstellbar());
    return std::move(*bytes);
}

Ergebnis<QByteArray> skriptbytes(const Einstellungen &einstellungen)
{
    return skripttextbytes(skripterstellen(einstellungen));
}

Ergebnis<QByteArray> sichereSkriptbytes(const Einstellungen &einstellungen)
{
    return skripttextbytes(sicheresSkript(einstellungen));
}

Skriptbytes skriptbytesFuer(Skriptform form)
{
    return form == Skriptform::Sicher ? &sichereSkriptbytes : &skriptbytes;
}
