#include "abgebrochen.h"
#include "kern/sicherspeichern.h"
#include "testdateien.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QString name = QStringLiteral("es_knuexeln.txt");
// Longer than the new content, so that a write in place must also cut the rest off.
const QByteArray alt = QByteArrayLiteral("alter Inhalt, viel laenger als der neue\r\n");
const QByteArray neu = QByteArrayLiteral("neu\r\n");

// A folder whose rights are given back at the end, so that it can be removed.
struct Ordner {
    QTemporaryDir tmp;
    QFile::Permissions rechte = QFile::permissions(tmp.path());

    QString pfad(const QString &datei) const { return tmp.filePath(datei); }
    ~Ordner() { QFile::setPermissions(tmp.path(), rechte); }
};

const QFile::Permissions lesen = QFile::ReadOwner | QFile::ReadUser;
const QFile::Permissions nurLesen = lesen | QFile::ExeOwner | QFile::ExeUser;

// XDG_STATE_HOME on a folder of its own while the test runs: the copies of the old content that
// saves in place keep go there.
struct Zustandsordner {
    QTemporaryDir tmp;
    QByteArray vorher = qgetenv("XDG_STATE_HOME");
    bool gesetzt = qEnvironmentVariableIsSet("XDG_STATE_HOME");

    Zustandsordner() { qputenv("XDG_STATE_HOME", QFile::encodeName(tmp.path())); }
    ~Zustandsordner()
    {
        if (gesetzt)
            qputenv("XDG_STATE_HOME", vorher);
        else
            qunsetenv("XDG_STATE_HOME");
    }
    QString sicherungen() const { return tmp.filePath(QStringLiteral("knuexeln-maker")); }
    // Where the copy of the file at pfad lies, its folder made as the save makes it.
    QString sicherung(const QString &pfad) const
    {
        struct stat st {
        };
        if (::stat(QFile::encodeName(pfad).constData(), &st) != 0 ||
            !QDir().mkpath(sicherungen()) ||
            !QFile::setPermissions(sicherungen(),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return QString();
        return sicherungen() + QStringLiteral("/%1-%2.alt")
                                   .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                                   .arg(static_cast<qulonglong>(st.st_ino), 0, 16);
    }
};

} // namespace

class TestSicherSpeichern : public QObject
{
    Q_OBJECT

private slots:
    void ersetztNurFertigeDatei();
    void gesperrterOrdner_data();
    void gesperrterOrdner();
    void keineGewoehnlicheDatei();
    void eigenerVerweis();
    void rechteBleiben_data();
    void rechteBleiben();
    void zweiSchritte();
    void alteTempDateien();
    void abgebrochenAnOrtUndStelle_data();
    void abgebrochenAnOrtUndStelle();
    void ursacheDeutsch_data();
    void ursacheDeutsch();
};

void TestSicherSpeichern::ersetztNurFertigeDatei()
{
    // Where the folder takes new files, the file is replaced as a whole: a second name for the
    // old file (a hard link) still shows the old content afterwards.
    Ordner o;
    QVERIFY(o.tmp.isValid());
    QVERIFY(testdateien::schreiben(o.pfad(name), alt));
    QCOMPARE(::link(QFile::encodeName(o.pfad(name)).constData(),
                    QFile::encodeName(o.pfad(QStringLiteral("verweis"))).constData()),
             0);

    const auto r = sicher::speichern(o.pfad(name), neu);
    QVERIFY2(r.ok(), qPrintable(r.fehler()));
    QCOMPARE(testdateien::lesen(o.pfad(name)), neu);
    QCOMPARE(testdateien::lesen(o.pfad(QStringLiteral("verweis"))), alt);
    QCOMPARE(QDir(o.tmp.path()).entryList(QDir::Files).size(), 2);
}

void TestSicherSpeichern::gesperrterOrdner_data()
{
    QTest::addColumn<bool>("vorhanden");
    QTest::addColumn<bool>("beschreibbar");
    QTest::addColumn<bool>("gelingt");
    QTest::addColumn<QString>("hindernis");
    QTest::addColumn<QString>("text");

    // The file may be written: it is written in place.
    QTest::newRow("beschreibbare Datei") << true << true << true << QString() << QString();
    // Nothing else is allowed there: refused, the old file untouched.
    QTest::newRow("schreibgeschützte Datei")
        << true << false << false << QString() << QStringLiteral("schreibgeschützt");
    QTest::newRow("keine Datei") << false << false << false << QString()
                                 << QStringLiteral("Zugriff verweigert.");
    // Another program holds the file: refused after a moment, not waited for without end.
    QTest::newRow("gesperrte Datei") << true << true << false << QStringLiteral("sperre")
                                     << QStringLiteral("von einem anderen Programm gesperrt");
    // A copy left from before, which no longer fits the file, is the user's: it stays.
    QTest::newRow("alte Sicherung liegt") << true << true << false << QStringLiteral("sicherung")
                                          << QStringLiteral("frühere Sicherung");
}

void TestSicherSpeichern::gesperrterOrdner()
{
    QFETCH(bool, vorhanden);
    QFETCH(bool, beschreibbar);
    QFETCH(bool, gelingt);
    QFETCH(QString, hindernis);
    QFETCH(QString, text);

    Ordner o;
    QVERIFY(o.tmp.isValid());
    const QString pfad = o.pfad(name);
    if (vorhanden) {
        QVERIFY(testdateien::schreiben(pfad, alt));
        QVERIFY(QFile::setPermissions(
            pfad, beschreibbar ? lesen | QFile::WriteOwner | QFile::WriteUser : lesen));
    }
    QVERIFY(QFile::setPermissions(o.tmp.path(), nurLesen));
    QFile probe(o.pfad(QStringLiteral("probe")));
    // The copy of the old content goes here, and is gone once the file is written.
    const Zustandsordner zustand;
    if (probe.open(QIODevice::WriteOnly))
        QSKIP("Folder permissions do not bind for this user (root); ohne_rechte.sh runs this "
              "again as nobody.");

    const QString sicherungen = zustand.sicherungen();
    const QByteArray liegenGeblieben = "keine Sicherung dieses Programms";
    QString sicherung;
    if (hindernis == QLatin1String("sicherung")) {
        sicherung = zustand.sicherung(pfad);
        QVERIFY(!sicherung.isEmpty());
        QVERIFY(testdateien::schreiben(sicherung, liegenGeblieben));
    }
    int sperre = -1;
    const auto sperreZu = qScopeGuard([&sperre] {
        if (sperre >= 0)
            ::close(sperre);
    });
    if (hindernis == QLatin1String("sperre")) {
        sperre = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(sperre >= 0);
        QCOMPARE(::flock(sperre, LOCK_EX), 0);
    }

    const auto r = sicher::speichern(pfad, neu);
    QCOMPARE(r.ok(), gelingt);
    // Each refusal names its reason.
    QCOMPARE(text.isEmpty(), gelingt);
    QCOMPARE(QFile::exists(pfad), vorhanden);
    if (vorhanden)
        QCOMPARE(testdateien::lesen(pfad), gelingt ? neu : alt);
    // No temporary file is left behind.
    QCOMPARE(QDir(o.tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), vorhanden ? 1 : 0);
    QCOMPARE(QDir(sicherungen).entryList(QDir::Files | QDir::Hidden).size(),
             sicherung.isEmpty() ? 0 : 1);
    if (!sicherung.isEmpty()) {
        QCOMPARE(testdateien::lesen(sicherung), liegenGeblieben);
        QVERIFY2(r.fehler().contains(sicherung), qPrintable(r.fehler()));
    }
    if (!text.isEmpty())
        QVERIFY2(r.fehler().contains(text), qPrintable(r.fehler()));
}

void TestSicherSpeichern::keineGewoehnlicheDatei()
{
    // A FIFO at the name stays a FIFO: nothing is written to it, nothing replaces it.
    Ordner o;
    QVERIFY(o.tmp.isValid());
    const QString pfad = o.pfad(name);
    QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    sicher::Ersetzung datei(pfad);
    const auto r = datei.schreiben(neu);
    QVERIFY(!r);
    QVERIFY2(r.fehler().contains(QStringLiteral("keine gewöhnliche Datei")),
             qPrintable(r.fehler()));
    QVERIFY(QFileInfo(pfad).isFile() == false);
    struct stat st {
    };
    QCOMPARE(::lstat(QFile::encodeName(pfad).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QCOMPARE(
        QDir(o.tmp.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
        1);
}

void TestSicherSpeichern::eigenerVerweis()
{
    // The user's own link is followed, also a dangling one: the target is written, the link
    // stays a link. (Links of others are tried in tests/faults, which can be another user.)
    Ordner o;
    QVERIFY(o.tmp.isValid());
    for (const bool vorhanden : {true, false}) {
        const QString ziel = o.pfad(vorhanden ? QStringLiteral("ziel") : QStringLiteral("neu"));
        if (vorhanden)
            QVERIFY(testdateien::schreiben(ziel, alt));
        const QString verweis = o.pfad(name);
        QFile::remove(verweis);
        QVERIFY(QFile::link(ziel, verweis));
        const auto r = sicher::speichern(verweis, neu);
        QVERIFY2(r.ok(), qPrintable(r.fehler()));
        QVERIFY(QFileInfo(verweis).isSymLink());
        QCOMPARE(testdateien::lesen(ziel), neu);
    }
}

void TestSicherSpeichern::rechteBleiben_data()
{
    QTest::addColumn<uint>("modus");
    QTest::newRow("0640") << 0640u;
    QTest::newRow("0600") << 0600u;
    // Set-id bits on a file of the user's own are the user's to keep.
    QTest::newRow("4755") << 04755u;
    QTest::newRow("2750") << 02750u;
}

void TestSicherSpeichern::rechteBleiben()
{
    QFETCH(uint, modus);
    Ordner o;
    QVERIFY(o.tmp.isValid());
    const QByteArray pfad = QFile::encodeName(o.pfad(name));
    QVERIFY(testdateien::schreiben(o.pfad(name), alt));
    QCOMPARE(::chmod(pfad.constData(), modus), 0);
    struct stat vorher {
    };
    QCOMPARE(::stat(pfad.constData(), &vorher), 0);

    const auto r = sicher::speichern(o.pfad(name), neu);
    QVERIFY2(r.ok(), qPrintable(r.fehler()));
    struct stat nachher {
    };
    QCOMPARE(::stat(pfad.constData(), &nachher), 0);
    QCOMPARE(testdateien::lesen(o.pfad(name)), neu);
    QCOMPARE(nachher.st_mode & 07777, vorher.st_mode & 07777);
    QCOMPARE(nachher.st_uid, vorher.st_uid);
    QCOMPARE(nachher.st_gid, vorher.st_gid);
}

void TestSicherSpeichern::zweiSchritte()
{
    // Written but not taken over: the old file stays, the new content leaves no trace.
    Ordner o;
    QVERIFY(o.tmp.isValid());
    QVERIFY(testdateien::schreiben(o.pfad(name), alt));
    {
        sicher::Ersetzung datei(o.pfad(name));
        QVERIFY(datei.schreiben(neu).ok());
        QCOMPARE(testdateien::lesen(o.pfad(name)), alt);
    }
    QCOMPARE(QDir(o.tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    sicher::Ersetzung datei(o.pfad(name));
    QVERIFY(datei.schreiben(neu).ok());
    QVERIFY(datei.uebernehmen().ok());
    QCOMPARE(testdateien::lesen(o.pfad(name)), neu);
    QCOMPARE(QDir(o.tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSicherSpeichern::alteTempDateien()
{
    // What a save cut off by a crash left is removed by the next save in the folder; a file a
    // running save holds, and files that are not ours by name, stay.
    Ordner o;
    QVERIFY(o.tmp.isValid());
    const QString liegen = QStringLiteral(".es_knuexeln.txt.knuexeln-neu-3f9zq0ab");
    const QString gehalten = QStringLiteral(".k.wbu.knuexeln-neu-7hx2kk01");
    // The user's own files that only look alike: no target name, another mark, another suffix.
    const QStringList fremde{QStringLiteral(".es_knuexeln.txt.knuexeln-neu-KURZ"),
                             QStringLiteral(".es_knuexeln.txt.knuexeln-neu-3f9zQ0ab"),
                             QStringLiteral(".es_knuexeln.txt.knuexeln-neu-3f9zq0abc"),
                             QStringLiteral("notizen.knuexeln-neu-3f9zq0ab"),
                             QStringLiteral(".es_knuexeln.txt.3f9zq0ab"),
                             QStringLiteral(".es_knuexeln.txt.knuexeln-3f9zq0ab"),
                             QStringLiteral(".knuexeln-settings"),
                             QStringLiteral(".knuexeln-neu-3f9zq0ab"),
                             QStringLiteral("..knuexeln-neu-3f9zq0ab")};
    for (const QString &datei : QStringList{liegen, gehalten} + fremde)
        QVERIFY(testdateien::schreiben(o.pfad(datei), alt));
    // A name of ours that is a second name of another file: neither name is the save's to take.
    const QString verlinkt = QStringLiteral(".es_knuexeln.txt.knuexeln-neu-h4rdl1nk");
    QVERIFY(testdateien::schreiben(o.pfad(QStringLiteral("anderes")), alt));
    QCOMPARE(::link(QFile::encodeName(o.pfad(QStringLiteral("anderes"))).constData(),
                    QFile::encodeName(o.pfad(verlinkt)).constData()),
             0);
    const int fd = ::open(QFile::encodeName(o.pfad(gehalten)).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);

    const auto r = sicher::speichern(o.pfad(name), neu);
    ::close(fd);
    QVERIFY2(r.ok(), qPrintable(r.fehler()));
    QVERIFY(!QFile::exists(o.pfad(liegen)));
    QVERIFY(QFile::exists(o.pfad(gehalten)));
    for (const QString &datei : fremde)
        QVERIFY2(QFile::exists(o.pfad(datei)), qPrintable(datei));
    QCOMPARE(testdateien::lesen(o.pfad(verlinkt)), alt);
    QCOMPARE(testdateien::lesen(o.pfad(QStringLiteral("anderes"))), alt);
    QCOMPARE(testdateien::lesen(o.pfad(name)), neu);
}

void TestSicherSpeichern::abgebrochenAnOrtUndStelle_data()
{
    abgebrochen::zeilen(alt, neu);
}

void TestSicherSpeichern::abgebrochenAnOrtUndStelle()
{
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QFETCH(QByteArray, liegt);
    QFETCH(QByteArray, gelesen);
    QFETCH(bool, kopieBleibt);
    Ordner o;
    QVERIFY(o.tmp.isValid());
    const QString pfad = o.pfad(name);
    QVERIFY(testdateien::schreiben(pfad, liegt));
    const Zustandsordner zustand;
    const QString kopie = zustand.sicherung(pfad);
    QVERIFY(!kopie.isEmpty());
    QVERIFY(testdateien::schreiben(
        kopie, "knuexeln-maker sicherung 1\n" + QByteArray::number(vorher.size()) + ' ' +
                   QByteArray::number(nachher.size()) + '\n' + vorher + nachher));

    const auto r = sicher::lesen(pfad, 1024, QStringLiteral("zu groß"));
    if (!r)
        QFAIL(qPrintable(r.fehler()));
    QCOMPARE(*r, gelesen);
    QCOMPARE(testdateien::lesen(pfad), gelesen);
    QCOMPARE(QFile::exists(kopie), kopieBleibt);
}

void TestSicherSpeichern::ursacheDeutsch_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ordner fehlt") << QStringLiteral("fehlt/es_knuexeln.txt") << ENOENT
                                  << QStringLiteral("existiert nicht");
    QTest::newRow("Datei statt Ordner")
        << QStringLiteral("datei/es_knuexeln.txt") << ENOTDIR << QStringLiteral("kein Ordner");
    QTest::newRow("Name zu lang") << QString(300, QLatin1Char('n')) << ENAMETOOLONG
                                  << QStringLiteral("zu lang");
    QTest::newRow("Datei mit Schrägstrich")
        << QStringLiteral("datei/") << ENOTDIR << QStringLiteral("endet mit \"/\"");
    QTest::newRow("Verweis auf sich")
        << QStringLiteral("schleife") << ELOOP << QStringLiteral("symbolische Verweise");
}

void TestSicherSpeichern::ursacheDeutsch()
{
    QFETCH(QString, pfad);
    QFETCH(int, fehler);
    QFETCH(QString, text);
    Ordner o;
    QVERIFY(o.tmp.isValid());
    QVERIFY(testdateien::schreiben(o.pfad(QStringLiteral("datei")), alt));
    QVERIFY(QFile::link(QStringLiteral("schleife"), o.pfad(QStringLiteral("schleife"))));
    const auto r = sicher::speichern(o.pfad(pfad), neu);
    QVERIFY(!r);
    QVERIFY2(r.fehler().contains(text), qPrintable(r.fehler()));
    QVERIFY2(!r.fehler().contains(QString::fromLocal8Bit(std::strerror(fehler))),
             qPrintable(r.fehler()));
}

QTEST_APPLESS_MAIN(TestSicherSpeichern)
#include "tst_sicherspeichern_linux.moc"
