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
    // A symbolic link: modus is then unknown.
    bool verweis = false;
    std::optional<int> modus;
    std::optional<qint64> groesse;
    // The line was a listing's long form, not a bare name.
    bool ausfuehrlich = false;
};

// One line of a listing: the name, which may hold blanks, whether it is a folder or a link, its
// size and mode bits where the listing gives them; a line of another form counts as a bare name.
Eintrag eintragLesen(const QByteArray &zeile);

// A LIST or SFTP listing's body, without "." and "..".
QList<Eintrag> listeLesen(const QByteArray &bytes);

// The lines of an FTP STAT answer as a listing, when its "." entry shows the folder is there.
std::optional<QList<Eintrag>> statLesen(const QList<QByteArray> &zeilen);

const Eintrag *finden(const QList<Eintrag> &liste, const QString &name);

} // namespace netz
