#include "buildsettings.h"
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form6.h"
#include "oberflaeche/infoknopf.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/optionsliste.h"
#include "oberflaeche/rahmen.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace
{

// The three "i" buttons, their pop-ups and the pop-ups' "x", by name.
struct Hilfe {
    // Looked up as an Infoknopf in hilfe() but held as a Klickfeld, so that the "i" and the "x"
    // can be handled alike.
    Klickfeld *knopf;
    QFrame *box;
    Klickfeld *schliessen;
};

// Maps a pop-up's name to its three widgets. Whatever is neither Picture5 nor Picture6 ends in the
// last return and yields the widgets of Picture4, so a new pop-up needs a branch of its own.
Hilfe hilfe(Form1 &f, const QString &name)
{
    if (name == QLatin1String("Picture5"))
        return {element<Infoknopf>(f, "Label16"), element<QFrame>(f, "Picture5"),
                element<Klickfeld>(f, "Label17")};
    if (name == QLatin1String("Picture6"))
        return {element<Infoknopf>(f, "Label20"), element<QFrame>(f, "Picture6"),
                element<Klickfeld>(f, "Label21")};
    return {element<Infoknopf>(f, "Label14"), element<QFrame>(f, "Picture4"),
            element<Klickfeld>(f, "Label15")};
}

// This order gives the positions in the lists of offen() and nurOffen() their meaning. {true,
// false, true} written out in a test says Picture5 and Picture4 are open, so reordering the names
// here would change what those literals claim.
const QStringList allePopups = {QStringLiteral("Picture5"), QStringLiteral("Picture6"),
                                QStringLiteral("Picture4")};

// Clicks where the user would: the centre of ziel must be ziel itself as the window shows it,
// not something lying on top of it.
bool klicken(Form1 &f, QWidget *ziel)
{
    // In the target's own coordinates. The "x" of a pop-up is 17 x 25 and starts at y = -4 in its
    // box, so its centre (8, 12) lies at y = 8 of the box: inside it, although the top of the "x"
    // is cut off.
    const QPoint mitte = ziel->rect().center();
    // childAt() expects window coordinates, hence mapTo(). It passes over hidden widgets and gives
    // null where the window has no child, so the "x" of a closed pop-up is reported as not
    // clickable.
    QWidget *getroffen = f.childAt(ziel->mapTo(&f, mitte));
    if (getroffen != ziel) {
        qWarning("the centre of %s is covered by %s", qPrintable(ziel->objectName()),
                 getroffen ? getroffen->metaObject()->className() : "nothing");
        // No click is sent in this case. Callers wrap the call in QVERIFY, so the failure is
        // reported at the line of the test that wanted the click.
        return false;
    }
    // QTest delivers the event straight to the given widget, whatever lies above it. Without the
    // comparison before, a covered button would still react and the test would pass.
    QTest::mouseClick(ziel, Qt::LeftButton, Qt::NoModifier, mitte);
    return true;
}

// Which pop-ups are open, in the order Picture5, Picture6, Picture4.
QList<bool> offen(Form1 &f)
{
    QList<bool> zustand;
    // isVisible() is also false for a child of a hidden window, so the list is all false until the
    // window is shown, even for a pop-up that will appear with it.
    for (const QString &name : allePopups)
        zustand.append(hilfe(f, name).box->isVisible());
    return zustand;
}

// The list offen() should give when the named pop-up alone is open: "Picture6" yields {false,
// true, false}. An empty name matches none of the three and so stands for all closed.
QList<bool> nurOffen(const QString &name)
{
    QList<bool> zustand;
    for (const QString &n : allePopups)
        zustand.append(n == name);
    return zustand;
}

// Needed before offen() is asked. It waits for the window to be exposed, not to be active; tests
// that deal with keyboard focus activate the window themselves afterwards.
void zeigen(Form1 &f)
{
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
}

} // namespace

