// A file given to knuexeln-maker on its command line takes the drop zone's way.
#include "app/ablegen.h"
#include "app/aufruf.h"
#include "fakeplattform.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "testdateien.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString frage = QStringLiteral("Soll diese Backup Datei wirklich geladen werden?");
// Both values differ from what the window holds when nothing is loaded: "!wuerfel" against
// "!knÃ¼xeln", and 3 against 7. Either field therefore tells whether the file was read.
const QByteArray inhalt = QByteArrayLiteral("[Befehl]!wuerfel\r\n[WerbeRunden]3\r\n");

} // namespace

class TestAblegen : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row, but m_ordner is created once with the test object, so files written by
    // earlier rows are still there.
    void init()
    {
        QVERIFY(m_ordner.isValid());
        // The rows name their files without a folder, so the working directory, which counts for
        // the whole process, has to be this one.
        QDir::setCurrent(m_ordner.path());
    }
    void wieAbgelegt_data();
    void wieAbgelegt();
    void ausDemAufruf_data();
    void ausDemAufruf();

private:
    QTemporaryDir m_ordner;
};

void TestAblegen::wieAbgelegt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Dialoge::Antwort>("antwort");
    QTest::addColumn<QString>("befehl");
    QTest::newRow("Ja") << QStringLiteral("mein.wbu") << Dialoge::Antwort::Ja
                        << QStringLiteral("!wuerfel");
    // The command expected when nothing was loaded: the start value keeps the two UTF-8 bytes of
    // "ü" as two characters.
    QTest::newRow("Nein") << QStringLiteral("mein.wbu") << Dialoge::Antwort::Nein
                          << QStringLiteral("!knÃ¼xeln");
    // The first three letters' case does not count, as for a drop.
    QTest::newRow("Großbuchstaben")
        << QStringLiteral("MEIN.WBU") << Dialoge::Antwort::Ja << QStringLiteral("!wuerfel");
    // Anything else is no backup: the drop zone's error, nothing read.
    QTest::newRow("Skript") << QStringLiteral("es_knuexeln.txt") << Dialoge::Antwort::Ja
                            << QStringLiteral("!knÃ¼xeln");
}

void TestAblegen::wieAbgelegt()
{
    QFETCH(QString, name);
    QFETCH(Dialoge::Antwort, antwort);
    QFETCH(QString, befehl);
    // Given relative to the folder the program was started in.
    QVERIFY(testdateien::schreiben(m_ordner.filePath(name), inhalt));
    FakePlattform plattform;
    // The answer is set before the window exists, so it is in place whenever the question comes.
    plattform.antwortJaNein = antwort;
    Fensterwechsel fenster(plattform);
    fenster.hauptfenster().show();
    dateiAblegen(fenster.hauptfenster(), name);
    // Asked only once the program's event loop runs, with the window on screen.
    QVERIFY(plattform.meldungen.isEmpty());
    // Turns the event loop until the message has arrived, or fails after the timeout.
    QTRY_COMPARE(plattform.meldungen.size(), 1);

    const FakePlattform::Meldung &meldung = plattform.meldungen.first();
    QCOMPARE(meldung.owner.data(), &fenster.hauptfenster());
    // The comparison minds case: "es_knuexeln.txt" takes the error branch, "mein.wbu" and
    // "MEIN.WBU" the question branch.
    if (name.endsWith(QLatin1String("txt"))) {
        QCOMPARE(meldung.caption, QStringLiteral("Fehler:"));
        QVERIFY(meldung.text.startsWith(QStringLiteral("Diese Datei ist keine *.wbu* Datei")));
    } else {
        QCOMPARE(meldung.caption, QStringLiteral("Frage:"));
        QCOMPARE(meldung.symbol, Dialoge::Symbol::Frage);
        QVERIFY(meldung.text.startsWith(frage));
    }
    // Waits again, since a load may follow the message rather than come with it.
    QTRY_COMPARE(fenster.hauptfenster().einstellungen().Befehl, befehl);
    QCOMPARE(fenster.hauptfenster().einstellungen().WerbeRunden,
             befehl == QLatin1String("!wuerfel") ? QStringLiteral("3") : QStringLiteral("7"));
}

void TestAblegen::ausDemAufruf_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("datei");
    QTest::newRow("keine") << QStringList() << QString();
    QTest::newRow("eine") << QStringList{QStringLiteral("mein.wbu")} << QStringLiteral("mein.wbu");
    // Several dropped on the program: the first counts, as for the drop zone.
    QTest::newRow("drei") << QStringList{QStringLiteral("a.wbu"), QStringLiteral("b.wbu"),
                                         QStringLiteral("c.txt")}
                          << QStringLiteral("a.wbu");
    // "--" ends the options, so a name that begins with "-" is taken as the file.
    QTest::newRow("nach --") << QStringList{QStringLiteral("--"), QStringLiteral("-x.wbu")}
                             << QStringLiteral("-x.wbu");
}

void TestAblegen::ausDemAufruf()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, datei);
    const Aufruf aufruf = aufrufBearbeiten(argumente);
    QCOMPARE(aufruf.ende, std::nullopt);
    QCOMPARE(aufruf.datei, datei);
}

// Written out because the test shows real windows and so needs a QApplication, which must exist
// before them. The test object, and with it the temporary folder, lives until main() returns.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestAblegen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ablegen.moc"
