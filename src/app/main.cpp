#include "app/ablegen.h"
#include "app/aufruf.h"
#include "app/start.h"
#include "kern/sicherspeichern.h"
#include "kern/uebersetzung.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/plattform.h"

#include <QApplication>
#include <QLocale>

namespace
{

// An allocation that fails in a handler ends the program as one at the top does: the event loop
// cannot carry the exception up to main.
class Anwendung : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *empfaenger, QEvent *event) override
    {
        try {
            return QApplication::notify(empfaenger, event);
        } catch (const std::bad_alloc &) {
            sicher::speicherReichtNicht("knuexeln-maker");
        }
    }
};

int programm(int argc, char *argv[])
{
    const Aufruf aufruf = aufrufBearbeiten(argumente(argc, argv));
    if (aufruf.ende)
        return *aufruf.ende;
    Anwendung app(argc, argv);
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

} // namespace

int main(int argc, char *argv[])
{
    sicher::dateigrenzeMelden();
    try {
        return programm(argc, argv);
    } catch (const std::bad_alloc &) {
        sicher::speicherReichtNicht("knuexeln-maker");
    }
}
