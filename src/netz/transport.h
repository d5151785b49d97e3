#pragma once

#include "kern/hochladen.h"
#include "netz/ablage.h"
#include "netz/echtheit.h"
#include "netz/protokoll.h"
#include "netz/verbindung.h"

#include <QElapsedTimer>
#include <atomic>
#include <curl/curl.h>
#include <functional>

namespace netz
{

// The body of an answer, up to a bound.
struct Empfang {
    QByteArray bytes;
    qint64 grenze = 0;
    bool zuGross = false;
};

// The server's FTP answers: the last line names why a login was refused; a STAT's lines are a
// listing.
struct Antwortzeilen {
    QByteArray letzte;
    QList<QByteArray> alle;
    qint64 laenge = 0;
};

struct Fortschritt {
    const std::atomic<bool> *abbruch;
    const std::function<void(const hochladen::Meldung &)> *melden;
    bool aufraeumen = false;
    // Only the files report how far they are.
    bool zeigen = false;
    curl_off_t gemeldet = -1;
    QElapsedTimer uhr;
};

// One job's requests to the server through libcurl, over one connection that libcurl keeps
// between them. Reports the login and how far a file is to melden.
class Transport : public Ablage
{
public:
    Transport(const hochladen::Auftrag &auftrag,
              const std::function<void(const hochladen::Meldung &)> &melden,
              const std::atomic<bool> &abbruch);
    ~Transport() override;
    Transport(const Transport &) = delete;
    Transport &operator=(const Transport &) = delete;

    bool bereit() const { return m_curl != nullptr && m_mehrfach != nullptr; }
    const Ziel &ziel() const { return m_auftrag.ziel; }

    Ergebnis<std::optional<QList<Eintrag>>> liste(const QString &ordner) override;
    // The file's bytes; nothing when it is not there or not ours to read. One beyond grenze
    // bytes fails with zuGross.
    Ergebnis<std::optional<QByteArray>> lesen(const QString &pfad, qint64 grenze,
                                              const QString &zuGross);
    Ergebnis<Hochgeladen> schreiben(const QString &pfad, const QByteArray &bytes,
                                    int modus) override;
    Ergebnis<Antwort> ordnerAnlegen(const QString &pfad) override;
    Ergebnis<Antwort> ordnerLoeschen(const QString &pfad) override;
    bool warten(int ms) override;
    Ergebnis<Antwort> rechteSetzen(const QString &pfad, int modus) override;
    Ergebnis<Antwort> umbenennen(const QString &von, const QString &nach) override;
    Ergebnis<Antwort> loeschen(const QString &pfad) override;
    bool umbenennenErsetzt() const override { return m_protokoll.umbenennenErsetzt(); }
    bool modusBeimAnlegen() const override { return m_protokoll.modusBeimAnlegen(); }
    bool abgebrochen() const override { return m_abbruch.load(); }
    QString abgelehnt(const QString &ordner) const override;

    // The certificate or key the server showed, when the check refused it.
    const Echtheit *nichtVertraut() const { return m_nichtVertraut ? &m_echtheit : nullptr; }

private:
    CURLcode einrichten(const QString &pfad, bool ordner);
    CURLcode ausfuehren();
    // Runs the request to its end on m_mehrfach, which keeps the connection between requests.
    CURLcode durchlaufen();
    bool anmelden();
    Ergebnis<Antwort> befehle(const QList<QByteArray> &liste, const QString &ordner);
    // Commands that a cancel does not cut off.
    Ergebnis<Antwort> unabbrechbar(const QList<QByteArray> &liste, const QString &ordner);
    QString absolut(const QString &pfad) const { return verbinde(m_eingang, pfad); }
    // The failed request's reason; ordner is where it failed.
    Fehlschlag scheitern(CURLcode code, const QString &ordner);

    const hochladen::Auftrag &m_auftrag;
    const std::function<void(const hochladen::Meldung &)> &m_melden;
    const std::atomic<bool> &m_abbruch;
    const Protokoll &m_protokoll;
    CURL *m_curl;
    CURLM *m_mehrfach;
    Verbindung m_verbindung;
    Echtheit m_echtheit;
    bool m_nichtVertraut = false;
    Fortschritt m_fortschritt;
    QByteArray m_url;
    Empfang m_empfang;
    Antwortzeilen m_antwortzeilen;
    // Whether the server lists a folder over the control connection (STAT PATH).
    bool m_statGeht = true;
    char m_fehlerpuffer[CURL_ERROR_SIZE] = {};
    QString m_eingang;
    bool m_angemeldet = false;
};

} // namespace netz
