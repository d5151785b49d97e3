/*
 * Turns one event into one line of text, led either by its kind and delay or by its round and
 * second; both forms share the step that flattens line breaks.
 */
#include "simulator/ausgabe.h"

#include "simulator/texte.h"

namespace simulator
{

namespace
{

QString inhalt(const Ereignis &e, const QString &davor)
{
    QString text = davor + e.text;
    text.replace(QLatin1Char('\n'), QLatin1String(" / "));
    // Events with zeile 0 come from no script line, so no number is added.
    if (e.art == Art::Unbekannt && e.zeile > 0)
        text += QLatin1Char(' ') + texte::zeile(e.zeile);
    return text;
}

} // namespace

QString vorsatz(const Ereignis &e)
{
    return e.verzoegerung > 0 ? texte::verzoegert(e.verzoegerung) + QLatin1Char(' ') : QString();
}

QString ausgabezeile(const Ereignis &e)
{
    return texte::artname(e.art) + QStringLiteral(": ") + inhalt(e, vorsatz(e));
}

QString rundenzeile(const Ereignis &e)
{
    return texte::zeitpunkt(e.runde, e.sekunde) + QStringLiteral(": ") +
           texte::artFuer(e.art, e.spieler) + QStringLiteral(": ") + inhalt(e, {});
}

} // namespace simulator
