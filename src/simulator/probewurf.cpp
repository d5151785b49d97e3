#include "simulator/probewurf.h"

#include "simulator/texte.h"
#include "simulator/zeichen.h"

namespace simulator
{

QString imChat(const QString &befehl)
{
    return lesart(befehl).gemeint;
}

QList<Ereignis> probewurf(QByteArrayView skript, const QString &befehl, const Spieler &spieler,
                          const QList<qint64> &zahlen, Spielserver::Zufall zufall)
{
    Spielserver server(std::move(zufall));
    QList<Ereignis> alles = server.laden(skript);
    alles += server.rundeStarten();
    const QString text = imChat(befehl);
    for (const qint64 zahl : zahlen) {
        server.wurfErzwingen(zahl);
        alles += server.sagen(spieler, text);
    }
    return alles;
}

QString ausgabezeile(const Ereignis &e)
{
    QString text = e.text;
    text.replace(QLatin1Char('\n'), QLatin1String(" / "));
    if (e.verzoegerung > 0)
        text = texte::verzoegert(e.verzoegerung) + QLatin1Char(' ') + text;
    if (e.art == Art::Unbekannt)
        text += QLatin1Char(' ') + texte::zeile(e.zeile);
    return texte::artname(e.art) + QStringLiteral(": ") + text;
}

} // namespace simulator
