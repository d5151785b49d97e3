#include "netz/echtheit.h"

#include "kern/vertrauen.h"

#ifdef Q_OS_WIN
// Before OpenSSL, whose headers then take back the names wincrypt.h defines as macros.
#include <wincrypt.h>
#include <windows.h>
#endif
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace netz
{

namespace
{

bool hostPasst(X509 *zertifikat, const QString &host)
{
    const QByteArray name = host.toUtf8();
    if (X509_check_ip_asc(zertifikat, name.constData(), 0) == 1)
        return true;
    return X509_check_host(zertifikat, name.constData(), size_t(name.size()), 0, nullptr) == 1;
}

// The whole certificate check of a TLS connection: a chain the system's authorities vouch for
// with the server's name in it, or exactly the certificate the user trusts.
int zertifikatPruefen(X509_STORE_CTX *kontext, void *arg)
{
    auto *pruefung = static_cast<Echtheit *>(arg);
    X509 *blatt = X509_STORE_CTX_get0_cert(kontext);
    if (blatt == nullptr)
        return 0;
    unsigned char *der = nullptr;
    const int laenge = i2d_X509(blatt, &der);
    if (laenge <= 0)
        return 0;
    pruefung->gesehen =
        Vertrauen::fingerabdruck(QByteArray(reinterpret_cast<const char *>(der), laenge));
    OPENSSL_free(der);
    const EVP_PKEY *schluessel = X509_get0_pubkey(blatt);
    pruefung->art = schluessel ? QStringLiteral("TLS-Zertifikat, %1 mit %2 Bit")
                                     .arg(QString::fromLatin1(EVP_PKEY_get0_type_name(schluessel)))
                                     .arg(EVP_PKEY_get_bits(schluessel))
                               : QStringLiteral("TLS-Zertifikat");
    if (X509_verify_cert(kontext) == 1 && hostPasst(blatt, pruefung->host))
        return 1;
    if (pruefung->vertraut && *pruefung->vertraut == pruefung->gesehen) {
        X509_STORE_CTX_set_error(kontext, X509_V_OK);
        return 1;
    }
    X509_STORE_CTX_set_error(kontext, X509_V_ERR_CERT_REJECTED);
    return 0;
}

#ifdef Q_OS_WIN
// OpenSSL has no authorities of its own on Windows: they are those of Windows' root store.
void windowsStammzertifikate(X509_STORE *speicher)
{
    HCERTSTORE stamm = CertOpenSystemStoreW(0, L"ROOT");
    if (stamm == nullptr)
        return;
    PCCERT_CONTEXT eintrag = nullptr;
    while ((eintrag = CertEnumCertificatesInStore(stamm, eintrag)) != nullptr) {
        const unsigned char *der = eintrag->pbCertEncoded;
        X509 *zertifikat = d2i_X509(nullptr, &der, long(eintrag->cbCertEncoded));
        if (zertifikat != nullptr) {
            X509_STORE_add_cert(speicher, zertifikat);
            X509_free(zertifikat);
        }
    }
    CertCloseStore(stamm, 0);
}
#endif

// The system's authorities, read once for every TLS connection of the job: FTPS opens one for
// each transfer.
X509_STORE *autoritaeten()
{
    static X509_STORE *const store = [] {
        X509_STORE *s = X509_STORE_new();
        if (s != nullptr) {
#ifdef Q_OS_WIN
            windowsStammzertifikate(s);
#else
            X509_STORE_set_default_paths(s);
#endif
        }
        return s;
    }();
    return store;
}

} // namespace

CURLcode tlsEinrichten(CURL *, void *sslKontext, void *arg)
{
    auto *ctx = static_cast<SSL_CTX *>(sslKontext);
    if (X509_STORE *store = autoritaeten())
        SSL_CTX_set1_cert_store(ctx, store);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(ctx, zertifikatPruefen, arg);
    return CURLE_OK;
}

int schluesselPruefen(void *arg, int typ, const char *schluessel, size_t laenge)
{
    auto *pruefung = static_cast<Echtheit *>(arg);
    pruefung->gesehen = Vertrauen::fingerabdruck(QByteArray(schluessel, qsizetype(laenge)));
    const char *name = typ == CURLKHTYPE_ED25519 ? "ssh-ed25519"
                       : typ == CURLKHTYPE_ECDSA ? "ecdsa-sha2"
                       : typ == CURLKHTYPE_DSS   ? "ssh-dss"
                                                 : "ssh-rsa";
    pruefung->art = QStringLiteral("SSH-Schlüssel, %1").arg(QLatin1String(name));
    return pruefung->vertraut && *pruefung->vertraut == pruefung->gesehen ? CURLKHMATCH_OK
                                                                          : CURLKHMATCH_MISMATCH;
}

} // namespace netz
