#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of knuexeln-cli: what it wrote and its exit code, which is -1 when it did not end on
// its own within 30 s.
namespace clilauf
{

struct Lauf {
    int code = -1;
    QByteArray aus;
    QByteArray fehler;
};

// In ordner, when given; standard output into the file ausgabe, when given.
inline Lauf starten(const QStringList &argumente, const QString &ordner = {},
                    const QString &ausgabe = {})
{
    QProcess cli;
    cli.setWorkingDirectory(ordner);
    if (!ausgabe.isEmpty())
        cli.setStandardOutputFile(ausgabe);
    cli.start(QStringLiteral(KNUEXELN_CLI), argumente);
    Lauf lauf;
    if (!cli.waitForFinished(30000) || cli.exitStatus() != QProcess::NormalExit)
        return lauf;
    lauf.code = cli.exitCode();
    lauf.aus = cli.readAllStandardOutput();
    lauf.fehler = cli.readAllStandardError();
    return lauf;
}

} // namespace clilauf
