/*
 * Drives the option list as a user would and checks what its widgets then show: row captions and
 * pickers, the enabling of "+" and "-", the scroll bar, the panel it moves, wheel handling and Tab
 * order. One test looks at the list inside the real main window; the others build it alone on a
 * plain window through Editor. Widgets are fetched by name through element() and familie(), so the
 * names are part of what is tested. Expected positions are written in twips and turned into pixels
 * by pixel(), while the bar's value stays in twips.
 */
#include "element.h"
#include "fakeplattform.h"
#include "kern/aktionskatalog.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/optionsliste.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace
{

// The editor on a plain window, set up the way the main window's start-up does it.
struct Editor {
    // Declared before liste on purpose: members are built in order of declaration, and the list's
    // constructor is given this window's address.
    QWidget fenster;
    Optionsliste *liste;

    Editor() : liste(new Optionsliste(&fenster))
    {
        fenster.resize(1000, 400);
        // The tests count from the state this call leaves, which is one option: two clicks on "+"
        // then give 3.
        liste->neuBeginnen();
    }

    // Goes one row at a time through the same calls the buttons lead to, so at most one of the two
    // loops runs. Callers pass 1 or more. Each add or remove also sends the view to the bottom, so
    // a test that needs another scroll position must set it afterwards.
    void aufAnzahl(int anzahl)
    {
        while (liste->anzahl() < anzahl)
            liste->hinzufuegen();
        while (liste->anzahl() > anzahl)
            liste->entfernen();
    }
};

// Twips to pixels as the windows were drawn: 15 twips per pixel.
int pixel(int twips)
{
    // Rounds to the nearest pixel: 375 twips give 25, 1501 give 100 (100.07). Row distance 495 and
    // the 120 taken off the panel's height are both multiples of 15, so row positions and panel
    // heights come out exact, at 33 pixels a row. Only free scroll positions are really rounded.
    return qRound(twips / 15.0);
}

// "+" and "-" follow the option count alone.
void pruefeFreigabe(const Optionsliste &liste)
{
    // The limits lie at the ends of 1 to 20: at 1 only "+" is on, at 20 only "-", in between both.
    // Above 20 "+" stays off. The count goes into the failure message because loops call this for
    // many values of n.
    const int n = liste.anzahl();
    QVERIFY2(element<Klickfeld>(liste, "Label11")->isEnabled() == (n < 20),
             qPrintable(QString::number(n)));
    QVERIFY2(element<Klickfeld>(liste, "Label12")->isEnabled() == (n > 1),
             qPrintable(QString::number(n)));
}

// Turns the wheel over the centre of ziel as the desktop does: what ziel ignores goes on to its
// parents. winkel is in eighths of a degree; 120 is one notch, positive away from the user.
void rad(QWidget *ziel, int winkel)
{
    // The event carries the centre twice, in the target's own coordinates and in global ones. It
    // goes straight to ziel, so a row that has scrolled out of the viewport can still be turned
    // over.
    const QPointF mitte = QRectF(ziel->rect()).center();
    // The empty QPoint is the pixel delta, so the receiver has only the angle to go by, as with an
    // ordinary mouse wheel.
    QWheelEvent event(mitte, ziel->mapToGlobal(mitte), QPoint(), QPoint(0, winkel), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() keeps the event spontaneous, which sendEvent() would not.
    qApp->notify(ziel, &event);
}

// The bar and the panel show the same position, the bar's value in twips turned over.
void pruefeEinigkeit(const Optionsliste &liste, int panelOben)
{
    // The bar holds twips and the panel pixels, so each is compared in its own unit. For panelOben
    // = -1995 the bar must be at 1995 and the panel's y at -133.
    QCOMPARE(element<QScrollBar>(liste, "VScroll1")->value(), -panelOben);
    QCOMPARE(element<QWidget>(liste, "Picture1")->y(), pixel(panelOben));
}

// Counts how often a widget is moved or resized.
class GeometrieZaehler : public QObject
{
public:
    // One sum for all widgets the filter is installed on; nothing resets it.
    int anzahl = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++anzahl;
        // False lets the event go on to the widget, so watching does not change its behaviour.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// "_data", which supplies its rows. Every test builds its own window, so none depends on what an
// earlier one left behind.
class TestOptionsliste : public QObject
{
    Q_OBJECT

private slots:
    void startZustand();
    void freigabeBeimAufUndAbbauen();
    void direkterAufrufUeberDieGrenze();
    void gesperrteKnoepfeIgnorierenKlicks();
    void klicksAufPlusUndMinus();
    void beschriftungenFortlaufend();
    void neueOptionBeginntMitNiete();
    void zufaelligNurBis18();
    void scrollbalken_data();
    void scrollbalken();
    void zurueckAufSechsOptionen();
    void ansichtSpringtNachUnten();
    void balkenBewegtPanel();
    void vieleOptionenBleibenSchnell();
    void gedruecktesAussehen_data();
    void gedruecktesAussehen();
    void zufaelligHatKeinGedruecktesAussehen();
    void radScrolltDieListe_data();
    void radScrolltDieListe();
    void radWaehltNurMitFokus();
    void radOhneBalken();
    void tabFolgtDenZeilen();
    void fokusZeigtZeile_data();
    void fokusZeigtZeile();
    void vieleAufEinmal_data();
    void vieleAufEinmal();
    void entfernenBisBehaeltDieErsten_data();
    void entfernenBisBehaeltDieErsten();
};

void TestOptionsliste::startZustand()
{
    // Must come before w, which is given a reference to it: locals are destroyed in reverse order,
    // so the platform outlives the window switcher.
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    const Optionsliste &liste = *element<Optionsliste>(f, "Frame4");

    QCOMPARE(liste.anzahl(), 1);
    QCOMPARE(familie<QLabel>(liste, "Label10").size(), 1);
    QCOMPARE(familie<QLabel>(liste, "Label10")[0]->text(), QStringLiteral("Option 1:"));
    QComboBox *picker = familie<QComboBox>(liste, "Combo1")[0];
    QCOMPARE(picker->count(), 27);
    // An entry's place in the picker is its action number, which is why the order is compared
    // entry by entry and not just the count.
    for (qint16 k = 0; k < 27; ++k)
        QCOMPARE(picker->itemText(k), Aktionskatalog::anzeigename(k));
    QCOMPARE(picker->currentIndex(), 0);
    QCOMPARE(picker->currentText(), QStringLiteral("Niete!"));
    QVERIFY(!picker->isEditable());
    // auswahl() counts options from 1, as the captions do, while the lists from familie() start at
    // 0: option 1 is Combo1 at index 0.
    QCOMPARE(auswahl(liste, 1)->currentIndex(), 0);

    QVERIFY(element<Klickfeld>(liste, "Label11")->isEnabled());
    QVERIFY(!element<Klickfeld>(liste, "Label12")->isEnabled());
    QVERIFY(!element<QScrollBar>(liste, "VScroll1")->isEnabled());
    QCOMPARE(element<QWidget>(liste, "Picture1")->y(), 0);
    QCOMPARE(element<QWidget>(liste, "Picture1")->height(), pixel(375));
    QVERIFY(element<Klickfeld>(liste, "Label11")->frameShadow() != QFrame::Sunken);
    QVERIFY(element<Klickfeld>(liste, "Label12")->frameShadow() != QFrame::Sunken);
}

void TestOptionsliste::freigabeBeimAufUndAbbauen()
{
    Editor e;
    pruefeFreigabe(*e.liste);
    // Checks after every single step, so that the switch from 19 to 20 on the way up and from 2 to
    // 1 on the way down are both covered.
    while (e.liste->anzahl() < 20) {
        e.liste->hinzufuegen();
        pruefeFreigabe(*e.liste);
    }
    QVERIFY(!element<Klickfeld>(*e.liste, "Label11")->isEnabled());
    e.liste->entfernen();
    QCOMPARE(e.liste->anzahl(), 19);
    QVERIFY(element<Klickfeld>(*e.liste, "Label11")->isEnabled());
    while (e.liste->anzahl() > 1) {
        e.liste->entfernen();
        pruefeFreigabe(*e.liste);
    }
    QVERIFY(!element<Klickfeld>(*e.liste, "Label12")->isEnabled());
    e.liste->hinzufuegen();
    QVERIFY(element<Klickfeld>(*e.liste, "Label12")->isEnabled());
}

void TestOptionsliste::direkterAufrufUeberDieGrenze()
{
    // The backup loader adds beyond 20; "+" stays off until the count is below 20 again.
    Editor e;
    e.aufAnzahl(23);
    QCOMPARE(e.liste->anzahl(), 23);
    QCOMPARE(familie<QComboBox>(*e.liste, "Combo1").size(), 23);
    QCOMPARE(familie<QLabel>(*e.liste, "Label10").last()->text(), QStringLiteral("Option 23:"));
    QVERIFY(!element<Klickfeld>(*e.liste, "Label11")->isEnabled());
    QVERIFY(element<Klickfeld>(*e.liste, "Label12")->isEnabled());
    // Three removals take 23 to 20, where "+" must still be off; the fourth, to 19, turns it on.
    e.liste->entfernen();
    e.liste->entfernen();
    e.liste->entfernen();
    QCOMPARE(e.liste->anzahl(), 20);
    QVERIFY(!element<Klickfeld>(*e.liste, "Label11")->isEnabled());
    e.liste->entfernen();
    QVERIFY(element<Klickfeld>(*e.liste, "Label11")->isEnabled());
}

void TestOptionsliste::gesperrteKnoepfeIgnorierenKlicks()
{
    Editor e;
    e.fenster.show();
    // With one option "-" is disabled. The click must neither remove the row nor leave the label
    // looking pressed.
    QTest::mouseClick(element<Klickfeld>(*e.liste, "Label12"), Qt::LeftButton);
    QCOMPARE(e.liste->anzahl(), 1);
    QVERIFY(element<Klickfeld>(*e.liste, "Label12")->frameShadow() != QFrame::Sunken);

    e.aufAnzahl(20);
    QTest::mouseClick(element<Klickfeld>(*e.liste, "Label11"), Qt::LeftButton);
    QCOMPARE(e.liste->anzahl(), 20);
    QVERIFY(element<Klickfeld>(*e.liste, "Label11")->frameShadow() != QFrame::Sunken);
}

void TestOptionsliste::klicksAufPlusUndMinus()
{
    Editor e;
    e.fenster.show();
    QTest::mouseClick(element<Klickfeld>(*e.liste, "Label11"), Qt::LeftButton);
    QTest::mouseClick(element<Klickfeld>(*e.liste, "Label11"), Qt::LeftButton);
    QCOMPARE(e.liste->anzahl(), 3);
    QTest::mouseClick(element<Klickfeld>(*e.liste, "Label12"), Qt::LeftButton);
    QCOMPARE(e.liste->anzahl(), 2);
    QCOMPARE(familie<QComboBox>(*e.liste, "Combo1").size(), 2);
}

void TestOptionsliste::beschriftungenFortlaufend()
{
    Editor e;
    e.liste->hinzufuegen();
    e.liste->hinzufuegen();
    e.liste->hinzufuegen();
    e.liste->entfernen();

    QCOMPARE(e.liste->anzahl(), 3);
    QCOMPARE(familie<QLabel>(*e.liste, "Label10").size(), 3);
    QCOMPARE(familie<QComboBox>(*e.liste, "Combo1").size(), 3);
    // Three adds and one removal leave captions 1 to 3 without a gap, at y 0, 33 and 66.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(familie<QLabel>(*e.liste, "Label10")[i]->text(),
                 QStringLiteral("Option %1:").arg(i + 1));
        // Row i stands 495 twips below row i - 1; caption and picker share the top edge.
        QCOMPARE(familie<QLabel>(*e.liste, "Label10")[i]->y(), pixel(495 * i));
        QCOMPARE(familie<QComboBox>(*e.liste, "Combo1")[i]->y(),
                 familie<QLabel>(*e.liste, "Label10")[i]->y());
        // isVisibleTo() asks whether the row would show if the window did, since this test never
        // shows it.
        QVERIFY(familie<QLabel>(*e.liste, "Label10")[i]->isVisibleTo(&e.fenster));
        QVERIFY(familie<QComboBox>(*e.liste, "Combo1")[i]->isVisibleTo(&e.fenster));
        // A caption is drawn on white, right of its text as well.
        const QImage bild = familie<QLabel>(*e.liste, "Label10")[i]->grab().toImage();
        QCOMPARE(bild.pixelColor(bild.width() - 4, bild.height() / 2), QColor(Qt::white));
    }
    // The removed row is gone from the panel, not merely hidden.
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->findChildren<QComboBox *>().size(), 3);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")
                 ->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)
                 .size(),
             3);
    // 495 * 3 - 120 = 1365 twips, 91 pixels: the last row does not get the full row distance.
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->height(), pixel(495 * 3 - 120));
}

