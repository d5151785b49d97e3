#include "simulator/probewurf.h"

#include "simulator/texte.h"
#include "simulator/zeichen.h"

namespace simulator
{

QString imChat(const QString &befehl)
{
    return lesart(befehl).gemeint;
}

Ablauf probewurfAblauf(QByteArrayView skript, const QString &befehl, const Spieler &spieler,
                       const QList<std::optional<qint64>> &zahlen, Spielserver::Zufall zufall)
{
    Spielserver server(std::move(zufall));
    Ablauf ablauf;
    ablauf.vorher = server.laden(skript);
    ablauf.vorher += server.rundeStarten();
    const QString text = imChat(befehl);
    for (const std::optional<qint64> &zahl : zahlen) {
        server.wurfErzwingen(zahl);
        ablauf.wuerfe.append(server.sagen(spieler, text));
    }
    return ablauf;
}

QList<Ereignis> probewurf(QByteArrayView skript, const QString &befehl, const Spieler &spieler,
                          const QList<qint64> &zahlen, Spielserver::Zufall zufall)
{
    const QList<std::optional<qint64>> erzwungen(zahlen.cbegin(), zahlen.cend());
    const Ablauf ablauf = probewurfAblauf(skript, befehl, spieler, erzwungen, std::move(zufall));
    QList<Ereignis> alles = ablauf.vorher;
    for (const QList<Ereignis> &wurf : ablauf.wuerfe)
        alles += wurf;
    return alles;
}

QString vorsatz(const Ereignis &e)
{
    return e.verzoegerung > 0 ? texte::verzoegert(e.verzoegerung) + QLatin1Char(' ') : QString();
}

QString ausgabezeile(const Ereignis &e)
{
    QString text = vorsatz(e) + e.text;
    text.replace(QLatin1Char('\n'), QLatin1String(" / "));
    if (e.art == Art::Unbekannt)
        text += QLatin1Char(' ') + texte::zeile(e.zeile);
    return texte::artname(e.art) + QStringLiteral(": ") + text;
}

} // namespace simulator
