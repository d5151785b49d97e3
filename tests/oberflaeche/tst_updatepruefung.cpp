#include "buildsettings.h"
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form5.h"
#include "oberflaeche/klickfeld.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{

const QColor hellgelb(255, 255, 192);
const QColor gruen(0, 255, 0);
const QColor rot(255, 0, 0);

const QString laeuft = QStringLiteral("Update Überprüfung läuft.");
const QString verfuegbar = QStringLiteral("Ein Update ist verfügbar! >Hier klicken<");
const QString keinUpdate = QStringLiteral("Es ist kein Update verfügbar!");

// The build's own version and two after it, in the order of the texts that the check compares:
// a text that begins another is the smaller one. Versions before it stay before it when the
// version grows, and stand as they are.
const QString eigene = buildsettings::programVersion();
const QString neuere = eigene + QStringLiteral(".1");
const QString nochNeuere = eigene + QStringLiteral(".2");

QByteArray versionsdatei(const QString &version)
{
    return "[Neueste_Version]" + version.toLatin1() + "\r\n";
}

// Ticks are driven by hand, never by the real timer, so the counts are exact.
void ticks(Form1 &f, int n)
{
    for (int i = 0; i < n; ++i)
        ablaufen(element<QTimer>(f, "Timer2"));
}

// Ticks until the banner stops, and its timer with it; how many that took. The banner moves 5
// twips a tick, a third of a pixel, so the count pins its place finer than its pixels show.
int ticksBisHalt(Form1 &f)
{
    auto *timer = element<QTimer>(f, "Timer2");
    int n = 0;
    for (; n < 200 && timer->isActive(); ++n)
        ablaufen(timer);
    return n;
}

int bannerY(const Form1 &f)
{
    return element<QFrame>(f, "Picture7")->y();
}

QColor farbe(const Form1 &f)
{
    return element<QFrame>(f, "Picture7")->palette().color(QPalette::Window);
}

// A fake that can look at the main window while the download is under way.
class BeobachtendePlattform : public FakePlattform
{
public:
    void herunterladen(const QUrl &adresse, const QString &ziel,
                       std::function<void(bool)> fertig) override
    {
        if (waehrendDesDownloads)
            waehrendDesDownloads();
        FakePlattform::herunterladen(adresse, ziel, std::move(fertig));
    }

    std::function<void()> waehrendDesDownloads;
};

// Every widget that Tab reaches from the command field, once round the window.
QList<QWidget *> tabKette(Form1 &f)
{
    QList<QWidget *> kette;
    element<Eingabefeld>(f, "Text2")->setFocus();
    for (int i = 0; i < 100; ++i) {
        QWidget *jetzt = QApplication::focusWidget();
        if (jetzt == nullptr || kette.contains(jetzt))
            break;
        kette << jetzt;
        QTest::keyClick(jetzt, Qt::Key_Tab);
    }
    return kette;
}

} // namespace

class TestUpdatePruefung : public QObject
{
    Q_OBJECT

private slots:
    void ohneAktivierungKeinePruefung();
    void ohneUpdatepruefungNieOnline_data();
    void ohneUpdatepruefungNieOnline();
    void bannerNurSichtbarPerTab();
    void ergebnis_data();
    void ergebnis();
    void waehrendDesDownloads();
    void klickVorDerPruefung();
    void klickNachNeuererVersion();
    void form5NachSchliessenLeer();
    void zweitePruefungUntenGeblieben();
    void fehlschlagNachKeinUpdate();
    void aktivierungBeimHerunterfahren();
    void aktivierungBeimHochfahren();
    void aktivierungWaehrendDesDownloads();
    void ergebnisKommtSpaeter_data();
    void ergebnisKommtSpaeter();
    void verlassenBeendetPruefung();
};

void TestUpdatePruefung::ohneAktivierungKeinePruefung()
{
    FakePlattform plattform;
    plattform.versionsdatei = versionsdatei(neuere);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    ticks(f, 100);
    QCOMPARE(bannerY(f), -21);
    QVERIFY(plattform.downloads.isEmpty());
    // Still at the very top: the first activation takes the whole slide of 51 ticks to check.
    f.aktiviert();
    ticks(f, 50);
    QVERIFY(plattform.downloads.isEmpty());
    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 1);
}

void TestUpdatePruefung::ohneUpdatepruefungNieOnline_data()
{
    QTest::addColumn<bool>("pruefungAn");
    QTest::addColumn<bool>("updateServer");
    QTest::newRow("gebaut ohne Prüfung") << false << true;
    QTest::newRow("Platzhalteradresse") << true << false;
}

