/*
 * Paints a die face at a requested edge length and keeps one shared icon built from three such
 * images. The first programmIcon() call draws it and registers its release; later calls return
 * copies.
 */
#include "oberflaeche/icon.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace
{

// Drawn once for every window; its pixmaps go with the application, before the window system.
QIcon *gezeichnet = nullptr;

void vergessen()
{
    // Clearing the pointer as well lets a later programmIcon() draw afresh instead of copying a
    // deleted icon.
    delete gezeichnet;
    gezeichnet = nullptr;
}

} // namespace

QImage programmIconBild(int groesse)
{
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the corners outside the die need this.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = groesse;
    const QRectF koerper(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    // The outline is 2 pixels wide at size 48; at 16 the minimum of 1 applies.
    p.setPen(QPen(QColor(40, 40, 40), qMax(1.0, s / 24.0)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(koerper, s * 0.18, s * 0.18);
    // Five pips, as on the face of a die.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    const qreal r = qMax(1.0, s * 0.085);
    const qreal a = s * 0.29;
    const qreal m = s * 0.5;
    const qreal b = s * 0.71;
    for (const QPointF &pip :
         {QPointF(a, a), QPointF(b, a), QPointF(m, m), QPointF(a, b), QPointF(b, b)})
        p.drawEllipse(pip, r, r);
    return bild;
}

QIcon programmIcon()
{
    if (gezeichnet == nullptr) {
        gezeichnet = new QIcon;
        for (int groesse : {16, 32, 48})
            gezeichnet->addPixmap(QPixmap::fromImage(programmIconBild(groesse)));
        qAddPostRoutine(vergessen);
    }
    return *gezeichnet;
}
