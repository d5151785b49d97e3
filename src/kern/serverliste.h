#pragma once

#include "kern/ergebnis.h"
#include "kern/ziel.h"

#include <QList>
#include <QString>

// A game server the operator keeps by name: where its files lie and the port of its remote
// console. Its password is no member: it lives in the desktop's keyring only.
struct Server {
    QString name;
    Ziel ziel;
    int rconPort = standardRconPort();

    static int standardRconPort() { return 27015; }
    // The keyring entry of its password: the account's, as the upload dialog keeps one, so two
    // entries for one account share the one password that account has.
    QString schluessel() const;
    // The keyring entry of its remote console's password.
    QString rconSchluessel() const;
    // Whether the entry can be used: a name, a target and a remote console's port.
    Ergebnis<void> pruefen() const;
};

// The saved servers, in the upload dialog's settings file beside its own fields.
namespace serverliste
{

QString standardDatei();
// The entries in the order kept; one that no longer makes a server (edited by hand) is left out.
QList<Server> laden(const QString &datei = standardDatei());
// Replaces the kept list with liste; the file's other settings stay. Fails, and keeps the old
// list, when an entry is not usable, two share a name, or the file cannot be written.
Ergebnis<void> speichern(const QList<Server> &liste, const QString &datei = standardDatei());

// What makes two targets the same folder: protocol, host (without case and a final dot), port,
// user and the folder without empty and "." steps.
QString ordnerkennung(const Ziel &ziel);

// The keyring entry of the password of the remote console on host and port: no '@' as in the
// upload's entries, so that the two never name the same one.
QString rconSchluessel(const QString &host, int port);

// Targets that name one folder get one upload: each group is the numbers (in ziele) of the
// targets that share a folder, in their order; the groups in the order of their first target.
QList<QList<int>> gruppieren(const QList<Ziel> &ziele);

} // namespace serverliste
