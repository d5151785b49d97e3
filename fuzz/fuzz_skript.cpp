// Feeds arbitrary bytes to the script reader and checks what loading a script relies on.
#include "generator/ausskript.h"
#include "generator/skripterstellen.h"
#include "kern/backup.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    Skriptform form = Skriptform::Standard;
    const Ergebnis<Einstellungen> gelesen = ausSkript(bytes, &form);
    if (!gelesen) {
        // Refused: a message of one line for a box or standard error.
        if (gelesen.fehler().contains(QLatin1Char('\r')) ||
            gelesen.fehler().contains(QLatin1Char('\n')))
            std::abort();
        return 0;
    }
    // Accepted: a list the window can hold, single lines within the fields' length, and the very
    // same bytes again from the script of the form that was read.
    const Einstellungen &e = *gelesen;
    if (e.Aktionen.isEmpty() || e.Aktionen.size() > backup::maxOptionen)
        std::abort();
    for (const qint16 aktion : e.Aktionen) {
        if (aktion < -1 || aktion > 26)
            std::abort();
    }
    for (const QString *wert : {&e.Befehl, &e.WerbeText, &e.WerbeRunden, &e.AnzeigeModus}) {
        if (wert->size() > backup::hoechstlaenge || wert->contains(QLatin1Char('\r')) ||
            wert->contains(QLatin1Char('\n')))
            std::abort();
    }
    if (skriptdatei(skripttext(e, form)) != bytes)
        std::abort();
    return 0;
}
