/*
 * Paints a white box with a grey border whose top edge runs through the middle of the caption,
 * interrupted there by a white strip.
 */
#include "oberflaeche/rahmen.h"

#include "oberflaeche/farben.h"

#include <QPainter>

Rahmen::Rahmen(const QString &caption, const QFont &font, QWidget *parent)
    : QWidget(parent), m_caption(caption)
{
    setFont(font);
    setAccessibleName(caption);
}

void Rahmen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics fm(font());
    const int mitte = fm.height() / 2;
    p.setPen(farben::linienGrau);
    p.drawRect(QRect(0, mitte, width() - 1, height() - mitte - 1));
    // The strip is 4 pixels wider than the caption, 2 on either side.
    const QRect text(8, 0, fm.horizontalAdvance(m_caption) + 4, fm.height());
    p.fillRect(text, Qt::white);
    p.setPen(Qt::black);
    p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}
