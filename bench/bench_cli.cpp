// Times knuexeln-cli on backups of growing size, to show the work stays linear.
#include "kern/backup.h"
#include "kern/windows1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTextStream out(stdout);
    out << "options  milliseconds (best of 5)  per 1000 options\n";
    for (int count : {100, 1000, 30000}) {
        Einstellungen e = Einstellungen::startwerte();
        e.Aktionen.clear();
        // The remainder keeps every action within 0 to 26 however long the list gets: option 27
        // starts again at 0.
        for (int i = 0; i < count; ++i)
            e.Aktionen << static_cast<qint16>(i % 27);
        const QString path = dir.filePath(QStringLiteral("bench%1.wbu").arg(count));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(*windows1252::encode(backup::inhalt(e))) < 0)
            return 1;
        // Closing flushes QFile's buffer, so the child process finds the complete backup on disk.
        file.close();
        qint64 best = -1;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer timer;
            // The clock starts before the process does, so its start-up counts in each time; at
            // 100 options the last column multiplies that fixed cost by ten.
            timer.start();
            QProcess cli;
            cli.start(QStringLiteral(KNUEXELN_CLI), {QStringLiteral("-o"), dir.path(), path});
            if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
                return 1;
            const qint64 ms = timer.elapsed();
            best = best < 0 ? ms : std::min(best, ms);
        }
        // A field width stays in force until it is changed, hence the resets to 0 before the
        // separators. A best of 60 ms for 30000 options gives 2 in the last column.
        out << qSetFieldWidth(7) << count << qSetFieldWidth(0) << "  " << qSetFieldWidth(26) << best
            << qSetFieldWidth(0) << "  " << double(best) * 1000.0 / count << "\n";
    }
    return 0;
}
