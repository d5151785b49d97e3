/*
 * Keeps the named game servers in an INI file and builds the keys that identify their passwords
 * and folders. Loading and saving share one settings array and both put entries through
 * Server::pruefen(), but loading drops an entry that fails while saving refuses the whole list
 * before it opens the file. gruppieren() relies on ordnerkennung() to tell which targets mean the
 * same folder.
 */
#include "kern/serverliste.h"

#include "kern/einstellungen.h"

#include <QSet>
#include <QSettings>

namespace
{

// Not "server": the dialog keeps its own target's host under that key.
const QString gruppe = QStringLiteral("serverliste");

// Reverses Ziel::schema() by trying the kinds listed here, so the two cannot drift apart in
// spelling. A new kind must join this list, or laden() skips its entries.
std::optional<Ziel::Art> artAus(const QString &schema)
{
    for (const Ziel::Art art : {Ziel::Art::Ftp, Ziel::Art::Ftps, Ziel::Art::Sftp}) {
        if (Ziel::schema(art) == schema)
            return art;
    }
    return std::nullopt;
}

} // namespace

QString Server::schluessel() const
{
    return QStringLiteral("%1@%2:%3").arg(ziel.benutzer, ziel.host).arg(ziel.port);
}

QString Server::rconSchluessel() const
{
    return serverliste::rconSchluessel(ziel.host, rconPort);
}

// Stops at the first fault. The name is checked first because the later messages begin with it.
Ergebnis<void> Server::pruefen() const
{
    if (name.trimmed().isEmpty())
        return fehlschlag(QStringLiteral("Der Server braucht einen Namen."));
    if (const Ergebnis<void> gut = ziel.pruefen(); !gut)
        return fehlschlag(QStringLiteral("%1: %2").arg(name, gut.fehler()));
    if (rconPort < 1 || rconPort > 65535)
        return fehlschlag(
            QStringLiteral("%1: Der RCON-Port muss zwischen 1 und 65535 liegen.").arg(name));
    return {};
}

namespace serverliste
{

QString standardDatei()
{
    return einstellungsdatei(QStringLiteral("hochladen.conf"));
}

// A missing file or group reads as an array of size 0 and gives an empty list. Entries left out
// here are gone from the file once the result is saved back, since speichern() replaces the whole
// group.
QList<Server> laden(const QString &datei)
{
    QSettings s(datei, QSettings::IniFormat);
    QList<Server> liste;
    const int anzahl = s.beginReadArray(gruppe);
    for (int i = 0; i < anzahl; ++i) {
        s.setArrayIndex(i);
        // The protocol is read first because the default port depends on it.
        const std::optional<Ziel::Art> art =
            artAus(s.value(QStringLiteral("verbindung")).toString());
        if (!art)
            continue;
        Server server;
        server.name = s.value(QStringLiteral("name")).toString();
        server.ziel.art = *art;
        server.ziel.host = s.value(QStringLiteral("host")).toString();
        server.ziel.port = s.value(QStringLiteral("port"), Ziel::standardport(*art)).toInt();
        server.ziel.benutzer = s.value(QStringLiteral("benutzer")).toString();
        server.ziel.spielordner =
            s.value(QStringLiteral("spielordner"), Ziel::standardSpielordner()).toString();
        // The default stands in only for a missing key. Text that is no number becomes 0 in
        // toInt(), and pruefen() then rejects the entry.
        server.rconPort = s.value(QStringLiteral("rconport"), Server::standardRconPort()).toInt();
        if (server.pruefen())
            liste << server;
    }
    s.endArray();
    return liste;
}

Ergebnis<void> speichern(const QList<Server> &liste, const QString &datei)
{
    // All entries are checked before the settings are touched, so a refusal leaves the kept list
    // as it was. Names are compared exactly: "Alpha" and "alpha" count as two.
    QSet<QString> namen;
    for (const Server &server : liste) {
        if (const Ergebnis<void> gut = server.pruefen(); !gut)
            return gut;
        if (namen.contains(server.name))
            return fehlschlag(
                QStringLiteral("Zwei Server heißen „%1“: jeder braucht einen eigenen Namen.")
                    .arg(server.name));
        namen.insert(server.name);
    }
    QSettings s(datei, QSettings::IniFormat);
    // Without this, going from five entries to three would leave the keys of the last two in the
    // file.
    s.remove(gruppe);
    s.beginWriteArray(gruppe, int(liste.size()));
    for (int i = 0; i < liste.size(); ++i) {
        const Server &server = liste[i];
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("name"), server.name);
        s.setValue(QStringLiteral("verbindung"), Ziel::schema(server.ziel.art));
        s.setValue(QStringLiteral("host"), server.ziel.host);
        s.setValue(QStringLiteral("port"), server.ziel.port);
        s.setValue(QStringLiteral("benutzer"), server.ziel.benutzer);
        s.setValue(QStringLiteral("spielordner"), server.ziel.spielordner);
        s.setValue(QStringLiteral("rconport"), server.rconPort);
    }
    s.endArray();
    // QSettings holds changes back, so they are written out now; only then can status() tell of a
    // failed write.
    s.sync();
    if (s.status() != QSettings::NoError)
        return fehlschlag(
            QStringLiteral("Die Serverliste ließ sich nicht in %1 speichern.").arg(datei));
    return {};
}

// For example, host "Example.org." becomes "example.org" and folder "/srv//spiel/./" becomes
// "srv/spiel". User and folder keep their case, and a ".." step is not resolved.
QString ordnerkennung(const Ziel &ziel)
{
    QString host = ziel.host.toLower();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    QStringList schritte = ziel.spielordner.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    schritte.removeAll(QStringLiteral("."));
    // Each part stands for itself: no separator of the joined text can come from a part.
    return QStringList{Ziel::schema(ziel.art), host, QString::number(ziel.port), ziel.benutzer,
                       schritte.join(QLatin1Char('/'))}
        .join(QChar(0));
}

QString rconSchluessel(const QString &host, int port)
{
    return QStringLiteral("rcon:%1:%2").arg(host).arg(port);
}

// Targets naming folders A, B, A give the groups {0, 2} and {1}. gesehen maps a folder's key to
// its group's position, which stays valid while gruppen grows.
QList<QList<int>> gruppieren(const QList<Ziel> &ziele)
{
    QList<QList<int>> gruppen;
    QHash<QString, qsizetype> gesehen;
    for (int i = 0; i < ziele.size(); ++i) {
        const QString kennung = ordnerkennung(ziele[i]);
        if (const auto da = gesehen.constFind(kennung); da != gesehen.cend()) {
            gruppen[*da] << i;
            continue;
        }
        // The size before the append is the position the new group is about to get, so this must
        // come before the next line.
        gesehen.insert(kennung, gruppen.size());
        gruppen << QList<int>{i};
    }
    return gruppen;
}

} // namespace serverliste