void TestUpdatePruefung::ohneUpdatepruefungNieOnline()
{
    // A build without the online check, or one whose update address is the placeholder:
    // activations come and go, nothing goes online and no banner shows or takes the focus.
    QFETCH(bool, pruefungAn);
    QFETCH(bool, updateServer);
    FakePlattform plattform;
    plattform.updateServerBekannt = updateServer;
    plattform.versionsdatei = versionsdatei(neuere);
    Form1 f(plattform, pruefungAn);
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    for (int i = 0; i < 3; ++i) {
        f.aktiviert();
        ticks(f, 100);
    }
    QVERIFY(plattform.downloads.isEmpty());
    QVERIFY(!element<QTimer>(f, "Timer2")->isActive());
    QVERIFY(!element<QFrame>(f, "Picture7")->isVisible());
    QVERIFY(!tabKette(f).contains(static_cast<QWidget *>(element<Klickfeld>(f, "Label23"))));
}

void TestUpdatePruefung::ergebnis_data()
{
    QTest::addColumn<bool>("laedt");
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QString>("beschriftung");
    QTest::addColumn<QColor>("hintergrund");
    QTest::addColumn<bool>("bleibtUnten");
    // Null when the check must not have touched the update window.
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");

    const QString keins;
    QTest::newRow("Download fehlgeschlagen")
        << false << QByteArray() << laeuft << rot << false << keins << keins;
    QTest::newRow("neuere Version")
        << true << versionsdatei(neuere) << verfuegbar << gruen << true << eigene << neuere;
    QTest::newRow("gleiche Version")
        << true << versionsdatei(eigene) << keinUpdate << hellgelb << false << keins << keins;
    // Texts, not numbers: 1.10 stands before 1.2 and every version after it.
    QTest::newRow("1.10 ist kleiner") << true << QByteArray("[Neueste_Version]1.10\r\n")
                                      << keinUpdate << hellgelb << false << keins << keins;
    // A lone LF ends the line here, so the version is the build's and not the build's and "\n".
    QTest::newRow("gleiche Version mit LF")
        << true << "[Neueste_Version]" + eigene.toLatin1() + "\n"
        << keinUpdate << hellgelb << false << keins << keins;
    QTest::newRow("keine Markerzeile")
        << true << QByteArray("<html><body>Nicht gefunden</body></html>\r\n") << laeuft << hellgelb
        << true << keins << keins;
    QTest::newRow("leere Datei") << true << QByteArray() << laeuft << hellgelb << true << keins
                                 << keins;
    QTest::newRow("Marker klein geschrieben")
        << true << "[neueste_version]" + neuere.toLatin1() + "\r\n"
        << laeuft << hellgelb << true << keins << keins;
    // Each newer marker line fills the update window; the first one not newer ends the check,
    // and the banner goes up green.
    QTest::newRow("neuere, dann aeltere")
        << true << versionsdatei(neuere) + versionsdatei(QStringLiteral("1.1")) << keinUpdate
        << gruen << false << eigene << neuere;
    // Right after the build's version, by one character.
    QTest::newRow("nach der Version des Builds")
        << true << "[Neueste_Version]" + eigene.toLatin1() + "1\r\n"
        << verfuegbar << gruen << true << eigene << eigene + QLatin1Char('1');
    QTest::newRow("zwei neuere") << true << versionsdatei(neuere) + versionsdatei(nochNeuere)
                                 << verfuegbar << gruen << true << eigene << nochNeuere;
}