void TestOptionsliste::neueOptionBeginntMitNiete()
{
    Editor e;
    e.liste->hinzufuegen();
    // Options are numbered from 1 here, while aktionen() returns them from index 0, so these two
    // calls fill its first two places.
    e.liste->setAktion(1, 26);
    e.liste->setAktion(2, 13);
    e.liste->hinzufuegen();

    QCOMPARE(e.liste->aktionen(), (QList<qint16>{26, 13, 0}));
    QComboBox *neu = familie<QComboBox>(*e.liste, "Combo1")[2];
    QCOMPARE(neu->count(), 27);
    QCOMPARE(neu->currentText(), QStringLiteral("Niete!"));
    QCOMPARE(auswahl(*e.liste, 3)->currentText(), QStringLiteral("Niete!"));
    QCOMPARE(auswahl(*e.liste, 1)->currentText(), Aktionskatalog::anzeigename(26));
    // The older pickers are not filled a second time.
    QCOMPARE(familie<QComboBox>(*e.liste, "Combo1")[0]->count(), 27);
    QCOMPARE(familie<QComboBox>(*e.liste, "Combo1")[1]->count(), 27);
}

void TestOptionsliste::zufaelligNurBis18()
{
    Editor e;
    e.aufAnzahl(20);
    // Drawing new actions must not scroll. With 20 options the bar stands at 6930 after the adds,
    // and both positions are compared again at the end.
    const int balkenWert = element<QScrollBar>(*e.liste, "VScroll1")->value();
    const int panelOben = element<QWidget>(*e.liste, "Picture1")->y();

    bool nichtAllesNiete = false;
    // Ten rounds give 200 values. The pickers go up to 26, so a draw over the whole catalogue
    // would almost surely pass 18 somewhere.
    for (int runde = 0; runde < 10; ++runde) {
        // Emits the signal directly, so no window has to be shown and no mouse position matters.
        emit element<Klickfeld>(*e.liste, "Label13")->clicked();
        QSet<qint16> werte;
        for (qint16 a : e.liste->aktionen()) {
            QVERIFY2(a >= 0 && a <= 18, qPrintable(QString::number(a)));
            werte.insert(a);
        }
        // Twenty draws that all come out equal would mean one draw for every option.
        QVERIFY(werte.size() > 1);
        nichtAllesNiete = nichtAllesNiete || werte != QSet<qint16>{0};
    }
    QVERIFY(nichtAllesNiete);
    QCOMPARE(e.liste->anzahl(), 20);
    const QList<QComboBox *> alle = familie<QComboBox>(*e.liste, "Combo1");
    for (const QComboBox *picker : alle)
        QCOMPARE(picker->count(), 27);
    QVERIFY(!element<Klickfeld>(*e.liste, "Label11")->isEnabled());
    QVERIFY(element<Klickfeld>(*e.liste, "Label12")->isEnabled());
    QCOMPARE(element<QScrollBar>(*e.liste, "VScroll1")->value(), balkenWert);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), panelOben);
}

