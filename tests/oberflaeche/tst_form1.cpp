/*
 * Drives the main window and the preview, hints and update windows behind it through button
 * clicks, typed keys and hand-fired timer ticks, and checks fields, files and recorded dialogs. A
 * fake platform answers the folder question and the update check and logs boxes, links and
 * downloads, so tests set its answers before the action that asks for them. The window switcher
 * owns the path from settings to preview to saved script to hints, and a window can be looked up
 * only after the click that loads it. A few tests need no such setup and call placement arithmetic
 * or the activation rule directly.
 */
#include "buildsettings.h"
#include "element.h"
#include "fakeplattform.h"
#include "generator/skripterstellen.h"
#include "kern/skriptdatei.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/aktivierung.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/form3.h"
#include "oberflaeche/form5.h"
#include "oberflaeche/form6.h"
#include "oberflaeche/optionsliste.h"
#include "testdateien.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{

using testdateien::lesen;
using testdateien::schreiben;

// Saves the script into ordner, where that must fail: one German error box naming the file, the
// preview still open, no install hints.
void speichernScheitert(const QString &ordner)
{
    // A failed QCOMPARE or QVERIFY returns from this helper alone. The test is marked as failed,
    // but its caller runs on to its own checks.
    FakePlattform plattform;
    // The folder the picker will answer with. The failure therefore arises in the save itself and
    // not from a cancelled choice.
    plattform.ordner = ordner;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    element<QPushButton>(f, "Command1")->click();
    // The preview exists only since the click before, so it is looked up here and not earlier.
    element<QPushButton>(*geladen<Form2>(), "Command2")->click();
    QCOMPARE(plattform.meldungen.size(), 1);
    QCOMPARE(plattform.meldungen.at(0).symbol, Dialoge::Symbol::Fehler);
    QCOMPARE(plattform.meldungen.at(0).caption, QStringLiteral("Fehler:"));
    QVERIFY(plattform.meldungen.at(0).text.contains(QStringLiteral("es_knuexeln.txt")));
    QVERIFY(geladen<Form2>()->isVisible());
    QVERIFY(geladen<Form3>() == nullptr);
}

// Types text key by key, also characters outside ASCII.
void tippen(QWidget *widget, const QString &text)
{
    // One key event per QChar, with the character carried as the event's text and no real key
    // code, because QTest's plain key clicks take ASCII characters. The field thus sees every
    // character as a change of its own, unlike an insert.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Slots ending in _data fill the rows for the slot of the same name. Where a test builds windows,
// it declares the fake platform before the switcher that refers to it, so the platform is
// destroyed after the windows.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void eigeneVersion();
    void startZustand();
    void platzAufDerAussenbreite_data();
    void platzAufDerAussenbreite();
    void rahmenZentriert_data();
    void rahmenZentriert();
    void daneben_data();
    void daneben();
    void nurDasAblagefeldNimmtDateien();
    void erstellenZeigtVorschau();
    void zurueckEntlaedtVorschau();
    void speichernSchreibtSkript();
    void speichernErsetztLaengereDatei();
    void speichernAbgebrochen();
    void speichernFehlgeschlagen();
    void speichernOhneSchreibrecht();
    void speichernAufVollesGeraet();
    void hinweiseBestaetigenUndZurueck();
    void hinweiseMeldenSichBeimAktivieren();
    void aktivierungsregel_data();
    void aktivierungsregel();
    void aktivierungStartetBanner();
    void schliessenRaeumtAuf();
    void eingabefeldUmlaut_data();
    void eingabefeldUmlaut();
    void eingabefeldEinfuegen_data();
    void eingabefeldEinfuegen();
    void eingabefeldNimmtNurWindows1252();
};

