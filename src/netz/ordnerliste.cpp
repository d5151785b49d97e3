#include "netz/ordnerliste.h"

#include <QRegularExpression>

namespace netz
{

// "drwxr-x--- 2 owner group 4096 Dec 25 07:00 name".
Eintrag eintragLesen(const QByteArray &zeile)
{
    static const QRegularExpression lang(
        QStringLiteral("^([-dlbcps])([-r][-w][-xsS][-r][-w][-xsS][-r][-w][-xtT])\\S*\\s+"
                       "(?:\\S+\\s+){7}(.+)$"));
    const QString text = QString::fromUtf8(zeile);
    const QRegularExpressionMatch m = lang.match(text);
    Eintrag e;
    if (!m.hasMatch()) {
        e.name = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
        return e;
    }
    const QString rechte = m.captured(2);
    int modus = 0;
    for (int i = 0; i < 9; ++i) {
        const QChar c = rechte[i];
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
    e.name = m.captured(3);
    if (m.captured(1) == QLatin1String("l"))
        e.name = e.name.section(QStringLiteral(" -> "), 0, 0);
    return e;
}

const Eintrag *finden(const QList<Eintrag> &liste, const QString &name)
{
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
        if (!e.modus)
            continue;
        if (e.name == QLatin1String(".") && e.ordner)
            da = true;
        else if (e.name != QLatin1String(".."))
            eintraege << e;
    }
    if (!da)
        return std::nullopt;
    return eintraege;
}

} // namespace netz
