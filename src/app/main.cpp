#include "app/aufruf.h"
#include "app/schriften.h"
#include "kern/sicherspeichern.h"
#include "kern/uebersetzung.h"
#include "windows/farben.h"
#include "windows/fensterwechsel.h"
#include "windows/form1.h"
#include "windows/plattform.h"

#include <QApplication>
#include <QLocale>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

int signalRohr[2] = {-1, -1};

void signalAngekommen(int)
{
    const char zeichen = 1;
    [[maybe_unused]] const ssize_t geschrieben = ::write(signalRohr[1], &zeichen, 1);
}

// SIGTERM and SIGINT end the program as closing its main window does, so that it leaves nothing
// behind. The handler only writes to a pipe; the window closes in the event loop.
void signaleWieSchliessen(QWidget &hauptfenster)
{
    if (::pipe2(signalRohr, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *melder = new QSocketNotifier(signalRohr[0], QSocketNotifier::Read, &hauptfenster);
    QObject::connect(melder, &QSocketNotifier::activated, &hauptfenster, [&hauptfenster] {
        char zeichen = 0;
        while (::read(signalRohr[0], &zeichen, 1) > 0) {
        }
        hauptfenster.close();
    });
    struct sigaction aktion {
    };
    aktion.sa_handler = signalAngekommen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &aktion, nullptr);
    sigaction(SIGINT, &aktion, nullptr);
}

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
    if (const auto ende = aufrufBearbeiten(argc, argv))
        return *ende;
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
    signaleWieSchliessen(fenster.hauptfenster());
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
