/*
 * Gives a window its caption, icon, flags and fixed size, centres it and paints a plain background
 * through its palette. Centring reads the window's current size, so einrichten has to run before
 * zentrieren.
 */
#include "windows/fenster.h"

#include "windows/icon.h"

#include <QGuiApplication>
#include <QScreen>

namespace fenster
{

QString titel()
{
    return QStringLiteral("Knüxeln-Maker by Lutz Brammeier 06/2009");
}

void einrichten(QWidget *fenster, const QString &caption, QSize client, Qt::WindowFlags typ)
{
    // CustomizeWindowHint turns off the default title bar buttons, so a caller that wants a close
    // button passes its hint in typ.
    fenster->setWindowFlags(typ | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fenster->setWindowTitle(caption);
    fenster->setWindowIcon(programmIcon());
    fenster->setFixedSize(client);
}

void zentrieren(QWidget *fenster)
{
    const QScreen *screen =
        fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect bereich = screen->availableGeometry();
    fenster->move(bereich.center() - QPoint(fenster->width() / 2, fenster->height() / 2));
}

void hintergrund(QWidget *widget, const QColor &farbe)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, farbe);
    widget->setPalette(palette);
    // Without this a plain child widget would let its parent show through instead of the new
    // colour.
    widget->setAutoFillBackground(true);
}

} // namespace fenster
