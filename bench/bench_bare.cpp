// The bare window the start-up benchmark measures the program against: a label with the main
// window's title in a window of the main window's client size, and nothing else. It links Qt
// Widgets only, so it pays for no library the program might pull in.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString titel = QStringLiteral("Knüxeln-Maker by Lutz Brammeier 06/2009");
    QLabel fenster(titel);
    fenster.setWindowTitle(titel);
    fenster.setAlignment(Qt::AlignCenter);
    fenster.resize(961, 399);
    fenster.show();
    return QApplication::exec();
}
