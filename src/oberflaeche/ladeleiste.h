#pragma once

#include "kern/hochladen.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

struct Plattform;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSettings;
class QSpinBox;

// "Auf dem Server laden": makes the script live through the game server's remote console (RCON),
// on its own or after a successful upload, and checks the console within "Verbindung testen".
// The RCON password is kept like the upload's, only in the keyring and under a key of its own.
// Each request logs in once: servers ban an address after a few refused passwords, so a refused
// one is said, taken out of the field and the keyring, and never sent again by itself.
class Ladeleiste : public QWidget
{
    Q_OBJECT
public:
    // host gives the game server as the dialog's field names it now; merken whether the user
    // keeps passwords in the keyring.
    Ladeleiste(Plattform &plattform, std::function<QString()> host, std::function<bool()> merken,
               QWidget *parent);
    ~Ladeleiste() override;

    bool laeuft() const { return !m_vorgang.isNull(); }
    // The remote console's port, also what a saved server keeps.
    int rconport() const;
    void setRconport(int port);
    // Whether the user asks for a load after each upload, and the RCON password typed.
    bool danach() const;
    QString passwort() const;
    // Asked on a click on "Auf dem Server laden": true when it took the load over (for the
    // saved servers ticked), else the console of the dialog's server loads.
    void setUebernahme(std::function<bool()> uebernimmt) { m_uebernahme = std::move(uebernimmt); }
    // Tells the helper to stop; it ends with a line that says so.
    void abbrechen();
    // After the dialog's own job ended with status: the load after a successful upload when the
    // user asked for it, the console's check after a connection test when an RCON password is
    // given; nothing after a refused trust, which the dialog may answer with a second try.
    void nachAuftrag(hochladen::Aufgabe aufgabe, int status);
    // The port and the choice; the password only from the keyring, when the user keeps it there.
    void einstellungenLaden(const QSettings &s);
    void einstellungenSpeichern(QSettings &s) const;

signals:
    // A load of its own begins: what the dialog showed before is gone.
    void neu();
    void zeile(const QString &text);
    void ergebnis(bool gut, const QString &text);
    // While the helper runs, the dialog's fields and buttons stay locked.
    void gesperrt(bool laeuft);
    void beendet();

private:
    void starten(bool nurPruefen, bool ergebnisZeigen);
    void fertig(int status);
    QString schluessel() const;

    QSpinBox *rconPort;
    QLineEdit *rconPasswort;
    QCheckBox *danachLaden;
    QPushButton *aufDemServerLaden;

    Plattform &m_plattform;
    std::function<QString()> m_host;
    std::function<bool()> m_merken;
    std::function<bool()> m_uebernahme;
    QPointer<hochladen::Vorgang> m_vorgang;
    std::optional<hochladen::Meldung> m_letzte;
    QString m_schluessel;
    // Asked once: the answer may cost a look on the session bus.
    bool m_schluesselbundDa = false;
    // False after a failed connection test: its red line stays, the console's lines follow it.
    bool m_ergebnisZeigen = true;
};
