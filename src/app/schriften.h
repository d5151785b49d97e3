#pragma once

#include "buildsettings.h"

#include <QFont>
#include <QFontDatabase>

// The windows were laid out for Tahoma and MS Sans Serif. Wine's Tahoma (Debian's fonts-wine)
// has Tahoma's widths; Debian keeps Wine's fonts out of the system's font folders, so the
// program adds them for itself. MS Sans Serif, a bitmap font, is drawn in Tahoma, which
// succeeded it as the dialog font on Windows.
inline void layoutSchriftenLaden()
{
    for (const char *datei : {"tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(buildsettings::wineFontsDir() + u'/' +
                                          QLatin1String(datei));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
}
