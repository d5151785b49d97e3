#include "netz/uebertragung.h"

#include "kern/autoexec.h"
#include "kern/skriptdatei.h"
#include "kern/vertrauen.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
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

using hochladen::Meldung;

// Connecting, a stalled transfer, and any other request as a whole.
constexpr long verbindungsfrist = 10;
constexpr long stillstandsfrist = 30;
constexpr long anfragefrist = 60;
// A listing or an autoexec.cfg beyond this is no game server's.
constexpr qsizetype hoechstantwort = 4 * 1024 * 1024;

constexpr long tlsMindestens = CURL_SSLVERSION_TLSv1_2;
constexpr long tlsHoechstens = CURL_SSLVERSION_MAX_TLSv1_2;

const QString autoexecname = QStringLiteral("autoexec.cfg");
const QString curlFehlt = QStringLiteral("libcurl lässt sich nicht starten.");

QString angelegt(const QString &ordner)
{
    return QStringLiteral("Ordner %1 angelegt.").arg(ordner);
}

// What the certificate or host key check saw and what it holds to.
struct Pruefung {
    std::optional<QString> vertraut;
    QString host;
    QString gesehen;
};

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
    auto *pruefung = static_cast<Pruefung *>(arg);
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

CURLcode tlsEinrichten(CURL *, void *sslKontext, void *arg)
{
    auto *ctx = static_cast<SSL_CTX *>(sslKontext);
#ifdef Q_OS_WIN
    windowsStammzertifikate(SSL_CTX_get_cert_store(ctx));
#else
    SSL_CTX_set_default_verify_paths(ctx);
#endif
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(ctx, zertifikatPruefen, arg);
    return CURLE_OK;
}

int schluesselPruefen(void *arg, int, const char *schluessel, size_t laenge)
{
    auto *pruefung = static_cast<Pruefung *>(arg);
    pruefung->gesehen = Vertrauen::fingerabdruck(QByteArray(schluessel, qsizetype(laenge)));
    return pruefung->vertraut && *pruefung->vertraut == pruefung->gesehen ? CURLKHMATCH_OK
                                                                          : CURLKHMATCH_MISMATCH;
}

struct Quelle {
    const QByteArray *bytes;
    qsizetype stelle = 0;
};

size_t lesenAus(char *puffer, size_t groesse, size_t anzahl, void *arg)
{
    auto *quelle = static_cast<Quelle *>(arg);
    const qsizetype rest = quelle->bytes->size() - quelle->stelle;
    const qsizetype teil = std::min(rest, qsizetype(groesse * anzahl));
    std::memcpy(puffer, quelle->bytes->constData() + quelle->stelle, size_t(teil));
    quelle->stelle += teil;
    return size_t(teil);
}

struct Antwort {
    QByteArray bytes;
    qint64 grenze = hoechstantwort;
};

size_t schreibenIn(char *daten, size_t groesse, size_t anzahl, void *arg)
{
    auto *ziel = static_cast<Antwort *>(arg);
    const size_t laenge = groesse * anzahl;
    if (ziel->bytes.size() + qint64(laenge) > ziel->grenze)
        return 0;
    ziel->bytes.append(daten, qsizetype(laenge));
    return laenge;
}

struct Fortschritt {
    const std::atomic<bool> *abbruch;
    bool aufraeumen = false;
};

int fortschritt(void *arg, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *f = static_cast<const Fortschritt *>(arg);
    return !f->aufraeumen && f->abbruch->load() ? 1 : 0;
}

// An SFTP quote command's path, in double quotes.
QByteArray inAnfuehrung(const QString &pfad)
{
    QByteArray p = pfad.toUtf8();
    p.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + p + '"';
}

QString verbinde(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    return a.endsWith(QLatin1Char('/')) ? a + b : a + QLatin1Char('/') + b;
}

