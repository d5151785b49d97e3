#include "netz/protokoll.h"

#include "netz/echtheit.h"

namespace netz
{

namespace
{

// vsftpd wants each data connection to resume the control connection's TLS session, which TLS
// 1.3's late session tickets make fail now and then ("522").
constexpr long tlsMindestens = CURL_SSLVERSION_TLSv1_2;
constexpr long tlsHoechstens = CURL_SSLVERSION_MAX_TLSv1_2;

class Ftp : public Protokoll
{
public:
    const char *schema() const override { return "ftp"; }
    bool ssh() const override { return false; }
    QString urlpfad(const QString &eingang, const QString &absolut,
                    const QString &pfad) const override
    {
        // After the login every path is absolute: no walk through the folders from the start
        // again. FTP marks an absolute path with a second slash.
        return eingang.startsWith(QLatin1Char('/')) ? QLatin1Char('/') + absolut
                                                    : QLatin1Char('/') + pfad;
    }
    CURLcode einrichten(CURL *curl, bool ordner, Echtheit *) const override
    {
        // A file by its whole path; a listing changes into its folder, which fails plainly for
        // a folder that is not there.
        return curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD,
                                long(ordner ? CURLFTPMETHOD_SINGLECWD : CURLFTPMETHOD_NOCWD));
    }
    bool statListe() const override { return true; }
    // vsftpd and most others show hidden files with -a.
    QByteArray listenbefehl() const override { return "LIST -a"; }
    QByteArray ordnerAnlegen(const QString &pfad) const override { return "MKD " + pfad.toUtf8(); }
    QByteArray ordnerLoeschen(const QString &pfad) const override { return "RMD " + pfad.toUtf8(); }
    QByteArray loeschen(const QString &pfad) const override { return "DELE " + pfad.toUtf8(); }
    QList<QByteArray> umbenennen(const QString &von, const QString &nach) const override
    {
        return {"RNFR " + von.toUtf8(), "RNTO " + nach.toUtf8()};
    }
    QByteArray rechteSetzen(const QString &pfad, int modus) const override
    {
        return "SITE CHMOD " + QByteArray::number(modus, 8) + ' ' + pfad.toUtf8();
    }
    bool umbenennenErsetzt() const override { return true; }
    bool modusBeimAnlegen() const override { return false; }
};

class Ftps : public Ftp
{
public:
    CURLcode einrichten(CURL *curl, bool ordner, Echtheit *echtheit) const override
    {
        CURLcode c = Ftp::einrichten(curl, ordner, echtheit);
        const auto setzen = [&c](CURLcode r) {
            if (c == CURLE_OK)
                c = r;
        };
        setzen(curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)));
        setzen(curl_easy_setopt(curl, CURLOPT_SSLVERSION, tlsMindestens | tlsHoechstens));
        // The check is tlsEinrichten's own, with the authorities read once; libcurl's would
        // refuse a trusted self-signed one.
        setzen(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L));
        setzen(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L));
        setzen(curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr));
        setzen(curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr));
        setzen(curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, tlsEinrichten));
        setzen(curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, echtheit));
        return c;
    }
};

// An SFTP quote command's path, in double quotes.
QByteArray inAnfuehrung(const QString &pfad)
{
    QByteArray p = pfad.toUtf8();
    p.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + p + '"';
}

class Sftp : public Protokoll
{
public:
    const char *schema() const override { return "sftp"; }
    bool ssh() const override { return true; }
    QString urlpfad(const QString &eingang, const QString &absolut,
                    const QString &pfad) const override
    {
        return eingang.startsWith(QLatin1Char('/')) ? absolut : QStringLiteral("/~/") + pfad;
    }
    CURLcode einrichten(CURL *curl, bool, Echtheit *echtheit) const override
    {
        CURLcode c = curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES,
                                      long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        if (c == CURLE_OK)
            c = curl_easy_setopt(curl, CURLOPT_SSH_HOSTKEYFUNCTION, schluesselPruefen);
        if (c == CURLE_OK)
            c = curl_easy_setopt(curl, CURLOPT_SSH_HOSTKEYDATA, echtheit);
        return c;
    }
    bool statListe() const override { return false; }
    // SFTP lists hidden files anyway.
    QByteArray listenbefehl() const override { return {}; }
    QByteArray ordnerAnlegen(const QString &pfad) const override
    {
        return "mkdir " + inAnfuehrung(pfad);
    }
    QByteArray ordnerLoeschen(const QString &pfad) const override
    {
        return "rmdir " + inAnfuehrung(pfad);
    }
    QByteArray loeschen(const QString &pfad) const override { return "rm " + inAnfuehrung(pfad); }
    QList<QByteArray> umbenennen(const QString &von, const QString &nach) const override
    {
        return {"rename " + inAnfuehrung(von) + ' ' + inAnfuehrung(nach)};
    }
    QByteArray rechteSetzen(const QString &pfad, int modus) const override
    {
        return "chmod " + QByteArray::number(modus, 8) + ' ' + inAnfuehrung(pfad);
    }
    bool umbenennenErsetzt() const override { return false; }
    bool modusBeimAnlegen() const override { return true; }
};

} // namespace

const Protokoll &Protokoll::fuer(Ziel::Art art)
{
    static const Ftp ftp;
    static const Ftps ftps;
    static const Sftp sftp;
    switch (art) {
    case Ziel::Art::Ftps:
        return ftps;
    case Ziel::Art::Sftp:
        return sftp;
    case Ziel::Art::Ftp:
        break;
    }
    return ftp;
}

} // namespace netz
