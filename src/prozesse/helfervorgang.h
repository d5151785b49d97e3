#pragma once

#include "kern/hochladen.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace hochladen
{

// The last line when the helper programm could not be started: how to get it back.
QString helferFehlt(const QString &programm);

// The upload in the helper process programm.
class Helfervorgang : public Vorgang
{
    Q_OBJECT
public:
    Helfervorgang(const QString &programm, const Auftrag &auftrag, QObject *parent = nullptr);
    // Gives a running helper a few seconds to clean up after itself.
    ~Helfervorgang() override;
    void abbrechen() override;

private:
    void lesen();
    void ende();

    QProcess m_prozess;
    Aufgabe m_aufgabe;
    QByteArray m_rest;
    // A fetched script while it arrives: the bytes still missing, -1 before any came.
    QByteArray m_geholt;
    qint64 m_fehlt = -1;
    // The helper sent something no helper sends: it counts as crashed.
    bool m_kaputt = false;
    bool m_letzteZeile = false;
    bool m_beendet = false;
};

} // namespace hochladen
