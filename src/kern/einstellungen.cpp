#include "kern/einstellungen.h"

Einstellungen Einstellungen::startwerte()
{
    return {QStringLiteral("!knÃ¼xeln"),
            QStringLiteral("Gib !knÃ¼xeln ein, um einen WÃ¼rfel rollen zu lassen!"),
            QStringLiteral("7"),
            QStringLiteral("1"),
            {0}};
}
