/*
 * Loads the script over the server's remote console by running a helper process. The calls build
 * on each other: ladenPruefen() vets address and password source without reading the password,
 * rconPasswort() then takes the password and checks it, and laden() runs the helper with both.
 * laden() blocks in a local event loop until the helper's process object reports its end, and
 * passes that status on as the exit status.
 */
#include "cli/laden.h"

#include "cli/gemeinsam.h"
#include "kern/fernkonsole.h"
#include "kern/hochladen.h"
#include "prozesse/ladevorgang.h"

#include <QEventLoop>
#include <QTextStream>
#include <QUrl>

namespace cli
{

namespace
{

QString helferprogramm()
{
    return helferpfad(QStringLiteral(KNUEXELN_RCON_INSTALLIERT), QStringLiteral(KNUEXELN_RCON_BAU));
}

QString variable()
{
    return QString::fromLatin1(rconPasswortVariable);
}

} // namespace

Ergebnis<void> ladenPruefen(const Ladeangaben &l)
{
    // Never echo an address that carries a password.
    if (!QUrl(l.adresse).password().isEmpty())
        return fehlschlag(QStringLiteral("Das RCON-Passwort gehört nicht in die Adresse: es kommt "
                                         "aus %1 oder mit --rcon-passwort-stdin aus der "
                                         "Standardeingabe.")
                              .arg(variable()));
    if (const Ergebnis<Ladeauftrag> a = Ladeauftrag::ausAdresse(l.adresse); !a)
        return fehlschlag(a.fehler());
    // Only asks whether the variable exists, so one set to an empty text gets past here; its
    // content is judged later, by passwortPruefen() in rconPasswort().
    if (!l.passwortStdin && !qEnvironmentVariableIsSet(rconPasswortVariable))
        return fehlschlag(QStringLiteral("Das RCON-Passwort fehlt: setze %1 oder gib "
                                         "--rcon-passwort-stdin an.")
                              .arg(variable()));
    return {};
}

Ergebnis<QString> rconPasswort(const Ladeangaben &l)
{
    QString passwort;
    if (!l.passwortStdin) {
        passwort = qEnvironmentVariable(rconPasswortVariable);
        qunsetenv(rconPasswortVariable);
    } else {
        const Ergebnis<QString> zeile =
            passwortzeile(QStringLiteral("Auf der Standardeingabe steht kein RCON-Passwort."));
        if (!zeile)
            return zeile;
        passwort = *zeile;
    }
    if (const Ergebnis<void> gut = hochladen::passwortPruefen(passwort); !gut)
        return fehlschlag(gut.fehler());
    return passwort;
}

int laden(const Ladeangaben &l, const QString &passwort)
{
    // Dereferenced without a test: the address must have passed ladenPruefen(), which makes the
    // same ausAdresse() call and turns its failure into a message.
    Ladeauftrag auftrag = *Ladeauftrag::ausAdresse(l.adresse);
    auftrag.passwort = passwort;
    fehlerzeile(Fernkonsole::klartextWarnung());
    Ladevorgang vorgang(helferprogramm(), auftrag);
    QTextStream aus(stdout);
    QEventLoop schleife;
    // Starts as failed, so that only a status reported through beendet can turn the result into
    // success.
    int status = hochladen::Fehlgeschlagen;
    QObject::connect(&vorgang, &hochladen::Vorgang::gemeldet, &vorgang,
                     [&](const hochladen::Meldung &m) {
                         if (m.art == hochladen::Meldung::Art::Fehler)
                             fehlerzeile(m.anzeige());
                         else
                             aus << m.anzeige() << Qt::endl;
                     });
    QObject::connect(&vorgang, &hochladen::Vorgang::beendet, &schleife, [&](int s) {
        status = s;
        schleife.quit();
    });
    schleife.exec();
    return status;
}

QString rconhelfer()
{
    return helferprogramm();
}

} // namespace cli
