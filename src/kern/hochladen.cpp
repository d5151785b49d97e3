#include "kern/hochladen.h"

#include "kern/helferprozess.h"
#include "kern/vertrauen.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QTimer>

namespace hochladen
{

namespace
{

const QByteArray kopf = QByteArrayLiteral("knuexeln-upload 1");
// Every message line is at most this long; a request line too, but the script.
constexpr qsizetype hoechstzeile = 64 * 1024;
constexpr qsizetype hoechstskript = 64 * 1024 * 1024;
const QByteArray blockkopf = QByteArrayLiteral("skript ");

QByteArray feld(const char *name, const QString &wert)
{
    return QByteArray(name) + ' ' + wert.toUtf8() + '\n';
}

// One "name value" line of a request, or nothing.
std::optional<QString> feldLesen(QIODevice &eingabe, const char *name)
{
    QByteArray zeile = eingabe.readLine(hoechstzeile);
    if (!zeile.endsWith('\n'))
        return std::nullopt;
    zeile.chop(1);
    const QByteArray vorne = QByteArray(name) + ' ';
    if (!zeile.startsWith(vorne))
        return std::nullopt;
    return QString::fromUtf8(zeile.mid(vorne.size()));
}

struct Artname {
    Meldung::Art art;
    const char *name;
};
constexpr Artname artnamen[] = {
    {Meldung::Art::Schritt, "schritt"},     {Meldung::Art::Fertig, "fertig"},
    {Meldung::Art::Fehler, "fehler"},       {Meldung::Art::Unbekannt, "unbekannt"},
    {Meldung::Art::Geaendert, "geaendert"}, {Meldung::Art::Fortschritt, "fortschritt"},
};

struct Aufgabenname {
    Aufgabe aufgabe;
    const char *name;
};
constexpr Aufgabenname aufgabennamen[] = {
    {Aufgabe::Hochladen, "hochladen"},
    {Aufgabe::Holen, "holen"},
    {Aufgabe::Pruefen, "pruefen"},
};

QString unvollstaendig()
{
    return QStringLiteral("Die Anfrage an knuexeln-upload ist unvollständig.");
}

} // namespace

QByteArray Auftrag::anfrage() const
{
    QByteArray a = kopf + '\n';
    a += feld("art", Ziel::schema(ziel.art));
    a += feld("host", ziel.host);
    a += feld("port", QString::number(ziel.port));
    a += feld("benutzer", ziel.benutzer);
    a += feld("spielordner", ziel.spielordner);
    for (const Aufgabenname &n : aufgabennamen) {
        if (n.aufgabe == aufgabe)
            a += feld("aufgabe", QString::fromLatin1(n.name));
    }
    a += feld("autoexec", autoexec ? QStringLiteral("1") : QStringLiteral("0"));
    a += feld("vertraut", vertraut.value_or(QString()));
    a += feld("passwort", passwort);
    a += feld("skript", QString::number(skript.size()));
    return a + skript;
}

Ergebnis<Auftrag> Auftrag::lesen(QIODevice &eingabe)
{
    if (eingabe.readLine(hoechstzeile) != kopf + '\n')
        return fehlschlag(unvollstaendig());
    Auftrag a;
    const auto art = feldLesen(eingabe, "art");
    const auto host = feldLesen(eingabe, "host");
    const auto port = feldLesen(eingabe, "port");
    const auto benutzer = feldLesen(eingabe, "benutzer");
    const auto spielordner = feldLesen(eingabe, "spielordner");
    const auto aufgabe = feldLesen(eingabe, "aufgabe");
    const auto autoexec = feldLesen(eingabe, "autoexec");
    const auto vertraut = feldLesen(eingabe, "vertraut");
    const auto passwort = feldLesen(eingabe, "passwort");
    const auto skript = feldLesen(eingabe, "skript");
    if (!art || !host || !port || !benutzer || !spielordner || !aufgabe || !autoexec || !vertraut ||
        !passwort || !skript)
        return fehlschlag(unvollstaendig());
    bool ok = false;
    const qlonglong laenge = skript->toLongLong(&ok);
    if (!ok || laenge < 0 || laenge > hoechstskript)
        return fehlschlag(unvollstaendig());
    if (*art == Ziel::schema(Ziel::Art::Ftp))
        a.ziel.art = Ziel::Art::Ftp;
    else if (*art == Ziel::schema(Ziel::Art::Ftps))
        a.ziel.art = Ziel::Art::Ftps;
    else if (*art == Ziel::schema(Ziel::Art::Sftp))
        a.ziel.art = Ziel::Art::Sftp;
    else
        return fehlschlag(unvollstaendig());
    a.ziel.host = *host;
    a.ziel.port = port->toInt(&ok);
    a.ziel.benutzer = *benutzer;
    a.ziel.spielordner = *spielordner;
    bool aufgabeBekannt = false;
    for (const Aufgabenname &n : aufgabennamen) {
        if (*aufgabe == QLatin1String(n.name)) {
            a.aufgabe = n.aufgabe;
            aufgabeBekannt = true;
        }
    }
    if (!ok || !a.ziel.pruefen() || !aufgabeBekannt ||
        (*autoexec != QLatin1String("0") && *autoexec != QLatin1String("1")))
        return fehlschlag(unvollstaendig());
    a.autoexec = *autoexec == QLatin1String("1");
    if (!vertraut->isEmpty()) {
        if (!Vertrauen::istFingerabdruck(*vertraut))
            return fehlschlag(unvollstaendig());
        a.vertraut = *vertraut;
    }
    a.passwort = *passwort;
    // A file or pipe blocks in read() until bytes come; other devices are waited for.
    while (a.skript.size() < laenge) {
        const QByteArray teil = eingabe.read(laenge - a.skript.size());
        if (teil.isEmpty() && !eingabe.waitForReadyRead(-1))
            return fehlschlag(unvollstaendig());
        a.skript += teil;
    }
    return a;
}

QByteArray Meldung::zeile() const
{
    QByteArray z;
    for (const Artname &n : artnamen) {
        if (n.art == art)
            z = n.name;
    }
    z += ' ';
    if (art == Art::Unbekannt)
        z += fingerabdruck.toUtf8() + ' ' + text.toUtf8() + ' ' + schluesselart.toUtf8();
    else if (art == Art::Geaendert)
        z += alt.toUtf8() + ' ' + fingerabdruck.toUtf8() + ' ' + text.toUtf8() + ' ' +
             schluesselart.toUtf8();
    else if (art == Art::Fortschritt)
        z += QByteArray::number(erledigt) + ' ' + QByteArray::number(gesamt);
    else
        z += QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8();
    return z + '\n';
}

std::optional<Meldung> Meldung::lesen(const QByteArray &zeile)
{
    const qsizetype leer = zeile.indexOf(' ');
    if (leer < 0)
        return std::nullopt;
    const QByteArray name = zeile.left(leer);
    const QString rest = QString::fromUtf8(zeile.mid(leer + 1));
    for (const Artname &n : artnamen) {
        if (name != n.name)
            continue;
        Meldung m;
        m.art = n.art;
        if (m.art == Art::Unbekannt || m.art == Art::Geaendert) {
            // FINGERPRINT (two when changed), HOST:PORT, then the kind of key in words.
            const int felder = m.art == Art::Unbekannt ? 2 : 3;
            const QStringList teile = rest.split(QLatin1Char(' '));
            if (teile.size() <= felder)
                return std::nullopt;
            for (int i = 0; i + 1 < felder; ++i) {
                if (!Vertrauen::istFingerabdruck(teile[i]))
                    return std::nullopt;
            }
            m.fingerabdruck = teile[felder - 2];
            if (m.art == Art::Geaendert)
                m.alt = teile[0];
            m.text = teile[felder - 1];
            m.schluesselart = teile.mid(felder).join(QLatin1Char(' '));
        } else if (m.art == Art::Fortschritt) {
            const QStringList teile = rest.split(QLatin1Char(' '));
            bool ok1 = false;
            bool ok2 = false;
            if (teile.size() != 2)
                return std::nullopt;
            m.erledigt = teile[0].toLongLong(&ok1);
            m.gesamt = teile[1].toLongLong(&ok2);
            if (!ok1 || !ok2 || m.erledigt < 0 || m.gesamt < m.erledigt)
                return std::nullopt;
        } else {
            m.text = rest;
        }
        return m;
    }
    return std::nullopt;
}

QString Meldung::anzeige() const
{
    switch (art) {
    case Art::Unbekannt:
        return Vertrauen::unbekanntText(text, schluesselart, fingerabdruck);
    case Art::Geaendert:
        return Vertrauen::geaendertText(text, schluesselart, alt, fingerabdruck);
    case Art::Fortschritt:
        return QStringLiteral("%1 von %2 Bytes").arg(erledigt).arg(gesamt);
    case Art::Schritt:
    case Art::Fertig:
    case Art::Fehler:
        break;
    }
    return text;
}

QByteArray skriptblock(const QByteArray &skript)
{
    return blockkopf + QByteArray::number(skript.size()) + '\n' + skript;
}

QString klartextWarnung()
{
    return QStringLiteral("FTP ist unverschlüsselt: das Passwort und das Skript gehen lesbar "
                          "über das Netz. Wenn der Server es anbietet, wähle FTP mit TLS oder "
                          "SFTP.");
}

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

QString fingerabdruckFremd(const QString &adresse, const QString &gegeben, const QString &gesehen,
                           const QString &art)
{
    return QStringLiteral("Der angegebene Fingerabdruck %1 ist nicht der von %2: der Server weist "
                          "sich mit %3 aus (%4). Nichts wurde gesendet und nichts gemerkt; prüfe "
                          "den Fingerabdruck beim Betreiber des Servers.")
        .arg(gegeben, adresse, gesehen, art);
}

QString helferAbgestuerzt()
{
    return QStringLiteral("Das Hilfsprogramm für den Server ist abgebrochen: versuche es noch "
                          "einmal.");
}

Ergebnis<void> passwortPruefen(const QString &passwort)
{
    if (passwort.contains(QLatin1Char('\n')) || passwort.contains(QLatin1Char('\r')))
        return fehlschlag(QStringLiteral("Das Passwort enthält einen Zeilenumbruch: kein Server "
                                         "nimmt es so an."));
    if (passwort.contains(QChar(0)))
        return fehlschlag(QStringLiteral("Das Passwort enthält ein NUL-Zeichen: kein Server "
                                         "nimmt es so an."));
    return {};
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
            const qint64 laenge = zeile.mid(blockkopf.size()).toLongLong(&ok);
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
