#include "netz/uebertragung.h"

#include "netz/echtheit.h"
#include "netz/fehlertexte.h"
#include "netz/ordnerliste.h"
#include "netz/stand.h"
#include "netz/verbindung.h"

#include "kern/autoexec.h"
#include "kern/skriptdatei.h"
#include "kern/vertrauen.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>

namespace netz
{

namespace
{

using hochladen::Meldung;

// A transfer or answer that stalls; a slow but moving transfer may take as long as it needs. A
// command or a listing has the stall's time as a whole: libcurl waits for an SFTP answer without
// a stall check, and an sftp-server that died behind a live session never sends one.
constexpr long stillstandsfrist = 30;
// A listing beyond this is no game server's.
constexpr qint64 hoechstliste = 4 * 1024 * 1024;
// autoexec.cfg is read whole and written back; beyond this it is no game server's.
constexpr qint64 hoechstAutoexec = 64 * 1024 * 1024;
// Progress lines at most this often, in milliseconds.
constexpr qint64 fortschrittTakt = 100;

constexpr long tlsMindestens = CURL_SSLVERSION_TLSv1_2;
constexpr long tlsHoechstens = CURL_SSLVERSION_MAX_TLSv1_2;

const QString autoexecname = QStringLiteral("autoexec.cfg");
const QString curlFehlt = QStringLiteral("libcurl lässt sich nicht starten.");

QString angelegt(const QString &ordner)
{
    return QStringLiteral("Ordner %1 angelegt.").arg(ordner);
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
    qint64 grenze = hoechstliste;
    bool zuGross = false;
};

size_t schreibenIn(char *daten, size_t groesse, size_t anzahl, void *arg)
{
    auto *ziel = static_cast<Antwort *>(arg);
    const size_t laenge = groesse * anzahl;
    if (ziel->bytes.size() + qint64(laenge) > ziel->grenze) {
        ziel->zuGross = true;
        return 0;
    }
    ziel->bytes.append(daten, qsizetype(laenge));
    return laenge;
}

// The server's FTP answers: the last line names why a login was refused; a STAT's lines are
// a listing.
struct Antwortzeilen {
    QByteArray letzte;
    QList<QByteArray> alle;
    qint64 laenge = 0;
};

size_t kopfzeile(char *daten, size_t groesse, size_t anzahl, void *arg)
{
    auto *antwort = static_cast<Antwortzeilen *>(arg);
    const QByteArray zeile = QByteArray(daten, qsizetype(groesse * anzahl)).trimmed();
    if (!zeile.isEmpty())
        antwort->letzte = zeile.left(512);
    antwort->laenge += zeile.size();
    if (antwort->laenge <= hoechstliste)
        antwort->alle << zeile;
    return groesse * anzahl;
}

struct Fortschritt {
    const std::atomic<bool> *abbruch;
    const std::function<void(const Meldung &)> *melden;
    bool aufraeumen = false;
    // Only the two files report how far they are.
    bool zeigen = false;
    curl_off_t gemeldet = -1;
    QElapsedTimer uhr;
};

int fortschritt(void *arg, curl_off_t dlGesamt, curl_off_t dlJetzt, curl_off_t ulGesamt,
                curl_off_t ulJetzt)
{
    auto *f = static_cast<Fortschritt *>(arg);
    if (!f->aufraeumen && f->abbruch->load())
        return 1;
    const curl_off_t gesamt = ulGesamt > 0 ? ulGesamt : dlGesamt;
    const curl_off_t jetzt = ulGesamt > 0 ? ulJetzt : dlJetzt;
    if (f->zeigen && gesamt > 0 && jetzt != f->gemeldet &&
        (jetzt == gesamt || !f->uhr.isValid() || f->uhr.elapsed() >= fortschrittTakt)) {
        f->gemeldet = jetzt;
        f->uhr.start();
        Meldung m;
        m.art = Meldung::Art::Fortschritt;
        m.erledigt = jetzt;
        m.gesamt = gesamt;
        (*f->melden)(m);
    }
    return 0;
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

// Our own hidden names beside a file: ".NAME.XXXXXXXX.neu" while it goes up, ".NAME.XXXXXXXX.alt"
// for the old one while the new one takes its name.
QString verstecktMuster(const QString &name)
{
    return QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.(neu|alt)$")
        .arg(QRegularExpression::escape(name));
}

class Sitzung
{
public:
    Sitzung(const hochladen::Auftrag &auftrag, const std::function<void(const Meldung &)> &melden,
            const std::atomic<bool> &abbruch)
        : m_auftrag(auftrag), m_melden(melden), m_abbruch(abbruch), m_curl(curl_easy_init()),
          m_verbindung(auftrag.ziel.port, auftrag.ziel.art == Ziel::Art::Sftp, abbruch)
    {
        m_echtheit.vertraut = auftrag.vertraut;
        m_echtheit.host = auftrag.ziel.host;
        m_fortschritt.abbruch = &abbruch;
        m_fortschritt.melden = &melden;
    }
    ~Sitzung() { curl_easy_cleanup(m_curl); }
    Sitzung(const Sitzung &) = delete;
    Sitzung &operator=(const Sitzung &) = delete;

    int hochladenLauf();
    int holenLauf(const std::function<void(const QByteArray &)> &liefern);
    int pruefenLauf();
    bool bereit() const { return m_curl != nullptr; }

private:
    const Ziel &ziel() const { return m_auftrag.ziel; }
    bool sftp() const { return ziel().art == Ziel::Art::Sftp; }
    QString adresse() const { return QStringLiteral("%1:%2").arg(ziel().host).arg(ziel().port); }

    CURLcode einrichten(const QString &pfad, bool ordner);
    CURLcode ausfuehren();
    std::optional<QList<Eintrag>> liste(const QString &pfad);
    std::optional<QByteArray> lesen(const QString &pfad, qint64 grenze);
    bool schreiben(const QString &pfad, const QByteArray &bytes, int modus);
    bool befehle(const QList<QByteArray> &liste);
    bool umbenennen(const QString &von, const QString &nach);
    bool loeschen(const QString &pfad);
    QString absolut(const QString &pfad) const { return verbinde(m_eingang, pfad); }

    bool spielordnerPruefen(const QString &eventscripts, bool &fehlt);
    void resteWegraeumen(const QString &ordner, QList<Eintrag> &liste, const QString &name);
    bool ersetzen(const QString &ordner, const QString &name, const QByteArray &bytes,
                  const Eintrag *alt, Stand &stand);

    void schritt(const QString &text);
    int fehler(const QString &text, int status = hochladen::Fehlgeschlagen);
    int fehlschlag(const QString &ordner);
    int abgebrochen();
    bool anmelden();
    QString standText() const;

    const hochladen::Auftrag &m_auftrag;
    const std::function<void(const Meldung &)> &m_melden;
    const std::atomic<bool> &m_abbruch;
    CURL *m_curl;
    Echtheit m_echtheit;
    Fortschritt m_fortschritt;
    QByteArray m_url;
    Antwort m_antwort;
    Antwortzeilen m_antwortzeilen;
    // Whether the server lists a folder over the control connection (STAT PATH).
    bool m_statGeht = true;
    char m_fehlerpuffer[CURL_ERROR_SIZE] = {};
    CURLcode m_code = CURLE_OK;
    long m_antwortcode = 0; // the server's last FTP reply code

    Verbindung m_verbindung;
    // A file stopped going up while the server still answered: it takes no more.
    bool m_nimmtNichts = false;

    QString m_eingang;
    bool m_angemeldet = false;
    QList<const Stand *> m_staende;
    // The files whose mode the server did not let us keep.
    QStringList m_modusVerloren;
};

CURLcode Sitzung::einrichten(const QString &pfad, bool ordner)
{
    curl_easy_reset(m_curl);
    QUrl url;
    url.setScheme(sftp() ? QStringLiteral("sftp") : QStringLiteral("ftp"));
    url.setHost(ziel().host);
    url.setPort(ziel().port);
    // After the login every path is absolute: no walk through the folders from the start again.
    // FTP marks an absolute path with a second slash.
    QString voll = m_eingang.startsWith(QLatin1Char('/'))
                       ? (sftp() ? QString() : QStringLiteral("/")) + absolut(pfad)
                   : sftp() ? QStringLiteral("/~/") + pfad
                            : QLatin1Char('/') + pfad;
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
    setzen(curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, long(verbindungsfrist)));
    setzen(curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L));
    setzen(curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, stillstandsfrist));
    setzen(curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, stillstandsfrist));
    setzen(curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L));
    setzen(curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, fortschritt));
    setzen(curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &m_fortschritt));
    setzen(curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, schreibenIn));
    setzen(curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_antwort));
    setzen(m_verbindung.einrichten(m_curl));
    if (!sftp()) {
        setzen(curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, kopfzeile));
        setzen(curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &m_antwortzeilen));
        // A file by its whole path; a listing changes into its folder, which fails plainly for
        // a folder that is not there.
        setzen(curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD,
                                long(ordner ? CURLFTPMETHOD_SINGLECWD : CURLFTPMETHOD_NOCWD)));
    }
    switch (ziel().art) {
    case Ziel::Art::Ftp:
        break;
    case Ziel::Art::Ftps:
        setzen(curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)));
        // vsftpd wants each data connection to resume the control connection's TLS session,
        // which TLS 1.3's late session tickets make fail now and then ("522").
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSLVERSION, tlsMindestens | tlsHoechstens));
        // The check is tlsEinrichten's own, with the authorities read once; libcurl's would
        // refuse a trusted self-signed one.
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 0L));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 0L));
        setzen(curl_easy_setopt(m_curl, CURLOPT_CAINFO, nullptr));
        setzen(curl_easy_setopt(m_curl, CURLOPT_CAPATH, nullptr));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSL_CTX_FUNCTION, tlsEinrichten));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSL_CTX_DATA, &m_echtheit));
        break;
    case Ziel::Art::Sftp:
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSH_AUTH_TYPES,
                                long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD)));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSH_HOSTKEYFUNCTION, schluesselPruefen));
        setzen(curl_easy_setopt(m_curl, CURLOPT_SSH_HOSTKEYDATA, &m_echtheit));
        break;
    }
    return c;
}

