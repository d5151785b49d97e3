/*
 * Uploads one script to many targets at once and turns the outcome into one line per target and
 * one exit status. Targets are first grouped by shared folder, each group whose trust record can
 * be read becomes one upload request, and each console of that group becomes a load hung on the
 * request. Three numberings therefore run side by side: target, group and request, with gruppeVon
 * and ladezielVon leading from a request back to the other two. The signals of the Sammelvorgang
 * fill the result lists while a local event loop waits, and the summary is built only after that
 * loop ends.
 */
#include "cli/mehrere.h"

#include "cli/laden.h"
#include "kern/fernkonsole.h"
#include "kern/sammelvorgang.h"
#include "kern/serverliste.h"
#include "kern/vertrauen.h"
#include "kern/ziel.h"
#include "prozesse/helfervorgang.h"
#include "prozesse/ladevorgang.h"

#include <QEventLoop>
#include <QTextStream>

namespace cli
{

namespace
{

// The default status matters: a group that never gets a request keeps it and so counts as failed
// in the summary, with only its text filled in.
struct Ausgang {
    int status = hochladen::Fehlgeschlagen;
    QString text;
};

QString ersteZeile(const std::optional<hochladen::Meldung> &m)
{
    // Without a message there is nothing to quote, so the text for a crashed helper stands in.
    return m ? m->anzeige().section(QLatin1Char('\n'), 0, 0) : hochladen::helferAbgestuerzt();
}

// The first line of what the helper said last, and for a fingerprint nobody trusts yet the call
// that trusts it: one server at a time, on purpose.
QString ergebnistext(const hochladen::Meldung &m, const QString &ziel)
{
    // The section from 0 to 0 is the text before the first line feed, or the whole text when there
    // is none.
    const QString erste = m.anzeige().section(QLatin1Char('\n'), 0, 0);
    if (m.art == hochladen::Meldung::Art::Unbekannt)
        return erste + QStringLiteral(" Wenn er es ist: knuexeln-cli --hochladen %1 --vertrauen %2")
                           .arg(ziel, m.fingerabdruck);
    return erste;
}

} // namespace

// Every target must be one that Ziel::lesen accepts, and every address in ladungen one that
// Ladeauftrag::ausAdresse accepts, as both results are dereferenced directly.
int mehrereHochladen(const QStringList &ziele, const QList<std::optional<QString>> &ladungen,
                     const Verbindungsangaben &h, const QByteArray &skript,
                     const QString &rconPasswort)
{
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    // Read once, before any request exists, so an unreadable password ends the call with nothing
    // uploaded.
    const Ergebnis<QString> passwort = passwortFuerAlle(h.passwortStdin);
    if (!passwort) {
        fehler << "knuexeln-cli: " << passwort.fehler() << Qt::endl;
        return hochladen::Aufruf;
    }
    QList<Ziel> gelesen;
    for (const QString &ziel : ziele)
        gelesen << *Ziel::lesen(ziel);
    // The groups hold indices into gelesen, which has the order of ziele, so the same index serves
    // both lists. The first index of a group stands for the whole group in messages and in the
    // request.
    const QList<QList<int>> gruppen = serverliste::gruppieren(gelesen);

    QList<Ausgang> ausgaenge(gruppen.size());
    QList<hochladen::Auftrag> auftraege;
    // The group of each request; a group whose trust cannot be read gets none.
    QList<int> gruppeVon;
    // Each request's loads, and the target of each load.
    QList<QList<Ladeauftrag>> ladeauftraege;
    // Leads from a load back to its target: if group 0 holds targets 0 and 2 and only target 2 has
    // a console, ladezielVon[0] is {2}, and load 0 of request 0 belongs to target 2.
    QList<QList<int>> ladezielVon;
    const Vertrauen vertrauen;
    for (int g = 0; g < gruppen.size(); ++g) {
        hochladen::Auftrag a;
        a.ziel = gelesen[gruppen[g].first()];
        a.passwort = *passwort;
        a.autoexec = h.autoexec;
        a.skript = skript;
        const Ergebnis<std::optional<QString>> gemerkt =
            vertrauen.vertraut(a.ziel.host, a.ziel.port);
        // Leaving before anything is appended keeps the four request lists in step, but request
        // numbers then fall behind group numbers: if group 1 of three fails here, gruppeVon is {0,
        // 2} and request 1 is group 2.
        if (!gemerkt) {
            ausgaenge[g].text = gemerkt.fehler();
            continue;
        }
        a.vertraut = *gemerkt;
        if (a.ziel.art == Ziel::Art::Ftp)
            fehler << "knuexeln-cli: " << ziele[gruppen[g].first()] << ": "
                   << hochladen::klartextWarnung() << Qt::endl;
        auftraege << a;
        gruppeVon << g;
        QList<Ladeauftrag> laden;
        QList<int> ladeziele;
        for (const int i : gruppen[g]) {
            // value() gives an empty optional beyond the end, so ladungen may be shorter than
            // ziele.
            if (!ladungen.value(i))
                continue;
            Ladeauftrag l = *Ladeauftrag::ausAdresse(*ladungen[i]);
            l.passwort = rconPasswort;
            laden << l;
            ladeziele << i;
            fehler << "knuexeln-cli: " << ziele[i] << ": " << Fernkonsole::klartextWarnung()
                   << Qt::endl;
        }
        // Appended even when empty, since both lists are looked up by request number.
        ladeauftraege << laden;
        ladezielVon << ladeziele;
    }

    hochladen::Sammelvorgang sammlung(auftraege, [](const hochladen::Auftrag &a) {
        return new hochladen::Helfervorgang(uploadhelfer(), a);
    });
    sammlung.danachLaden(ladeauftraege,
                         [](const Ladeauftrag &l) { return new Ladevorgang(rconhelfer(), l); });
    // Indexed by request, whereas the two lists below are indexed by target. The slots capture all
    // of them by reference and write to them while the event loop runs.
    QList<std::optional<hochladen::Meldung>> letzte(auftraege.size());
    // Each target's load: nothing while none ran, else its status and last line.
    QList<std::optional<Ausgang>> geladen(ziele.size());
    QList<std::optional<hochladen::Meldung>> letzteLadung(ziele.size());
    QObject::connect(&sammlung, &hochladen::Sammelvorgang::gemeldet, &sammlung,
                     [&](int nummer, const hochladen::Meldung &m) {
                         const QString &name = ziele[gruppen[gruppeVon[nummer]].first()];
                         if (m.art == hochladen::Meldung::Art::Schritt)
                             aus << name << ": " << m.anzeige() << Qt::endl;
                         else if (m.art == hochladen::Meldung::Art::Geaendert)
                             fehler << "knuexeln-cli: " << name << ": " << m.anzeige() << Qt::endl;
                         // Steps and progress are passed over so that a late one cannot replace
                         // the message that explains the result.
                         if (m.art != hochladen::Meldung::Art::Schritt &&
                             m.art != hochladen::Meldung::Art::Fortschritt)
                             letzte[nummer] = m;
                     });
    QObject::connect(&sammlung, &hochladen::Sammelvorgang::ladungGemeldet, &sammlung,
                     [&](int nummer, int ladung, const hochladen::Meldung &m) {
                         const int i = ladezielVon[nummer][ladung];
                         if (m.art == hochladen::Meldung::Art::Fehler)
                             fehler << "knuexeln-cli: " << ziele[i] << ": " << m.anzeige()
                                    << Qt::endl;
                         else
                             aus << ziele[i] << ": " << m.anzeige() << Qt::endl;
                         if (m.art != hochladen::Meldung::Art::Schritt)
                             letzteLadung[i] = m;
                     });
    QObject::connect(&sammlung, &hochladen::Sammelvorgang::ladungBeendet, &sammlung,
                     [&](int nummer, int ladung, int status) {
                         const int i = ladezielVon[nummer][ladung];
                         // The text is fixed at this moment, so a load's messages must arrive
                         // before its end is signalled.
                         geladen[i] = Ausgang{status, ersteZeile(letzteLadung[i])};
                     });
    QEventLoop schleife;
    QObject::connect(
        &sammlung, &hochladen::Sammelvorgang::beendet, &sammlung, [&](int nummer, int status) {
            Ausgang &ausgang = ausgaenge[gruppeVon[nummer]];
            // Aufruf is what this function returns for its own unreadable password; a helper that
            // ends with it is booked as an ordinary failure of its server.
            ausgang.status = status == hochladen::Aufruf ? hochladen::Fehlgeschlagen : status;
            ausgang.text = letzte[nummer] ? ergebnistext(*letzte[nummer],
                                                         ziele[gruppen[gruppeVon[nummer]].first()])
                                          : hochladen::helferAbgestuerzt();
        });
    QObject::connect(&sammlung, &hochladen::Sammelvorgang::alleBeendet, &schleife,
                     &QEventLoop::quit);
    // Started only once every slot is connected, as a signal sent earlier would be lost.
    sammlung.starten();
    schleife.exec();

    QList<QString> zeilen(ziele.size());
    bool alleDa = true;
    bool nurVertrauen = true;
    for (int g = 0; g < gruppen.size(); ++g) {
        const Ausgang &ausgang = ausgaenge[g];
        const bool oben = ausgang.status == hochladen::Fertig;
        // Turns false for good at the first upload that failed for a reason other than missing
        // trust.
        nurVertrauen = nurVertrauen && (oben || ausgang.status == hochladen::NichtVertraut);
        for (const int i : gruppen[g]) {
            // A copy for each target, so that the notes added below do not spread to the rest of
            // the group.
            QString text = ausgang.text;
            if (i != gruppen[g].first())
                text += QStringLiteral(" (derselbe Ordner wie %1: einmal hochgeladen)")
                            .arg(ziele[gruppen[g].first()]);
            bool gut = oben;
            if (ladungen.value(i)) {
                // An empty entry means no end of the load was reported, which counts as not
                // loaded.
                const bool laeuft = geladen[i] && geladen[i]->status == hochladen::Fertig;
                if (!oben)
                    text += QLatin1Char(' ') + hochladen::ohneHochladenNichtGeladen();
                else if (laeuft)
                    text +=
                        QStringLiteral(" Geladen über %1: %2").arg(*ladungen[i], geladen[i]->text);
                else
                    text += QStringLiteral(" Nicht geladen über %1: %2")
                                .arg(*ladungen[i], geladen[i] ? geladen[i]->text
                                                              : hochladen::helferAbgestuerzt());
                gut = oben && laeuft;
                // A load counts against this only if the upload succeeded. After an untrusted
                // upload the missing load is a consequence and the result can still be
                // NichtVertraut; after a good upload a failed load makes it Fehlgeschlagen.
                nurVertrauen = nurVertrauen && (!oben || laeuft);
            }
            alleDa = alleDa && gut;
            zeilen[i] = QStringLiteral("%1: %2 %3")
                            .arg(ziele[i], gut ? QStringLiteral("✔") : QStringLiteral("✘"), text);
        }
    }
    for (const QString &zeile : std::as_const(zeilen))
        aus << zeile << Qt::endl;
    // alleDa has to be asked first, since nurVertrauen is also still true when everything
    // succeeded.
    return alleDa         ? hochladen::Fertig
           : nurVertrauen ? hochladen::NichtVertraut
                          : hochladen::Fehlgeschlagen;
}

} // namespace cli
