/*
 * Runs a load in a helper process: the request goes to its standard input, and the lines it prints
 * come back as signals. lesen() cuts whole lines from m_rest, and ende() weighs the last of them
 * against the exit status. The input stays open after the request, since closing it is how a load
 * is cancelled. m_beendet lets either a failed start or ende() report the end, not both.
 */
#include "prozesse/ladevorgang.h"

#include "prozesse/helferprozess.h"
#include "prozesse/helfervorgang.h"

#include <QTimer>

Ladevorgang::Ladevorgang(const QString &programm, const Ladeauftrag &auftrag, QObject *parent)
    : Vorgang(parent)
{
    m_prozess.setProgram(programm);
    m_prozess.setStandardErrorFile(QProcess::nullDevice());
    connect(&m_prozess, &QProcess::readyReadStandardOutput, this, &Ladevorgang::lesen);
    connect(&m_prozess, &QProcess::finished, this, &Ladevorgang::ende);
    connect(&m_prozess, &QProcess::errorOccurred, this, [this, programm](QProcess::ProcessError f) {
        if (f != QProcess::FailedToStart || m_beendet)
            return;
        m_beendet = true;
        hochladen::Meldung m;
        m.art = hochladen::Meldung::Art::Fehler;
        m.text = hochladen::helferFehlt(programm);
        // From the event loop: the failed start may be reported within start(), before the
        // caller has connected to this.
        QTimer::singleShot(0, this, [this, m] {
            emit gemeldet(m);
            emit beendet(hochladen::Fehlgeschlagen);
        });
    });
    helferStarten(m_prozess);
    // QProcess buffers the request while the helper is still starting, so started() need not be
    // awaited.
    if (m_prozess.state() != QProcess::NotRunning)
        m_prozess.write(auftrag.anfrage());
}

Ladevorgang::~Ladevorgang()
{
    if (m_prozess.state() == QProcess::NotRunning)
        return;
    // Set before the wait, within which finished() can arrive: ende() then returns without
    // reporting.
    m_beendet = true;
    abbrechen();
    m_prozess.waitForFinished(5000);
}

void Ladevorgang::abbrechen()
{
    // The helper sees its input end and stops waiting on the server.
    m_prozess.closeWriteChannel();
}

void Ladevorgang::lesen()
{
    m_rest += m_prozess.readAllStandardOutput();
    for (qsizetype ende = m_rest.indexOf('\n'); ende >= 0; ende = m_rest.indexOf('\n')) {
        const std::optional<hochladen::Meldung> m = hochladen::Meldung::lesen(m_rest.left(ende));
        m_rest.remove(0, ende + 1);
        if (!m || m_letzteZeile || m->art == hochladen::Meldung::Art::Fortschritt)
            continue;
        // Any kind but Schritt closes the report, and later lines are dropped; an incomplete line
        // stays in m_rest for the next read.
        m_letzteZeile = m->art != hochladen::Meldung::Art::Schritt;
        m_fertig = m->art == hochladen::Meldung::Art::Fertig;
        emit gemeldet(*m);
    }
    // No line of the helper's is that long; the rest is not waited for.
    if (m_rest.size() > hochladen::hoechstzeile)
        m_rest.clear();
}

void Ladevorgang::ende()
{
    if (m_beendet)
        return;
    m_beendet = true;
    lesen();
    if (!m_letzteZeile) {
        hochladen::Meldung m;
        m.art = hochladen::Meldung::Art::Fehler;
        m.text = hochladen::helferAbgestuerzt();
        emit gemeldet(m);
    }
    // A Fertig line alone is not enough: if the helper then crashes or exits with another code,
    // the status is Fehlgeschlagen.
    const bool genommen = m_fertig && m_prozess.exitStatus() == QProcess::NormalExit &&
                          m_prozess.exitCode() == hochladen::Fertig;
    emit beendet(genommen ? hochladen::Fertig : hochladen::Fehlgeschlagen);
}
