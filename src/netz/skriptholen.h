#pragma once

#include "netz/transport.h"

namespace netz
{

// Fetches SPIELORDNER/addons/eventscripts/knuexeln/es_knuexeln.txt, at most
// hochladen::hoechstGeholt bytes; changes nothing on the server.
class Skriptholen
{
public:
    explicit Skriptholen(Transport &transport) : m_transport(transport) {}
    // The last line: what was fetched, or why it failed; the bytes in skript().
    Ergebnis<QString> ausfuehren();
    const QByteArray &skript() const { return m_skript; }

private:
    Ergebnis<QString> lauf();

    Transport &m_transport;
    QByteArray m_skript;
};

} // namespace netz
