#pragma once

#include <QString>

// The name of the script file, in the folder the operator picks and on the game server.
inline QString skriptdateiname()
{
    return QStringLiteral("es_knuexeln.txt");
}