// The version the update check compares is the program's own, the build's.
void TestForm1::eigeneVersion()
{
    FakePlattform plattform;
    // Offers a version that extends the program's own by one more part: an own version 1.2 would
    // be offered 1.2.1. The test thus keeps working when the build's version changes.
    plattform.versionsdatei =
        "[Neueste_Version]" + buildsettings::programVersion().toLatin1() + ".1\r\n";
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    QSignalSpy gefunden(&f, &Form1::updateGefunden);
    // Called directly instead of showing and activating the window, since the timer's ticks do
    // nothing to the banner before an activation.
    f.aktiviert();
    // The ticks end as soon as the update is reported. The bound of 100 turns a check that never
    // reports into a failed comparison instead of an endless loop.
    for (int tick = 0; tick < 100 && gefunden.isEmpty(); ++tick)
        ablaufen(element<QTimer>(f, "Timer2"));
    QCOMPARE(gefunden.size(), 1);
    // The signal's first argument is the version the program has, not the one it was offered.
    QCOMPARE(gefunden.at(0).at(0).toString(), buildsettings::programVersion());
}

void TestForm1::startZustand()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    // The banner lies just above the client area: its bottom edge on the client's top edge.
    QCOMPARE(element<QFrame>(f, "Picture7")->y(), -21);
    QCOMPARE(element<QFrame>(f, "Picture7")->y() + element<QFrame>(f, "Picture7")->height(), 0);
    // Outer width 14415 twips: left 14415 - 3135 - 600 = 10680 (712 px); the title box
    // 14415 / 2 - 4515 / 2 = 4950 (330 px).
    QCOMPARE(element<QFrame>(f, "Picture7")->x(), 712);
    QCOMPARE(element<QWidget>(f, "Picture3")->x(), 330);
    // The timer runs, but before an activation its ticks leave the banner where it is.
    QVERIFY(element<QTimer>(f, "Timer2")->isActive());
    // Were the banner already moving, three ticks would shift it from -21.
    for (int tick = 0; tick < 3; ++tick)
        ablaufen(element<QTimer>(f, "Timer2"));
    QCOMPARE(element<QFrame>(f, "Picture7")->y(), -21);

    QCOMPARE(element<Optionsliste>(f, "Frame4")->anzahl(), 1);
    // The indices run from 0 to 26, so the action 26 that erstellenZeigtVorschau sets is the last
    // entry.
    QCOMPARE(familie<QComboBox>(f, "Combo1").at(0)->count(), 27);
    QCOMPARE(familie<QComboBox>(f, "Combo1").at(0)->currentIndex(), 0);
    QCOMPARE(familie<QComboBox>(f, "Combo1").at(0)->currentText(), QStringLiteral("Niete!"));

    QCOMPARE(element<Eingabefeld>(f, "Text2")->text(), QStringLiteral("!knÃ¼xeln"));
    // The ü stands as the two characters Ã and ¼, the Windows-1252 reading of its UTF-8 bytes C3
    // BC. That makes 9 characters where a single ü would give 8.
    QCOMPARE(element<Eingabefeld>(f, "Text2")->text().size(), 9);
    QCOMPARE(element<Eingabefeld>(f, "Text3")->text(),
             QStringLiteral("Gib !knÃ¼xeln ein, um einen WÃ¼rfel rollen zu lassen!"));
    QCOMPARE(element<Eingabefeld>(f, "Text1")->text(), QStringLiteral("7"));
    QCOMPARE(element<Eingabefeld>(f, "Text7")->text(), QStringLiteral("1"));
    // The placement tests below rest on this size: 961 px is the width they add frames to, and 961
    // x 399 the size they centre.
    QCOMPARE(f.size(), QSize(961, 399));
    QCOMPARE(f.windowTitle(), QStringLiteral("Knüxeln-Maker by Lutz Brammeier 06/2009"));
    // The browser engine waits for the feedback window; that the program never loads the
    // network stack itself, oberflaeche/schlanker_start.sh checks on the real program.
    QVERIFY(geladen<Form6>() == nullptr);
}

void TestForm1::platzAufDerAussenbreite_data()
{
    QTest::addColumn<int>("rahmen");
    QTest::addColumn<int>("banner");
    QTest::addColumn<int>("titel");
    // Outer width (961 + 2 * frame) px * 15; banner = outer - 3135 - 600, title = outer / 2 - 4515
    // / 2, both in twips, then to pixels.
    QTest::newRow("ohne Rahmen") << 0 << 712 << 330; // 14415: 10680, 4950
    // A frame adds its width on both sides, so 4 px make the window 8 px wider. The banner, tied
    // to the right edge, moves by all 8 (712 to 720), the title, tied to the middle, by half of
    // that (330 to 334).
    QTest::newRow("Rahmen 4 px") << 4 << 720 << 334; // 14535: 10800, 5010
    QTest::newRow("Rahmen 8 px") << 8 << 728 << 338; // 14655: 10920, 5070
}

