/*
 * Uploads one file by writing it under a hidden name and then swapping it in with renames, a
 * folder on the server serving as the lock around the swap. ersetzen() builds the names, writes
 * the new copy, takes the claim through sperren(), leaves the renames to tauschen() and gives the
 * claim back. The Stand names a hidden copy from just before the request that makes it until an
 * answer or a listing shows that it is gone, so a failure in between still tells where the copies
 * lie. resteWegraeumen() finds what broken-off runs left by the same name pattern and puts old
 * files back under the same claim.
 */
#include "netz/ersetzen.h"

#include "netz/fehlertexte.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace netz
{

namespace
{

// A new copy younger than this may still be going up.
constexpr qint64 hoechstalterNeu = 60 * 60;
// How often a claim is asked for again, and how long one may stay before it counts as left.
constexpr int sperrTakt = 500;
constexpr int sperrHoechstdauer = 60 * 1000;

const QString abgebrochen = QStringLiteral("Abgebrochen.");

// Padded to eight digits because verstecktMuster() takes exactly eight: 255 becomes "000000ff".
QString hex8(quint32 zahl)
{
    return QStringLiteral("%1").arg(zahl, 8, 16, QLatin1Char('0'));
}

} // namespace

// Without a jetzt the system clock gives the time.
Ersetzung::Ersetzung(Ablage &ablage, std::function<void(const QString &)> schritt,
                     std::function<qint64()> jetzt)
    : m_ablage(ablage), m_schritt(std::move(schritt)),
      m_jetzt(jetzt ? std::move(jetzt) : [] { return QDateTime::currentSecsSinceEpoch(); })
{
}

// Group 2 is the time and group 3 the ending: ".a.txt.0000002a.65000000.neu" gives "65000000" and
// "neu". Without a time group 2 is empty. The name is escaped, so the dot in "a.txt" matches only
// a dot.
QString Ersetzung::verstecktMuster(const QString &name)
{
    return QStringLiteral("^\\.%1\\.[0-9a-f]{8}(\\.([0-9a-f]{8}))?\\.(neu|alt)$")
        .arg(QRegularExpression::escape(name));
}

// The ending matches neither "neu" nor "alt", so verstecktMuster() does not take a claim for a
// hidden copy.
QString Ersetzung::sperrname(const QString &name)
{
    return QStringLiteral(".%1.sperre").arg(name);
}

// False both for a refusal and for a lost connection: the file may still be there, so callers
// clear its name from the Stand only on true.
bool Ersetzung::weg(const QString &pfad)
{
    const Ergebnis<Antwort> r = m_ablage.loeschen(pfad);
    return r && *r == Antwort::Erledigt;
}

// Making the folder is the test and the taking in one request, so two uploads cannot both get the
// claim. When refused, the listing tells whether somebody holds it or whether no folder can be
// made here.
Ergebnis<bool> Ersetzung::sperren(const QString &ordner, const QString &name)
{
    const QString sperre = verbinde(ordner, sperrname(name));
    int gewartet = 0;
    int ohneSperre = 0;
    bool gemeldet = false;
    for (;;) {
        const Ergebnis<Antwort> genommen = m_ablage.ordnerAnlegen(sperre);
        if (!genommen)
            return fehlschlag(genommen.fehler());
        if (*genommen == Antwort::Erledigt)
            return true;
        const Ergebnis<std::optional<QList<Eintrag>>> liste = m_ablage.liste(ordner);
        if (!liste)
            return fehlschlag(liste.fehler());
        // A folder that cannot be listed counts like one without the claim in it. The first such
        // round asks again at once, the second in a row ends with false, and the caller goes on
        // without a claim.
        if (!*liste || !finden(**liste, sperrname(name))) {
            // Given up between the two requests, or a server that makes no folders here:
            // refused twice with nothing there, it is the server.
            if (++ohneSperre == 2)
                return false;
            gewartet = 0;
            continue;
        }
        ohneSperre = 0;
        if (!gemeldet) {
            gemeldet = true;
            m_schritt(QStringLiteral("Ein anderes Hochladen ersetzt gerade %1: warte, bis es "
                                     "fertig ist.")
                          .arg(verbinde(ordner, name)));
        }
        // Counts only the pauses, not the time the requests take: after 120 pauses of 500 ms
        // gewartet is 60000 and the claim counts as left. The loop then has to win the claim like
        // any other upload, since another may be quicker.
        if (gewartet >= sperrHoechstdauer) {
            const Ergebnis<Antwort> auf = m_ablage.ordnerLoeschen(sperre);
            if (!auf)
                return fehlschlag(auf.fehler());
            m_schritt(QStringLiteral("Die Sperre %1 blieb über eine Minute, ohne dass ein "
                                     "Hochladen sie aufhob: sie ist entfernt.")
                          .arg(sperre));
            gewartet = 0;
            continue;
        }
        if (!m_ablage.warten(sperrTakt))
            return fehlschlag(abgebrochen);
        gewartet += sperrTakt;
    }
}

// gesperrt is what sperren() returned: without a claim of our own, a folder of that name would be
// somebody else's. The result is dropped because the outcome of the upload stands already; a claim
// that stays is cleared by the waiting limit in sperren().
void Ersetzung::entsperren(const QString &ordner, const QString &name, bool gesperrt)
{
    if (gesperrt)
        (void)m_ablage.ordnerLoeschen(verbinde(ordner, sperrname(name)));
}

// Two passes: the first works on the listing handed in and needs no claim, as it removes only new
// copies too old to be still going up. Old copies are merely noticed there and handled in the
// second pass, under the claim and from a fresh listing.
void Ersetzung::resteWegraeumen(const QString &ordner, QList<Eintrag> &liste, const QString &name)
{
    const QRegularExpression muster(verstecktMuster(name));
    const qint64 jetzt = m_jetzt();
    bool alteDa = false;
    for (const Eintrag &e : std::as_const(liste)) {
        const QRegularExpressionMatch m = muster.match(e.name);
        if (e.ordner || !m.hasMatch())
            continue;
        if (m.captured(3) == QLatin1String("alt")) {
            alteDa = true;
            continue;
        }
        // Without a time it is an older version's, which never runs beside this one.
        bool zahl = false;
        // An empty group 2 leaves zahl false, so the copy goes. With a time, a difference of 3600
        // seconds is kept and 3601 is removed; qAbs treats a time that far in the future the same
        // way.
        const qint64 zeit = m.captured(2).toLongLong(&zahl, 16);
        if (zahl && qAbs(jetzt - zeit) <= hoechstalterNeu)
            continue;
        const QString pfad = verbinde(ordner, e.name);
        if (weg(pfad))
            m_schritt(
                QStringLiteral("Rest eines abgebrochenen Hochladens entfernt: %1.").arg(pfad));
    }
    if (!alteDa)
        return;
    // An old copy lies aside only while an upload holds the claim: under ours, it was left.
    const Ergebnis<bool> gesperrt = sperren(ordner, name);
    // Tests whether the call failed, not the bool inside: without a claim to be had the work goes
    // on. After a failure the old copies stay where they are.
    if (!gesperrt)
        return;
    const Ergebnis<std::optional<QList<Eintrag>>> frisch = m_ablage.liste(ordner);
    if (frisch && *frisch) {
        // The first listing may be out of date by now: while we waited for the claim, its holder
        // may have put the old copy back or removed it.
        liste = **frisch;
        bool frei = finden(liste, name) == nullptr;
        // Runs over frisch because liste grows inside the loop. With name free and two old copies,
        // the first one renamed takes the name and sets frei to false, so the one after it is
        // removed.
        for (const Eintrag &e : **frisch) {
            const QRegularExpressionMatch m = muster.match(e.name);
            if (e.ordner || !m.hasMatch() || m.captured(3) != QLatin1String("alt"))
                continue;
            const QString pfad = verbinde(ordner, e.name);
            if (frei) {
                const Ergebnis<Antwort> zurueck = m_ablage.umbenennen(pfad, verbinde(ordner, name));
                if (zurueck && *zurueck == Antwort::Erledigt) {
                    frei = false;
                    Eintrag wieder = e;
                    wieder.name = name;
                    liste << wieder;
                    m_schritt(QStringLiteral("%1 aus %2 wiederhergestellt.")
                                  .arg(verbinde(ordner, name), pfad));
                    continue;
                }
            }
            if (weg(pfad))
                m_schritt(
                    QStringLiteral("Rest eines abgebrochenen Hochladens entfernt: %1.").arg(pfad));
        }
    }
    entsperren(ordner, name, *gesperrt);
}

Ergebnis<void> Ersetzung::ersetzen(const QString &ordner, const QString &name,
                                   const QByteArray &bytes, const Eintrag *alt, Stand &stand)
{
    // The random part keeps two uploads of the same second apart; the time is what
    // resteWegraeumen() later judges the age by. Both hidden names share it.
    const QString kennung =
        hex8(QRandomGenerator::system()->generate()) + QLatin1Char('.') + hex8(quint32(m_jetzt()));
    const QString neu = verbinde(ordner, QStringLiteral(".%1.%2.neu").arg(name, kennung));
    const QString beiseite = verbinde(ordner, QStringLiteral(".%1.%2.alt").arg(name, kennung));
    const QString endgueltig = verbinde(ordner, name);
    // Filled in before the first request, so that each return below leaves a Stand that can be
    // read.
    stand.pfad = endgueltig;
    stand.neuAngelegt = alt == nullptr;
    stand.begonnen = true;
    // Keeps the twelve permission bits and drops what lies above: 0100644 becomes 0644. A new
    // file, or an old one of unknown mode, gets 0644.
    const int modus = alt && alt->modus ? *alt->modus & 07777 : 0644;
    const QString oktal = QString::number(modus, 8);

    stand.neu = neu;
    // A server that takes the mode only afterwards gets it on an empty copy first, so the
    // bytes of a file that others may not read never lie readable for them.
    if (alt && alt->modus && (modus & 0044) != 0044 && !m_ablage.modusBeimAnlegen()) {
        // Reached only when group or others may not read: 0640 & 0044 is 0040 and comes here, 0644
        // gives 0044 and does not.
        const Ergebnis<Hochgeladen> leer = m_ablage.schreiben(neu, {}, modus);
        const Ergebnis<Antwort> gesetzt = leer && !leer->abgerissen
                                              ? m_ablage.rechteSetzen(neu, modus)
                                              : Ergebnis<Antwort>(Antwort::Abgelehnt);
        if (!leer || leer->abgerissen || !gesetzt || *gesetzt == Antwort::Abgelehnt) {
            if (weg(neu))
                stand.neu.clear();
            // A cancel is asked for first, as it can be what made the write fail. leer has to be
            // checked before its content is read, and gesetzt holds a mere placeholder when the
            // write did not succeed.
            if (m_ablage.abgebrochen())
                return fehlschlag(abgebrochen);
            if (!leer)
                return fehlschlag(leer.fehler());
            if (leer->abgerissen)
                return fehlschlag(*leer->abgerissen);
            if (!gesetzt)
                return fehlschlag(gesetzt.fehler());
            return fehlschlag(QStringLiteral("Der Server lässt die Rechte der neuen Fassung von %1 "
                                             "nicht auf %2 setzen: sie wäre für andere lesbar, "
                                             "die alte ist es nicht.")
                                  .arg(endgueltig, oktal));
        }
    }
    const Ergebnis<Hochgeladen> hoch = m_ablage.schreiben(neu, bytes, modus);
    // A cancel also discards a copy that went up whole: nothing has been renamed yet, so the old
    // file is untouched.
    if (!hoch || hoch->abgerissen || m_ablage.abgebrochen()) {
        const bool geloescht = weg(neu);
        if (geloescht)
            stand.neu.clear();
        if (m_ablage.abgebrochen())
            return fehlschlag(abgebrochen);
        if (!hoch)
            return fehlschlag(hoch.fehler());
        // Broken off while the server still answers: it takes no more.
        return fehlschlag(geloescht ? speicherVoll() : *hoch->abgerissen);
    }
    m_schritt(QStringLiteral("%1 hochgeladen (%2 Bytes).").arg(endgueltig).arg(bytes.size()));
    // Done while the copy is still hidden, so the file has its mode when it takes the name. A
    // refusal does not stop the upload; the file is noted in m_modusVerloren instead.
    if (alt && alt->modus) {
        // The server's umask may have taken bits of the mode asked for at creation.
        const Ergebnis<Antwort> gesetzt = m_ablage.rechteSetzen(neu, modus);
        if (!gesetzt)
            return fehlschlag(gesetzt.fehler());
        if (*gesetzt == Antwort::Abgelehnt)
            m_modusVerloren << QStringLiteral("%1 (%2)").arg(endgueltig, oktal);
    }
    if (m_ablage.abgebrochen()) {
        if (weg(neu))
            stand.neu.clear();
        return fehlschlag(abgebrochen);
    }
    const Ergebnis<bool> gesperrt = sperren(ordner, name);
    if (!gesperrt) {
        if (weg(neu))
            stand.neu.clear();
        // sperren() also fails when its wait is cancelled; the cancel is then the reason to give,
        // whatever the request said.
        return fehlschlag(m_ablage.abgebrochen() ? abgebrochen : gesperrt.fehler());
    }
    // From here on a cancel waits until the name holds a whole file again.
    const Ergebnis<void> getauscht = tauschen(ordner, name, neu, beiseite, alt, stand);
    // Given back after a failed swap too, so other uploads need not wait out the limit.
    entsperren(ordner, name, *gesperrt);
    return getauscht;
}

// Tries a single rename where no old file is known or the server replaces on rename. Otherwise, or
// when that is refused because the name is taken, it moves the old file aside first and puts it
// back if the new one is refused.
Ergebnis<void> Ersetzung::tauschen(const QString &ordner, const QString &name, const QString &neu,
                                   const QString &beiseite, const Eintrag *alt, Stand &stand)
{
    const QString endgueltig = verbinde(ordner, name);
    const auto nochmalGelistet = [&]() -> Ergebnis<std::optional<QList<Eintrag>>> {
        return m_ablage.liste(ordner);
    };
    const auto geaendert = [&] {
        return QStringLiteral("Ein anderes Programm hat %1 geändert, während es hochgeladen "
                              "wurde.")
            .arg(ordner);
    };
    const bool beiseiteNoetig = alt && !m_ablage.umbenennenErsetzt();
    if (!beiseiteNoetig) {
        const Ergebnis<Antwort> drueber = m_ablage.umbenennen(neu, endgueltig);
        if (!drueber) {
            // The connection broke before the answer, so the rename may or may not have been
            // carried out.
            stand.art = Stand::AltOderNeu;
            return fehlschlag(drueber.fehler());
        }
        if (*drueber == Antwort::Erledigt) {
            stand.art = Stand::Ersetzt;
            stand.neu.clear();
            return {};
        }
        // Refused: the listing tells why, not a guess.
        stand.art = Stand::Unveraendert;
        const Ergebnis<std::optional<QList<Eintrag>>> liste = nochmalGelistet();
        if (!liste)
            return fehlschlag(liste.fehler());
        // Listings hold bare names: "saves/.a.txt.X.neu" is looked for as ".a.txt.X.neu".
        const QString neuName = neu.section(QLatin1Char('/'), -1);
        // Our copy has vanished, so someone else was at work in the folder. If instead the name is
        // free, the server refused the rename itself. With both there, the way over the aside name
        // is left.
        if (*liste && !finden(**liste, neuName)) {
            stand.neu.clear();
            return fehlschlag(geaendert());
        }
        if (!*liste || !finden(**liste, name)) {
            if (weg(neu))
                stand.neu.clear();
            return fehlschlag(m_ablage.abgelehnt(ordner));
        }
        // The name is taken and this server renames nothing over it.
        stand.neuAngelegt = false;
    }
    // The old file goes aside, the new one takes its name.
    stand.alt = beiseite;
    const Ergebnis<Antwort> weg1 = m_ablage.umbenennen(endgueltig, beiseite);
    if (!weg1) {
        stand.art = Stand::Beiseite;
        return fehlschlag(weg1.fehler());
    }
    if (*weg1 == Antwort::Abgelehnt) {
        stand.art = Stand::Unveraendert;
        stand.alt.clear();
        // The old file may have vanished since it was listed. If the name is free now, nothing has
        // to go aside and the new copy can take it directly.
        const Ergebnis<std::optional<QList<Eintrag>>> liste = nochmalGelistet();
        const bool frei = liste && *liste && !finden(**liste, name);
        const Ergebnis<Antwort> direkt =
            frei ? m_ablage.umbenennen(neu, endgueltig) : Ergebnis<Antwort>(Antwort::Abgelehnt);
        if (direkt && *direkt == Antwort::Erledigt) {
            stand.art = Stand::Ersetzt;
            stand.neu.clear();
            return {};
        }
        if (weg(neu))
            stand.neu.clear();
        return fehlschlag(frei ? geaendert() : m_ablage.abgelehnt(ordner));
    }
    const Ergebnis<Antwort> hinein = m_ablage.umbenennen(neu, endgueltig);
    if (!hinein) {
        // The old file is aside and the answer for the new one is missing, so the Stand keeps both
        // hidden names.
        stand.art = Stand::Dazwischen;
        return fehlschlag(hinein.fehler());
    }
    if (*hinein == Antwort::Abgelehnt) {
        // The name is empty at this point, so the old file goes back before the new copy is
        // removed. If that fails, both copies stay and the Stand names them.
        const Ergebnis<Antwort> zurueck = m_ablage.umbenennen(beiseite, endgueltig);
        if (zurueck && *zurueck == Antwort::Erledigt) {
            stand.art = Stand::Unveraendert;
            stand.alt.clear();
            if (weg(neu))
                stand.neu.clear();
        } else {
            stand.art = Stand::Dazwischen;
        }
        return fehlschlag(m_ablage.abgelehnt(ordner));
    }
    stand.art = Stand::Ersetzt;
    stand.neu.clear();
    // Left there when this fails, it goes with the next upload.
    if (weg(beiseite))
        stand.alt.clear();
    return {};
}

} // namespace netz
