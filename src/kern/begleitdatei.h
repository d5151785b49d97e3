#pragma once

#include <QString>

// A file that ships beside the program (the browser module, the download helper): where the
// installed program finds it, given relative to the program's folder, or, for a program that
// runs from this build folder, where the build puts it. An installed program never looks into
// the build folder: it must not load or run a file from a path someone else might create.
QString begleitdatei(const QString &installiertRelativ, const QString &imBau);
