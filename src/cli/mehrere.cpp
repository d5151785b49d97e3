#include "cli/mehrere.h"

#include "kern/sammelvorgang.h"
#include "kern/serverliste.h"
#include "kern/vertrauen.h"
#include "kern/ziel.h"
#include "prozesse/helfervorgang.h"

#include <QEventLoop>
#include <QTextStream>

namespace cli
{

namespace
{

struct Ausgang {
    int status = hochladen::Fehlgeschlagen;
    QString text;
};

// The first line of what the helper said last, and for a fingerprint nobody trusts yet the call
// that trusts it: one server at a time, on purpose.
QString ergebnistext(const hochladen::Meldung &m, const QString &ziel)
{
    const QString erste = m.anzeige().section(QLatin1Char('\n'), 0, 0);
    if (m.art == hochladen::Meldung::Art::Unbekannt)
        return erste + QStringLiteral(" Wenn er es ist: knuexeln-cli --hochladen %1 --vertrauen %2")
                           .arg(ziel, m.fingerabdruck);
    return erste;
}

} // namespace

int mehrereHochladen(const QStringList &ziele, const Verbindungsangaben &h,
                     const QByteArray &skript)
{
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    const Ergebnis<QString> passwort = passwortFuerAlle(h.passwortStdin);
    if (!passwort) {
        fehler << "knuexeln-cli: " << passwort.fehler() << Qt::endl;
        return hochladen::Aufruf;
    }
    QList<Ziel> gelesen;
    for (const QString &ziel : ziele)
        gelesen << *Ziel::lesen(ziel);
    const QList<QList<int>> gruppen = serverliste::gruppieren(gelesen);

    QList<Ausgang> ausgaenge(gruppen.size());
    QList<hochladen::Auftrag> auftraege;
    // The group of each request; a group whose trust cannot be read gets none.
    QList<int> gruppeVon;
    const Vertrauen vertrauen;
    for (int g = 0; g < gruppen.size(); ++g) {
        hochladen::Auftrag a;
        a.ziel = gelesen[gruppen[g].first()];
        a.passwort = *passwort;
        a.autoexec = h.autoexec;
        a.skript = skript;
        const Ergebnis<std::optional<QString>> gemerkt =
            vertrauen.vertraut(a.ziel.host, a.ziel.port);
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
    }

    hochladen::Sammelvorgang sammlung(auftraege, [](const hochladen::Auftrag &a) {
        return new hochladen::Helfervorgang(uploadhelfer(), a);
    });
    QList<std::optional<hochladen::Meldung>> letzte(auftraege.size());
    QObject::connect(&sammlung, &hochladen::Sammelvorgang::gemeldet, &sammlung,
                     [&](int nummer, const hochladen::Meldung &m) {
                         const QString &name = ziele[gruppen[gruppeVon[nummer]].first()];
                         if (m.art == hochladen::Meldung::Art::Schritt)
                             aus << name << ": " << m.anzeige() << Qt::endl;
                         else if (m.art == hochladen::Meldung::Art::Geaendert)
                             fehler << "knuexeln-cli: " << name << ": " << m.anzeige() << Qt::endl;
                         if (m.art != hochladen::Meldung::Art::Schritt &&
                             m.art != hochladen::Meldung::Art::Fortschritt)
                             letzte[nummer] = m;
                     });
    QEventLoop schleife;
    QObject::connect(
        &sammlung, &hochladen::Sammelvorgang::beendet, &sammlung, [&](int nummer, int status) {
            Ausgang &ausgang = ausgaenge[gruppeVon[nummer]];
            ausgang.status = status == hochladen::Aufruf ? hochladen::Fehlgeschlagen : status;
            ausgang.text = letzte[nummer] ? ergebnistext(*letzte[nummer],
                                                         ziele[gruppen[gruppeVon[nummer]].first()])
                                          : hochladen::helferAbgestuerzt();
        });
    QObject::connect(&sammlung, &hochladen::Sammelvorgang::alleBeendet, &schleife,
                     &QEventLoop::quit);
    sammlung.starten();
    schleife.exec();

    QList<QString> zeilen(ziele.size());
    bool alleDa = true;
    bool nurVertrauen = true;
    for (int g = 0; g < gruppen.size(); ++g) {
        const Ausgang &ausgang = ausgaenge[g];
        const bool gut = ausgang.status == hochladen::Fertig;
        alleDa = alleDa && gut;
        nurVertrauen = nurVertrauen && (gut || ausgang.status == hochladen::NichtVertraut);
        for (const int i : gruppen[g]) {
            zeilen[i] =
                QStringLiteral("%1: %2 %3")
                    .arg(ziele[i], gut ? QStringLiteral("✔") : QStringLiteral("✘"), ausgang.text);
            if (i != gruppen[g].first())
                zeilen[i] += QStringLiteral(" (derselbe Ordner wie %1: einmal hochgeladen)")
                                 .arg(ziele[gruppen[g].first()]);
        }
    }
    for (const QString &zeile : std::as_const(zeilen))
        aus << zeile << Qt::endl;
    return alleDa         ? hochladen::Fertig
           : nurVertrauen ? hochladen::NichtVertraut
                          : hochladen::Fehlgeschlagen;
}

} // namespace cli
