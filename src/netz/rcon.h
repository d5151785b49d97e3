#pragma once

#include "kern/ergebnis.h"
#include "kern/fernkonsole.h"
#include "kern/hochladen.h"

#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <atomic>
#include <chrono>
#include <functional>

namespace netz
{

// How long a server may stay silent, while connecting or answering, before it counts as gone.
constexpr std::chrono::milliseconds rconStille = std::chrono::seconds(10);

// A connection to a game server's remote console (RCON): one login, then commands one after
// another. Every wait ends: after stille without a byte from the server, at a cut connection,
// or soon after abbruch is set.
class Konsolenverbindung
{
public:
    explicit Konsolenverbindung(const std::atomic<bool> &abbruch,
                                std::chrono::milliseconds stille = rconStille);

    // Connects to host:port and logs in with passwort. One attempt: servers ban an address after
    // a few refused passwords, so a refused one is never sent again.
    Ergebnis<void> anmelden(const QString &host, quint16 port, const QByteArray &passwort);
    // The server's whole answer to befehl.
    Ergebnis<QByteArray> ausfuehren(const QByteArray &befehl);

private:
    // Reads until the console has its event; worauf names what is awaited in a message, the
    // login or a command.
    Ergebnis<void> warten(const QString &worauf, bool anmeldung);

    const std::atomic<bool> &m_abbruch;
    std::chrono::milliseconds m_stille;
    QTcpSocket m_socket;
    Fernkonsole m_konsole;
    QString m_adresse;
};

// Loads the script on the server: logs in, asks EventScripts which scripts are loaded, then
// loads it, or reloads it when it runs already; a check (nurPruefen) ends after the question.
// Each step is reported, the server's answers line by line; the last line says whether the
// server took the command. Returns the status (hochladen::Status): Fertig when it did,
// Fehlgeschlagen otherwise.
int laden(const Ladeauftrag &auftrag, const std::function<void(const hochladen::Meldung &)> &melden,
          const std::atomic<bool> &abbruch, std::chrono::milliseconds stille = rconStille);

} // namespace netz
