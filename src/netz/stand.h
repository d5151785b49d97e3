#pragma once

#include <QList>
#include <QString>

namespace netz
{

// Where one file stands when the job stops.
struct Stand {
    enum Art {
        Unveraendert, // the old file under its name (or none, as before)
        Ersetzt,      // the new file under its name
        AltOderNeu,   // a rename over it was cut off: one of both under its name
        Beiseite,     // moving the old one aside was cut off: under its name or the .alt name
        Dazwischen,   // the old one under the .alt name, the new one under .neu or its name
    };
    Art art = Unveraendert;
    QString pfad;
    bool begonnen = false;
    bool neuAngelegt = false;
    // Hidden files of ours that may still lie there.
    QString neu;
    QString alt;

    // What lies under which name, in a sentence or two.
    QString text() const;
    // Whether a hidden file of ours may still lie there.
    bool reste() const { return !neu.isEmpty() || !alt.isEmpty(); }
};

// What lies on the server now, for the last line of an upload that stopped.
QString standText(const QList<const Stand *> &staende);
// The last line of a cancelled job.
QString abgebrochenText(const QList<const Stand *> &staende);

} // namespace netz