void TestUpdatePruefung::ergebnis()
{
    QFETCH(bool, laedt);
    QFETCH(QByteArray, datei);
    QFETCH(QString, beschriftung);
    QFETCH(QColor, hintergrund);
    QFETCH(bool, bleibtUnten);
    QFETCH(QString, text1);
    QFETCH(QString, text2);

    FakePlattform plattform;
    if (laedt)
        plattform.versionsdatei = datei;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    QCOMPARE(farbe(f), hellgelb);
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), laeuft);

    // Down from -315 twips, 5 a tick: the 51st tick reaches -60 and checks.
    f.aktiviert();
    QVERIFY(element<QTimer>(f, "Timer2")->isActive());
    ticks(f, 50);
    QVERIFY(plattform.downloads.isEmpty());
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), laeuft);

    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 1);
    QCOMPARE(plattform.downloads.first(), QUrl(buildsettings::updateUrl()));
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), beschriftung);
    QCOMPARE(farbe(f), hintergrund);

    if (text1.isNull()) {
        QVERIFY(!geladen<Form5>());
    } else {
        // Filled, but not shown: only a click on the banner shows it.
        QVERIFY(geladen<Form5>());
        QVERIFY(!geladen<Form5>()->isVisible());
        QCOMPARE(element<QLineEdit>(*geladen<Form5>(), "Text1")->text(), text1);
        QCOMPARE(element<QLineEdit>(*geladen<Form5>(), "Text2")->text(), text2);
    }

    if (bleibtUnten) {
        QCOMPARE(bannerY(f), -4);
        // The whole caption shows; only the banner's top margin lies above the edge.
        QCOMPARE(bannerY(f) + element<Klickfeld>(f, "Label23")->y(), 0);
        QVERIFY(!element<QTimer>(f, "Timer2")->isActive());
        ticks(f, 20);
        QCOMPARE(bannerY(f), -4);
    } else {
        // The tick of the check already made the first move up, to -65: 50 more to -315.
        QVERIFY(element<QTimer>(f, "Timer2")->isActive());
        ticks(f, 49);
        QVERIFY(element<QTimer>(f, "Timer2")->isActive());
        ticks(f, 1);
        QCOMPARE(bannerY(f), -21);
        QVERIFY(!element<QTimer>(f, "Timer2")->isActive());
        ticks(f, 20);
        QCOMPARE(bannerY(f), -21);
    }
    // Caption and colour stay as the check left them, and no tick starts another check.
    QCOMPARE(plattform.downloads.size(), 1);
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), beschriftung);
    QCOMPARE(farbe(f), hintergrund);
    QVERIFY(plattform.meldungen.isEmpty());
}

void TestUpdatePruefung::waehrendDesDownloads()
{
    BeobachtendePlattform plattform;
    plattform.versionsdatei = versionsdatei(neuere);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    bool timerAn = true;
    Qt::CursorShape zeiger = Qt::ArrowCursor;
    bool zeigerGesetzt = false;
    plattform.waehrendDesDownloads = [&] {
        timerAn = element<QTimer>(f, "Timer2")->isActive();
        zeigerGesetzt = QApplication::overrideCursor() != nullptr;
        if (zeigerGesetzt)
            zeiger = QApplication::overrideCursor()->shape();
    };
    f.aktiviert();
    ticks(f, 51);
    QCOMPARE(plattform.downloads.size(), 1);
    // The timer is off before the check runs, so no tick can start a second one meanwhile.
    QVERIFY(!timerAn);
    // No busy pointer: the windows take input as ever while the check runs.
    QVERIFY(!zeigerGesetzt);
    QCOMPARE(zeiger, Qt::ArrowCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestUpdatePruefung::klickVorDerPruefung()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    QVERIFY(!geladen<Form5>());
    QTest::mouseClick(element<Klickfeld>(f, "Label23"), Qt::LeftButton);
    Form5 *fenster = geladen<Form5>();
    QVERIFY(fenster);
    QVERIFY(fenster->isVisible());
    QVERIFY(element<QLineEdit>(*fenster, "Text1")->text().isEmpty());
    QVERIFY(element<QLineEdit>(*fenster, "Text2")->text().isEmpty());
    // Beside the main window, not owned by it, and not modal.
    QCOMPARE(fenster->parentWidget(), nullptr);
    QVERIFY(!fenster->isModal());
    QVERIFY(f.isEnabled());
}

void TestUpdatePruefung::klickNachNeuererVersion()
{
    FakePlattform plattform;
    plattform.versionsdatei = versionsdatei(neuere);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.aktiviert();
    ticks(f, 51);
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), verfuegbar);
    Form5 *gefuellt = geladen<Form5>();
    QVERIFY(gefuellt);

    QTest::mouseClick(element<Klickfeld>(f, "Label23"), Qt::LeftButton);
    // The window the check filled is the one that shows.
    QCOMPARE(geladen<Form5>(), gefuellt);
    QVERIFY(gefuellt->isVisible());
    QCOMPARE(element<QLineEdit>(*gefuellt, "Text1")->text(), eigene);
    QCOMPARE(element<QLineEdit>(*gefuellt, "Text2")->text(), neuere);
}

void TestUpdatePruefung::form5NachSchliessenLeer()
{
    FakePlattform plattform;
    plattform.versionsdatei = versionsdatei(neuere);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.aktiviert();
    ticks(f, 51);
    emit element<Klickfeld>(f, "Label23")->clicked();
    QVERIFY(geladen<Form5>());
    QCOMPARE(element<QLineEdit>(*geladen<Form5>(), "Text2")->text(), neuere);

    // Closing unloads it; shown again without a check since, it starts empty.
    geladen<Form5>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!geladen<Form5>());
    emit element<Klickfeld>(f, "Label23")->clicked();
    QVERIFY(geladen<Form5>());
    QVERIFY(element<QLineEdit>(*geladen<Form5>(), "Text1")->text().isEmpty());
    QVERIFY(element<QLineEdit>(*geladen<Form5>(), "Text2")->text().isEmpty());
}

