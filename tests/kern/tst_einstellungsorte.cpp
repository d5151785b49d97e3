// Where the window and the cli keep the user's files between runs.
#include "kern/einstellungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

class TestEinstellungsorte : public QObject
{
    Q_OBJECT

private slots:
    void fuerFensterUndCliDieselben();
    void imOrdnerDesSystems();
};

void TestEinstellungsorte::fuerFensterUndCliDieselben()
{
    // The two paths built under this application name serve as the reference. The names are then
    // changed and both functions are asked again, so a path that followed the application or
    // organisation name would differ.
    QCoreApplication::setApplicationName(QStringLiteral("knuexeln-maker"));
    const QString konfiguration = einstellungsdatei(QStringLiteral("hochladen.conf"));
    const QString daten = datendatei(QStringLiteral("vertraute-server"));
    QCoreApplication::setApplicationName(QStringLiteral("knuexeln-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("Beispiel"));
    QCOMPARE(einstellungsdatei(QStringLiteral("hochladen.conf")), konfiguration);
    QCOMPARE(datendatei(QStringLiteral("vertraute-server")), daten);
    // The names are process-wide and Qt Test runs the slots in declaration order, so the
    // organisation is emptied again here. The application name stays knuexeln-cli, yet the next
    // slot expects a folder called knuexeln-maker.
    QCoreApplication::setOrganizationName(QString());
}

void TestEinstellungsorte::imOrdnerDesSystems()
{
#ifdef Q_OS_WIN
    // %APPDATA%, the profile's roaming folder.
    const QString wurzel = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    // With an empty root the expected path would shrink to /knuexeln-maker/hochladen.conf, so the
    // test stops here first.
    QVERIFY(!wurzel.isEmpty());
    QCOMPARE(einstellungsdatei(QStringLiteral("hochladen.conf")),
             wurzel + QStringLiteral("/knuexeln-maker/hochladen.conf"));
    QCOMPARE(datendatei(QStringLiteral("vertraute-server")),
             wurzel + QStringLiteral("/knuexeln-maker/vertraute-server"));
#else
    // The XDG folders, as the desktop names them.
    qputenv("XDG_CONFIG_HOME", "/tmp/knuexeln-konfiguration");
    // Configuration and data get different roots, so a function that looked in the other one's
    // folder would fail its comparison.
    qputenv("XDG_DATA_HOME", "/tmp/knuexeln-daten");
    QCOMPARE(einstellungsdatei(QStringLiteral("hochladen.conf")),
             QStringLiteral("/tmp/knuexeln-konfiguration/knuexeln-maker/hochladen.conf"));
    QCOMPARE(datendatei(QStringLiteral("vertraute-server")),
             QStringLiteral("/tmp/knuexeln-daten/knuexeln-maker/vertraute-server"));
#endif
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestEinstellungsorte test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_einstellungsorte.moc"
