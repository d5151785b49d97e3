#include "kern/sammelvorgang.h"

#include <QHash>
#include <QTimer>

namespace hochladen
{

QString nichtBegonnen()
{
    return QStringLiteral("Abgebrochen, bevor es begann: auf dem Server hat sich nichts geändert.");
}

Sammelvorgang::Sammelvorgang(QList<Auftrag> auftraege, Starter starter, QObject *parent)
    : QObject(parent), m_auftraege(std::move(auftraege)), m_starter(std::move(starter)),
      m_vorgaenge(m_auftraege.size(), nullptr)
{
    for (int i = 0; i < m_auftraege.size(); ++i)
        m_wartend << i;
}

QString Sammelvorgang::serverVon(int nummer) const
{
    const Ziel &z = m_auftraege[nummer].ziel;
    return QStringLiteral("%1:%2").arg(z.host.toLower()).arg(z.port);
}

void Sammelvorgang::starten()
{
    if (m_auftraege.isEmpty()) {
        QTimer::singleShot(0, this, &Sammelvorgang::alleBeendet);
        return;
    }
    weiter();
}

void Sammelvorgang::weiter()
{
    QHash<QString, int> jeHost;
    for (int i = 0; i < m_vorgaenge.size(); ++i) {
        if (m_vorgaenge[i])
            ++jeHost[serverVon(i)];
    }
    for (auto it = m_wartend.begin(); it != m_wartend.end() && m_laufend < gleichzeitig;) {
        const int nummer = *it;
        int &dort = jeHost[serverVon(nummer)];
        if (dort >= jeServer) {
            ++it;
            continue;
        }
        it = m_wartend.erase(it);
        ++dort;
        ++m_laufend;
        Vorgang *vorgang = m_starter(m_auftraege[nummer]);
        vorgang->setParent(this);
        m_vorgaenge[nummer] = vorgang;
        connect(vorgang, &Vorgang::gemeldet, this,
                [this, nummer](const Meldung &m) { emit gemeldet(nummer, m); });
        connect(vorgang, &Vorgang::fortschritt, this,
                [this, nummer](qint64 erledigt, qint64 gesamt) {
                    emit fortschritt(nummer, erledigt, gesamt);
                });
        connect(vorgang, &Vorgang::beendet, this,
                [this, nummer](int status) { fertig(nummer, status); });
        emit begonnen(nummer);
    }
}

void Sammelvorgang::fertig(int nummer, int status)
{
    if (Vorgang *vorgang = std::exchange(m_vorgaenge[nummer], nullptr)) {
        vorgang->deleteLater();
        --m_laufend;
    }
    ++m_fertig;
    emit beendet(nummer, status);
    if (!m_abgebrochen)
        weiter();
    if (m_fertig == m_auftraege.size())
        emit alleBeendet();
}

void Sammelvorgang::abbrechen()
{
    m_abgebrochen = true;
    const QList<int> wartend = std::exchange(m_wartend, {});
    for (Vorgang *vorgang : std::as_const(m_vorgaenge)) {
        if (vorgang)
            vorgang->abbrechen();
    }
    for (const int nummer : wartend) {
        Meldung m;
        m.art = Meldung::Art::Fehler;
        m.text = nichtBegonnen();
        emit gemeldet(nummer, m);
        fertig(nummer, Fehlgeschlagen);
    }
}

} // namespace hochladen
