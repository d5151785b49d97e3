#include "generator/skripterstellen.h"
#include "settings/einstellungen.h"
#include "testdateien.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using testdateien::lesen;
using testdateien::schreiben;

struct Lauf {
    int code = -1;
    QByteArray aus;
    QByteArray fehler;
};

Lauf starten(const QStringList &argumente)
{
    QProcess cli;
    cli.start(QStringLiteral(KNUEXELN_CLI), argumente);
    Lauf lauf;
    if (!cli.waitForFinished(30000) || cli.exitStatus() != QProcess::NormalExit)
        return lauf;
    lauf.code = cli.exitCode();
    lauf.aus = cli.readAllStandardOutput();
    lauf.fehler = cli.readAllStandardError();
    return lauf;
}

QByteArray skriptFuer(const Einstellungen &e)
{
    return skriptdatei(skripterstellen(e)).value_or(QByteArray());
}

QByteArray einzug(int leerzeichen, const QByteArray &zeile)
{
    return QByteArray(leerzeichen, ' ') + zeile + "\r\n";
}

// Every name in a folder, to see that a failed run left nothing behind.
QStringList inhalt(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// Command ending in a one-byte "ü", no advert line, three options: slay, dud, Deagle.
const QByteArray eigenesBackup =
    QByteArrayLiteral("[Befehl]!w\xFC\r\n[WerbeRunden]-1\nunbekannt\r[Aktionen]007000001");

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startwerte();
    void mitBackup();
    void ordnerMitLaengererDatei();
    void backupSchreiben();
    void nichtSchreibbar_data();
    void nichtSchreibbar();
    void backupNichtLadbar_data();
    void backupNichtLadbar();
    void falscherAufruf_data();
    void falscherAufruf();
    void hilfe_data();
    void hilfe();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString pfad(const QString &name) const { return m_dir->filePath(name); }
};

void TestCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCli::startwerte()
{
    const Lauf lauf = starten({});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.aus, skriptFuer(Einstellungen::startwerte()));

    QVERIFY(lauf.aus.contains("\r\n es_setinfo wuerfelbefehl \"!kn\xC3\xBC"
                              "xeln\"\r\n es_xset werbungbei 7\r\n"));
    QVERIFY(lauf.aus.contains(einzug(56, "es_rand wuerfelwill 1 1")));
    QVERIFY(lauf.aus.contains("in \"0\") do\r\n"));
    QVERIFY(lauf.aus.contains(einzug(56, "if (server_var(wuerfelwill) == 1) do") + einzug(56, "{") +
                              einzug(70, "es_msg #multi #green server_var(playername) "
                                         "#lightgreen hat eine #greenNiete "
                                         "#lightgreengew\xC3\xBC"
                                         "rfelt!") +
                              einzug(56, "}") + "\r\n"));
    QVERIFY(!lauf.aus.contains("== 2) do"));
    // The file adds one line break after the text, whose last line has its own.
    QVERIFY(lauf.aus.endsWith("}\r\n\r\n"));
    QVERIFY(!lauf.aus.endsWith("\r\n\r\n\r\n"));
}

void TestCli::mitBackup()
{
    QVERIFY(schreiben(pfad(QStringLiteral("eigen.wbu")), eigenesBackup));
    const Lauf lauf = starten({pfad(QStringLiteral("eigen.wbu"))});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());

    Einstellungen erwartet = Einstellungen::startwerte();
    erwartet.Befehl = QStringLiteral("!w") + QChar(0x00C3) + QChar(0x00BC);
    erwartet.WerbeRunden = QStringLiteral("-1");
    erwartet.Aktionen = {7, 0, 1};
    QCOMPARE(lauf.aus, skriptFuer(erwartet));

    QVERIFY(lauf.aus.contains("\r\n es_setinfo wuerfelbefehl \"!w\xC3\xBC\"\r\n"
                              " es_xset werbungbei -1\r\n"));
    QVERIFY(lauf.aus.contains(einzug(56, "es_rand wuerfelwill 1 3")));
    QVERIFY(lauf.aus.contains("in \"0[3]\") do\r\n"));
    QVERIFY(lauf.aus.contains(einzug(56, "if (server_var(wuerfelwill) == 1) do") + einzug(56, "{") +
                              einzug(70, "es_sexec event_var(userid) kill")));
    QVERIFY(lauf.aus.contains(einzug(70, "es_give event_var(userid) weapon_deagle")));
}

