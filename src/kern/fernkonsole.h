#pragma once

#include "kern/ergebnis.h"
#include "kern/hochladen.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class QIODevice;

// The game server's remote console (Source RCON) as bytes, without a socket: what goes to the
// server and what its packets mean, so that the connection only moves bytes and keeps the time.
// One login, then one command after another; each command is followed by an empty answer packet
// of our own, which the server sends back once the command's whole answer is out.
class Fernkonsole
{
public:
    // The packet types: 2 is a command going out and the login's answer coming back.
    enum Art : qint32 { Antwortwert = 0, Befehlsart = 2, Anmeldeantwort = 2, Anmeldungsart = 3 };
    struct Paket {
        qint32 id = 0;
        qint32 art = 0;
        QByteArray inhalt;
    };

    // The largest size a packet may give, the size field itself not counted, and the smallest:
    // id, type and two NUL bytes.
    static constexpr qint32 hoechstPaket = 4096;
    static constexpr qint32 kleinstesPaket = 10;
    // The most a whole answer may hold, however many packets it comes in.
    static constexpr qsizetype hoechstAntwort = 1024 * 1024;

    // Size, id and type as little-endian int32, the body, a NUL, and the empty string's NUL.
    static QByteArray verpacken(const Paket &paket);
    // The first whole packet at the front of puffer, taken out of it; nothing while it is not
    // whole; a failure when the bytes are no packet. The body ends at its first NUL.
    static Ergebnis<std::optional<Paket>> auspacken(QByteArray &puffer);

    // What the bytes received so far brought.
    enum class Ereignis {
        Weiter,      // nothing yet: more bytes are due
        Angemeldet,  // the password was taken; befehl() may follow
        Abgewiesen,  // the password was refused (abgewiesenText)
        Beantwortet, // the command's whole answer is in antwort()
        Fehler,      // the server broke the protocol (fehler()); the connection is to end
    };

    // The bytes that log in with passwort; the only login on this console.
    Ergebnis<QByteArray> anmelden(const QByteArray &passwort);
    // The bytes that run befehl after the login, followed by the packet whose return ends its
    // answer.
    Ergebnis<QByteArray> befehl(const QByteArray &befehl);
    // Takes bytes from the server. Bytes after an event stay for the next call, which may come
    // with none.
    Ereignis empfangen(const QByteArray &bytes);
    // Whether an answer is due: to the login or to a command.
    bool wartet() const;

    const QByteArray &antwort() const { return m_antwort; }
    const QString &fehler() const { return m_fehler; }

    // What the user is told about a refused password: one attempt only, and why.
    static QString abgewiesenText();
    // Shown before every load: the protocol has no encryption.
    static QString klartextWarnung();

    // EventScripts' command that loads the script, given the answer to the question which scripts
    // are loaded (liste, the answer to frage()): it is reloaded when the list names it.
    static QByteArray frage();
    static QByteArray ladebefehl(const QByteArray &liste);
    // Whether the server did not know the command that answer answers (no EventScripts there).
    static bool unbekannt(const QByteArray &antwort);

private:
    enum class Phase { Neu, Anmeldung, Bereit, Befehl, Ende };

    Ereignis fehlschlagen(const QString &grund);

    Phase m_phase = Phase::Neu;
    qint32 m_naechste = 1;
    qint32 m_erwartet = 0;
    qint32 m_marke = 0;
    // The end marks of earlier commands: the server may send one more packet with such an id.
    QList<qint32> m_alteMarken;
    QByteArray m_puffer;
    QByteArray m_antwort;
    QString m_fehler;
};

// What the remote console helper is to do, written to its standard input in one go: the
// password goes only through the pipe.
struct Ladeauftrag {
    QString host;
    int port = 27015;
    QString passwort;
    // Only log in and ask which scripts are loaded: a check of the console that changes nothing
    // on the server.
    bool nurPruefen = false;

    // rcon://HOST[:PORT], the port 27015 when none is given; no user, password or path.
    static Ergebnis<Ladeauftrag> ausAdresse(const QString &adresse);

    QByteArray anfrage() const;
    static Ergebnis<Ladeauftrag> lesen(QIODevice &eingabe);
};

// The environment variable knuexeln-cli takes the remote console's password from.
constexpr char rconPasswortVariable[] = "KNUEXELN_RCON_PASSWORT";
