#pragma once

#include "kern/hochladen.h"
#include "kern/serverliste.h"

#include <QGroupBox>
#include <QPointer>
#include <functional>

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
// Targets that name one folder get one upload. Each password comes from the keyring under its
// server's account, else from the dialog's password field.
class Serverauswahl : public QGroupBox
{
    Q_OBJECT
public:
    // felder gives the dialog's target, rconport its remote console's port; merkpasswort the
    // password to keep in the keyring with a server, or "" when the user does not want it kept.
    Serverauswahl(Plattform &plattform, QString datei, std::function<Ziel()> felder,
                  std::function<int()> rconport, std::function<QString()> merkpasswort,
                  QWidget *parent = nullptr);
    ~Serverauswahl() override;

    QList<Server> gewaehlt() const;
    bool laeuft() const;
    // Puts skript on every ticked server at once; feldpasswort serves those whose password the
    // keyring does not hold.
    void hochladen(const QByteArray &skript, bool autoexec, const QString &feldpasswort);
    void abbrechen();
    // Locks the list and its buttons while anything runs.
    void sperren(bool laeuft);

signals:
    // A double click: the dialog's fields take this server.
    void uebernehmen(const Server &server);
    // All uploads ended: whether each server has the script, and the summary.
    void fertig(bool gut, const QString &zusammenfassung);

private:
    void listeZeigen();
    void merkenKlick();
    void entfernenKlick();
    void hinweisZeigen(const QString &text);
    void zeileSetzen(int nummer, const QString &text);
    void zielBeendet(int gruppe, int status);
    void alleBeendet();

    Plattform &m_plattform;
    QString m_datei;
    std::function<Ziel()> m_felder;
    std::function<int()> m_rconport;
    std::function<QString()> m_merkpasswort;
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
};
