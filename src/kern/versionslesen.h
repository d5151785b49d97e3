#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// Reading the version file from the update server: plain bytes in, the outcome out.
// Long enough for a slow server, short enough that the banner does not wait for good.
constexpr int downloadZeitlimitMs = 10000;
// The version file is a few lines; anything far larger is not one.
constexpr qint64 downloadHoechstgroesse = 1024 * 1024;

namespace versionslesen
{

// The lines of the file; CR LF, a lone CR and a lone LF each end one. The last line needs
// no end, so a final line end adds no empty line.
QList<QByteArray> zeilen(const QByteArray &inhalt);

// Whether neueste is the greater text, compared by character codes from the left; a text that
// begins another is the smaller one. Nothing is trimmed, no case is folded.
bool istNeuer(QByteArrayView neueste, QByteArrayView diese);

struct Auswertung {
    enum class Ende {
        // The file ended without a marker line naming a version that is not newer.
        Dateiende,
        // A marker line named a version that is not newer: no update, the banner goes up.
        KeinUpdate,
    };
    Ende ende = Ende::Dateiende;
    // The newest version of the last marker line that named a newer one: it fills the update
    // window and turns the banner green.
    std::optional<QString> neuere;
    // What the last marker line read named; empty when there was none.
    QString neuesteversion;
};

// Goes through the lines as the check does: every newer marker line counts, the first one that
// is not newer ends the reading.
Auswertung auswerten(const QByteArray &inhalt, const QString &dieseversion);

} // namespace versionslesen
