#pragma once

#include "programmlauf.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// knuexeln-cli run as the tests run it.
namespace clilauf
{

using programmlauf::Lauf;

// The cli's call, for a test to add to before programmlauf::starten.
inline programmlauf::Aufruf aufruf(const QStringList &argumente)
{
    return programmlauf::Aufruf(QStringLiteral(KNUEXELN_CLI), argumente);
}

// In ordner, when given; standard output into the file ausgabe, when given. A crash says how
// the program ended: with which status on Windows, by which signal on Linux.
inline Lauf starten(const QStringList &argumente, const QString &ordner = {},
                    const QString &ausgabe = {})
{
    programmlauf::Aufruf cli = aufruf(argumente);
    cli.ordner = ordner;
    cli.ausgabedatei = ausgabe;
    int status = 0;
    cli.waehrend = [&status](QProcess &programm) {
        QObject::connect(&programm, &QProcess::finished, [&status](int code) { status = code; });
    };
    Lauf lauf = programmlauf::starten(cli);
    if (lauf.ende == QStringLiteral("abgestürzt")) {
#ifdef Q_OS_WIN
        lauf.ende += QStringLiteral(", Status 0x%1").arg(uint(status), 8, 16, QLatin1Char('0'));
#else
        lauf.ende += QStringLiteral(", Signal %1").arg(status);
#endif
    }
    return lauf;
}

} // namespace clilauf
