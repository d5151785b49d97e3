#pragma once

#include <QString>

// The pieces of the generated lines that the assembly writes and the reader looks for, so that
// the two can never drift apart.
namespace skriptzeilen
{

inline const QString crlf = QStringLiteral("\r\n");
// The indents of the option blocks and of the lines inside them.
inline const QString aussen(56, QLatin1Char(' '));
inline const QString innen(70, QLatin1Char(' '));

// The settings lines up to their value; the two texts end with a closing quote after it.
inline const QString befehl = QStringLiteral(" es_setinfo wuerfelbefehl \"");
inline const QString werberunden = QStringLiteral(" es_xset werbungbei ");
inline const QString werbetext = QStringLiteral(" es_setinfo werbungtext \" #lightgreen");
inline const QString anzeigemodus = QStringLiteral(" es_xset anzeigemodus ");

// The roll line up to the number of options.
inline const QString wurf = aussen + QStringLiteral("es_rand wuerfelwill 1 ");

// The head of option n's block.
inline QString optionskopf(int n)
{
    return aussen + QStringLiteral("if (server_var(wuerfelwill) == ") + QString::number(n) +
           QStringLiteral(") do");
}

} // namespace skriptzeilen
