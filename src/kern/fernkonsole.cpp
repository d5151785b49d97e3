/*
 * Turns logins and commands into the bytes of the console protocol, and the server's bytes back
 * into events; nothing here opens a connection. anmelden() and befehl() check the phase, take
 * fresh ids and return bytes for the caller to send. empfangen() collects what comes back, cuts
 * whole packets off with auspacken() and judges them by phase, id and type. The order is one
 * login, then one command at a time, each waiting for Beantwortet before the next. Ladeauftrag
 * carries such a job to another process as text: anfrage() writes the lines that lesen() expects
 * in the same order.
 */
#include "kern/fernkonsole.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QUrl>
#include <QtEndian>

namespace
{

// Ends in a semicolon and a blank, because both callers in auspacken() continue the sentence with
// the limit that was broken.
QString paketText(qint32 groesse)
{
    return QStringLiteral("Der Server schickte ein Paket, das %1 Bytes lang sein soll; ")
        .arg(groesse);
}

QString keinRcon()
{
    return QStringLiteral(" Spricht auf diesem Port die Fernkonsole (RCON) des Spielservers?");
}

} // namespace

// The size field leaves out its own four bytes, so the body es_load (7 bytes) gives the size 17
// and 21 bytes in all. The body is not checked for length or NUL bytes here; anmelden() and
// befehl() do that before they call.
QByteArray Fernkonsole::verpacken(const Paket &paket)
{
    QByteArray bytes(12, '\0');
    qToLittleEndian<qint32>(qint32(paket.inhalt.size() + kleinstesPaket), bytes.data());
    qToLittleEndian<qint32>(paket.id, bytes.data() + 4);
    qToLittleEndian<qint32>(paket.art, bytes.data() + 8);
    return bytes + paket.inhalt + QByteArray(2, '\0');
}

// Reads the size first and leaves puffer untouched until size + 4 bytes are there. One call takes
// at most one packet, so the caller repeats it until nothing whole is left.
Ergebnis<std::optional<Fernkonsole::Paket>> Fernkonsole::auspacken(QByteArray &puffer)
{
    if (puffer.size() < 4)
        return std::optional<Paket>();
    const qint32 groesse = qFromLittleEndian<qint32>(puffer.constData());
    // Checked before the rest arrives: a size beyond the limit is never waited for.
    if (groesse > hoechstPaket)
        return fehlschlag(paketText(groesse) +
                          QStringLiteral("mehr als %1 Bytes hat keines der Fernkonsole, eine "
                                         "längere Antwort kommt in mehreren.")
                              .arg(hoechstPaket) +
                          keinRcon());
    // Negative sizes end here too. Past this point the size lies between 10 and 4096, so 4 +
    // groesse cannot overflow, and a whole packet holds the 12 bytes read below.
    if (groesse < kleinstesPaket)
        return fehlschlag(paketText(groesse) +
                          QStringLiteral("jedes hat wenigstens %1.").arg(kleinstesPaket) +
                          keinRcon());
    if (puffer.size() < 4 + groesse)
        return std::optional<Paket>();
    Paket p;
    p.id = qFromLittleEndian<qint32>(puffer.constData() + 4);
    p.art = qFromLittleEndian<qint32>(puffer.constData() + 8);
    // groesse counts the 8 bytes of id and type, so at least the two closing bytes remain here.
    const QByteArray rest = puffer.mid(12, groesse - 8);
    puffer.remove(0, 4 + groesse);
    if (!rest.endsWith('\0'))
        return fehlschlag(QStringLiteral("Ein Paket des Servers endet nicht mit einem Nullbyte.") +
                          keinRcon());
    // The check above guarantees a NUL, so indexOf() cannot give -1, with which left() would
    // return everything.
    p.inhalt = rest.left(rest.indexOf('\0'));
    return std::optional(p);
}

Ergebnis<QByteArray> Fernkonsole::anmelden(const QByteArray &passwort)
{
    if (m_phase != Phase::Neu)
        return fehlschlag(QStringLiteral("Eine Fernkonsole meldet sich nur einmal an."));
    // hoechstPaket includes id, type and both NUL bytes, which leaves 4096 - 10 = 4086 bytes for
    // the password. A NUL inside it would end the body early for a reader that stops at the first
    // one, as auspacken() does.
    if (passwort.contains('\0') || passwort.size() > hoechstPaket - kleinstesPaket)
        return fehlschlag(QStringLiteral("Das RCON-Passwort enthält ein Nullbyte oder ist länger "
                                         "als %1 Bytes: so nimmt es kein Server.")
                              .arg(hoechstPaket - kleinstesPaket));
    m_erwartet = m_naechste++;
    m_phase = Phase::Anmeldung;
    return verpacken({m_erwartet, Anmeldungsart, passwort});
}

