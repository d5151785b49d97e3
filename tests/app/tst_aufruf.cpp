/*
 * Starts knuexeln-maker as a child process and checks what a caller sees of it: the exit code,
 * standard output and standard error. Each test goes through starten(), which takes the display
 * variables out of the environment and puts back those that a row names. The tests hold the
 * program to fixed exit codes: 0 for help and version, 2 for a wrong call, 1 when no display can
 * be used or the output cannot be written. Complaints about the call or the display are one line
 * on standard error.
 */
#include "buildsettings.h"
#include "programmlauf.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace
{

using programmlauf::Lauf;

// Runs knuexeln-maker as on a machine without any display, so that whatever needs one fails;
// zusatz, "NAME=value" each, is what the environment names all the same.
Lauf starten(const QStringList &argumente, const QString &ausgabeDatei = QString(),
             const QStringList &zusatz = {})
{
    // KNUEXELN_MAKER has to be defined by the build as a string literal, the program to start.
    programmlauf::Aufruf maker(QStringLiteral(KNUEXELN_MAKER), argumente);
    // Removed before zusatz is added: in the other order a row's own QT_QPA_PLATFORM=xcb would be
    // lost again.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        maker.umgebung.remove(QLatin1String(name));
    // Splits at the first "=" alone, so a value may contain more of them: "A=b=c" sets A to "b=c".
    for (const QString &eintrag : zusatz)
        maker.umgebung.insert(eintrag.section(u'=', 0, 0), eintrag.section(u'=', 1));
    maker.ausgabedatei = ausgabeDatei;
    return programmlauf::starten(maker);
}

// True for one line with its break, as "a\n"; false for empty text, for "a" without a break and
// for "a\n\n".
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
    void dateiOhneAnzeige();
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
    // No display is named here, so exit code 0 shows that the help is answered before the program
    // needs one.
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
    // Compared as a whole, so extra text before or after the version fails too.
    QCOMPARE(lauf.aus, "knuexeln-maker " + buildsettings::programVersion().toUtf8() + '\n');
    QVERIFY(lauf.fehler.isEmpty());
}

void TestAufruf::falscherAufruf_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("genannt");
    QTest::newRow("unbekannte Option")
        << QStringList{QStringLiteral("--hilfe")} << QStringLiteral("--hilfe");
    QTest::newRow("Datei mit Option")
        << QStringList{QStringLiteral("mein.wbu"), QStringLiteral("--laden")}
        << QStringLiteral("--laden");
    // QApplication would take -platform and its value out of the arguments for itself; the program
    // has to refuse it like an unknown option of its own.
    QTest::newRow("Qt-Option") << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")}
                               << QStringLiteral("-platform");
    // Help with something added is a wrong call, and the message names the addition, not --help.
    QTest::newRow("Hilfe mit Zugabe")
        << QStringList{QStringLiteral("--help"), QStringLiteral("mein.wbu")}
        << QStringLiteral("mein.wbu");
    QTest::newRow("Hilfe und Version")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--version")}
        << QStringLiteral("--version");
    // The message is searched for the pair of quotes with nothing between them, because a search
    // for the empty argument itself would succeed in whatever text came.
    QTest::newRow("leeres Argument") << QStringList{QString()} << QStringLiteral("„“");
}

void TestAufruf::falscherAufruf()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, genannt);
    const Lauf lauf = starten(argumente);
    // 2 keeps a wrong call apart from 1, the code for a run that failed.
    QCOMPARE(lauf.code, 2);
    QVERIFY(lauf.aus.isEmpty());
    QVERIFY2(eineZeile(lauf.fehler), lauf.fehler.constData());
    QVERIFY2(QString::fromUtf8(lauf.fehler).contains(genannt), lauf.fehler.constData());
    QVERIFY(lauf.fehler.startsWith("knuexeln-maker: "));
}

void TestAufruf::ohneAnzeige_data()
{
    QTest::addColumn<QStringList>("umgebung");
    QTest::addColumn<QString>("genannt");
    // A Wayland client looks for its socket by name in XDG_RUNTIME_DIR. With an existing folder
    // there, it is the socket that is missing, not the folder.
    const QString laufzeit = QStringLiteral("XDG_RUNTIME_DIR=") + QDir::tempPath();
    QTest::newRow("nichts") << QStringList() << QStringLiteral("weder DISPLAY");
    // A session may name its platform while no server runs.
    QTest::newRow("xcb") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")}
                         << QStringLiteral("weder DISPLAY");
    // Qt tries the platforms of such a list in turn; the message stays the same as with none
    // named.
    QTest::newRow("wayland;xcb") << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland;xcb")}
                                 << QStringLiteral("weder DISPLAY");
    // A display named that does not answer, as after its server ended.
    QTest::newRow("X antwortet nicht")
        << QStringList{QStringLiteral("DISPLAY=:987")} << QStringLiteral("DISPLAY=:987");
    QTest::newRow("Wayland antwortet nicht")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=knuexeln-kein-wayland"), laufzeit}
        << QStringLiteral("WAYLAND_DISPLAY=knuexeln-kein-wayland");
    // With both named and neither answering, the row asks that the message name the X display.
    QTest::newRow("keins von beiden")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=knuexeln-kein-wayland"), laufzeit,
                       QStringLiteral("DISPLAY=:987")}
        << QStringLiteral("DISPLAY=:987");
    QTest::newRow("xcb genannt, X antwortet nicht")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:987")}
        << QStringLiteral("DISPLAY=:987");
}

// Without a display it can use the program says so in one German line and fails, instead of
// Qt's abort.
void TestAufruf::ohneAnzeige()
{
#ifdef Q_OS_WIN
    QSKIP("Windows always has its desktop.");
#endif
    QFETCH(QStringList, umgebung);
    QFETCH(QString, genannt);
    // Called without arguments, the program is on its way to its window and meets the missing
    // display there.
    const Lauf lauf = starten({}, QString(), umgebung);
    QCOMPARE(lauf.code, 1);
    QVERIFY(lauf.aus.isEmpty());
    QVERIFY2(eineZeile(lauf.fehler), lauf.fehler.constData());
    QVERIFY2(lauf.fehler.startsWith("knuexeln-maker: "), lauf.fehler.constData());
    QVERIFY2(lauf.fehler.contains("Anzeige"), lauf.fehler.constData());
    QVERIFY2(QString::fromUtf8(lauf.fehler).contains(genannt), lauf.fehler.constData());
}

// A backup to load is taken; without a display the program fails as without it.
void TestAufruf::dateiOhneAnzeige()
{
#ifdef Q_OS_WIN
    QSKIP("Windows always has its desktop.");
#endif
    const Lauf lauf = starten({QStringLiteral("mein.wbu")});
    QCOMPARE(lauf.code, 1);
    QVERIFY2(eineZeile(lauf.fehler), lauf.fehler.constData());
    // The test never creates mein.wbu, yet the complaint must be about the display, as in the row
    // "nichts".
    QVERIFY2(lauf.fehler.contains("weder DISPLAY"), lauf.fehler.constData());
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
    // Writing to /dev/full fails as on a full disk, but not every system has that device.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QCOMPARE(starten({argument}, QStringLiteral("/dev/full")).code, 1);
}

// Without a GUI application the test itself runs on a machine that has no display.
QTEST_GUILESS_MAIN(TestAufruf)
#include "tst_aufruf.moc"