CURLcode Sitzung::ausfuehren()
{
    m_echtheit.gesehen.clear();
    m_verbindung.vergessen();
    m_code = curl_easy_perform(m_curl);
    m_antwortcode = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &m_antwortcode);
    if (!m_angemeldet && anmelden())
        m_angemeldet = true;
    return m_code;
}

// The request got past the login when the server named the folder it starts in.
bool Sitzung::anmelden()
{
    static const QString artnamen[] = {QStringLiteral("FTP"), QStringLiteral("FTP mit TLS"),
                                       QStringLiteral("SFTP")};
    const char *eingang = nullptr;
    if (curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &eingang) != CURLE_OK || !eingang)
        return false;
    m_eingang = QString::fromUtf8(eingang);
    schritt(QStringLiteral("Verbunden mit %1:%2 (%3), angemeldet als %4.")
                .arg(ziel().host)
                .arg(ziel().port)
                .arg(artnamen[int(ziel().art)], ziel().benutzer));
    return true;
}

std::optional<QList<Eintrag>> Sitzung::liste(const QString &pfad)
{
    // FTP's STAT lists a folder over the control connection, where LIST needs a data connection
    // of its own (with FTPS a TLS handshake). Its "." entry tells the folder is there; without
    // it, LIST decides. Before the login every path is from the login folder.
    if (!sftp() && m_statGeht && (m_eingang.startsWith(QLatin1Char('/')) || !m_angemeldet)) {
        m_antwortzeilen.alle.clear();
        m_antwortzeilen.laenge = 0;
        const QString weg = m_angemeldet ? absolut(pfad) : pfad;
        if (befehle({"STAT -a " + weg.toUtf8()})) {
            if (std::optional<QList<Eintrag>> eintraege = statLesen(m_antwortzeilen.alle))
                return eintraege;
        } else if (m_code == CURLE_QUOTE_ERROR) {
            m_statGeht = false;
        } else {
            return std::nullopt;
        }
    }
    m_code = einrichten(pfad, true);
    if (m_code != CURLE_OK)
        return std::nullopt;
    // vsftpd and most others show hidden files with -a; SFTP lists them anyway.
    if (!sftp())
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "LIST -a");
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, stillstandsfrist);
    if (ausfuehren() != CURLE_OK)
        return std::nullopt;
    return listeLesen(m_antwort.bytes);
}

