/*
 * Logs in to a game server's remote console over a blocking TCP socket and has it load or reload
 * the script. laden runs the conversation: it logs in, asks for the loaded scripts, picks the
 * command from the answer and sends it, reporting each step through melden. Konsolenverbindung
 * carries the bytes between m_socket and m_konsole, which builds the packets and decides when an
 * answer is complete. anmelden has to succeed before ausfuehren is called, and both end in warten,
 * the one loop that reads.
 */
#include "netz/rcon.h"

#include <QChar>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>

namespace netz
{

namespace
{

// Short enough that a cancel is seen at once, long enough not to spin.
constexpr int takt = 100;

QString sekunden(std::chrono::milliseconds zeit)
{
    // Three significant digits with a German decimal comma: 10000 ms gives "10", 1500 ms gives
    // "1,5".
    return QLocale(QLocale::German).toString(double(zeit.count()) / 1000.0, 'g', 3);
}

QString abgebrochen()
{
    return QStringLiteral("Abgebrochen: es wurde nichts mehr an die Fernkonsole gesendet.");
}

} // namespace

// abbruch is kept as a reference, so the flag has to outlive the connection.
Konsolenverbindung::Konsolenverbindung(const std::atomic<bool> &abbruch,
                                       std::chrono::milliseconds stille)
    : m_abbruch(abbruch), m_stille(stille)
{
}

Ergebnis<void> Konsolenverbindung::anmelden(const QString &host, quint16 port,
                                            const QByteArray &passwort)
{
    // Only an IPv6 address holds a colon; the brackets keep it apart from the port, as in
    // "[::1]:27015". m_adresse is for messages only, the socket gets the bare host.
    m_adresse = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(host).arg(port)
                                                : QStringLiteral("%1:%2").arg(host).arg(port);
    // The login packet is built before the connection, so a password the console code refuses
    // fails without the server being contacted.
    const Ergebnis<QByteArray> anmeldung = m_konsole.anmelden(passwort);
    if (!anmeldung)
        return fehlschlag(anmeldung.fehler());
    m_socket.connectToHost(host, port);
    if (!m_socket.waitForConnected(int(m_stille.count()))) {
        switch (m_socket.error()) {
        case QAbstractSocket::ConnectionRefusedError:
            return fehlschlag(
                QStringLiteral("%1 nimmt keine Verbindung an. Die Fernkonsole (RCON) eines "
                               "Spielservers hört auf dessen TCP-Spielport, meist 27015: läuft "
                               "der Server, und stimmt der Port?")
                    .arg(m_adresse));
        case QAbstractSocket::HostNotFoundError:
            return fehlschlag(
                QStringLiteral("Den Server %1 gibt es nicht: der Name lässt sich nicht auflösen.")
                    .arg(host));
        case QAbstractSocket::SocketTimeoutError:
            return fehlschlag(QStringLiteral("%1 antwortet nicht: nach %2 Sekunden steht noch "
                                             "keine Verbindung.")
                                  .arg(m_adresse, sekunden(m_stille)));
        default:
            return fehlschlag(QStringLiteral("Die Verbindung zu %1 kommt nicht zustande (%2).")
                                  .arg(m_adresse, m_socket.errorString()));
        }
    }
    // write only queues the bytes; they go out while warten waits on the socket, as no event loop
    // runs here.
    m_socket.write(*anmeldung);
    return warten(QStringLiteral("die Anmeldung"), true);
}

Ergebnis<QByteArray> Konsolenverbindung::ausfuehren(const QByteArray &befehl)
{
    const Ergebnis<QByteArray> bytes = m_konsole.befehl(befehl);
    if (!bytes)
        return fehlschlag(bytes.fehler());
    m_socket.write(*bytes);
    // The text names the command, so that a message about a cut or silent connection says which
    // one was left unanswered.
    if (const Ergebnis<void> fertig =
            warten(QStringLiteral("den Befehl \"%1\"").arg(QString::fromUtf8(befehl)), false);
        !fertig)
        return fehlschlag(fertig.fehler());
    return m_konsole.antwort();
}

Ergebnis<void> Konsolenverbindung::warten(const QString &worauf, bool anmeldung)
{
    QElapsedTimer seit;
    seit.start();
    QByteArray neu;
    for (;;) {
        // neu is empty in the first round and afterwards holds what the last readAll took.
        // Received bytes are judged here before abbruch, the connection state or the clock are
        // looked at, so an answer that is already complete still counts when the user cancels or
        // the server hangs up right after it.
        switch (m_konsole.empfangen(neu)) {
        case Fernkonsole::Ereignis::Angemeldet:
        case Fernkonsole::Ereignis::Beantwortet:
            return {};
        case Fernkonsole::Ereignis::Abgewiesen:
            m_socket.abort();
            return fehlschlag(Fernkonsole::abgewiesenText());
        case Fernkonsole::Ereignis::Fehler:
            m_socket.abort();
            return fehlschlag(m_konsole.fehler());
        case Fernkonsole::Ereignis::Weiter:
            break;
        }
        if (m_abbruch.load()) {
            m_socket.abort();
            return fehlschlag(abgebrochen());
        }
        // Reading comes before the state check, because a server may send its last bytes and close
        // at once; they can still be in the buffer when the socket is no longer connected.
        neu = m_socket.readAll();
        if (!neu.isEmpty()) {
            // The clock measures silence, not the whole wait: a long answer may take longer than
            // m_stille as long as bytes keep coming.
            seit.restart();
            continue;
        }
        if (m_socket.state() != QAbstractSocket::ConnectedState) {
            // A cut during the login gets its own text, as no command was sent yet; after a
            // command it stays open whether the server carried it out.
            if (anmeldung)
                return fehlschlag(
                    QStringLiteral("%1 hat die Verbindung bei der Anmeldung getrennt, ohne auf "
                                   "sie zu antworten. So tut es auch ein Spielserver, der diese "
                                   "Adresse nach zu vielen falschen Passwörtern gesperrt hat; es "
                                   "wird nicht noch einmal versucht.")
                        .arg(m_adresse));
            return fehlschlag(QStringLiteral("%1 hat die Verbindung mitten in der Antwort auf %2 "
                                             "getrennt; ob der Befehl ausgeführt wurde, ist nicht "
                                             "sicher.")
                                  .arg(m_adresse, worauf));
        }
        if (seit.elapsed() >= m_stille.count()) {
            m_socket.abort();
            return fehlschlag(QStringLiteral("%1 schweigt: %2 Sekunden lang kam keine Antwort "
                                             "auf %3. Hört dort die Fernkonsole (RCON) des "
                                             "Spielservers?")
                                  .arg(m_adresse, sekunden(m_stille), worauf));
        }
        // The result is not needed: new bytes, a cut connection and a timeout are all told apart
        // in the next round, at most takt milliseconds later if nothing happens.
        m_socket.waitForReadyRead(takt);
    }
}

namespace
{

hochladen::Meldung meldung(hochladen::Meldung::Art art, const QString &text)
{
    hochladen::Meldung m;
    m.art = art;
    m.text = text;
    return m;
}

// The server's answer as lines to show; a control character of the server's (an escape to the
// terminal, say) is shown as a question mark, and a line longer than a report line may be goes
// on in the next.
QStringList zeilen(const QByteArray &antwort)
{
    // Counted in UTF-16 units: a line of 4500 goes out as 2000, 2000 and 500. If the 2000th unit
    // is the first half of a pair, that piece ends at 1999 and the pair moves whole into the next.
    constexpr qsizetype hoechstens = 2000;
    QStringList liste;
    for (QString zeile : QString::fromUtf8(antwort).split(QLatin1Char('\n'))) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        for (QChar &c : zeile) {
            // This also catches a carriage return inside the line; the one at its end was cut off
            // above. Tabs stay.
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
                c = QLatin1Char('?');
        }
        // The body runs at least once, so an empty line within the answer stays as an empty entry.
        do {
            // Never between the two halves of a character outside the BMP.
            const qsizetype teil =
                zeile.size() > hoechstens && zeile.at(hoechstens - 1).isHighSurrogate()
                    ? hoechstens - 1
                    : hoechstens;
            liste << zeile.left(teil);
            zeile.remove(0, teil);
        } while (!zeile.isEmpty());
    }
    // Blank lines at the end go, those in between stay. An empty answer splits into one empty line
    // and so ends as an empty list, for which zeigen reports nothing.
    while (!liste.isEmpty() && liste.last().trimmed().isEmpty())
        liste.removeLast();
    return liste;
}

} // namespace