Ergebnis<QByteArray> Fernkonsole::befehl(const QByteArray &befehl)
{
    if (m_phase != Phase::Bereit)
        return fehlschlag(QStringLiteral("Ein Befehl geht erst nach der Anmeldung und nach der "
                                         "ganzen Antwort auf den vorigen."));
    if (befehl.contains('\0') || befehl.size() > hoechstPaket - kleinstesPaket)
        return fehlschlag(QStringLiteral("Der Befehl enthält ein Nullbyte oder ist länger als %1 "
                                         "Bytes.")
                              .arg(hoechstPaket - kleinstesPaket));
    // Ids count upward: the login takes 1, the first command 2 with the end mark 3, the next
    // command 4 and 5. This is how empfangen() tells an answer from its end mark and from
    // leftovers of earlier commands.
    m_erwartet = m_naechste++;
    m_marke = m_naechste++;
    m_antwort.clear();
    m_phase = Phase::Befehl;
    return verpacken({m_erwartet, Befehlsart, befehl}) +
           verpacken({m_marke, Antwortwert, QByteArray()});
}

bool Fernkonsole::wartet() const
{
    return m_phase == Phase::Anmeldung || m_phase == Phase::Befehl;
}

// Final: later calls of empfangen() report Fehler again, and anmelden() and befehl() refuse. The
// buffered bytes are dropped, since they are no longer read.
Fernkonsole::Ereignis Fernkonsole::fehlschlagen(const QString &grund)
{
    m_phase = Phase::Ende;
    m_fehler = grund;
    m_puffer.clear();
    return Ereignis::Fehler;
}

// Each turn takes one packet, which is either skipped or collected, or yields an event and ends
// the call. With the command id 2 and the mark 3, two packets with the id 2 are joined in
// m_antwort, and the one with the id 3 gives Beantwortet.
Fernkonsole::Ereignis Fernkonsole::empfangen(const QByteArray &bytes)
{
    if (m_phase == Phase::Ende)
        return Ereignis::Fehler;
    m_puffer += bytes;
    for (;;) {
        const Ergebnis<std::optional<Paket>> gelesen = auspacken(m_puffer);
        if (!gelesen)
            return fehlschlagen(gelesen.fehler());
        if (!*gelesen)
            return Ereignis::Weiter;
        const Paket &p = **gelesen;
        if (m_phase == Phase::Anmeldung) {
            // The empty answer that comes before the login's own; after a wrong password a
            // server may give it the id -1 as well.
            if (p.art == Antwortwert && (p.id == m_erwartet || p.id == -1))
                continue;
            // A refusal shows only in the id -1; the type is the same as on success. The phase
            // becomes Ende without a text in fehler(), so the caller has to act on Abgewiesen
            // itself.
            if (p.art == Anmeldeantwort && p.id == -1) {
                m_phase = Phase::Ende;
                return Ereignis::Abgewiesen;
            }
            if (p.art == Anmeldeantwort && p.id == m_erwartet) {
                m_phase = Phase::Bereit;
                return Ereignis::Angemeldet;
            }
        } else if (m_alteMarken.contains(p.id)) {
            // Must come before the Bereit check below, which would take a repeated end mark for an
            // unasked packet and end the console.
            continue;
        } else if (m_phase == Phase::Befehl && p.art == Antwortwert && p.id == m_erwartet) {
            // Tested before appending, so m_antwort stays within 1 048 576 bytes; exactly that
            // many are still accepted.
            if (m_antwort.size() + p.inhalt.size() > hoechstAntwort)
                return fehlschlagen(QStringLiteral("Die Antwort des Servers ist länger als %1 "
                                                   "Bytes; so lang antwortet kein Spielserver "
                                                   "auf diesen Befehl.")
                                        .arg(hoechstAntwort));
            m_antwort += p.inhalt;
            continue;
        } else if (m_phase == Phase::Befehl && p.art == Antwortwert && p.id == m_marke) {
            m_alteMarken.append(m_marke);
            m_phase = Phase::Bereit;
            return Ereignis::Beantwortet;
        }
        // Comes before the comparison of ids: m_erwartet still holds the id of the last request,
        // so a late packet bearing it would otherwise be reported as one of the wrong type.
        if (m_phase == Phase::Bereit)
            return fehlschlagen(QStringLiteral("Der Server schickte ungefragt ein Paket (Kennung "
                                               "%1).")
                                    .arg(p.id));
        if (p.id != m_erwartet)
            return fehlschlagen(QStringLiteral("Der Server antwortete mit der Kennung %1, erwartet "
                                               "war %2: die Antwort gehört nicht zu dieser "
                                               "Anfrage und wird nicht gezeigt.")
                                    .arg(p.id)
                                    .arg(m_erwartet));
        return fehlschlagen(QStringLiteral("Der Server antwortete mit einem Paket der Art %1, wo "
                                           "%2 kommen sollte.")
                                .arg(p.art)
                                .arg(m_phase == Phase::Anmeldung
                                         ? QStringLiteral("die Antwort auf die Anmeldung (Art 2)")
                                         : QStringLiteral("eine Antwort (Art 0)")));
    }
}

