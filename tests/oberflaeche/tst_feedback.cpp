/*
 * Clicks the feedback button on the main form, or calls Form6::erstellen directly, and checks the
 * two possible results: a window with an embedded browser, or a link for the desktop's browser
 * followed by an error box. FakePlattform keeps the boxes and links in lists that the tests read
 * afterwards. One request interceptor on the default web profile counts and blocks the page loads;
 * it is set once, its count goes back to zero before each test, and it is taken off at the end.
 * The order of the tests matters, because the first one needs a process in which the browser
 * module has not been loaded yet.
 */
#include "buildsettings.h"
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form6.h"
#include "oberflaeche/infoknopf.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <unistd.h>

namespace
{

// Counts the page loads that ask for the contact page and keeps them off the network.
class Zaehler : public QWebEngineUrlRequestInterceptor
{
public:
    // Requests other than the main frame's pass through uncounted, so one page load adds at most
    // one to the count, however many parts the page has.
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        // The address must match exactly. Counting happens before the block, so a load that never
        // reaches the network still counts as asked for.
        if (info.requestUrl() == QUrl(buildsettings::contactUrl()))
            ++kontaktseite;
        info.block(true);
    }

    // Qt calls a profile's interceptor on the UI thread, so a plain int needs no lock.
    int kontaktseite = 0;
};

// Every embedded browser of the program, in any window.
QList<QWebEngineView *> alleBrowser()
{
    QList<QWebEngineView *> browser;
    for (QWidget *fenster : QApplication::topLevelWidgets()) {
        // findChildren looks only at descendants, so a browser that is itself a top-level window
        // has to be tested for separately.
        if (auto *view = qobject_cast<QWebEngineView *>(fenster))
            browser.append(view);
        browser += fenster->findChildren<QWebEngineView *>();
    }
    return browser;
}

// Looks the control up as a plain widget and casts it, so the result is null if WebBrowser1 is not
// a web view.
QWebEngineView *view(Form6 *fenster)
{
    return qobject_cast<QWebEngineView *>(element<QWidget>(*fenster, "WebBrowser1"));
}

void feedbackKlicken(Form1 &f)
{
    QTest::mouseClick(element<QPushButton>(f, "Command3"), Qt::LeftButton);
}

bool modulGeladen()
{
    // Linux lists the files mapped into the process here, and a loaded shared library appears with
    // its path. Only the file name is searched for, so a differently spelled folder does not
    // matter. An unreadable list gives false too, which is why the caller also checks for true
    // after the click.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) &&
           maps.readAll().contains(QFileInfo(Form6::modulDatei()).fileName().toUtf8());
}

// The switches that let the engine run as root, as a test row sets them; the old ones come back.
class Sandbox
{
public:
    // The initialisers read the old values before the body overwrites them. A null array removes a
    // variable, while an empty one that is not null sets it to an empty value.
    Sandbox(const QByteArray &abschalten, const QByteArray &chromium)
        : m_abschalten(qgetenv(abschaltenName)), m_chromium(qgetenv(chromiumName)),
          m_abschaltenGesetzt(qEnvironmentVariableIsSet(abschaltenName))
    {
        setzen(abschaltenName, abschalten);
        setzen(chromiumName, chromium);
    }
    // Runs on each way out of a test, including the early return of a failed check, so a row
    // cannot leak its switches into the next one.
    ~Sandbox()
    {
        if (m_abschaltenGesetzt)
            qputenv(abschaltenName, m_abschalten);
        else
            qunsetenv(abschaltenName);
        setzen(chromiumName, m_chromium);
    }
    // A copy would write the old values back a second time, at the end of its own life.
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

private:
    static void setzen(const char *name, const QByteArray &wert)
    {
        if (wert.isNull())
            qunsetenv(name);
        else
            qputenv(name, wert);
    }

    static constexpr const char *abschaltenName = "QTWEBENGINE_DISABLE_SANDBOX";
    static constexpr const char *chromiumName = "QTWEBENGINE_CHROMIUM_FLAGS";
    QByteArray m_abschalten;
    QByteArray m_chromium;
    bool m_abschaltenGesetzt;
};

