#pragma once

#include <QString>
#include <QUrl>

// Long enough for a slow server, short enough that the wait cursor does not hang for good.
constexpr int downloadZeitlimitMs = 10000;
// The version file is a few lines; anything far larger is not one.
constexpr qint64 downloadHoechstgroesse = 1024 * 1024;

// Fetches adresse into the file ziel and waits for it in a local event loop that lets the
// windows repaint but runs no user input. Fails, leaving ziel untouched, on a network error, an
// HTTP error status, a body above downloadHoechstgroesse, or when the whole transfer takes
// longer than zeitlimitMs. Redirects are followed unless they lead to a less safe scheme.
bool dateiHerunterladen(const QUrl &adresse, const QString &ziel,
                        int zeitlimitMs = downloadZeitlimitMs);
