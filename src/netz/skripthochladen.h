#pragma once

#include "netz/ersetzen.h"
#include "netz/transport.h"

namespace netz
{

// Puts the script, and the load line into autoexec.cfg when the request asks for it, each file
// replaced without a gap (Ersetzung). What an interrupted upload left in those folders under
// our hidden names, it clears away first.
class Skripthochladen
{
public:
    Skripthochladen(Transport &transport, const hochladen::Auftrag &auftrag,
                    const std::function<void(const hochladen::Meldung &)> &melden);
    // The last line: what changed, or why it stopped and what lies on the server now.
    Ergebnis<QString> ausfuehren();

private:
    void schritt(const QString &text);
    // The failure's line with what lies where.
    Fehlschlag scheitern(const QString &grund) const;
    // Makes the folder that is not there: its entries, none.
    Ergebnis<QList<Eintrag>> ordnerAnlegen(const QString &ordner);

    Transport &m_transport;
    const hochladen::Auftrag &m_auftrag;
    const std::function<void(const hochladen::Meldung &)> &m_melden;
    Ersetzung m_ersetzung;
    Stand m_skript;
    Stand m_autoexec;
    QList<const Stand *> m_staende;
};

} // namespace netz
