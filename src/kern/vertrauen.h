#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The certificates and host keys the user trusts, one fingerprint per server and port, kept in
// a file of the user's that the window and knuexeln-cli share. It holds no secret.
class Vertrauen
{
public:
    explicit Vertrauen(QString datei = standardDatei());
    // In the user's data folder, whatever program asks.
    static QString standardDatei();

    // "SHA256:" and the unpadded base64 of the SHA-256 over bytes: the certificate's DER or the
    // host key's blob, as ssh-keygen -l prints it for a key.
    static QString fingerabdruck(const QByteArray &bytes);
    static bool istFingerabdruck(const QString &text);

    // The fingerprint trusted for host and port, if any; fails when the file cannot be read
    // whole.
    Ergebnis<std::optional<QString>> vertraut(const QString &host, int port) const;
    // Trusts fingerabdruck for host and port from now on, in place of any earlier one; fails
    // when the file cannot be read whole or written.
    Ergebnis<void> merken(const QString &host, int port, const QString &fingerabdruck);

    // What the user is told about an unknown and about a changed certificate or key of the
    // server at adresse (HOST:PORT); art names the kind of key.
    static QString unbekanntText(const QString &adresse, const QString &art,
                                 const QString &fingerabdruck);
    static QString frage();
    static QString geaendertText(const QString &adresse, const QString &art, const QString &alt,
                                 const QString &neu);
    // The second, explicit step before a changed one is trusted.
    static QString ersetzenFrage(const QString &adresse);

private:
    QString m_datei;
};
