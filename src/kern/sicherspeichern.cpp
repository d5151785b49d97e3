#include "kern/sicherspeichern.h"

#include <QDir>
#include <QSaveFile>

namespace sicher
{

bool schreiben(QSaveFile &datei, const QByteArray &bytes)
{
    // A writable file in a folder that takes no new file (no write access to the folder) is
    // written in place: the temporary file cannot be made there, and the file itself may be
    // written. Everywhere else the old file stays until the new one is complete.
    datei.setDirectWriteFallback(true);
    // Flushed here: Qt 6.4's commit() renames the new file into place even when its own final
    // flush fails (a full disk), which leaves an empty file where the old one was.
    return datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size() && datei.flush();
}

bool speichern(QSaveFile &datei, const QByteArray &bytes)
{
    return schreiben(datei, bytes) && datei.commit();
}

QString fehlertext(const QString &pfad, const QString &grund)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n%2")
        .arg(QDir::toNativeSeparators(pfad), grund);
}

QString nichtDarstellbar()
{
    return QStringLiteral("Die Einstellungen enthalten Zeichen, die Windows-1252 nicht "
                          "darstellen kann.");
}

} // namespace sicher