void TestOptionsliste::scrollbalken_data()
{
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("grosserSchritt");

    // Heights 495 * n - 120; maximum 2850 - height; a quarter of it, halves to even.
    QTest::newRow("6 passen genau") << 6 << 2850 << 0 << 0;
    // 3345 - 2850 = 495 twips overhang, and a quarter of that is 123.75, rounded to 124.
    QTest::newRow("7") << 7 << 3345 << -495 << 124;
    QTest::newRow("8, 247.5 zur geraden") << 8 << 3840 << -990 << 248;
    // 2970 / 4 = 742.5 goes down to 742, where qRound() would give 743. This row and the one for
    // 20 tell the two kinds of rounding apart; 247.5 becomes 248 either way.
    QTest::newRow("12") << 12 << 5820 << -2970 << 742;
    QTest::newRow("20, 1732.5 zur geraden") << 20 << 9780 << -6930 << 1732;
}

void TestOptionsliste::scrollbalken()
{
    QFETCH(int, anzahl);
    QFETCH(int, hoehe);
    QFETCH(int, maximum);
    QFETCH(int, grosserSchritt);

    Editor e;
    e.aufAnzahl(anzahl);
    const Optionsliste &liste = *e.liste;
    QCOMPARE(element<QWidget>(liste, "Picture1")->height(), pixel(hoehe));

    // A maximum of 0 marks the case where everything fits. The bar is then off, and its range and
    // steps are not looked at.
    if (maximum == 0) {
        QVERIFY(!element<QScrollBar>(liste, "VScroll1")->isEnabled());
        QCOMPARE(element<QWidget>(liste, "Picture1")->y(), 0);
        return;
    }
    // The widget shows the range turned over: 0 .. -maximum, the value negated.
    QVERIFY(element<QScrollBar>(liste, "VScroll1")->isEnabled());
    QCOMPARE(element<QScrollBar>(liste, "VScroll1")->minimum(), 0);
    QCOMPARE(element<QScrollBar>(liste, "VScroll1")->maximum(), -maximum);
    // The adds leave the bar at its far end, so value and maximum are the same: 495 for 7 options.
    QCOMPARE(element<QScrollBar>(liste, "VScroll1")->value(), -maximum);
    QCOMPARE(element<QScrollBar>(liste, "VScroll1")->pageStep(), grosserSchritt);
    QCOMPARE(element<QScrollBar>(liste, "VScroll1")->singleStep(), 1);
    // For 7 options the panel's top is at -33 and its height is 223, which ends at 190, the height
    // of six rows.
    QCOMPARE(element<QWidget>(liste, "Picture1")->y(), pixel(maximum));
    // The last row stands at the viewport's lower edge.
    QCOMPARE(element<QWidget>(liste, "Picture1")->y() +
                 element<QWidget>(liste, "Picture1")->height(),
             element<QWidget>(liste, "Picture2")->height());
}

