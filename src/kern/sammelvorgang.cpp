/*
 * Works through a queue of uploads and console loads under two limits, one in total and one for a
 * host and port. Jobs wait in m_wartend until weiter() moves those that fit into m_laeufe and
 * connects their signals; fertig() books an end and calls weiter() again, so one starten() keeps
 * the queue going. An upload that ends with Fertig puts its loads at the head of the queue.
 * m_offen counts what is waiting or running, and alleBeendet follows when it reaches zero.
 */
#include "kern/sammelvorgang.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace hochladen
{

QString nichtBegonnen()
{
    return QStringLiteral("Abgebrochen, bevor es begann: auf dem Server hat sich nichts geändert.");
}

QString ohneHochladenNichtGeladen()
{
    return QStringLiteral("Nicht geladen: das Hochladen misslang.");
}

QString nichtGeladen()
{
    return QStringLiteral("Abgebrochen, bevor es begann: an die Fernkonsole ging nichts.");
}

// m_offen takes its size from the member, because the parameter has been moved from by then.
// Members initialise in declaration order, so m_auftraege must stay declared before m_offen.
Sammelvorgang::Sammelvorgang(QList<Auftrag> auftraege, Starter starter, QObject *parent)
    : QObject(parent), m_auftraege(std::move(auftraege)), m_starter(std::move(starter)),
      m_offen(int(m_auftraege.size()))
{
    for (int i = 0; i < m_auftraege.size(); ++i)
        m_wartend << Posten{i, -1, nullptr};
}

// The braces wrap the list as the single element of m_ladungen, which is why these loads carry
// number 0. m_auftraege stays empty, so code that handles a Posten must look at ladung before it
// indexes the uploads.
Sammelvorgang::Sammelvorgang(const QList<Ladeauftrag> &ladungen, Ladestarter starter,
                             QObject *parent)
    : QObject(parent), m_ladungen{ladungen}, m_ladestarter(std::move(starter)),
      m_offen(int(ladungen.size()))
{
    for (int l = 0; l < ladungen.size(); ++l)
        m_wartend << Posten{0, l, nullptr};
}

void Sammelvorgang::danachLaden(QList<QList<Ladeauftrag>> ladungen, Ladestarter starter)
{
    m_ladungen = std::move(ladungen);
    m_ladestarter = std::move(starter);
}

QString Sammelvorgang::serverVon(const Posten &p) const
{
    // A console and a file server never share a port on one host: one key space serves both.
    if (p.ladung >= 0) {
        const Ladeauftrag &l = m_ladungen[p.nummer][p.ladung];
        return QStringLiteral("%1:%2").arg(l.host.toLower()).arg(l.port);
    }
    const Ziel &z = m_auftraege[p.nummer].ziel;
    return QStringLiteral("%1:%2").arg(z.host.toLower()).arg(z.port);
}

void Sammelvorgang::starten()
{
    // Without a job fertig() never runs, so the final signal has to come from here.
    if (m_offen == 0) {
        QTimer::singleShot(0, this, &Sammelvorgang::alleBeendet);
        return;
    }
    weiter();
}

// Fills the free places in queue order. The count for a server is taken afresh from m_laeufe on
// each call, so there is no second tally to keep in step.
void Sammelvorgang::weiter()
{
    QHash<QString, int> jeHost;
    for (const Posten &p : std::as_const(m_laeufe))
        ++jeHost[serverVon(p)];
    for (auto it = m_wartend.begin(); it != m_wartend.end() && m_laeufe.size() < gleichzeitig;) {
        Posten p = *it;
        int &dort = jeHost[serverVon(p)];
        // A full server holds up only its own jobs: with four running on one, a fifth for it stays
        // in the queue while a later job for another server starts.
        if (dort >= jeServer) {
            ++it;
            continue;
        }
        it = m_wartend.erase(it);
        ++dort;
        // The starter must return an object, and that object must not emit before it is back here:
        // the signals are connected only below. setParent() then makes this queue its owner.
        p.vorgang = p.ladung < 0 ? m_starter(m_auftraege[p.nummer])
                                 : m_ladestarter(m_ladungen[p.nummer][p.ladung]);
        p.vorgang->setParent(this);
        m_laeufe << p;
        const int nummer = p.nummer;
        const int ladung = p.ladung;
        Vorgang *vorgang = p.vorgang;
        if (ladung < 0) {
            connect(vorgang, &Vorgang::gemeldet, this,
                    [this, nummer](const Meldung &m) { emit gemeldet(nummer, m); });
            connect(vorgang, &Vorgang::fortschritt, this,
                    [this, nummer](qint64 erledigt, qint64 gesamt) {
                        emit fortschritt(nummer, erledigt, gesamt);
                    });
        } else {
            connect(vorgang, &Vorgang::gemeldet, this, [this, nummer, ladung](const Meldung &m) {
                emit ladungGemeldet(nummer, ladung, m);
            });
        }
        // The job is captured by value and found again by its numbers, since its place in m_laeufe
        // shifts as others end.
        connect(vorgang, &Vorgang::beendet, this, [this, p](int status) { fertig(p, status); });
        if (ladung < 0)
            emit begonnen(nummer);
        else
            emit ladungBegonnen(nummer, ladung);
    }
}

// Gives a job that never ran the same ending as one that did: a last line, then the end signal.
// The status is not Fertig, so an upload stopped here brings no loads into the queue.
void Sammelvorgang::nichtBegonnenBeenden(const Posten &p)
{
    Meldung m;
    m.art = Meldung::Art::Fehler;
    m.text = p.ladung < 0 ? nichtBegonnen() : nichtGeladen();
    if (p.ladung < 0)
        emit gemeldet(p.nummer, m);
    else
        emit ladungGemeldet(p.nummer, p.ladung, m);
    fertig(p, Fehlgeschlagen);
}

void Sammelvorgang::fertig(Posten p, int status)
{
    for (qsizetype i = 0; i < m_laeufe.size(); ++i) {
        if (m_laeufe[i].nummer == p.nummer && m_laeufe[i].ladung == p.ladung) {
            // This runs inside the object's own beendet signal, so it may be deleted only later.
            m_laeufe[i].vorgang->deleteLater();
            m_laeufe.removeAt(i);
            break;
        }
    }
    if (p.ladung < 0) {
        emit beendet(p.nummer, status);
        const qsizetype ladungen =
            status == Fertig && p.nummer < m_ladungen.size() ? m_ladungen[p.nummer].size() : 0;
        // The loads are added before the upload itself is taken off: a last upload with two loads
        // moves m_offen from 1 to 3 and then to 2, so alleBeendet cannot come too early.
        m_offen += int(ladungen);
        QList<Posten> danach;
        for (int l = 0; l < ladungen; ++l)
            danach << Posten{p.nummer, l, nullptr};
        // An upload may still end well after the stop. Its loads are then ended at once through
        // nested fertig() calls; the upload is still counted meanwhile, so alleBeendet is left to
        // the outer call.
        if (m_abgebrochen) {
            for (const Posten &d : std::as_const(danach))
                nichtBegonnenBeenden(d);
        } else {
            m_wartend = danach + m_wartend;
        }
    } else {
        emit ladungBeendet(p.nummer, p.ladung, status);
    }
    --m_offen;
    if (!m_abgebrochen)
        weiter();
    if (m_offen == 0)
        emit alleBeendet();
}

// The flag comes first, so that an end reported during the stop starts nothing new. The running
// jobs are copied as guarded pointers because such an end changes m_laeufe and may lead to an
// object's deletion.
void Sammelvorgang::abbrechen()
{
    m_abgebrochen = true;
    const QList<Posten> wartend = std::exchange(m_wartend, {});
    QList<QPointer<Vorgang>> laufend;
    for (const Posten &p : std::as_const(m_laeufe))
        laufend << p.vorgang;
    for (const QPointer<Vorgang> &vorgang : std::as_const(laufend)) {
        if (vorgang)
            vorgang->abbrechen();
    }
    for (const Posten &p : wartend)
        nichtBegonnenBeenden(p);
}

} // namespace hochladen
