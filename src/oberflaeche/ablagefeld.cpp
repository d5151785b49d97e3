/*
 * Takes dropped files and passes their local paths on through abgelegt. The drag and drop handlers
 * share lokaleDateien, so a drag without local files is not accepted. The colour is kept in the
 * palette alone, where setFarbe writes it and farbe reads it.
 */
#include "oberflaeche/ablagefeld.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace
{

QStringList lokaleDateien(const QMimeData *mime)
{
    QStringList pfade;
    if (mime == nullptr || !mime->hasUrls())
        return pfade;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            pfade << url.toLocalFile();
    }
    return pfade;
}

} // namespace

Ablagefeld::Ablagefeld(const QString &text, QWidget *parent) : Klickfeld(text, parent)
{
    setAcceptDrops(true);
    // Without this the label would not fill its background from the palette, and setFarbe would
    // show nothing.
    setAutoFillBackground(true);
    setAccessibleDescription(QStringLiteral(
        "Eine Backup-Datei hier ablegen, oder mit Doppelklick oder Eingabetaste eine auswählen"));
}

void Ablagefeld::setFarbe(const QColor &farbe)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, farbe);
    setPalette(p);
    // Paints at once, where update() would wait for the event loop.
    repaint();
}

QColor Ablagefeld::farbe() const
{
    return palette().color(QPalette::Window);
}

void Ablagefeld::dragEnterEvent(QDragEnterEvent *event)
{
    if (!lokaleDateien(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Ablagefeld::dragMoveEvent(QDragMoveEvent *event)
{
    if (!lokaleDateien(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Ablagefeld::dropEvent(QDropEvent *event)
{
    const QStringList pfade = lokaleDateien(event->mimeData());
    if (!pfade.isEmpty())
        event->acceptProposedAction();
    emit abgelegt(pfade);
}

void Ablagefeld::perTasteAusloesen()
{
    // From the keyboard the zone opens the file dialog, as a double click does.
    emit doubleClicked();
}