class Sitzung
{
public:
    Sitzung(const hochladen::Auftrag &auftrag, const std::function<void(const Meldung &)> &melden,
            const std::atomic<bool> &abbruch)
        : m_auftrag(auftrag), m_melden(melden), m_abbruch(abbruch), m_curl(curl_easy_init())
    {
        m_pruefung.vertraut = auftrag.vertraut;
        m_pruefung.host = auftrag.ziel.host;
        m_fortschritt.abbruch = &abbruch;
    }
    ~Sitzung() { curl_easy_cleanup(m_curl); }
    Sitzung(const Sitzung &) = delete;
    Sitzung &operator=(const Sitzung &) = delete;

    int lauf();
    int holenLauf(const std::function<void(const QByteArray &)> &liefern);

private:
    const Ziel &ziel() const { return m_auftrag.ziel; }
    bool sftp() const { return ziel().art == Ziel::Art::Sftp; }

    CURLcode einrichten(const QString &pfad, bool ordner);
    CURLcode ausfuehren();
    std::optional<QStringList> liste(const QString &pfad);
    std::optional<QByteArray> lesen(const QString &pfad, qint64 grenze = hoechstantwort);
    bool schreiben(const QString &pfad, const QByteArray &bytes);
    bool befehle(const QList<QByteArray> &liste);
    QString absolut(const QString &pfad) const { return verbinde(m_eingang, pfad); }

    bool ersetzen(const QString &ordner, const QString &name, const QByteArray &bytes, bool da);
    void aufraeumen(const QString &pfad);

    void schritt(const QString &text);
    int fehler(const QString &text, int status = hochladen::Fehlgeschlagen);
    int fehlschlag(const QString &ordner);
    int abgebrochen();
    bool anmelden();

    const hochladen::Auftrag &m_auftrag;
    const std::function<void(const Meldung &)> &m_melden;
    const std::atomic<bool> &m_abbruch;
    CURL *m_curl;
    Pruefung m_pruefung;
    Fortschritt m_fortschritt;
    QByteArray m_url;
    Antwort m_antwort;
    char m_fehlerpuffer[CURL_ERROR_SIZE] = {};
    CURLcode m_code = CURLE_OK;
    long m_antwortcode = 0; // the server's last FTP reply code

    QString m_eingang;
    bool m_skriptErsetzt = false;
};

CURLcode Sitzung::einrichten(const QString &pfad, bool ordner)
{
    curl_easy_reset(m_curl);
    QUrl url;
    url.setScheme(sftp() ? QStringLiteral("sftp") : QStringLiteral("ftp"));
    url.setHost(ziel().host);
    url.setPort(ziel().port);
    // An SFTP path starts at the root, an FTP path in the folder the login starts in.
    QString voll = (sftp() ? QStringLiteral("/~/") : QStringLiteral("/")) + pfad;
    if (ordner && !voll.endsWith(QLatin1Char('/')))
        voll += QLatin1Char('/');
    url.setPath(voll);
    m_url = url.toEncoded();
    m_antwort = Antwort();
    m_fehlerpuffer[0] = 0;

    const QByteArray benutzer = ziel().benutzer.toUtf8();
    const QByteArray passwort = m_auftrag.passwort.toUtf8();
    CURLcode c = CURLE_OK;
    const auto setzen = [&c](CURLcode r) {
        if (c == CURLE_OK)
            c = r;
    };
    setzen(curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData()));
    setzen(curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, sftp() ? "sftp" : "ftp"));
    setzen(curl_easy_setopt(m_curl, CURLOPT_USERNAME, benutzer.constData()));
    setzen(curl_easy_setopt(m_curl, CURLOPT_PASSWORD, passwort.constData()));
    setzen(curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_fehlerpuffer));
    setzen(curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L));
    setzen(curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, verbindungsfrist));
    setzen(curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L));
    setzen(curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, stillstandsfrist));
    setzen(curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, stillstandsfrist));
    setzen(curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L));
    setzen(curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, fortschritt));
    setzen(curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &m_fortschritt));
    setzen(curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, schreibenIn));
    setzen(curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_antwort));
    switch (ziel().art) {
    case Ziel::Art::Ftp:
        break;
    case Ziel::Art::Ftps:
        setzen(curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)));
        // vsftpd wants each data connection to resume the control connection's TLS session,
        // which TLS 1.3's late session tickets make fail now and then ("522").
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSLVERSION, tlsMindestens | tlsHoechstens));
        // The check is tlsEinrichten's own; libcurl's would refuse a trusted self-signed one.
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 0L));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 0L));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSL_CTX_FUNCTION, tlsEinrichten));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSL_CTX_DATA, &m_pruefung));
        break;
    case Ziel::Art::Sftp:
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSH_AUTH_TYPES,
                                long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD)));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSH_HOSTKEYFUNCTION, schluesselPruefen));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSH_HOSTKEYDATA, &m_pruefung));
        setzen(curl_easy_setopt(m_curl, CURLOPT_NEW_FILE_PERMS, 0644L));
        break;
    }
    return c;
}