std::optional<QByteArray> Sitzung::lesen(const QString &pfad, qint64 grenze)
{
    m_code = einrichten(pfad, false);
    if (m_code != CURLE_OK)
        return std::nullopt;
    m_antwort.grenze = grenze;
    m_fortschritt.zeigen = true;
    m_fortschritt.gemeldet = -1;
    ausfuehren();
    m_fortschritt.zeigen = false;
    if (m_code != CURLE_OK)
        return std::nullopt;
    return m_antwort.bytes;
}

bool Sitzung::schreiben(const QString &pfad, const QByteArray &bytes, int modus)
{
    m_code = einrichten(pfad, false);
    if (m_code != CURLE_OK)
        return false;
    Quelle quelle{&bytes};
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, lesenAus);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &quelle);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(bytes.size()));
    // Never readable for others, even for a moment, when the old file was not.
    curl_easy_setopt(m_curl, CURLOPT_NEW_FILE_PERMS, long(modus));
    m_fortschritt.zeigen = true;
    m_fortschritt.gemeldet = -1;
    ausfuehren();
    m_fortschritt.zeigen = false;
    return m_code == CURLE_OK;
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
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, stillstandsfrist);
    if (!sftp())
        curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    const bool ok = ausfuehren() == CURLE_OK;
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(befehlsliste);
    return ok;
}

