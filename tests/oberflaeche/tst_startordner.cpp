/*
 * Builds a throwaway home folder per row, points HOME at it, asks the program's startordner()
 * where a picker would open, and compares the answer with the expected folder. A row gives the
 * folders to create, the text of the user-dirs file and the expected name. HOME is process-wide
 * state, changed only around that one call.
 */
#include "oberflaeche/plattform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where the folder and file pickers open: the desktop folder, else the home folder, never the
// program's working directory.
class TestStartordner : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startordner_data();
    void startordner();
};

void TestStartordner::init()
{
    // With this variable set, the user-dirs file would be sought there and not in .config below
    // the row's HOME.
    qunsetenv("XDG_CONFIG_HOME");
}

void TestStartordner::startordner_data()
{
    QTest::addColumn<QStringList>("ordner");
    QTest::addColumn<QByteArray>("benutzerordner");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Desktop") << QStringList{QStringLiteral("Desktop")} << QByteArray()
                             << QStringLiteral("Desktop");
    QTest::newRow("ohne Desktop") << QStringList() << QByteArray() << QString();
    // A German desktop names its folder in the user-dirs file.
    QTest::newRow("Schreibtisch") << QStringList{QStringLiteral("Desktop"),
                                                 QStringLiteral("Schreibtisch")}
                                  << QByteArrayLiteral("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n")
                                  << QStringLiteral("Schreibtisch");
    // Neither the named folder nor Desktop exists here, so the home folder is left.
    QTest::newRow("genannt, aber nicht da")
        << QStringList() << QByteArrayLiteral("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n")
        << QString();
}

void TestStartordner::startordner()
{
    QFETCH(QStringList, ordner);
    QFETCH(QByteArray, benutzerordner);
    QFETCH(QString, erwartet);
    QTemporaryDir heim;
    QVERIFY(heim.isValid());
    for (const QString &name : ordner)
        QVERIFY(QDir(heim.path()).mkpath(name));
    if (!benutzerordner.isEmpty()) {
        QVERIFY(QDir(heim.path()).mkpath(QStringLiteral(".config")));
        QFile datei(heim.filePath(QStringLiteral(".config/user-dirs.dirs")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QVERIFY(datei.write(benutzerordner) == benutzerordner.size());
    }
    // HOME is put back before the first comparison, since a failing check returns at once and
    // would leave it changed for later rows.
    const QByteArray alt = qgetenv("HOME");
    qputenv("HOME", heim.path().toLocal8Bit());
    // The leading :: picks the free function; without it the name means this test slot.
    const QString start = ::startordner();
    qputenv("HOME", alt);
    // An empty erwartet stands for the home folder itself.
    const QString soll = erwartet.isEmpty() ? heim.path() : heim.filePath(erwartet);
    QCOMPARE(QDir::cleanPath(start), QDir::cleanPath(soll));
    QVERIFY(QDir::cleanPath(start) != QDir::cleanPath(QDir::currentPath()));
}

QTEST_MAIN(TestStartordner)
#include "tst_startordner.moc"
