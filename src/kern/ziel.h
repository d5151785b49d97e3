#pragma once

#include "kern/ergebnis.h"

#include <QString>
#include <optional>
#include <utility>

// Where the script goes: a game server's file access and the game folder on it.
struct Ziel {
    enum class Art { Ftp, Ftps, Sftp };

    Art art = Art::Ftp;
    QString host;
    int port = 21;
    QString benutzer;
    // Relative to the folder the login starts in; "" is that folder itself.
    QString spielordner = standardSpielordner();

    static int standardport(Art art);
    static QString standardSpielordner();
    // "ftp", "ftps", "sftp": the scheme of the address and the name in the upload's request.
    static QString schema(Art art);

    // ftp://BENUTZER@HOST[:PORT]/SPIELORDNER (ftps://, sftp://); blanks in the folder as
    // they stand.
    static Ergebnis<Ziel> lesen(const QString &adresse);
    // "HOST:PORT" or "[IPV6]:PORT" as typed into a server field, taken apart; nothing for a
    // name without a port.
    static std::optional<std::pair<QString, int>> hostUndPort(const QString &text);
    // Whether these fields make a target.
    Ergebnis<void> pruefen() const;
    // The address lesen() reads back as this target.
    QString adresse() const;
};