// What the user met when the window could not be made: the contact page handed to the desktop's
// browser, then one error box that says it opens there and gives its address, both on behalf of
// owner, and a normal pointer for the box. The browser's own box, should it fail later, stays
// away: it would stack on this one.
void pruefeAusweg(const FakePlattform &plattform, const QWidget *owner,
                  const QList<int> &linksBeiMeldung)
{
    // A failed check returns only from this helper, and the calling test carries on. The size is
    // checked before first(), which must not be called on an empty list.
    QCOMPARE(plattform.meldungen.size(), 1);
    const FakePlattform::Meldung &meldung = plattform.meldungen.first();
    QCOMPARE(meldung.owner.data(), owner);
    QCOMPARE(meldung.symbol, Dialoge::Symbol::Fehler);
    QCOMPARE(meldung.caption, QStringLiteral("Fehler:"));
    QCOMPARE(meldung.knoepfe, Dialoge::Knoepfe::Ok);
    QVERIFY2(meldung.text.contains(QStringLiteral(
                 "\n\nDie Kontaktseite öffnet sich stattdessen im Standardbrowser. ")),
             qPrintable(meldung.text));
    QVERIFY2(meldung.text.endsWith(QStringLiteral("\n\n") + buildsettings::contactUrl()),
             qPrintable(meldung.text));
    // Holds the number of links at the moment of each box. {1} means one box with the link already
    // handed over; {0} would mean the box came first.
    QCOMPARE(linksBeiMeldung, QList<int>({1}));
    QCOMPARE(plattform.links.size(), 1);
    QCOMPARE(plattform.links.first().owner.data(), owner);
    QCOMPARE(plattform.links.first().adresse, QUrl(buildsettings::contactUrl()));
    QCOMPARE(plattform.links.first().spaeter, Browser::Spaeter::Schweigen);
    QVERIFY(!QApplication::overrideCursor());
}

// Either id counts, so a process with root's rights but another real user is treated as root as
// well.
bool alsRoot()
{
    return getuid() == 0 || geteuid() == 0;
}

} // namespace

// Qt Test runs the slots in the order they are declared here, so keinBrowserVorDemErstenKlick has
// to stay the first test: a window made earlier could leave the module mapped. A slot ending in
// _data supplies the rows for the test of the same name.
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
    void sanduhrWaehrendDesLadens();
    void modulKannNichtDienen_data();
    void modulKannNichtDienen();
    void rootOhneSandbox_data();
    void rootOhneSandbox();
    void rootKlickLaesstProgrammLaufen();
    void ohneBrowserKeineZusage_data();
    void ohneBrowserKeineZusage();

private:
    // The profile does not own its interceptor, so cleanupTestCase has to detach this one before
    // the test object dies.
    Zaehler m_zaehler;
};

void TestFeedback::initTestCase()
{
    // Only views that use the default profile are counted, so the tests depend on the feedback
    // window using it. The test itself links Qt WebEngine; what modulGeladen looks for is the
    // program's own module file.
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&m_zaehler);
}

void TestFeedback::cleanupTestCase()
{
    // The profile outlives this object.
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
}

// Runs before each test function and again before each data row, so the expected counts start from
// zero: 1 after the first window, 2 once it has been closed and opened again.
void TestFeedback::init()
{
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
    QVERIFY(!geladen<Form6>());

    // The other help buttons do not make one either.
    QTest::mouseClick(element<QPushButton>(f, "Command4"), Qt::LeftButton);
    QTest::mouseClick(element<Infoknopf>(f, "Label24"), Qt::LeftButton);
    QTest::mouseClick(element<Infoknopf>(f, "Label16"), Qt::LeftButton);
    QVERIFY(alleBrowser().isEmpty());
    QCOMPARE(m_zaehler.kontaktseite, 0);
    // Nor is the browser module loaded until the feedback window is first made.
    QVERIFY(!modulGeladen());
    // There is no waiting between the click and the check, so the module has to be loaded within
    // the click itself.
    feedbackKlicken(f);
    QVERIFY(modulGeladen());
}

