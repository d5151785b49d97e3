#pragma once

#include "kern/fernkonsole.h"
#include "kern/hochladen.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

// The load in the helper process programm (knuexeln-rcon), as the window and the cli see it:
// each line it reports as gemeldet(), the server's answers among them, then beendet() with its
// status (hochladen::Status), Fertig only when the server took the command.
class Ladevorgang : public hochladen::Vorgang
{
    Q_OBJECT
public:
    Ladevorgang(const QString &programm, const Ladeauftrag &auftrag, QObject *parent = nullptr);
    // Gives a running helper a few seconds to end.
    ~Ladevorgang() override;
    void abbrechen() override;

private:
    void lesen();
    void ende();

    QProcess m_prozess;
    QByteArray m_rest;
    bool m_letzteZeile = false;
    bool m_fertig = false;
    bool m_beendet = false;
};