// Qt Test runs the private slots, and before a slot its namesake ending in _data, whose rows it
// then repeats the slot for. Each test builds its own platform and window, so no pop-up state
// passes from one test or row to the next. The platform is declared before the Fensterwechsel that
// uses it and therefore outlives it.
class TestHilfe : public QObject
{
    Q_OBJECT

private slots:
    void knoepfeLiegenAufIhrenKreisen_data();
    void knoepfeLiegenAufIhrenKreisen();
    void popupsBeimStartZu();
    void popupAufbau_data();
    void popupAufbau();
    void umschaltenUndSchliessen_data();
    void umschaltenUndSchliessen();
    void klickErstBeimLoslassen();
    void tastatur_data();
    void tastatur();
    void alleDreiZugleich();
    void zustandUeberstehtVerstecken();
    void popupsLiegenObenauf_data();
    void popupsLiegenObenauf();
    void links_data();
    void links();
    void klickLaesstDasFeld_data();
    void klickLaesstDasFeld();
};

void TestHilfe::knoepfeLiegenAufIhrenKreisen_data()
{
    QTest::addColumn<QString>("name");
    // The parent's name belongs to the expectation because the rectangle is relative to it: (436,
    // 4) is the place of Label16 in Frame3 and of Label14 in Frame5.
    QTest::addColumn<QString>("eltern");
    QTest::addColumn<QRect>("geometrie");

    // Twips / 15: 6540, 60 -> 436, 4; 6180 -> 412; 2220, 5160 -> 148, 344; 315 -> 21.
    QTest::newRow("Label16") << QStringLiteral("Label16") << QStringLiteral("Frame3")
                             << QRect(436, 4, 21, 21);
    // Shares Frame5 with Label14 and sits to its left: 412 + 21 = 433, which leaves 3 pixels up to
    // Label14 at 436.
    QTest::newRow("Label20") << QStringLiteral("Label20") << QStringLiteral("Frame5")
                             << QRect(412, 4, 21, 21);
    QTest::newRow("Label14") << QStringLiteral("Label14") << QStringLiteral("Frame5")
                             << QRect(436, 4, 21, 21);
    QTest::newRow("Label24") << QStringLiteral("Label24") << QStringLiteral("Form1")
                             << QRect(148, 344, 21, 21);
}

void TestHilfe::knoepfeLiegenAufIhrenKreisen()
{
    QFETCH(QString, name);
    QFETCH(QString, eltern);
    QFETCH(QRect, geometrie);

    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    const QHash<QString, Infoknopf *> knoepfe = {
        {QStringLiteral("Label16"), element<Infoknopf>(f, "Label16")},
        {QStringLiteral("Label20"), element<Infoknopf>(f, "Label20")},
        {QStringLiteral("Label14"), element<Infoknopf>(f, "Label14")},
        {QStringLiteral("Label24"), element<Infoknopf>(f, "Label24")}};
    // The window itself counts as a parent too, since Label24 sits directly on it and not in a
    // frame.
    const QHash<QString, QWidget *> rahmen = {
        {QStringLiteral("Frame3"), element<Rahmen>(f, "Frame3")},
        {QStringLiteral("Frame5"), element<Rahmen>(f, "Frame5")},
        {QStringLiteral("Form1"), &f}};
    // value() gives null for a name missing from the table, so the pointer is checked before it is
    // used.
    Infoknopf *knopf = knoepfe.value(name);
    QVERIFY(knopf);
    QCOMPARE(knopf->parentWidget(), rahmen.value(eltern));
    QCOMPARE(knopf->geometry(), geometrie);
    QCOMPARE(knopf->text(), QStringLiteral("i"));
}

void TestHilfe::popupsBeimStartZu()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    // Checked on a shown window on purpose: while the window is hidden, offen() reports three
    // closed pop-ups whatever their own state is.
    QCOMPARE(offen(f), QList<bool>({false, false, false}));
}

