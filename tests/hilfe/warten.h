#pragma once

#include "oberflaeche/helfer.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

// Runs a download to its end, the event loop turning meanwhile; nothing when it did not end
// within grenzeMs.
inline std::optional<bool> herunterladenUndWarten(Helfer &helfer, const QUrl &adresse,
                                                  const QString &ziel, int grenzeMs = 30000)
{
    std::optional<bool> ergebnis;
    QEventLoop schleife;
    helfer.herunterladen(adresse, ziel, [&](bool geladen) {
        ergebnis = geladen;
        schleife.quit();
    });
    if (!ergebnis) {
        QTimer::singleShot(grenzeMs, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return ergebnis;
}
