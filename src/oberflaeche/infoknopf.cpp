/*
 * Paints a Klickfeld as a filled circle with its caption in white; clicks and keys stay with the
 * base class.
 */
#include "oberflaeche/infoknopf.h"
#include "oberflaeche/farben.h"

#include "oberflaeche/twips.h"

#include <QPainter>

Infoknopf::Infoknopf(QWidget *parent) : Klickfeld(QStringLiteral("i"), parent)
{
    setFont(schrift(QStringLiteral("Times New Roman"), 12, true));
    setAlignment(Qt::AlignCenter);
}

// Klickfeld's own painting is not called, so the focus mark has to be drawn here.
void Infoknopf::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(farben::infoBlau);
    // Half a pixel of inset keeps the smoothed edge inside the widget.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