void TestHilfe::popupAufbau_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    // Left empty for Picture4, which shows a picture instead; popupAufbau() takes the empty text
    // as the sign to check the picture.
    QTest::addColumn<QString>("text");

    // Positions and sizes in twips / 15; the "x" is 255 x 375 (17 x 25) at 60 above the box.
    QTest::newRow("Picture5")
        << QStringLiteral("Picture5") << QRect(456, 88, 357, 73)
        << QStringLiteral("Da es in CSS keine Umlaute gibt funktionieren diese nicht. Stattdessen "
                          "kann man allerdings Zeichen einsetzten, die dann inGame das Umlaut "
                          "ergeben. Statt ü wird desshalb Ã¼ geschrieben.");
    QTest::newRow("Picture6")
        << QStringLiteral("Picture6") << QRect(72, 196, 357, 57)
        << QStringLiteral("Bei Aktionen, die für einen Terroristen vorteilhaft sind (Waffe oder "
                          "Granate) steht im Chat eine andere zufällige Aktion, sodass die CT's es "
                          "nicht mitkriegen.");
    QTest::newRow("Picture4") << QStringLiteral("Picture4") << QRect(456, 168, 453, 85)
                              << QString();
}

void TestHilfe::popupAufbau()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, text);

    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    // The window need not be shown for the checks of parent, position and text; they hold as soon
    // as it is built.
    const Hilfe h = hilfe(f, name);
    QCOMPARE(h.box->parentWidget(), &f);
    QCOMPARE(h.box->geometry(), box);

    // The "x" sits in the top right corner, its top cut off by the box's edge.
    QCOMPARE(h.schliessen->parentWidget(), h.box);
    QCOMPARE(h.schliessen->text(), QStringLiteral("x"));
    // 60 twips / 15 = 4 pixels above the box's upper edge.
    QCOMPARE(h.schliessen->y(), -4);
    QCOMPARE(h.schliessen->size(), QSize(17, 25));
    // QRect::right() is the last column inside, left + width - 1. In the 357 wide Picture5 that is
    // 356, so the 17 wide "x" has to start at x = 340.
    QCOMPARE(h.schliessen->geometry().right(), h.box->rect().right());

    if (!text.isEmpty()) {
        // Picture4 never gets here, its text being empty, so the second choice can only mean
        // Picture6.
        const QLabel *erklaerung = name == QLatin1String("Picture5")
                                       ? element<QLabel>(f, "Label18")
                                       : element<QLabel>(f, "Label22");
        QCOMPARE(erklaerung->parentWidget(), h.box);
        QCOMPARE(erklaerung->text(), text);
        QVERIFY(erklaerung->wordWrap());
        return;
    }
    // Picture4 shows the chat sample, filling the box, once it opens.
    zeigen(f);
    // Opened directly and not through its "i", since this test is about the content;
    // umschaltenUndSchliessen() covers the button.
    h.box->show();
    bool gefunden = false;
    // The picture's label is recognised by having a pixmap rather than by a name. The search stays
    // with direct children, where the "x" is found as well and has to be skipped.
    for (const QLabel *label : h.box->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label == h.schliessen || label->pixmap().isNull())
            continue;
        // Without this flag a box holding no picture at all would pass, because the comparisons in
        // the loop would never run.
        gefunden = true;
        QCOMPARE(label->pos(), QPoint(0, 0));
        // One pixel row less than the box, which is 85 high.
        QCOMPARE(label->pixmap().size(), QSize(453, 84));
        // QImage's comparison also looks at the format, and a pixmap may keep its pixels in
        // another one than chatbild() returns. Converting first leaves the pixels as the only
        // possible difference.
        QCOMPARE(label->pixmap().toImage(),
                 chatbild().convertToFormat(label->pixmap().toImage().format()));
    }
    QVERIFY(gefunden);
}

void TestHilfe::umschaltenUndSchliessen_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : allePopups)
        QTest::newRow(qPrintable(name)) << name;
}

