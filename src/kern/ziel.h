#pragma once

#include <QString>
#include <variant>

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

    // ftp://BENUTZER@HOST[:PORT]/SPIELORDNER (ftps://, sftp://), or the reason it is none.
    static std::variant<Ziel, QString> lesen(const QString &adresse);
    // The reason these fields make no target, or "" when they make one.
    QString fehler() const;
    // The address lesen() reads back as this target.
    QString adresse() const;
};