void TestOptionsliste::zurueckAufSechsOptionen()
{
    Editor e;
    e.aufAnzahl(7);
    // Seven options have pushed the panel up by one row. Dropping to six must bring it back to 0,
    // or the first row would stay out of reach with the bar disabled.
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), pixel(-495));
    e.liste->entfernen();
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), 0);
    QVERIFY(!element<QScrollBar>(*e.liste, "VScroll1")->isEnabled());
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->height(), pixel(2850));
}

void TestOptionsliste::ansichtSpringtNachUnten()
{
    Editor e;
    e.aufAnzahl(9);
    // Scrolls to the top first, so that the position checked below can only come from the add
    // itself.
    element<QScrollBar>(*e.liste, "VScroll1")->setValue(0);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), 0);

    e.liste->hinzufuegen();
    // 10 options: 4830 high, maximum -1980.
    QCOMPARE(element<QScrollBar>(*e.liste, "VScroll1")->value(), 1980);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), pixel(-1980));

    element<QScrollBar>(*e.liste, "VScroll1")->setValue(0);
    // A removal jumps to the bottom too: 9 options are 4335 high, which puts the bar at 4335 -
    // 2850 = 1485.
    e.liste->entfernen();
    QCOMPARE(element<QScrollBar>(*e.liste, "VScroll1")->value(), 1485);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), pixel(-1485));
}

void TestOptionsliste::balkenBewegtPanel()
{
    Editor e;
    e.aufAnzahl(12);
    // Any value from 0 to 2970 is allowed with 12 options; it need not fall on the start of a row.
    element<QScrollBar>(*e.liste, "VScroll1")->setValue(1500);
    QCOMPARE(element<QScrollBar>(*e.liste, "VScroll1")->value(), 1500);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), pixel(-1500));

    // An arrow click moves one twip; the panel follows every step.
    element<QScrollBar>(*e.liste, "VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Both 1500 and 1501 twips round to 100 pixels, so a single step shows in the bar's value
    // before it shows on the panel.
    QCOMPARE(element<QScrollBar>(*e.liste, "VScroll1")->value(), 1501);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), pixel(-1501));

    element<QScrollBar>(*e.liste, "VScroll1")->triggerAction(QAbstractSlider::SliderPageStepSub);
    // One page back is the 742 of the 12-option case: 1501 - 742 = 759 twips, 50.6 pixels, rounded
    // to 51.
    QCOMPARE(element<QScrollBar>(*e.liste, "VScroll1")->value(), 1501 - 742);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), pixel(-(1501 - 742)));

    element<QScrollBar>(*e.liste, "VScroll1")->setValue(0);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), 0);
}

