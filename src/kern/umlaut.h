#pragma once

#include <QString>

// The chat shows UTF-8, the script is Windows-1252: a "ü" typed at the end of the command or the
// advert text becomes the two characters of its UTF-8 bytes, "Ã¼". Only the last character counts.
QString umlautersetzen(const QString &text);
