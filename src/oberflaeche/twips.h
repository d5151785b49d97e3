#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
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

// What the windows ask for in place of a face of theirs in a weight, where the system's fonts
// call for it.
struct Schriftersatz {
    QString schriftart;
    bool fett;
    QStringList statt;
};

// Set once at the start, before the first window. Qt on Windows looks through every face of
// every family once (about 25 ms under Wine) for a font of more than one family and for a face
// that its font database lacks in the weight asked for: where the face is there it is asked for
// alone, and where it is not, the face that Qt would draw in its place.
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
    QStringList familien{family};
    if (family == QLatin1String("Tahoma") || family == QLatin1String("MS Sans Serif"))
        familien << QStringLiteral("Liberation Sans");
    for (const Schriftersatz &ersatz : schriftersaetze()) {
        if (ersatz.schriftart == family && ersatz.fett == bold)
            familien = ersatz.statt;
    }
    QFont font(familien.constFirst());
    if (familien.size() > 1)
        font.setFamilies(familien);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