void TestOptionsliste::vieleOptionenBleibenSchnell()
{
    // Each add must cost the same however long the list is: no re-layout of the earlier rows.
    // The time it takes is the benchmark's to measure; here the rows must simply stay put.
    Editor e;
    // Shown before the rows are added: Qt holds back move and resize events for hidden widgets,
    // and the counter further down needs them to arrive at once.
    e.fenster.show();
    e.aufAnzahl(2000);

    QCOMPARE(e.liste->anzahl(), 2000);
    QCOMPARE(familie<QLabel>(*e.liste, "Label10").last()->text(), QStringLiteral("Option 2000:"));
    QCOMPARE(familie<QLabel>(*e.liste, "Label10")[1000]->y(), pixel(495 * 1000));
    QCOMPARE(familie<QComboBox>(*e.liste, "Combo1").last()->currentText(),
             QStringLiteral("Niete!"));

    // Rows already there keep their place while more are added.
    GeometrieZaehler zaehler;
    // First, middle and last row stand in for the rest. The panel itself may grow and move
    // meanwhile; a row's geometry is relative to the panel, so that gives the row no move event.
    for (int i : {0, 1000, 1999}) {
        familie<QLabel>(*e.liste, "Label10")[i]->installEventFilter(&zaehler);
        familie<QComboBox>(*e.liste, "Combo1")[i]->installEventFilter(&zaehler);
    }
    e.aufAnzahl(2010);
    QCOMPARE(zaehler.anzahl, 0);
    for (int i : {0, 1000, 1999}) {
        familie<QLabel>(*e.liste, "Label10")[i]->removeEventFilter(&zaehler);
        familie<QComboBox>(*e.liste, "Combo1")[i]->removeEventFilter(&zaehler);
    }

    e.aufAnzahl(1);
    QCOMPARE(e.liste->anzahl(), 1);
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->findChildren<QComboBox *>().size(), 1);
}

void TestOptionsliste::gedruecktesAussehen_data()
{
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("knopf");
    QTest::addColumn<int>("anzahlDanach");

    QTest::newRow("+ links") << true << int(Qt::LeftButton) << 3;
    QTest::newRow("- links") << false << int(Qt::LeftButton) << 1;
    // Other buttons show the pressed look but do not click.
    QTest::newRow("+ rechts") << true << int(Qt::RightButton) << 2;
    QTest::newRow("- mitte") << false << int(Qt::MiddleButton) << 2;
}

void TestOptionsliste::gedruecktesAussehen()
{
    QFETCH(bool, plus);
    QFETCH(int, knopf);
    QFETCH(int, anzahlDanach);

    Editor e;
    e.fenster.show();
    // Starts from two options, since "+" and "-" are then both enabled and a click in either
    // direction shows in the count.
    e.liste->hinzufuegen();
    Klickfeld *label =
        plus ? element<Klickfeld>(*e.liste, "Label11") : element<Klickfeld>(*e.liste, "Label12");
    const auto taste = static_cast<Qt::MouseButton>(knopf);

    QVERIFY(label->frameShadow() != QFrame::Sunken);
    // Press and release are sent separately, because the sunken frame exists only between the two.
    QTest::mousePress(label, taste);
    QVERIFY(label->frameShadow() == QFrame::Sunken);
    // The add or remove follows the release, not the press.
    QCOMPARE(e.liste->anzahl(), 2);
    QTest::mouseRelease(label, taste);
    QVERIFY(label->frameShadow() != QFrame::Sunken);
    QCOMPARE(e.liste->anzahl(), anzahlDanach);
}

void TestOptionsliste::zufaelligHatKeinGedruecktesAussehen()
{
    Editor e;
    e.fenster.show();
    // The press is checked as well as the release: this field stays flat throughout, unlike "+"
    // and "-".
    QTest::mousePress(element<Klickfeld>(*e.liste, "Label13"), Qt::LeftButton);
    QVERIFY(element<Klickfeld>(*e.liste, "Label13")->frameShadow() != QFrame::Sunken);
    QTest::mouseRelease(element<Klickfeld>(*e.liste, "Label13"), Qt::LeftButton);
    QVERIFY(element<Klickfeld>(*e.liste, "Label13")->frameShadow() != QFrame::Sunken);
}

void TestOptionsliste::radScrolltDieListe_data()
{
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<int>("winkel");
    QTest::addColumn<int>("wiederholungen");
    QTest::addColumn<int>("panelOben");

    // 12 options, the panel's top at -1500 between -2970 and 0; a notch moves one row, 495.
    QTest::newRow("Auswahl, zum Nutzer") << "Combo1" << -120 << 1 << -1995;
    QTest::newRow("Auswahl, vom Nutzer weg") << "Combo1" << 120 << 1 << -1005;
    QTest::newRow("Beschriftung") << "Label10" << -120 << 1 << -1995;
    // Two notches away from the user: -1500 + 2 * 495 = -510. The bar's single step is 1, so Qt's
    // own wheel handling would move it only a few twips per notch.
    QTest::newRow("Balken") << "VScroll1" << 120 << 2 << -510;
    // A quarter notch is worth 123.75 twips. Four of them must add up to exactly 495, so the
    // fractions may not be dropped between events.
    QTest::newRow("feines Rad, vier Achtel") << "Combo1" << -30 << 4 << -1995;
    // Five notches would reach -3975 and must stop at -2970; the next case would pass 0 and must
    // stop there.
    QTest::newRow("bis ans Ende") << "Combo1" << -120 << 5 << -2970;
    QTest::newRow("bis an den Anfang") << "Label10" << 120 << 5 << 0;
}

