#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>
#include <functional>

// Shared set-up of the program's top-level windows: caption, icon, fixed client size, centred.
namespace fenster
{
QString titel();
void einrichten(QWidget *fenster, const QString &caption, QSize client, Qt::WindowFlags typ);
// Centres the window's outer frame on its screen. Until the frame is known the window starts
// where the frame last seen on one of the program's windows puts it, and moves once more if its
// own frame turns out otherwise. The frame is known when the window is shown, where the system
// frames a window as it makes it (Windows), else at the first move after that, once the window
// manager has framed it. rahmenBekannt runs then, for layouts that depend on the outer width.
void zentrieren(QWidget *fenster, std::function<void()> rahmenBekannt = {});
// Where the top left corner of a frame of size aussen goes to be centred in bereich.
QPoint zentriert(const QRect &bereich, QSize aussen);
// Two windows side by side in bereich, frames given: the window neben, whose part frei must
// stay visible, and a window of size gewuenscht, no taller than bereich. Beside neben when there
// is room; else beside frei; else neben moves to the edge of bereich and the other window takes
// the room left beside frei, however narrow, unless that is less than mindestens: only then
// does it cover part of frei. The new frames, neben's first.
std::pair<QRect, QRect> nebeneinander(const QRect &neben, const QRect &frei, QSize gewuenscht,
                                      QSize mindestens, const QRect &bereich);
// The smallest a window with rollbarerInhalt becomes.
constexpr QSize kleinsteFenstergroesse(120, 120);
// The widget the window's content goes into: it scrolls inside the window where the window is
// made smaller than mindestens, as beside another window on a small screen.
QWidget *rollbarerInhalt(QWidget *fenster, QSize mindestens);
// Keeps the window's frame on the screen's available area once the window manager has framed it.
void imBereichHalten(QWidget *fenster);
void hintergrund(QWidget *widget, const QColor &farbe);
// Paints the style's focus mark on rahmen, from the widget's paintEvent after its own painting;
// hinterMarke is the colour under the mark, for styles that draw it in the opposite colour.
void fokusMalen(QWidget *widget, const QRect &rahmen, const QColor &hinterMarke = QColor());
// Gives a control its fixed name (Text2, Label19) as object name, by which tests find it.
template <class T> T *benannt(const QString &name, T *objekt)
{
    objekt->setObjectName(name);
    return objekt;
}
} // namespace fenster
