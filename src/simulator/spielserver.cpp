#include "simulator/spielserver.h"

#include "simulator/ausfuehrung.h"
#include "simulator/zeichen.h"

#include <QTime>
#include <algorithm>
#include <random>

namespace simulator
{

namespace
{

qint64 zeitzufall(qint64 von, qint64 bis)
{
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
    return std::uniform_int_distribution<qint64>(von, bis)(generator);
}

} // namespace

Spielserver::Spielserver(Zufall zufall) : z(std::make_unique<Ausfuehrung>())
{
    z->zufall = zufall ? std::move(zufall) : Zufall(&zeitzufall);
}

Spielserver::~Spielserver() = default;
Spielserver::Spielserver(Spielserver &&) noexcept = default;
Spielserver &Spielserver::operator=(Spielserver &&) noexcept = default;

QList<Ereignis> Spielserver::laden(QByteArrayView skript)
{
    z->variablen.clear();
    z->ereignisvariablen.clear();
    z->spieler.clear();
    z->aufgeschoben.clear();
    z->erzwungen.reset();
    const QStringList zeilen = alsUtf8(skript).split(QStringLiteral("\r\n"));
    z->teile = teileLesen(zeilen, z->ausgabe);
    return z->abarbeiten(QStringLiteral("block"), QStringLiteral("load"));
}

QList<Ereignis> Spielserver::rundeStarten()
{
    return z->abarbeiten(QStringLiteral("event"), QStringLiteral("round_start"));
}

QList<Ereignis> Spielserver::sagen(const Spieler &wer, const QString &text)
{
    auto s = std::find_if(z->spieler.begin(), z->spieler.end(),
                          [&](const Ausfuehrung::Mitspieler &m) { return m.name == wer.name; });
    if (s == z->spieler.end()) {
        z->spieler.append({wer.name, wer.tot, z->spieler.size() + 1});
        s = z->spieler.end() - 1;
    }
    s->tot = wer.tot;
    z->ereignisvariablen = {
        {QStringLiteral("text"), text},
        {QStringLiteral("userid"), QString::number(s->userid)},
        {QStringLiteral("es_steamid"), QStringLiteral("STEAM_0:0:%1").arg(1000000 + s->userid)},
    };
    QList<Ereignis> ereignisse =
        z->abarbeiten(QStringLiteral("event"), QStringLiteral("player_say"));
    z->ereignisvariablen.clear();
    return ereignisse;
}

void Spielserver::wurfErzwingen(std::optional<qint64> zahl)
{
    z->erzwungen = zahl;
}

std::optional<QString> Spielserver::variable(const QString &name) const
{
    const auto wert = z->variablen.constFind(name);
    if (wert == z->variablen.constEnd())
        return std::nullopt;
    return *wert;
}

} // namespace simulator