void TestOptionsliste::radScrolltDieListe()
{
    QFETCH(QString, ziel);
    QFETCH(int, winkel);
    QFETCH(int, wiederholungen);
    QFETCH(int, panelOben);

    Editor e;
    e.fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.fenster));
    e.aufAnzahl(12);
    // Gives the list one action other than 0, so the comparison at the end does not rest on twelve
    // equal values.
    e.liste->setAktion(6, 7);
    const QList<qint16> vorher = e.liste->aktionen();
    element<QScrollBar>(*e.liste, "VScroll1")->setValue(1500);

    // The bar is the default target. The other two names pick the seventh row, whose top lies at
    // 2970 - 1500 = 1470 twips, inside the viewport at the start.
    QWidget *unterDemRad = element<QScrollBar>(*e.liste, "VScroll1");
    if (ziel == QLatin1String("Combo1"))
        unterDemRad = familie<QComboBox>(*e.liste, "Combo1")[6];
    else if (ziel == QLatin1String("Label10"))
        unterDemRad = familie<QLabel>(*e.liste, "Label10")[6];
    for (int i = 0; i < wiederholungen; ++i)
        rad(unterDemRad, winkel);

    pruefeEinigkeit(*e.liste, panelOben);
    // No picker without the focus changes its action.
    QCOMPARE(e.liste->aktionen(), vorher);
}

void TestOptionsliste::radWaehltNurMitFokus()
{
    Editor e;
    e.fenster.show();
    // Waits for the active window, not just an exposed one, because hasFocus() is true only in an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&e.fenster));
    e.aufAnzahl(12);
    element<QScrollBar>(*e.liste, "VScroll1")->setValue(1500);
    QComboBox *picker = familie<QComboBox>(*e.liste, "Combo1")[4];
    // StrongFocus takes focus by Tab and click but, unlike WheelFocus, not by the wheel. The last
    // check in this test relies on that.
    QCOMPARE(picker->focusPolicy(), Qt::StrongFocus);

    picker->setFocus();
    QVERIFY(picker->hasFocus());
    // Read after setFocus(), so the expected position holds even if taking the focus had scrolled
    // the list.
    const int panelOben = -element<QScrollBar>(*e.liste, "VScroll1")->value();
    rad(picker, -120);
    // One notch towards the user selects the next entry, 0 to 1, and the list must not scroll
    // along with it.
    QCOMPARE(auswahl(*e.liste, 5)->currentIndex(), 1);
    pruefeEinigkeit(*e.liste, panelOben);
    // The picker next to it has no focus: its action stays and the list scrolls.
    rad(familie<QComboBox>(*e.liste, "Combo1")[5], -120);
    QCOMPARE(auswahl(*e.liste, 6)->currentIndex(), 0);
    QCOMPARE(auswahl(*e.liste, 5)->currentIndex(), 1);
    pruefeEinigkeit(*e.liste, panelOben - 495);
    // The wheel gave no picker the focus.
    QCOMPARE(QApplication::focusWidget(), picker);
}

void TestOptionsliste::radOhneBalken()
{
    // Six options fit: the wheel neither scrolls nor changes an action.
    Editor e;
    e.fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.fenster));
    e.aufAnzahl(6);
    // The casts give both entries one type, which the braced list in the loop needs. One target is
    // a picker, the other a caption, as each could handle the wheel in its own way.
    for (QWidget *ziel : {static_cast<QWidget *>(familie<QComboBox>(*e.liste, "Combo1")[5]),
                          static_cast<QWidget *>(familie<QLabel>(*e.liste, "Label10")[0])}) {
        rad(ziel, -120);
        rad(ziel, 120);
        rad(ziel, 120);
    }
    // Round brackets make this six zeros; braces would make a list of the two values 6 and 0.
    QCOMPARE(e.liste->aktionen(), QList<qint16>(6, 0));
    QVERIFY(!element<QScrollBar>(*e.liste, "VScroll1")->isEnabled());
    QCOMPARE(element<QWidget>(*e.liste, "Picture1")->y(), 0);
}

