#pragma once

#include <QWidget>

// Shared set-up of the program's top-level windows: caption, icon, fixed client size, centred.
namespace fenster
{
QString titel();
void einrichten(QWidget *fenster, const QString &caption, QSize client, Qt::WindowFlags typ);
void zentrieren(QWidget *fenster);
void hintergrund(QWidget *widget, const QColor &farbe);
} // namespace fenster
