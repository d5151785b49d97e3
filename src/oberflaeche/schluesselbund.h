#pragma once

#include <QString>
#include <optional>

// The desktop's keyring for the upload's password, one file per system: the Secret Service
// through QtKeychain on Linux, the Credential Manager on Windows. Each call waits for its answer
// in a local event loop that runs no user input.
namespace schluesselbund
{

// Why the keyring cannot keep a password, or "" when it can.
QString fehlt();
// The password kept under schluessel, if any.
std::optional<QString> lesen(const QString &schluessel);
// Keeps passwort under schluessel; an empty one removes what is kept. False on failure.
bool merken(const QString &schluessel, const QString &passwort);

// What the windows say when merken failed, for the upload's password and the remote console's.
inline QString passwortNichtAbgelegt()
{
    return QStringLiteral("Das Passwort ließ sich nicht im Schlüsselbund ablegen.");
}
inline QString rconPasswortNichtAbgelegt()
{
    return QStringLiteral("Das RCON-Passwort ließ sich nicht im Schlüsselbund ablegen.");
}

} // namespace schluesselbund

// The keyring as the windows reach it.
class Schluesselbund
{
public:
    virtual ~Schluesselbund() = default;
    // Why the desktop's keyring (Secret Service, Credential Manager) cannot keep a password, or
    // "" when it can.
    virtual QString fehlt() = 0;
    // The password kept under schluessel, if any.
    virtual std::optional<QString> lesen(const QString &schluessel) = 0;
    // Keeps passwort under schluessel; an empty one removes what is kept. False on failure.
    virtual bool merken(const QString &schluessel, const QString &passwort) = 0;
};

// The desktop's keyring, as above.
class EchterSchluesselbund : public Schluesselbund
{
public:
    QString fehlt() override { return schluesselbund::fehlt(); }
    std::optional<QString> lesen(const QString &schluessel) override
    {
        return schluesselbund::lesen(schluessel);
    }
    bool merken(const QString &schluessel, const QString &passwort) override
    {
        return schluesselbund::merken(schluessel, passwort);
    }
};
