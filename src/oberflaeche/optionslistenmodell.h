#pragma once

#include <QList>
#include <QtGlobal>

class QTime;

// The option list editor's arithmetic in twips: count, enabling of "+" and "-", the inner
// panel's height and the scroll bar, whose maximum lies at or below its minimum 0.
class Optionslistenmodell
{
public:
    static constexpr int zeilenHoehe = 375;
    static constexpr int zeilenAbstand = 120;
    static constexpr int viewportHoehe = 2850;
    static constexpr int maxOptionen = 20;

    // Back to one option, as at start-up.
    void zuruecksetzen();
    // Appends one option; callers may go beyond the limit of the buttons.
    void hinzufuegen();
    // Removes the last option; needs at least two.
    void entfernen();
    // The scroll bar's Change and Scroll handlers: the panel follows the value.
    void scrollen(int wert);

    static int zeilenOben(int zeile) { return (zeilenHoehe + zeilenAbstand) * zeile; }

    // "Zufällig": an action 0..18 for each of anzahl options, drawn uniformly from a generator
    // seeded with startwert. Entries 19 to 26 are never drawn.
    static QList<qint16> zufallsaktionen(int anzahl, quint32 startwert);
    // The seed for a press at this time of day: milliseconds since midnight, so that two presses
    // within one second still differ.
    static quint32 startwert(const QTime &zeit);

    // The panel top that brings row zeile fully into the viewport, moving as little as needed;
    // the current top when the row shows already or nothing scrolls.
    int panelObenFuerZeile(int zeile) const;

    qint16 letzterIndex() const { return m_letzterIndex; }
    int anzahl() const { return m_letzterIndex + 1; }
    bool plusAktiv() const { return m_plusAktiv; }
    bool minusAktiv() const { return m_minusAktiv; }
    int panelHoehe() const { return m_panelHoehe; }
    int panelOben() const { return m_panelOben; }
    bool scrollAktiv() const { return m_scrollAktiv; }
    int scrollMaximum() const { return m_scrollMaximum; }
    int scrollLargeChange() const { return m_scrollLargeChange; }
    int scrollWert() const { return m_scrollWert; }

private:
    void scrollbarstellen();

    qint16 m_letzterIndex = 0;
    bool m_plusAktiv = true;
    bool m_minusAktiv = false;
    int m_panelHoehe = zeilenHoehe;
    int m_panelOben = 0;
    bool m_scrollAktiv = false;
    int m_scrollMaximum = 10000;
    int m_scrollLargeChange = 1000;
    int m_scrollWert = 0;
};
