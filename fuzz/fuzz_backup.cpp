// Feeds arbitrary bytes to the backup reader and checks what loading would rely on.
#include "kern/backup.h"
#include "kern/einstellungen.h"
#include "kern/windows1252.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::lesen(bytes);
    // A refused file changes nothing.
    const QList<backup::Aenderung> aenderungen = gelesen ? *gelesen : QList<backup::Aenderung>();
    for (const backup::Aenderung &aenderung : aenderungen) {
        // Values are single lines, and every option ends on an action or on no selection.
        if (aenderung.text.contains(QLatin1Char('\r')) ||
            aenderung.text.contains(QLatin1Char('\n')))
            std::abort();
        for (const qint16 aktion : aenderung.aktionen) {
            if (aktion < -1 || aktion > 26)
                std::abort();
        }
    }
    Einstellungen einstellungen = Einstellungen::startwerte();
    backup::anwenden(einstellungen, aenderungen);
    if (einstellungen.Aktionen.isEmpty())
        std::abort();
    // What was loaded, written again, reads back the same.
    const std::optional<QByteArray> wieder = windows1252::encode(backup::inhalt(einstellungen));
    if (wieder) {
        const Ergebnis<QList<backup::Aenderung>> zweites = backup::lesen(*wieder);
        if (!zweites)
            std::abort();
        Einstellungen nochmal = Einstellungen::startwerte();
        backup::anwenden(nochmal, *zweites);
        if (!(nochmal == einstellungen))
            std::abort();
    }
    return 0;
}