bool Sitzung::umbenennen(const QString &von, const QString &nach)
{
    if (sftp())
        return befehle(
            {"rename " + inAnfuehrung(absolut(von)) + ' ' + inAnfuehrung(absolut(nach))});
    return befehle({"RNFR " + absolut(von).toUtf8(), "RNTO " + absolut(nach).toUtf8()});
}

bool Sitzung::loeschen(const QString &pfad)
{
    // The failure to report is the one before.
    const CURLcode vorher = m_code;
    const long antwort = m_antwortcode;
    m_fortschritt.aufraeumen = true;
    const bool ok =
        befehle({sftp() ? "rm " + inAnfuehrung(absolut(pfad)) : "DELE " + absolut(pfad).toUtf8()});
    m_fortschritt.aufraeumen = false;
    m_code = vorher;
    m_antwortcode = antwort;
    return ok;
}

// What an interrupted upload left beside name: an old file moved aside comes back when its name
// is free, then our hidden files go. Nothing else is touched.
void Sitzung::resteWegraeumen(const QString &ordner, QList<Eintrag> &liste, const QString &name)
{
    const QRegularExpression muster(verstecktMuster(name));
    bool frei = finden(liste, name) == nullptr;
    const QList<Eintrag> vorher = liste;
    for (const Eintrag &e : vorher) {
        if (e.ordner || !muster.match(e.name).hasMatch())
            continue;
        const QString pfad = verbinde(ordner, e.name);
        if (frei && e.name.endsWith(QLatin1String(".alt")) &&
            umbenennen(pfad, verbinde(ordner, name))) {
            frei = false;
            Eintrag zurueck = e;
            zurueck.name = name;
            liste << zurueck;
            schritt(
                QStringLiteral("%1 aus %2 wiederhergestellt.").arg(verbinde(ordner, name), pfad));
            continue;
        }
        if (loeschen(pfad))
            schritt(QStringLiteral("Rest eines abgebrochenen Hochladens entfernt: %1.").arg(pfad));
    }
}

