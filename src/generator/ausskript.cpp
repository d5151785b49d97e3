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

// The lines of the script read, one after another, each with its line feed; a last piece without
// one is a line as well. Each is decoded only as it is compared, so that the file's text is never
// held whole beside the script it is compared with.
class Istzeilen
{
public:
    explicit Istzeilen(const QByteArray &bytes) : m_bytes(bytes) {}
    bool weiter() const { return m_ab < m_bytes.size(); }
    QByteArrayView naechste()
    {
        const qsizetype ende = m_bytes.indexOf('\n', m_ab);
        const qsizetype naechste = ende < 0 ? m_bytes.size() : ende + 1;
        const QByteArrayView zeile = QByteArrayView(m_bytes).sliced(m_ab, naechste - m_ab);
        m_ab = naechste;
        return zeile;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_ab = 0;
};

QString text(QByteArrayView zeile)
{
    return windows1252::decode(zeile.toByteArray());
}

// Whether a line of the file is the line of the script. Bytes outside 80 to 9F are the same
// character in Latin-1 and Windows-1252, so most lines are compared without decoding them.
bool gleich(QByteArrayView ist, QStringView soll)
{
    for (const char c : ist) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F)
            return text(ist) == soll;
    }
    return QLatin1StringView(ist) == soll;
}

QByteArrayView ohneEnde(QByteArrayView zeile)
{
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return zeile;
}

// A line of the file as a message quotes it; only as much of it is decoded as is quoted.
QString zitatAus(QByteArrayView zeile)
{
    qsizetype anfang = 0;
    while (anfang < zeile.size() && (zeile[anfang] == ' ' || zeile[anfang] == '\t'))
        ++anfang;
    // Three bytes more than are quoted: a line end, and one to show the line is longer.
    return zitat(text(zeile.sliced(anfang, qMin(zeile.size() - anfang, zitatlaenge + 3))));
}

// The same for the script the settings give, with the file's final CR LF after the text.
class Sollzeilen
{
public:
    explicit Sollzeilen(QStringView text) : m_text(text) {}
    bool weiter() const { return m_ab <= m_text.size(); }
    QString naechste()
    {
        const qsizetype ende = m_text.indexOf(QLatin1Char('\n'), m_ab);
        if (ende < 0) {
            const QString zeile = m_text.mid(m_ab).toString() + crlf;
            m_ab = m_text.size() + 1;
            return zeile;
        }
        const QString zeile = m_text.mid(m_ab, ende + 1 - m_ab).toString();
        m_ab = ende + 1;
        return zeile;
    }

private:
    QStringView m_text;
    qsizetype m_ab = 0;
};

