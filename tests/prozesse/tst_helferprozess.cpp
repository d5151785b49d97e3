#include "kern/hochladen.h"
#include "prozess.h"
#include "prozesse/helferprozess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

// This test runs itself three ways: as the test, as a program that starts a helper (--programm)
// and as that helper (--helfer), which reports whether the password variable reached it.

namespace
{

int alsHelfer()
{
    std::printf("%s\n", qEnvironmentVariableIsSet(hochladen::passwortVariable) ? "mit" : "ohne");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}

// Starts the helper as the program would, tells its process id, and waits to be killed.
int alsProgramm(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QProcess helfer;
    helfer.setProgram(QCoreApplication::applicationFilePath());
    helfer.setArguments({QStringLiteral("--helfer")});
    helfer.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    helferStarten(helfer);
    if (!helfer.waitForStarted())
        return 1;
    std::printf("%lld\n", static_cast<long long>(helfer.processId()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

class TestHelferprozess : public QObject
{
    Q_OBJECT

private slots:
    void endetMitDemGetoetetenProgramm();
};

void TestHelferprozess::endetMitDemGetoetetenProgramm()
{
    // The cli's password variable is set, as when knuexeln-cli starts the upload.
    qputenv(hochladen::passwortVariable, "geheim");
    QProcess programm;
    programm.setProgram(QCoreApplication::applicationFilePath());
    programm.setArguments({QStringLiteral("--programm")});
    programm.start();
    QVERIFY(programm.waitForStarted());
    const auto zeileLesen = [&programm] {
        const QDeadlineTimer frist(20000);
        while (!programm.canReadLine() && !frist.hasExpired())
            programm.waitForReadyRead(int(qMax<qint64>(frist.remainingTime(), 1)));
        return programm.readLine().trimmed();
    };
    // The helper's line and the program's come in either order.
    QByteArrayList zeilen{zeileLesen(), zeileLesen()};
    if (zeilen.first() == "ohne" || zeilen.first() == "mit")
        zeilen.swapItemsAt(0, 1);
    bool ok = false;
    const qint64 helfer = zeilen.first().toLongLong(&ok);
    QVERIFY2(ok && helfer > 0, zeilen.join(' ').constData());
    const auto aufraeumen = qScopeGuard([helfer] { prozess::beenden(helfer); });
    QCOMPARE(zeilen.last(), QByteArray("ohne"));
    QVERIFY(prozess::laeuft(helfer));

    // Killed, so that nothing of the program's own runs any more.
    programm.kill();
    QVERIFY(programm.waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(!prozess::laeuft(helfer), 10000);
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--helfer") == 0)
        return alsHelfer();
    if (argc == 2 && std::strcmp(argv[1], "--programm") == 0)
        return alsProgramm(argc, argv);
    QCoreApplication app(argc, argv);
    TestHelferprozess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helferprozess.moc"
