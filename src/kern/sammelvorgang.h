#pragma once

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
class Sammelvorgang : public QObject
{
    Q_OBJECT
public:
    static constexpr int gleichzeitig = 8;
    static constexpr int jeServer = 4;

    // Starts one upload; the window's comes from its platform, the cli's is the helper itself.
    using Starter = std::function<Vorgang *(const Auftrag &)>;

    Sammelvorgang(QList<Auftrag> auftraege, Starter starter, QObject *parent = nullptr);
    // Starts the first ones; alleBeendet comes from the event loop even for an empty list.
    void starten();
    // Stops the running ones (each says what lies on its server); those not yet begun end at once.
    void abbrechen();
    // How many helpers run now.
    int laufend() const { return m_laufend; }

signals:
    // Its helper started: it no longer waits for a place.
    void begonnen(int nummer);
    void gemeldet(int nummer, const hochladen::Meldung &meldung);
    void fortschritt(int nummer, qint64 erledigt, qint64 gesamt);
    void beendet(int nummer, int status);
    void alleBeendet();

private:
    QString serverVon(int nummer) const;
    void weiter();
    void fertig(int nummer, int status);

    QList<Auftrag> m_auftraege;
    Starter m_starter;
    QList<Vorgang *> m_vorgaenge;
    // The next upload not yet begun, in list order, and how many are done.
    QList<int> m_wartend;
    int m_laufend = 0;
    int m_fertig = 0;
    bool m_abgebrochen = false;
};

// The last line of an upload that was stopped before it began.
QString nichtBegonnen();

} // namespace hochladen
