#include "generator/ausskript.h"

#include "generator/fragmente.h"
#include "generator/skripterstellen.h"
#include "generator/skriptzeilen.h"
#include "kern/aktionskatalog.h"
#include "kern/backup.h"
#include "kern/sicherspeichern.h"
#include "kern/windows1252.h"

#include <QSet>
#include <limits>
#include <new>

namespace
{

using skriptzeilen::aussen;
using skriptzeilen::crlf;
using skriptzeilen::innen;

// The longest stretch of a line that a message quotes.
constexpr qsizetype zitatlaenge = 80;

QString abgelehnt(const QString &grund)
{
    return QStringLiteral("Das Skript kann nicht geladen werden, weil ") + grund;
}

// A settings field holds one line, and a backup could not keep a line break.
QString einzeilig(QStringView wert)
{
    if (wert.contains(QLatin1Char('\r')) || wert.contains(QLatin1Char('\n')))
        return {};
    return wert.toString();
}

// What follows anfang on the line; empty when the line does not begin so.
QString nach(QStringView zeile, QStringView anfang)
{
    return zeile.startsWith(anfang) ? einzeilig(zeile.mid(anfang.size())) : QString();
}

// What stands between anfang and a closing double quote at the end of the line.
QString inAnfuehrung(QStringView zeile, QStringView anfang)
{
    if (zeile.size() <= anfang.size() || !zeile.startsWith(anfang) ||
        !zeile.endsWith(QLatin1Char('"')))
        return {};
    return einzeilig(zeile.mid(anfang.size(), zeile.size() - anfang.size() - 1));
}

// How well a block's body fits action k in option n: without bound when it is exactly the
// action's lines, else by the lines that stand where the action writes them and by whether the
// disguise list names the option as the action would.
qsizetype passung(const QList<QStringView> &rumpf, bool geschlossen, bool getarnt, qint16 k, int n)
{
    const QStringList zeilen = Aktionskatalog::zeilen(k, n);
    qsizetype gleich = 0;
    for (qsizetype p = 0; p < rumpf.size() && p < zeilen.size(); ++p) {
        if (rumpf[p].startsWith(innen) && rumpf[p].mid(innen.size()) == zeilen[p])
            ++gleich;
    }
    if (geschlossen && gleich == rumpf.size() && gleich == zeilen.size())
        return std::numeric_limits<qsizetype>::max();
    return 2 * gleich + (Aktionskatalog::getarnt(k) == getarnt ? 1 : 0);
}

// The action whose lines a block holds. A body that is no action's gets the closest one, so that
// the comparison afterwards names the line that is wrong and not one that follows from the guess.
qint16 aktionFuer(const QList<QStringView> &rumpf, bool geschlossen, bool getarnt, int n)
{
    qint16 beste = -1;
    qsizetype besterWert = passung(rumpf, geschlossen, getarnt, -1, n);
    for (qint16 k = 0; k < Aktionskatalog::anzahl; ++k) {
        const qsizetype wert = passung(rumpf, geschlossen, getarnt, k, n);
        if (wert > besterWert) {
            beste = k;
            besterWert = wert;
        }
    }
    return beste;
}

// A line without whatever line end it has.
QStringView ohneEnde(QStringView zeile)
{
    if (zeile.endsWith(QLatin1Char('\n')))
        zeile.chop(1);
    if (zeile.endsWith(QLatin1Char('\r')))
        zeile.chop(1);
    return zeile;
}

// A line as a message quotes it: without its line end and indentation, control characters
// shown as replacement characters, long lines shortened.
QString zitat(QStringView zeile)
{
    zeile = ohneEnde(zeile);
    while (!zeile.isEmpty() && (zeile.front() == QLatin1Char(' ') || zeile.front() == u'\t'))
        zeile = zeile.mid(1);
    const bool gekuerzt = zeile.size() > zitatlaenge;
    QString text = zeile.left(zitatlaenge).toString();
    for (QChar &c : text) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = QChar(QChar::ReplacementCharacter);
    }
    return QStringLiteral("„") + text + (gekuerzt ? QStringLiteral("…“") : QStringLiteral("“"));
}

// The lines of a text, each with its line feed; a last piece without one is a line as well.
QList<QStringView> zeilenMitEnde(QStringView text)
{
    QList<QStringView> zeilen;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype ende = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype naechste = ende < 0 ? text.size() : ende + 1;
        zeilen << text.mid(start, naechste - start);
        start = naechste;
    }
    return zeilen;
}

// The first line, counted from 1 as an editor counts them, where ist and soll differ; empty when
// they are the same.
QString abweichung(QStringView ist, QStringView soll)
{
    const QList<QStringView> istZeilen = zeilenMitEnde(ist);
    const QList<QStringView> sollZeilen = zeilenMitEnde(soll);
    for (qsizetype i = 0; i < istZeilen.size() || i < sollZeilen.size(); ++i) {
        const QString nummer = QString::number(i + 1);
        if (i >= sollZeilen.size())
            return abgelehnt(QStringLiteral("nach seinem Ende noch Zeile %1 folgt: %2")
                                 .arg(nummer, zitat(istZeilen[i])));
        if (i >= istZeilen.size())
            return abgelehnt(QStringLiteral("Zeile %1 fehlt, in der der Knüxeln-Maker %2 schreibt.")
                                 .arg(nummer, zitat(sollZeilen[i])));
        if (istZeilen[i] == sollZeilen[i])
            continue;
        if (ohneEnde(istZeilen[i]) == ohneEnde(sollZeilen[i]))
            return abgelehnt(QStringLiteral("Zeile %1 nicht mit CR LF endet: %2")
                                 .arg(nummer, zitat(istZeilen[i])));
        return abgelehnt(
            QStringLiteral("Zeile %1 anders ist, als der Knüxeln-Maker sie schreibt: %2")
                .arg(nummer, zitat(istZeilen[i])));
    }
    return {};
}

