/*
 * Checks how the client turns a helper's output and exit status into messages, fetched scripts and
 * one final status. Each test hands the wanted output and status to laufen(), which packs them
 * into a request, lets the client run it and records the signals in a Verlauf until the client
 * reports its end or time runs out. The test then compares that record with the messages it
 * expects.
 */
#include "kern/hochladen.h"
#include "prozesse/helfervorgang.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <cstdio>

// The upload helper's client against a stand-in helper: this test run again, with the role in
// its environment, which the client passes on. The stand-in prints the request's script as its
// output and ends with the request's port less 1000 as its status.

namespace
{

// The client is given only a program and a request, so the role cannot travel as an argument.
const char rolle[] = "KNUEXELN_TEST_ROLLE";

// Reads the request from standard input. The codes 100 and 101 differ from the statuses the tests
// ask for, 0 and 4.
int alsHelfer()
{
    QFile eingabe;
    if (!eingabe.open(stdin, QIODevice::ReadOnly))
        return 100;
    const Ergebnis<hochladen::Auftrag> auftrag = hochladen::Auftrag::lesen(eingabe);
    if (!auftrag)
        return 101;
    std::fwrite(auftrag->skript.constData(), 1, size_t(auftrag->skript.size()), stdout);
    std::fflush(stdout);
    return auftrag->ziel.port - 1000;
}

// What the client signalled, in order. The status stays -1 if no end was reported, which no test
// expects.
struct Verlauf {
    QStringList meldungen;
    QByteArrayList geholt;
    int status = -1;
};

Verlauf laufen(const QString &programm, const QByteArray &ausgabe, int status,
               hochladen::Aufgabe aufgabe = hochladen::Aufgabe::Holen)
{
    hochladen::Auftrag auftrag;
    auftrag.aufgabe = aufgabe;
    auftrag.ziel.host = QStringLiteral("127.0.0.1");
    auftrag.ziel.port = 1000 + status;
    auftrag.ziel.benutzer = QStringLiteral("bodo");
    auftrag.skript = ausgabe;
    Verlauf v;
    // Set only around the constructor, so the client has to take the environment over in there.
    // Afterwards this process is without the role again.
    qputenv(rolle, "helfer");
    hochladen::Helfervorgang vorgang(programm, auftrag);
    qunsetenv(rolle);
    QEventLoop schleife;
    // Connected only after construction, so a signal sent from within the constructor would be
    // missed. The loop is the context object and is destroyed before the client, which cuts the
    // connections while v still exists.
    QObject::connect(&vorgang, &hochladen::Vorgang::gemeldet, &schleife,
                     [&v](const hochladen::Meldung &m) {
                         v.meldungen << QString::number(int(m.art)) + QLatin1Char(' ') + m.text;
                     });
    QObject::connect(&vorgang, &hochladen::Vorgang::geholt, &schleife,
                     [&v](const QByteArray &skript) { v.geholt << skript; });
    QObject::connect(&vorgang, &hochladen::Vorgang::beendet, &schleife, [&](int s) {
        v.status = s;
        schleife.quit();
    });
    // Keeps a client that never reports its end from hanging the test.
    QTimer::singleShot(20000, &schleife, &QEventLoop::quit);
    schleife.exec();
    return v;
}

// Builds an expected entry in the form that laufen() records, kind number first.
QString zeile(hochladen::Meldung::Art art, const QString &text)
{
    return QString::number(int(art)) + QLatin1Char(' ') + text;
}

} // namespace

class TestHelfervorgang : public QObject
{
    Q_OBJECT

private slots:
    void ausgabeGelesen_data();
    void ausgabeGelesen();
    void abgestuerztBeimHochladen();
    void helferFehlt();
};

