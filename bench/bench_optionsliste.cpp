// Loads one backup of the given number of options into the window, once, and prints the time the
// load took and the process's peak memory before and after it. One size per process, so that each
// peak is that load's own; bench/optionsliste.sh runs the sizes and the ratios.
// Usage: bench_optionsliste OPTIONS
#include "element.h"
#include "fakeplattform.h"
#include "kern/backup.h"
#include "kern/windows1252.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/optionsliste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

namespace
{

long spitzeKb()
{
    struct rusage nutzung = {};
    getrusage(RUSAGE_SELF, &nutzung);
    return nutzung.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    const int anzahl = app.arguments().at(1).toInt();
    QTemporaryDir dir;
    // Answers in place of the desktop; nothing goes online.
    FakePlattform plattform;
    Form1 fenster(plattform);
    element<QTimer>(fenster, "Timer2")->stop();
    fenster.show();

    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen.clear();
    for (int i = 0; i < anzahl; ++i)
        e.Aktionen << static_cast<qint16>(i % 27);
    const QString pfad = dir.filePath(QStringLiteral("liste.wbu"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(*windows1252::encode(backup::inhalt(e))) < 0)
        return 1;
    datei.close();
    QCoreApplication::processEvents();

    const long vorher = spitzeKb();
    QElapsedTimer uhr;
    uhr.start();
    emit element<Ablagefeld>(fenster, "Label19")->abgelegt({pfad});
    // The list as the user sees it: painted once.
    fenster.repaint();
    const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    if (element<Optionsliste>(fenster, "Frame4")->aktionen() != e.Aktionen)
        return 1;
    QTextStream(stdout) << anzahl << ' ' << ms << ' ' << vorher << ' ' << spitzeKb() << Qt::endl;
    return 0;
}