// The numbers that stand in brackets on the line of the disguise list.
QSet<int> getarnteOptionen(QStringView zeile)
{
    QSet<int> nummern;
    qsizetype auf = -1;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == QLatin1Char('['))
            auf = i;
        if (zeile[i] != QLatin1Char(']') || auf < 0)
            continue;
        bool zahl = false;
        const int n = zeile.mid(auf + 1, i - auf - 1).toInt(&zahl);
        if (zahl)
            nummern.insert(n);
        auf = -1;
    }
    return nummern;
}

// The settings that the lines of a script hold where the program writes them. Lines it cannot
// take apart, or whose text holds a CR or an LF, give empty texts or the closest action; the
// comparison afterwards finds them.
// Nothing when the script holds more options than a list can.
std::optional<Einstellungen> zerlegen(QList<QStringView> zeilen)
{
    // After the file's last line break there is no line.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    const auto zeile = [&zeilen](qsizetype i) {
        return i < zeilen.size() ? zeilen[i] : QStringView();
    };
    Einstellungen e;
    const qsizetype einstellungen = fragmente::Text5().count(crlf);
    e.Befehl = inAnfuehrung(zeile(einstellungen), skriptzeilen::befehl);
    e.WerbeRunden = nach(zeile(einstellungen + 1), skriptzeilen::werberunden);
    e.WerbeText = inAnfuehrung(zeile(einstellungen + 2), skriptzeilen::werbetext);
    e.AnzeigeModus = nach(zeile(einstellungen + 4), skriptzeilen::anzeigemodus);

    // The settings' last line and the events stand before the roll line; the roll announcement
    // and the disguise test before the disguise list's line; the disguise block follows it.
    const qsizetype wurf = einstellungen + 4 + fragmente::Text9().count(crlf);
    const qsizetype tarnung = wurf + fragmente::Text4().count(crlf) + 2;
    const QSet<int> tarnliste = getarnteOptionen(zeile(tarnung));
    const auto getarnt = [&tarnliste](int n) { return tarnliste.contains(n); };

    qsizetype i = tarnung + fragmente::Text11().count(crlf);
    const QString auf = aussen + QLatin1Char('{');
    const QString zu = aussen + QLatin1Char('}');
    for (int n = 1; i < zeilen.size() && zeilen[i] == skriptzeilen::optionskopf(n); ++n) {
        if (n > backup::maxOptionen)
            return std::nullopt;
        qsizetype j = i + 1;
        if (zeile(j) == auf)
            ++j;
        QList<QStringView> rumpf;
        while (j < zeilen.size() && zeilen[j] != zu)
            rumpf << zeilen[j++];
        e.Aktionen << aktionFuer(rumpf, j < zeilen.size(), getarnt(n), n);
        // After the closing brace the block's empty line.
        i = j + 2;
    }
    // A file that ends among the blocks was cut: the options its roll line counts are filled
    // with guesses, so that the comparison names the line where the file ends.
    if (i >= zeilen.size() - 1) {
        bool zahl = false;
        const qsizetype gewuerfelt = nach(zeile(wurf), skriptzeilen::wurf).toInt(&zahl);
        if (zahl && gewuerfelt <= backup::maxOptionen) {
            for (int n = static_cast<int>(e.Aktionen.size()) + 1; n <= gewuerfelt; ++n)
                e.Aktionen << (getarnt(n) ? 1 : -1);
        }
    }
    // A list has at least one option; a script without any block then differs at its roll line.
    if (e.Aktionen.isEmpty())
        e.Aktionen << -1;
    return e;
}

} // namespace

Ergebnis<Einstellungen> ausSkript(const QByteArray &bytes)
{
    // Every byte is one character and back, so comparing the texts compares the bytes.
    const QString text = windows1252::decode(bytes);
    const std::optional<Einstellungen> e = zerlegen(QStringView(text).split(crlf));
    if (!e)
        return fehlschlag(
            abgelehnt(QStringLiteral("es mehr als %1 Optionen enthält.").arg(backup::maxOptionen)));
    const QString fehler = abweichung(text, skripterstellen(*e) + crlf);
    if (!fehler.isEmpty())
        return fehlschlag(fehler);
    for (const QString *wert : {&e->Befehl, &e->WerbeText, &e->WerbeRunden, &e->AnzeigeModus}) {
        if (wert->size() > backup::hoechstlaenge)
            return fehlschlag(
                abgelehnt(QStringLiteral("es einen Wert mit mehr als %1 Zeichen enthält.")
                              .arg(backup::hoechstlaenge)));
    }
    return *e;
}

Ergebnis<Einstellungen> ausSkriptdatei(const QString &pfad)
{
    try {
        const sicher::Gelesen datei = sicher::lesen(pfad, skriptHoechstgroesse);
        if (datei.zuGross)
            return fehlschlag(abgelehnt(
                QStringLiteral("es größer als 48 MB (%1 Bytes) ist.").arg(skriptHoechstgroesse)));
        if (!datei.fehler.isEmpty())
            return fehlschlag(datei.fehler);
        return ausSkript(datei.bytes);
    } catch (const std::bad_alloc &) {
        return fehlschlag(abgelehnt(QStringLiteral("der Arbeitsspeicher dafür nicht reicht.")));
    }
}