void TestUpdatePruefung::zweitePruefungUntenGeblieben()
{
    FakePlattform plattform;
    plattform.versionsdatei = versionsdatei(neuere);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.aktiviert();
    ticks(f, 51);
    QCOMPARE(bannerY(f), -4);

    // Down and idle: the next activation moves it 5 lower in its first tick and checks again.
    f.aktiviert();
    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 2);
    QCOMPARE(bannerY(f), -4);
    QVERIFY(!element<QTimer>(f, "Timer2")->isActive());
    f.aktiviert();
    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 3);
    QCOMPARE(bannerY(f), -3);
    QCOMPARE(farbe(f), gruen);

    // Now the server names this version: no update, but the green stays and the update window
    // keeps what the earlier check found.
    plattform.versionsdatei = versionsdatei(eigene);
    f.aktiviert();
    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 4);
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), keinUpdate);
    QCOMPARE(farbe(f), gruen);
    QCOMPARE(element<QLineEdit>(*geladen<Form5>(), "Text1")->text(), eigene);
    QCOMPARE(element<QLineEdit>(*geladen<Form5>(), "Text2")->text(), neuere);
    // The tick went to -45 and, as the check sent the banner up, back to -50; 53 more to -315.
    QCOMPARE(ticksBisHalt(f), 53);
    QCOMPARE(bannerY(f), -21);
    QCOMPARE(plattform.downloads.size(), 4);
}

void TestUpdatePruefung::fehlschlagNachKeinUpdate()
{
    FakePlattform plattform;
    plattform.versionsdatei = versionsdatei(eigene);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.aktiviert();
    ticks(f, 101);
    QCOMPARE(bannerY(f), -21);
    QVERIFY(!element<QTimer>(f, "Timer2")->isActive());
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), keinUpdate);

    // A failed download touches only the colour: the earlier caption stays.
    plattform.versionsdatei.reset();
    f.aktiviert();
    ticks(f, 51);
    QCOMPARE(plattform.downloads.size(), 2);
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), keinUpdate);
    QCOMPARE(farbe(f), rot);
    QVERIFY(plattform.meldungen.isEmpty());
    QVERIFY(!geladen<Form5>());
    // On its way up from -65: 50 ticks to the top, and no second check.
    QCOMPARE(ticksBisHalt(f), 50);
    QCOMPARE(bannerY(f), -21);
    QCOMPARE(plattform.downloads.size(), 2);
}

void TestUpdatePruefung::aktivierungBeimHerunterfahren()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.aktiviert();
    ticks(f, 20);
    f.aktiviert();
    // 50 ticks of the one slide: the second activation did not start it over.
    ticks(f, 30);
    QVERIFY(plattform.downloads.isEmpty());
    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 1);
}

void TestUpdatePruefung::aktivierungBeimHochfahren()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.aktiviert();
    // The failed download sends the banner up; 10 ticks later it is at -115.
    ticks(f, 61);
    QCOMPARE(bannerY(f), -8);
    QVERIFY(element<QTimer>(f, "Timer2")->isActive());

    // Turned round, it comes down the 55 twips again and checks once more.
    f.aktiviert();
    QVERIFY(element<QTimer>(f, "Timer2")->isActive());
    ticks(f, 10);
    QCOMPARE(plattform.downloads.size(), 1);
    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 2);
}

void TestUpdatePruefung::aktivierungWaehrendDesDownloads()
{
    BeobachtendePlattform plattform;
    plattform.versionsdatei = versionsdatei(neuere);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    int aufrufe = 0;
    plattform.waehrendDesDownloads = [&] {
        // The window comes back to the front while the download waits.
        if (++aufrufe == 1)
            f.aktiviert();
    };
    f.aktiviert();
    ticks(f, 51);
    // The check runs to its end first; the activation then starts the next slide down.
    QCOMPARE(plattform.downloads.size(), 1);
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), verfuegbar);
    QVERIFY(element<QTimer>(f, "Timer2")->isActive());
    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 2);
    QCOMPARE(bannerY(f), -4);
}

