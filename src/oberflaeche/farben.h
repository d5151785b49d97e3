#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QApplication;

// The program's own light colours. The windows are drawn in fixed colours, so a desktop
// theme must not change them: under a dark theme the windows look as under a light one.
namespace farben
{

// The windows' fixed colours: the grey of the windows' surface and of the main window's fields,
// the green and red of a drop zone or banner that says yes or no (the red also of the install
// hints' note and of a pop-up's "x"), the pale yellow of the banner while the check runs, the
// blue of the "i" buttons and of links, the dark red of the preview's hint line, the grey of a
// frame's line.
inline const QColor grau{224, 224, 224};
inline const QColor gruen{0, 255, 0};
inline const QColor rot{255, 0, 0};
inline const QColor weiss{255, 255, 255};
inline const QColor bannerGelb{255, 255, 192};
inline const QColor infoBlau{0, 0, 192};
inline const QColor hinweisRot{192, 0, 0};
inline const QColor linienGrau{160, 160, 160};

// A style sheet that gives a label's text the colour farbe.
inline QString textfarbe(const QColor &farbe)
{
    return QStringLiteral("color: %1;").arg(farbe.name());
}

// Every colour role of every group (active, inactive, disabled) set, so that nothing is left
// for a desktop theme to fill in.
QPalette palette();
// Makes palette() and the Fusion style the application's, for all windows, dialogs and tool
// tips. Fusion draws every control from the palette alone; a platform style may draw some from
// its own theme instead (Kvantum from its pictures, Breeze parts from its colour scheme).
void anwenden(QApplication &app);

} // namespace farben
