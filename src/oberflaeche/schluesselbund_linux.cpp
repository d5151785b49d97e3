/*
 * Reads, stores and deletes passwords in the desktop's Secret Service through QtKeychain jobs,
 * whose asynchronous end warten turns into a plain result. fehlt finds out whether that service
 * can be reached at all; reading and storing do not ask it first and just fail.
 */
#include "oberflaeche/schluesselbund.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QFileInfo>
#include <qt6keychain/keychain.h>

namespace schluesselbund
{

namespace
{

const QString dienst = QStringLiteral("knuexeln-maker");

// Runs a keyring job to its end in a local event loop that runs no user input.
bool warten(QKeychain::Job &auftrag)
{
    QEventLoop schleife;
    QObject::connect(&auftrag, &QKeychain::Job::finished, &schleife, &QEventLoop::quit);
    // The job lives on the caller's stack and is still asked for its error and text after it has
    // finished, so it must not delete itself.
    auftrag.setAutoDelete(false);
    auftrag.start();
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
    return auftrag.error() == QKeychain::NoError;
}

} // namespace

QString fehlt()
{
    // Without a session bus, asking for one would start a bus daemon that outlives the program.
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool ohneBus =
        qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (laufzeit.isEmpty() || !QFileInfo(laufzeit + QStringLiteral("/bus")).exists());
    if (ohneBus || !QDBusConnection::sessionBus().isConnected())
        return QStringLiteral("Kein Schlüsselbund: die Sitzung hat keinen D-Bus.");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QString secrets = QStringLiteral("org.freedesktop.secrets");
    QDBusConnectionInterface *verwaltung = bus.interface();
    // A service that is not running but that the bus can start on demand counts as present.
    if (verwaltung == nullptr || (!verwaltung->isServiceRegistered(secrets).value() &&
                                  !verwaltung->activatableServiceNames().value().contains(secrets)))
        return QStringLiteral("Kein Schlüsselbund: kein Secret-Service-Dienst (etwa "
                              "gnome-keyring oder KWallet) erreichbar.");
    return {};
}

std::optional<QString> lesen(const QString &schluessel)
{
    QKeychain::ReadPasswordJob auftrag(dienst);
    auftrag.setKey(schluessel);
    // A missing entry and a failed read look the same to the caller.
    if (!warten(auftrag))
        return std::nullopt;
    return auftrag.textData();
}

bool merken(const QString &schluessel, const QString &passwort)
{
    if (passwort.isEmpty()) {
        QKeychain::DeletePasswordJob auftrag(dienst);
        auftrag.setKey(schluessel);
        // Removing what is not there counts as success, since nothing is kept either way.
        return warten(auftrag) || auftrag.error() == QKeychain::EntryNotFound;
    }
    QKeychain::WritePasswordJob auftrag(dienst);
    auftrag.setKey(schluessel);
    auftrag.setTextData(passwort);
    return warten(auftrag);
}

} // namespace schluesselbund
