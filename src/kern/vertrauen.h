#pragma once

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

    // The fingerprint trusted for host and port, if any.
    std::optional<QString> vertraut(const QString &host, int port) const;
    // Trusts fingerabdruck for host and port from now on, in place of any earlier one. False,
    // with the reason in fehler(), when the file cannot be written.
    bool merken(const QString &host, int port, const QString &fingerabdruck);
    QString fehler() const { return m_fehler; }

    // What the user is told about an unknown and about a changed certificate or key.
    static QString unbekanntText(const QString &fingerabdruck);
    static QString frage();
    static QString geaendertText(const QString &alt, const QString &neu);

private:
    QString m_datei;
    QString m_fehler;
};
