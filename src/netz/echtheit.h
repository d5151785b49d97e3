#pragma once

#include <QString>
#include <curl/curl.h>
#include <optional>

namespace netz
{

// What the certificate or host key check saw and what it holds to.
struct Echtheit {
    std::optional<QString> vertraut;
    QString host;
    QString gesehen;
    // The kind of key or certificate seen, for the user to compare.
    QString art;
};

// For CURLOPT_SSL_CTX_FUNCTION with an Echtheit as its data: a chain the system's authorities
// vouch for with the server's name in it, or exactly the certificate the user trusts.
CURLcode tlsEinrichten(CURL *, void *sslKontext, void *arg);
// For CURLOPT_SSH_HOSTKEYFUNCTION with an Echtheit as its data: exactly the key the user trusts.
int schluesselPruefen(void *arg, int typ, const char *schluessel, size_t laenge);

} // namespace netz
