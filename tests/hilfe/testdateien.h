#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Files as the tests read and write them, and the one hand-made backup every test compares with.
namespace testdateien
{

// The file's bytes; empty when it cannot be read.
inline QByteArray lesen(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

inline bool schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
}

// The backup of the start-up settings, byte for byte; C3 BC is the chat's "ü".
inline QByteArray startwerteBackup()
{
    return QByteArrayLiteral("[Befehl]!kn\xC3\xBC"
                             "xeln\r\n"
                             "[WerbeText]Gib !kn\xC3\xBC"
                             "xeln ein, um einen W\xC3\xBC"
                             "rfel rollen zu lassen!\r\n"
                             "[WerbeRunden]7\r\n"
                             "[AnzeigeModus]1\r\n"
                             "[Aktionen]000\r\n");
}

} // namespace testdateien