CURLcode Sitzung::ausfuehren()
{
    m_pruefung.gesehen.clear();
    m_code = curl_easy_perform(m_curl);
    m_antwortcode = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &m_antwortcode);
    return m_code;
}

std::optional<QStringList> Sitzung::liste(const QString &pfad)
{
    m_code = einrichten(pfad, true);
    if (m_code != CURLE_OK)
        return std::nullopt;
    curl_easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, anfragefrist);
    if (ausfuehren() != CURLE_OK)
        return std::nullopt;
    QStringList namen;
    for (QByteArray zeile : m_antwort.bytes.split('\n')) {
        zeile = zeile.trimmed();
        if (!zeile.isEmpty())
            namen << QString::fromUtf8(zeile.mid(zeile.lastIndexOf('/') + 1));
    }
    return namen;
}

std::optional<QByteArray> Sitzung::lesen(const QString &pfad, qint64 grenze)
{
    m_code = einrichten(pfad, false);
    if (m_code != CURLE_OK)
        return std::nullopt;
    m_antwort.grenze = grenze;
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, anfragefrist);
    if (ausfuehren() != CURLE_OK)
        return std::nullopt;
    return m_antwort.bytes;
}

bool Sitzung::schreiben(const QString &pfad, const QByteArray &bytes)
{
    m_code = einrichten(pfad, false);
    if (m_code != CURLE_OK)
        return false;
    Quelle quelle{&bytes};
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, lesenAus);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &quelle);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(bytes.size()));
    return ausfuehren() == CURLE_OK;
}

bool Sitzung::befehle(const QList<QByteArray> &liste)
{
    m_code = einrichten(QString(), true);
    if (m_code != CURLE_OK)
        return false;
    curl_slist *befehlsliste = nullptr;
    for (const QByteArray &befehl : liste)
        befehlsliste = curl_slist_append(befehlsliste, befehl.constData());
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, befehlsliste);
    // The commands alone: no listing, no data connection that could fail after them.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, anfragefrist);
    const bool ok = ausfuehren() == CURLE_OK;
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(befehlsliste);
    return ok;
}

void Sitzung::aufraeumen(const QString &pfad)
{
    // The failure to report is the one before the cleanup.
    const CURLcode vorher = m_code;
    const long antwort = m_antwortcode;
    m_fortschritt.aufraeumen = true;
    const QByteArray abs = absolut(pfad).toUtf8();
    befehle({sftp() ? "rm " + inAnfuehrung(absolut(pfad)) : "DELE " + abs});
    m_fortschritt.aufraeumen = false;
    m_code = vorher;
    m_antwortcode = antwort;
}

