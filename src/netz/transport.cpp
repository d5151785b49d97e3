/*
 * Runs all requests to the server through one libcurl easy handle, driven by a multi handle. Each
 * operation calls einrichten(), which wipes the handle and sets the common options, adds its own
 * options and calls ausfuehren(), which moves the transfer and notes the login. A refusal or a
 * missing file comes back as a value the caller can act on, while other failures become a German
 * reason through scheitern(). The callbacks write into members shared by all operations, so one
 * request has to end before the next begins.
 */
#include "netz/transport.h"

#include "netz/fehlertexte.h"

#include <QUrl>
#include <algorithm>
#include <cstring>
#include <thread>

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
// Progress lines at most this often, in milliseconds.
constexpr qint64 fortschrittTakt = 100;
// The longest wait on the sockets between two runs of libcurl, in milliseconds: the progress
// callback, and with it a cancel, gets its turn at least this often.
constexpr int wartenHoechstens = 1000;
// When libcurl offers nothing to wait on, how long before it runs again, in milliseconds.
constexpr int leerlaufPause = 10;

// Only points at the bytes, which have to outlive the transfer.
struct Quelle {
    const QByteArray *bytes;
    qsizetype stelle = 0;
};

// Hands out what fits and moves on: with 100 bytes left and a larger buffer it copies 100, and the
// next call returns 0, which libcurl takes as the end of the data.
size_t lesenAus(char *puffer, size_t groesse, size_t anzahl, void *arg)
{
    auto *quelle = static_cast<Quelle *>(arg);
    const qsizetype rest = quelle->bytes->size() - quelle->stelle;
    const qsizetype teil = std::min(rest, qsizetype(groesse * anzahl));
    std::memcpy(puffer, quelle->bytes->constData() + quelle->stelle, size_t(teil));
    quelle->stelle += teil;
    return size_t(teil);
}

// Returning less than was offered makes libcurl stop with CURLE_WRITE_ERROR; zuGross tells lesen()
// that the limit was the cause. The test comes before the append, so the limit is never passed:
// with 90 of 100 bytes held, a block of 10 fits and one of 11 stops the transfer.
size_t schreibenIn(char *daten, size_t groesse, size_t anzahl, void *arg)
{
    auto *ziel = static_cast<Empfang *>(arg);
    const size_t laenge = groesse * anzahl;
    if (ziel->bytes.size() + qint64(laenge) > ziel->grenze) {
        ziel->zuGross = true;
        return 0;
    }
    ziel->bytes.append(daten, qsizetype(laenge));
    return laenge;
}

// libcurl delivers FTP reply lines here, so a STAT listing arrives this way and not through
// schreibenIn(). Past the limit, lines are no longer kept, but the full size is still returned so
// that the transfer goes on.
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

// A return other than 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. While
// aufraeumen is set, a cancel is ignored here.
int fortschritt(void *arg, curl_off_t dlGesamt, curl_off_t dlJetzt, curl_off_t ulGesamt,
                curl_off_t ulJetzt)
{
    auto *f = static_cast<Fortschritt *>(arg);
    if (!f->aufraeumen && f->abbruch->load())
        return 1;
    const curl_off_t gesamt = ulGesamt > 0 ? ulGesamt : dlGesamt;
    const curl_off_t jetzt = ulGesamt > 0 ? ulJetzt : dlJetzt;
    // The last step is reported whatever the interval, so the display reaches the total. The
    // callers set gemeldet to -1 beforehand, which makes a first count of 0 a change. Without a
    // known total nothing is reported.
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

bool fehltOderVerboten(CURLcode code)
{
    // FTP says the same for a file or folder that is missing and one it may not read.
    return code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND;
}

} // namespace

// An empty a leaves b relative: "" and "cfg" give "cfg", not "/cfg".
QString verbinde(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    return a.endsWith(QLatin1Char('/')) ? a + b : a + QLatin1Char('/') + b;
}

// "a/b/c" gives "a/b"; a name without a slash gives an empty string.
QString ordnerVon(const QString &pfad)
{
    const qsizetype schnitt = pfad.lastIndexOf(QLatin1Char('/'));
    return schnitt < 0 ? QString() : pfad.left(schnitt);
}

