// The desktop's helpers, the download and the upload, end when the program is killed while they
// run. This test runs itself three ways: as the test, as the program that starts a helper
// through the real platform (--programm ART), and as that helper, which writes its process id
// into the file the environment names and then waits.
#include "kern/hochladen.h"
#include "oberflaeche/helfer.h"
#include "prozess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace
{

constexpr char pidVariable[] = "KNUEXELN_TEST_HELFERPID";

int alsHelfer()
{
    QFile datei(qEnvironmentVariable(pidVariable));
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(QByteArray::number(QCoreApplication::applicationPid())) <= 0)
        return 1;
    datei.close();
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}

// Starts the helper as the window does and waits in it, as the window does, to be killed.
int alsProgramm(const QString &art)
{
    const QString selbst = QCoreApplication::applicationFilePath();
    EchteHelfer helfer(selbst, selbst);
    if (art == QLatin1String("download")) {
        helfer.herunterladen(QUrl(QStringLiteral("http://127.0.0.1:9/knuexelnupdate.txt")),
                             QDir::temp().filePath(QStringLiteral("knuexeln-ziel")),
                             [](bool geladen) { QCoreApplication::exit(geladen ? 0 : 1); });
        return QCoreApplication::exec();
    }
    hochladen::Auftrag auftrag;
    auftrag.ziel.host = QStringLiteral("127.0.0.1");
    auftrag.passwort = QStringLiteral("geheim");
    auftrag.skript = QByteArrayLiteral("es_xset\r\n");
    const std::unique_ptr<hochladen::Vorgang> vorgang(helfer.hochladen(auftrag));
    return QCoreApplication::exec();
}

} // namespace

class TestHelferende : public QObject
{
    Q_OBJECT

private slots:
    void mitDemProgramm_data();
    void mitDemProgramm();
};

void TestHelferende::mitDemProgramm_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("Download") << QStringLiteral("download");
    QTest::newRow("Upload") << QStringLiteral("upload");
}

void TestHelferende::mitDemProgramm()
{
    QFETCH(QString, art);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pidDatei = ordner.filePath(QStringLiteral("helfer.pid"));
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(pidVariable), pidDatei);
    QProcess programm;
    programm.setProcessEnvironment(umgebung);
    programm.setProgram(QCoreApplication::applicationFilePath());
    programm.setArguments({QStringLiteral("--programm"), art});
    programm.start();
    QVERIFY(programm.waitForStarted());
    const auto programmWeg = qScopeGuard([&programm] {
        programm.kill();
        programm.waitForFinished();
    });

    QByteArray pid;
    const QDeadlineTimer frist(30000);
    while (pid.isEmpty() && !frist.hasExpired()) {
        QTest::qWait(50);
        QFile datei(pidDatei);
        if (datei.open(QIODevice::ReadOnly))
            pid = datei.readAll();
    }
    bool ok = false;
    const qint64 helfer = pid.toLongLong(&ok);
    QVERIFY2(ok && helfer > 0, pid.constData());
    const auto helferWeg = qScopeGuard([helfer] { prozess::beenden(helfer); });
    QVERIFY(prozess::laeuft(helfer));

    // Killed while the helper runs: nothing of the program's own code ends the helper.
    programm.kill();
    QVERIFY(programm.waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(!prozess::laeuft(helfer), 10000);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() == 3 && argumente.at(1) == QLatin1String("--programm"))
        return alsProgramm(argumente.at(2));
    if (qEnvironmentVariableIsSet(pidVariable))
        return alsHelfer();
    TestHelferende test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helferende.moc"
