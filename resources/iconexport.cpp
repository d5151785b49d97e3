// Writes the program's icon as PNG files of 16, 32 and 48 pixels into the folder given.
#include "oberflaeche/icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    for (const int groesse : {16, 32, 48}) {
        if (!programmIconBild(groesse).save(
                ziel.filePath(QStringLiteral("icon-%1.png").arg(groesse))))
            return 1;
    }
    return 0;
}
