/*
 * Swaps a final ü for two characters, lengthening the text by one.
 */
#include "kern/umlaut.h"

QString umlautersetzen(const QString &text)
{
    if (!text.endsWith(QChar(0x00FC)))
        return text;
    return text.chopped(1) + QStringLiteral("Ã¼");
}
