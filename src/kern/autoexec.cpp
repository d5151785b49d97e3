#include "kern/autoexec.h"

#include <QList>

namespace autoexec
{

QByteArray ladezeile()
{
    return QByteArrayLiteral("es_load knuexeln");
}

std::optional<QByteArray> eintragen(const std::optional<QByteArray> &alt)
{
    if (!alt || alt->isEmpty())
        return ladezeile() + '\n';
    for (const QByteArray &zeile : alt->split('\n')) {
        // trimmed() takes the CR of a CR LF line with the other blanks.
        if (zeile.trimmed().toLower() == ladezeile())
            return std::nullopt;
    }
    const QByteArray umbruch = alt->contains("\r\n") ? QByteArrayLiteral("\r\n") : "\n";
    QByteArray neu = *alt;
    if (!neu.endsWith('\n'))
        neu += umbruch;
    return neu + ladezeile() + umbruch;
}

} // namespace autoexec
