#include "app/ablegen.h"
#include "app/aufruf.h"
#include "app/start.h"
#include "kern/uebersetzung.h"
#include "windows/farben.h"
#include "windows/fensterwechsel.h"
#include "windows/form1.h"
#include "windows/plattform.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    const Aufruf aufruf = aufrufBearbeiten(argumente(argc, argv));
    if (aufruf.ende)
        return *aufruf.ende;
    QApplication app(argc, argv);
    anzeigeProbeSchliessen();
    farben::anwenden(app);
    // Also the window class that the launcher's StartupWMClass names. No display name: Qt
    // would append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("knuexeln-maker"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.KnuexelnMaker"));
    deutscheTexteLaden(app);
    layoutSchriftenLaden();
    // The program speaks German whatever the desktop's language; the feedback browser follows
    // the default locale for its own pages and the language it asks web servers for.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The program ends when the main window closes, not when some other window is the last.
    QApplication::setQuitOnLastWindowClosed(false);

    EchtePlattform plattform;
    Fensterwechsel fenster(plattform);
    fenster.hauptfenster().show();
    endeWieSchliessen(fenster.hauptfenster());
    if (!aufruf.datei.isEmpty())
        dateiAblegen(fenster.hauptfenster(), aufruf.datei);
    return QApplication::exec();
}
