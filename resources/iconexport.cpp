// Writes the program's icon as PNG files into the folder given, in the sizes given (16, 32 and
// 48 pixels without any).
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
    QList<int> groessen{16, 32, 48};
    if (argc > 2) {
        groessen.clear();
        for (int i = 2; i < argc; ++i) {
            bool zahl = false;
            const int groesse = QString::fromLocal8Bit(argv[i]).toInt(&zahl);
            if (!zahl || groesse < 1 || groesse > 1024)
                return 2;
            groessen << groesse;
        }
    }
    for (const int groesse : groessen) {
        if (!programmIconBild(groesse).save(
                ziel.filePath(QStringLiteral("icon-%1.png").arg(groesse))))
            return 1;
    }
    return 0;
}