Transport::Transport(const hochladen::Auftrag &auftrag,
                     const std::function<void(const Meldung &)> &melden,
                     const std::atomic<bool> &abbruch)
    : m_auftrag(auftrag), m_melden(melden), m_abbruch(abbruch),
      m_protokoll(Protokoll::fuer(auftrag.ziel.art)), m_curl(curl_easy_init()),
      m_mehrfach(curl_multi_init()),
      m_verbindung(QStringLiteral("%1:%2").arg(auftrag.ziel.host).arg(auftrag.ziel.port),
                   auftrag.ziel.port, m_protokoll.ssh(), abbruch)
{
    m_echtheit.vertraut = auftrag.vertraut;
    m_echtheit.host = auftrag.ziel.host;
    // Only the addresses are kept, so the flag and the function have to outlive this object.
    m_fortschritt.abbruch = &abbruch;
    m_fortschritt.melden = &melden;
}

Transport::~Transport()
{
    // durchlaufen() has detached m_curl by the time it returns, so no transfer hangs on the multi
    // handle here. The connection kept open between requests belongs to that handle and closes
    // with it.
    curl_multi_cleanup(m_mehrfach);
    curl_easy_cleanup(m_curl);
}

CURLcode Transport::einrichten(const QString &pfad, bool ordner)
{
    // Drops every option of the request before, such as an upload or a command list, but keeps the
    // open connection, so the login can be reused.
    curl_easy_reset(m_curl);
    QUrl url;
    url.setScheme(QString::fromLatin1(m_protokoll.schema()));
    url.setHost(ziel().host);
    url.setPort(ziel().port);
    QString voll = m_protokoll.urlpfad(m_eingang, absolut(pfad), pfad);
    // The slash at the end tells libcurl that the URL is a folder to list, not a file to fetch.
    if (ordner && !voll.endsWith(QLatin1Char('/')))
        voll += QLatin1Char('/');
    url.setPath(voll);
    m_url = url.toEncoded();
    // The limit for listings is the default; lesen() puts its own in after this call.
    m_empfang = Empfang();
    m_empfang.grenze = hoechstliste;
    // libcurl may fail without writing a text, so an old one must not remain; scheitern() uses the
    // code's general text when the buffer is empty.
    m_fehlerpuffer[0] = 0;

    const QByteArray benutzer = ziel().benutzer.toUtf8();
    const QByteArray passwort = m_auftrag.passwort.toUtf8();
    CURLcode c = CURLE_OK;
    // Keeps the first failure, which a later success must not cover. The callers start no transfer
    // unless the result is CURLE_OK.
    const auto setzen = [&c](CURLcode r) {
        if (c == CURLE_OK)
            c = r;
    };
    setzen(curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData()));
    setzen(curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, m_protokoll.schema()));
    setzen(curl_easy_setopt(m_curl, CURLOPT_USERNAME, benutzer.constData()));
    setzen(curl_easy_setopt(m_curl, CURLOPT_PASSWORD, passwort.constData()));
    setzen(curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_fehlerpuffer));
    // Timeouts must not rely on signals, which do not mix with several threads.
    setzen(curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L));
    setzen(curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, long(verbindungsfrist)));
    setzen(curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L));
    setzen(curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, stillstandsfrist));
    setzen(curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, stillstandsfrist));
    // With libcurl's default of 1 fortschritt() would not be called, and neither progress nor a
    // cancel would get through it.
    setzen(curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L));
    setzen(curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, fortschritt));
    setzen(curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &m_fortschritt));
    setzen(curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, schreibenIn));
    setzen(curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_empfang));
    setzen(curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, kopfzeile));
    setzen(curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &m_antwortzeilen));
    setzen(m_verbindung.einrichten(m_curl));
    setzen(m_protokoll.einrichten(m_curl, ordner, &m_echtheit));
    return c;
}

CURLcode Transport::ausfuehren()
{
    // What the last request saw must not explain a failure of this one in scheitern().
    m_echtheit.gesehen.clear();
    m_verbindung.vergessen();
    const CURLcode code = durchlaufen();
    // Asked even when the request failed: a missing file still proves that the login worked, and
    // later paths depend on the login folder.
    if (!m_angemeldet && anmelden())
        m_angemeldet = true;
    return code;
}

