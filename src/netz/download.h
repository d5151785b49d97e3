#pragma once

#include "kern/versionslesen.h"

#include <QString>
#include <QUrl>

// Fetches adresse into the file ziel and waits for it in a local event loop. Fails, leaving ziel
// untouched, on a network error, an HTTP error status, a body above downloadHoechstgroesse, or when
// the whole transfer takes longer than zeitlimitMs. Redirects are followed unless they lead to a
// less safe scheme.
bool dateiHerunterladen(const QUrl &adresse, const QString &ziel,
                        int zeitlimitMs = downloadZeitlimitMs);