void TestOptionsliste::tabFolgtDenZeilen()
{
    // A button made after the editor, as "Knüxeln erstellen!" is: rows added later must still
    // come before it.
    Editor e;
    auto *danach = new QPushButton(QStringLiteral("danach"), &e.fenster);
    danach->move(0, 300);
    e.fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&e.fenster));
    e.aufAnzahl(10);
    // Scrolled to the bottom by the adds: row 1 lies out of view above.
    QVERIFY(element<QWidget>(*e.liste, "Picture1")->y() +
                familie<QLabel>(*e.liste, "Label10")[0]->y() <
            0);

    // Focus is first put elsewhere, so that the next line is a real change of focus with the Tab
    // reason and makes the list scroll up to row 1.
    danach->setFocus();
    familie<QComboBox>(*e.liste, "Combo1")[0]->setFocus(Qt::TabFocusReason);
    QList<QWidget *> erwartet;
    for (int i = 1; i < 10; ++i)
        erwartet << familie<QComboBox>(*e.liste, "Combo1")[i];
    erwartet << element<Klickfeld>(*e.liste, "Label11") << element<Klickfeld>(*e.liste, "Label12")
             << element<Klickfeld>(*e.liste, "Label13") << danach;

    // Step -1 presses no key: it checks the first picker, which already has the focus. Then come
    // nine pickers, the three fields and the button, 13 presses in all.
    for (int schritt = -1; schritt < erwartet.size(); ++schritt) {
        if (schritt >= 0) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), erwartet.at(schritt));
        }
        // The index is -1 once the focus has left the pickers, and the view check is then skipped
        // because no row belongs to the focused widget.
        const int zeile = static_cast<int>(
            familie<QComboBox>(*e.liste, "Combo1").indexOf(QApplication::focusWidget()));
        if (zeile < 0)
            continue;
        // The focused row shows whole, and bar and panel agree on where.
        const int oben = element<QWidget>(*e.liste, "Picture1")->y() +
                         familie<QLabel>(*e.liste, "Label10")[zeile]->y();
        QVERIFY2(oben >= 0, qPrintable(QString::number(zeile)));
        QVERIFY2(oben + familie<QLabel>(*e.liste, "Label10")[zeile]->height() <=
                     element<QWidget>(*e.liste, "Picture2")->height(),
                 qPrintable(QString::number(zeile)));
        // The expected value comes from the bar itself, so what is really checked is that the
        // panel's y matches it.
        pruefeEinigkeit(*e.liste, -element<QScrollBar>(*e.liste, "VScroll1")->value());
    }
    // Backwards from "+" to the last row, which the adds left in view.
    element<Klickfeld>(*e.liste, "Label11")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(element<Klickfeld>(*e.liste, "Label11"), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), familie<QComboBox>(*e.liste, "Combo1")[9]);
}

void TestOptionsliste::fokusZeigtZeile_data()
{
    QTest::addColumn<int>("grund");
    QTest::addColumn<bool>("zeigt");

    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("Maus") << int(Qt::MouseFocusReason) << true;
    // Back from another window: the list stays where the user scrolled it.
    QTest::newRow("Fenster wieder aktiv") << int(Qt::ActiveWindowFocusReason) << false;
}

void TestOptionsliste::fokusZeigtZeile()
{
    QFETCH(int, grund);
    QFETCH(bool, zeigt);

    Editor e;
    e.aufAnzahl(12);
    // At the bottom after the adds; row 2 lies above the viewport.
    QFocusEvent fokus(QEvent::FocusIn, static_cast<Qt::FocusReason>(grund));
    QApplication::sendEvent(familie<QComboBox>(*e.liste, "Combo1")[1], &fokus);
    // Row 2 starts at 495 twips, so bringing it in from above puts the panel at -495 with that row
    // at the top edge. Otherwise the panel stays at -2970, the bottom for 12 options.
    pruefeEinigkeit(*e.liste, zeigt ? -495 : -2970);
}

void TestOptionsliste::vieleAufEinmal_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("3 nach 1") << 1 << 3;
    // Crosses the limit of 20, so the bulk add must also turn "+" off; the next case comes back
    // from 25 and must turn it on again.
    QTest::newRow("30 nach 8") << 8 << 30;
    QTest::newRow("2 nach 25") << 25 << 2;
}

void TestOptionsliste::vieleAufEinmal()
{
    // What a load does at once gives the rows, actions, scroll position, enabling and Tab order
    // that "-" and "+" one at a time and setting each action give.
    QFETCH(int, vorher);
    QFETCH(int, anzahl);
    QList<qint16> aktionen;
    // Spreads different actions over the rows: with 27 entries they run 3, 10, 17, 24, then 31 %
    // 27 = 4. A row that is shifted or skipped shows up in the comparison.
    for (int i = 0; i < anzahl; ++i)
        aktionen << static_cast<qint16>((i * 7 + 3) % Aktionskatalog::anzahl);

    // Both editors get the same starting rows and a button made after the list. Only the way to
    // the new content differs.
    Editor einzeln;
    Editor aufEinmal;
    for (Editor *e : {&einzeln, &aufEinmal}) {
        auto *danach = new QPushButton(QStringLiteral("danach"), &e->fenster);
        danach->setObjectName(QStringLiteral("danach"));
        e->aufAnzahl(vorher);
        // Shown before the change, because Qt does not show a child added to a visible parent by
        // itself; isVisibleTo() below would catch rows left hidden.
        e->fenster.show();
    }
    // Goes down to 1 first, as the bulk path does, so that both keep row 1 and build every later
    // row anew.
    einzeln.aufAnzahl(1);
    einzeln.aufAnzahl(anzahl);
    for (int n = 1; n <= anzahl; ++n)
        einzeln.liste->setAktion(n, aktionen.at(n - 1));
    aufEinmal.liste->entfernenBis(1);
    aufEinmal.liste->setAktion(1, aktionen.first());
    // Row 1 always remains and got its action in the line above, so only the actions from the
    // second on are appended.
    aufEinmal.liste->anfuegen(aktionen.mid(1));

    for (Editor *e : {&einzeln, &aufEinmal}) {
        QCOMPARE(e->liste->aktionen(), aktionen);
        QCOMPARE(familie<QLabel>(*e->liste, "Label10").last()->text(),
                 QStringLiteral("Option %1:").arg(anzahl));
        pruefeFreigabe(*e->liste);
        const QList<QComboBox *> picker = familie<QComboBox>(*e->liste, "Combo1");
        QCOMPARE(picker.size(), anzahl);
        for (QComboBox *p : picker) {
            QCOMPARE(p->count(), Aktionskatalog::anzahl);
            QVERIFY(p->isVisibleTo(&e->fenster));
        }
    }
    QCOMPARE(element<QScrollBar>(*aufEinmal.liste, "VScroll1")->value(),
             element<QScrollBar>(*einzeln.liste, "VScroll1")->value());
    for (const char *name : {"Picture1", "VScroll1"}) {
        QCOMPARE(element<QWidget>(*aufEinmal.liste, name)->geometry(),
                 element<QWidget>(*einzeln.liste, name)->geometry());
        QCOMPARE(element<QWidget>(*aufEinmal.liste, name)->isEnabled(),
                 element<QWidget>(*einzeln.liste, name)->isEnabled());
    }
    QCOMPARE(element<QScrollBar>(*aufEinmal.liste, "VScroll1")->value(),
             element<QScrollBar>(*einzeln.liste, "VScroll1")->value());
    QCOMPARE(element<QScrollBar>(*aufEinmal.liste, "VScroll1")->maximum(),
             element<QScrollBar>(*einzeln.liste, "VScroll1")->maximum());
    // Tab from the first picker through all of them to the buttons and what follows.
    const auto tabFolge = [](Editor &e) {
        // The focus chain is a ring, so the walk ends when it is back at the first picker. Widgets
        // without Tab focus are in the chain as well and are left out of the names.
        QStringList namen;
        QWidget *w = familie<QComboBox>(*e.liste, "Combo1").first();
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                namen << w->objectName();
            w = w->nextInFocusChain();
        } while (w != familie<QComboBox>(*e.liste, "Combo1").first());
        return namen;
    };
    QCOMPARE(tabFolge(aufEinmal), tabFolge(einzeln));
    // Names count from 0: for 3 options, entries 2 and 3 must be Combo1[2] and Label11. This fixes
    // the order itself, where the line above only shows that both editors agree.
    QCOMPARE(
        tabFolge(aufEinmal).mid(anzahl - 1, 2),
        (QStringList{QStringLiteral("Combo1[%1]").arg(anzahl - 1), QStringLiteral("Label11")}));
}