CURLcode Transport::durchlaufen()
{
    if (curl_multi_add_handle(m_mehrfach, m_curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    // From here on the loop is left only by break, so that m_curl is detached below; a handle
    // still attached could not be added for the next request.
    CURLcode code = CURLE_OK;
    CURLMcode fehler = CURLM_OK;
    bool fertig = false;
    bool zuletztLeer = false;
    for (;;) {
        int laufend = 0;
        fehler = curl_multi_perform(m_mehrfach, &laufend);
        if (fehler != CURLM_OK)
            break;
        int rest = 0;
        // The message is valid only until the handle is removed, so its result is copied out. Only
        // one handle is attached, so a finished transfer is this one.
        while (const CURLMsg *nachricht = curl_multi_info_read(m_mehrfach, &rest)) {
            if (nachricht->msg == CURLMSG_DONE) {
                code = nachricht->data.result;
                fertig = true;
            }
        }
        if (fertig)
            break;
        // Between some steps libcurl has no socket to offer and no timer set, and only a
        // further run moves it on: once an FTP data connection is set up, it opens its socket
        // on the next run. curl_easy_perform would wait a second there; this runs it again at
        // once, and after a short pause if it still offers nothing.
        fd_set lesen, schreiben, ausnahme;
        FD_ZERO(&lesen);
        FD_ZERO(&schreiben);
        FD_ZERO(&ausnahme);
        int hoechstes = -1;
        // Used only to learn whether libcurl has a socket at all; the waiting is done by
        // curl_multi_poll, which finds the sockets itself.
        fehler = curl_multi_fdset(m_mehrfach, &lesen, &schreiben, &ausnahme, &hoechstes);
        if (fehler != CURLM_OK)
            break;
        const bool leer = hoechstes < 0;
        // With a socket the wait is up to 1000 ms, ending early when something arrives. The first
        // round without one waits 0 ms, each further one in a row 10 ms, so the loop does not
        // spin.
        const int frist = !leer ? wartenHoechstens : zuletztLeer ? leerlaufPause : 0;
        zuletztLeer = leer;
        // Unlike curl_multi_wait, this sleeps for the given time even when there is no socket; the
        // short pause relies on that.
        fehler = curl_multi_poll(m_mehrfach, nullptr, 0, frist, nullptr);
        if (fehler != CURLM_OK)
            break;
    }
    curl_multi_remove_handle(m_mehrfach, m_curl);
    // After an error of the multi handle no transfer result was read and code is still CURLE_OK,
    // so it must not be returned.
    if (fehler != CURLM_OK)
        return fehler == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
    return code;
}

// The request got past the login when the server named the folder it starts in.
bool Transport::anmelden()
{
    // Indexed by the number of art, so the order has to match that enum.
    static const QString artnamen[] = {QStringLiteral("FTP"), QStringLiteral("FTP mit TLS"),
                                       QStringLiteral("SFTP")};
    const char *eingang = nullptr;
    if (curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &eingang) != CURLE_OK || !eingang)
        return false;
    // ausfuehren() stops asking after the first success, so the folder is stored and the message
    // sent once.
    m_eingang = QString::fromUtf8(eingang);
    Meldung m;
    m.text = QStringLiteral("Verbunden mit %1:%2 (%3), angemeldet als %4.")
                 .arg(ziel().host)
                 .arg(ziel().port)
                 .arg(artnamen[int(ziel().art)], ziel().benutzer);
    m_melden(m);
    return true;
}

// The order of the tests decides the text. A cancel comes first, since a transfer torn down by it
// can end with any code. A failed identity check only sets m_nichtVertraut and goes on to a text.
// A reason noted by m_verbindung comes before the general one, because the curl code would not
// tell it.
Fehlschlag Transport::scheitern(CURLcode code, const QString &ordner)
{
    if (code == CURLE_ABORTED_BY_CALLBACK || m_abbruch.load())
        return fehlschlag(QStringLiteral("Abgebrochen."));
    if (code == CURLE_PEER_FAILED_VERIFICATION && !m_echtheit.gesehen.isEmpty())
        m_nichtVertraut = true;
    if (!m_verbindung.schwach().isEmpty())
        return fehlschlag(m_verbindung.schwach());
    Fehlerbild bild;
    bild.curlcode = int(code);
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &bild.antwortcode);
    bild.antwortzeile = QString::fromUtf8(m_antwortzeilen.letzte);
    bild.curltext =
        QString::fromUtf8(m_fehlerpuffer[0] ? m_fehlerpuffer : curl_easy_strerror(code));
    bild.fremderGruss = !m_verbindung.fremderGruss().isEmpty();
    bild.zeitAbgelaufen = m_verbindung.zeitAbgelaufen();
    return fehlschlag(
        grund(bild, ziel(), m_auftrag.aufgabe == hochladen::Aufgabe::Hochladen, ordner));
}

