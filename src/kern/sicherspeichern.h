#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Writing files so that an old file is replaced only by a complete new one.
namespace sicher
{

// Opens datei and writes all of bytes into it; commit() is left to the caller, so that several
// files can be made complete before any replaces its old one. On false, datei.errorString()
// tells why. An existing writable file in a folder without write access is the one exception:
// it is written in place at once.
bool schreiben(QSaveFile &datei, const QByteArray &bytes);
// schreiben() and commit(): afterwards the file holds bytes, or it is as it was.
bool speichern(QSaveFile &datei, const QByteArray &bytes);

// The German message for a file that could not be written, with the reason.
QString fehlertext(const QString &pfad, const QString &grund);
// The reason when a text holds characters that Windows-1252 has no byte for.
QString nichtDarstellbar();

} // namespace sicher
