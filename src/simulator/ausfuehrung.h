#pragma once

#include "simulator/ereignis.h"
#include "simulator/skriptlesen.h"
#include "simulator/spielserver.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace simulator
{

// The text without the blanks and tabs at its end, as a command's last word ends.
QString ohneEndleer(QStringView text);

// A chat line's text in runs of one colour; after "#multi" (farbig) the colour tags switch the
// colour of the rest of the line and are not shown.
QList<Abschnitt> farbabschnitte(const QString &text, bool farbig);

// A stretch of a console text that a player's own text put in: his name, what he said.
struct Fremd {
    qsizetype anfang = 0;
    qsizetype ende = 0;
    QString spieler;
};

// A console text and the stretches of it that came from players, in text order.
struct Text {
    QString text;
    QList<Fremd> fremd;

    // The text from anfang to ende, its stretches with it.
    Text stueck(qsizetype anfang, qsizetype ende) const;
    // Appends the text from anfang to ende of quelle, its stretches with it.
    void anhaengen(const Text &quelle, qsizetype anfang, qsizetype ende);
    // The player whose text overlaps anfang to ende; empty when none.
    QString von(qsizetype anfang, qsizetype ende) const;
};

// Runs the script's statements as the server does: a line is split into commands first, then
// an expanding command replaces the variables in its own arguments, once; the if forms; the
// commands put off by es_delayed. The commands themselves are in befehle.cpp.
struct Ausfuehrung {
    struct Mitspieler {
        QString name;
        bool tot = false;
        qint64 userid = 0;
        QString steamid;
    };
    struct Aufgeschoben {
        double zeit = 0;         // the second of the round it is due at
        double verzoegerung = 0; // seconds after the moment that caused it
        Text text;
        int zeile = 0;
    };
    // What an expansion found to report, where it stands in the text it made: a variable the
    // model does not know (Unbekannt), a player's text expanded a second time (Hinweis).
    struct Fund {
        qsizetype stelle = 0;
        Art art = Art::Unbekannt;
        QString text;
        QString spieler;
        QString verweis;
        QString befehl; // the command whose expansion found it
    };
    // One command: its text, its words, where it comes from.
    struct Aufruf {
        const Text &t;
        const Zerlegung &z;
        QStringList w;
        int zeile;
        qsizetype fundeAb; // where the finds of its own expansion start in funde

        // The text from word k on, as it stands.
        QString ab(qsizetype k) const;
        Text restAb(qsizetype k) const;
    };
    using Befehl = void (Ausfuehrung::*)(const Aufruf &);
    using Gelesen = QHash<QString, std::pair<Zerlegung, QStringList>>;

    Spielserver::Zufall zufall;
    std::optional<qint64> erzwungen;
    QList<Teil> teile;
    QHash<QString, QString> variablen;
    // For a variable whose value is a player's text: that player.
    QHash<QString, QString> herkunft;
    QHash<QString, QString> ereignisvariablen;
    QHash<QString, QString> ereignisherkunft;
    QList<Mitspieler> spieler;
    QList<Aufgeschoben> aufgeschoben;
    QList<Ereignis> ausgabe;
    QList<Fund> funde;      // of the command that runs now, not reported yet
    QSet<QString> gemeldet; // what the command that runs now has reported already
    int runde = 0;
    double sekunde = 0; // the clock: seconds since the round started
    double jetzt = 0;   // the delay of the commands that run now
    qint64 wuerfe = 0;  // how often the option die was cast since the load
    // What the console made of a line, a command or a condition once: they run again and again.
    Gelesen zerlegt;
    Gelesen befehlZerlegt;
    QHash<QString, std::optional<bool>> bedingungen;

    // Marks the event with the clock's round and second and the delay that led to it.
    void stempeln(Ereignis &e) const;
    Ereignis &melden(Art art, const QString &text, int zeile, const QString &wer = {});
    // The same for what a command of the script causes: its line and its name.
    Ereignis &melden(const Aufruf &a, Art art, const QString &text, const QString &wer = {});
    // Reports the finds of the given kind from index ab on, each once a command.
    void fundeMelden(qsizetype ab, Art art, int zeile);
    // Runs the statements of the blocks or events named so, at the clock's time.
    void abarbeiten(const QString &art, const QString &name);
    // Runs the delayed commands due up to the second bis, in time order; the clock then stands
    // at bis. Without bis, every one still waiting.
    void laufenBis(std::optional<double> bis);
    void laufen(const QList<Anweisung> &liste);
    // Sets a server variable; von names the player when the value is his text.
    void belegen(const QString &name, const QString &wert, const QString &von = {});
    // server_var(NAME) and event_var(NAME) from ab on replaced by their values; what it finds
    // to report goes to funde, as found by the command befehl.
    Text ersetzen(const Text &text, qsizetype ab, const QString &befehl);
    // Whether the expanded condition "(A OP B)" holds; nothing when it cannot be read.
    std::optional<bool> abwaegen(const QString &text);
    // The text as the console reads it, and its words; kept in speicher.
    static std::pair<Zerlegung, QStringList> gelesen(Gelesen &speicher, QStringView text,
                                                     Zerlegung (*lesen)(QStringView));
    // A line of the console: split into its commands, each run in turn.
    void konsolenzeile(const Text &text, int zeile);
    // One command of a line, expanded when it is an expanding one.
    void kommando(const Text &text, int zeile);
    // The command after if's then and after es (a), which ran through an expansion already.
    void nochmalLesen(const Aufruf &a, const Text &befehl);
    void ausfuehren(const Aufruf &a);
    void nichtLesbar(const Aufruf &a);
    bool mindestens(const Aufruf &a, qsizetype n);
    Mitspieler *finden(const Aufruf &a, qsizetype k);
    void wenn(const Aufruf &a);
    void spaeter(const Aufruf &a);
    void es(const Aufruf &a);

    // The commands of the server and of ES_Tools, by name.
    static const QHash<QString, Befehl> &befehle();
    void setzen(const Aufruf &a);
    void oeffentlich(const Aufruf &a);
    void rechnen(const Aufruf &a);
    void wuerfeln(const Aufruf &a);
    void formatieren(const Aufruf &a);
    void spielername(const Aufruf &a);
    void spielerinfo(const Aufruf &a);
    void chat(Art art, const Aufruf &a, qsizetype k, const QString &wer);
    void nachricht(const Aufruf &a);
    void konsole(const Aufruf &a);
    void fluestern(const Aufruf &a);
    void menue(const Aufruf &a);
    Mitspieler *ziel(const Aufruf &a, qsizetype n);
    void wirkung(const Aufruf &a, const QString &text, const QString &wer);
    void schalter(const Aufruf &a, QString (*an)(const QString &), QString (*aus)(const QString &));
    void mitZahl(const Aufruf &a, QString (*text)(const QString &, const QString &));
    void geben(const Aufruf &a);
    void feuern(const Aufruf &a);
    void ausfuehrenLassen(const Aufruf &a);
    static std::array<QString, 3> stelle(const Mitspieler &s);
    void ort(const Aufruf &a);
    void gesundheit(const Aufruf &a);
    void droge(const Aufruf &a);
    void rausch(const Aufruf &a);
    void brennen(const Aufruf &a);
    void tempo(const Aufruf &a);
    void frieren(const Aufruf &a);
    void jetpack(const Aufruf &a);
    void noclip(const Aufruf &a);
    void faerben(const Aufruf &a);
    void loch(const Aufruf &a);
};

} // namespace simulator
