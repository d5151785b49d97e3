/*
 * Plays a script through the server model step by step and gathers what each step caused in one
 * list. Plans come from rundenplan or, for a single round, from probewurf, and proberunden runs
 * such a list on one Spielserver. A roll is recognised by comparing wuerfe() before and after the
 * command is said, a refusal by a private answer without a roll. From these two signs and the set
 * of players who have rolled in the round it decides whether a Hinweis follows.
 */
#include "simulator/probewurf.h"

#include "simulator/texte.h"
#include "simulator/zeichen.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace simulator
{

namespace
{

// The line a player's chat message makes, as the others read it while he lives.
Ereignis eigeneZeile(const Spielserver &server, const Spieler &wer, const QString &text)
{
    // Round and second are filled in by hand because this line does not come from the server. The
    // caller builds it before sagen, so it shows the player's state before the command takes
    // effect.
    Ereignis e;
    e.spieler = wer.name;
    e.gesagt = text;
    e.runde = server.runde();
    e.sekunde = server.sekunde();
    const QString zeile = wer.name + QStringLiteral(" :  ") + text;
    if (wer.tot) {
        e.art = Art::Unbekannt;
        e.text = texte::totGesagt(wer.name, zeile);
        return e;
    }
    e.art = Art::Chat;
    e.text = zeile;
    e.abschnitte = {{wer.name, Farbe::Name}, {QStringLiteral(" :  ") + text, Farbe::Standard}};
    return e;
}

Ereignis hinweis(const Spielserver &server, const QString &text, const QString &wer)
{
    Ereignis e;
    e.art = Art::Hinweis;
    e.text = text;
    e.spieler = wer;
    e.runde = server.runde();
    e.sekunde = server.sekunde();
    return e;
}

bool antwortAn(const QList<Ereignis> &ereignisse, const QString &wer)
{
    // Only a Privat event naming the player counts; a chat line or a menu is no refusal.
    return std::any_of(ereignisse.cbegin(), ereignisse.cend(),
                       [&](const Ereignis &e) { return e.art == Art::Privat && e.spieler == wer; });
}

// Whether the player, alive, gets an answer and no roll.
bool abgewiesenLebend(Spielserver &server, const QString &wer, const QString &text)
{
    // Joining again under a known name overwrites the state, so the dead player lives again. This
    // changes the server, which is why the caller passes a copy.
    server.beitreten({wer, false, {}});
    const qint64 vorher = server.wuerfe();
    return antwortAn(server.sagen(wer, text), wer) && server.wuerfe() == vorher;
}

} // namespace

QString imChat(const QString &befehl)
{
    // gemeint keeps a lone "ü", where imSpiel would hold U+FFFD.
    return lesart(befehl).gemeint;
}

QList<Schritt> rundenplan(const QStringList &spieler, const QList<QList<Wahl>> &runden,
                          bool zweimal)
{
    QList<Schritt> schritte;
    for (const QList<Wahl> &runde : runden) {
        schritte.append({Schritt::Art::Runde, {}, {}, 0});
        // The passes lie outside the players: with zweimal, A and B roll in the order A, B, A, B.
        // The shorter of the two lists ends the inner loop.
        for (int wurf = 0; wurf < (zweimal ? 2 : 1); ++wurf) {
            for (qsizetype s = 0; s < spieler.size() && s < runde.size(); ++s) {
                const Wahl &w = runde[s];
                // A Stirbt player also reaches the roll below, without a number. With A on Zahl 4,
                // B on Stirbt and zweimal, the round gives A 4, B's death, B, A 4, B.
                if (w.art == Wahl::Art::Stirbt && wurf == 0)
                    schritte.append({Schritt::Art::Tod, spieler[s], {}, 0});
                if (w.art != Wahl::Art::Nichts)
                    schritte.append(
                        {Schritt::Art::Wurf, spieler[s],
                         w.art == Wahl::Art::Zahl ? std::optional<qint64>(w.zahl) : std::nullopt,
                         0});
            }
        }
    }
    return schritte;
}

QList<Ereignis> proberunden(QByteArrayView skript, const QString &befehl,
                            const QList<Schritt> &schritte, const QList<Spieler> &spieler,
                            Spielserver::Zufall zufall)
{
    Spielserver server(std::move(zufall));
    QList<Ereignis> alles = server.laden(skript);
    QHash<QString, Spieler> bekannt;
    for (const Spieler &s : spieler)
        bekannt.insert(s.name, s);
    // Joins a player at his first step only. One given as dead therefore enters after the round
    // start, which would have revived him, and later steps do not reset his state.
    const auto dabei = [&](const QString &name) {
        if (!server.spieler(name))
            server.beitreten(bekannt.value(name, Spieler{name, false, {}}));
    };
    const QString text = imChat(befehl);
    QSet<QString> gewuerfelt; // who cast the option die in this round
    for (const Schritt &schritt : schritte) {
        switch (schritt.art) {
        case Schritt::Art::Runde:
            alles += server.rundeStarten();
            gewuerfelt.clear();
            break;
        case Schritt::Art::Warten:
            alles += server.warten(schritt.sekunden);
            break;
        case Schritt::Art::Tod:
            dabei(schritt.spieler);
            alles += server.sterben(schritt.spieler);
            break;
        case Schritt::Art::Wurf: {
            dabei(schritt.spieler);
            const Spieler wer = *server.spieler(schritt.spieler);
            alles << eigeneZeile(server, wer, text);
            // Set before every roll, also when empty, so that a number forced by an earlier step
            // does not carry over.
            server.wurfErzwingen(schritt.zahl);
            // A dead player is turned away rightly unless he would be turned away alive too.
            // The copy draws from a die of its own, so the trial's draws stay as they are.
            std::optional<Spielserver> lebend;
            // Taken before sagen, so the copy has not yet seen this command.
            if (wer.tot)
                lebend = server.kopie([](qint64 von, qint64) { return von; });
            const qint64 vorher = server.wuerfe();
            const QList<Ereignis> antwort = server.sagen(wer.name, text);
            alles += antwort;
            const bool wurf = server.wuerfe() > vorher;
            // The set is read before this roll is entered below, so a first roll gives no hint. A
            // refusal after an earlier roll in the round gives none either.
            if (wurf && gewuerfelt.contains(wer.name))
                alles << hinweis(server, texte::nochmalGewuerfelt(wer.name), wer.name);
            else if (!wurf && !gewuerfelt.contains(wer.name) && antwortAn(antwort, wer.name) &&
                     (!lebend || abgewiesenLebend(*lebend, wer.name, text)))
                alles << hinweis(server, texte::abgewiesen(wer.name), wer.name);
            if (wurf)
                gewuerfelt.insert(wer.name);
            break;
        }
        }
    }
    return alles + server.nachlaufen();
}

QList<Ereignis> probewurf(QByteArrayView skript, const QString &befehl, const Spieler &spieler,
                          const QList<qint64> &zahlen, Spielserver::Zufall zufall)
{
    // All numbers fall in one round: {4, 6} gives the round start, a roll of 4 and a roll of 6,
    // the latter a second roll by the script's rule. Without numbers the script is only loaded and
    // the round started.
    QList<Schritt> schritte{{Schritt::Art::Runde, {}, {}, 0}};
    for (const qint64 zahl : zahlen)
        schritte.append({Schritt::Art::Wurf, spieler.name, zahl, 0});
    return proberunden(skript, befehl, schritte, {spieler}, std::move(zufall));
}

} // namespace simulator