bool Sitzung::ersetzen(const QString &ordner, const QString &name, const QByteArray &bytes, bool da)
{
    // A name the server loads nothing from, different for every run.
    const QString temporaer =
        verbinde(ordner, QStringLiteral(".%1.%2.neu")
                             .arg(name)
                             .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
    const QString endgueltig = verbinde(ordner, name);
    if (!schreiben(temporaer, bytes) || m_abbruch.load()) {
        aufraeumen(temporaer);
        return false;
    }
    schritt(QStringLiteral("%1 hochgeladen (%2 Bytes).").arg(endgueltig).arg(bytes.size()));
    QList<QByteArray> liste;
    if (sftp()) {
        // OpenSSH's SFTP rename does not replace a file; the old one goes just before.
        if (da)
            liste << "rm " + inAnfuehrung(absolut(endgueltig));
        liste << "rename " + inAnfuehrung(absolut(temporaer)) + ' ' +
                     inAnfuehrung(absolut(endgueltig));
    } else {
        liste << "RNFR " + absolut(temporaer).toUtf8() << "RNTO " + absolut(endgueltig).toUtf8();
    }
    if (!befehle(liste)) {
        aufraeumen(temporaer);
        return false;
    }
    return true;
}

void Sitzung::schritt(const QString &text)
{
    Meldung m;
    m.text = text;
    m_melden(m);
}

int Sitzung::fehler(const QString &text, int status)
{
    Meldung m;
    m.art = Meldung::Art::Fehler;
    m.text = text;
    m_melden(m);
    return status;
}

int Sitzung::abgebrochen()
{
    return fehler(m_skriptErsetzt ? QStringLiteral("Abgebrochen: es_knuexeln.txt ist schon "
                                                   "ersetzt, autoexec.cfg ist unverändert.")
                                  : QStringLiteral("Abgebrochen: die Dateien auf dem Server sind "
                                                   "unverändert."));
}

// The failed request's reason, in one line with what to do; ordner is where it failed, "" for
// the folder the login starts in.
int Sitzung::fehlschlag(const QString &ordner)
{
    if (m_code == CURLE_ABORTED_BY_CALLBACK || m_abbruch.load())
        return abgebrochen();
    if (m_code == CURLE_PEER_FAILED_VERIFICATION && !m_pruefung.gesehen.isEmpty()) {
        Meldung m;
        m.fingerabdruck = m_pruefung.gesehen;
        if (m_pruefung.vertraut) {
            m.art = Meldung::Art::Geaendert;
            m.alt = *m_pruefung.vertraut;
        } else {
            m.art = Meldung::Art::Unbekannt;
        }
        m_melden(m);
        return hochladen::NichtVertraut;
    }
    const long antwort = m_antwortcode;
    const QString adresse = QStringLiteral("%1:%2").arg(ziel().host).arg(ziel().port);
    QString grund;
    // 451, 452 and 552 are FTP's answers for a file the server could not write whole: a full
    // disk or quota, as vsftpd says when writing fails.
    const bool voll = antwort == 451 || antwort == 452 || antwort == 552;
    switch (voll ? CURLE_REMOTE_DISK_FULL : m_code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        grund = QStringLiteral("Der Server %1 ist unbekannt: prüfe seinen Namen.").arg(ziel().host);
        break;
    case CURLE_COULDNT_CONNECT:
        grund = QStringLiteral("%1 lehnt die Verbindung ab: prüfe Port und Verbindungsart und "
                               "ob der Dienst dort läuft.")
                    .arg(adresse);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        grund = QStringLiteral("%1 antwortet nicht (Zeitüberschreitung): prüfe Server, Port und "
                               "Firewall und versuche es später noch einmal.")
                    .arg(adresse);
        break;
    case CURLE_LOGIN_DENIED:
        grund = QStringLiteral("Anmeldung als %1 abgelehnt: prüfe Benutzer und Passwort.")
                    .arg(ziel().benutzer);
        break;
    case CURLE_USE_SSL_FAILED:
        grund = QStringLiteral("%1 bietet kein TLS an: wähle FTP oder SFTP.").arg(adresse);
        break;
    case CURLE_REMOTE_DISK_FULL:
        grund = QStringLiteral("Der Server nimmt die Datei nicht an, sein Speicher ist voll: "
                               "schaffe dort Platz oder frag den Anbieter.");
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
        grund = QStringLiteral("Keine Berechtigung in %1: %2 braucht dort Schreibrechte.")
                    .arg(ordner.isEmpty() ? QStringLiteral("dem Anmeldeordner") : ordner,
                         ziel().benutzer);
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SSH:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        grund = QStringLiteral("Die Verbindung zu %1 ist abgerissen: versuche es noch einmal.")
                    .arg(adresse);
        break;
    default:
        grund = QStringLiteral("Das Hochladen nach %1 ist fehlgeschlagen (libcurl %2: %3): "
                               "versuche es noch einmal.")
                    .arg(adresse)
                    .arg(int(m_code))
                    .arg(QString::fromUtf8(m_fehlerpuffer[0] ? m_fehlerpuffer
                                                             : curl_easy_strerror(m_code)));
        break;
    }
    return fehler(grund + (m_skriptErsetzt ? QStringLiteral(" es_knuexeln.txt ist schon ersetzt, "
                                                            "autoexec.cfg ist unverändert.")
                                           : QStringLiteral(" Die Dateien auf dem Server sind "
                                                            "unverändert.")));
}

// Connects and logs in with a listing of the folder the login starts in.
bool Sitzung::anmelden()
{
    static const QString artnamen[] = {QStringLiteral("FTP"), QStringLiteral("FTP mit TLS"),
                                       QStringLiteral("SFTP")};
    if (!liste(QString()))
        return false;
    const char *eingang = nullptr;
    if (curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &eingang) == CURLE_OK && eingang)
        m_eingang = QString::fromUtf8(eingang);
    schritt(QStringLiteral("Verbunden mit %1:%2 (%3), angemeldet als %4.")
                .arg(ziel().host)
                .arg(ziel().port)
                .arg(artnamen[int(ziel().art)], ziel().benutzer));
    return true;
}