bool Sitzung::ersetzen(const QString &ordner, const QString &name, const QByteArray &bytes,
                       const Eintrag *alt, Stand &stand)
{
    const QString zufall =
        QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    const QString neu = verbinde(ordner, QStringLiteral(".%1.%2.neu").arg(name, zufall));
    const QString beiseite = verbinde(ordner, QStringLiteral(".%1.%2.alt").arg(name, zufall));
    const QString endgueltig = verbinde(ordner, name);
    stand.pfad = endgueltig;
    stand.neuAngelegt = alt == nullptr;
    stand.begonnen = true;
    const int modus = alt && alt->modus ? *alt->modus & 07777 : 0644;

    stand.neu = neu;
    if (!schreiben(neu, bytes, modus) || m_abbruch.load()) {
        const bool abgerissen = m_code == CURLE_SEND_ERROR || m_code == CURLE_UPLOAD_FAILED ||
                                m_code == CURLE_SSH || m_code == CURLE_PARTIAL_FILE;
        if (loeschen(neu)) {
            stand.neu.clear();
            m_nimmtNichts = abgerissen && !m_abbruch.load();
        }
        return false;
    }
    schritt(QStringLiteral("%1 hochgeladen (%2 Bytes).").arg(endgueltig).arg(bytes.size()));
    if (alt && alt->modus) {
        // The server's umask may have taken bits of the mode asked for at creation.
        const QByteArray oktal = QByteArray::number(modus, 8);
        const bool gesetzt = sftp()
                                 ? befehle({"chmod " + oktal + ' ' + inAnfuehrung(absolut(neu))})
                                 : befehle({"SITE CHMOD " + oktal + ' ' + absolut(neu).toUtf8()});
        if (!gesetzt) {
            if (m_code != CURLE_QUOTE_ERROR)
                return false;
            m_modusVerloren << QStringLiteral("%1 (%2)").arg(endgueltig, QString::number(modus, 8));
        }
    }
    if (m_abbruch.load()) {
        if (loeschen(neu))
            stand.neu.clear();
        return false;
    }
    // OpenSSH's SFTP rename never replaces a file; FTP's RNTO does on most servers.
    if (!sftp() || !alt) {
        if (umbenennen(neu, endgueltig)) {
            stand.art = Stand::Ersetzt;
            stand.neu.clear();
            return true;
        }
        if (!alt || m_code != CURLE_QUOTE_ERROR) {
            stand.art = m_code == CURLE_QUOTE_ERROR ? Stand::Unveraendert : Stand::AltOderNeu;
            if (stand.art == Stand::Unveraendert && loeschen(neu))
                stand.neu.clear();
            return false;
        }
    }
    // A server that replaces nothing: the old file goes aside, the new one takes its name.
    stand.alt = beiseite;
    if (!umbenennen(endgueltig, beiseite)) {
        if (m_code == CURLE_QUOTE_ERROR) {
            stand.art = Stand::Unveraendert;
            stand.alt.clear();
            if (loeschen(neu))
                stand.neu.clear();
        } else {
            stand.art = Stand::Beiseite;
        }
        return false;
    }
    if (!umbenennen(neu, endgueltig)) {
        if (m_code == CURLE_QUOTE_ERROR && umbenennen(beiseite, endgueltig)) {
            stand.art = Stand::Unveraendert;
            stand.alt.clear();
            if (loeschen(neu))
                stand.neu.clear();
        } else {
            stand.art = Stand::Dazwischen;
        }
        return false;
    }
    stand.art = Stand::Ersetzt;
    stand.neu.clear();
    // Left there when this fails, it goes with the next upload.
    if (loeschen(beiseite))
        stand.alt.clear();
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

QString Sitzung::standText() const
{
    return netz::standText(m_staende);
}

int Sitzung::abgebrochen()
{
    return fehler(QStringLiteral("Abgebrochen. ") + standText());
}

// The failed request's reason, in one line with what to do and what lies on the server now;
// ordner is where it failed, "" for the folder the login starts in.
int Sitzung::fehlschlag(const QString &ordner)
{
    if (m_code == CURLE_ABORTED_BY_CALLBACK || m_abbruch.load())
        return abgebrochen();
    if (m_code == CURLE_PEER_FAILED_VERIFICATION && !m_echtheit.gesehen.isEmpty()) {
        Meldung m;
        m.fingerabdruck = m_echtheit.gesehen;
        m.text = adresse();
        m.schluesselart = m_echtheit.art;
        if (m_echtheit.vertraut) {
            m.art = Meldung::Art::Geaendert;
            m.alt = *m_echtheit.vertraut;
        } else {
            m.art = Meldung::Art::Unbekannt;
        }
        m_melden(m);
        return hochladen::NichtVertraut;
    }
    Fehlerbild bild;
    bild.curlcode = int(m_code);
    bild.antwortcode = m_antwortcode;
    bild.antwortzeile = QString::fromUtf8(m_antwortzeilen.letzte);
    bild.curltext =
        QString::fromUtf8(m_fehlerpuffer[0] ? m_fehlerpuffer : curl_easy_strerror(m_code));
    bild.fremderGruss = !m_verbindung.fremderGruss().isEmpty();
    bild.zeitAbgelaufen = m_verbindung.zeitAbgelaufen();
    bild.nimmtNichts = m_nimmtNichts;
    const bool hochladen = m_auftrag.aufgabe == hochladen::Aufgabe::Hochladen;
    const QString grund = netz::grund(bild, ziel(), hochladen, ordner);
    if (!hochladen)
        return fehler(grund);
    return fehler(grund + QLatin1Char(' ') + standText());
}

// The game folder and its addons/eventscripts; fehlt tells when one of them is not there.
bool Sitzung::spielordnerPruefen(const QString &eventscripts, bool &fehlt)
{
    fehlt = false;
    if (liste(eventscripts))
        return true;
    if (m_code != CURLE_REMOTE_ACCESS_DENIED && m_code != CURLE_REMOTE_FILE_NOT_FOUND)
        return false;
    fehlt = true;
    const QString spiel = ziel().spielordner;
    if (!spiel.isEmpty() && !liste(spiel)) {
        if (m_code != CURLE_REMOTE_ACCESS_DENIED && m_code != CURLE_REMOTE_FILE_NOT_FOUND)
            return false;
        fehler(QStringLiteral("Den Spielordner %1 gibt es auf dem Server nicht: prüfe ihn (er "
                              "gilt ab dem Ordner, in dem die Anmeldung beginnt).")
                   .arg(spiel));
        return false;
    }
    fehler(QStringLiteral("EventScripts ist auf dem Server nicht installiert: %1 fehlt.")
               .arg(eventscripts));
    return false;
}

int Sitzung::pruefenLauf()
{
    const QString eventscripts =
        verbinde(ziel().spielordner, QStringLiteral("addons/eventscripts"));
    bool fehlt = false;
    if (!spielordnerPruefen(eventscripts, fehlt))
        return fehlt ? int(hochladen::Fehlgeschlagen) : fehlschlag(eventscripts);
    Meldung m;
    m.art = Meldung::Art::Fertig;
    m.text = QStringLiteral("Verbindung in Ordnung: %1 gefunden, auf dem Server nichts geändert.")
                 .arg(eventscripts);
    m_melden(m);
    return hochladen::Fertig;
}

int Sitzung::holenLauf(const std::function<void(const QByteArray &)> &liefern)
{
    const QString eventscripts =
        verbinde(ziel().spielordner, QStringLiteral("addons/eventscripts"));
    const QString ordner = verbinde(eventscripts, QStringLiteral("knuexeln"));
    const QString datei = verbinde(ordner, skriptdateiname());
    const std::optional<QByteArray> skript = lesen(datei, hochladen::hoechstGeholt);
    if (!skript &&
        (m_code == CURLE_REMOTE_FILE_NOT_FOUND || m_code == CURLE_REMOTE_ACCESS_DENIED)) {
        // FTP says the same for a file or folder that is missing and one it may not read.
        const std::optional<QList<Eintrag>> namen = liste(ordner);
        bool fehlt = true;
        if (namen) {
            fehlt = finden(*namen, skriptdateiname()) == nullptr;
        } else {
            bool ordnerFehlt = false;
            if (!spielordnerPruefen(eventscripts, ordnerFehlt))
                return ordnerFehlt ? int(hochladen::Fehlgeschlagen) : fehlschlag(eventscripts);
        }
        if (fehlt)
            return fehler(
                QStringLiteral("Auf dem Server liegt noch kein Skript: %1 fehlt.").arg(datei));
        return fehler(QStringLiteral("Keine Berechtigung für %1: %2 braucht dort Leserechte.")
                          .arg(datei, ziel().benutzer));
    }
    if (!skript) {
        if (m_code == CURLE_WRITE_ERROR && m_antwort.zuGross && !m_abbruch.load())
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

int Sitzung::hochladenLauf()
{
    const QString eventscripts =
        verbinde(ziel().spielordner, QStringLiteral("addons/eventscripts"));
    const QString ordner = verbinde(eventscripts, QStringLiteral("knuexeln"));
    Stand skriptStand;
    skriptStand.pfad = verbinde(ordner, skriptdateiname());
    Stand autoexecStand;
    const QString cfg = verbinde(ziel().spielordner, QStringLiteral("cfg"));
    const QString cfgDatei = verbinde(cfg, autoexecname);
    autoexecStand.pfad = cfgDatei;
    m_staende << &skriptStand;
    if (m_auftrag.autoexec)
        m_staende << &autoexecStand;

    // The folder the script goes into tells with one listing that the rest is there too.
    std::optional<QList<Eintrag>> namen = liste(ordner);
    if (!namen) {
        if (m_code != CURLE_REMOTE_ACCESS_DENIED && m_code != CURLE_REMOTE_FILE_NOT_FOUND)
            return fehlschlag(QString());
        bool fehlt = false;
        if (!spielordnerPruefen(eventscripts, fehlt))
            return fehlt ? int(hochladen::Fehlgeschlagen) : fehlschlag(eventscripts);
        schritt(QStringLiteral("%1 gefunden.").arg(eventscripts));
        if (m_abbruch.load())
            return abgebrochen();
        if (!befehle({sftp() ? "mkdir " + inAnfuehrung(absolut(ordner))
                             : "MKD " + absolut(ordner).toUtf8()}))
            return fehlschlag(eventscripts);
        schritt(angelegt(ordner));
        namen = QList<Eintrag>();
    } else {
        schritt(QStringLiteral("%1 gefunden.").arg(eventscripts));
        schritt(QStringLiteral("Ordner %1 ist da.").arg(ordner));
    }
    if (m_abbruch.load())
        return abgebrochen();
    resteWegraeumen(ordner, *namen, skriptdateiname());
    if (m_abbruch.load())
        return abgebrochen();

    const Eintrag *skriptAlt = finden(*namen, skriptdateiname());
    const std::optional<Eintrag> skriptVorher =
        skriptAlt ? std::optional(*skriptAlt) : std::nullopt;
    if (!ersetzen(ordner, skriptdateiname(), m_auftrag.skript,
                  skriptVorher ? &*skriptVorher : nullptr, skriptStand))
        return fehlschlag(ordner);
    const QString skriptTeil = skriptVorher ? QStringLiteral("es_knuexeln.txt ersetzt")
                                            : QStringLiteral("es_knuexeln.txt neu angelegt");
    schritt(QStringLiteral("%1.").arg(verbinde(ordner, skriptTeil)));

    QString autoexecTeil = QStringLiteral("autoexec.cfg nicht angefasst");
    if (m_auftrag.autoexec) {
        if (m_abbruch.load())
            return abgebrochen();
        std::optional<QList<Eintrag>> cfgNamen = liste(cfg);
        if (!cfgNamen) {
            if (m_code != CURLE_REMOTE_ACCESS_DENIED && m_code != CURLE_REMOTE_FILE_NOT_FOUND)
                return fehlschlag(cfg);
            if (!befehle({sftp() ? "mkdir " + inAnfuehrung(absolut(cfg))
                                 : "MKD " + absolut(cfg).toUtf8()}))
                return fehlschlag(ziel().spielordner);
            schritt(angelegt(cfg));
            cfgNamen = QList<Eintrag>();
        }
        resteWegraeumen(cfg, *cfgNamen, autoexecname);
        const Eintrag *autoexecAlt = finden(*cfgNamen, autoexecname);
        const std::optional<Eintrag> autoexecVorher =
            autoexecAlt ? std::optional(*autoexecAlt) : std::nullopt;
        std::optional<QByteArray> alt;
        if (autoexecVorher) {
            alt = lesen(cfgDatei, hoechstAutoexec);
            if (!alt) {
                if (m_code == CURLE_WRITE_ERROR && m_antwort.zuGross && !m_abbruch.load())
                    return fehler(QStringLiteral("%1 ist größer als %2 Bytes: so groß ist keine "
                                                 "autoexec.cfg eines Spielservers, sie bleibt "
                                                 "unangetastet. ")
                                      .arg(cfgDatei)
                                      .arg(hoechstAutoexec) +
                                  standText());
                return fehlschlag(cfg);
            }
            schritt(QStringLiteral("%1 gelesen.").arg(cfgDatei));
        }
        const std::optional<QByteArray> neu = autoexec::eintragen(alt);
        if (!neu) {
            autoexecTeil = QStringLiteral("autoexec.cfg unverändert (Zeile war schon da)");
        } else {
            if (m_abbruch.load())
                return abgebrochen();
            if (!ersetzen(cfg, autoexecname, *neu, autoexecVorher ? &*autoexecVorher : nullptr,
                          autoexecStand))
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
    if (!m_modusVerloren.isEmpty())
        m.text += QStringLiteral(" Die Rechte von %1 ließen sich nicht übernehmen: der Server "
                                 "lehnt das ab, prüfe sie dort.")
                      .arg(m_modusVerloren.join(QStringLiteral(", ")));
    m_melden(m);
    return hochladen::Fertig;
}

} // namespace

int ausfuehren(const hochladen::Auftrag &auftrag,
               const std::function<void(const hochladen::Meldung &)> &melden,
               const std::function<void(const QByteArray &)> &liefern,
               const std::atomic<bool> &abbruch)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int status = hochladen::Fehlgeschlagen;
    {
        Sitzung sitzung(auftrag, melden, abbruch);
        if (!sitzung.bereit()) {
            Meldung fehlt;
            fehlt.art = Meldung::Art::Fehler;
            fehlt.text = curlFehlt;
            melden(fehlt);
            status = hochladen::Fehlgeschlagen;
        } else {
            switch (auftrag.aufgabe) {
            case hochladen::Aufgabe::Hochladen:
                status = sitzung.hochladenLauf();
                break;
            case hochladen::Aufgabe::Holen:
                status = sitzung.holenLauf(liefern);
                break;
            case hochladen::Aufgabe::Pruefen:
                status = sitzung.pruefenLauf();
                break;
            }
        }
    }
    curl_global_cleanup();
    return status;
}

} // namespace netz
