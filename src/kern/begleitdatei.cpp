#include "kern/begleitdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString begleitdatei(const QString &installiertRelativ, const QString &imBau)
{
    const QString programm = QCoreApplication::applicationDirPath();
    const QString bauordner = QFileInfo(QStringLiteral(KNUEXELN_BAUORDNER)).canonicalFilePath();
    if (!bauordner.isEmpty() &&
        QFileInfo(programm).canonicalFilePath().startsWith(bauordner + u'/'))
        return imBau;
    return QDir(programm).filePath(installiertRelativ);
}
