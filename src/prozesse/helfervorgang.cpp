#include "prozesse/helfervorgang.h"

#include "prozesse/helferprozess.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace hochladen
{

QString helferFehlt(const QString &programm)
{
    // What the user does about it depends on how the program came to this system.
#ifdef Q_OS_WIN
    return QStringLiteral("Das Hilfsprogramm %1 lässt sich nicht starten. Es gehört in den Ordner "
                          "des Knüxeln-Maker: installiere ihn mit dem Setup-Programm neu oder "
                          "entpacke das Zip-Archiv noch einmal ganz. Im Quellbaum baut "
                          "scripts/windows.sh es mit (oder cmake --build BAUORDNER --target %2).")
        .arg(QDir::toNativeSeparators(programm), QFileInfo(programm).completeBaseName());
#else
    return QStringLiteral("Das Hilfsprogramm %1 lässt sich nicht starten. Im Quellbaum baut "
                          "scripts/run.sh es mit (oder cmake --build BAUORDNER --target %2); ein "
                          "installierter Knüxeln-Maker ist neu zu installieren: apt-get install "
                          "--reinstall knuexeln-maker.")
        .arg(programm, QFileInfo(programm).fileName());
#endif
}

Helfervorgang::Helfervorgang(const QString &programm, const Auftrag &auftrag, QObject *parent)
    : Vorgang(parent), m_aufgabe(auftrag.aufgabe)
{
    m_prozess.setProgram(programm);
    m_prozess.setStandardErrorFile(QProcess::nullDevice());
    connect(&m_prozess, &QProcess::readyReadStandardOutput, this, &Helfervorgang::lesen);
    connect(&m_prozess, &QProcess::finished, this, &Helfervorgang::ende);
    connect(&m_prozess, &QProcess::errorOccurred, this, [this, programm](QProcess::ProcessError f) {
        if (f != QProcess::FailedToStart || m_beendet)
            return;
        m_beendet = true;
        Meldung m;
        m.art = Meldung::Art::Fehler;
        m.text = helferFehlt(programm);
        // From the event loop: Windows reports the failed start within start(), before the
        // caller has connected to this.
        QTimer::singleShot(0, this, [this, m] {
            emit gemeldet(m);
            emit beendet(Fehlgeschlagen);
        });
    });
    helferStarten(m_prozess);
    // Written at once: a pipe takes it, and the helper reads it all before it connects.
    if (m_prozess.state() != QProcess::NotRunning)
        m_prozess.write(auftrag.anfrage());
}

Helfervorgang::~Helfervorgang()
{
    if (m_prozess.state() == QProcess::NotRunning)
        return;
    m_beendet = true;
    abbrechen();
    m_prozess.waitForFinished(5000);
}

void Helfervorgang::abbrechen()
{
    // The helper sees its input end and stops; a killed one may leave a hidden file of ours,
    // which the next upload clears away.
    m_prozess.closeWriteChannel();
}

void Helfervorgang::lesen()
{
    m_rest += m_prozess.readAllStandardOutput();
    if (m_kaputt) {
        m_rest.clear();
        return;
    }
    for (;;) {
        if (m_fehlt > 0) {
            const qsizetype teil = qsizetype(std::min<qint64>(m_fehlt, m_rest.size()));
            m_geholt += m_rest.left(teil);
            m_rest.remove(0, teil);
            m_fehlt -= teil;
            if (m_fehlt > 0)
                return;
            emit geholt(m_geholt);
        }
        const qsizetype ende = m_rest.indexOf('\n');
        if (ende < 0)
            break;
        const QByteArray zeile = m_rest.left(ende);
        m_rest.remove(0, ende + 1);
        if (zeile.startsWith(blockkopf)) {
            // One script at most, before the last line and within the bound.
            bool ok = false;
            const qint64 laenge = zeile.mid(QByteArrayView(blockkopf).size()).toLongLong(&ok);
            if (!ok || laenge < 0 || laenge > hoechstGeholt || m_fehlt >= 0 || m_letzteZeile) {
                m_kaputt = true;
                m_rest.clear();
                m_prozess.closeWriteChannel();
                return;
            }
            m_fehlt = laenge;
            if (laenge == 0)
                emit geholt(m_geholt);
            continue;
        }
        const std::optional<Meldung> m = Meldung::lesen(zeile);
        if (!m || m_letzteZeile)
            continue;
        if (m->art == Meldung::Art::Fortschritt) {
            emit fortschritt(m->erledigt, m->gesamt);
            continue;
        }
        m_letzteZeile = m->art != Meldung::Art::Schritt;
        emit gemeldet(*m);
    }
    if (m_rest.size() > hoechstzeile)
        m_rest.clear();
}

void Helfervorgang::ende()
{
    if (m_beendet)
        return;
    m_beendet = true;
    lesen();
    int status =
        m_prozess.exitStatus() == QProcess::NormalExit ? m_prozess.exitCode() : int(Fehlgeschlagen);
    if (!m_letzteZeile || m_kaputt) {
        Meldung m;
        m.art = Meldung::Art::Fehler;
        m.text = helferAbgestuerzt();
        // Killed in the middle of an upload, it told nobody where the copies lie.
        if (m_aufgabe == Aufgabe::Hochladen)
            m.text += QStringLiteral(" Jede Datei, die es ersetzen sollte, liegt auf dem Server "
                                     "ganz unter ihrem Namen oder als versteckte Kopie "
                                     "(.NAME.….neu oder .NAME.….alt) daneben; das nächste "
                                     "Hochladen bringt das in Ordnung.");
        emit gemeldet(m);
        status = Fehlgeschlagen;
    }
    emit beendet(status);
}

} // namespace hochladen