void TestHelfervorgang::ausgabeGelesen_data()
{
    using Art = hochladen::Meldung::Art;
    QTest::addColumn<QByteArray>("ausgabe");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("meldungen");
    // One entry for each script signalled. "skript 5" announces five bytes, line break included,
    // and the next line follows them directly.
    QTest::addColumn<QByteArrayList>("geholt");
    // Differs from the helper's own status where the client overrules it: a helper that ends with
    // 0 but breaks the rules gives 1.
    QTest::addColumn<int>("gemeldeterStatus");
    const QString abgestuerzt = zeile(Art::Fehler, hochladen::helferAbgestuerzt());

    QTest::newRow("fertig") << QByteArray("schritt Verbinde.\nfertig Hochgeladen.\n") << 0
                            << QStringList{zeile(Art::Schritt, QStringLiteral("Verbinde.")),
                                           zeile(Art::Fertig, QStringLiteral("Hochgeladen."))}
                            << QByteArrayList() << 0;
    QTest::newRow("Fehler mit seinem Status")
        << QByteArray("fehler Kein Zugang.\n") << 4
        << QStringList{zeile(Art::Fehler, QStringLiteral("Kein Zugang."))} << QByteArrayList() << 4;
    // Ended without a last line, with status 0 all the same: the user learns it broke off.
    QTest::newRow("ohne letzte Zeile")
        << QByteArray("schritt Verbinde.\n") << 0
        << QStringList{zeile(Art::Schritt, QStringLiteral("Verbinde.")), abgestuerzt}
        << QByteArrayList() << 1;
    // Only the first last line counts.
    QTest::newRow("Zeilen nach der letzten")
        << QByteArray("fertig Eins.\nfehler Zwei.\n") << 0
        << QStringList{zeile(Art::Fertig, QStringLiteral("Eins."))} << QByteArrayList() << 0;
    // A fetched script, line breaks and all, before the last line.
    QTest::newRow("geholtes Skript") << QByteArray("skript 5\nab\ncdfertig Geholt.\n") << 0
                                     << QStringList{zeile(Art::Fertig, QStringLiteral("Geholt."))}
                                     << QByteArrayList{QByteArray("ab\ncd")} << 0;
    // An empty script is still signalled once, unlike no script at all.
    QTest::newRow("leeres Skript") << QByteArray("skript 0\nfertig Geholt.\n") << 0
                                   << QStringList{zeile(Art::Fertig, QStringLiteral("Geholt."))}
                                   << QByteArrayList{QByteArray()} << 0;
    // What no helper sends counts as a crash, whatever follows.
    QTest::newRow("Skript über der Grenze")
        << (QByteArray("skript ") + QByteArray::number(hochladen::hoechstGeholt + 1) +
            "\nfertig Geholt.\n")
        << 0 << QStringList{abgestuerzt} << QByteArrayList() << 1;
    // The first script is already delivered when the second one breaks the rules, so it stays in
    // the record, but "fertig" is no longer reported.
    QTest::newRow("zweites Skript")
        << QByteArray("skript 1\naskript 1\nbfertig Geholt.\n") << 0 << QStringList{abgestuerzt}
        << QByteArrayList{QByteArray("a")} << 1;
    // The final message went out as soon as it was read, so the crash can only be added after it,
    // and the status turns to 1.
    QTest::newRow("Skript nach der letzten Zeile")
        << QByteArray("fertig Geholt.\nskript 1\na") << 0
        << QStringList{zeile(Art::Fertig, QStringLiteral("Geholt.")), abgestuerzt}
        << QByteArrayList() << 1;
}

void TestHelfervorgang::ausgabeGelesen()
{
    QFETCH(QByteArray, ausgabe);
    QFETCH(int, status);
    QFETCH(QStringList, meldungen);
    QFETCH(QByteArrayList, geholt);
    QFETCH(int, gemeldeterStatus);
    const Verlauf v = laufen(QCoreApplication::applicationFilePath(), ausgabe, status);
    QCOMPARE(v.meldungen, meldungen);
    QCOMPARE(v.geholt, geholt);
    QCOMPARE(v.status, gemeldeterStatus);
}

// An upload that broke off says where the copies of the files it was replacing may lie.
void TestHelfervorgang::abgestuerztBeimHochladen()
{
    const Verlauf v = laufen(QCoreApplication::applicationFilePath(),
                             QByteArray("schritt Verbinde.\n"), 0, hochladen::Aufgabe::Hochladen);
    QCOMPARE(v.meldungen.size(), 2);
    // Compared by its beginning, since for an upload more text follows the crash message.
    QVERIFY2(v.meldungen.last().startsWith(
                 zeile(hochladen::Meldung::Art::Fehler, hochladen::helferAbgestuerzt())),
             qPrintable(v.meldungen.last()));
    QVERIFY2(v.meldungen.last().contains(QStringLiteral("als versteckte Kopie")),
             qPrintable(v.meldungen.last()));
    QCOMPARE(v.status, int(hochladen::Fehlgeschlagen));
}

// With no program to start, the client must still report one error and its end through signals, or
// the loop would run into the time limit.
void TestHelfervorgang::helferFehlt()
{
    const QString programm = QStringLiteral("/nicht/da/knuexeln-upload");
    const Verlauf v = laufen(programm, QByteArray(), 0);
    QCOMPARE(v.meldungen,
             QStringList{zeile(hochladen::Meldung::Art::Fehler, hochladen::helferFehlt(programm))});
    QCOMPARE(v.status, int(hochladen::Fehlgeschlagen));
}

int main(int argc, char *argv[])
{
    // Decided before the test framework starts, because whatever the helper prints is read by the
    // client as its answer.
    if (qEnvironmentVariable(rolle) == QLatin1String("helfer"))
        return alsHelfer();
    QCoreApplication app(argc, argv);
    TestHelfervorgang test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helfervorgang.moc"
