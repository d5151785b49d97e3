#pragma once

#include <QString>

// A file that ships beside the program (the browser module, the download helper): where the
// installed program finds it, given relative to the program's folder, or, for a program that
// runs from a build folder, where the build puts it, given relative to the build folder. A build
// folder is known by the mark the build leaves in it, in the folder above the program's: so a
// program carries no build path, and an installed one looks for the mark only where no one but
// who may replace the program itself could put it.
QString begleitdatei(const QString &installiertRelativ, const QString &imBauRelativ);
