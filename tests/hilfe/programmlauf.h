#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

// One run of a program as the tests start it: what it wrote and how it ended.
namespace programmlauf
{

struct Lauf {
    // The exit code; -1 when the program did not start, crashed or did not end in time.
    int code = -1;
    // Why the program did not end on its own: "hängt" (killed after the time limit),
    // "abgestürzt", or why it did not start; empty when it did.
    QString ende;
    // What it wrote, up to its end or to the kill.
    QByteArray aus;
    QByteArray fehler;

    QString ausText() const { return QString::fromUtf8(aus); }
    QString fehlerText() const { return QString::fromUtf8(fehler); }
    // How it ended and both channels, for a failed check's message.
    QString bericht() const
    {
        return (ende.isEmpty() ? QString() : QStringLiteral("(%1) ").arg(ende)) + ausText() +
               fehlerText();
    }
};

struct Aufruf {
    Aufruf(const QString &pfad, const QStringList &liste) : programm(pfad), argumente(liste) {}

    QString programm;
    QStringList argumente;
    // The working folder; the test's own when empty.
    QString ordner;
    // When given, standard output goes into this file instead of into aus.
    QString ausgabedatei;
    // Written to standard input, which is closed after it.
    QByteArray eingabe;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    int fristMs = 30000;
    // Called once the program runs, before the wait for its end.
    std::function<void(QProcess &)> waehrend;
};

// Runs the program to its end. The test's event loop runs while it waits, so that a server the
// test holds answers the program.
inline Lauf starten(const Aufruf &aufruf)
{
    QProcess programm;
    programm.setProcessEnvironment(aufruf.umgebung);
    programm.setWorkingDirectory(aufruf.ordner);
    if (!aufruf.ausgabedatei.isEmpty())
        programm.setStandardOutputFile(aufruf.ausgabedatei);
    programm.start(aufruf.programm, aufruf.argumente);
    Lauf lauf;
    if (!programm.waitForStarted()) {
        lauf.ende = programm.errorString();
        return lauf;
    }
    programm.write(aufruf.eingabe);
    programm.closeWriteChannel();
    if (aufruf.waehrend)
        aufruf.waehrend(programm);

    QEventLoop schleife;
    QObject::connect(&programm, &QProcess::finished, &schleife, &QEventLoop::quit);
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
    frist.start(aufruf.fristMs);
    // The end is told by the event loop: a program that ended during waehrend has told it.
    if (programm.state() != QProcess::NotRunning)
        schleife.exec();

    if (programm.state() != QProcess::NotRunning) {
        programm.kill();
        programm.waitForFinished();
        lauf.ende = QStringLiteral("hängt");
    } else if (programm.exitStatus() != QProcess::NormalExit) {
        lauf.ende = QStringLiteral("abgestürzt");
    } else {
        lauf.code = programm.exitCode();
    }
    lauf.aus = programm.readAllStandardOutput();
    lauf.fehler = programm.readAllStandardError();
    return lauf;
}

} // namespace programmlauf