void TestFeedback::ersterKlickOeffnetFenster()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    feedbackKlicken(f);

    Form6 *feedback = geladen<Form6>();
    QVERIFY(feedback);
    // The page loads once the event loop runs again, so these see the first load.
    QSignalSpy begonnen(view(feedback), &QWebEngineView::loadStarted);
    QSignalSpy beendet(view(feedback), &QWebEngineView::loadFinished);
    QVERIFY(feedback->isVisible());
    // Beside the main window, not instead of it, and not modal.
    QVERIFY(f.isVisible());
    QCOMPARE(feedback->windowModality(), Qt::NonModal);
    // Having no parent, the window is not destroyed as a child of the main form;
    // form1SchliesstFeedbackMit checks that it goes away all the same.
    QVERIFY(!feedback->parentWidget());
    QCOMPARE(alleBrowser(), QList<QWebEngineView *>({view(feedback)}));
    QVERIFY(f.findChildren<QWebEngineView *>().isEmpty());

    // Asked for the contact page, whatever the page then shows.
    QTRY_COMPARE(m_zaehler.kontaktseite, 1);
    QTRY_COMPARE(view(feedback)->url(), QUrl(buildsettings::contactUrl()));
    QCOMPARE(view(feedback)->page()->requestedUrl(), QUrl(buildsettings::contactUrl()));
    QTRY_COMPARE(beendet.count(), 1);
    // Leaves time for an unwanted second load to show up; without the pause the counts of 1 below
    // could pass too early.
    QTest::qWait(300);
    QCOMPARE(begonnen.count(), 1);
    QCOMPARE(m_zaehler.kontaktseite, 1);
    QVERIFY(plattform.links.isEmpty());
    QVERIFY(plattform.meldungen.isEmpty());
}

void TestFeedback::fensterAufbau()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    feedbackKlicken(f);
    Form6 *feedback = geladen<Form6>();
    QVERIFY(feedback);
    QVERIFY(QTest::qWaitForWindowExposed(feedback));

    QCOMPARE(feedback->windowTitle(), QStringLiteral("Feedback abgeben / Bug melden"));
    // Client area 9630 x 7650 twips; the browser 9615 x 7635 at the top left.
    QCOMPARE(feedback->size(), QSize(642, 510));
    QCOMPARE(element<QWidget>(*feedback, "WebBrowser1")->parentWidget(), feedback);
    // At 96 dpi a pixel is 15 twips: 9630 / 15 = 642 and 7650 / 15 = 510 for the window, 9615 / 15
    // = 641 and 7635 / 15 = 509 for the browser.
    QCOMPARE(element<QWidget>(*feedback, "WebBrowser1")->geometry(), QRect(0, 0, 641, 509));
    // Not in the task bar, fixed size, only a close button.
    QVERIFY(feedback->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!feedback->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!feedback->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(feedback->minimumSize(), feedback->maximumSize());
    QVERIFY(!feedback->windowIcon().isNull());

    const QPoint mitte = feedback->screen()->availableGeometry().center();
    const QPoint fensterMitte = feedback->frameGeometry().center();
    // Allows for rounding when sizes are halved. The offsets are added up: 2 across and 2 down
    // make 4 and pass, 3 and 2 make 5 and fail.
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
    // Becomes null when the window is deleted, so the checks after the second click can tell a
    // kept window from a deleted one.
    QPointer<Form6> feedback = geladen<Form6>();
    QVERIFY(feedback);
    // The first request is awaited before the spy is made, so the spy's count of 0 further down
    // speaks for the second click.
    QTRY_COMPARE(m_zaehler.kontaktseite, 1);

    QSignalSpy seiteGeladen(view(feedback), &QWebEngineView::loadStarted);
    QWebEngineView *browser = view(feedback);
    // The main window in front again; the click brings the feedback window up.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    feedbackKlicken(f);
    QTRY_COMPARE(QApplication::activeWindow(), feedback.data());
    // A navigation would start only once the event loop runs, so it gets half a second to appear
    // before the count is compared.
    QTest::qWait(500);

    QVERIFY(feedback);
    QCOMPARE(geladen<Form6>(), feedback.data());
    QCOMPARE(view(feedback), browser);
    QVERIFY(feedback->isVisible());
    QCOMPARE(alleBrowser(), QList<QWebEngineView *>({browser}));
    QCOMPARE(seiteGeladen.count(), 0);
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
    QPointer<Form6> erstes = geladen<Form6>();
    QVERIFY(erstes);
    QTRY_COMPARE(m_zaehler.kontaktseite, 1);

    // Closing unloads the window with its browser.
    QPointer<QWebEngineView> alterBrowser = view(erstes);
    QVERIFY(erstes->close());
    // A window that deletes itself on close does so through the event loop, hence the retrying
    // check. Its browser is a child and dies with it, so the next line need not wait.
    QTRY_VERIFY(erstes.isNull());
    QVERIFY(alterBrowser.isNull());
    QVERIFY(!geladen<Form6>());
    QVERIFY(alleBrowser().isEmpty());
    QVERIFY(f.isVisible());

    feedbackKlicken(f);
    QPointer<Form6> zweites = geladen<Form6>();
    QVERIFY(zweites);
    QSignalSpy begonnen(view(zweites), &QWebEngineView::loadStarted);
    QVERIFY(zweites->isVisible());
    QCOMPARE(alleBrowser(), QList<QWebEngineView *>({view(zweites)}));
    // The count is not reset within a test, so 2 means one load for each of the two windows.
    QTRY_COMPARE(m_zaehler.kontaktseite, 2);
    QTRY_COMPARE(view(zweites)->url(), QUrl(buildsettings::contactUrl()));
    QTest::qWait(300);
    QCOMPARE(m_zaehler.kontaktseite, 2);
    QCOMPARE(begonnen.count(), 1);
}