int Sitzung::holenLauf(const std::function<void(const QByteArray &)> &liefern)
{
    if (m_curl == nullptr)
        return fehler(curlFehlt);
    if (!anmelden())
        return fehlschlag(QString());
    if (m_abbruch.load())
        return abgebrochen();
    const QString ordner =
        verbinde(ziel().spielordner, QStringLiteral("addons/eventscripts/knuexeln"));
    const QString datei = verbinde(ordner, skriptdateiname());
    const std::optional<QByteArray> skript = lesen(datei, hochladen::hoechstGeholt);
    if (!skript &&
        (m_code == CURLE_REMOTE_FILE_NOT_FOUND || m_code == CURLE_REMOTE_ACCESS_DENIED)) {
        // FTP says the same for a file or folder that is missing and one it may not read.
        const std::optional<QStringList> namen = liste(ordner);
        const bool fehlt =
            namen ? !namen->contains(skriptdateiname())
                  : !liste(verbinde(ziel().spielordner, QStringLiteral("addons/eventscripts")))
                         .value_or(QStringList())
                         .contains(QStringLiteral("knuexeln"));
        if (fehlt)
            return fehler(
                QStringLiteral("Auf dem Server liegt noch kein Skript: %1 fehlt.").arg(datei));
        return fehler(QStringLiteral("Keine Berechtigung für %1: %2 braucht dort Leserechte.")
                          .arg(datei, ziel().benutzer));
    }
    if (!skript) {
        if (m_code == CURLE_WRITE_ERROR && !m_abbruch.load())
            return fehler(QStringLiteral("%1 ist größer als %2 Bytes: das ist kein Skript des "
                                         "Knüxeln-Makers.")
                              .arg(datei)
                              .arg(hochladen::hoechstGeholt));
        return fehlschlag(ordner);
    }
    liefern(*skript);
    Meldung m;
    m.art = Meldung::Art::Fertig;
    m.text = QStringLiteral("%1 geholt (%2 Bytes).").arg(datei).arg(skript->size());
    m_melden(m);
    return hochladen::Fertig;
}