// Each failure leaves through fehler or fehltEs, which report the text and return Fehlgeschlagen,
// so the last message fits the status returned. The server's answers are shown before they are
// judged, so the user sees what a refusal rests on.
int laden(const Ladeauftrag &auftrag, const std::function<void(const hochladen::Meldung &)> &melden,
          const std::atomic<bool> &abbruch, std::chrono::milliseconds stille)
{
    using Art = hochladen::Meldung::Art;
    const auto fehler = [&](const QString &text) {
        melden(meldung(Art::Fehler, text));
        return int(hochladen::Fehlgeschlagen);
    };
    const auto zeigen = [&](const QByteArray &antwort) {
        for (const QString &zeile : zeilen(antwort))
            melden(meldung(Art::Schritt, QStringLiteral("Server: ") + zeile));
    };
    Konsolenverbindung verbindung(abbruch, stille);
    if (const Ergebnis<void> an =
            verbindung.anmelden(auftrag.host, quint16(auftrag.port), auftrag.passwort.toUtf8());
        !an)
        return fehler(an.fehler());
    melden(meldung(Art::Schritt, QStringLiteral("Bei der Fernkonsole von %1:%2 angemeldet.")
                                     .arg(auftrag.host)
                                     .arg(auftrag.port)));

    const QByteArray frage = Fernkonsole::frage();
    const Ergebnis<QByteArray> liste = verbindung.ausfuehren(frage);
    if (!liste)
        return fehler(liste.fehler());
    melden(meldung(Art::Schritt,
                   QStringLiteral("Gefragt, welche Skripte EventScripts geladen hat (%1):")
                       .arg(QString::fromLatin1(frage))));
    zeigen(*liste);
    const auto fehltEs = [&] {
        return fehler(QStringLiteral("Der Server kennt den Befehl von EventScripts nicht: dort "
                                     "läuft EventScripts nicht, und ohne es läuft das Skript "
                                     "nicht. Nichts wurde geladen."));
    };
    if (Fernkonsole::unbekannt(*liste))
        return fehltEs();

    // The answer to the question decides the command. Anything other than the plain load command
    // counts as a reload, so this literal has to match what ladebefehl returns for a script that
    // is not loaded.
    const QByteArray befehl = Fernkonsole::ladebefehl(*liste);
    const bool neuLaden = befehl != "es_load knuexeln";
    // A check stops here, after the question and before the command that would change something.
    if (auftrag.nurPruefen) {
        melden(meldung(Art::Fertig, QStringLiteral("Die Fernkonsole nimmt das RCON-Passwort, und "
                                                   "EventScripts läuft; das Skript ist %1 "
                                                   "geladen. Nichts wurde geändert.")
                                        .arg(neuLaden ? QStringLiteral("schon")
                                                      : QStringLiteral("noch nicht"))));
        return hochladen::Fertig;
    }
    melden(meldung(Art::Schritt,
                   neuLaden ? QStringLiteral("Das Skript läuft schon: %1 lädt es neu.")
                                  .arg(QString::fromLatin1(befehl))
                            : QStringLiteral("Das Skript ist noch nicht geladen: %1 lädt es.")
                                  .arg(QString::fromLatin1(befehl))));
    const Ergebnis<QByteArray> antwort = verbindung.ausfuehren(befehl);
    if (!antwort)
        return fehler(antwort.fehler());
    zeigen(*antwort);
    // EventScripts can be missing at this point too, so the second answer gets the same test as
    // the first.
    if (Fernkonsole::unbekannt(*antwort))
        return fehltEs();
    // An answer of nothing but blanks counts as success as well; the text then says that none
    // came, rather than pointing to lines above.
    melden(meldung(Art::Fertig, QStringLiteral("Der Server hat \"%1\" ausgeführt%2.")
                                    .arg(QString::fromLatin1(befehl),
                                         antwort->trimmed().isEmpty()
                                             ? QStringLiteral(", ohne etwas zu antworten")
                                             : QStringLiteral("; seine Antwort steht oben"))));
    return hochladen::Fertig;
}

} // namespace netz
