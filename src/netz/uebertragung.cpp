/*
 * Runs one job from start to end: starts libcurl, builds a Transport and hands it to the class for
 * the job's Aufgabe. The tasks share one ending, abschliessen, which sends the closing message to
 * melden and gives the status to return. A Transport that is not ready gets an error message
 * instead, and no task starts.
 */
#include "netz/uebertragung.h"

#include "netz/skripthochladen.h"
#include "netz/skriptholen.h"
#include "netz/transport.h"
#include "netz/verbindungstest.h"

namespace netz
{

namespace
{

using hochladen::Meldung;

const QString curlFehlt = QStringLiteral("libcurl lässt sich nicht starten.");

// The job's last line and its status.
int abschliessen(const Ergebnis<QString> &ergebnis, const Transport &transport,
                 const std::function<void(const Meldung &)> &melden)
{
    Meldung m;
    if (ergebnis) {
        m.art = Meldung::Art::Fertig;
        m.text = *ergebnis;
        melden(m);
        return hochladen::Fertig;
    }
    // A refused certificate or key goes ahead of the plain error text, so that the message can
    // carry the fingerprint seen. After a cancel it is reported as Fehler like other failures.
    if (const Echtheit *echtheit = transport.nichtVertraut();
        echtheit && !transport.abgebrochen()) {
        m.fingerabdruck = echtheit->gesehen;
        m.text = QStringLiteral("%1:%2").arg(transport.ziel().host).arg(transport.ziel().port);
        m.schluesselart = echtheit->art;
        // With an identity already trusted, the one seen is a change and alt carries the old one
        // for comparison.
        if (echtheit->vertraut) {
            m.art = Meldung::Art::Geaendert;
            m.alt = *echtheit->vertraut;
        } else {
            m.art = Meldung::Art::Unbekannt;
        }
        melden(m);
        return hochladen::NichtVertraut;
    }
    m.art = Meldung::Art::Fehler;
    m.text = ergebnis.fehler();
    melden(m);
    return hochladen::Fehlgeschlagen;
}

} // namespace

int ausfuehren(const hochladen::Auftrag &auftrag,
               const std::function<void(const hochladen::Meldung &)> &melden,
               const std::function<void(const QByteArray &)> &liefern,
               const std::atomic<bool> &abbruch)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int status = hochladen::Fehlgeschlagen;
    {
        // The inner block destroys the Transport before curl_global_cleanup, which has to come
        // after the last use of libcurl.
        Transport transport(auftrag, melden, abbruch);
        if (!transport.bereit()) {
            Meldung fehlt;
            fehlt.art = Meldung::Art::Fehler;
            fehlt.text = curlFehlt;
            melden(fehlt);
        } else {
            switch (auftrag.aufgabe) {
            case hochladen::Aufgabe::Hochladen:
                status = abschliessen(Skripthochladen(transport, auftrag, melden).ausfuehren(),
                                      transport, melden);
                break;
            case hochladen::Aufgabe::Holen: {
                Skriptholen holen(transport);
                const Ergebnis<QString> r = holen.ausfuehren();
                // After a failed fetch liefern is not called; the caller gets the closing message
                // alone.
                if (r)
                    liefern(holen.skript());
                status = abschliessen(r, transport, melden);
                break;
            }
            case hochladen::Aufgabe::Pruefen:
                status = abschliessen(Verbindungstest(transport).ausfuehren(), transport, melden);
                break;
            }
        }
    }
    curl_global_cleanup();
    return status;
}

} // namespace netz
