#include "oberflaeche/helfer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <unistd.h>

namespace
{

// A helper that notes its process id and hangs, as against a server that never answers.
QString haengenderHelfer(const QTemporaryDir &ordner)
{
    const QString pfad = ordner.filePath(QStringLiteral("helfer"));
    QFile skript(pfad);
    if (!skript.open(QIODevice::WriteOnly))
        return QString();
    skript.write(QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nexec sleep 60\n")
                     .arg(ordner.filePath(QStringLiteral("pids")))
                     .toUtf8());
    skript.close();
    skript.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pfad;
}

QList<pid_t> gestartet(const QTemporaryDir &ordner)
{
    QFile datei(ordner.filePath(QStringLiteral("pids")));
    QList<pid_t> pids;
    if (!datei.open(QIODevice::ReadOnly))
        return pids;
    for (const QByteArray &zeile : datei.readAll().split('\n')) {
        if (!zeile.isEmpty())
            pids << zeile.toInt();
    }
    return pids;
}

bool laeuft(pid_t pid)
{
    // A zombie has no maps left: the helper is gone even before its parent reaps it.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return ::kill(pid, 0) == 0 && maps.open(QIODevice::ReadOnly) && !maps.readAll().isEmpty();
}

// As a child process, the way the program runs a check: starts a download with the helper from
// its event loop and, while the helper runs, quits or is killed as "art" says.
int kind(const QString &art, const QString &programm)
{
    EchteHelfer helfer(programm);
    QTimer::singleShot(0, [&helfer] {
        helfer.herunterladen(QUrl(QStringLiteral("https://127.0.0.1:9/x")),
                             QStringLiteral("/dev/null"), [](bool) {});
    });
    QTimer::singleShot(300, [art] {
        if (art == QLatin1String("getoetet"))
            ::raise(SIGKILL);
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace

// The download helper: one at a time, and none outlives the program.
class TestDownloadHelfer : public QObject
{
    Q_OBJECT

private slots:
    void keinZweiterWaehrendEinerLaeuft();
    void abbrechenEndetHelfer();
    void endetMitDemProgramm_data();
    void endetMitDemProgramm();
};

void TestDownloadHelfer::keinZweiterWaehrendEinerLaeuft()
{
    QTemporaryDir ordner;
    EchteHelfer helfer(haengenderHelfer(ordner));
    std::optional<bool> erster;
    helfer.herunterladen(QUrl(QStringLiteral("https://127.0.0.1:9/x")),
                         ordner.filePath(QStringLiteral("x")),
                         [&](bool geladen) { erster = geladen; });
    QTRY_COMPARE(gestartet(ordner).size(), 1);
    // The second fails at once and starts nothing.
    std::optional<bool> zweiter;
    helfer.herunterladen(QUrl(QStringLiteral("https://127.0.0.1:9/y")),
                         ordner.filePath(QStringLiteral("y")),
                         [&](bool geladen) { zweiter = geladen; });
    QCOMPARE(zweiter, std::optional<bool>(false));
    // Ended from outside, the first counts as failed.
    for (const pid_t pid : gestartet(ordner))
        ::kill(pid, SIGTERM);
    QTRY_COMPARE(erster, std::optional<bool>(false));
    QCOMPARE(gestartet(ordner).size(), 1);
}

void TestDownloadHelfer::abbrechenEndetHelfer()
{
    QTemporaryDir ordner;
    EchteHelfer helfer(haengenderHelfer(ordner));
    bool gemeldet = false;
    helfer.herunterladen(QUrl(QStringLiteral("https://127.0.0.1:9/x")),
                         ordner.filePath(QStringLiteral("x")), [&](bool) { gemeldet = true; });
    QTRY_COMPARE(gestartet(ordner).size(), 1);
    helfer.herunterladenAbbrechen();
    QVERIFY(!laeuft(gestartet(ordner).first()));
    QTest::qWait(100);
    QVERIFY(!gemeldet);
    // The next one may start.
    std::optional<bool> naechster;
    helfer.herunterladen(QUrl(QStringLiteral("https://127.0.0.1:9/y")),
                         ordner.filePath(QStringLiteral("y")),
                         [&](bool geladen) { naechster = geladen; });
    QTRY_COMPARE(gestartet(ordner).size(), 2);
    helfer.herunterladenAbbrechen();
}

void TestDownloadHelfer::endetMitDemProgramm_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("beendet") << QStringLiteral("beendet");
    QTest::newRow("getötet") << QStringLiteral("getoetet");
}

void TestDownloadHelfer::endetMitDemProgramm()
{
    QFETCH(QString, art);
    QTemporaryDir ordner;
    const QString helfer = haengenderHelfer(ordner);
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("KNUEXELN_TEST_KIND"), art);
    umgebung.insert(QStringLiteral("KNUEXELN_TEST_HELFER"), helfer);
    programm.setProcessEnvironment(umgebung);
    programm.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(programm.waitForFinished(10000));
    const QList<pid_t> pids = gestartet(ordner);
    QCOMPARE(pids.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!laeuft(pids.first()), 2000);
    // Ended on purpose, not left to Qt's complaint about a process destroyed while it runs.
    const QByteArray fehler = programm.readAllStandardError();
    QVERIFY2(!fehler.contains("Destroyed while process"), fehler.constData());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString art = qEnvironmentVariable("KNUEXELN_TEST_KIND");
    if (!art.isEmpty())
        return kind(art, qEnvironmentVariable("KNUEXELN_TEST_HELFER"));
    TestDownloadHelfer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_downloadhelfer.moc"
