/*
 * Turns the recorded state of each file into German sentences for the last line of a stopped job.
 * Stand::text() describes one file, standText() joins the files and adds one note about hidden
 * leftovers, and abgebrochenText() puts the cancel in front. The server is not asked, so the text
 * is only as right as the fields set beforehand.
 */
#include "netz/stand.h"

#include <QStringList>
#include <algorithm>

namespace netz
{

QString Stand::text() const
{
    QString t;
    switch (art) {
    // For a file that was not there before, unchanged means still absent, so neuAngelegt picks the
    // first wording. A name in neu takes precedence over both, because a hidden file may then lie
    // beside it.
    case Unveraendert:
        t = neu.isEmpty() && neuAngelegt ? QStringLiteral("%1 ist nicht angelegt.").arg(pfad)
            : neu.isEmpty()
                ? QStringLiteral("%1 ist unverändert.").arg(pfad)
                : QStringLiteral("%1 ist unverändert, die neue Fassung liegt womöglich als "
                                 "%2 daneben.")
                      .arg(pfad, neu);
        break;
    case Ersetzt:
        t = neuAngelegt     ? QStringLiteral("%1 ist schon neu angelegt.").arg(pfad)
            : alt.isEmpty() ? QStringLiteral("%1 ist schon ersetzt.").arg(pfad)
                            : QStringLiteral("%1 ist schon ersetzt, die alte Fassung liegt noch "
                                             "als %2 daneben.")
                                  .arg(pfad, alt);
        break;
    // From here on the names go into the text without a test for empty: this state needs neu, the
    // two below need alt as well.
    case AltOderNeu:
        t = QStringLiteral("Unter %1 liegt die alte oder schon die neue Fassung ganz, die "
                           "neue sonst als %2.")
                .arg(pfad, neu);
        break;
    case Beiseite:
        t = QStringLiteral("Die alte Fassung von %1 liegt unter diesem Namen oder als %2, die "
                           "neue als %3.")
                .arg(pfad, alt, neu);
        break;
    case Dazwischen:
        t = QStringLiteral("Die alte Fassung von %1 liegt als %2, die neue als %3 oder schon "
                           "unter %1.")
                .arg(pfad, alt, neu);
        break;
    }
    return t;
}

// An empty list counts as nothing begun. Once one file has begun, those not yet begun are
// described too.
QString standText(const QList<const Stand *> &staende)
{
    // Before the first file went up, nothing needs naming.
    if (std::none_of(staende.cbegin(), staende.cend(), [](const Stand *s) { return s->begonnen; }))
        return QStringLiteral("Die Dateien auf dem Server sind unverändert.");
    QStringList teile;
    bool reste = false;
    for (const Stand *s : staende) {
        teile << s->text();
        reste = reste || s->reste();
    }
    if (reste)
        teile << QStringLiteral(
            "Das nächste Hochladen räumt die versteckten Dateien weg, eine neue "
            "Fassung, sobald sie über eine Stunde alt ist.");
    return teile.join(QLatin1Char(' '));
}

QString abgebrochenText(const QList<const Stand *> &staende)
{
    return QStringLiteral("Abgebrochen. ") + standText(staende);
}

} // namespace netz