// Gives the text for Antwort::Abgelehnt, which carries none; it is built from the error code
// alone, without the server's reply line.
QString Transport::abgelehnt(const QString &ordner) const
{
    Fehlerbild bild;
    bild.curlcode = int(CURLE_QUOTE_ERROR);
    return grund(bild, ziel(), m_auftrag.aufgabe == hochladen::Aufgabe::Hochladen, ordner);
}

// An empty optional means that the folder is missing or may not be read; an empty list means that
// it is there and has no entries.
Ergebnis<std::optional<QList<Eintrag>>> Transport::liste(const QString &ordner)
{
    // FTP's STAT lists a folder over the control connection, where LIST needs a data connection
    // of its own (with FTPS a TLS handshake). Its "." entry tells the folder is there; without
    // it, LIST decides. Before the login every path is from the login folder.
    if (m_protokoll.statListe() && m_statGeht &&
        (m_eingang.startsWith(QLatin1Char('/')) || !m_angemeldet)) {
        // kopfzeile() only ever appends, so lines of earlier requests have to go before the
        // listing is collected.
        m_antwortzeilen.alle.clear();
        m_antwortzeilen.laenge = 0;
        const QString weg = m_angemeldet ? absolut(ordner) : ordner;
        const Ergebnis<Antwort> stat = befehle({"STAT -a " + weg.toUtf8()}, ordnerVon(ordner));
        if (!stat)
            return fehlschlag(stat.fehler());
        if (*stat == Antwort::Erledigt) {
            // An answer that cannot be read as a listing falls through to LIST for this folder,
            // and STAT is tried again for the next.
            if (std::optional<QList<Eintrag>> eintraege = statLesen(m_antwortzeilen.alle))
                return eintraege;
        } else {
            // A server that refuses STAT is not asked again; this call and the later ones use
            // LIST.
            m_statGeht = false;
        }
    }
    CURLcode code = einrichten(ordner, true);
    if (code == CURLE_OK) {
        const QByteArray befehl = m_protokoll.listenbefehl();
        if (!befehl.isEmpty())
            curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, befehl.constData());
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, stillstandsfrist);
        code = ausfuehren();
    }
    if (code == CURLE_OK)
        return std::optional(listeLesen(m_empfang.bytes));
    // Without the test for a cancel, a cancelled request could pass for a missing folder.
    if (fehltOderVerboten(code) && !m_abbruch.load())
        return std::optional<QList<Eintrag>>();
    return scheitern(code, ordnerVon(ordner));
}

Ergebnis<std::optional<QByteArray>> Transport::lesen(const QString &pfad, qint64 grenze,
                                                     const QString &zuGross)
{
    CURLcode code = einrichten(pfad, false);
    if (code == CURLE_OK) {
        m_empfang.grenze = grenze;
        m_fortschritt.zeigen = true;
        m_fortschritt.gemeldet = -1;
        code = ausfuehren();
        m_fortschritt.zeigen = false;
    }
    if (code == CURLE_OK)
        return std::optional(m_empfang.bytes);
    // Tested before the codes below, so that a cancel is not returned as a missing file or one too
    // large.
    if (m_abbruch.load())
        return scheitern(code, ordnerVon(pfad));
    if (fehltOderVerboten(code))
        return std::optional<QByteArray>();
    if (code == CURLE_WRITE_ERROR && m_empfang.zuGross)
        return fehlschlag(zuGross);
    return scheitern(code, ordnerVon(pfad));
}