void TestCli::ordnerMitLaengererDatei()
{
    const QString ziel = pfad(skriptdateiname());
    QVERIFY(schreiben(ziel, QByteArray(200000, 'x')));
    const Lauf lauf = starten({QStringLiteral("-o"), m_dir->path()});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.aus, QByteArray());
    QCOMPARE(lesen(ziel), skriptFuer(Einstellungen::startwerte()));
    QCOMPARE(inhalt(m_dir->path()), QStringList{skriptdateiname()});
}

void TestCli::backupSchreiben()
{
    // Over a longer file, which must be replaced as a whole.
    const QString ziel = pfad(QStringLiteral("neu.wbu"));
    QVERIFY(schreiben(ziel, QByteArray(5000, 'x')));
    Lauf lauf = starten({QStringLiteral("--write-backup"), ziel});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lesen(ziel), testdateien::startwerteBackup());
    QCOMPARE(lauf.aus, skriptFuer(Einstellungen::startwerte()));

    // A loaded backup is saved with what loading made of it.
    QVERIFY(schreiben(pfad(QStringLiteral("eigen.wbu")), eigenesBackup));
    lauf = starten({QStringLiteral("--write-backup"), ziel, QStringLiteral("-o"), m_dir->path(),
                    pfad(QStringLiteral("eigen.wbu"))});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.aus, QByteArray());
    QCOMPARE(lesen(ziel), QByteArrayLiteral("[Befehl]!w\xC3\xBC\r\n"
                                            "[WerbeText]Gib !kn\xC3\xBC"
                                            "xeln ein, um einen W\xC3\xBC"
                                            "rfel rollen zu lassen!\r\n"
                                            "[WerbeRunden]-1\r\n"
                                            "[AnzeigeModus]1\r\n"
                                            "[Aktionen]007000001\r\n"));
    QVERIFY(lesen(pfad(skriptdateiname())).contains("es_rand wuerfelwill 1 3\r\n"));
}

void TestCli::nichtSchreibbar_data()
{
    // Names inside the run's folder; "datei" is a regular file, "fehlt" does not exist.
    QTest::addColumn<QStringList>("argumente");

    QTest::newRow("-o auf eine Datei")
        << QStringList{QStringLiteral("-o"), QStringLiteral("datei")};
    QTest::newRow("-o in einen fehlenden Ordner")
        << QStringList{QStringLiteral("-o"), QStringLiteral("fehlt")};
    QTest::newRow("Backup in einen fehlenden Ordner")
        << QStringList{QStringLiteral("--write-backup"), QStringLiteral("fehlt/b.wbu")};
    QTest::newRow("Backup auf einen Ordner")
        << QStringList{QStringLiteral("--write-backup"), QStringLiteral("alt")};
    // One target fails: the other, writable one keeps its old content too.
    QTest::newRow("Skript gut, Backup nicht")
        << QStringList{QStringLiteral("-o"), QStringLiteral("alt"),
                       QStringLiteral("--write-backup"), QStringLiteral("fehlt/b.wbu")};
    QTest::newRow("Backup gut, Skript nicht")
        << QStringList{QStringLiteral("--write-backup"), QStringLiteral("alt/b.wbu"),
                       QStringLiteral("-o"), QStringLiteral("datei")};
}

