#pragma once

#include <QFont>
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

// Whether the windows ask for each face alone: set at the start where the system has every face
// of theirs, under its own name or as a second name of its stand-in (on Windows). For a font of
// more than one family Qt on Windows looks through every face of every family once, about 25 ms
// under Wine.
inline bool &schriftartenEinzeln()
{
    static bool einzeln = false;
    return einzeln;
}

// The Windows fonts the windows were drawn with; where one is missing, a face of about its width
// keeps the captions inside their boxes.
inline QFont schrift(const QString &family, double points, bool bold = false,
                     bool underline = false)
{
    QFont font(family);
    if (!schriftartenEinzeln() &&
        (family == QLatin1String("Tahoma") || family == QLatin1String("MS Sans Serif")))
        font.setFamilies({family, QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
