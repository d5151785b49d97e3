#include "cli/gemeinsam.h"

#include "kern/begleitdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace cli
{

QString helferpfad(const QString &installiert, const QString &imBau)
{
    if (imBau.isEmpty())
        return QDir(QCoreApplication::applicationDirPath()).filePath(installiert);
    return begleitdatei(installiert, imBau);
}

void fehlerzeile(const QString &text)
{
    QTextStream(stderr) << "knuexeln-cli: " << text << Qt::endl;
}

} // namespace cli