void TestCli::nichtSchreibbar()
{
    QFETCH(QStringList, argumente);
    QVERIFY(schreiben(pfad(QStringLiteral("datei")), "nur eine Datei"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("alt")));
    QVERIFY(schreiben(pfad(QStringLiteral("alt/es_knuexeln.txt")), "altes Skript"));
    QVERIFY(schreiben(pfad(QStringLiteral("alt/b.wbu")), "altes Backup"));
    const QStringList vorher = inhalt(m_dir->path());

    for (QString &argument : argumente) {
        if (!argument.startsWith(QLatin1Char('-')))
            argument = pfad(argument);
    }
    const Lauf lauf = starten(argumente);
    QCOMPARE(lauf.code, 1);
    QVERIFY(!lauf.fehler.isEmpty());
    QCOMPARE(lauf.aus, QByteArray());
    QCOMPARE(lesen(pfad(QStringLiteral("datei"))), QByteArray("nur eine Datei"));
    QCOMPARE(lesen(pfad(QStringLiteral("alt/es_knuexeln.txt"))), QByteArray("altes Skript"));
    QCOMPARE(lesen(pfad(QStringLiteral("alt/b.wbu"))), QByteArray("altes Backup"));
    QCOMPARE(inhalt(m_dir->path()), vorher);
    QCOMPARE(inhalt(pfad(QStringLiteral("alt"))),
             (QStringList{QStringLiteral("b.wbu"), QStringLiteral("es_knuexeln.txt")}));
}

void TestCli::backupNichtLadbar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: the path is not a file

    QTest::newRow("fehlt") << QStringLiteral("fehlt.wbu") << QByteArray();
    QTest::newRow("Ordner") << QStringLiteral("ordner.wbu") << QByteArray();
    QTest::newRow("zu viele Optionen")
        << QStringLiteral("riesig.wbu")
        << QByteArray("[Befehl]x\r\n[Aktionen]" + QByteArray(3 * 32769, '0') + "\r\n");
}

void TestCli::backupNichtLadbar()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    if (name == QLatin1String("ordner.wbu"))
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    else if (!bytes.isNull())
        QVERIFY(schreiben(pfad(name), bytes));
    const QStringList vorher = inhalt(m_dir->path());

    const Lauf lauf =
        starten({QStringLiteral("-o"), m_dir->path(), QStringLiteral("--write-backup"),
                 pfad(QStringLiteral("b.wbu")), pfad(name)});
    QCOMPARE(lauf.code, 1);
    QVERIFY(lauf.fehler.contains(pfad(name).toUtf8()) || name == QLatin1String("riesig.wbu"));
    QVERIFY(!lauf.fehler.isEmpty());
    QCOMPARE(lauf.aus, QByteArray());
    QCOMPARE(inhalt(m_dir->path()), vorher);

    // Without -o nothing reaches standard output either.
    const Lauf ohneZiel = starten({pfad(name)});
    QCOMPARE(ohneZiel.code, 1);
    QCOMPARE(ohneZiel.aus, QByteArray());
}

void TestCli::falscherAufruf_data()
{
    QTest::addColumn<QStringList>("argumente");

    QTest::newRow("unbekannte Option") << QStringList{QStringLiteral("--bogus")};
    QTest::newRow("-o ohne Wert") << QStringList{QStringLiteral("-o")};
    QTest::newRow("--write-backup ohne Wert") << QStringList{QStringLiteral("--write-backup")};
    QTest::newRow("-o zweimal") << QStringList{QStringLiteral("-o"), QStringLiteral("a"),
                                               QStringLiteral("-o"), QStringLiteral("b")};
    QTest::newRow("zwei Backups") << QStringList{QStringLiteral("a.wbu"), QStringLiteral("b.wbu")};
}

void TestCli::falscherAufruf()
{
    QFETCH(QStringList, argumente);
    const Lauf lauf = starten(argumente);
    QCOMPARE(lauf.code, 2);
    QVERIFY(!lauf.fehler.isEmpty());
    QCOMPARE(lauf.aus, QByteArray());
}

void TestCli::hilfe_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("-h") << QStringLiteral("-h");
    QTest::newRow("--help") << QStringLiteral("--help");
}

void TestCli::hilfe()
{
    QFETCH(QString, option);
    const Lauf lauf = starten({option});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    const QString text = QString::fromUtf8(lauf.aus);
    QVERIFY2(text.startsWith(QLatin1String("Aufruf: knuexeln-cli")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("-o ")));
    QVERIFY(text.contains(QLatin1String("--write-backup")));
    // German text, sent as UTF-8.
    QVERIFY(text.contains(QChar(0x00FC)));
    // Help only: no script follows it.
    QVERIFY(!lauf.aus.contains("es_setinfo"));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
