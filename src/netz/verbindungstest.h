#pragma once

#include "netz/transport.h"

namespace netz
{

// "Verbindung testen": logs in and looks for the game folder and EventScripts; changes nothing
// on the server.
class Verbindungstest
{
public:
    explicit Verbindungstest(Transport &transport) : m_transport(transport) {}
    // The last line: what was found, or why it failed.
    Ergebnis<QString> ausfuehren();

private:
    Ergebnis<QString> lauf();

    Transport &m_transport;
};

} // namespace netz
