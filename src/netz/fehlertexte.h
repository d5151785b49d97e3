#pragma once

#include "kern/ziel.h"

#include <QString>

namespace netz
{

// What a failed request left to go by.
struct Fehlerbild {
    int curlcode = 0; // a CURLcode
    // The server's last FTP reply code and line.
    long antwortcode = 0;
    QString antwortzeile;
    // libcurl's own words.
    QString curltext;
    // The server on the port greeted in another protocol.
    bool fremderGruss = false;
    // Our own connect, or the greeting, ran out of time.
    bool zeitAbgelaufen = false;
};

// Why a request failed, in one line with what to do; hochladen when it was to write, ordner where
// it failed, "" for the folder the login starts in.
QString grund(const Fehlerbild &bild, const Ziel &ziel, bool hochladen, const QString &ordner);

// A file the server stopped taking: a full disk or quota.
QString speicherVoll();

} // namespace netz
