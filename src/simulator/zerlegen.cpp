/*
 * Splits console text into words with their positions and tells which words are numbers. Both
 * splitting functions share one scanner that goes left to right once; its flag decides whether ";"
 * and "//" separate or are plain text. One call yields one command, so a caller walks a line by
 * calling again on the rest from weiter on, and the positions then count from the start of that
 * rest.
 */
#include "simulator/zerlegen.h"

namespace simulator
{

namespace
{

bool leer(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool kommentar(QStringView zeile, qsizetype i)
{
    // The length is checked before the second character is read, so a lone "/" at the very end is
    // text.
    return zeile[i] == QLatin1Char('/') && i + 1 < zeile.size() && zeile[i + 1] == QLatin1Char('/');
}

Zerlegung lesen(QStringView zeile, bool ganzeZeile)
{
    Zerlegung z;
    const qsizetype n = zeile.size();
    // Also ends an unquoted word in its middle: "ab;c" gives the word "ab" and weiter 3, but with
    // ganzeZeile false the single word "ab;c".
    const auto trennt = [&](qsizetype i) {
        return ganzeZeile && (zeile[i] == QLatin1Char(';') || kommentar(zeile, i));
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = zeile[i];
        if (leer(c)) {
            ++i;
        } else if (ganzeZeile && kommentar(zeile, i)) {
            break;
        } else if (ganzeZeile && c == QLatin1Char(';')) {
            z.weiter = i + 1;
            break;
        } else if (c == QLatin1Char('"')) {
            // A quoted run ends at its closing quote even without a blank after it: "a b"c gives
            // "a b" at 0 to 5 and then c at 5 to 6. An empty pair of quotes still gives a word,
            // with empty text.
            const qsizetype zu = zeile.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype textende = zu < 0 ? n : zu;
            const qsizetype wortende = zu < 0 ? n : zu + 1;
            z.woerter.append({zeile.sliced(i + 1, textende - i - 1).toString(), i, wortende});
            i = wortende;
        } else {
            const qsizetype anfang = i;
            // Takes at least one character, since the branches above have handled everything that
            // stops this loop; otherwise the outer loop would hang.
            while (i < n && !leer(zeile[i]) && zeile[i] != QLatin1Char('"') && !trennt(i))
                ++i;
            z.woerter.append({zeile.sliced(anfang, i - anfang).toString(), anfang, i});
        }
    }
    // Blanks before a ";" or "//" are included, the separator itself is not.
    z.ende = i;
    return z;
}

} // namespace

Zerlegung zerlegen(QStringView zeile)
{
    return lesen(zeile, true);
}

Zerlegung befehlZerlegen(QStringView befehl)
{
    return lesen(befehl, false);
}

namespace
{

// How many digits stand at text[i] on.
qsizetype ziffern(QStringView text, qsizetype i)
{
    qsizetype n = 0;
    while (i + n < text.size() && text[i + n] >= QLatin1Char('0') &&
           text[i + n] <= QLatin1Char('9'))
        ++n;
    return n;
}

qsizetype vorzeichen(QStringView text)
{
    return !text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) ? 1 : 0;
}

} // namespace

std::optional<double> alsZahl(QStringView text)
{
    // [+-]?(digits(.digits?)?|.digits)
    qsizetype i = vorzeichen(text);
    const qsizetype vorne = ziffern(text, i);
    i += vorne;
    qsizetype hinten = 0;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        hinten = ziffern(text, i + 1);
        i += 1 + hinten;
    }
    // "5." and ".5" pass, while a lone sign or point has no digit on either side and fails.
    if (i != text.size() || (vorne == 0 && hinten == 0))
        return std::nullopt;
    return text.toDouble();
}

std::optional<qint64> alsGanzzahl(QStringView text)
{
    const qsizetype anfang = vorzeichen(text);
    const qsizetype n = ziffern(text, anfang);
    bool ok = false;
    // ok stays false when the form is wrong, and toLongLong() clears it on overflow, so
    // 9223372036854775808 gives no value.
    const qint64 wert = n > 0 && anfang + n == text.size() ? text.toLongLong(&ok) : 0;
    if (!ok)
        return std::nullopt;
    return wert;
}

} // namespace simulator