void TestFeedback::form1SchliesstFeedbackMit()
{
    // Declared outside the block so that it outlives the main form. At the end of the block w is
    // destroyed before plattform, and the feedback window must be gone by then, without another
    // turn of the event loop.
    QPointer<Form6> feedback;
    {
        FakePlattform plattform;
        Fensterwechsel w(plattform);
        Form1 &f = w.hauptfenster();
        feedbackKlicken(f);
        feedback = geladen<Form6>();
        QVERIFY(feedback);
    }
    QVERIFY(feedback.isNull());
    QVERIFY(alleBrowser().isEmpty());
}

namespace
{

// Notes the pointer while a feedback window is being set up, from inside its constructor.
class Zeiger : public QObject
{
public:
    // Installed on the application, the filter sees events for all objects in the main thread.
    // Setting the title in the constructor sends the event this waits for, and the cast succeeds
    // only once Form6's own constructor is running, not that of a base class. Returning false lets
    // the event go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowTitleChange && qobject_cast<Form6 *>(watched)) {
            const QCursor *zeiger = QApplication::overrideCursor();
            form = zeiger ? zeiger->shape() : Qt::ArrowCursor;
            gesehen = true;
        }
        return false;
    }

    // Starts as the normal pointer, so a missed event cannot pass for an hourglass; gesehen tells
    // a missed event from a pointer that really was normal.
    Qt::CursorShape form = Qt::ArrowCursor;
    bool gesehen = false;
};

} // namespace

void TestFeedback::sanduhrWaehrendDesLadens()
{
    FakePlattform plattform;
    QWidget owner;
    Zeiger zeiger;
    qApp->installEventFilter(&zeiger);
    // The test owns this window. It also deletes itself on close, as checked below, so it must not
    // be closed while the unique_ptr holds it, or it would be deleted twice.
    std::unique_ptr<Form6> feedback(Form6::erstellen(plattform, &owner));
    qApp->removeEventFilter(&zeiger);
    QVERIFY(feedback);
    QVERIFY(zeiger.gesehen);
    QCOMPARE(zeiger.form, Qt::WaitCursor);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(feedback->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(plattform.meldungen.isEmpty());
    QVERIFY(plattform.links.isEmpty());
}

void TestFeedback::modulKannNichtDienen_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("fehlt") << QStringLiteral("fehlt");
    QTest::newRow("keine Bibliothek") << QStringLiteral("kaputt");
    // A library that loads but serves something else.
    QTest::newRow("fremdes Modul") << QStringLiteral("fremd");
}

