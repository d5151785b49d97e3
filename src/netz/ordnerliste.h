#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace netz
{

// One entry of a folder listing in the long form FTP's LIST and SFTP give.
struct Eintrag {
    QString name;
    bool ordner = false;
    std::optional<int> modus;
};

// One line of a listing: the mode bits, whether it is a folder, and the name, which may hold
// blanks; a line of another form counts as a bare name without a mode.
Eintrag eintragLesen(const QByteArray &zeile);

// A LIST or SFTP listing's body, without "." and "..".
QList<Eintrag> listeLesen(const QByteArray &bytes);

// The lines of an FTP STAT answer as a listing, when its "." entry shows the folder is there.
std::optional<QList<Eintrag>> statLesen(const QList<QByteArray> &zeilen);

const Eintrag *finden(const QList<Eintrag> &liste, const QString &name);

} // namespace netz
