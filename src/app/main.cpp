#include "settings/uebersetzung.h"
#include "windows/form1.h"
#include "windows/plattform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("knuexeln-maker"));
    QApplication::setApplicationDisplayName(QStringLiteral("Knüxeln-Maker"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.KnuexelnMaker"));
    deutscheTexteLaden(app);
    // The program ends when the main window closes, not when some other window is the last.
    QApplication::setQuitOnLastWindowClosed(false);

    EchtePlattform plattform;
    Form1 hauptfenster(plattform);
    hauptfenster.show();
    return QApplication::exec();
}
