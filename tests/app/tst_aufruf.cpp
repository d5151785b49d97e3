#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace
{

struct Lauf {
    int code = -1;
    QByteArray aus;
    QByteArray fehler;
};

// Runs knuexeln-maker as on a machine without any display, so that whatever needs one fails;
// plattform, where given, is the Qt platform the environment names all the same.
Lauf starten(const QStringList &argumente, const QString &ausgabeDatei = QString(),
             const QString &plattform = QString())
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        umgebung.remove(QLatin1String(name));
    if (!plattform.isEmpty())
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), plattform);
    QProcess programm;
    programm.setProcessEnvironment(umgebung);
    if (!ausgabeDatei.isEmpty())
        programm.setStandardOutputFile(ausgabeDatei);
    programm.start(QStringLiteral(KNUEXELN_MAKER), argumente);
    Lauf lauf;
    if (!programm.waitForFinished(30000) || programm.exitStatus() != QProcess::NormalExit)
        return lauf;
    lauf.code = programm.exitCode();
    lauf.aus = programm.readAllStandardOutput();
    lauf.fehler = programm.readAllStandardError();
    return lauf;
}

bool eineZeile(const QByteArray &text)
{
    return text.endsWith('\n') && text.count('\n') == 1;
}

} // namespace

class TestAufruf : public QObject
{
    Q_OBJECT

private slots:
    void hilfeOhneAnzeige_data();
    void hilfeOhneAnzeige();
    void version_data();
    void version();
    void falscherAufruf_data();
    void falscherAufruf();
    void ohneAnzeige_data();
    void ohneAnzeige();
    void ausgabeAufVollesGeraet_data();
    void ausgabeAufVollesGeraet();
};

void TestAufruf::hilfeOhneAnzeige_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("lang") << QStringLiteral("--help");
    QTest::newRow("kurz") << QStringLiteral("-h");
}

void TestAufruf::hilfeOhneAnzeige()
{
    QFETCH(QString, argument);
    const Lauf lauf = starten({argument});
    QCOMPARE(lauf.code, 0);
    QVERIFY(lauf.fehler.isEmpty());
    const QString hilfe = QString::fromUtf8(lauf.aus);
    QVERIFY2(hilfe.startsWith(QStringLiteral("Aufruf: knuexeln-maker ")), qPrintable(hilfe));
    QVERIFY(hilfe.contains(QStringLiteral("--version")));
    QVERIFY(hilfe.contains(QStringLiteral("knuexeln-cli")));
}

void TestAufruf::version_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("lang") << QStringLiteral("--version");
    QTest::newRow("kurz") << QStringLiteral("-V");
}

void TestAufruf::version()
{
    QFETCH(QString, argument);
    const Lauf lauf = starten({argument});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.aus, QByteArray("knuexeln-maker 1.2\n"));
    QVERIFY(lauf.fehler.isEmpty());
}

void TestAufruf::falscherAufruf_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("genannt");
    QTest::newRow("unbekannte Option")
        << QStringList{QStringLiteral("--hilfe")} << QStringLiteral("--hilfe");
    QTest::newRow("Datei") << QStringList{QStringLiteral("mein.wbu")} << QStringLiteral("mein.wbu");
    QTest::newRow("Qt-Option") << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")}
                               << QStringLiteral("-platform");
    QTest::newRow("Hilfe mit Zugabe")
        << QStringList{QStringLiteral("--help"), QStringLiteral("mein.wbu")}
        << QStringLiteral("mein.wbu");
    QTest::newRow("Hilfe und Version")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--version")}
        << QStringLiteral("--version");
    QTest::newRow("leeres Argument") << QStringList{QString()} << QStringLiteral("„“");
}

void TestAufruf::falscherAufruf()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, genannt);
    const Lauf lauf = starten(argumente);
    QCOMPARE(lauf.code, 2);
    QVERIFY(lauf.aus.isEmpty());
    QVERIFY2(eineZeile(lauf.fehler), lauf.fehler.constData());
    QVERIFY2(QString::fromUtf8(lauf.fehler).contains(genannt), lauf.fehler.constData());
    QVERIFY(lauf.fehler.startsWith("knuexeln-maker: "));
}

void TestAufruf::ohneAnzeige_data()
{
    QTest::addColumn<QString>("plattform");
    QTest::newRow("nichts") << QString();
    // A session may name its platform while no server runs.
    QTest::newRow("xcb") << QStringLiteral("xcb");
    QTest::newRow("wayland;xcb") << QStringLiteral("wayland;xcb");
}

// Without any display the program says so in German and fails, instead of Qt's abort.
void TestAufruf::ohneAnzeige()
{
    QFETCH(QString, plattform);
    const Lauf lauf = starten({}, QString(), plattform);
    QCOMPARE(lauf.code, 1);
    QVERIFY(lauf.aus.isEmpty());
    QVERIFY2(eineZeile(lauf.fehler), lauf.fehler.constData());
    QVERIFY2(lauf.fehler.contains("Anzeige"), lauf.fehler.constData());
}

void TestAufruf::ausgabeAufVollesGeraet_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("Hilfe") << QStringLiteral("--help");
    QTest::newRow("Version") << QStringLiteral("--version");
}

void TestAufruf::ausgabeAufVollesGeraet()
{
    QFETCH(QString, argument);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QCOMPARE(starten({argument}, QStringLiteral("/dev/full")).code, 1);
}

QTEST_GUILESS_MAIN(TestAufruf)
#include "tst_aufruf.moc"