void TestForm1::platzAufDerAussenbreite()
{
    QFETCH(int, rahmen);
    QFETCH(int, banner);
    QFETCH(int, titel);
    // The outer width is passed in as a number, so frames can be tested that the platform running
    // the test does not draw.
    QCOMPARE(Form1::bannerLinks(961 + 2 * rahmen), banner);
    QCOMPARE(Form1::titelLinks(961 + 2 * rahmen), titel);
}

void TestForm1::rahmenZentriert_data()
{
    QTest::addColumn<QRect>("bereich");
    QTest::addColumn<QMargins>("rahmen");
    QTest::addColumn<QPoint>("ecke");
    // Halves are rounded down: without a frame (1280 - 961) / 2 = 159.5 gives 159 and (1024 - 399)
    // / 2 = 312.5 gives 312.
    const QRect schirm(0, 0, 1280, 1024);
    // The main window's client area is 961 x 399; the frame's corner goes to the middle minus
    // half the outer size.
    QTest::newRow("ohne Rahmen") << schirm << QMargins() << QPoint(159, 312);
    // The title bar counts towards the height: 399 + 24 + 4 = 427, and (1024 - 427) / 2 = 298.5
    // gives 298. The width is 961 + 8 = 969, which gives 155.
    QTest::newRow("Rahmen 4, Titel 24") << schirm << QMargins(4, 24, 4, 4) << QPoint(155, 298);
    QTest::newRow("Rahmen 8, Titel 30") << schirm << QMargins(8, 30, 8, 8) << QPoint(151, 293);
    // The middle is that of the free area, not of the screen: 30 + (994 - 399) / 2 = 327.5, so
    // 327.
    QTest::newRow("Leiste oben") << QRect(0, 30, 1280, 994) << QMargins() << QPoint(159, 327);
}

void TestForm1::rahmenZentriert()
{
    QFETCH(QRect, bereich);
    QFETCH(QMargins, rahmen);
    QFETCH(QPoint, ecke);
    // grownBy adds the margins to the client size, so the function is given the outer size and
    // returns the corner of the frame, not of the client area.
    QCOMPARE(fenster::zentriert(bereich, QSize(961, 399).grownBy(rahmen)), ecke);
}

void TestForm1::daneben_data()
{
    // The rectangle of the other window, then where its corner must be afterwards, then the corner
    // of the window placed beside it.
    QTest::addColumn<QRect>("neben");
    QTest::addColumn<QPoint>("nebenDanach");
    QTest::addColumn<QPoint>("ecke");
    // A window of 300 x 200 that may not shrink beside another on a screen of 1280 x 1024.
    QTest::newRow("rechts mehr Platz")
        << QRect(100, 50, 400, 300) << QPoint(100, 50) << QPoint(500, 50);
    // The other window ends at 1200 and leaves 80 px on the right against 800 on the left, so this
    // one goes to 800 - 300 = 500 and touches its left edge.
    QTest::newRow("links mehr Platz")
        << QRect(800, 50, 400, 300) << QPoint(800, 50) << QPoint(500, 50);
    // Too little room on either side: the other goes to the left edge, this one stays on the
    // screen right of it and covers as little of it as it can.
    QTest::newRow("zu eng") << QRect(100, 50, 1100, 300) << QPoint(0, 50) << QPoint(980, 50);
    // At the other's top edge of 900 this window would end at 1100, below the screen. It is moved
    // up to 1024 - 200 = 824, while the other stays where it is.
    QTest::newRow("ganz unten") << QRect(100, 900, 400, 100) << QPoint(100, 900)
                                << QPoint(500, 824);
}

