#pragma once

#include "kern/ergebnis.h"
#include "kern/ziel.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QIODevice;

// The upload to the game server. The helper process knuexeln-upload does the network part; the
// window and knuexeln-cli speak to it over its standard input and output in a few lines, so that
// the password goes only through a pipe, never through a command line or the environment.
namespace hochladen
{

// Put the script there, fetch the one that is there, or only look whether the way is clear.
enum class Aufgabe { Hochladen, Holen, Pruefen };

// What the helper is to do: the whole request, written to its standard input in one go.
struct Auftrag {
    Ziel ziel;
    QString passwort;
    bool autoexec = true;
    // The fingerprint the user trusts for this server and port, if any.
    std::optional<QString> vertraut;
    Aufgabe aufgabe = Aufgabe::Hochladen;
    // The script's bytes, as the save writes them; empty for a fetch or a check.
    QByteArray skript;

    QByteArray anfrage() const;
    // Reads a request from eingabe.
    static Ergebnis<Auftrag> lesen(QIODevice &eingabe);
};

// Why passwort cannot go to a server: a line break or NUL would end the FTP command early.
Ergebnis<void> passwortPruefen(const QString &passwort);

// One line the helper reports.
struct Meldung {
    enum class Art {
        Schritt,     // a step done
        Fertig,      // the last line: what changed on the server
        Fehler,      // the last line: why it stopped
        Unbekannt,   // the last line: a certificate or key nobody trusts yet (fingerabdruck)
        Geaendert,   // the last line: another certificate or key (fingerabdruck) than the trusted
                     // (alt)
        Fortschritt, // how far a file is: erledigt of gesamt bytes
    };
    Art art = Art::Schritt;
    // For Unbekannt and Geaendert: HOST:PORT.
    QString text;
    QString fingerabdruck;
    QString alt;
    QString schluesselart;
    qint64 erledigt = 0;
    qint64 gesamt = 0;

    QByteArray zeile() const;
    static std::optional<Meldung> lesen(const QByteArray &zeile);
    // The text shown to the user for this line.
    QString anzeige() const;
};

} // namespace hochladen

Q_DECLARE_METATYPE(hochladen::Meldung)

namespace hochladen
{

// The helper's exit status: done, a file or transfer failure, a broken request, trust missing.
enum Status { Fertig = 0, Fehlgeschlagen = 1, Aufruf = 2, NichtVertraut = 4 };

// The largest script a fetch takes; the same bound as the script reader's.
constexpr qint64 hoechstGeholt = 48 * 1024 * 1024;
// A fetched script as the helper sends it, before its last line: "skript LENGTH", then the bytes.
QByteArray skriptblock(const QByteArray &skript);
constexpr char blockkopf[] = "skript ";
// Every message line is at most this long; a request line too, but the script.
constexpr qsizetype hoechstzeile = 64 * 1024;

// The environment variable knuexeln-cli takes the password from.
constexpr char passwortVariable[] = "KNUEXELN_PASSWORT";
// Shown before plain FTP connects.
QString klartextWarnung();
// For a fingerprint the user gave that is not the one the server shows (gesehen, of kind art).
QString fingerabdruckFremd(const QString &adresse, const QString &gegeben, const QString &gesehen,
                           const QString &art);
// The last line when the helper died.
QString helferAbgestuerzt();

// A running upload, as the window and the cli see it.
class Vorgang : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Stops the upload; the helper ends with a line that says what lies on the server.
    virtual void abbrechen() = 0;

signals:
    void gemeldet(const hochladen::Meldung &meldung);
    // How far the file going up or down is.
    void fortschritt(qint64 erledigt, qint64 gesamt);
    // A fetch's bytes, before the last line.
    void geholt(const QByteArray &skript);
    // After the last line: the helper's status (Status).
    void beendet(int status);
};

} // namespace hochladen