void TestHilfe::umschaltenUndSchliessen()
{
    QFETCH(QString, name);

    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    const Hilfe h = hilfe(f, name);

    // The same button opens and closes. As klicken() insists on a free target, the second click
    // also proves that the opened pop-up does not lie over its own "i".
    QVERIFY(klicken(f, h.knopf));
    QCOMPARE(offen(f), nurOffen(name));
    QVERIFY(klicken(f, h.knopf));
    QCOMPARE(offen(f), nurOffen(QString()));

    QVERIFY(klicken(f, h.knopf));
    QCOMPARE(offen(f), nurOffen(name));
    QVERIFY(klicken(f, h.schliessen));
    QCOMPARE(offen(f), nurOffen(QString()));

    // After the "x" the "i" opens it again.
    QVERIFY(klicken(f, h.knopf));
    QCOMPARE(offen(f), nurOffen(name));
    // The pop-ups belong to the window: opening and closing them asks the platform for neither a
    // link nor a message box.
    QVERIFY(plattform.links.isEmpty());
    QVERIFY(plattform.meldungen.isEmpty());
}

// Sends press and release separately to see between them: a press alone must change nothing,
// neither on the "i" while the box is closed nor on the "x" while it is open.
void TestHilfe::klickErstBeimLoslassen()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    const QPoint mitte = element<Infoknopf>(f, "Label16")->rect().center();
    QTest::mousePress(element<Infoknopf>(f, "Label16"), Qt::LeftButton, Qt::NoModifier, mitte);
    QVERIFY(!element<QFrame>(f, "Picture5")->isVisible());
    QTest::mouseRelease(element<Infoknopf>(f, "Label16"), Qt::LeftButton, Qt::NoModifier, mitte);
    QVERIFY(element<QFrame>(f, "Picture5")->isVisible());

    QTest::mousePress(element<Klickfeld>(f, "Label17"), Qt::LeftButton, Qt::NoModifier,
                      element<Klickfeld>(f, "Label17")->rect().center());
    QVERIFY(element<QFrame>(f, "Picture5")->isVisible());
    QTest::mouseRelease(element<Klickfeld>(f, "Label17"), Qt::LeftButton, Qt::NoModifier,
                        element<Klickfeld>(f, "Label17")->rect().center());
    QVERIFY(!element<QFrame>(f, "Picture5")->isVisible());
}

void TestHilfe::tastatur_data()
{
    QTest::addColumn<QString>("name");
    // The key travels through the table as an int and is cast back to Qt::Key in tastatur(). Three
    // pop-ups with two keys each make six rows.
    QTest::addColumn<int>("taste");
    for (const QString &name : allePopups) {
        QTest::newRow(qPrintable(name + QStringLiteral(" Space"))) << name << int(Qt::Key_Space);
        QTest::newRow(qPrintable(name + QStringLiteral(" Return"))) << name << int(Qt::Key_Return);
    }
}

void TestHilfe::tastatur()
{
    QFETCH(QString, name);
    QFETCH(int, taste);
    const auto key = static_cast<Qt::Key>(taste);

    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    // Only in the active window does a widget really receive the keyboard focus, so hasFocus()
    // would fail without this and the wait that follows.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const Hilfe h = hilfe(f, name);

    // The "i" and the "x" are reached with the keyboard as buttons are.
    QVERIFY(h.knopf->focusPolicy() & Qt::TabFocus);
    // setFocus() works whatever the focus policy is, so success here would not prove that Tab
    // reaches the button; that is why the policy is checked on its own.
    h.knopf->setFocus(Qt::TabFocusReason);
    QVERIFY(h.knopf->hasFocus());
    QTest::keyClick(h.knopf, key);
    QCOMPARE(offen(f), nurOffen(name));
    QTest::keyClick(h.knopf, key);
    QCOMPARE(offen(f), nurOffen(QString()));

    // The box has to be open again first, as a widget in a hidden box cannot take the focus.
    QTest::keyClick(h.knopf, key);
    QVERIFY(h.schliessen->focusPolicy() & Qt::TabFocus);
    h.schliessen->setFocus(Qt::TabFocusReason);
    QVERIFY(h.schliessen->hasFocus());
    QTest::keyClick(h.schliessen, key);
    QCOMPARE(offen(f), nurOffen(QString()));
    // The focus goes back to the "i", not on into a field that would select all its text.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(h.knopf));
    QVERIFY(!element<Eingabefeld>(f, "Text2")->hasSelectedText());
}

