/*
 * Parses a script's lines into blocks, events and nested statements by recursive descent over one
 * shared cursor, m_i. alles() looks for heads at the top level; rumpf() collects statements up to
 * the closing brace and calls itself for both branches of an if. A line that fits nowhere is
 * appended to the caller's messages with its number, and reading goes on behind it.
 */
#include "simulator/skriptlesen.h"

#include "simulator/texte.h"

namespace simulator
{

QStringList woerter(const Zerlegung &z)
{
    QStringList liste;
    for (const Wort &w : z.woerter)
        liste << w.text;
    return liste;
}

Ereignis meldung(Art art, const QString &text, int zeile)
{
    Ereignis e;
    e.art = art;
    e.text = text;
    e.zeile = zeile;
    return e;
}

namespace
{

bool leerzeile(const Zerlegung &z)
{
    return z.woerter.isEmpty() && !z.weiter;
}

// Reads the lines into blocks and events; what it cannot place it reports.
class Leser
{
public:
    // Both lists are held by reference and must outlive the reader; teileLesen() uses it as a
    // temporary within one call.
    Leser(const QStringList &zeilen, QList<Ereignis> &meldungen)
        : m_zeilen(zeilen), m_meldungen(meldungen)
    {
    }

    QList<Teil> alles()
    {
        QList<Teil> teile;
        while (m_i < m_zeilen.size()) {
            const QString &zeile = m_zeilen[m_i];
            // Incremented before use: index 0 gives number 1, and the cursor already stands on the
            // following line, where klammerAuf() looks.
            const int nummer = static_cast<int>(++m_i);
            const Zerlegung z = zerlegen(zeile);
            if (leerzeile(z))
                continue;
            const QStringList w = woerter(z);
            const bool kopf = w.size() == 2 && !z.weiter &&
                              (w[0] == QLatin1String("block") || w[0] == QLatin1String("event"));
            // Without its brace the head is reported and no part is made; the lines after it are
            // then tried as heads themselves.
            if (kopf && klammerAuf())
                teile.append({w[0], w[1], rumpf(zeile.trimmed(), nummer)});
            else
                nichtLesbar(zeile, nummer);
        }
        return teile;
    }

private:
    void nichtLesbar(const QString &zeile, int nummer)
    {
        m_meldungen << meldung(Art::Unbekannt, texte::nichtLesbar(zeile.trimmed()), nummer);
    }

    // Skips empty lines; takes the next line when its words are exactly erwartet.
    bool naechsteZeileIst(const QStringList &erwartet)
    {
        // Looks ahead with a copy of the cursor; m_i moves only on a match, so after a miss the
        // caller reads on from the same place.
        qsizetype j = m_i;
        while (j < m_zeilen.size() && leerzeile(zerlegen(m_zeilen[j])))
            ++j;
        if (j >= m_zeilen.size() || woerter(zerlegen(m_zeilen[j])) != erwartet)
            return false;
        m_i = j + 1;
        return true;
    }

    // The next line is an opening brace alone.
    bool klammerAuf() { return naechsteZeileIst({QStringLiteral("{")}); }

    bool sonstFolgt() { return naechsteZeileIst({QStringLiteral("else"), QStringLiteral("do")}); }

    // The statements after an opening brace, up to its closing one.
    QList<Anweisung> rumpf(const QString &kopf, int kopfzeile)
    {
        QList<Anweisung> liste;
        while (m_i < m_zeilen.size()) {
            const QString &zeile = m_zeilen[m_i];
            const int nummer = static_cast<int>(++m_i);
            const Zerlegung z = zerlegen(zeile);
            if (leerzeile(z))
                continue;
            const QStringList w = woerter(z);
            if (w == QStringList{QStringLiteral("}")})
                return liste;
            const qsizetype n = w.size();
            // With exactly three words, as in "if (x) do", the condition is the single word at
            // index 1, and von and bis are the same.
            if (n >= 3 && w[0] == QLatin1String("if") && w[n - 1] == QLatin1String("do") &&
                w[n - 2].endsWith(QLatin1Char(')'))) {
                const Wort &von = z.woerter[1];
                const Wort &bis = z.woerter[n - 2];
                // Cut out of the line instead of joined from the words, so whatever stands between
                // them is kept.
                Anweisung a{nummer, zeile.mid(von.anfang, bis.ende - von.anfang), true, {}, {}};
                if (!klammerAuf()) {
                    nichtLesbar(zeile, nummer);
                    continue;
                }
                a.dann = rumpf(zeile.trimmed(), nummer);
                if (sonstFolgt()) {
                    // The cursor is just behind the "else do", so its index equals that line's
                    // number; the line itself is at sonstzeile - 1.
                    const int sonstzeile = static_cast<int>(m_i);
                    if (klammerAuf())
                        a.sonst = rumpf(m_zeilen[sonstzeile - 1].trimmed(), sonstzeile);
                    else
                        nichtLesbar(m_zeilen[sonstzeile - 1], sonstzeile);
                }
                liste << a;
            } else if (w[0] == QLatin1String("else") || w == QStringList{QStringLiteral("{")}) {
                nichtLesbar(zeile, nummer);
            } else {
                liste << Anweisung{nummer, zeile, false, {}, {}};
            }
        }
        // The lines ran out first. What was read is still returned. If one closing brace is
        // missing after an inner if, the if takes the outer one and the outer head is reported.
        m_meldungen << meldung(Art::Unbekannt, texte::ohneEnde(kopf), kopfzeile);
        return liste;
    }

    const QStringList &m_zeilen;
    QList<Ereignis> &m_meldungen;
    qsizetype m_i = 0;
};

} // namespace

QList<Teil> teileLesen(const QStringList &zeilen, QList<Ereignis> &meldungen)
{
    return Leser(zeilen, meldungen).alles();
}

} // namespace simulator
