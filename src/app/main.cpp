#include "app/aufruf.h"
#include "app/schriften.h"
#include "kern/uebersetzung.h"
#include "windows/chatbild.h"
#include "windows/farben.h"
#include "windows/fensterwechsel.h"
#include "windows/form1.h"
#include "windows/plattform.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    if (const auto ende = handleCommandLine(argc, argv))
        return *ende;
    QApplication app(argc, argv);
    farben::anwenden(app);
    // Also the window class that the launcher's StartupWMClass names. No display name: Qt
    // would append it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("knuexeln-maker"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.KnuexelnMaker"));
    deutscheTexteLaden(app);
    loadLayoutFonts();
    // Message boxes show the hints, with the "�" the game shows, in the desktop's font.
    QApplication::setFont(zeichenfest(QApplication::font(), chatzeichen()));
    // The program speaks German whatever the desktop's language; the feedback browser follows
    // the default locale for its own pages and the language it asks web servers for.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The program ends when the main window closes, not when some other window is the last.
    QApplication::setQuitOnLastWindowClosed(false);

    EchtePlattform plattform;
    Fensterwechsel fenster(plattform);
    fenster.hauptfenster().show();
    return QApplication::exec();
}
