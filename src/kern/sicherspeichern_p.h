#pragma once

#include <QByteArray>
#include <QString>

// What both systems' saves share (sicherspeichern.cpp).
namespace sicher
{

// Our temporary files: a dot, the target's name (never empty), the mark and eight random
// characters.
inline constexpr char tempMarke[] = ".knuexeln-neu-";
// A new name of that form for the target name.
QByteArray tempName(const QByteArray &name);
// Whether a name has that form, for any target.
bool istTempName(const QByteArray &name);

} // namespace sicher

// The German texts that both systems' saves give.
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
