#pragma once

#include "kern/fernkonsole.h"
#include "kern/hochladen.h"

#include <QList>
#include <QObject>
#include <functional>

namespace hochladen
{

// Several uploads at once, each in a helper of its own, at most gleichzeitig of them and at most
// jeServer on one host and port: every helper holds one or two connections and a few megabytes,
// and file servers often turn away a client that opens more than a few connections at once.
// Eight keep eight servers within one upload's time; the rest wait for a free place. Each upload
// reports under its number in the list; one that fails leaves the others as they are.
// An upload may bring loads on remote consoles (the instances that share its folder): they run
// after it has ended well, within the same limits, each reported under the upload's number and
// its own.
class Sammelvorgang : public QObject
{
    Q_OBJECT
public:
    static constexpr int gleichzeitig = 8;
    static constexpr int jeServer = 4;

    // Starts one upload; the window's comes from its platform, the cli's is the helper itself.
    using Starter = std::function<Vorgang *(const Auftrag &)>;
    using Ladestarter = std::function<Vorgang *(const Ladeauftrag &)>;

    Sammelvorgang(QList<Auftrag> auftraege, Starter starter, QObject *parent = nullptr);
    // Loads alone, with no upload before them: each reported as load ladung of number 0.
    Sammelvorgang(const QList<Ladeauftrag> &ladungen, Ladestarter starter,
                  QObject *parent = nullptr);
    // Before starten(): ladungen[nummer] run once upload nummer has ended well, none otherwise.
    void danachLaden(QList<QList<Ladeauftrag>> ladungen, Ladestarter starter);
    // Starts the first ones; alleBeendet comes from the event loop even for an empty list.
    void starten();
    // Stops the running ones (each says what lies on its server); those not yet begun end at once.
    void abbrechen();
    // How many helpers run now.
    int laufend() const { return int(m_laeufe.size()); }

signals:
    // Its helper started: it no longer waits for a place.
    void begonnen(int nummer);
    void gemeldet(int nummer, const hochladen::Meldung &meldung);
    void fortschritt(int nummer, qint64 erledigt, qint64 gesamt);
    void beendet(int nummer, int status);
    // The same for load ladung after upload nummer; every load of an upload that ended well
    // ends with ladungBeendet.
    void ladungBegonnen(int nummer, int ladung);
    void ladungGemeldet(int nummer, int ladung, const hochladen::Meldung &meldung);
    void ladungBeendet(int nummer, int ladung, int status);
    // Every upload and every load due has ended.
    void alleBeendet();

private:
    // An upload (ladung -1) or a load after it.
    struct Posten {
        int nummer = 0;
        int ladung = -1;
        Vorgang *vorgang = nullptr;
    };

    QString serverVon(const Posten &p) const;
    void weiter();
    void fertig(Posten p, int status);
    void nichtBegonnenBeenden(const Posten &p);

    QList<Auftrag> m_auftraege;
    QList<QList<Ladeauftrag>> m_ladungen;
    Starter m_starter;
    Ladestarter m_ladestarter;
    QList<Posten> m_laeufe;
    // Not yet begun, in the order they start: loads before the uploads still waiting.
    QList<Posten> m_wartend;
    // Begun or waiting, not yet ended.
    int m_offen = 0;
    bool m_abgebrochen = false;
};

// The last line of an upload that was stopped before it began.
QString nichtBegonnen();
// The same for a load.
QString nichtGeladen();
// The last line of a load whose folder did not go up.
QString ohneHochladenNichtGeladen();

} // namespace hochladen
