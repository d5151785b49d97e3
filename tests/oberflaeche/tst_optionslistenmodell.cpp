/*
 * Checks the model of a scrollable option list by its numbers alone, without a window or widget:
 * the option count, which of the two buttons is active, the panel's height and top, and the scroll
 * bar's values. Tests that need a model build their own, mostly through mitOptionen(), so no state
 * passes from one to the next. Positions run downwards into the negative: 0 shows the top of the
 * panel, and the bar's maximum is the most negative top. The random fill is tested through two
 * static functions, where startwert() turns a time into the seed that zufallsaktionen() turns into
 * a list of entries.
 */
#include "oberflaeche/optionslistenmodell.h"

#include <QTest>
#include <QTime>

namespace
{

Optionslistenmodell mitOptionen(int anzahl)
{
    Optionslistenmodell m;
    // A new model already holds one option, so the loop starts at 1 and adds anzahl - 1 more; 0 or
    // 1 both give the untouched model.
    for (int i = 1; i < anzahl; ++i)
        m.hinzufuegen();
    return m;
}

// What the bar shows before it was ever needed.
void pruefeUnbenutzteLeiste(const Optionslistenmodell &m)
{
    // The check macros return only from this helper when they fail; the calling test runs on
    // behind the call.
    QVERIFY(!m.scrollAktiv());
    QCOMPARE(m.scrollMaximum(), 10000);
    QCOMPARE(m.scrollLargeChange(), 1000);
    QCOMPARE(m.scrollWert(), 0);
    QCOMPARE(m.panelOben(), 0);
}

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data fills the table for the
// slot of the same name and is not a test itself.
class TestOptionslistenmodell : public QObject
{
    Q_OBJECT

private slots:
    void startzustand();
    void nachHinzufuegen_data();
    void nachHinzufuegen();
    void zurueckAufSechs();
    void plusGrenze();
    void minusBeiEinerOption();
    void ueberZwanzig();
    void scrollenBewegtPanel();
    void hinzufuegenSpringtNachUnten();
    void zuruecksetzen();
    void zufallsaktionen();
    void startwertMitBruchteil_data();
    void startwertMitBruchteil();
    void zeileInDieAnsicht_data();
    void zeileInDieAnsicht();
    void zeileOhneScrollen();
};

void TestOptionslistenmodell::startzustand()
{
    const Optionslistenmodell m;
    QCOMPARE(m.anzahl(), 1);
    QCOMPARE(m.letzterIndex(), qint16(0));
    QVERIFY(m.plusAktiv());
    QVERIFY(!m.minusAktiv());
    QCOMPARE(m.panelHoehe(), 375);
    pruefeUnbenutzteLeiste(m);
}

void TestOptionslistenmodell::nachHinzufuegen_data()
{
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<bool>("scrollt");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("grosserSchritt");

    // Panel height 495 * count - 120, maximum 2850 - height, large change a quarter of the
    // range with halves to the even neighbour (247.5 -> 248, 742.5 -> 742, 1732.5 -> 1732).
    QTest::newRow("2") << 2 << 870 << false << 0 << 0;
    QTest::newRow("6 passt genau") << 6 << 2850 << false << 0 << 0;
    // The first count that no longer fits: 3345 - 2850 leaves 495 to scroll, and 495 / 4 = 123.75
    // rounds to 124.
    QTest::newRow("7") << 7 << 3345 << true << -495 << 124;
    QTest::newRow("8") << 8 << 3840 << true << -990 << 248;
    QTest::newRow("9") << 9 << 4335 << true << -1485 << 371;
    QTest::newRow("12") << 12 << 5820 << true << -2970 << 742;
    QTest::newRow("20") << 20 << 9780 << true << -6930 << 1732;
}

void TestOptionslistenmodell::nachHinzufuegen()
{
    QFETCH(int, anzahl);
    QFETCH(int, hoehe);
    QFETCH(bool, scrollt);
    QFETCH(int, maximum);
    QFETCH(int, grosserSchritt);

    const Optionslistenmodell m = mitOptionen(anzahl);
    QCOMPARE(m.anzahl(), anzahl);
    // The braces forbid narrowing, so this stops compiling if the index ever gets a type that int
    // cannot hold.
    QCOMPARE(int{m.letzterIndex()}, anzahl - 1);
    QCOMPARE(m.panelHoehe(), hoehe);
    QVERIFY(m.minusAktiv());
    QCOMPARE(m.plusAktiv(), anzahl < 20);
    if (!scrollt) {
        pruefeUnbenutzteLeiste(m);
        return;
    }
    QVERIFY(m.scrollAktiv());
    QCOMPARE(m.scrollMaximum(), maximum);
    QCOMPARE(m.scrollLargeChange(), grosserSchritt);
    // The last row stands at the lower edge of the viewport.
    QCOMPARE(m.scrollWert(), maximum);
    QCOMPARE(m.panelOben(), maximum);
}

void TestOptionslistenmodell::zurueckAufSechs()
{
    Optionslistenmodell m = mitOptionen(8);
    m.entfernen();
    QCOMPARE(m.anzahl(), 7);
    QVERIFY(m.scrollAktiv());
    QCOMPARE(m.scrollMaximum(), -495);
    QCOMPARE(m.scrollLargeChange(), 124);
    QCOMPARE(m.panelOben(), -495);

    // From seven to six the list fits again. The panel returns to 0 while the bar's value stays at
    // -495, so the two part here and panelOben() cannot simply be read from the bar.
    m.entfernen();
    QCOMPARE(m.anzahl(), 6);
    QCOMPARE(m.panelHoehe(), 2850);
    QCOMPARE(m.panelOben(), 0);
    QVERIFY(!m.scrollAktiv());
    // A disabled bar keeps what it last had.
    QCOMPARE(m.scrollMaximum(), -495);
    QCOMPARE(m.scrollLargeChange(), 124);
    QCOMPARE(m.scrollWert(), -495);
}

void TestOptionslistenmodell::plusGrenze()
{
    Optionslistenmodell m = mitOptionen(19);
    QVERIFY(m.plusAktiv());
    m.hinzufuegen();
    QCOMPARE(m.anzahl(), 20);
    QVERIFY(!m.plusAktiv());
    m.entfernen();
    QCOMPARE(m.anzahl(), 19);
    QVERIFY(m.plusAktiv());
    QVERIFY(m.minusAktiv());
}

void TestOptionslistenmodell::minusBeiEinerOption()
{
    Optionslistenmodell m = mitOptionen(3);
    m.entfernen();
    QVERIFY(m.minusAktiv());
    m.entfernen();
    QCOMPARE(m.anzahl(), 1);
    QCOMPARE(m.panelHoehe(), 375);
    QVERIFY(!m.minusAktiv());
    QVERIFY(m.plusAktiv());
    m.hinzufuegen();
    QVERIFY(m.minusAktiv());
}

// A loaded backup may add more options than the buttons allow.
void TestOptionslistenmodell::ueberZwanzig()
{
    // The limit of 20 only switches plusAktiv(); hinzufuegen() itself must go on adding beyond it.
    Optionslistenmodell m = mitOptionen(25);
    QCOMPARE(m.anzahl(), 25);
    QCOMPARE(m.panelHoehe(), 495 * 25 - 120);
    QCOMPARE(m.scrollMaximum(), 2970 - 495 * 25);
    QCOMPARE(m.panelOben(), 2970 - 495 * 25);
    QVERIFY(!m.plusAktiv());
    while (m.anzahl() > 20)
        m.entfernen();
    // At exactly 20 the button is still off; only the step down to 19 turns it on.
    QVERIFY(!m.plusAktiv());
    m.entfernen();
    QVERIFY(m.plusAktiv());
}

void TestOptionslistenmodell::scrollenBewegtPanel()
{
    Optionslistenmodell m = mitOptionen(12);
    m.scrollen(0);
    QCOMPARE(m.scrollWert(), 0);
    QCOMPARE(m.panelOben(), 0);
    m.scrollen(-1000);
    QCOMPARE(m.scrollWert(), -1000);
    QCOMPARE(m.panelOben(), -1000);
    // Scrolling changes nothing else.
    QCOMPARE(m.anzahl(), 12);
    QCOMPARE(m.scrollMaximum(), -2970);
    QCOMPARE(m.scrollLargeChange(), 742);
}

void TestOptionslistenmodell::hinzufuegenSpringtNachUnten()
{
    Optionslistenmodell m = mitOptionen(10);
    m.scrollen(0);
    m.hinzufuegen();
    // 2970 is the viewport's 2850 plus the 120 taken off the panel height, so eleven options give
    // 2970 - 5445 = -2475.
    QCOMPARE(m.scrollWert(), 2970 - 495 * 11);
    QCOMPARE(m.panelOben(), 2970 - 495 * 11);

    m.scrollen(0);
    // Removing also jumps to the lower edge, even when the list was scrolled to the top before.
    m.entfernen();
    QCOMPARE(m.scrollWert(), 2970 - 495 * 10);
    QCOMPARE(m.panelOben(), 2970 - 495 * 10);
}

void TestOptionslistenmodell::zuruecksetzen()
{
    Optionslistenmodell m = mitOptionen(20);
    // Unlike removing rows one by one, which leaves the bar's last values standing, a reset brings
    // back its starting values as well.
    m.zuruecksetzen();
    QCOMPARE(m.anzahl(), 1);
    QVERIFY(m.plusAktiv());
    QVERIFY(!m.minusAktiv());
    QCOMPARE(m.panelHoehe(), 375);
    pruefeUnbenutzteLeiste(m);
}

void TestOptionslistenmodell::zufallsaktionen()
{
    const QList<qint16> aktionen = Optionslistenmodell::zufallsaktionen(5000, 43200);
    QCOMPARE(aktionen.size(), 5000);
    // Every one of the entries 0 to 18 is drawn now and then, never one above.
    QList<int> haeufigkeit(27, 0);
    for (const qint16 a : aktionen) {
        // Must come before the count below, since a value outside the list would be a bad index
        // there.
        QVERIFY(a >= 0 && a <= 18);
        ++haeufigkeit[a];
    }
    for (int a = 0; a <= 18; ++a)
        QVERIFY2(haeufigkeit.at(a) > 0, qPrintable(QString::number(a)));
    // The same seed gives the same fill.
    QCOMPARE(Optionslistenmodell::zufallsaktionen(5000, 43200), aktionen);
}

void TestOptionslistenmodell::startwertMitBruchteil_data()
{
    QTest::addColumn<QTime>("erste");
    QTest::addColumn<QTime>("zweite");
    QTest::addColumn<quint32>("ersterWert");

    // Milliseconds since midnight: 12 h = 43 200 000 ms.
    QTest::newRow("1 ms") << QTime(12, 0, 0, 0) << QTime(12, 0, 0, 1) << quint32(43200000);
    QTest::newRow("dieselbe Sekunde")
        << QTime(12, 0, 0, 100) << QTime(12, 0, 0, 900) << quint32(43200100);
    QTest::newRow("nach Mitternacht") << QTime(0, 0, 0, 0) << QTime(0, 0, 0, 500) << quint32(0);
    // 86 399 full seconds and 1 ms give 86 399 001, close to the largest value a day can yield and
    // well within quint32.
    QTest::newRow("vor Mitternacht")
        << QTime(23, 59, 59, 1) << QTime(23, 59, 59, 999) << quint32(86399001);
}

void TestOptionslistenmodell::startwertMitBruchteil()
{
    QFETCH(QTime, erste);
    QFETCH(QTime, zweite);
    QFETCH(quint32, ersterWert);

    QCOMPARE(Optionslistenmodell::startwert(erste), ersterWert);
    const quint32 a = Optionslistenmodell::startwert(erste);
    const quint32 b = Optionslistenmodell::startwert(zweite);
    // Different seeds are needed for different fills but do not guarantee them, so the fills are
    // compared too.
    QVERIFY(a != b);
    // Two presses less than a second apart fill twenty options differently (that one seed always
    // gives the same fill, zufallsaktionen() checks).
    QVERIFY(Optionslistenmodell::zufallsaktionen(20, a) !=
            Optionslistenmodell::zufallsaktionen(20, b));
}

void TestOptionslistenmodell::zeileInDieAnsicht_data()
{
    QTest::addColumn<int>("panelOben");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("erwartet");

    // 12 options: the panel is 5820 high, its top between -2970 and 0; the viewport 2850 high.
    // Row i spans 495 * i .. 495 * i + 375.
    QTest::newRow("oben, sichtbar") << 0 << 0 << 0;
    // Row 5 ends at 2475 + 375 = 2850, exactly on the viewport's lower edge, and counts as
    // visible.
    QTest::newRow("unterste ganz sichtbare") << 0 << 5 << 0;
    // Row 6 ends at 3345, which is 495 below the edge. The panel moves up just that far, so the
    // row ends at the lower edge rather than starting at the top.
    QTest::newRow("angeschnitten unten") << 0 << 6 << -495;
    QTest::newRow("weit unten") << 0 << 11 << -2970;
    QTest::newRow("unten, sichtbar") << -2970 << 11 << -2970;
    QTest::newRow("darueber") << -2970 << 0 << 0;
    // Row 2 starts at 990, so at -1000 its first 10 are cut off; the panel comes down until the
    // row's top meets the viewport's top.
    QTest::newRow("angeschnitten oben") << -1000 << 2 << -990;
    QTest::newRow("mitten, sichtbar") << -1000 << 3 << -1000;
}

void TestOptionslistenmodell::zeileInDieAnsicht()
{
    QFETCH(int, panelOben);
    QFETCH(int, zeile);
    QFETCH(int, erwartet);

    Optionslistenmodell m = mitOptionen(12);
    // mitOptionen() leaves the panel at the lower edge, so each case sets its own starting
    // position first.
    m.scrollen(panelOben);
    QCOMPARE(m.panelObenFuerZeile(zeile), erwartet);
    // Asking moves nothing by itself.
    QCOMPARE(m.panelOben(), panelOben);
}

void TestOptionslistenmodell::zeileOhneScrollen()
{
    Optionslistenmodell m = mitOptionen(6);
    for (int zeile = 0; zeile < 6; ++zeile)
        QCOMPARE(m.panelObenFuerZeile(zeile), 0);
}

// No application object is created, which suffices because the model is used without widgets or an
// event loop.
QTEST_APPLESS_MAIN(TestOptionslistenmodell)
#include "tst_optionslistenmodell.moc"
