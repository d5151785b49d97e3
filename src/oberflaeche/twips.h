#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <cmath>

// Every position and size comes in twips; 15 twips are one logical pixel and Qt scales for high
// DPI.
constexpr int twipsProPixel = 15;

constexpr int px(double twips)
{
    return static_cast<int>(std::lround(twips / twipsProPixel));
}

constexpr double twips(int pixel)
{
    return static_cast<double>(pixel) * twipsProPixel;
}

inline QRect twRect(double left, double top, double width, double height)
{
    return {px(left), px(top), px(width), px(height)};
}

inline QSize twSize(double width, double height)
{
    return {px(width), px(height)};
}

// A face of the windows that the system lacks in a weight, and the face drawn instead.
struct Schriftersatz {
    QString fehlt;
    bool fett;
    QString statt;
};

// Set once at the start, before the first window. For a face that its font database lacks in the
// weight asked for, Qt on Windows first looks through every face of every family once (about
// 25 ms under Wine) and then draws a stand-in: asked for at once, the stand-in costs nothing.
inline QList<Schriftersatz> &schriftersaetze()
{
    static QList<Schriftersatz> liste;
    return liste;
}

// The Windows fonts the windows were drawn with; where one is missing, a face of about its width
// keeps the captions inside their boxes.
inline QFont schrift(const QString &family, double points, bool bold = false,
                     bool underline = false)
{
    QString face = family;
    for (const Schriftersatz &ersatz : schriftersaetze()) {
        if (ersatz.fehlt == family && ersatz.fett == bold)
            face = ersatz.statt;
    }
    QFont font(face);
    if (face == QLatin1String("Tahoma") || face == QLatin1String("MS Sans Serif"))
        font.setFamilies({face, QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
