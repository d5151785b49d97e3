// The windows by keyboard alone: every control that Tab reaches shows that it has the focus,
// Escape closes what opens beside or above, and Return in a field of the main window presses its
// default button.
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/form5.h"
#include "oberflaeche/hochladefenster.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/probewurffenster.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace
{

// Shows the window and waits until it is active; before that, QApplication::focusWidget() need not
// point into it, and the tests send their keys there.
void aktiv(QWidget *fenster)
{
    fenster->show();
    QApplication::setActiveWindow(fenster);
    QVERIFY(QTest::qWaitForWindowActive(fenster));
}

} // namespace

class TestTastatur : public QObject
{
    Q_OBJECT

private slots:
    void fokusmarke_data();
    void fokusmarke();
    void escapeSchliesst_data();
    void escapeSchliesst();
    void escapeSchliesstHilfe();
    void escapeLaesstVorschau();
    void returnErstellt_data();
    void returnErstellt();
};

void TestTastatur::fokusmarke_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"Label11", "Label12", "Label13", "Label19", "Command1", "Label23", "Label16", "Command2"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The control drawn with the focus differs from the control drawn without it.
void TestTastatur::fokusmarke()
{
    // The same control is grabbed twice in the same window state, once while Text2 holds the focus
    // and once after Tab has reached it, so that the focus is what sets the pictures apart.
    QFETCH(QString, name);
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    aktiv(&f);
    // The banner shows, so that Tab reaches it.
    f.aktiviert();
    for (int i = 0; i < 20; ++i)
        ablaufen(element<QTimer>(f, "Timer2"));
    // The rows name controls of different classes, so the lookup goes by the common base QWidget.
    auto *steuerelement = f.findChild<QWidget *>(name);
    QVERIFY(steuerelement);
    // "-" takes the focus only while there is an option to take away.
    emit element<Klickfeld>(f, "Label11")->clicked();
    // Starts the Tab chain at a known field that is no row of this test, so the first picture is
    // taken without the focus.
    element<Eingabefeld>(f, "Text2")->setFocus(Qt::TabFocusReason);
    QVERIFY(!steuerelement->hasFocus());
    // Taken after the banner and the added option have changed the window, or those changes could
    // pass for a focus mark.
    const QImage ohne = steuerelement->grab().toImage();
    // Reached by Tab, as the user reaches it.
    for (int i = 0; i < 60 && !steuerelement->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // A control that Tab never reaches ends the loop after 60 steps and fails here.
    QVERIFY(steuerelement->hasFocus());
    const QImage mit = steuerelement->grab().toImage();
    QVERIFY2(ohne != mit, qPrintable(name + QStringLiteral(" shows no focus mark")));
}

void TestTastatur::escapeSchliesst_data()
{
    QTest::addColumn<int>("fall");
    QTest::newRow("Updatefenster") << 0;
    QTest::newRow("Probewurf") << 1;
    QTest::newRow("Hochladen") << 2;
}

// Case 0 opens its window from the main window; cases 1 and 2 first go through the preview. For
// fall = 2, Command1 brings up Form2, which becomes bleibt, and its "hochladen" button opens the
// Hochladefenster. Escape must close that one and leave Form2 visible.
void TestTastatur::escapeSchliesst()
{
    QFETCH(int, fall);
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    aktiv(&f);
    // A QPointer turns null if the window is deleted on closing, so the wait below accepts a
    // deleted window as well as a hidden one.
    QPointer<QWidget> fenster;
    QWidget *bleibt = &f;
    if (fall == 0) {
        emit element<Klickfeld>(f, "Label23")->clicked();
        fenster = geladen<Form5>();
    } else {
        element<QPushButton>(f, "Command1")->click();
        bleibt = geladen<Form2>();
        QVERIFY(bleibt);
        element<QPushButton>(*bleibt, fall == 1 ? "probewurf" : "hochladen")->click();
        if (fall == 1)
            fenster = geladen<Probewurffenster>();
        else
            fenster = geladen<Hochladefenster>();
    }
    QVERIFY(fenster);
    aktiv(fenster);
    // The key goes to the focused control, as from a real keyboard, or to the window when nothing
    // has the focus. The cast gives both branches of the conditional the same type.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                : static_cast<QWidget *>(fenster),
                    Qt::Key_Escape);
    QTRY_VERIFY(!fenster || !fenster->isVisible());
    QVERIFY(bleibt->isVisible());
}

void TestTastatur::escapeSchliesstHilfe()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    aktiv(&f);
    auto *hilfe = element<QFrame>(f, "Picture5");
    auto *oeffner = element<Klickfeld>(f, "Label16");
    // Opens the help by keyboard and sends Escape to the same control, which still has the focus.
    oeffner->setFocus(Qt::TabFocusReason);
    QTest::keyClick(oeffner, Qt::Key_Space);
    QVERIFY(hilfe->isVisible());
    QTest::keyClick(oeffner, Qt::Key_Escape);
    QVERIFY(!hilfe->isVisible());
    // From a field too, and the field keeps its text.
    emit oeffner->clicked();
    QVERIFY(hilfe->isVisible());
    auto *befehl = element<Eingabefeld>(f, "Text2");
    befehl->setFocus();
    const QString text = befehl->text();
    QTest::keyClick(befehl, Qt::Key_Escape);
    QVERIFY(!hilfe->isVisible());
    QCOMPARE(befehl->text(), text);
    // Escape closed the help frame alone, not the window that holds it.
    QVERIFY(f.isVisible());
}

// The preview takes the main window's place: Escape leaves it open.
void TestTastatur::escapeLaesstVorschau()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    aktiv(&f);
    element<QPushButton>(f, "Command1")->click();
    Form2 *vorschau = geladen<Form2>();
    QVERIFY(vorschau);
    aktiv(vorschau);
    QTest::keyClick(vorschau, Qt::Key_Escape);
    // Gives a delayed close time to happen; a polling check for "still visible" would pass at once
    // and prove nothing.
    QTest::qWait(50);
    QVERIFY(vorschau->isVisible());
}

void TestTastatur::returnErstellt_data()
{
    QTest::addColumn<QString>("feld");
    for (const char *feld : {"Text2", "Text3", "Text1", "Text7"})
        QTest::newRow(feld) << QString::fromLatin1(feld);
}

// Return goes to the field, not to the button, so the window itself has to pass it on to Command1.
// The preview then appears and the main window hides.
void TestTastatur::returnErstellt()
{
    QFETCH(QString, feld);
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    aktiv(&f);
    QVERIFY(element<QPushButton>(f, "Command1")->isDefault());
    auto *eingabe = f.findChild<Eingabefeld *>(feld);
    QVERIFY(eingabe);
    eingabe->setFocus();
    QTest::keyClick(eingabe, Qt::Key_Return);
    // The pointer is tested first, since there may be no Form2 yet while the loop polls.
    QTRY_VERIFY(geladen<Form2>() && geladen<Form2>()->isVisible());
    QVERIFY(!f.isVisible());
}

QTEST_MAIN(TestTastatur)
#include "tst_tastatur.moc"
