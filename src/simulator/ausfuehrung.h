#pragma once

#include "simulator/ereignis.h"
#include "simulator/skriptlesen.h"
#include "simulator/spielserver.h"

#include <QHash>
#include <QList>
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

// Runs the script's statements as the server does: variables, their expansion, the if forms,
// the commands put off by es_delayed. The commands themselves are in befehle.cpp.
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
        QString text;
        int zeile = 0;
    };
    // One command: its text up to its end, its words, where it comes from.
    struct Aufruf {
        const QString &text;
        const Zerlegung &z;
        QStringList w;
        int zeile;

        // The text from word k on, as it stands.
        QString ab(qsizetype k) const;
    };
    using Befehl = void (Ausfuehrung::*)(const Aufruf &);

    Spielserver::Zufall zufall;
    std::optional<qint64> erzwungen;
    QList<Teil> teile;
    QHash<QString, QString> variablen;
    QHash<QString, QString> ereignisvariablen;
    QList<Mitspieler> spieler;
    QList<Aufgeschoben> aufgeschoben;
    QList<Ereignis> ausgabe;
    int runde = 0;
    double sekunde = 0; // the clock: seconds since the round started
    double jetzt = 0;   // the delay of the commands that run now
    qint64 wuerfe = 0;  // how often the option die was cast since the load
    // What the console made of a line or a condition once: both run again and again.
    QHash<QString, std::pair<Zerlegung, QStringList>> zerlegt;
    QHash<QString, std::optional<bool>> bedingungen;

    // Marks the event with the clock's round and second and the delay that led to it.
    void stempeln(Ereignis &e) const;
    void melden(Art art, const QString &text, int zeile, const QString &wer = {});
    // Runs the statements of the blocks or events named so, at the clock's time.
    void abarbeiten(const QString &art, const QString &name);
    // Runs the delayed commands due up to the second bis, in time order; the clock then stands
    // at bis. Without bis, every one still waiting.
    void laufenBis(std::optional<double> bis);
    void laufen(const QList<Anweisung> &liste);
    QString ersetzen(const QString &text, int zeile);
    // Whether the expanded condition "(A OP B)" holds; nothing when it cannot be read.
    std::optional<bool> abwaegen(const QString &text);
    // The line as the console reads it, and its words.
    std::pair<Zerlegung, QStringList> gelesen(QStringView text);
    void befehl(const QString &text, int zeile, bool ersetzt);
    void ausfuehren(const Aufruf &a, bool ersetzt);
    void nichtLesbar(const Aufruf &a);
    bool mindestens(const Aufruf &a, qsizetype n);
    Mitspieler *finden(const Aufruf &a, qsizetype k);
    void wenn(const Aufruf &a, bool ersetzt);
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
