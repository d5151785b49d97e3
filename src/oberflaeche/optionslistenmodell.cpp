#include "oberflaeche/optionslistenmodell.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <random>

void Optionslistenmodell::zuruecksetzen()
{
    *this = Optionslistenmodell();
}

void Optionslistenmodell::hinzufuegen()
{
    ++m_letzterIndex;
    m_panelHoehe = zeilenOben(m_letzterIndex) + zeilenHoehe;
    m_minusAktiv = true;
    if (m_letzterIndex >= maxOptionen - 1)
        m_plusAktiv = false;
    scrollbarstellen();
}

void Optionslistenmodell::entfernen()
{
    Q_ASSERT(m_letzterIndex > 0);
    --m_letzterIndex;
    m_panelHoehe = zeilenOben(m_letzterIndex) + zeilenHoehe;
    m_minusAktiv = m_letzterIndex > 0;
    m_plusAktiv = m_letzterIndex < maxOptionen - 1;
    scrollbarstellen();
}

void Optionslistenmodell::scrollen(int wert)
{
    m_scrollWert = wert;
    m_panelOben = wert;
}

void Optionslistenmodell::scrollbarstellen()
{
    if (m_panelHoehe > viewportHoehe) {
        m_scrollMaximum = viewportHoehe - m_panelHoehe;
        m_scrollAktiv = true;
        // A quarter of the range, halves to the even neighbour.
        const int bereich = -m_scrollMaximum;
        int viertel = bereich / 4;
        const int rest = bereich % 4;
        if (rest > 2 || (rest == 2 && viertel % 2 != 0))
            ++viertel;
        m_scrollLargeChange = viertel;
        scrollen(m_scrollMaximum);
    } else {
        m_panelOben = 0;
        m_scrollAktiv = false;
    }
}

QList<qint16> Optionslistenmodell::zufallsaktionen(int anzahl, quint32 startwert)
{
    std::mt19937 zufall(startwert);
    std::uniform_real_distribution<double> gleichverteilt(0.0, 1.0);
    QList<qint16> aktionen;
    aktionen.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i)
        aktionen << static_cast<qint16>(std::floor(gleichverteilt(zufall) * 19));
    return aktionen;
}

quint32 Optionslistenmodell::startwert(const QTime &zeit)
{
    return static_cast<quint32>(zeit.msecsSinceStartOfDay());
}

int Optionslistenmodell::panelObenFuerZeile(int zeile) const
{
    if (!m_scrollAktiv)
        return m_panelOben;
    const int oben = zeilenOben(zeile);
    const int unten = oben + zeilenHoehe;
    int ziel = m_panelOben;
    if (oben + ziel < 0)
        ziel = -oben;
    else if (unten + ziel > viewportHoehe)
        ziel = viewportHoehe - unten;
    return std::clamp(ziel, m_scrollMaximum, 0);
}
