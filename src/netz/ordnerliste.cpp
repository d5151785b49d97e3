/*
 * Turns the text of a folder listing into Eintrag records and looks names up in them. eintragLesen
 * reads a single line; listeLesen applies it to a whole body and accepts bare names too, while
 * statLesen drops lines without the long form, because an FTP answer carries status lines around
 * its listing. The only state kept between calls is the two patterns, built once.
 */
#include "netz/ordnerliste.h"

#include <QRegularExpression>

namespace netz
{

// "drwxr-x--- 2 owner group 4096 Dec 25 07:00 name", as Unix servers and SFTP give it, or
// "12-25-26  07:00AM       <DIR>          name" (or a size for <DIR>), as IIS and other Windows
// servers do.
Eintrag eintragLesen(const QByteArray &zeile)
{
    static const QRegularExpression lang(
        QStringLiteral("^([-dlbcps])([-r][-w][-xsS][-r][-w][-xsS][-r][-w][-xtT])\\S*\\s+"
                       "(?:\\S+\\s+){3}(\\d+)\\s+(?:\\S+\\s+){3}(.+)$"));
    static const QRegularExpression msdos(
        QStringLiteral("^\\d{2}-\\d{2}-\\d{2,4}\\s+\\d{1,2}:\\d{2}(?:[AP]M)?\\s+(<DIR>|\\d+)\\s+"
                       "(.+)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(zeile);
    Eintrag e;
    if (const QRegularExpressionMatch m = msdos.match(text); m.hasMatch()) {
        e.ausfuehrlich = true;
        e.ordner = m.captured(1).compare(QLatin1String("<DIR>"), Qt::CaseInsensitive) == 0;
        if (!e.ordner)
            e.groesse = m.captured(1).toLongLong();
        e.name = m.captured(2);
        return e;
    }
    const QRegularExpressionMatch m = lang.match(text);
    if (!m.hasMatch()) {
        // A line in neither form counts as a path whose last part is the name: "cfg/server.cfg"
        // gives "server.cfg". Without a slash lastIndexOf gives -1, so mid(0) keeps the line
        // whole.
        e.name = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
        return e;
    }
    e.ausfuehrlich = true;
    e.name = m.captured(4);
    e.groesse = m.captured(3).toLongLong();
    // A link's own mode says nothing about the file it points to.
    if (m.captured(1) == QLatin1String("l")) {
        e.verweis = true;
        e.name = e.name.section(QStringLiteral(" -> "), 0, 0);
        return e;
    }
    const QString rechte = m.captured(2);
    int modus = 0;
    for (int i = 0; i < 9; ++i) {
        const QChar c = rechte[i];
        // A capital S or T is a special bit without the execute bit beneath it, so it adds nothing
        // here. "rwxr-x---" gives 0400, 0200, 0100, 0040 and 0010, together 0750.
        if (c != QLatin1Char('-') && c != QLatin1Char('S') && c != QLatin1Char('T'))
            modus |= 0400 >> i;
    }
    if (rechte[2].toLower() == QLatin1Char('s'))
        modus |= 04000;
    if (rechte[5].toLower() == QLatin1Char('s'))
        modus |= 02000;
    if (rechte[8].toLower() == QLatin1Char('t'))
        modus |= 01000;
    e.ordner = m.captured(1) == QLatin1String("d");
    e.modus = modus;
    return e;
}

const Eintrag *finden(const QList<Eintrag> &liste, const QString &name)
{
    // The result points into liste and holds only while that list lives unchanged; of duplicate
    // names the first counts.
    for (const Eintrag &e : liste) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

QList<Eintrag> listeLesen(const QByteArray &bytes)
{
    QList<Eintrag> eintraege;
    for (QByteArray zeile : bytes.split('\n')) {
        zeile = zeile.trimmed();
        if (zeile.isEmpty() || zeile.startsWith("total "))
            continue;
        Eintrag e = eintragLesen(zeile);
        if (e.name != QLatin1String(".") && e.name != QLatin1String(".."))
            eintraege << e;
    }
    return eintraege;
}

std::optional<QList<Eintrag>> statLesen(const QList<QByteArray> &zeilen)
{
    QList<Eintrag> eintraege;
    bool da = false;
    for (const QByteArray &zeile : zeilen) {
        const Eintrag e = eintragLesen(zeile);
        if (!e.ausfuehrlich)
            continue;
        if (e.name == QLatin1String(".") && e.ordner)
            da = true;
        else if (e.name != QLatin1String(".."))
            eintraege << e;
    }
    // An existing but empty folder gives an empty list, so nullopt is left to mean that no "."
    // entry was seen.
    if (!da)
        return std::nullopt;
    return eintraege;
}

} // namespace netz
