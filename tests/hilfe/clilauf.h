#pragma once

#include "programmlauf.h"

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

// In ordner, when given; standard output into the file ausgabe, when given.
inline Lauf starten(const QStringList &argumente, const QString &ordner = {},
                    const QString &ausgabe = {})
{
    programmlauf::Aufruf cli = aufruf(argumente);
    cli.ordner = ordner;
    cli.ausgabedatei = ausgabe;
    return programmlauf::starten(cli);
}

} // namespace clilauf