void TestFeedback::modulKannNichtDienen()
{
    QFETCH(QString, art);
    QTemporaryDir ordner;
    // The folder is new and empty, so for "fehlt" this path leads to nothing. "kaputt" puts a
    // short text file there, and "fremd" replaces the path with one of Qt's own platform plugins.
    QString modul = ordner.filePath(QStringLiteral("libknuexeln_feedback.so"));
    if (art == QLatin1String("kaputt")) {
        QFile datei(modul);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        // The file is closed at the end of this branch, so its bytes are on disk before erstellen
        // tries to load it.
        QVERIFY(datei.write("kein ELF") > 0);
    } else if (art == QLatin1String("fremd")) {
        modul = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                QStringLiteral("/platforms/libqoffscreen.so");
        QVERIFY(QFile::exists(modul));
    }

    FakePlattform plattform;
    QList<int> linksBeiMeldung;
    // Runs while the box is being shown, which is the only time the order of link and box and the
    // state of the pointer can be seen.
    plattform.beiMeldung = [&](const FakePlattform::Meldung &) {
        linksBeiMeldung << int(plattform.links.size());
        QVERIFY(!QApplication::overrideCursor());
    };
    QWidget owner;
    QCOMPARE(Form6::erstellen(plattform, &owner, modul), nullptr);
    pruefeAusweg(plattform, &owner, linksBeiMeldung);
    QVERIFY(alleBrowser().isEmpty());

    // A module that serves, found later, is taken then.
    std::unique_ptr<Form6> feedback(Form6::erstellen(plattform, &owner));
    QVERIFY(feedback);
    QVERIFY(view(feedback.get()));
    // Still the one box from the failed attempt: the successful one adds none.
    QCOMPARE(plattform.meldungen.size(), 1);
}

void TestFeedback::rootOhneSandbox_data()
{
    QTest::addColumn<QByteArray>("abschalten");
    QTest::addColumn<QByteArray>("chromium");
    QTest::addColumn<bool>("startet");
    QTest::newRow("kein Schalter") << QByteArray() << QByteArray() << false;
    // Flags without --no-sandbox must not count as a switch. The last row puts --no-sandbox behind
    // another flag, so it has to be found anywhere in the list.
    QTest::newRow("fremde Schalter") << QByteArray() << QByteArray("--disable-gpu") << false;
    QTest::newRow("Umgebung") << QByteArray("1") << QByteArray() << true;
    QTest::newRow("Chromium-Schalter")
        << QByteArray() << QByteArray("--disable-gpu --no-sandbox") << true;
}

void TestFeedback::rootOhneSandbox()
{
    if (!alsRoot())
        QSKIP("only as root does the engine need its sandbox switch");
    QFETCH(QByteArray, abschalten);
    QFETCH(QByteArray, chromium);
    QFETCH(bool, startet);
    // main sets both switches for the whole run, so they have to be replaced here for the row to
    // mean anything. Being declared before the window, this object puts them back only after the
    // window is gone.
    const Sandbox sandbox(abschalten, chromium);

    FakePlattform plattform;
    QList<int> linksBeiMeldung;
    plattform.beiMeldung = [&](const FakePlattform::Meldung &) {
        linksBeiMeldung << int(plattform.links.size());
    };
    QWidget owner;
    std::unique_ptr<Form6> feedback(Form6::erstellen(plattform, &owner));
    if (startet) {
        QVERIFY(feedback);
        QVERIFY(plattform.meldungen.isEmpty());
        QVERIFY(plattform.links.isEmpty());
        return;
    }
    QVERIFY(!feedback);
    pruefeAusweg(plattform, &owner, linksBeiMeldung);
    // Told why, in other words than for a missing module.
    QVERIFY2(plattform.meldungen.first().text.contains(QStringLiteral("Root")),
             qPrintable(plattform.meldungen.first().text));
    QVERIFY(alleBrowser().isEmpty());
}

