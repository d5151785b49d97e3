/*
 * Clicks through the main window's feedback button and checks the browser window it opens: when it
 * appears, how it is laid out, how often it asks for the contact page and when it goes away. An
 * interceptor on the default web profile counts and blocks page loads, so the requests can be
 * checked without a network. The tests share this one counter, which is set back before each of
 * them, while each builds its own windows and scripted desktop. The program has its own main
 * function because the web engine must be configured before the application object exists.
 */
#include "buildsettings.h"
#include "fakeplattform.h"
#include "windows/fensterwechsel.h"
#include "windows/form1.h"
#include "windows/form6.h"
#include "windows/infoknopf.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace
{

// Counts the page loads that ask for the contact page and keeps them off the network.
class Zaehler : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // Images, scripts and other parts of a page pass through uncounted, so one navigation adds
        // at most one.
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        if (info.requestUrl() == QUrl(buildsettings::contactUrl()))
            ++kontaktseite;
        // Blocks other main-frame addresses too, not just the counted one. A blocked load still
        // ends with loadFinished, which the first-click test waits for.
        info.block(true);
    }

    int kontaktseite = 0;
};

// Every embedded browser of the program, in any window.
QList<QWebEngineView *> alleBrowser()
{
    QList<QWebEngineView *> browser;
    for (QWidget *fenster : QApplication::topLevelWidgets()) {
        // findChildren looks only below a widget, so a view that is itself a top-level window
        // needs this check of its own.
        if (auto *view = qobject_cast<QWebEngineView *>(fenster))
            browser.append(view);
        browser += fenster->findChildren<QWebEngineView *>();
    }
    return browser;
}

void feedbackKlicken(Form1 &f)
{
    // The click is delivered synchronously, so callers can ask for the new window right away. The
    // page request follows only once the event loop runs.
    QTest::mouseClick(f.ui().Command3, Qt::LeftButton);
}

} // namespace

class TestFeedback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void keinBrowserVorDemErstenKlick();
    void ersterKlickOeffnetFenster();
    void fensterAufbau();
    void zweiterKlickNavigiertNichtNeu();
    void nachDemSchliessenNeuGeladen();
    void form1SchliesstFeedbackMit();

private:
    Zaehler m_zaehler;
};

void TestFeedback::initTestCase()
{
    // Has to be in place before the first feedback window loads, or that request would go out
    // uncounted.
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&m_zaehler);
}

void TestFeedback::cleanupTestCase()
{
    // The profile outlives this object.
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
}

void TestFeedback::init()
{
    // Makes the expected counts of 1 and 2 relative to the running test.
    m_zaehler.kontaktseite = 0;
}

void TestFeedback::keinBrowserVorDemErstenKlick()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.findChildren<QWebEngineView *>().isEmpty());
    QVERIFY(alleBrowser().isEmpty());
    QVERIFY(!w.form6Geladen());

    // The other help buttons do not make one either.
    QTest::mouseClick(f.ui().Command4, Qt::LeftButton);
    QTest::mouseClick(f.ui().Label24, Qt::LeftButton);
    QTest::mouseClick(f.ui().Label16, Qt::LeftButton);
    QVERIFY(alleBrowser().isEmpty());
    QCOMPARE(m_zaehler.kontaktseite, 0);
}

void TestFeedback::ersterKlickOeffnetFenster()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    feedbackKlicken(f);

    Form6 *feedback = w.form6Geladen();
    QVERIFY(feedback);
    // The page loads once the event loop runs again, so these see the first load.
    QSignalSpy begonnen(feedback->WebBrowser1, &QWebEngineView::loadStarted);
    QSignalSpy beendet(feedback->WebBrowser1, &QWebEngineView::loadFinished);
    QVERIFY(feedback->isVisible());
    // Beside the main window, not instead of it, and not modal.
    QVERIFY(f.isVisible());
    QCOMPARE(feedback->windowModality(), Qt::NonModal);
    QVERIFY(!feedback->parentWidget());
    // Comparing the whole list also rules out a second, hidden browser elsewhere in the program.
    QCOMPARE(alleBrowser(), QList<QWebEngineView *>({feedback->WebBrowser1}));
    QVERIFY(f.findChildren<QWebEngineView *>().isEmpty());

    // Asked for the contact page, whatever the page then shows.
    QTRY_COMPARE(m_zaehler.kontaktseite, 1);
    QTRY_COMPARE(feedback->WebBrowser1->url(), QUrl(buildsettings::contactUrl()));
    QCOMPARE(feedback->WebBrowser1->page()->requestedUrl(), QUrl(buildsettings::contactUrl()));
    QTRY_COMPARE(beendet.count(), 1);
    // A repeated navigation would arrive late. Without this pause the two counts of 1 could pass
    // before it shows.
    QTest::qWait(300);
    QCOMPARE(begonnen.count(), 1);
    QCOMPARE(m_zaehler.kontaktseite, 1);
    // The page must open inside the program: an address handed to the desktop or a message box
    // would have been recorded here.
    QVERIFY(plattform.links.isEmpty());
    QVERIFY(plattform.meldungen.isEmpty());
}