void TestHilfe::alleDreiZugleich()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    // The boxes do not overlap, so every button stays clickable while the others are open:
    // Picture5 ends at y = 160 and Picture4 starts at 168, and Picture6 ends at x = 428, left of
    // both at 456.
    for (const QString &name : allePopups)
        QVERIFY(klicken(f, hilfe(f, name).knopf));
    QCOMPARE(offen(f), QList<bool>({true, true, true}));

    // Each "x" closes its own box only.
    QVERIFY(klicken(f, element<Klickfeld>(f, "Label21")));
    QCOMPARE(offen(f), QList<bool>({true, false, true}));
    QVERIFY(klicken(f, element<Klickfeld>(f, "Label17")));
    QCOMPARE(offen(f), QList<bool>({false, false, true}));
    // Reopens the box closed first while another is still open, so an "i" does not close its
    // neighbours either.
    QVERIFY(klicken(f, element<Infoknopf>(f, "Label20")));
    QCOMPARE(offen(f), QList<bool>({false, true, true}));
    QVERIFY(klicken(f, element<Infoknopf>(f, "Label14")));
    QCOMPARE(offen(f), QList<bool>({false, true, false}));
}

void TestHilfe::zustandUeberstehtVerstecken()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    QVERIFY(klicken(f, element<Infoknopf>(f, "Label16")));
    QVERIFY(klicken(f, element<Infoknopf>(f, "Label14")));
    QCOMPARE(offen(f), QList<bool>({true, false, true}));

    // As when the preview or the backup dialog takes the main window's place for a while.
    f.hide();
    // isHidden() tells whether the widget itself was hidden, whereas isVisible() is false for
    // everything in a hidden window. So this is the way to see, with the window away, that the
    // open boxes kept their state.
    QVERIFY(!element<QFrame>(f, "Picture5")->isHidden());
    QVERIFY(element<QFrame>(f, "Picture6")->isHidden());
    QVERIFY(!element<QFrame>(f, "Picture4")->isHidden());
    zeigen(f);
    QCOMPARE(offen(f), QList<bool>({true, false, true}));

    // A second round, so that the state survives repeated hiding and not just the first; after it,
    // the "x" must still work.
    f.hide();
    zeigen(f);
    QCOMPARE(offen(f), QList<bool>({true, false, true}));
    QVERIFY(klicken(f, element<Klickfeld>(f, "Label15")));
    QCOMPARE(offen(f), QList<bool>({true, false, false}));
}

void TestHilfe::popupsLiegenObenauf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("darunter");
    // Each box lies over a frame; Picture5 and Picture4 also over the option list.
    QTest::newRow("Picture5 over the option list")
        << QStringLiteral("Picture5") << QStringLiteral("Frame4");
    QTest::newRow("Picture6 over the advert frame")
        << QStringLiteral("Picture6") << QStringLiteral("Frame1");
    QTest::newRow("Picture4 over the option list")
        << QStringLiteral("Picture4") << QStringLiteral("Frame4");
}