QString Fernkonsole::abgewiesenText()
{
    return QStringLiteral("Der Server hat das RCON-Passwort abgelehnt. Es wird nicht noch einmal "
                          "versucht: Spielserver sperren eine Adresse nach wenigen Fehlversuchen "
                          "(sv_rcon_maxfailures, sv_rcon_banpenalty). Prüfe das Passwort "
                          "(rcon_password in der server.cfg des Servers), bevor du es wieder "
                          "versuchst.");
}

QString Fernkonsole::klartextWarnung()
{
    return QStringLiteral("Die Fernkonsole (RCON) ist unverschlüsselt: das RCON-Passwort und die "
                          "Befehle gehen lesbar über das Netz. Nimm dafür ein eigenes Passwort, "
                          "das sonst nirgends gilt.");
}

QByteArray Fernkonsole::frage()
{
    // Without a script's name, EventScripts lists the loaded ones and loads nothing.
    return QByteArrayLiteral("es_load");
}

QByteArray Fernkonsole::ladebefehl(const QByteArray &liste)
{
    // The name must stand alone: "knuexeln_alt" and "xknuexeln" do not count, while an underscore
    // directly before the name is allowed. Upper and lower case are the same.
    static const QRegularExpression name(QStringLiteral("(^|[^a-z0-9])knuexeln($|[^a-z0-9_])"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name.match(QString::fromLatin1(liste)).hasMatch()
               ? QByteArrayLiteral("es_reload knuexeln")
               : QByteArrayLiteral("es_load knuexeln");
}

bool Fernkonsole::unbekannt(const QByteArray &antwort)
{
    // The engine's own words for a command nobody registered.
    return antwort.contains("Unknown command");
}

Ergebnis<Ladeauftrag> Ladeauftrag::ausAdresse(const QString &adresse)
{
    const QString form = QStringLiteral("Die Adresse der Fernkonsole hat die Form "
                                        "rcon://HOST[:PORT], etwa rcon://spiel.example.org:27015.");
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("rcon") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || (!url.path().isEmpty() && url.path() != QLatin1String("/")) ||
        url.hasQuery() || url.hasFragment())
        return fehlschlag(form);
    // port() gives -1 when the address names none, so this refuses only a written :0; a missing
    // port becomes 27015 below.
    if (url.port() == 0)
        return fehlschlag(form);
    Ladeauftrag a;
    a.host = url.host();
    a.port = url.port(27015);
    return a;
}

namespace
{

const QByteArray kopf = QByteArrayLiteral("knuexeln-rcon 1\n");
constexpr qsizetype hoechstzeile = 8 * 1024;

// Reads the next line and accepts it only under the expected name, so the order of the calls is
// the order of the format. An empty value is an empty string, not a missing field. A line cut off
// at hoechstzeile has no line end and is refused.
std::optional<QString> feld(QIODevice &eingabe, const QByteArray &name)
{
    QByteArray zeile = eingabe.readLine(hoechstzeile);
    if (!zeile.endsWith('\n') || !zeile.startsWith(name + ' '))
        return std::nullopt;
    zeile.chop(1);
    return QString::fromUtf8(zeile.mid(name.size() + 1));
}

} // namespace

QByteArray Ladeauftrag::anfrage() const
{
    return kopf + "host " + host.toUtf8() + "\nport " + QByteArray::number(port) + "\npasswort " +
           passwort.toUtf8() + "\naufgabe " + (nurPruefen ? "pruefen" : "laden") + '\n';
}

Ergebnis<Ladeauftrag> Ladeauftrag::lesen(QIODevice &eingabe)
{
    const auto kaputt = [] {
        return fehlschlag(QStringLiteral("Die Anfrage an knuexeln-rcon ist unvollständig."));
    };
    if (eingabe.readLine(hoechstzeile) != kopf)
        return kaputt();
    const auto host = feld(eingabe, "host");
    const auto port = feld(eingabe, "port");
    const auto passwort = feld(eingabe, "passwort");
    const auto aufgabe = feld(eingabe, "aufgabe");
    bool ok = false;
    // ok stays false when the port line is missing, so the test below refuses that case as well.
    const int zahl = port ? port->toInt(&ok) : 0;
    // A missing aufgabe compares unequal to both words and is refused without a test of its own.
    if (!host || host->isEmpty() || !ok || zahl < 1 || zahl > 65535 || !passwort ||
        (aufgabe != QLatin1String("laden") && aufgabe != QLatin1String("pruefen")))
        return kaputt();
    if (const Ergebnis<void> gut = hochladen::passwortPruefen(*passwort); !gut)
        return fehlschlag(gut.fehler());
    Ladeauftrag a;
    a.host = *host;
    a.port = zahl;
    a.passwort = *passwort;
    a.nurPruefen = aufgabe == QLatin1String("pruefen");
    return a;
}