void TestFeedback::fensterAufbau()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    feedbackKlicken(f);
    Form6 *feedback = w.form6Geladen();
    QVERIFY(feedback);
    QVERIFY(QTest::qWaitForWindowExposed(feedback));

    QCOMPARE(feedback->windowTitle(), QStringLiteral("Feedback abgeben / Bug melden"));
    // Client area 9630 x 7650 twips; the browser 9615 x 7635 at the top left.
    QCOMPARE(feedback->size(), QSize(642, 510));
    QCOMPARE(feedback->WebBrowser1->parentWidget(), feedback);
    // At 96 dpi a pixel is 15 twips: 9615 / 15 = 641 and 7635 / 15 = 509, one pixel less each way
    // than the window's 642 x 510.
    QCOMPARE(feedback->WebBrowser1->geometry(), QRect(0, 0, 641, 509));
    // Not in the task bar, fixed size, only a close button.
    QVERIFY(feedback->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!feedback->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!feedback->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(feedback->minimumSize(), feedback->maximumSize());
    QVERIFY(!feedback->windowIcon().isNull());

    const QPoint mitte = feedback->screen()->availableGeometry().center();
    const QPoint fensterMitte = feedback->frameGeometry().center();
    // The limit is on the sum of both offsets: 2 across and 2 down passes, 3 and 2 does not.
    QVERIFY2((fensterMitte - mitte).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2 / %3,%4")
                            .arg(fensterMitte.x())
                            .arg(fensterMitte.y())
                            .arg(mitte.x())
                            .arg(mitte.y())));
}

void TestFeedback::zweiterKlickNavigiertNichtNeu()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    feedbackKlicken(f);
    // Turns null if the window is destroyed, so the later check shows that the second click kept
    // this very window.
    QPointer<Form6> feedback = w.form6Geladen();
    QVERIFY(feedback);
    QTRY_COMPARE(m_zaehler.kontaktseite, 1);

    // Attached after the first request was counted, so a load seen here comes from the second
    // click.
    QSignalSpy geladen(feedback->WebBrowser1, &QWebEngineView::loadStarted);
    QWebEngineView *browser = feedback->WebBrowser1;
    // The main window in front again; the click brings the feedback window up.
    f.activateWindow();
    // The main window must really be active first, or the check after the click could pass without
    // the click doing anything.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    feedbackKlicken(f);
    QTRY_COMPARE(QApplication::activeWindow(), feedback.data());
    QTest::qWait(500);

    QVERIFY(feedback);
    QCOMPARE(w.form6Geladen(), feedback.data());
    QCOMPARE(feedback->WebBrowser1, browser);
    QVERIFY(feedback->isVisible());
    QCOMPARE(alleBrowser(), QList<QWebEngineView *>({browser}));
    QCOMPARE(geladen.count(), 0);
    QCOMPARE(m_zaehler.kontaktseite, 1);
    QCOMPARE(browser->url(), QUrl(buildsettings::contactUrl()));
}

void TestFeedback::nachDemSchliessenNeuGeladen()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    feedbackKlicken(f);
    QPointer<Form6> erstes = w.form6Geladen();
    QVERIFY(erstes);
    QTRY_COMPARE(m_zaehler.kontaktseite, 1);

    // Closing unloads the window with its browser.
    QPointer<QWebEngineView> alterBrowser = erstes->WebBrowser1;
    QVERIFY(erstes->close());
    // Retries because the deletion may need a turn of the event loop. The browser is a child of
    // the window and goes with it.
    QTRY_VERIFY(erstes.isNull());
    QVERIFY(alterBrowser.isNull());
    QVERIFY(!w.form6Geladen());
    QVERIFY(alleBrowser().isEmpty());
    QVERIFY(f.isVisible());

    feedbackKlicken(f);
    QPointer<Form6> zweites = w.form6Geladen();
    QVERIFY(zweites);
    // Attached before the event loop runs again, so it catches the new window's first load.
    QSignalSpy begonnen(zweites->WebBrowser1, &QWebEngineView::loadStarted);
    QVERIFY(zweites->isVisible());
    QCOMPARE(alleBrowser(), QList<QWebEngineView *>({zweites->WebBrowser1}));
    // The counter keeps running within a test: one load from the first window plus one from the
    // second.
    QTRY_COMPARE(m_zaehler.kontaktseite, 2);
    QTRY_COMPARE(zweites->WebBrowser1->url(), QUrl(buildsettings::contactUrl()));
    QTest::qWait(300);
    QCOMPARE(m_zaehler.kontaktseite, 2);
    QCOMPARE(begonnen.count(), 1);
}

void TestFeedback::form1SchliesstFeedbackMit()
{
    QPointer<Form6> feedback;
    {
        // Declared before the window switcher, which is given a reference to it, and therefore
        // destroyed after it.
        FakePlattform plattform;
        Fensterwechsel w(plattform);
        Form1 &f = w.hauptfenster();
        feedbackKlicken(f);
        feedback = w.form6Geladen();
        QVERIFY(feedback);
    }
    // No event loop runs after the block, so the feedback window must be gone as soon as the
    // switcher's destructor is done.
    QVERIFY(feedback.isNull());
    QVERIFY(alleBrowser().isEmpty());
}

// Qt WebEngine wants shared OpenGL contexts before the application exists, and as root (as the
// tests run here) it only starts without Chromium's sandbox.
int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Fixes the logical resolution, so sizes given in points do not depend on the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFeedback test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_feedback.moc"
