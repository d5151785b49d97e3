#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The command line of knuexeln-maker, handled before Qt needs a display: --help and --version
// print and end the program; files (a backup opened from the desktop, files dropped on the
// program) are taken as a drop onto the drop zone, which looks at the first; anything else is
// refused; a desktop without a display the program can use is reported in German instead of
// Qt's abort.
struct Aufruf {
    // The exit status when the program is to end at once.
    std::optional<int> ende;
    // The file to load as if dropped, or "".
    QString datei;
};
Aufruf aufrufBearbeiten(const QStringList &argumente);
