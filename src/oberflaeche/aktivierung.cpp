/*
 * Remembers the last active window and tells whether it changed.
 */
#include "oberflaeche/aktivierung.h"

bool Aktivierungsregel::aktiv(const QWidget *fenster)
{
    const bool zaehlt = fenster != m_zuletzt;
    m_zuletzt = fenster;
    return zaehlt;
}
