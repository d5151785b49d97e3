#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/optionsliste.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Backups far beyond what an operator writes by hand: they load whole or are refused, and the
// window is back within a moment either way.
class TestGrenzen : public QObject
{
    Q_OBJECT

private slots:
    void riesigeZeile_data();
    void riesigeZeile();
    void umlautAnDerGrenze();
};

void TestGrenzen::riesigeZeile_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("abgelehnt");
    QTest::newRow("2 MB command") << "[Befehl]" + QByteArray(2 << 20, 'x') + "\r\n" << true;
    QTest::newRow("2 MB action code") << "[Aktionen]" + QByteArray(2 << 20, '1') + "\r\n" << true;
    // Larger than any backup the program writes: refused before it is read.
    QTest::newRow("2 MB of unknown lines") << QByteArray(2 << 20, 'y') + "\r\n[Befehl]kurz\r\n"
                                           << true;
    QTest::newRow("200 KB of unknown lines") << QByteArray(200 << 10, 'y') + "\r\n[Befehl]kurz\r\n"
                                             << false;
    QTest::newRow("command at the limit") << "[Befehl]" + QByteArray(32767, 'z') + "\r\n" << false;
}

void TestGrenzen::riesigeZeile()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, abgelehnt);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gross.wbu"));
    {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QCOMPARE(datei.write(inhalt), inhalt.size());
    }
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    const QString vorher = element<Eingabefeld>(f, "Text2")->text();

    QElapsedTimer uhr;
    uhr.start();
    // Dropped and confirmed with Yes, the stand-in's answer.
    emit element<Ablagefeld>(f, "Label19")->abgelegt({pfad});
    f.grab();
    // Generous, so that a sanitizer build passes too; a freeze would take far longer.
    QVERIFY2(uhr.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(uhr.elapsed())));

    if (abgelehnt) {
        QCOMPARE(plattform.meldungen.size(), 2);
        QCOMPARE(plattform.meldungen.at(1).caption, QStringLiteral("Fehler:"));
        QCOMPARE(element<Eingabefeld>(f, "Text2")->text(), vorher);
        QCOMPARE(element<Optionsliste>(f, "Frame4")->anzahl(), 1);
        return;
    }
    QCOMPARE(plattform.meldungen.size(), 1);
    QCOMPARE(plattform.meldungen.at(0).caption, QStringLiteral("Frage:"));
    const qsizetype start = inhalt.indexOf("[Befehl]") + 8;
    QCOMPARE(element<Eingabefeld>(f, "Text2")->text(),
             QString::fromLatin1(inhalt.mid(start, inhalt.size() - start - 2)));
}

void TestGrenzen::umlautAnDerGrenze()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    // One below the limit: the typed "ü" fits, its two-character form would not, so it stays.
    element<Eingabefeld>(f, "Text2")->setText(QString(32766, QLatin1Char('a')));
    element<Eingabefeld>(f, "Text2")->end(false);
    QTest::sendKeyEvent(QTest::Click, element<Eingabefeld>(f, "Text2"), Qt::Key_unknown,
                        QStringLiteral("ü"), Qt::NoModifier);
    QCOMPARE(element<Eingabefeld>(f, "Text2")->text().size(), 32767);
    QVERIFY(element<Eingabefeld>(f, "Text2")->text().endsWith(QStringLiteral("aü")));
}

QTEST_MAIN(TestGrenzen)
#include "tst_grenzen.moc"
