/*
 * Finds out from the raw bytes of a version file whether it names a version newer than the
 * program's own. auswerten takes the lines from zeilen, passes over those without the marker, and
 * lets istNeuer compare the bytes behind it; decoding to text serves the result alone. Nothing is
 * kept between calls.
 */
#include "kern/versionslesen.h"

#include "kern/windows1252.h"

#include <algorithm>

namespace versionslesen
{

namespace
{
constexpr QByteArrayView marker("[Neueste_Version]");
}

QList<QByteArray> zeilen(const QByteArray &inhalt)
{
    QList<QByteArray> ergebnis;
    qsizetype anfang = 0;
    const qsizetype n = inhalt.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = inhalt.at(i);
        if (c != '\r' && c != '\n')
            continue;
        ergebnis.append(inhalt.mid(anfang, i - anfang));
        // Steps over the LF of a CR LF, so that "a\r\nb" gives "a" and "b" with no empty line
        // between.
        if (c == '\r' && i + 1 < n && inhalt.at(i + 1) == '\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        ergebnis.append(inhalt.mid(anfang));
    return ergebnis;
}

bool istNeuer(QByteArrayView neueste, QByteArrayView diese)
{
    // Unsigned, so that codes from 128 up rank above the ASCII ones.
    const auto kleiner = [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    };
    // diese stands first because the question is whether it sorts before neueste: equal texts give
    // false, and so does "1.10" against "1.9", as '1' ranks below '9'.
    return std::lexicographical_compare(diese.begin(), diese.end(), neueste.begin(), neueste.end(),
                                        kleiner);
}

Auswertung auswerten(const QByteArray &inhalt, const QString &dieseversion)
{
    // The program's own version is plain ASCII; the file's lines are compared in its code page.
    const QByteArray diese = windows1252::encode(dieseversion).value_or(dieseversion.toUtf8());
    Auswertung ergebnis;
    for (const QByteArray &zeile : zeilen(inhalt)) {
        if (!zeile.startsWith(marker))
            continue;
        const QByteArray version = zeile.mid(marker.size());
        ergebnis.neuesteversion = windows1252::decode(version);
        if (!istNeuer(version, diese)) {
            ergebnis.ende = Auswertung::Ende::KeinUpdate;
            return ergebnis;
        }
        ergebnis.neuere = ergebnis.neuesteversion;
    }
    return ergebnis;
}

} // namespace versionslesen
