#include "kern/ziel.h"

#include "kern/hochladen.h"

#include <QUrl>

namespace
{

// Control characters would end an FTP command early and start another.
bool steuerzeichenfrei(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

} // namespace

int Ziel::standardport(Art art)
{
    return art == Art::Sftp ? 22 : 21;
}

QString Ziel::standardSpielordner()
{
    return QStringLiteral("cstrike");
}

QString Ziel::schema(Art art)
{
    switch (art) {
    case Art::Ftp:
        return QStringLiteral("ftp");
    case Art::Ftps:
        return QStringLiteral("ftps");
    case Art::Sftp:
        break;
    }
    return QStringLiteral("sftp");
}

QString Ziel::fehler() const
{
    if (host.isEmpty())
        return QStringLiteral("Der Server fehlt.");
    if (!steuerzeichenfrei(host) || host.contains(QLatin1Char('/')) ||
        host.contains(QLatin1Char('@')) || host.contains(QLatin1Char(' ')))
        return QStringLiteral("Der Servername „%1“ ist ungültig.").arg(host);
    if (port < 1 || port > 65535)
        return QStringLiteral("Der Port muss zwischen 1 und 65535 liegen.");
    if (benutzer.isEmpty())
        return QStringLiteral("Der Benutzer fehlt.");
    if (!steuerzeichenfrei(benutzer))
        return QStringLiteral("Der Benutzername enthält Steuerzeichen.");
    if (!steuerzeichenfrei(spielordner) || spielordner.startsWith(QLatin1Char('/')) ||
        spielordner.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QStringLiteral("Der Spielordner muss ein Ordner unterhalb des Anmeldeordners "
                              "sein, etwa cstrike.");
    return {};
}

std::variant<Ziel, QString> Ziel::lesen(const QString &adresse)
{
    const QUrl url(adresse, QUrl::StrictMode);
    const QString art = url.scheme().toLower();
    Ziel ziel;
    if (art == schema(Art::Ftp))
        ziel.art = Art::Ftp;
    else if (art == schema(Art::Ftps))
        ziel.art = Art::Ftps;
    else if (art == schema(Art::Sftp))
        ziel.art = Art::Sftp;
    else
        return QStringLiteral("ZIEL muss mit ftp://, ftps:// oder sftp:// beginnen: %1")
            .arg(adresse);
    // Never echo an address that carries a password.
    if (!url.password().isEmpty())
        return QStringLiteral("Das Passwort gehört nicht in ZIEL: es kommt aus %1 oder mit "
                              "--passwort-stdin aus der Standardeingabe.")
            .arg(QString::fromLatin1(hochladen::passwortVariable));
    if (!url.isValid() || url.hasQuery() || url.hasFragment())
        return QStringLiteral("ZIEL ist keine Adresse der Form %1://BENUTZER@HOST[:PORT]/"
                              "SPIELORDNER: %2")
            .arg(art, adresse);
    ziel.host = url.host();
    ziel.port = url.port(standardport(ziel.art));
    ziel.benutzer = url.userName();
    QString pfad = url.path();
    while (pfad.startsWith(QLatin1Char('/')))
        pfad.remove(0, 1);
    while (pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    ziel.spielordner = pfad;
    if (const QString grund = ziel.fehler(); !grund.isEmpty())
        return grund;
    return ziel;
}

QString Ziel::adresse() const
{
    QUrl url;
    url.setScheme(schema(art));
    url.setUserName(benutzer);
    url.setHost(host);
    if (port != standardport(art))
        url.setPort(port);
    url.setPath(QLatin1Char('/') + spielordner);
    return url.toString(QUrl::FullyEncoded);
}