void TestForm1::daneben()
{
    QFETCH(QRect, neben);
    QFETCH(QPoint, nebenDanach);
    QFETCH(QPoint, ecke);
    // The last of the sizes and the wanted size are both 300 x 200, so there is no slack to shrink
    // into, even in the row where the windows must overlap.
    const auto [andere, diese] = fenster::nebeneinander(neben, neben, QSize(300, 200),
                                                        QSize(300, 200), QRect(0, 0, 1280, 1024));
    QCOMPARE(andere.topLeft(), nebenDanach);
    QCOMPARE(diese.topLeft(), ecke);
    QCOMPARE(diese.size(), QSize(300, 200));
}

void TestForm1::nurDasAblagefeldNimmtDateien()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    QVERIFY(element<Ablagefeld>(f, "Label19")->acceptDrops());
    // findChildren searches the whole tree below the window, so widgets nested in frames are
    // covered too. It leaves out the window itself, which needs the separate check at the end.
    const QList<QWidget *> alle = f.findChildren<QWidget *>();
    for (const QWidget *kind : alle) {
        if (kind != element<Ablagefeld>(f, "Label19"))
            QVERIFY2(!kind->acceptDrops(), kind->metaObject()->className());
    }
    QVERIFY(!f.acceptDrops());
}

void TestForm1::erstellenZeigtVorschau()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    element<Eingabefeld>(f, "Text2")->setText(QStringLiteral("!wurf"));
    element<Eingabefeld>(f, "Text3")->setText(QStringLiteral("Werbung"));
    // Not a number on purpose: the field's text must reach the script settings as typed.
    element<Eingabefeld>(f, "Text1")->setText(QStringLiteral("x"));
    element<Eingabefeld>(f, "Text7")->setText(QStringLiteral("3"));
    element<Optionsliste>(f, "Frame4")->hinzufuegen();
    element<Optionsliste>(f, "Frame4")->hinzufuegen();
    // Positions count from 1, while the expected list counts from 0. With the one option from the
    // start and two added, actions 26 and 4 at positions 1 and 3 give {26, 0, 4}, the untouched
    // middle one keeping 0.
    element<Optionsliste>(f, "Frame4")->setAktion(1, 26);
    element<Optionsliste>(f, "Frame4")->setAktion(3, 4);

    QTest::mouseClick(element<QPushButton>(f, "Command1"), Qt::LeftButton);

    Form2 *vorschau = geladen<Form2>();
    QVERIFY(vorschau != nullptr);
    QVERIFY(vorschau->isVisible());
    QVERIFY(!f.isVisible());
    const Einstellungen erwartet{.Befehl = QStringLiteral("!wurf"),
                                 .WerbeText = QStringLiteral("Werbung"),
                                 .WerbeRunden = QStringLiteral("x"),
                                 .AnzeigeModus = QStringLiteral("3"),
                                 .Aktionen = {26, 0, 4}};
    // QPlainTextEdit hands its text back with bare LF line ends, so the CR LF of the expected
    // script is reduced before comparing.
    QCOMPARE(element<QPlainTextEdit>(*vorschau, "Text1")->toPlainText(),
             skripterstellen(erwartet).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(element<QPlainTextEdit>(*vorschau, "Text1")->isReadOnly());
    // The preview keeps the script itself, its CR LF included: the save writes exactly it.
    QTemporaryDir ordner;
    // The folder can still be set after the preview was opened, because it is asked for at the
    // save.
    plattform.ordner = ordner.path();
    QTest::mouseClick(element<QPushButton>(*vorschau, "Command2"), Qt::LeftButton);
    QCOMPARE(testdateien::lesen(ordner.filePath(skriptdateiname())),
             skriptdatei(skripterstellen(erwartet)).value());
}

void TestForm1::zurueckEntlaedtVorschau()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    element<QPushButton>(f, "Command1")->click();
    // A guarded pointer, so that the later check can see the window's end without touching a
    // deleted object.
    QPointer<Form2> erste = geladen<Form2>();
    QVERIFY(erste);
    QTest::mouseClick(element<QPushButton>(*erste, "Command1"), Qt::LeftButton);
    // The window counts as unloaded at once, but its deletion comes later through the event loop.
    // The check on the pointer therefore has to wait.
    QVERIFY(geladen<Form2>() == nullptr);
    QVERIFY(f.isVisible());
    QTRY_VERIFY(erste.isNull());

    // The next press loads the preview afresh.
    element<QPushButton>(f, "Command1")->click();
    QVERIFY(geladen<Form2>() != nullptr);
    QVERIFY(geladen<Form2>()->isVisible());
}

