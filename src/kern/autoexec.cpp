#include "kern/autoexec.h"

#include <QList>

namespace autoexec
{

namespace
{

// Whether the game's console runs zeile as the load line: its words compared without letter
// case, however many blanks stand between them, a "// comment" after them, a UTF-8 byte-order
// mark before them.
bool laedt(QByteArray zeile)
{
    if (zeile.startsWith("\xEF\xBB\xBF"))
        zeile.remove(0, 3);
    if (const qsizetype kommentar = zeile.indexOf("//"); kommentar >= 0)
        zeile.truncate(kommentar);
    return zeile.simplified().toLower() == ladezeile();
}

} // namespace

QByteArray ladezeile()
{
    return QByteArrayLiteral("es_load knuexeln");
}

std::optional<QByteArray> eintragen(const std::optional<QByteArray> &alt)
{
    if (!alt || alt->isEmpty())
        return ladezeile() + '\n';
    // A file of CR alone (old Mac editors) has its lines ended so, and keeps them so.
    const QByteArray umbruch = alt->contains("\r\n") ? QByteArrayLiteral("\r\n")
                               : alt->contains('\n') ? QByteArrayLiteral("\n")
                               : alt->contains('\r') ? QByteArrayLiteral("\r")
                                                     : QByteArrayLiteral("\n");
    QByteArray zeilen = *alt;
    if (umbruch == "\r")
        zeilen.replace('\r', '\n');
    for (const QByteArray &zeile : zeilen.split('\n')) {
        if (laedt(zeile))
            return std::nullopt;
    }
    QByteArray neu = *alt;
    if (!neu.endsWith(umbruch.back()))
        neu += umbruch;
    return neu + ladezeile() + umbruch;
}

} // namespace autoexec
