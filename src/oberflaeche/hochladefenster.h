#pragma once

#include "kern/hochladen.h"

#include <QPointer>
#include <QWidget>

struct Plattform;
class Ladeleiste;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class Serverauswahl;

// "Auf den Server hochladen": puts the previewed script on the game server through the helper,
// one line per step and a bar for the bytes, fetches the script that is there ("Vom Server
// holen"), or only checks the way there ("Verbindung testen"); the Ladeleiste below the fields
// makes the script live through the remote console. The fields stay locked while a helper runs;
// the outcome shows in a line of its own, green or red. Everything but the passwords is
// remembered for the user; the passwords only in the desktop's keyring, when the user asks.
class Hochladefenster : public QWidget
{
    Q_OBJECT
public:
    Hochladefenster(Plattform &plattform, const QString &skript);
    ~Hochladefenster() override;

    void setSkript(const QString &skript) { m_skript = skript; }

signals:
    // A fetch brought the server's script; whoever owns the main window loads it.
    void skriptGeholt(const QByteArray &skript);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // "Hochladen": checks the fields, warns before plain FTP, starts the upload.
    void hochladenKlick();
    // "Vom Server holen" and "Verbindung testen": the same checks, then the fetch or the check.
    void auftragKlick(hochladen::Aufgabe aufgabe);
    // The checks all share; false when the user is told why not or says no.
    bool verbindungPruefen(Ziel &ziel);
    // "Hochladen" with saved servers ticked.
    void mehrereKlick();

    QComboBox *verbindung;
    QLineEdit *server;
    QSpinBox *port;
    QLineEdit *benutzer;
    QLineEdit *passwort;
    QLineEdit *spielordner;
    QCheckBox *autoexec;
    QCheckBox *schluesselbund;
    QLabel *schluesselbundHinweis;
    QPlainTextEdit *schritte;
    QProgressBar *fortschritt;
    QLabel *ergebnis;
    // A changed certificate or key, as it was seen, and the way to trust it on purpose.
    QPlainTextEdit *schluesselwarnung;
    QPushButton *neuVertrauen;
    QPushButton *hochladen;
    QPushButton *vomServerHolen;
    QPushButton *verbindungTesten;
    QPushButton *abbrechen;
    QPushButton *schliessen;
    // The saved servers; with some ticked, "Hochladen" serves them all at once.
    Serverauswahl *serverauswahl;
    // The load through the remote console, after an upload or on its own.
    Ladeleiste *ladeleiste;

    Ziel ziel() const;
    void artGewechselt(int index);
    void starten(const Ziel &ziel, const std::optional<QString> &vertraut);
    void gemeldet(const hochladen::Meldung &meldung);
    void beendet(int status);
    void zeile(const QString &text);
    void sperren(bool laeuft);
    void ergebnisZeigen(bool gut, const QString &text);
    void neuVertrauenKlick();
    void serverAufteilen();
    void einstellungenLaden();
    void einstellungenSpeichern() const;
    QString schluessel() const;

    Plattform &m_plattform;
    // Asked once: the answer may cost a look on the session bus.
    bool m_schluesselbundDa = false;
    QString m_skript;
    QPointer<hochladen::Vorgang> m_vorgang;
    std::optional<hochladen::Meldung> m_letzte;
    Ziel m_ziel;
    hochladen::Aufgabe m_aufgabe = hochladen::Aufgabe::Hochladen;
    // The changed fingerprint the user may trust on purpose.
    std::optional<hochladen::Meldung> m_geaendert;
    std::optional<QByteArray> m_geholt;
    int m_alteArt = 0;
};