void TestForm1::speichernSchreibtSkript()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    FakePlattform plattform;
    plattform.ordner = ordner.path();
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    element<QPushButton>(f, "Command1")->click();
    Form2 *vorschau = geladen<Form2>();
    QTest::mouseClick(element<QPushButton>(*vorschau, "Command2"), Qt::LeftButton);

    QCOMPARE(plattform.ordnerFragen.size(), 1);
    // The folder question must belong to the preview, the window in front, and not to the hidden
    // main window.
    QCOMPARE(plattform.ordnerFragen.at(0).first, vorschau);
    QCOMPARE(plattform.ordnerFragen.at(0).second,
             QStringLiteral("Wähle den Ordner aus, indem die 'es_knuexeln.txt' erstellt werden "
                            "soll..."));
    const QByteArray datei = lesen(ordner.filePath(QStringLiteral("es_knuexeln.txt")));
    // One byte per character and one more CR LF after the text's own last line end.
    QCOMPARE(datei.size(), skripterstellen(f.einstellungen()).size() + 2);
    // The last line brings its own CR LF and the file adds another, which is the surplus of 2
    // bytes in the size check above.
    QVERIFY(datei.endsWith(" }\r\n\r\n"));
    QVERIFY(datei.startsWith("// //|"));
    // Here the ü of the command is written as C3 BC: its two characters Ã and ¼ take one
    // Windows-1252 byte each, and together they read as a UTF-8 ü.
    QVERIFY(datei.contains("!kn\xC3\xBC"
                           "xeln"));
    // The script's fixed text holds a real ü, which becomes the single byte FC. Both forms stand
    // in the same file, so it must not be converted as a whole to UTF-8.
    QVERIFY(datei.contains("Kn\xFCxeln by Bodo Pl\xFCmmelhuhn!"));

    // The preview is hidden but kept; the hints show.
    QCOMPARE(geladen<Form2>(), vorschau);
    QVERIFY(!vorschau->isVisible());
    QVERIFY(geladen<Form3>() != nullptr);
    QVERIFY(geladen<Form3>()->isVisible());
    QVERIFY(!f.isVisible());
    // A save that worked reports no error; the hints' own confirmation may already be there.
    for (const FakePlattform::Meldung &m : std::as_const(plattform.meldungen))
        QVERIFY(m.symbol != Dialoge::Symbol::Fehler);
}

void TestForm1::speichernErsetztLaengereDatei()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("es_knuexeln.txt"));
    // Far longer than a script: if the save overwrote without cutting the file off, a tail of x
    // would remain and the comparison of the whole content would fail.
    QVERIFY(schreiben(pfad, QByteArray(200000, 'x')));
    FakePlattform plattform;
    plattform.ordner = ordner.path();
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    element<QPushButton>(f, "Command1")->click();
    element<QPushButton>(*geladen<Form2>(), "Command2")->click();
    QCOMPARE(lesen(pfad), *skriptdatei(skripterstellen(f.einstellungen())));
}

void TestForm1::speichernAbgebrochen()
{
    // No folder is set on the platform, which makes the picker answer as if the user had
    // cancelled.
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    element<QPushButton>(f, "Command1")->click();
    Form2 *vorschau = geladen<Form2>();
    element<QPushButton>(*vorschau, "Command2")->click();
    QCOMPARE(plattform.ordnerFragen.size(), 1);
    QVERIFY(vorschau->isVisible());
    QVERIFY(geladen<Form3>() == nullptr);
    // A cancelled choice is no error, so unlike a failed save it shows no box.
    QVERIFY(plattform.meldungen.isEmpty());
}

void TestForm1::speichernFehlgeschlagen()
{
    QTemporaryDir ordner;
    // A folder that is not there: nothing can be created in it.
    const QString fehlt = ordner.filePath(QStringLiteral("fehlt"));
    speichernScheitert(fehlt);
    // The save must not create the absent folder on its own to get its file written.
    QVERIFY(!QFile::exists(fehlt + QStringLiteral("/es_knuexeln.txt")));
}

