#include "simulator/hinweise.h"

#include "kern/aktionskatalog.h"
#include "simulator/zeichen.h"
#include "simulator/zerlegen.h"

#include <cmath>

namespace simulator
{

namespace
{

// The command and the advert stand in double quotes and reach the chat through expansion.
void textHinweise(QStringList &h, const QString &feld, const QString &text)
{
    const QString bisDorthin =
        QStringLiteral("%1 enthält %2: Der Server liest ihn nur bis dorthin.");
    if (text.contains(QLatin1Char('"')))
        h << bisDorthin.arg(feld, QStringLiteral("ein Anführungszeichen"));
    if (text.contains(QLatin1String("//")))
        h << bisDorthin.arg(feld, QStringLiteral("„//“"));
    if (text.contains(QLatin1Char(';')))
        h << QStringLiteral("%1 enthält „;“: Der Server liest ihn nur bis dorthin und nimmt den "
                            "Rest als eigenen Befehl.")
                 .arg(feld);
    const Lesart gelesen = lesart(text);
    QStringList zeichen;
    for (const QChar c : gelesen.unlesbar) {
        const QString genannt = QStringLiteral("„%1“").arg(c);
        if (!zeichen.contains(genannt))
            zeichen << genannt;
    }
    if (!zeichen.isEmpty())
        h << QStringLiteral("%1 enthält %2: Das Spiel zeigt „%3“.")
                 .arg(feld, zeichen.join(QStringLiteral(", ")), gelesen.imSpiel);
}

bool ganzeZahlAbEins(const QString &text)
{
    const std::optional<double> wert = alsZahl(text);
    return wert && (*wert == -1.0 || (*wert >= 1.0 && std::floor(*wert) == *wert));
}

bool anzeigemodus(const QString &text)
{
    const std::optional<double> wert = alsZahl(text);
    return wert && (*wert == 1.0 || *wert == 2.0 || *wert == 3.0);
}

} // namespace

QStringList hinweise(const Einstellungen &e)
{
    QStringList h;
    const QString befehl = QStringLiteral("Der Befehl");
    if (e.Befehl.isEmpty())
        h << QStringLiteral("%1 ist leer: Niemand kann würfeln.").arg(befehl);
    textHinweise(h, befehl, e.Befehl);
    if (e.Befehl.contains(QLatin1Char(' ')) || e.Befehl.contains(QLatin1Char('\t')))
        h << QStringLiteral("%1 enthält ein Leerzeichen: Der Server erkennt ihn im Chat nicht.")
                 .arg(befehl);
    textHinweise(h, QStringLiteral("Der Werbetext"), e.WerbeText);
    if (!ganzeZahlAbEins(e.WerbeRunden))
        h << QStringLiteral("Die Werberunden „%1“ sind weder eine ganze Zahl ab 1 noch -1 (aus).")
                 .arg(e.WerbeRunden);
    if (!anzeigemodus(e.AnzeigeModus))
        h << QStringLiteral("Der Anzeigemodus „%1“ ist nicht 1, 2 oder 3.").arg(e.AnzeigeModus);
    for (qsizetype i = 0; i < e.Aktionen.size(); ++i) {
        if (!Aktionskatalog::gueltig(e.Aktionen[i]))
            h << QStringLiteral("Option %1 hat keine Aktion.").arg(i + 1);
    }
    return h;
}

} // namespace simulator
