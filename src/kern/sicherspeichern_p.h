#pragma once

#include <QString>

// The safe save's German texts that both systems' saves give, from one place
// (sicherspeichern.cpp).
namespace sicher::texte
{

QString keinPlatz();
QString kontingentErschoepft();
QString einAusgabefehler();

enum class Art { Ordner, Geraet, Pipe, Socket, Anderes };
// What stands at the name instead of a regular file.
QString keineDatei(Art art);

// The start of what an in-place save says when it failed, and how it ended for the old content.
QString anOrtUndStelle();
QString alterInhaltErhalten();
QString alterInhaltVerloren();

} // namespace sicher::texte
