/*
 * Downloads one script file into memory and, when the read yields nothing, lists folders to find
 * out which cause to report. ausfuehren() wraps lauf() so that a cancel gets the same closing line
 * wherever it struck. The bytes are stored only on success, so a failed run leaves skript() as it
 * was.
 */
#include "netz/skriptholen.h"

#include "netz/spielordner.h"
#include "netz/stand.h"

#include "kern/skriptdatei.h"

namespace netz
{

Ergebnis<QString> Skriptholen::ausfuehren()
{
    Ergebnis<QString> r = lauf();
    // A cancel can surface as whatever error the interrupted call returned, so this text replaces
    // it. The empty list makes it say that the server's files are unchanged. A fetch that
    // succeeded stays a success.
    if (!r && m_transport.abgebrochen())
        return fehlschlag(abgebrochenText({}));
    return r;
}

Ergebnis<QString> Skriptholen::lauf()
{
    const QString ordner =
        verbinde(eventscriptsOrdner(m_transport.ziel()), QStringLiteral("knuexeln"));
    const QString datei = verbinde(ordner, skriptdateiname());
    const Ergebnis<std::optional<QByteArray>> skript = m_transport.lesen(
        datei, hochladen::hoechstGeholt,
        QStringLiteral("%1 ist größer als %2 Bytes: das ist kein Skript des Knüxeln-Makers.")
            .arg(datei)
            .arg(hochladen::hoechstGeholt));
    if (!skript)
        return fehlschlag(skript.fehler());
    if (!*skript) {
        // Missing, or not ours to read: the listing tells which.
        const Ergebnis<std::optional<QList<Eintrag>>> namen = m_transport.liste(ordner);
        if (!namen)
            return fehlschlag(namen.fehler());
        if (!*namen) {
            const Ergebnis<std::optional<QString>> fehlt = spielordnerPruefen(m_transport);
            if (!fehlt)
                return fehlschlag(fehlt.fehler());
            if (*fehlt)
                return fehlschlag(**fehlt);
        }
        // No folder and no such name in the folder end in the same line. A name that is listed but
        // gave no bytes is left for the permission message below.
        if (!*namen || finden(**namen, skriptdateiname()) == nullptr)
            return fehlschlag(
                QStringLiteral("Auf dem Server liegt noch kein Skript: %1 fehlt.").arg(datei));
        return fehlschlag(QStringLiteral("Keine Berechtigung für %1: %2 braucht dort Leserechte.")
                              .arg(datei, m_transport.ziel().benutzer));
    }
    m_skript = **skript;
    return QStringLiteral("%1 geholt (%2 Bytes).").arg(datei).arg(m_skript.size());
}

} // namespace netz
