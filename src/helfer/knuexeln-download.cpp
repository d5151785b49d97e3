// knuexeln-download: fetches the version file for the desktop program, in a process of its own,
// so that the program itself never loads the network stack and TLS: it starts as lean as a bare
// window and gives their memory back once the check is done.
// Usage: knuexeln-download ADDRESS TARGET. Exit status 0 when TARGET holds the file, else 1.
#include "kern/sicherspeichern.h"
#include "netz/download.h"

#include <QCoreApplication>
#include <QUrl>

int main(int argc, char *argv[])
{
    sicher::dateigrenzeMelden();
    try {
        QCoreApplication app(argc, argv);
        const QStringList args = QCoreApplication::arguments();
        if (args.size() != 3)
            return 1;
        return dateiHerunterladen(QUrl(args.at(1), QUrl::StrictMode), args.at(2)) ? 0 : 1;
    } catch (const std::bad_alloc &) {
        sicher::speicherReichtNicht("knuexeln-download");
    }
}
