#include "element.h"
#include "fakebrowser.h"
#include "fakedialoge.h"
#include "fakeschluesselbund.h"
#include "kern/fernkonsole.h"
#include "konsolenserver.h"
#include "oberflaeche/hochladefenster.h"
#include "oberflaeche/plattform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

// "Auf dem Server laden" through the real helper against the tests' remote console server: what
// the server got is what counts.

namespace
{

// The desktop's seams with the real helpers, the dialogs and the keyring answered in memory.
struct Teile {
    FakeDialoge dialoge;
    FakeBrowser browser;
    EchteHelfer helfer{QString(), QString(), QStringLiteral(KNUEXELN_RCON)};
    FakeSchluesselbund schluesselbund;
    Plattform plattform{dialoge, browser, helfer, schluesselbund};
};

} // namespace

class TestLadeleiste : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // One login each time: the right password loads and the whole answer shows; a wrong one is
    // refused once, and a second click sends nothing.
    void laden_data()
    {
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<bool>("gut");
        QTest::addColumn<QStringList>("empfangen");
        QTest::addRow("richtiges Passwort")
            << "geheim" << true
            << QStringList{QStringLiteral("anmeldung 1 geheim"), QStringLiteral("befehl 2 es_load"),
                           QStringLiteral("antwortwert 3"),
                           QStringLiteral("befehl 4 es_load knuexeln"),
                           QStringLiteral("antwortwert 5")};
        QTest::addRow("falsches Passwort")
            << "falsch" << false << QStringList{QStringLiteral("anmeldung 1 falsch")};
    }
    void laden()
    {
        QFETCH(QString, passwort);
        QFETCH(bool, gut);
        QFETCH(QStringList, empfangen);
        Konsolenserver server;
        QVERIFY(server.port());
        Teile teile;
        Hochladefenster d(teile.plattform, QString());
        element<QLineEdit>(d, "server")->setText(QStringLiteral("127.0.0.1"));
        element<QSpinBox>(d, "rconPort")->setValue(server.port());
        element<QLineEdit>(d, "rconPasswort")->setText(passwort);
        auto *knopf = element<QPushButton>(d, "aufDemServerLaden");
        QTest::mouseClick(knopf, Qt::LeftButton);
        QVERIFY(!knopf->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(knopf->isEnabled(), 15000);
        auto *ergebnis = element<QLabel>(d, "ergebnis");
        QCOMPARE(ergebnis->property("gelungen").toBool(), gut);
        const QString schritte = element<QPlainTextEdit>(d, "schritte")->toPlainText();
        if (gut) {
            QVERIFY2(ergebnis->text().contains(QStringLiteral("\"es_load knuexeln\" ausgeführt")),
                     qPrintable(ergebnis->text()));
            // The load's long answer, every line of it.
            for (int i = 1; i <= 3; ++i)
                QVERIFY2(schritte.contains(QStringLiteral("[knuexeln] Zeile %1 des Ladens").arg(i)),
                         qPrintable(schritte));
            QVERIFY2(schritte.contains(QStringLiteral("[EventScripts] knuexeln geladen.")),
                     qPrintable(schritte));
        } else {
            QVERIFY(ergebnis->text().contains(Fernkonsole::abgewiesenText()));
            QCOMPARE(schritte.count(Fernkonsole::abgewiesenText()), 1);
            QTest::mouseClick(knopf, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(knopf->isEnabled(), 15000);
        }
        QCOMPARE(server.empfangen(), empfangen);
    }
};

QTEST_MAIN(TestLadeleiste)
#include "tst_ladeleiste.moc"