// Whether the file holds the script; if not, the reason names the first line, counted from 1 as an
// editor counts them, where they differ.
Ergebnis<void> gleicherText(const QByteArray &ist, QStringView soll)
{
    Istzeilen istZeilen(ist);
    Sollzeilen sollZeilen(soll);
    for (qsizetype i = 0; istZeilen.weiter() || sollZeilen.weiter(); ++i) {
        const QString nummer = QString::number(i + 1);
        if (!sollZeilen.weiter())
            return fehlschlag(abgelehnt(QStringLiteral("nach seinem Ende noch Zeile %1 folgt: %2")
                                            .arg(nummer, zitatAus(istZeilen.naechste()))));
        const QString sollZeile = sollZeilen.naechste();
        if (!istZeilen.weiter())
            return fehlschlag(
                abgelehnt(QStringLiteral("Zeile %1 fehlt, in der der Knüxeln-Maker %2 schreibt.")
                              .arg(nummer, zitat(sollZeile))));
        const QByteArrayView istBytes = istZeilen.naechste();
        if (gleich(istBytes, sollZeile))
            continue;
        if (gleich(ohneEnde(istBytes), ohneEnde(sollZeile)))
            return fehlschlag(abgelehnt(QStringLiteral("Zeile %1 nicht mit CR LF endet: %2")
                                            .arg(nummer, zitatAus(istBytes))));
        return fehlschlag(
            abgelehnt(QStringLiteral("Zeile %1 anders ist, als der Knüxeln-Maker sie schreibt: %2")
                          .arg(nummer, zitatAus(istBytes))));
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

// The lines of a text split at CR LF, without the empty piece after a last line break, walked
// forward only: no list of them is made, which for a file of empty lines would be many times its
// size.
class Zeilen
{
public:
    explicit Zeilen(QStringView text)
        : m_text(text), m_anzahl(text.count(crlf) + (text.isEmpty() || text.endsWith(crlf) ? 0 : 1))
    {
    }
    qsizetype size() const { return m_anzahl; }
    // Line i, not before the one last asked for; empty beyond the last.
    QStringView operator[](qsizetype i)
    {
        Q_ASSERT(i >= m_index);
        if (i >= m_anzahl)
            return {};
        for (; m_index < i; ++m_index)
            m_ab = m_text.indexOf(crlf, m_ab) + crlf.size();
        const qsizetype ende = m_text.indexOf(crlf, m_ab);
        return m_text.mid(m_ab, (ende < 0 ? m_text.size() : ende) - m_ab);
    }

private:
    QStringView m_text;
    qsizetype m_anzahl;
    qsizetype m_index = 0;
    qsizetype m_ab = 0;
};

// The most lines an option block's body has; a longer body is no action's, whatever follows.
qsizetype laengsterRumpf()
{
    static const qsizetype laengster = [] {
        qsizetype n = 0;
        for (qint16 k = 0; k < Aktionskatalog::anzahl; ++k)
            n = qMax(n, Aktionskatalog::zeilen(k, 1).size());
        return n;
    }();
    return laengster;
}

// The two fragments in which the safe script differs from the usual one.
QString ansage(Skriptform form)
{
    return form == Skriptform::Sicher ? fragmente::Text4Sicher() : fragmente::Text4();
}

QString tarnblock(Skriptform form)
{
    return form == Skriptform::Sicher ? fragmente::Text11Sicher() : fragmente::Text11();
}

// The form whose fragment the lines from line ab on begin with, told by the first line in which
// the two forms of the fragment differ.
Skriptform formAb(Zeilen &zeilen, qsizetype ab, const QString &standard, const QString &sicher)
{
    const QStringList standardzeilen = standard.split(crlf);
    const QStringList sicherezeilen = sicher.split(crlf);
    qsizetype k = 0;
    while (k < standardzeilen.size() && k < sicherezeilen.size() &&
           standardzeilen[k] == sicherezeilen[k])
        ++k;
    return zeilen[ab + k] == sicherezeilen.value(k) ? Skriptform::Sicher : Skriptform::Standard;
}

// The settings that the lines of a script hold where the program writes them, and the form of
// the script. Lines it cannot take apart, or whose text holds a CR or an LF, give empty texts or
// the closest action; the comparison afterwards finds them.
// Nothing when the script holds more options than a list can.
std::optional<Einstellungen> zerlegen(QStringView text, Skriptform &form)
{
    Zeilen zeilen(text);
    Einstellungen e;
    const qsizetype einstellungen = fragmente::Text5().count(crlf);
    e.Befehl = inAnfuehrung(zeilen[einstellungen], skriptzeilen::befehl);
    e.WerbeRunden = nach(zeilen[einstellungen + 1], skriptzeilen::werberunden);
    e.WerbeText = inAnfuehrung(zeilen[einstellungen + 2], skriptzeilen::werbetext);
    e.AnzeigeModus = nach(zeilen[einstellungen + 4], skriptzeilen::anzeigemodus);

    // The settings' last line and the events stand before the roll line; the roll announcement
    // and the disguise test before the disguise list's line; the disguise block follows it.
    const qsizetype wurf = einstellungen + 4 + fragmente::Text9().count(crlf);
    // The file is compared with the script of the form its announcement has; where the
    // disguise block has the other form, its own length finds the option blocks, so that the
    // comparison names the block's first line that differs and not one that follows from that.
    const QStringView wurfzeile = zeilen[wurf];
    form = formAb(zeilen, wurf, fragmente::Text4(), fragmente::Text4Sicher());
    const qsizetype tarnung = wurf + ansage(form).count(crlf) + 2;
    const QSet<int> tarnliste = getarnteOptionen(zeilen[tarnung]);
    const auto getarnt = [&tarnliste](int n) { return tarnliste.contains(n); };

    const Skriptform tarnform =
        formAb(zeilen, tarnung, fragmente::Text11(), fragmente::Text11Sicher());
    qsizetype i = tarnung + tarnblock(tarnform).count(crlf);
    const QString auf = aussen + QLatin1Char('{');
    const QString zu = aussen + QLatin1Char('}');
    for (int n = 1; i < zeilen.size() && zeilen[i] == skriptzeilen::optionskopf(n); ++n) {
        if (n > backup::maxOptionen)
            return std::nullopt;
        qsizetype j = i + 1;
        if (zeilen[j] == auf)
            ++j;
        QList<QStringView> rumpf;
        for (; j < zeilen.size() && zeilen[j] != zu; ++j) {
            if (rumpf.size() <= laengsterRumpf())
                rumpf << zeilen[j];
        }
        e.Aktionen << aktionFuer(rumpf, j < zeilen.size(), getarnt(n), n);
        // After the closing brace the block's empty line.
        i = j + 2;
    }
    // A file that ends among the blocks was cut: the options its roll line counts are filled
    // with guesses, so that the comparison names the line where the file ends.
    if (i >= zeilen.size() - 1) {
        bool zahl = false;
        const qsizetype gewuerfelt = nach(wurfzeile, skriptzeilen::wurf).toInt(&zahl);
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

Ergebnis<Einstellungen> ausSkript(const QByteArray &bytes, Skriptform *form)
{
    // Every byte is one character and back, so comparing the texts compares the bytes. The
    // file's text is held only while it is taken apart.
    std::optional<Einstellungen> e;
    Skriptform gelesen = Skriptform::Standard;
    {
        // Decoded a piece at a time into room of the text's size: the decoder takes room for
        // several times its input.
        QString text;
        text.reserve(bytes.size());
        constexpr qsizetype stueck = 64 * 1024;
        for (qsizetype ab = 0; ab < bytes.size(); ab += stueck)
            text += windows1252::decode(bytes.sliced(ab, qMin(stueck, bytes.size() - ab)));
        e = zerlegen(text, gelesen);
    }
    if (!e)
        return fehlschlag(
            abgelehnt(QStringLiteral("es mehr als %1 Optionen enthält.").arg(backup::maxOptionen)));
    if (const Ergebnis<void> vergleich = gleicherText(bytes, skripttext(*e, gelesen)); !vergleich)
        return fehlschlag(vergleich.fehler());
    for (const QString *wert : {&e->Befehl, &e->WerbeText, &e->WerbeRunden, &e->AnzeigeModus}) {
        if (wert->size() > backup::hoechstlaenge)
            return fehlschlag(
                abgelehnt(QStringLiteral("es einen Wert mit mehr als %1 Zeichen enthält.")
                              .arg(backup::hoechstlaenge)));
    }
    if (form)
        *form = gelesen;
    return *e;
}

Ergebnis<Einstellungen> ausSkriptdatei(const QString &pfad, Skriptform *form)
{
    try {
        const Ergebnis<QByteArray> datei = sicher::lesen(
            pfad, skriptHoechstgroesse,
            abgelehnt(
                QStringLiteral("es größer als 48 MB (%1 Bytes) ist.").arg(skriptHoechstgroesse)));
        if (!datei)
            return fehlschlag(datei.fehler());
        return ausSkript(*datei, form);
    } catch (const std::bad_alloc &) {
        return fehlschlag(abgelehnt(QStringLiteral("der Arbeitsspeicher dafür nicht reicht.")));
    }
}
