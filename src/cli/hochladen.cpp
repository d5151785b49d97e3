/*
 * Carries out uploads and fetches for the command line by running a helper program and turning its
 * messages into terminal lines and an exit status. hochladenPruefen checks the connection details
 * first; hochladen and holen rely on that and each fill an order, which vorgangLaufen completes
 * with target, password and trusted fingerprint. It then waits in a local event loop until the
 * helper has ended, so both calls block. A password from standard input is read once and shared by
 * all later calls in the process.
 */
#include "cli/hochladen.h"

#include "cli/gemeinsam.h"
#include "kern/hochladen.h"
#include "kern/vertrauen.h"
#include "kern/ziel.h"
#include "prozesse/helfervorgang.h"

#include <QEventLoop>
#include <QTextStream>
#include <QUrl>

namespace cli
{

namespace
{

QString helferprogramm()
{
    return helferpfad(QStringLiteral(KNUEXELN_UPLOAD_INSTALLIERT),
                      QStringLiteral(KNUEXELN_UPLOAD_BAU));
}

// Checks the line as it is read, because hochladenPruefen cannot look at standard input without
// using the line up.
Ergebnis<QString> passwortAusStdin()
{
    const Ergebnis<QString> passwort =
        passwortzeile(QStringLiteral("Auf der Standardeingabe steht kein Passwort."));
    if (!passwort)
        return passwort;
    if (const Ergebnis<void> gut = hochladen::passwortPruefen(*passwort); !gut)
        return fehlschlag(gut.fehler());
    return passwort;
}

// A fetch and an upload in one call share the one password line.
Ergebnis<QString> passwortLesen(bool ausStdin)
{
    if (!ausStdin)
        return qEnvironmentVariable(hochladen::passwortVariable);
    // The static keeps the first outcome, a failure included: a second call gets the same password
    // or the same error instead of waiting for another line. The environment variable is read
    // afresh on each call.
    static const Ergebnis<QString> gelesen = passwortAusStdin();
    return gelesen;
}

// Runs auftrag (its password still to come) in the helper; the steps go to aus, the bytes of a
// fetch to geholt.
int vorgangLaufen(const Verbindungsangaben &h, hochladen::Auftrag auftrag, QTextStream &aus,
                  std::optional<QByteArray> &geholt)
{
    // Dereferenced unchecked: h must have passed hochladenPruefen, which refuses a target that
    // Ziel::lesen cannot read.
    auftrag.ziel = *Ziel::lesen(h.ziel);
    const Ergebnis<QString> passwort = passwortLesen(h.passwortStdin);
    if (!passwort) {
        fehlerzeile(passwort.fehler());
        return hochladen::Aufruf;
    }
    auftrag.passwort = *passwort;
    Vertrauen vertrauen;
    const Ergebnis<std::optional<QString>> gemerkt =
        vertrauen.vertraut(auftrag.ziel.host, auftrag.ziel.port);
    // An unreadable trust store ends the call even when --vertrauen gives a fingerprint, since
    // that one is to be stored there later.
    if (!gemerkt) {
        fehlerzeile(gemerkt.fehler());
        return hochladen::Fehlgeschlagen;
    }
    // A fingerprint from the command line takes precedence over the remembered one, for this call
    // and, once a step is reported, for later ones.
    auftrag.vertraut = h.vertrauen ? h.vertrauen : *gemerkt;
    if (auftrag.ziel.art == Ziel::Art::Ftp)
        fehlerzeile(hochladen::klartextWarnung());

    hochladen::Helfervorgang vorgang(helferprogramm(), auftrag);
    QEventLoop schleife;
    // Counts as failed until beendet delivers the helper's own status.
    int status = hochladen::Fehlgeschlagen;
    bool angenommen = false;
    QObject::connect(&vorgang, &hochladen::Vorgang::geholt, &vorgang,
                     [&](const QByteArray &skript) { geholt = skript; });
    QObject::connect(
        &vorgang, &hochladen::Vorgang::gemeldet, &vorgang, [&](const hochladen::Meldung &m) {
            switch (m.art) {
            case hochladen::Meldung::Art::Schritt:
                // Past the login, the server showed the fingerprint it was given.
                if (h.vertrauen && !angenommen) {
                    // Set before storing, so that only the first step stores the fingerprint; if
                    // storing fails, that is reported once and the transfer goes on.
                    angenommen = true;
                    if (const Ergebnis<void> neu =
                            vertrauen.merken(auftrag.ziel.host, auftrag.ziel.port, *h.vertrauen);
                        !neu)
                        fehlerzeile(neu.fehler());
                }
                aus << m.anzeige() << Qt::endl;
                break;
            case hochladen::Meldung::Art::Fertig:
                aus << m.anzeige() << Qt::endl;
                break;
            case hochladen::Meldung::Art::Fortschritt:
                break;
            // Only tells the user which fingerprint to confirm; nothing is stored, and trusting it
            // takes a new call with --vertrauen.
            case hochladen::Meldung::Art::Unbekannt:
                fehlerzeile(m.anzeige() + QLatin1Char(' ') +
                            QStringLiteral("Wenn er es ist: --vertrauen %1").arg(m.fingerabdruck));
                break;
            case hochladen::Meldung::Art::Geaendert:
                // Here the server's fingerprint differs from the one just given, not from a
                // remembered one, so the message names both and offers no new --vertrauen.
                if (h.vertrauen) {
                    fehlerzeile(hochladen::fingerabdruckFremd(m.text, *h.vertrauen, m.fingerabdruck,
                                                              m.schluesselart));
                    break;
                }
                // Replacing the trusted one is a call of its own, on purpose.
                fehlerzeile(m.anzeige() + QLatin1Char(' ') +
                            QStringLiteral("Erst wenn er den neuen bestätigt: --vertrauen %1")
                                .arg(m.fingerabdruck));
                break;
            case hochladen::Meldung::Art::Fehler:
                fehlerzeile(m.anzeige());
                break;
            }
        });
    QObject::connect(&vorgang, &hochladen::Vorgang::beendet, &schleife, [&](int s) {
        status = s;
        schleife.quit();
    });
    schleife.exec();
    // The user's call has been checked by now, so a helper that ends with Aufruf counts as a
    // failed transfer. Callers get Aufruf only when the password could not be had.
    return status == hochladen::Aufruf ? hochladen::Fehlgeschlagen : status;
}

} // namespace

Ergebnis<void> hochladenPruefen(const Verbindungsangaben &h)
{
    const QString variable = QString::fromLatin1(hochladen::passwortVariable);
    // Never echo an address that carries a password.
    if (!QUrl(h.ziel).password().isEmpty())
        return fehlschlag(QStringLiteral("Das Passwort gehört nicht in ZIEL: es kommt aus %1 oder "
                                         "mit --passwort-stdin aus der Standardeingabe.")
                              .arg(variable));
    const Ergebnis<Ziel> ziel = Ziel::lesen(h.ziel);
    if (!ziel)
        return fehlschlag(ziel.fehler());
    // The sample has 43 characters after the prefix because a SHA-256 digest is 32 bytes: 256 bits
    // at 6 per Base64 character make 42.67, rounded up to 43 without padding.
    if (h.vertrauen && !Vertrauen::istFingerabdruck(*h.vertrauen))
        return fehlschlag(QStringLiteral("--vertrauen braucht einen Fingerabdruck wie SHA256:%1.")
                              .arg(QString(43, QLatin1Char('x'))));
    if (h.vertrauen && ziel->art == Ziel::Art::Ftp)
        return fehlschlag(QStringLiteral("--vertrauen gilt nur für ftps:// und sftp://: bei FTP "
                                         "gibt es kein Zertifikat und keinen Schlüssel zu "
                                         "prüfen."));
    // Asks whether the variable is set, not whether it holds text: an empty one gets past here and
    // is judged by passwortPruefen below.
    if (!h.passwortStdin && !qEnvironmentVariableIsSet(hochladen::passwortVariable))
        return fehlschlag(QStringLiteral("Das Passwort fehlt: setze %1 oder gib --passwort-stdin "
                                         "an.")
                              .arg(variable));
    if (!h.passwortStdin) {
        if (const Ergebnis<void> gut =
                hochladen::passwortPruefen(qEnvironmentVariable(hochladen::passwortVariable));
            !gut)
            return fehlschlag(QStringLiteral("%1: %2").arg(variable, gut.fehler()));
    }
    return {};
}

int hochladen(const Verbindungsangaben &h, const QByteArray &skript)
{
    hochladen::Auftrag auftrag;
    auftrag.autoexec = h.autoexec;
    auftrag.skript = skript;
    QTextStream aus(stdout);
    std::optional<QByteArray> geholt;
    return vorgangLaufen(h, auftrag, aus, geholt);
}

// Returns the script only with status Fertig; with any other status the result is empty, even if
// bytes had arrived.
std::optional<QByteArray> holen(const Verbindungsangaben &h, int &status)
{
    hochladen::Auftrag auftrag;
    auftrag.aufgabe = hochladen::Aufgabe::Holen;
    auftrag.autoexec = false;
    // The script itself may go to standard output: the steps go to standard error.
    QTextStream aus(stderr);
    std::optional<QByteArray> geholt;
    status = vorgangLaufen(h, auftrag, aus, geholt);
    if (status != hochladen::Fertig)
        return std::nullopt;
    // The helper reported success but delivered no script: the status is changed too, so that an
    // empty result does not go with Fertig.
    if (!geholt) {
        fehlerzeile(hochladen::helferAbgestuerzt());
        status = hochladen::Fehlgeschlagen;
    }
    return geholt;
}

} // namespace cli

namespace cli
{

// Gives other parts of the cli the same single read of standard input; reading the line themselves
// would leave none for the transfer.
Ergebnis<QString> passwortFuerAlle(bool ausStdin)
{
    return passwortLesen(ausStdin);
}

QString uploadhelfer()
{
    return helferprogramm();
}

} // namespace cli
