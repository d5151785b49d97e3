#include "kern/begleitdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString begleitdatei(const QString &installiertRelativ, const QString &imBauRelativ)
{
    const QDir programm(QCoreApplication::applicationDirPath());
    // The build puts the programs one folder below its top: src/, tests/, bench/, tools/.
    const QDir bauordner(programm.filePath(QStringLiteral("..")));
    if (QFileInfo(bauordner.filePath(QStringLiteral(KNUEXELN_BAUMARKE))).isFile())
        return QDir::cleanPath(bauordner.filePath(imBauRelativ));
    return programm.filePath(installiertRelativ);
}