void TestForm1::speichernOhneSchreibrecht()
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(schreiben(pfad, "alt"));
    // A writable file there would be written in place; this one may not be written at all.
    QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner));
    // Reading and entering the folder stay allowed, but no file can be created or replaced in it.
    // This closes the way round the read-only file.
    QVERIFY(QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Gives the rights back on every way out, including a skip or a failed check. It is declared
    // after the temporary folder and so runs before that folder's destructor, which could not
    // delete the content otherwise.
    const auto zurueck = qScopeGuard([&] {
        QFile::setPermissions(ordner.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    {
        QFile probe(ordner.filePath(QStringLiteral("probe")));
        // Root may write in spite of the permissions. The save would then succeed, so the test
        // skips itself once a trial file can be created.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("folder permissions do not bind this user (root)");
        }
    }
    speichernScheitert(ordner.path());
    // The failed save must leave the old script whole, not emptied or half written.
    QCOMPARE(lesen(pfad), QByteArray("alt"));
}

// Run by tests/faults/volles_geraet.sh on a tiny, full file system that it mounts for the test.
void TestForm1::speichernAufVollesGeraet()
{
    const QString ordner = qEnvironmentVariable("KNUEXELN_VOLLER_ORDNER");
    // An ordinary run has no such file system and skips here; the script that mounts one passes
    // its path in this variable.
    if (ordner.isEmpty())
        QSKIP("needs the full file system that tests/faults/volles_geraet.sh provides");
    speichernScheitert(ordner);
}

void TestForm1::hinweiseBestaetigenUndZurueck()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    // Fetches the hints straight from the switcher, without a preview or a save, and the direct
    // call below stands in for the window's activation.
    Form3 *hinweise = w.form3();
    hinweise->aktiviert();
    QCOMPARE(plattform.meldungen.size(), 1);
    QCOMPARE(plattform.meldungen.at(0).symbol, Dialoge::Symbol::Information);
    QCOMPARE(plattform.meldungen.at(0).caption, QStringLiteral("Knuexeln V1.6"));
    QCOMPARE(plattform.meldungen.at(0).text,
             QStringLiteral("Knuexeln wurde erfolgreich erstellt!"));
    QCOMPARE(plattform.meldungen.at(0).knoepfe, Dialoge::Knoepfe::Ok);

    QTest::mouseClick(element<Klickfeld>(*hinweise, "Label14"), Qt::LeftButton);
    QCOMPARE(plattform.links.size(), 1);
    QCOMPARE(plattform.links.at(0).owner, hinweise);
    QCOMPARE(plattform.links.at(0).adresse, QUrl(buildsettings::esToolsThreadUrl()));

    hinweise->show();
    QTest::mouseClick(element<QPushButton>(*hinweise, "Command1"), Qt::LeftButton);
    QVERIFY(geladen<Form3>() == nullptr);
    QVERIFY(f.isVisible());
}

void TestForm1::hinweiseMeldenSichBeimAktivieren()
{
    QTemporaryDir ordner;
    FakePlattform plattform;
    plattform.ordner = ordner.path();
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    element<QPushButton>(f, "Command1")->click();
    element<QPushButton>(*geladen<Form2>(), "Command2")->click();
    Form3 *hinweise = geladen<Form3>();
    QVERIFY(hinweise != nullptr);
    hinweise->activateWindow();
    // The confirmation hangs on a real activation here, in contrast to the test before, so the
    // window system has to deliver it first.
    QVERIFY(QTest::qWaitForWindowActive(hinweise));
    // Waits for the box, since it may come only after the activation has been handled. The exact
    // count also fails if the save had added a message of its own.
    QTRY_COMPARE(plattform.meldungen.size(), 1);
    QCOMPARE(plattform.meldungen.at(0).text,
             QStringLiteral("Knuexeln wurde erfolgreich erstellt!"));
    QCOMPARE(plattform.meldungen.at(0).owner, hinweise);
}

void TestForm1::aktivierungsregel_data()
{
    // Windows activated in turn, and which of them count as an activation.
    QTest::addColumn<QList<int>>("fenster");
    // A window counts when it differs from the one active just before. In 1, 5, 1, 5, 5 the last
    // entry repeats its predecessor and is the one false; coming back from another program repeats
    // the window in the same way.
    QTest::addColumn<QList<bool>>("zaehlt");
    QTest::newRow("first show") << QList<int>{1} << QList<bool>{true};
    QTest::newRow("back from another application")
        << QList<int>{1, 1, 1} << QList<bool>{true, false, false};
    QTest::newRow("preview and back") << QList<int>{1, 2, 1} << QList<bool>{true, true, true};
    QTest::newRow("update window open, click back")
        << QList<int>{1, 5, 1, 5, 5} << QList<bool>{true, true, true, true, false};
}

void TestForm1::aktivierungsregel()
{
    QFETCH(QList<int>, fenster);
    QFETCH(QList<bool>, zaehlt);
    QWidget form1, form2, form5;
    const auto welches = [&](int n) -> const QWidget * {
        return n == 1 ? &form1 : n == 2 ? &form2 : &form5;
    };
    // One rule object lives through the whole row, because each answer depends on the window it
    // was given last.
    Aktivierungsregel regel;
    for (qsizetype i = 0; i < fenster.size(); ++i)
        QCOMPARE(regel.aktiv(welches(fenster.at(i))), zaehlt.at(i));
}

void TestForm1::aktivierungStartetBanner()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto *timer = element<QTimer>(f, "Timer2");
    // Fires the ticks by hand until the timer stops itself, which is the end of the banner's run.
    // The bound of 500 keeps a banner that never stops from hanging the test.
    const auto bisHalt = [timer] {
        for (int tick = 0; tick < 500 && timer->isActive(); ++tick)
            ablaufen(timer);
    };

    // The banner slides down and checks, the check fails and it slides back up out of sight.
    bisHalt();
    // No version file is set on the platform, so the one download fails and the banner goes back
    // to its start at -21.
    QCOMPARE(plattform.downloads.size(), 1);
    QCOMPARE(element<QFrame>(f, "Picture7")->y(), -21);

    // Back from the preview, the banner slides down again.
    element<QPushButton>(f, "Command1")->click();
    Form2 *vorschau = geladen<Form2>();
    vorschau->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(vorschau));
    // The earlier run has ended and the preview's activation must not start another, otherwise the
    // check after the return would prove nothing.
    QVERIFY(!timer->isActive());
    element<QPushButton>(*vorschau, "Command1")->click();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QVERIFY(timer->isActive());
    bisHalt();
    // The second slide fetches again: a failed check is repeated at the next activation that
    // counts.
    QCOMPARE(plattform.downloads.size(), 2);
}

