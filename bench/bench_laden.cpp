// Times loading backups of growing size into the main window, to show the work stays linear.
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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QTextStream out(stdout);
    // Answers in place of the desktop; nothing goes online.
    FakePlattform plattform;
    Form1 fenster(plattform);
    element<QTimer>(fenster, "Timer2")->stop();
    fenster.show();

    // Sizes from the command line, for a profiler run on one of them.
    QList<int> groessen;
    for (const QString &argument : app.arguments().mid(1))
        groessen << argument.toInt();
    if (groessen.isEmpty())
        groessen = {100, 1000, 10000};

    QList<double> zeiten;
    out << "options  milliseconds (best of 3)\n";
    for (const int anzahl : std::as_const(groessen)) {
        Einstellungen e = Einstellungen::startwerte();
        e.Aktionen.clear();
        for (int i = 0; i < anzahl; ++i)
            e.Aktionen << static_cast<qint16>(i % 27);
        const QString pfad = dir.filePath(QStringLiteral("laden%1.wbu").arg(anzahl));
        QFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly) ||
            datei.write(*windows1252::encode(backup::inhalt(e))) < 0)
            return 1;
        datei.close();
        double best = -1;
        for (int lauf = 0; lauf < 3; ++lauf) {
            // Start each run from one option, so that every run builds the whole list.
            element<Optionsliste>(fenster, "Frame4")->neuBeginnen();
            QElapsedTimer uhr;
            uhr.start();
            emit element<Ablagefeld>(fenster, "Label19")->abgelegt({pfad});
            const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
            if (element<Optionsliste>(fenster, "Frame4")->anzahl() != anzahl)
                return 1;
            best = best < 0 ? ms : std::min(best, ms);
        }
        zeiten << best;
        out << qSetFieldWidth(7) << anzahl << qSetFieldWidth(0) << "  " << best << Qt::endl;
    }
    for (qsizetype i = 1; i < zeiten.size(); ++i)
        out << "ratio " << groessen.at(i) << "/" << groessen.at(i - 1) << ": "
            << zeiten.at(i) / zeiten.at(i - 1) << "\n";
    return 0;
}