void TestFeedback::rootKlickLaesstProgrammLaufen()
{
    if (!alsRoot())
        QSKIP("only as root does the engine need its sandbox switch");
    // Braces are needed: with round brackets this line would declare a function instead of an
    // object, and the switches would stay as main set them.
    const Sandbox sandbox{QByteArray(), QByteArray()};
    FakePlattform plattform;
    QList<int> linksBeiMeldung;
    plattform.beiMeldung = [&](const FakePlattform::Meldung &) {
        linksBeiMeldung << int(plattform.links.size());
    };
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // A recognisable entry, so a main form that was reset or rebuilt by the failed click would
    // show.
    element<Eingabefeld>(f, "Text2")->setText(QStringLiteral("!wurf"));

    feedbackKlicken(f);
    QVERIFY(!geladen<Form6>());
    // Has to come before the second click, because it expects exactly one box and one link. The
    // owner is now the main form, not a bare widget.
    pruefeAusweg(plattform, &f, linksBeiMeldung);
    QVERIFY(alleBrowser().isEmpty());
    // The main window with its settings as they were.
    QVERIFY(f.isVisible());
    QCOMPARE(element<Eingabefeld>(f, "Text2")->text(), QStringLiteral("!wurf"));

    // Each click tells again and opens the page again.
    feedbackKlicken(f);
    QCOMPARE(plattform.meldungen.size(), 2);
    QCOMPARE(plattform.links.size(), 2);
    QVERIFY(!geladen<Form6>());
}

void TestFeedback::ohneBrowserKeineZusage_data()
{
    QTest::addColumn<bool>("alsRootOhneSandbox");
    QTest::newRow("Modul fehlt") << false;
    QTest::newRow("Root") << true;
}

// Where the desktop's browser does not start either, the box says so and gives the address to
// copy instead of promising the page.
void TestFeedback::ohneBrowserKeineZusage()
{
    QFETCH(bool, alsRootOhneSandbox);
    if (alsRootOhneSandbox && !alsRoot())
        QSKIP("only as root does the engine need its sandbox switch");
    // Stays empty in the row for the missing module, which leaves main's switches in force, so
    // there the missing file is the only obstacle.
    std::optional<Sandbox> sandbox;
    if (alsRootOhneSandbox)
        sandbox.emplace(QByteArray(), QByteArray());
    QTemporaryDir ordner;
    // As root the real module is used, so that the sandbox alone stands in the way.
    const QString modul = alsRootOhneSandbox
                              ? Form6::modulDatei()
                              : ordner.filePath(QStringLiteral("libknuexeln_feedback.so"));
    FakePlattform plattform;
    plattform.browserStartet = false;
    QWidget owner;
    QCOMPARE(Form6::erstellen(plattform, &owner, modul), nullptr);
    // The attempt is recorded even though the browser does not start.
    QCOMPARE(plattform.links.size(), 1);
    QCOMPARE(plattform.meldungen.size(), 1);
    const QString text = plattform.meldungen.first().text;
    QVERIFY2(!text.contains(QStringLiteral("öffnet sich")), qPrintable(text));
    // Compared with what nichtGeoeffnet builds and not with a literal, so a change to that wording
    // does not break this test.
    QVERIFY2(text.endsWith(nichtGeoeffnet(buildsettings::contactUrl())), qPrintable(text));
    QVERIFY2(text.contains(buildsettings::contactUrl()), qPrintable(text));
    QCOMPARE(plattform.meldungen.first().symbol, Dialoge::Symbol::Fehler);
}

// Qt WebEngine wants shared OpenGL contexts before the application exists, and as root (as the
// tests run here) it only starts without Chromium's sandbox.
int main(int argc, char *argv[])
{
    // Both switches are set before QApplication exists, and they are the old values that Sandbox
    // brings back after a row.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Keeps font sizes in pixels the same whatever resolution the screen reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFeedback test;
    // QTEST_MAIN would include this itself, but it leaves no room for settings that must come
    // before the application object.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_feedback.moc"
