/*
 * Runs a loaded script on a game clock and hands back what each step caused. All state sits in one
 * Ausfuehrung behind z; the steps let it append to z->ausgabe, which is emptied on return so that
 * no event is handed out twice. laden() comes first: it drops the players and the forced number,
 * so beitreten() and wurfErzwingen() have an effect only after it.
 */
#include "simulator/spielserver.h"

#include "simulator/ausfuehrung.h"
#include "simulator/texte.h"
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
    // Seeded once, at the first draw, and shared by all servers that were given no source of their
    // own. von must not be greater than bis.
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
    return std::uniform_int_distribution<qint64>(von, bis)(generator);
}

} // namespace

Spielserver::Spielserver(Zufall zufall) : z(std::make_unique<Ausfuehrung>())
{
    z->zufall = zufall ? std::move(zufall) : Zufall(&zeitzufall);
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ausfuehrung to
// delete it. A server that was moved from holds none and may only be assigned to or destroyed.
Spielserver::~Spielserver() = default;
Spielserver::Spielserver(Spielserver &&) noexcept = default;
Spielserver &Spielserver::operator=(Spielserver &&) noexcept = default;

QString standardSteamid(qint64 nummer)
{
    // The first digit tells how many digits of a number follow, the rest fills up to a length
    // of its own: no ID is the start of another, so none stands inside another.
    const QString zahl = QString::number(1000 + 2357 * nummer);
    // Player 1: number 3357, four digits, filled up with one "1", gives "STEAM_0:1:433571". Player
    // 4: number 10428, five digits, no filling, gives "STEAM_0:0:510428".
    const QString rest(nummer % 4, QLatin1Char(static_cast<char>('0' + nummer % 10)));
    return QStringLiteral("STEAM_0:%1:%2")
        .arg(nummer % 2)
        .arg(QString::number(zahl.size()) + zahl + rest);
}

Spielserver Spielserver::kopie(Zufall zufall) const
{
    Spielserver neu;
    neu.z = std::make_unique<Ausfuehrung>(*z);
    // Set as given, without the constructor's fallback, so the caller has to pass a source that
    // can be called.
    neu.z->zufall = std::move(zufall);
    return neu;
}

QList<Ereignis> Spielserver::laden(QByteArrayView skript)
{
    z->variablen.clear();
    z->herkunft.clear();
    z->ereignisvariablen.clear();
    z->ereignisherkunft.clear();
    z->spieler.clear();
    z->aufgeschoben.clear();
    z->erzwungen.reset();
    z->runde = 0;
    z->sekunde = 0;
    z->wuerfe = 0;
    z->zerlegt.clear();
    z->bedingungen.clear();
    // Only CR LF ends a line; a lone line feed stays inside the line's text.
    const QStringList zeilen = alsUtf8(skript).split(QStringLiteral("\r\n"));
    // Reading appends to the same output list, so lines it cannot place come before anything
    // "block load" causes.
    z->teile = teileLesen(zeilen, z->ausgabe);
    z->abarbeiten(QStringLiteral("block"), QStringLiteral("load"));
    return std::exchange(z->ausgabe, {});
}

QList<Ereignis> Spielserver::rundeStarten()
{
    // Has to come before the round is counted up and the dead revived: the waiting lines still
    // belong to the old round and its state.
    z->laufenBis(std::nullopt);
    ++z->runde;
    z->sekunde = 0;
    for (Ausfuehrung::Mitspieler &s : z->spieler)
        s.tot = false;
    z->abarbeiten(QStringLiteral("event"), QStringLiteral("round_start"));
    return std::exchange(z->ausgabe, {});
}

QList<Ereignis> Spielserver::warten(double sekunden)
{
    // laufenBis() takes a point on the round's clock, not a span: at second 4, waiting 2.5 runs to
    // 6.5.
    z->laufenBis(z->sekunde + sekunden);
    return std::exchange(z->ausgabe, {});
}

QList<Ereignis> Spielserver::nachlaufen()
{
    z->laufenBis(std::nullopt);
    return std::exchange(z->ausgabe, {});
}

namespace
{

Ausfuehrung::Mitspieler &mitspieler(Ausfuehrung &z, const QString &name)
{
    auto s = std::find_if(z.spieler.begin(), z.spieler.end(),
                          [&](const Ausfuehrung::Mitspieler &m) { return m.name == name; });
    if (s != z.spieler.end())
        return *s;
    // Players are removed only by laden(), so size plus one is never given twice in a game. The
    // reference returned holds only until the list grows.
    const qint64 nummer = z.spieler.size() + 1;
    z.spieler.append({name, false, nummer, standardSteamid(nummer)});
    return z.spieler.last();
}

} // namespace

void Spielserver::beitreten(const Spieler &wer)
{
    Ausfuehrung::Mitspieler &s = mitspieler(*z, wer.name);
    s.tot = wer.tot;
    // An empty SteamID leaves the present one, whether the model's or one given earlier.
    if (!wer.steamid.isEmpty())
        s.steamid = wer.steamid;
}

QList<Ereignis> Spielserver::sagen(const Spieler &wer, const QString &text)
{
    beitreten(wer);
    return sagen(wer.name, text);
}

QList<Ereignis> Spielserver::sagen(const QString &name, const QString &text)
{
    const Ausfuehrung::Mitspieler &s = mitspieler(*z, name);
    z->ereignisvariablen = {
        {QStringLiteral("text"), text},
        {QStringLiteral("userid"), QString::number(s.userid)},
        {QStringLiteral("es_steamid"), s.steamid},
    };
    z->ereignisherkunft = {{QStringLiteral("text"), name}};
    z->abarbeiten(QStringLiteral("event"), QStringLiteral("player_say"));
    // Emptied again so that this chat line's values are not left behind for the next call.
    z->ereignisvariablen.clear();
    z->ereignisherkunft.clear();
    return std::exchange(z->ausgabe, {});
}

QList<Ereignis> Spielserver::sterben(const QString &name)
{
    Ausfuehrung::Mitspieler &s = mitspieler(*z, name);
    // One who is already dead causes no second message; an unknown name joins first and then dies.
    if (!s.tot) {
        s.tot = true;
        z->melden(Art::Server, texte::stirbt(name), 0, name);
    }
    return std::exchange(z->ausgabe, {});
}

std::optional<Spieler> Spielserver::spieler(const QString &name) const
{
    // A const unique_ptr does not make its target const; as_const keeps the loop from detaching
    // the shared list.
    for (const Ausfuehrung::Mitspieler &s : std::as_const(z->spieler)) {
        if (s.name == name)
            return Spieler{s.name, s.tot, s.steamid};
    }
    return std::nullopt;
}

void Spielserver::wurfErzwingen(std::optional<qint64> zahl)
{
    z->erzwungen = zahl;
}

qint64 Spielserver::wuerfe() const
{
    return z->wuerfe;
}

int Spielserver::runde() const
{
    return z->runde;
}

double Spielserver::sekunde() const
{
    return z->sekunde;
}

std::optional<QString> Spielserver::variable(const QString &name) const
{
    // Looked up instead of read by value, so a variable set to empty text stays distinct from one
    // never set.
    const auto wert = z->variablen.constFind(name);
    if (wert == z->variablen.constEnd())
        return std::nullopt;
    return *wert;
}

} // namespace simulator
