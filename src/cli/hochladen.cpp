#include "cli/hochladen.h"

#include "kern/begleitdatei.h"
#include "kern/hochladen.h"
#include "kern/vertrauen.h"
#include "kern/ziel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTextStream>

namespace cli
{

namespace
{

// Installed, the helper lies in the program's libexec folder; a cli run from the build folder
// takes the one built beside it. A build without the desktop program has none in the build.
QString helferprogramm()
{
    const QString imBau = QStringLiteral(KNUEXELN_UPLOAD_BAU);
    const QString installiert = QStringLiteral(KNUEXELN_UPLOAD_INSTALLIERT);
    if (imBau.isEmpty())
        return QDir(QCoreApplication::applicationDirPath()).filePath(installiert);
    return begleitdatei(installiert, imBau);
}

void fehlerzeile(const QString &text)
{
    QTextStream(stderr) << "knuexeln-cli: " << text << Qt::endl;
}

std::optional<QString> passwortAusStdin()
{
    QFile eingabe;
    if (!eingabe.open(stdin, QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray zeile = eingabe.readLine();
    if (zeile.isEmpty())
        return std::nullopt;
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return QString::fromUtf8(zeile);
}

// A fetch and an upload in one call share the one password line.
std::optional<QString> passwortLesen(bool ausStdin)
{
    if (!ausStdin) {
        if (!qEnvironmentVariableIsSet(hochladen::passwortVariable))
            return std::nullopt;
        return qEnvironmentVariable(hochladen::passwortVariable);
    }
    static const std::optional<QString> gelesen = passwortAusStdin();
    return gelesen;
}

// Runs auftrag (its password still to come) in the helper; the steps go to aus, the bytes of a
// fetch to geholt.
int vorgangLaufen(const Hochladen &h, hochladen::Auftrag auftrag, QTextStream &aus,
                  std::optional<QByteArray> &geholt)
{
    auftrag.ziel = std::get<Ziel>(Ziel::lesen(h.ziel));
    const std::optional<QString> passwort = passwortLesen(h.passwortStdin);
    if (!passwort) {
        fehlerzeile(QStringLiteral("Auf der Standardeingabe steht kein Passwort."));
        return hochladen::Aufruf;
    }
    auftrag.passwort = *passwort;
    Vertrauen vertrauen;
    auftrag.vertraut =
        h.vertrauen ? h.vertrauen : vertrauen.vertraut(auftrag.ziel.host, auftrag.ziel.port);
    if (auftrag.ziel.art == Ziel::Art::Ftp)
        fehlerzeile(hochladen::klartextWarnung());

    hochladen::Helfervorgang vorgang(helferprogramm(), auftrag);
    QEventLoop schleife;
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
                    angenommen = true;
                    if (!vertrauen.merken(auftrag.ziel.host, auftrag.ziel.port, *h.vertrauen))
                        fehlerzeile(vertrauen.fehler());
                }
                aus << m.anzeige() << Qt::endl;
                break;
            case hochladen::Meldung::Art::Fertig:
                aus << m.anzeige() << Qt::endl;
                break;
            case hochladen::Meldung::Art::Unbekannt:
                fehlerzeile(m.anzeige() + QLatin1Char(' ') +
                            QStringLiteral("Wenn er es ist: --vertrauen %1").arg(m.fingerabdruck));
                break;
            case hochladen::Meldung::Art::Geaendert:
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
    return status == hochladen::Aufruf ? hochladen::Fehlgeschlagen : status;
}

} // namespace

QString hochladenPruefen(const Hochladen &h)
{
    const auto ziel = Ziel::lesen(h.ziel);
    if (const QString *grund = std::get_if<QString>(&ziel))
        return *grund;
    if (h.vertrauen && !Vertrauen::istFingerabdruck(*h.vertrauen))
        return QStringLiteral("--vertrauen braucht einen Fingerabdruck wie SHA256:%1.")
            .arg(QString(43, QLatin1Char('x')));
    if (!h.passwortStdin && !qEnvironmentVariableIsSet(hochladen::passwortVariable))
        return QStringLiteral("Das Passwort fehlt: setze %1 oder gib --passwort-stdin an.")
            .arg(QString::fromLatin1(hochladen::passwortVariable));
    return {};
}

int hochladen(const Hochladen &h, const QByteArray &skript)
{
    hochladen::Auftrag auftrag;
    auftrag.autoexec = h.autoexec;
    auftrag.skript = skript;
    QTextStream aus(stdout);
    std::optional<QByteArray> geholt;
    return vorgangLaufen(h, auftrag, aus, geholt);
}

std::optional<QByteArray> holen(const Hochladen &h, int &status)
{
    hochladen::Auftrag auftrag;
    auftrag.holen = true;
    auftrag.autoexec = false;
    // The script itself may go to standard output: the steps go to standard error.
    QTextStream aus(stderr);
    std::optional<QByteArray> geholt;
    status = vorgangLaufen(h, auftrag, aus, geholt);
    if (status != hochladen::Fertig)
        return std::nullopt;
    if (!geholt) {
        fehlerzeile(hochladen::helferAbgestuerzt());
        status = hochladen::Fehlgeschlagen;
    }
    return geholt;
}

} // namespace cli
