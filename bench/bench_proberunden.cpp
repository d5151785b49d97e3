// Times knuexeln-cli --proberunden over 20 rounds with 10 players, process start included, and
// the same course on the model alone; and --pruefen, whose hints run the model several times.
#include "generator/skripterstellen.h"
#include "kern/backup.h"
#include "kern/windows1252.h"
#include "simulator/hinweise.h"
#include "simulator/probewurf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace
{

constexpr int runden = 20;
constexpr int spieler = 10;

// Every round: each player rolls a random number, half a minute passes, each tries again.
QList<simulator::Schritt> schritte()
{
    using Art = simulator::Schritt::Art;
    // Each round adds 22 steps: its opening, ten rolls, the pause and ten more rolls. 20 rounds
    // make 440 steps. An empty number in a roll leaves the value to chance.
    QList<simulator::Schritt> liste;
    for (int r = 0; r < runden; ++r) {
        liste.append({Art::Runde, {}, {}, 0});
        for (int zweimal = 0; zweimal < 2; ++zweimal) {
            for (int s = 1; s <= spieler; ++s)
                liste.append({Art::Wurf, QStringLiteral("Spieler%1").arg(s), std::nullopt, 0});
            // The pause lies only between the two passes; after the second one the next round
            // follows directly.
            if (zweimal == 0)
                liste.append({Art::Warten, {}, {}, 30});
        }
    }
    return liste;
}

// The same steps as --proberunden reads them.
QString ablauf(const QList<simulator::Schritt> &liste)
{
    // One part per step, joined by commas, so a round reads R,Spieler1=?, and so on to
    // Spieler10=?, then +30 and the ten players again.
    QStringList teile;
    for (const simulator::Schritt &s : liste) {
        switch (s.art) {
        case simulator::Schritt::Art::Runde:
            teile << QStringLiteral("R");
            break;
        case simulator::Schritt::Art::Warten:
            teile << QStringLiteral("+%1").arg(s.sekunden);
            break;
        case simulator::Schritt::Art::Wurf:
        case simulator::Schritt::Art::Tod:
            teile << s.spieler + QStringLiteral("=?");
            break;
        }
    }
    return teile.join(QLatin1Char(','));
}

// The best of n runs of f, in milliseconds; negative when a run failed.
template <typename F> double bestVon(int n, F f)
{
    // -1 stands for no time yet, so the first run sets the value and later ones can only lower it.
    double best = -1;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer timer;
        timer.start();
        // One failed run discards the times already taken, so a result of 0 or more means that all
        // n runs succeeded.
        if (!f())
            return -1;
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

bool cli(const QStringList &argumente, int erwartet)
{
    QProcess p;
    p.start(QStringLiteral(KNUEXELN_CLI), argumente);
    // A timeout after 60 seconds, a crash and an unexpected exit code all count as a failed run.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit &&
           p.exitCode() == erwartet;
}

QString ms(double wert)
{
    // One decimal place: 12.34 becomes "12.3 ms". A failed measurement shows up as "-1.0 ms".
    return QString::number(wert, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTextStream out(stdout);

    // 20 options with the first 20 actions, the advert every round.
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen.clear();
    for (int i = 0; i < 20; ++i)
        e.Aktionen << static_cast<qint16>(i);
    e.WerbeRunden = QStringLiteral("1");
    const QString pfad = dir.filePath(QStringLiteral("bench.wbu"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(*windows1252::encode(backup::inhalt(e))) < 0)
        return 1;
    // The buffered bytes must reach the disk before knuexeln-cli opens the same path.
    datei.close();

    // Steps and script are built once, outside the timed lambda, so the model's figure holds
    // neither script generation nor file access.
    const QList<simulator::Schritt> liste = schritte();
    const QByteArray skript = *skriptdatei(skripterstellen(e));
    qsizetype ereignisse = 0;
    const double modell = bestVon(20, [&] {
        // Each run overwrites the count with that of the same course; the report prints the last
        // one.
        ereignisse = simulator::proberunden(skript, e.Befehl, liste).size();
        return true;
    });
    const double prozess = bestVon(5, [&] {
        return cli({QStringLiteral("--proberunden"), ablauf(liste), pfad}, 0);
    });
    // The lambda succeeds only without hints, so these settings must yield none; a single hint
    // makes the result negative and the exit code 1.
    const double hinweise =
        bestVon(5, [&] { return simulator::hinweise(e, skriptbytes).isEmpty(); });
    const double pruefen = bestVon(5, [&] { return cli({QStringLiteral("--pruefen"), pfad}, 0); });

    out << "--proberunden, " << runden << " rounds x " << spieler << " players, two rolls each ("
        << ereignisse << " events): knuexeln-cli " << ms(prozess) << " (best of 5), model alone "
        << ms(modell) << " (best of 20)\n"
        << "--pruefen on the same settings: knuexeln-cli " << ms(pruefen) << ", hints alone "
        << ms(hinweise) << " (best of 5)\n";
    // The model's time needs no check, since its lambda returns true each time.
    return prozess < 0 || pruefen < 0 || hinweise < 0 ? 1 : 0;
}