void TestUpdatePruefung::ergebnisKommtSpaeter_data()
{
    QTest::addColumn<bool>("laedt");
    QTest::addColumn<QString>("beschriftung");
    QTest::addColumn<QColor>("hintergrund");
    QTest::addColumn<bool>("bleibtUnten");
    QTest::newRow("neuere Version") << true << verfuegbar << gruen << true;
    QTest::newRow("fehlgeschlagen") << false << laeuft << rot << false;
}

// The helper answers after the tick that started it: the window works meanwhile, and the banner
// shows the result once it is there.
void TestUpdatePruefung::ergebnisKommtSpaeter()
{
    QFETCH(bool, laedt);
    QFETCH(QString, beschriftung);
    QFETCH(QColor, hintergrund);
    QFETCH(bool, bleibtUnten);
    FakePlattform plattform;
    plattform.downloadHalten = true;
    if (laedt)
        plattform.versionsdatei = versionsdatei(neuere);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.aktiviert();
    ticks(f, 51);
    QCOMPARE(plattform.downloads.size(), 1);
    QVERIFY(plattform.offenerDownload);
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), laeuft);
    QCOMPARE(farbe(f), hellgelb);
    QVERIFY(!element<QTimer>(f, "Timer2")->isActive());

    // Typing reaches the field while the check runs, at once.
    auto *befehl = element<Eingabefeld>(f, "Text2");
    befehl->setFocus();
    befehl->setText(QStringLiteral("!abc"));
    befehl->end(false);
    QTest::keyClicks(befehl, QStringLiteral("x"));
    QCOMPARE(befehl->text(), QStringLiteral("!abcx"));

    plattform.downloadBeenden();
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), beschriftung);
    QCOMPARE(farbe(f), hintergrund);
    // A banner going up moves on its own timer again.
    QCOMPARE(element<QTimer>(f, "Timer2")->isActive(), !bleibtUnten);
    QCOMPARE(ticksBisHalt(f), bleibtUnten ? 0 : 51);
    QCOMPARE(bannerY(f), bleibtUnten ? -4 : -21);
    QCOMPARE(plattform.downloads.size(), 1);
}

// A check whose main window another window replaced ends, and its answer, had it come, shows
// nowhere; back in front, the main window checks anew.
void TestUpdatePruefung::verlassenBeendetPruefung()
{
    FakePlattform plattform;
    plattform.downloadHalten = true;
    plattform.versionsdatei = versionsdatei(neuere);
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.aktiviert();
    ticks(f, 51);
    QVERIFY(plattform.offenerDownload);

    QTest::mouseClick(element<QPushButton>(f, "Command1"), Qt::LeftButton);
    QVERIFY(!f.isVisible());
    QCOMPARE(plattform.abgebrocheneDownloads, 1);
    QVERIFY(!plattform.offenerDownload);
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), laeuft);
    QVERIFY(!geladen<Form5>());

    f.show();
    f.aktiviert();
    ticks(f, 1);
    QCOMPARE(plattform.downloads.size(), 2);
    plattform.downloadBeenden();
    QCOMPARE(element<Klickfeld>(f, "Label23")->text(), verfuegbar);
}

void TestUpdatePruefung::bannerNurSichtbarPerTab()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    element<QTimer>(f, "Timer2")->stop();
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Klickfeld *banner = element<Klickfeld>(f, "Label23");

    // Hidden above the window: Tab goes round without it.
    QVERIFY(tabKette(f).contains(static_cast<QWidget *>(element<QPushButton>(f, "Command1"))));
    QVERIFY(!tabKette(f).contains(static_cast<QWidget *>(banner)));

    // Two ticks (10 twips) down show its lowest row: now Tab reaches it.
    f.aktiviert();
    ticks(f, 1);
    QCOMPARE(element<QFrame>(f, "Picture7")->geometry().bottom(), -1);
    QVERIFY(!tabKette(f).contains(static_cast<QWidget *>(banner)));
    ticks(f, 1);
    QCOMPARE(element<QFrame>(f, "Picture7")->geometry().bottom(), 0);
    QVERIFY(tabKette(f).contains(static_cast<QWidget *>(banner)));

    // The check fails and the banner slides back up out of sight; focus leaves it on the way.
    banner->setFocus();
    QCOMPARE(QApplication::focusWidget(), banner);
    ticksBisHalt(f);
    QCOMPARE(element<QFrame>(f, "Picture7")->geometry().bottom(), -1);
    QVERIFY(QApplication::focusWidget() != banner);
    QVERIFY(!tabKette(f).contains(static_cast<QWidget *>(banner)));
}

QTEST_MAIN(TestUpdatePruefung)
#include "tst_updatepruefung.moc"
