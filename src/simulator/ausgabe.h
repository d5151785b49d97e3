#pragma once

#include "simulator/ereignis.h"

#include <QString>

// The events of a run as lines for people: the cli prints them, the hints quote them. Nothing
// else formats an event.
namespace simulator
{

// What stands before a delayed event's text: "(nach N s) "; nothing for one at once.
QString vorsatz(const Ereignis &ereignis);

// One event as one line: "Chat: TEXT", "Privat: TEXT", "Menü: TEXT" with the note's lines
// joined by " / ", "Server: TEXT", "Unbekannt: TEXT (Zeile N)"; a delay stands before the text.
QString ausgabezeile(const Ereignis &ereignis);
// The same on the game clock: "Runde R, S s: KIND: TEXT", with "Privat an NAME" and
// "Menü an NAME" for what only that player sees, and no delay before the text.
QString rundenzeile(const Ereignis &ereignis);

} // namespace simulator