// Has three outcomes: a plain Hochgeladen when the whole file went up, one with abgerissen filled
// when the transfer broke off and part of it may lie on the server, and a failure for the rest.
Ergebnis<Hochgeladen> Transport::schreiben(const QString &pfad, const QByteArray &bytes, int modus)
{
    CURLcode code = einrichten(pfad, false);
    if (code == CURLE_OK) {
        // libcurl holds a pointer to this local while the transfer runs; ausfuehren() returns only
        // when it is over.
        Quelle quelle{&bytes};
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, lesenAus);
        curl_easy_setopt(m_curl, CURLOPT_READDATA, &quelle);
        // Gives fortschritt() the total it needs to report an upload.
        curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(bytes.size()));
        // Never readable for others, even for a moment, when the old file was not.
        curl_easy_setopt(m_curl, CURLOPT_NEW_FILE_PERMS, long(modus));
        m_fortschritt.zeigen = true;
        m_fortschritt.gemeldet = -1;
        code = ausfuehren();
        m_fortschritt.zeigen = false;
    }
    if (code == CURLE_OK)
        return Hochgeladen();
    const bool abgerissen = code == CURLE_SEND_ERROR || code == CURLE_UPLOAD_FAILED ||
                            code == CURLE_SSH || code == CURLE_PARTIAL_FILE;
    if (!abgerissen || m_abbruch.load())
        return scheitern(code, ordnerVon(pfad));
    Hochgeladen h;
    // scheitern() is called for its text alone; the caller gets a value and can look at what
    // arrived.
    h.abgerissen = scheitern(code, ordnerVon(pfad)).grund;
    return h;
}

Ergebnis<Antwort> Transport::befehle(const QList<QByteArray> &liste, const QString &ordner)
{
    // No path of its own here, as the commands carry theirs.
    CURLcode code = einrichten(QString(), true);
    if (code == CURLE_OK) {
        curl_slist *befehlsliste = nullptr;
        for (const QByteArray &befehl : liste)
            befehlsliste = curl_slist_append(befehlsliste, befehl.constData());
        // libcurl keeps the pointer and does not copy the list, so it has to live through the
        // transfer and be unhooked before it is freed. The texts themselves were copied by
        // curl_slist_append.
        curl_easy_setopt(m_curl, CURLOPT_QUOTE, befehlsliste);
        // The commands alone: no listing, no data connection that could fail after them.
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, stillstandsfrist);
        // Without a change of folder, a relative path in a command still counts from the login
        // folder, as the STAT before the login needs.
        curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        code = ausfuehren();
        curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(befehlsliste);
    }
    if (code == CURLE_OK)
        return Antwort::Erledigt;
    // libcurl stops at the first command that is refused, so with several in the list the earlier
    // ones have already taken effect.
    if (code == CURLE_QUOTE_ERROR && !m_abbruch.load())
        return Antwort::Abgelehnt;
    return scheitern(code, ordner);
}

Ergebnis<Antwort> Transport::ordnerAnlegen(const QString &pfad)
{
    return befehle({m_protokoll.ordnerAnlegen(absolut(pfad))}, ordnerVon(pfad));
}

Ergebnis<Antwort> Transport::rechteSetzen(const QString &pfad, int modus)
{
    return befehle({m_protokoll.rechteSetzen(absolut(pfad), modus)}, ordnerVon(pfad));
}

// Shielded from a cancel: cut off halfway, it would be unknown which name the file has.
Ergebnis<Antwort> Transport::umbenennen(const QString &von, const QString &nach)
{
    return unabbrechbar(m_protokoll.umbenennen(absolut(von), absolut(nach)), ordnerVon(von));
}

Ergebnis<Antwort> Transport::loeschen(const QString &pfad)
{
    return unabbrechbar({m_protokoll.loeschen(absolut(pfad))}, ordnerVon(pfad));
}

Ergebnis<Antwort> Transport::ordnerLoeschen(const QString &pfad)
{
    return unabbrechbar({m_protokoll.ordnerLoeschen(absolut(pfad))}, ordnerVon(pfad));
}

// A cancel can break in through fortschritt() and through m_verbindung, so both are held off, and
// both are let in again before the result is returned, or later requests could not be cancelled.
// The time limit in befehle() still applies. If the commands fail while a cancel is pending, the
// result is still "Abgebrochen."
Ergebnis<Antwort> Transport::unabbrechbar(const QList<QByteArray> &liste, const QString &ordner)
{
    m_fortschritt.aufraeumen = true;
    m_verbindung.aufraeumen(true);
    Ergebnis<Antwort> r = befehle(liste, ordner);
    m_fortschritt.aufraeumen = false;
    m_verbindung.aufraeumen(false);
    return r;
}

// Sleeps in steps of 20 ms, so a cancel ends the wait soon and a wait of 50 ms takes about 60.
// False means cancelled; with 0 it only asks.
bool Transport::warten(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!m_abbruch.load() && uhr.elapsed() < ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !m_abbruch.load();
}

} // namespace netz
