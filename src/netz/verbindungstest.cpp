/*
 * Tests a connection by running the game folder check over the Transport and turning its outcome
 * into one line of text.
 */
#include "netz/verbindungstest.h"

#include "netz/spielordner.h"
#include "netz/stand.h"

namespace netz
{

Ergebnis<QString> Verbindungstest::ausfuehren()
{
    Ergebnis<QString> r = lauf();
    // A cancel also surfaces as a failure, so its own text replaces the failure's.
    if (!r && m_transport.abgebrochen())
        return fehlschlag(abgebrochenText({}));
    return r;
}

Ergebnis<QString> Verbindungstest::lauf()
{
    const Ergebnis<std::optional<QString>> fehlt = spielordnerPruefen(m_transport);
    if (!fehlt)
        return fehlschlag(fehlt.fehler());
    if (*fehlt)
        return fehlschlag(**fehlt);
    return QStringLiteral("Verbindung in Ordnung: %1 gefunden, auf dem Server nichts geändert.")
        .arg(eventscriptsOrdner(m_transport.ziel()));
}

} // namespace netz