void TestHilfe::popupsLiegenObenauf()
{
    QFETCH(QString, name);
    QFETCH(QString, darunter);

    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    const Hilfe h = hilfe(f, name);
    // Names other than "Frame4" mean Frame1 here. The casts give both branches of the conditional
    // one common type.
    QWidget *unten = darunter == QLatin1String("Frame4")
                         ? static_cast<QWidget *>(element<Optionsliste>(f, "Frame4"))
                         : static_cast<QWidget *>(element<Rahmen>(f, "Frame1"));
    // geometry() is relative to the parent, so the two rectangles can be intersected only because
    // both widgets are taken to sit directly on the window, as the box is shown to in
    // popupAufbau().
    const QRect ueberdeckt = h.box->geometry() & unten->geometry();
    QVERIFY2(!ueberdeckt.isEmpty(), "the box does not lie over that part at all");
    const QPoint punkt = ueberdeckt.center();

    // The closed box is invisible to childAt(), so at first the point must hit the part below or
    // one of its children. This makes the later hit on the box a real change and not something
    // that held all along.
    QWidget *vorher = f.childAt(punkt);
    QVERIFY(vorher == unten || unten->isAncestorOf(vorher));
    QVERIFY(klicken(f, h.knopf));
    QWidget *nachher = f.childAt(punkt);
    QVERIFY(nachher == h.box || h.box->isAncestorOf(nachher));
}

void TestHilfe::links_data()
{
    QTest::addColumn<QString>("knopf");
    // False clicks with the mouse, true gives the control the focus and presses Space.
    QTest::addColumn<bool>("tastatur");
    QTest::addColumn<QString>("adresse");

    // The expected addresses come from the build settings, so changing an address there needs no
    // change here.
    QTest::newRow("Command4 click")
        << QStringLiteral("Command4") << false << buildsettings::helpVideoUrl();
    QTest::newRow("Command4 Space")
        << QStringLiteral("Command4") << true << buildsettings::helpVideoUrl();
    QTest::newRow("Label24 click")
        << QStringLiteral("Label24") << false << buildsettings::dragDropUrl();
    QTest::newRow("Label24 Space")
        << QStringLiteral("Label24") << true << buildsettings::dragDropUrl();
}

void TestHilfe::links()
{
    QFETCH(QString, knopf);
    QFETCH(bool, tastatur);
    QFETCH(QString, adresse);

    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QWidget *ziel = knopf == QLatin1String("Command4")
                        ? static_cast<QWidget *>(element<QPushButton>(f, "Command4"))
                        : static_cast<QWidget *>(element<Infoknopf>(f, "Label24"));
    if (tastatur) {
        ziel->setFocus(Qt::TabFocusReason);
        QVERIFY(ziel->hasFocus());
        QTest::keyClick(ziel, Qt::Key_Space);
    } else if (ziel == element<Infoknopf>(f, "Label24")) {
        // Checks on the way that no other widget covers the "i" on the window; the push button in
        // the next branch is clicked without that check.
        QVERIFY(klicken(f, ziel));
    } else {
        QTest::mouseClick(ziel, Qt::LeftButton);
    }

    // Exactly one, so a click or key press that opened the page twice would fail.
    QCOMPARE(plattform.links.size(), 1);
    QCOMPARE(plattform.links.first().owner.data(), &f);
    QCOMPARE(plattform.links.first().adresse, QUrl(adresse));
    // Two empty addresses would compare equal as well, so the comparison alone would not show that
    // there is a page to open.
    QVERIFY(plattform.links.first().adresse.isValid());
    // Nothing of its own is shown, and nothing else is opened.
    QVERIFY(plattform.meldungen.isEmpty());
    QVERIFY(!geladen<Form6>());
    QCOMPARE(offen(f), QList<bool>({false, false, false}));
    QVERIFY(f.isVisible());
}

