#include "kern/einstellungen.h"

#include <QCoreApplication>
#include <QStandardPaths>

Einstellungen Einstellungen::startwerte()
{
    return {QStringLiteral("!knÃ¼xeln"),
            QStringLiteral("Gib !knÃ¼xeln ein, um einen WÃ¼rfel rollen zu lassen!"),
            QStringLiteral("7"),
            QStringLiteral("1"),
            {0}};
}

namespace
{

#ifdef Q_OS_WIN
// Qt names the roaming folder only with the calling program's own name after it; the window
// and the cli share the folder above.
QString ordner(QStandardPaths::StandardLocation)
{
    QString pfad = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    for (const QString &teil :
         {QCoreApplication::applicationName(), QCoreApplication::organizationName()}) {
        if (!teil.isEmpty() && pfad.endsWith(u'/' + teil))
            pfad.chop(teil.size() + 1);
    }
    return pfad;
}
#else
QString ordner(QStandardPaths::StandardLocation ort)
{
    return QStandardPaths::writableLocation(ort);
}
#endif

} // namespace

QString einstellungsdatei(const QString &name)
{
    return ordner(QStandardPaths::GenericConfigLocation) + QStringLiteral("/knuexeln-maker/") +
           name;
}

QString datendatei(const QString &name)
{
    return ordner(QStandardPaths::GenericDataLocation) + QStringLiteral("/knuexeln-maker/") + name;
}