int Sitzung::lauf()
{
    if (m_curl == nullptr)
        return fehler(curlFehlt);
    if (!anmelden())
        return fehlschlag(QString());

    const QString eventscripts =
        verbinde(ziel().spielordner, QStringLiteral("addons/eventscripts"));
    const std::optional<QStringList> esNamen = liste(eventscripts);
    if (!esNamen) {
        if (m_code == CURLE_REMOTE_ACCESS_DENIED || m_code == CURLE_REMOTE_FILE_NOT_FOUND)
            return fehler(QStringLiteral("EventScripts ist auf dem Server nicht installiert: %1 "
                                         "fehlt.")
                              .arg(eventscripts));
        return fehlschlag(eventscripts);
    }
    schritt(QStringLiteral("%1 gefunden.").arg(eventscripts));
    if (m_abbruch.load())
        return abgebrochen();

    const QString ordner = verbinde(eventscripts, QStringLiteral("knuexeln"));
    bool skriptDa = false;
    if (!esNamen->contains(QStringLiteral("knuexeln"))) {
        if (!befehle({sftp() ? "mkdir " + inAnfuehrung(absolut(ordner))
                             : "MKD " + absolut(ordner).toUtf8()}))
            return fehlschlag(eventscripts);
        schritt(angelegt(ordner));
    } else {
        const std::optional<QStringList> namen = liste(ordner);
        if (!namen)
            return fehlschlag(ordner);
        skriptDa = namen->contains(skriptdateiname());
        schritt(QStringLiteral("Ordner %1 ist da.").arg(ordner));
    }
    if (m_abbruch.load())
        return abgebrochen();

    if (!ersetzen(ordner, skriptdateiname(), m_auftrag.skript, skriptDa))
        return fehlschlag(ordner);
    m_skriptErsetzt = true;
    const QString skriptTeil = skriptDa ? QStringLiteral("es_knuexeln.txt ersetzt")
                                        : QStringLiteral("es_knuexeln.txt neu angelegt");
    schritt(QStringLiteral("%1.").arg(verbinde(ordner, skriptTeil)));

    QString autoexecTeil = QStringLiteral("autoexec.cfg nicht angefasst");
    if (m_auftrag.autoexec) {
        if (m_abbruch.load())
            return abgebrochen();
        const QString cfg = verbinde(ziel().spielordner, QStringLiteral("cfg"));
        const QString datei = verbinde(cfg, autoexecname);
        std::optional<QStringList> cfgNamen = liste(cfg);
        if (!cfgNamen) {
            if (m_code != CURLE_REMOTE_ACCESS_DENIED && m_code != CURLE_REMOTE_FILE_NOT_FOUND)
                return fehlschlag(cfg);
            if (!befehle({sftp() ? "mkdir " + inAnfuehrung(absolut(cfg))
                                 : "MKD " + absolut(cfg).toUtf8()}))
                return fehlschlag(ziel().spielordner);
            schritt(angelegt(cfg));
            cfgNamen = QStringList();
        }
        std::optional<QByteArray> alt;
        if (cfgNamen->contains(autoexecname)) {
            alt = lesen(datei);
            if (!alt)
                return fehlschlag(cfg);
            schritt(QStringLiteral("%1 gelesen.").arg(datei));
        }
        const std::optional<QByteArray> neu = autoexec::eintragen(alt);
        if (!neu) {
            autoexecTeil = QStringLiteral("autoexec.cfg unverändert (Zeile war schon da)");
        } else {
            if (m_abbruch.load())
                return abgebrochen();
            if (!ersetzen(cfg, autoexecname, *neu, alt.has_value()))
                return fehlschlag(cfg);
            autoexecTeil = alt ? QStringLiteral("autoexec.cfg um es_load knuexeln ergänzt")
                               : QStringLiteral("autoexec.cfg mit es_load knuexeln angelegt");
        }
        schritt(QStringLiteral("%1.").arg(verbinde(cfg, autoexecTeil)));
    }
    Meldung m;
    m.art = Meldung::Art::Fertig;
    m.text =
        QStringLiteral("%1, %2. Ein Kartenwechsel lädt das Skript.").arg(skriptTeil, autoexecTeil);
    m_melden(m);
    return hochladen::Fertig;
}

} // namespace

int uebertragen(const hochladen::Auftrag &auftrag,
                const std::function<void(const hochladen::Meldung &)> &melden,
                const std::atomic<bool> &abbruch)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int status;
    {
        Sitzung sitzung(auftrag, melden, abbruch);
        status = sitzung.lauf();
    }
    curl_global_cleanup();
    return status;
}

int holen(const hochladen::Auftrag &auftrag,
          const std::function<void(const hochladen::Meldung &)> &melden,
          const std::function<void(const QByteArray &)> &liefern, const std::atomic<bool> &abbruch)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int status;
    {
        Sitzung sitzung(auftrag, melden, abbruch);
        status = sitzung.holenLauf(liefern);
    }
    curl_global_cleanup();
    return status;
}

} // namespace netz