void TestHilfe::klickLaesstDasFeld_data()
{
    // The labels are clicked in the order listed, which is why the "i" that opens a box stands
    // before the "x" inside it.
    QTest::addColumn<QStringList>("klicks");

    // Every label that acts as a button, clicked while the command field is being edited; the
    // "x" labels once their pop-up is open.
    QTest::newRow("i Label16") << QStringList{QStringLiteral("Label16")};
    QTest::newRow("x Label17") << QStringList{QStringLiteral("Label16"), QStringLiteral("Label17")};
    QTest::newRow("x Label21") << QStringList{QStringLiteral("Label20"), QStringLiteral("Label21")};
    QTest::newRow("x Label15") << QStringList{QStringLiteral("Label14"), QStringLiteral("Label15")};
    QTest::newRow("i Label24") << QStringList{QStringLiteral("Label24")};
    QTest::newRow("Ablage Label19") << QStringList{QStringLiteral("Label19")};
    QTest::newRow("+ und -") << QStringList{QStringLiteral("Label11"), QStringLiteral("Label12")};
    QTest::newRow("Zufällig") << QStringList{QStringLiteral("Label13")};
}

void TestHilfe::klickLaesstDasFeld()
{
    QFETCH(QStringList, klicks);

    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    zeigen(f);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Rows name their labels as text, so a label used in a new row has to be entered here too:
    // value() returns null for an unknown name, and klicken() needs a real widget.
    const QHash<QString, QWidget *> labels = {
        {QStringLiteral("Label16"), element<Infoknopf>(f, "Label16")},
        {QStringLiteral("Label17"), element<Klickfeld>(f, "Label17")},
        {QStringLiteral("Label20"), element<Infoknopf>(f, "Label20")},
        {QStringLiteral("Label21"), element<Klickfeld>(f, "Label21")},
        {QStringLiteral("Label14"), element<Infoknopf>(f, "Label14")},
        {QStringLiteral("Label15"), element<Klickfeld>(f, "Label15")},
        {QStringLiteral("Label24"), element<Infoknopf>(f, "Label24")},
        {QStringLiteral("Label19"), element<Ablagefeld>(f, "Label19")},
        {QStringLiteral("Label11"), element<Klickfeld>(f, "Label11")},
        {QStringLiteral("Label12"), element<Klickfeld>(f, "Label12")},
        {QStringLiteral("Label13"), element<Klickfeld>(f, "Label13")}};

    // The operator is editing the command: caret inside, part of it selected.
    element<Eingabefeld>(f, "Text2")->setFocus(Qt::MouseFocusReason);
    // Four characters from index 2, so "abcdefg" would have "cdef" selected. The comparison with
    // mid(2, 4) confirms it, and a selection makes the test sharper: a field that lost and
    // regained the focus could come back with all its text selected.
    element<Eingabefeld>(f, "Text2")->setSelection(2, 4);
    QVERIFY(element<Eingabefeld>(f, "Text2")->hasFocus());
    const QString text = element<Eingabefeld>(f, "Text2")->text();
    const QString auswahl = element<Eingabefeld>(f, "Text2")->selectedText();
    QCOMPARE(auswahl, text.mid(2, 4));
    // Read back rather than assumed, so the loop compares with where the field itself put the
    // caret.
    const int caret = element<Eingabefeld>(f, "Text2")->cursorPosition();

    // as_const keeps the range loop from detaching, that is copying, the shared list. The state is
    // compared after every click, so the click that disturbs the field is the one that fails.
    for (const QString &name : std::as_const(klicks)) {
        QVERIFY2(klicken(f, labels.value(name)), qPrintable(name));
        QCOMPARE(QApplication::focusWidget(), element<Eingabefeld>(f, "Text2"));
        QCOMPARE(element<Eingabefeld>(f, "Text2")->cursorPosition(), caret);
        QCOMPARE(element<Eingabefeld>(f, "Text2")->selectedText(), auswahl);
        QCOMPARE(element<Eingabefeld>(f, "Text2")->text(), text);
    }
    // The labels stay reachable by Tab.
    for (QWidget *label : labels)
        QCOMPARE(label->focusPolicy(), Qt::TabFocus);
}

// Supplies a main() with the QApplication that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestHilfe)
#include "tst_hilfe.moc"
