// Loads one backup of the given number of options into the shown window, once, as the user does:
// the pointer over the drop zone, the file dropped, "Ja" to the question. Prints the time until
// the program is idle again (its event loop about to wait), the processor time of that load, and
// the process's peak memory before and after it; then the same for a backup of one option, which
// removes all rows but the first. One size per process, so that each peak is that load's own;
// bench/optionsliste.sh runs the sizes and the ratios, on the window system it is given.
// Usage: bench_optionsliste OPTIONS
#include "app/start.h"
#include "element.h"
#include "fakeplattform.h"
#include "kern/backup.h"
#include "kern/windows1252.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/optionsliste.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

namespace
{

long spitzeKb()
{
    struct rusage nutzung = {};
    getrusage(RUSAGE_SELF, &nutzung);
    return nutzung.ru_maxrss;
}

double prozessorMs()
{
    struct rusage nutzung = {};
    getrusage(RUSAGE_SELF, &nutzung);
    return static_cast<double>(nutzung.ru_utime.tv_sec + nutzung.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(nutzung.ru_utime.tv_usec + nutzung.ru_stime.tv_usec) / 1e3;
}

// Runs the event loop until it is about to wait with nothing left to do.
void bisLeerlauf()
{
    QEventLoop schleife;
    QTimer::singleShot(0, &schleife, [&schleife] {
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &schleife, &QEventLoop::quit);
    });
    schleife.exec();
}

bool schreiben(const QString &pfad, const QList<qint16> &aktionen)
{
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen = aktionen;
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) &&
           datei.write(*windows1252::encode(backup::inhalt(e))) >= 0;
}

struct Messung {
    double ms;
    double prozessor;
    long vorher;
    long spitze;
};

Messung laden(Form1 &fenster, const QString &pfad)
{
    const long vorher = spitzeKb();
    const double prozessor = prozessorMs();
    QElapsedTimer uhr;
    uhr.start();
    emit element<Ablagefeld>(fenster, "Label19")->abgelegt({pfad});
    bisLeerlauf();
    return {static_cast<double>(uhr.nsecsElapsed()) / 1e6, prozessorMs() - prozessor, vorher,
            spitzeKb()};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    const int anzahl = app.arguments().at(1).toInt();
    layoutSchriftenLaden();
    QTemporaryDir dir;
    // Answers in place of the desktop ("Ja" to the load question); nothing goes online.
    FakePlattform plattform;
    plattform.antwortJaNein = Dialoge::Antwort::Ja;
    Form1 fenster(plattform);
    element<QTimer>(fenster, "Timer2")->stop();
    fenster.show();
    QElapsedTimer warten;
    warten.start();
    while (!(fenster.windowHandle() && fenster.windowHandle()->isExposed()) &&
           warten.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    // The pointer rests on the drop zone, where the file came from: every row shown then asks
    // the window system where the pointer is, as it does for the user.
    auto *ablage = element<Ablagefeld>(fenster, "Label19");
    QCursor::setPos(ablage->mapToGlobal(ablage->rect().center()));
    warten.restart();
    while (!ablage->underMouse() && warten.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const bool zeigerDrauf = ablage->underMouse();

    QList<qint16> aktionen;
    for (int i = 0; i < anzahl; ++i)
        aktionen << static_cast<qint16>(i % 27);
    const QString gross = dir.filePath(QStringLiteral("liste.wbu"));
    const QString eins = dir.filePath(QStringLiteral("eins.wbu"));
    if (!schreiben(gross, aktionen) || !schreiben(eins, {5}))
        return 1;
    bisLeerlauf();

    const Messung hin = laden(fenster, gross);
    if (element<Optionsliste>(fenster, "Frame4")->aktionen() != aktionen)
        return 1;
    const Messung zurueck = laden(fenster, eins);
    if (element<Optionsliste>(fenster, "Frame4")->aktionen() != QList<qint16>{5})
        return 1;
    QTextStream(stdout) << anzahl << ' ' << hin.ms << ' ' << hin.prozessor << ' ' << hin.vorher
                        << ' ' << hin.spitze << ' ' << zurueck.ms << ' ' << zurueck.prozessor << ' '
                        << (zeigerDrauf ? "zeiger" : "ohne-zeiger") << Qt::endl;
    return 0;
}