void TestForm1::schliessenRaeumtAuf()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    // No update check runs in this test, so the version file is written by hand. Without it the
    // check that closing removes the file would pass for nothing.
    QVERIFY(schreiben(f.updatedatei(),
                      "[Neueste_Version]" + buildsettings::programVersion().toLatin1() + "\r\n"));
    // The update window is left open next to the preview, so closing has to unload more than the
    // window in front.
    QPointer<Form5> update = w.form5();
    update->show();
    element<QPushButton>(f, "Command1")->click();
    QPointer<Form2> vorschau = geladen<Form2>();

    QVERIFY(f.close());
    QVERIFY(!QFile::exists(f.updatedatei()));
    // Unloaded as "Zurück" unloads, once the handler that closed has returned.
    QVERIFY(!vorschau->isVisible());
    // The test runs outside an event loop, so the posted deletions are delivered here. Without
    // this the guarded pointers would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(vorschau.isNull());
    QVERIFY(update.isNull());
    QVERIFY(plattform.meldungen.isEmpty());

    // Without a version file closing is just as quiet.
    FakePlattform zweite;
    // A main window on its own, without a switcher. Its platform is declared first and therefore
    // outlives it.
    Form1 g(zweite);
    g.show();
    QVERIFY(g.close());
    QVERIFY(zweite.meldungen.isEmpty());
}

