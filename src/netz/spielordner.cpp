/*
 * Builds the path of the EventScripts folder and finds out which part of it is missing, starting
 * at the deepest folder so that the normal case costs one listing. An error means the question
 * could not be answered; a text inside the result means it was, and something is missing.
 */
#include "netz/spielordner.h"

namespace netz
{

QString eventscriptsOrdner(const Ziel &ziel)
{
    return verbinde(ziel.spielordner, QStringLiteral("addons/eventscripts"));
}

Ergebnis<std::optional<QString>> spielordnerPruefen(Transport &transport)
{
    const QString eventscripts = eventscriptsOrdner(transport.ziel());
    const Ergebnis<std::optional<QList<Eintrag>>> es = transport.liste(eventscripts);
    if (!es)
        return fehlschlag(es.fehler());
    if (*es)
        return std::optional<QString>();
    const QString spiel = transport.ziel().spielordner;
    // With an empty game folder the path counts from the login folder, so there is no folder to
    // name and only addons/eventscripts can be reported.
    if (!spiel.isEmpty()) {
        const Ergebnis<std::optional<QList<Eintrag>>> da = transport.liste(spiel);
        if (!da)
            return fehlschlag(da.fehler());
        if (!*da)
            return std::optional(
                QStringLiteral("Den Spielordner %1 gibt es auf dem Server nicht: prüfe ihn (er "
                               "gilt ab dem Ordner, in dem die Anmeldung beginnt).")
                    .arg(spiel));
    }
    return std::optional(
        QStringLiteral("EventScripts ist auf dem Server nicht installiert: %1 fehlt.")
            .arg(eventscripts));
}

} // namespace netz
