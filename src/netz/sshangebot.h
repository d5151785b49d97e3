#pragma once

#include "kern/ergebnis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace netz
{

// What an SSH server offers in its first key exchange message, before anything is encrypted:
// the methods for the key exchange, the host key, the cipher and the MAC.
struct SshAngebot {
    QStringList schluesseltausch;
    QStringList hostschluessel;
    QStringList verschluesselung;
    QStringList pruefsumme;

    // The SSH_MSG_KEXINIT packet in its unencrypted binary form (length, padding, payload); nothing
    // when the bytes are none.
    static std::optional<SshAngebot> lesen(const QByteArray &paket);
    // Whether every part offers one method that is not broken (3DES, MD5 and SHA-1 MACs,
    // ssh-rsa with SHA-1, Diffie-Hellman with SHA-1); else the German reason, naming what the
    // server at adresse offers.
    Ergebnis<void> pruefen(const QString &adresse) const;
    // Whether libssh2 can check one of the host keys offered; rsaSha2 when it knows RSA
    // signatures with SHA-2 (from libssh2 1.11 on). Else the German reason.
    Ergebnis<void> erreichbar(const QString &adresse, bool rsaSha2) const;
    // Whether the libssh2 that libcurl runs on knows rsa-sha2-256 and rsa-sha2-512.
    static bool rsaSha2Bekannt(const char *libsshVersion);
};

} // namespace netz