void TestForm1::eingabefeldUmlaut_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("erwartet");
    // A ü typed at the end turns into its two UTF-8 bytes read as characters, C3 as Ã and BC as ¼,
    // so !kn with 3 characters grows to 5.
    QTest::newRow("at the end") << QStringLiteral("!kn") << QStringLiteral("ü")
                                << QStringLiteral("!knÃ¼");
    QTest::newRow("empty field") << QString() << QStringLiteral("ü") << QStringLiteral("Ã¼");
    // The ü is the last character at the moment it is typed, so it is replaced before the x
    // follows. Inserted in one piece, the same text would keep its ü.
    QTest::newRow("then more") << QStringLiteral("!kn") << QStringLiteral("üxeln")
                               << QStringLiteral("!knÃ¼xeln");
    QTest::newRow("capital stays")
        << QStringLiteral("a") << QStringLiteral("Ü") << QStringLiteral("aÜ");
    QTest::newRow("other umlauts stay")
        << QStringLiteral("a") << QStringLiteral("äöß") << QStringLiteral("aäöß");
}

void TestForm1::eingabefeldUmlaut()
{
    QFETCH(QString, start);
    QFETCH(QString, getippt);
    QFETCH(QString, erwartet);
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    for (Eingabefeld *feld : {element<Eingabefeld>(f, "Text2"), element<Eingabefeld>(f, "Text3")}) {
        feld->setText(start);
        feld->setFocus();
        // Puts the cursor at the end without selecting anything. With a selection the first key
        // would replace the start text.
        feld->end(false);
        tippen(feld, getippt);
        QCOMPARE(feld->text(), erwartet);
        // The replacement lengthens the text by one, so the cursor must move along. Left one
        // short, it would put the next key between Ã and ¼.
        QCOMPARE(feld->cursorPosition(), erwartet.size());
        QVERIFY(!feld->hasSelectedText());
    }
    // Only the command and the advert text follow the rule.
    for (Eingabefeld *feld : {element<Eingabefeld>(f, "Text1"), element<Eingabefeld>(f, "Text7")}) {
        feld->setText(start);
        feld->end(false);
        tippen(feld, getippt);
        // The typed text stays as it is, which pins the rule to the two fields above.
        QCOMPARE(feld->text(), start + getippt);
    }
}

void TestForm1::eingabefeldEinfuegen_data()
{
    QTest::addColumn<QString>("eingefuegt");
    QTest::addColumn<QString>("erwartet");
    // The rule looks at the end of the whole text after a change. !Würfel ends in l, so the ü
    // inside it stays.
    QTest::newRow("umlaut inside") << QStringLiteral("Würfel") << QStringLiteral("!Würfel");
    // After the insert the text is !xüü, and just the last ü is replaced, giving !xüÃ¼.
    QTest::newRow("two at the end") << QStringLiteral("xüü") << QStringLiteral("!xüÃ¼");
}

void TestForm1::eingabefeldEinfuegen()
{
    QFETCH(QString, eingefuegt);
    QFETCH(QString, erwartet);
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    element<Eingabefeld>(f, "Text2")->setText(QStringLiteral("!"));
    element<Eingabefeld>(f, "Text2")->end(false);
    // insert puts the text in as a single change, as pasting does, where typing would make one
    // change per character.
    element<Eingabefeld>(f, "Text2")->insert(eingefuegt);
    QCOMPARE(element<Eingabefeld>(f, "Text2")->text(), erwartet);
}

void TestForm1::eingabefeldNimmtNurWindows1252()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    element<Eingabefeld>(f, "Text3")->setText(QStringLiteral("ab"));
    element<Eingabefeld>(f, "Text3")->end(false);
    // Latin a with macron and a euro sign: only the second fits the code page.
    tippen(element<Eingabefeld>(f, "Text3"), QStringLiteral("\u0101€"));
    QCOMPARE(element<Eingabefeld>(f, "Text3")->text(), QStringLiteral("ab€"));
    // The line end comes in by insert, the way a paste could bring it. The check is just that none
    // is left, not what takes its place.
    element<Eingabefeld>(f, "Text3")->insert(QStringLiteral("x\ny"));
    QVERIFY(!element<Eingabefeld>(f, "Text3")->text().contains(QLatin1Char('\n')));
}

// The stock main is enough here, without the web engine's environment switches that the feedback
// tests set, because no test in this class opens the feedback window.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
