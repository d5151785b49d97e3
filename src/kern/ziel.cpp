/*
 * Turns a typed address into a target and back, and checks the fields of a target. lesen() takes
 * the address apart, fills the fields and hands them to pruefen(), so a target from an address
 * meets the same rules as one filled in field by field. adresse() goes the other way and does not
 * check, so call pruefen() first for fields set by hand. The rules keep apart what later becomes
 * host, login and path in requests to the server.
 */
#include "kern/ziel.h"

#include <QRegularExpression>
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
    // Ftps shares 21 with Ftp, because TLS is started on the ordinary control connection.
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

std::optional<std::pair<QString, int>> Ziel::hostUndPort(const QString &text)
{
    // "[::1]:22" fills the first group, "example:22" the second. A bare "::1" matches neither,
    // since an unbracketed host may hold no colon.
    static const QRegularExpression form(
        QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([^:\\[\\]]+)):([0-9]{1,5})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString host = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    // Five digits always fit an int, but 99999 gets through here; pruefen() holds the port to its
    // range.
    return std::pair(host, m.captured(3).toInt());
}

Ergebnis<void> Ziel::pruefen() const
{
    if (host.isEmpty())
        return fehlschlag(QStringLiteral("Der Server fehlt."));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    // An IPv6 address has at least two colons, so the single one in "example:21" must be a port
    // typed into the host field.
    if (host.contains(QLatin1Char(':')) &&
        (host.count(QLatin1Char(':')) < 2 || !ipv6.match(host).hasMatch()))
        return fehlschlag(QStringLiteral("Der Servername „%1“ enthält einen Port: trage nur "
                                         "den Namen ein und den Port in sein Feld.")
                              .arg(host));
    // These characters separate the parts of an address and would move the border between login,
    // host and folder.
    if (!steuerzeichenfrei(host) || host.contains(QLatin1Char('/')) ||
        host.contains(QLatin1Char('@')) || host.contains(QLatin1Char(' ')))
        return fehlschlag(QStringLiteral("Der Servername „%1“ ist ungültig.").arg(host));
    if (port < 1 || port > 65535)
        return fehlschlag(QStringLiteral("Der Port muss zwischen 1 und 65535 liegen."));
    if (benutzer.isEmpty())
        return fehlschlag(QStringLiteral("Der Benutzer fehlt."));
    if (!steuerzeichenfrei(benutzer))
        return fehlschlag(QStringLiteral("Der Benutzername enthält Steuerzeichen."));
    // Only a whole part ".." is refused, as it would climb out of the login folder; "a..b" passes,
    // and so does an empty folder.
    if (!steuerzeichenfrei(spielordner) || spielordner.startsWith(QLatin1Char('/')) ||
        spielordner.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return fehlschlag(QStringLiteral("Der Spielordner muss ein Ordner unterhalb des "
                                         "Anmeldeordners sein, etwa cstrike."));
    return {};
}

Ergebnis<Ziel> Ziel::lesen(const QString &adresse)
{
    // A blank stands for itself in a folder's name, as the user typed it.
    const QUrl url(QString(adresse).replace(QLatin1Char(' '), QStringLiteral("%20")),
                   QUrl::StrictMode);
    const QString art = url.scheme().toLower();
    Ziel ziel;
    if (art == schema(Art::Ftp))
        ziel.art = Art::Ftp;
    else if (art == schema(Art::Ftps))
        ziel.art = Art::Ftps;
    else if (art == schema(Art::Sftp))
        ziel.art = Art::Sftp;
    else
        return fehlschlag(
            QStringLiteral("ZIEL muss mit ftp://, ftps:// oder sftp:// beginnen: %1").arg(adresse));
    // Never echo an address that carries a password.
    if (!url.password().isEmpty())
        return fehlschlag(QStringLiteral("Das Passwort gehört nicht in die Adresse."));
    if (!url.isValid() || url.hasQuery() || url.hasFragment())
        return fehlschlag(QStringLiteral("ZIEL ist keine Adresse der Form %1://BENUTZER@HOST"
                                         "[:PORT]/SPIELORDNER: %2")
                              .arg(art, adresse));
    ziel.host = url.host();
    // An address without a port gets the default of its own scheme, not the 21 the field starts
    // with.
    ziel.port = url.port(standardport(ziel.art));
    ziel.benutzer = url.userName();
    QString pfad = url.path(QUrl::FullyDecoded);
    // Outer slashes go: "//cstrike/" becomes "cstrike". An address with no folder gives "", the
    // login folder, and not the default game folder.
    while (pfad.startsWith(QLatin1Char('/')))
        pfad.remove(0, 1);
    while (pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    ziel.spielordner = pfad;
    if (const Ergebnis<void> gut = ziel.pruefen(); !gut)
        return fehlschlag(gut.fehler());
    return ziel;
}

QString Ziel::adresse() const
{
    QUrl url;
    url.setScheme(schema(art));
    url.setUserName(benutzer);
    url.setHost(host);
    // The default port is left out; lesen() puts it back from the scheme.
    if (port != standardport(art))
        url.setPort(port);
    url.setPath(QLatin1Char('/') + spielordner);
    return url.toString(QUrl::FullyEncoded);
}
