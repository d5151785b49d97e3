// Feeds arbitrary bytes to the version file reader and checks its outcome against the comparison.
#include "kern/versionslesen.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const QByteArray &zeile : versionslesen::zeilen(bytes)) {
        if (zeile.contains('\r') || zeile.contains('\n'))
            std::abort();
    }
    const versionslesen::Auswertung ergebnis =
        versionslesen::auswerten(bytes, QStringLiteral("1.2"));
    if (ergebnis.ende == versionslesen::Auswertung::Ende::KeinUpdate &&
        ergebnis.neuesteversion.isNull())
        std::abort();
    // Greater is a strict order: never both ways, never a version greater than itself.
    if (bytes.size() < 64) {
        const QByteArrayView a(bytes.constData(), bytes.size() / 2);
        const QByteArrayView b(bytes.constData() + bytes.size() / 2,
                               bytes.size() - bytes.size() / 2);
        if ((versionslesen::istNeuer(a, b) && versionslesen::istNeuer(b, a)) ||
            versionslesen::istNeuer(a, a))
            std::abort();
    }
    return 0;
}
