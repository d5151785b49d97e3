#pragma once

#include "kern/fernkonsole.h"
#include "kern/hochladen.h"
#include "kern/serverliste.h"

#include <QGroupBox>
#include <QPointer>
#include <functional>
#include <optional>

struct Plattform;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hochladen
{
class Sammelvorgang;
}

// The upload dialog's saved servers: the operator keeps the dialog's fields under a name, ticks
// one or several, and the script goes on each at once, each with its bar and its last line.
// Targets that name one folder get one upload; when asked, each server then loads it on its own
// remote console. Each password comes from the keyring under its server's account (the
// console's under its host and RCON port), else from the dialog's field.
class Serverauswahl : public QGroupBox
{
    Q_OBJECT
public:
    // felder gives the dialog's target, rconport its remote console's port; merkpasswort and
    // rconMerkpasswort the passwords to keep in the keyring with a server, or "" when the user
    // does not want them kept.
    Serverauswahl(Plattform &plattform, QString datei, std::function<Ziel()> felder,
                  std::function<int()> rconport, std::function<QString()> merkpasswort,
                  std::function<QString()> rconMerkpasswort, QWidget *parent = nullptr);
    ~Serverauswahl() override;

    QList<Server> gewaehlt() const;
    bool laeuft() const;
    // Puts skript on every ticked server at once; feldpasswort serves those whose password the
    // keyring does not hold. With rconFeldpasswort, each server whose folder is up loads the
    // script on its console; the password typed serves those whose console's password the
    // keyring does not hold.
    void hochladen(const QByteArray &skript, bool autoexec, const QString &feldpasswort,
                   const std::optional<QString> &rconFeldpasswort = std::nullopt);
    // Loads the script that lies on every ticked server through its console at once, without
    // an upload.
    void laden(const QString &rconFeldpasswort);
    void abbrechen();
    // Locks the list and its buttons while anything runs.
    void sperren(bool laeuft);

signals:
    // A double click: the dialog's fields take this server.
    void uebernehmen(const Server &server);
    // A load's line, led by its server's name: the dialog's steps show each server's whole
    // answer.
    void zeile(const QString &text);
    // All uploads and loads ended: whether each server has the script (and took it, when asked
    // to load), and the summary.
    void fertig(bool gut, const QString &zusammenfassung);

private:
    void listeZeigen();
    void merkenKlick();
    void entfernenKlick();
    // Saves liste and shows it; on failure says why and keeps the one shown.
    bool listeUebernehmen(const QList<Server> &liste);
    void hinweisZeigen(const QString &text);
    void zeileSetzen(int nummer, const QString &text);
    // The rows of a new run and its loads' state.
    void laufAnlegen(const std::optional<QString> &rconFeldpasswort);
    // Server i's load, or nothing when it has no usable password (m_ohneLaden says why).
    std::optional<Ladeauftrag> ladeauftrag(int i);
    void ladungenVerbinden();
    // The summary's part on the loads.
    QString ungeladenText(qsizetype alle) const;
    void zielBeendet(int gruppe, int status);
    void ladungBeendet(int i, int status);
    // Row i's text and colour.
    void zeileZeigen(int i, const QString &text, bool gut);
    void alleBeendet();

    Plattform &m_plattform;
    QString m_datei;
    std::function<Ziel()> m_felder;
    std::function<int()> m_rconport;
    std::function<QString()> m_merkpasswort;
    std::function<QString()> m_rconMerkpasswort;
    QList<Server> m_liste;

    QListWidget *serverliste;
    QLineEdit *servername;
    QPushButton *serverMerken;
    QPushButton *serverEntfernen;
    QLabel *serverHinweis;
    QWidget *ziele;
    QGridLayout *zielraster;

    // The run: the servers ticked, their groups, each group's outcome and what it said last.
    QPointer<hochladen::Sammelvorgang> m_sammlung;
    QList<Server> m_laufend;
    QList<QList<int>> m_gruppen;
    QList<int> m_gruppeVon;
    QList<int> m_status;
    QList<bool> m_ausFeld;
    QString m_feldpasswort;
    // The loads: whether asked for, the server of each load after each request, each server's
    // line of its upload, whether it took the script, why it cannot load, whether its console's
    // password is the one typed, and its load's last line.
    std::optional<QString> m_rconFeldpasswort;
    bool m_nurLaden = false;
    QList<QList<int>> m_ladeziel;
    QList<QString> m_oben;
    QList<bool> m_geladen;
    QList<QString> m_ohneLaden;
    QList<bool> m_rconAusFeld;
    QList<std::optional<hochladen::Meldung>> m_letzteLadung;
};
