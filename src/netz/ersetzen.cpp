#include "netz/ersetzen.h"

#include "netz/fehlertexte.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace netz
{

QString Ersetzung::verstecktMuster(const QString &name)
{
    return QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.(neu|alt)$")
        .arg(QRegularExpression::escape(name));
}

bool Ersetzung::weg(const QString &pfad)
{
    const Ergebnis<Antwort> r = m_ablage.loeschen(pfad);
    return r && *r == Antwort::Erledigt;
}

void Ersetzung::resteWegraeumen(const QString &ordner, QList<Eintrag> &liste, const QString &name)
{
    const QRegularExpression muster(verstecktMuster(name));
    bool frei = finden(liste, name) == nullptr;
    const QList<Eintrag> vorher = liste;
    for (const Eintrag &e : vorher) {
        if (e.ordner || !muster.match(e.name).hasMatch())
            continue;
        const QString pfad = verbinde(ordner, e.name);
        if (frei && e.name.endsWith(QLatin1String(".alt"))) {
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

Ergebnis<void> Ersetzung::ersetzen(const QString &ordner, const QString &name,
                                   const QByteArray &bytes, const Eintrag *alt, Stand &stand)
{
    const QString zufall =
        QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    const QString neu = verbinde(ordner, QStringLiteral(".%1.%2.neu").arg(name, zufall));
    const QString beiseite = verbinde(ordner, QStringLiteral(".%1.%2.alt").arg(name, zufall));
    const QString endgueltig = verbinde(ordner, name);
    stand.pfad = endgueltig;
    stand.neuAngelegt = alt == nullptr;
    stand.begonnen = true;
    const int modus = alt && alt->modus ? *alt->modus & 07777 : 0644;
    const QString abgebrochen = QStringLiteral("Abgebrochen.");

    stand.neu = neu;
    const Ergebnis<Hochgeladen> hoch = m_ablage.schreiben(neu, bytes, modus);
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
    if (alt && alt->modus) {
        // The server's umask may have taken bits of the mode asked for at creation.
        const Ergebnis<Antwort> gesetzt = m_ablage.rechteSetzen(neu, modus);
        if (!gesetzt)
            return fehlschlag(gesetzt.fehler());
        if (*gesetzt == Antwort::Abgelehnt)
            m_modusVerloren << QStringLiteral("%1 (%2)").arg(endgueltig, QString::number(modus, 8));
    }
    if (m_ablage.abgebrochen()) {
        if (weg(neu))
            stand.neu.clear();
        return fehlschlag(abgebrochen);
    }
    if (m_ablage.umbenennenErsetzt() || !alt) {
        const Ergebnis<Antwort> drueber = m_ablage.umbenennen(neu, endgueltig);
        if (drueber && *drueber == Antwort::Erledigt) {
            stand.art = Stand::Ersetzt;
            stand.neu.clear();
            return {};
        }
        if (!alt || !drueber) {
            stand.art = drueber ? Stand::Unveraendert : Stand::AltOderNeu;
            if (stand.art == Stand::Unveraendert && weg(neu))
                stand.neu.clear();
            return fehlschlag(drueber ? m_ablage.abgelehnt(ordner) : drueber.fehler());
        }
    }
    // A server that replaces nothing: the old file goes aside, the new one takes its name.
    stand.alt = beiseite;
    const Ergebnis<Antwort> aside = m_ablage.umbenennen(endgueltig, beiseite);
    if (!aside || *aside == Antwort::Abgelehnt) {
        if (aside) {
            stand.art = Stand::Unveraendert;
            stand.alt.clear();
            if (weg(neu))
                stand.neu.clear();
            return fehlschlag(m_ablage.abgelehnt(ordner));
        }
        stand.art = Stand::Beiseite;
        return fehlschlag(aside.fehler());
    }
    const Ergebnis<Antwort> hinein = m_ablage.umbenennen(neu, endgueltig);
    if (!hinein) {
        stand.art = Stand::Dazwischen;
        return fehlschlag(hinein.fehler());
    }
    if (*hinein == Antwort::Abgelehnt) {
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