void TestOptionsliste::entfernenBisBehaeltDieErsten_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("bleiben");
    QTest::newRow("30 auf 1") << 30 << 1;
    QTest::newRow("30 auf 4") << 30 << 4;
    QTest::newRow("30 auf 20") << 30 << 20;
    // Nothing to remove: the call must leave all five rows as they are.
    QTest::newRow("5 auf 5") << 5 << 5;
}

void TestOptionsliste::entfernenBisBehaeltDieErsten()
{
    // The rows that stay keep their actions, names, places and Tab order, whichever way the
    // others go; a row added after them follows them.
    QFETCH(int, vorher);
    QFETCH(int, bleiben);
    Editor e;
    e.fenster.show();
    e.aufAnzahl(vorher);
    QList<qint16> aktionen;
    for (int n = 1; n <= vorher; ++n) {
        // With 27 entries the actions run 6, 11, 16, 21, 26, then 31 % 27 = 4, so neighbouring
        // rows differ.
        aktionen << static_cast<qint16>((n * 5 + 1) % Aktionskatalog::anzahl);
        e.liste->setAktion(n, aktionen.last());
    }
    // Kept to compare pointers later: the rows that stay must be the same widgets, not new ones
    // with the same content.
    const QList<QComboBox *> alt = familie<QComboBox>(*e.liste, "Combo1");

    e.liste->entfernenBis(bleiben);
    QCOMPARE(e.liste->anzahl(), bleiben);
    QCOMPARE(e.liste->aktionen(), aktionen.mid(0, bleiben));
    pruefeFreigabe(*e.liste);
    auto *panel = element<QWidget>(*e.liste, "Picture1");
    QCOMPARE(panel->findChildren<QComboBox *>(Qt::FindDirectChildrenOnly).size(), bleiben);
    QCOMPARE(panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly).size(), bleiben);
    QCOMPARE(familie<QComboBox>(*e.liste, "Combo1"), alt.mid(0, bleiben));

    e.liste->hinzufuegen();
    // Steps at least once, so it never stops at the starting picker straight away, and passes over
    // widgets that Tab does not reach.
    const auto naechster = [](QWidget *w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // Fetched after the add, so both lists contain the new row at index bleiben.
    const QList<QLabel *> beschriftungen = familie<QLabel>(*e.liste, "Label10");
    const QList<QComboBox *> picker = familie<QComboBox>(*e.liste, "Combo1");
    QCOMPARE(picker.size(), bleiben + 1);
    for (int i = 0; i <= bleiben; ++i) {
        QCOMPARE(beschriftungen[i]->text(), QStringLiteral("Option %1:").arg(i + 1));
        QCOMPARE(beschriftungen[i]->y(), pixel(495 * i));
        QCOMPARE(picker[i]->y(), pixel(495 * i));
        QVERIFY(picker[i]->isVisibleTo(&e.fenster));
        if (i > 0)
            QCOMPARE(naechster(picker[i - 1]), picker[i]);
    }
    QCOMPARE(picker.last()->currentText(), QStringLiteral("Niete!"));
    // The new row must be linked in before "+", not at the end of the chain where a newly made
    // widget would otherwise land.
    QCOMPARE(naechster(picker.last()), element<Klickfeld>(*e.liste, "Label11"));
    QCOMPARE(panel->height(), pixel(495 * (bleiben + 1) - 120));
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// moc output for the Q_OBJECT class defined in this source file.
QTEST_MAIN(TestOptionsliste)
#include "tst_optionsliste.moc"
