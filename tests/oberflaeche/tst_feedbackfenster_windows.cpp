/*
 * Checks that Form6::erstellen gives no window in this build and instead shows one error box and
 * tries one link. A single test runs with a desktop browser that starts and with one that does
 * not, and reads the results from FakePlattform's lists.
 */
#include "buildsettings.h"
#include "fakeplattform.h"
#include "oberflaeche/form6.h"

#include <QApplication>
#include <QTest>

// The Windows build has no browser module: the feedback button says so, naming the Windows
// download, and opens the contact page in the default browser.
class TestFeedbackWindows : public QObject
{
    Q_OBJECT
private slots:
    void ohneBrowser_data();
    void ohneBrowser();
};

void TestFeedbackWindows::ohneBrowser_data()
{
    QTest::addColumn<bool>("browserStartet");
    QTest::addColumn<QString>("ausweg");
    QTest::newRow("Standardbrowser")
        << true << QStringLiteral("Die Kontaktseite öffnet sich stattdessen im Standardbrowser.");
    // Without a browser the user has to open the page by hand, so this row looks for the address
    // itself in the box.
    QTest::newRow("kein Browser") << false << buildsettings::contactUrl();
}

void TestFeedbackWindows::ohneBrowser()
{
    QFETCH(bool, browserStartet);
    QFETCH(QString, ausweg);
    FakePlattform plattform;
    plattform.browserStartet = browserStartet;
    QWidget owner;
    QCOMPARE(Form6::erstellen(plattform, &owner), nullptr);
    QCOMPARE(plattform.meldungen.size(), 1);
    const FakePlattform::Meldung &meldung = plattform.meldungen.first();
    QCOMPARE(meldung.owner.data(), &owner);
    QCOMPARE(meldung.symbol, Dialoge::Symbol::Fehler);
    QVERIFY2(meldung.text.startsWith(
                 QStringLiteral("Der Windows-Download des Knüxeln-Makers (Setup und Zip) bringt "
                                "keinen eingebauten Browser für das Feedback-Fenster mit.\n\n")),
             qPrintable(meldung.text));
    QVERIFY2(!meldung.text.contains(QStringLiteral("Paket")), qPrintable(meldung.text));
    QVERIFY2(meldung.text.contains(ausweg), qPrintable(meldung.text));
    // The link is tried in both rows, so the count is 1 even where the browser does not start.
    QCOMPARE(plattform.links.size(), 1);
    QCOMPARE(plattform.links.first().adresse, QUrl(buildsettings::contactUrl()));
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestFeedbackWindows)
#include "tst_feedbackfenster_windows.moc"
