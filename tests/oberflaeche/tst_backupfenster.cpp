/*
 * Exercises saving and loading of .wbu backups through the real main window and backup dialog,
 * with a scripted desktop in place of message boxes and file pickers. A test builds a Fenster,
 * fills the fields and the option list, and sets the answers the fake will give before it clicks
 * or emits abgelegt, because the question is answered during that call. Afterwards it compares the
 * messages the fake recorded with the fields, the list, the drop field's colour and the files in a
 * temporary folder. Later tests let clicks, closes and start-up drops arrive while a load or a
 * dialog refresh is letting events run.
 */
#include "element.h"
#include "fakeplattform.h"
#include "kern/aktionskatalog.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form4.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/optionsliste.h"
#include "testdateien.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <unistd.h>

using Meldung = FakePlattform::Meldung;
using Symbol = Dialoge::Symbol;
using Antwort = Dialoge::Antwort;

namespace
{

using testdateien::lesen;
using testdateien::schreiben;

// The drop field's signal colours: red while the error about a wrong file is open, green while the
// question is open, white once the drop has been dealt with.
const QColor rot(255, 0, 0);
const QColor gruen(0, 255, 0);
const QColor weiss(255, 255, 255);

// Holds a plain LF, so the message has to go through ohneCr before it is compared with this text.
const QString frageText =
    QStringLiteral("Soll diese Backup Datei wirklich geladen werden?\nDas aktuelle Formular "
                   "kann nicht wiederhergestellt werden.");
const QString falscheDatei =
    QStringLiteral("Diese Datei ist keine *.wbu* Datei und kann desshalb nicht geladen werden.");

// Everything below a folder, as paths relative to it.
QStringList alleEintraege(const QString &ordner)
{
    QStringList eintraege;
    // Hidden and system entries are included, so a leftover temporary file would show up in a
    // comparison as well as the backup itself. Subfolders are walked too.
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        eintraege << QDir(ordner).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes the result comparable with a fixed list.
    eintraege.sort();
    return eintraege;
}

// A message box's line break may be CR LF or LF; both show as one break.
QString ohneCr(QString text)
{
    return text.remove(QLatin1Char('\r'));
}

// The name the dialog should suggest, without the ending. Day and month are padded to two digits
// and the year to four, so day 5 of month 3 starts the bracket with "05-03-".
QString heutigerName()
{
    const QDate heute = QDate::currentDate();
    return QStringLiteral("Knüxeln Backup (%1-%2-%3)")
        .arg(heute.day(), 2, 10, QLatin1Char('0'))
        .arg(heute.month(), 2, 10, QLatin1Char('0'))
        .arg(heute.year(), 4, 10, QLatin1Char('0'));
}

// Compares each pixel with the top left one and stops at the first that differs. An image without
// pixels skips the loops and counts as one colour, so a failed grab also trips the checks that
// want a picture with content.
bool einfarbig(const QImage &bild)
{
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixel(x, y) != bild.pixel(0, 0))
                return false;
        }
    }
    return true;
}

// Writes the actions the way the [Aktionen] line holds them: three digits each, padded with zeros
// on the left and without separators. {0, 1, 26} becomes "000001026" and {7} becomes "007".
QByteArray codeAus(const QList<qint16> &aktionen)
{
    QByteArray code;
    for (qint16 a : aktionen)
        code += QByteArray::number(a).rightJustified(3, '0');
    return code;
}

// The main window with a scripted desktop and a folder for files.
struct Fenster {
    FakePlattform plattform;
    // The order of these members matters: wechsel takes the platform and f is a reference into
    // wechsel, so both need the member above them to exist first. Destruction runs the other way
    // round, and the platform outlives the windows.
    Fensterwechsel wechsel{plattform};
    Form1 &f = wechsel.hauptfenster();
    QTemporaryDir ordner;

    QString pfad(const QString &name) const { return ordner.filePath(name); }

    // The parameters follow the order command, advertising text, rounds, display mode, which is
    // not the order of the numbers in the field names: Text2, Text3, Text1, Text7.
    void felderSetzen(const QString &befehl, const QString &werbung, const QString &runden,
                      const QString &modus)
    {
        element<Eingabefeld>(f, "Text2")->setText(befehl);
        element<Eingabefeld>(f, "Text3")->setText(werbung);
        element<Eingabefeld>(f, "Text1")->setText(runden);
        element<Eingabefeld>(f, "Text7")->setText(modus);
    }

    // Returns the texts in the order felderSetzen takes them, so a list handed in there can be
    // compared with this one directly.
    QStringList felder() const
    {
        return {element<Eingabefeld>(f, "Text2")->text(), element<Eingabefeld>(f, "Text3")->text(),
                element<Eingabefeld>(f, "Text1")->text(), element<Eingabefeld>(f, "Text7")->text()};
    }

    // Shrinks the list to one option, grows it to the wanted length and then sets the actions,
    // counted from 1. Going from seven options to {0, 1, 26} removes six, adds two and sets three.
    // Option 1 is not removed, so an empty argument leaves one option with the action it had.
    void listeSetzen(const QList<qint16> &aktionen)
    {
        while (element<Optionsliste>(f, "Frame4")->anzahl() > 1)
            element<Optionsliste>(f, "Frame4")->entfernen();
        while (element<Optionsliste>(f, "Frame4")->anzahl() < aktionen.size())
            element<Optionsliste>(f, "Frame4")->hinzufuegen();
        for (int n = 1; n <= aktionen.size(); ++n)
            element<Optionsliste>(f, "Frame4")->setAktion(n, aktionen[n - 1]);
    }

    // Whether a click on "+" adds an option, as it does whenever no backup is loading. The
    // option it added goes again.
    bool nimmtKlicks()
    {
        auto *liste = element<Optionsliste>(f, "Frame4");
        const int vorher = liste->anzahl();
        // "+" is also disabled from twenty options on, so a false result speaks of a running load
        // only while the list is shorter than that.
        QTest::mouseClick(element<Klickfeld>(*liste, "Label11"), Qt::LeftButton);
        if (liste->anzahl() == vorher)
            return false;
        liste->entfernen();
        return true;
    }

    // Opens the backup dialog the way the user does.
    Form4 *dialogOeffnen()
    {
        // The main window has to be shown before its button can take a simulated click. After an
        // earlier cancel it is visible already and this changes nothing.
        f.show();
        QTest::mouseClick(element<QPushButton>(f, "Command2"), Qt::LeftButton);
        return geladen<Form4>();
    }

    // Opens the dialog and saves into the test folder; the path of the file it should make.
    QString speichern()
    {
        Form4 *dialog = dialogOeffnen();
        // Without a dialog there is nothing to click; the empty path is the sign of that for the
        // caller.
        if (dialog == nullptr)
            return {};
        // The folder answer has to be in place before the click on Command1, because the folder
        // question comes up and is answered within that click.
        plattform.ordner = ordner.path();
        // The expected path is read from the name field before the click and gets the ending
        // added, as the dialog does it. The path is returned whether or not a file came to be
        // there; the caller finds out by reading it.
        const QString ziel =
            pfad(element<QLineEdit>(*dialog, "Text6")->text() + QStringLiteral(".wbu"));
        QTest::mouseClick(element<QPushButton>(*dialog, "Command1"), Qt::LeftButton);
        return ziel;
    }

    // Writes a hand-made backup and drops it with a Yes.
    void laden(const QString &name, const QByteArray &inhalt)
    {
        // The name decides whether the Yes is needed at all: a file with a wrong ending gets an
        // error instead of the question. The signal is handled before emit returns, so callers can
        // check the result on the next line, and the Yes stays set for later drops.
        QVERIFY(schreiben(pfad(name), inhalt));
        plattform.antwortJaNein = Antwort::Ja;
        emit element<Ablagefeld>(f, "Label19")->abgelegt({pfad(name)});
    }
};

// Drags data onto a widget and drops it there, as the desktop's drag and drop delivers it.
bool ablegen(QWidget *ziel, const QMimeData &mime)
{
    const QPoint punkt = ziel->rect().center();
    // The enter has to come before the drop: Qt delivers a drop to the widget that accepted the
    // enter, and without one the drop reaches nobody.
    QDragEnterEvent betreten(punkt, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &betreten);
    QDropEvent ablage(QPointF(punkt), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &ablage);
    // A drop event starts out ignored, so this is true only when a widget took the drop.
    return ablage.isAccepted();
}

} // namespace

// Every test makes its own Fenster, so windows, scripted answers and folder start fresh and the
// order of the tests does not matter. A slot ending in _data supplies the rows for the slot of the
// same name, which then runs once per row.
class TestBackupFenster : public QObject
{
    Q_OBJECT

private slots:
    void startEinstellungenGespeichert();
    void speichernUndLaden_data();
    void speichernUndLaden();
    void aktionscodeLaden_data();
    void aktionscodeLaden();
    void dateiMitWiederholtenUndFremdenZeilen();
    void leereDatei();
    void umlautBeimLaden();
    void nameMitEndungBekommtSieZweimal();
    void nameBleibtUeberAnzeigenHinweg();
    void dialogZeigtAktuelleEinstellungen();
    void speichernAbgebrochen();
    void speichernScheitert_data();
    void speichernScheitert();
    void ablegenNachEndung_data();
    void ablegenNachEndung();
    void neinAendertNichts();
    void mehrereDateien_data();
    void mehrereDateien();
    void ablageOhneDatei();
    void ablageMitDatei();
    void ablageAnderswoNichtAngenommen();
    void gruenWirdBeiMausbewegungWeiss_data();
    void gruenWirdBeiMausbewegungWeiss();
    void unlesbarNachJa_data();
    void unlesbarNachJa();
    void doppelklickFragtNachDatei();
    void doppelklickAbgebrochen();
    void klicksWaehrendDesNeuaufbaus();
    void fokusBleibtBeimNeuaufbau();
    void schliessenBeendetDenNeuaufbau();
    void schliessenWaehrendDerDialogSichFuellt();
    void beschriftungenNachDemStartladen();
};

// Saves without touching a setting and compares the file byte for byte with the reference backup.
// It also pins down how the windows take turns: the dialog is not modal but the main window is
// hidden while it is up, and a successful save swaps them back.
void TestBackupFenster::startEinstellungenGespeichert()
{
    Fenster w;
    QVERIFY(w.ordner.isValid());
    Form4 *dialog = w.dialogOeffnen();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(!w.f.isVisible());

    w.plattform.ordner = w.ordner.path();
    QTest::mouseClick(element<QPushButton>(*dialog, "Command1"), Qt::LeftButton);

    QCOMPARE(w.plattform.ordnerFragen.size(), 1);
    QCOMPARE(w.plattform.ordnerFragen[0].first.data(), static_cast<QWidget *>(dialog));
    const QString name = heutigerName() + QStringLiteral(".wbu");
    // Exactly one entry may exist, so a temporary file left behind by the save would fail here.
    QCOMPARE(alleEintraege(w.ordner.path()), QStringList{name});
    QCOMPARE(lesen(w.pfad(name)), testdateien::startwerteBackup());

    QCOMPARE(w.plattform.meldungen.size(), 1);
    const Meldung &m = w.plattform.meldungen[0];
    QCOMPARE(m.symbol, Symbol::Information);
    QCOMPARE(m.text, QStringLiteral("Das Backup wurde gespeichert!"));
    QCOMPARE(m.knoepfe, Dialoge::Knoepfe::Ok);
    QVERIFY(m.caption.isEmpty());

    QVERIFY(w.f.isVisible());
    QVERIFY(!dialog->isVisible());
}

// The column felder uses the order of Fenster::felder. The column vorher is the list the load
// finds, chosen so that the load has to shrink it in the first two rows (seven to three, two to
// one) and to grow it in the last (one to twenty).
void TestBackupFenster::speichernUndLaden_data()
{
    QTest::addColumn<QStringList>("felder");
    QTest::addColumn<QList<qint16>>("aktionen");
    QTest::addColumn<QList<qint16>>("vorher");
    QTest::addColumn<QByteArray>("aktionszeile");

    QTest::newRow("drei nach sieben")
        << QStringList{QStringLiteral("!wurf"), QStringLiteral("Werbung \"hier\""),
                       QStringLiteral("-1"), QStringLiteral("3")}
        << QList<qint16>{0, 1, 26} << QList<qint16>{9, 9, 9, 9, 9, 9, 9}
        << QByteArray("[Aktionen]000001026\r\n");
    QTest::newRow("leere Felder, eine Option")
        << QStringList{QString(), QString(), QString(), QString()} << QList<qint16>{7}
        << QList<qint16>{1, 2} << QByteArray("[Aktionen]007\r\n");

    QList<qint16> zwanzig;
    // Counts down from 26 to 7: twenty different actions, as many as "+" allows, in an order that
    // differs from the catalogue's.
    for (qint16 k = 0; k < 20; ++k)
        zwanzig << static_cast<qint16>(26 - k);
    // The command holds the two characters "Ã¼" and no "ü", since loading changes an "ü" in this
    // field, as umlautBeimLaden shows, and the text would not come back as it was saved.
    QTest::newRow("zwanzig Optionen")
        << QStringList{QStringLiteral("!wÃ¼rfel"), QStringLiteral("x"), QStringLiteral("abc"),
                       QStringLiteral("7")}
        << zwanzig << QList<qint16>{3} << QByteArray("[Aktionen]" + codeAus(zwanzig) + "\r\n");
}

// A round trip: save, overwrite everything in the window, load the same file and expect the saved
// state. The file's end is checked in between, so an error in saving that loading would undo still
// shows.
void TestBackupFenster::speichernUndLaden()
{
    QFETCH(QStringList, felder);
    QFETCH(QList<qint16>, aktionen);
    QFETCH(QList<qint16>, vorher);
    QFETCH(QByteArray, aktionszeile);

    Fenster w;
    w.felderSetzen(felder[0], felder[1], felder[2], felder[3]);
    w.listeSetzen(aktionen);
    const QString datei = w.speichern();
    const QByteArray bytes = lesen(datei);
    QVERIFY2(bytes.endsWith(aktionszeile), bytes.constData());
    // Five line ends mean five lines, one for each of the four fields and one for the list. Empty
    // fields keep their line.
    QCOMPARE(bytes.count("\r\n"), 5);

    // Other values in each field and another list length make sure that what is compared later
    // comes from the file and not from before the save.
    w.felderSetzen(QStringLiteral("alt"), QStringLiteral("alt"), QStringLiteral("alt"),
                   QStringLiteral("alt"));
    w.listeSetzen(vorher);
    // The save has left its own message; without clearing it, the count below would be two instead
    // of the single question.
    w.plattform.meldungen.clear();
    w.plattform.antwortJaNein = Antwort::Ja;
    emit element<Ablagefeld>(w.f, "Label19")->abgelegt({datei});

    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(w.felder(), felder);
    QCOMPARE(element<Optionsliste>(w.f, "Frame4")->aktionen(), aktionen);
    QCOMPARE(familie<QLabel>(w.f, "Label10").last()->text(),
             QStringLiteral("Option %1:").arg(aktionen.size()));
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), weiss);
}

// The code is read in groups of three characters, and these rows fix what odd groups yield. The
// column vorher gives the list before the load, which matters for the empty code, where option 1
// survives.
void TestBackupFenster::aktionscodeLaden_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QList<qint16>>("vorher");
    QTest::addColumn<QList<qint16>>("erwartet");

    // "0265" splits into "026" and a rest of one character, "5", which counts as a group of its
    // own: 26 and 5.
    QTest::newRow("vier Zeichen") << QByteArray("0265") << QList<qint16>{1, 2, 3}
                                  << QList<qint16>{26, 5};
    QTest::newRow("Buchstaben geben 0")
        << QByteArray("abc007") << QList<qint16>{4} << QList<qint16>{0, 7};
    // The blanks are counted when the groups are cut but skipped when the number is read: " 1 "
    // gives 1 and "2 3" gives 23.
    QTest::newRow("Leerzeichen zaehlen nicht")
        << QByteArray(" 1 2 3") << QList<qint16>{4} << QList<qint16>{1, 23};
    // The groups are "1.5" and "2.5". Halves go to the even neighbour, so both become 2; ordinary
    // rounding up would give 2 and 3.
    QTest::newRow("Bruch zur geraden Zahl")
        << QByteArray("1.52.5") << QList<qint16>{4} << QList<qint16>{2, 2};
    // "-01" is read as -1, which stands for a picker with nothing chosen and an empty text.
    QTest::newRow("minus eins ohne Auswahl")
        << QByteArray("003-01") << QList<qint16>{4} << QList<qint16>{3, -1};
    // Option 1 stays with the action it had.
    QTest::newRow("leer") << QByteArray() << QList<qint16>{5, 7, 9} << QList<qint16>{5};

    // Twenty-five options are more than "+" allows by hand, but a file may bring them and none is
    // cut off.
    QList<qint16> viele;
    for (int k = 0; k < 25; ++k)
        viele << static_cast<qint16>(k % 27);
    QTest::newRow("mehr als zwanzig") << codeAus(viele) << QList<qint16>{1, 2} << viele;

    // The list is built in batches of 8 192 rows after option 1: one and two whole batches and
    // one option beyond them, so that a batch that loses an option or the one beyond it shows.
    for (const int anzahl : {8194, 16386}) {
        QList<qint16> lang;
        // Within 27 rows each action occurs once, because 7 and 27 share no factor, and k / 27
        // shifts the pattern by one for the next 27 rows. Rows 0, 1 and 27 get 0, 7 and 1. A batch
        // repeated or moved by 8192 rows does not line up either: row 8192 gets 2 where row 0 has
        // 0.
        for (int k = 0; k < anzahl; ++k)
            lang << static_cast<qint16>((k * 7 + k / 27) % 27);
        QTest::newRow(qPrintable(QStringLiteral("%1 Optionen").arg(anzahl)))
            << codeAus(lang) << QList<qint16>{3, 4} << lang;
    }
}

// Loads a file with nothing but an [Aktionen] line and checks the list both ways: through its own
// answer and through the labels and pickers it really built, which have to agree in number, order
// and text.
void TestBackupFenster::aktionscodeLaden()
{
    QFETCH(QByteArray, code);
    QFETCH(QList<qint16>, vorher);
    QFETCH(QList<qint16>, erwartet);

    Fenster w;
    w.listeSetzen(vorher);
    w.laden(QStringLiteral("code.wbu"), "[Aktionen]" + code + "\r\n");

    const Optionsliste &liste = *element<Optionsliste>(w.f, "Frame4");
    QCOMPARE(liste.aktionen(), erwartet);
    QCOMPARE(liste.anzahl(), erwartet.size());
    const QList<QLabel *> beschriftungen = familie<QLabel>(liste, "Label10");
    const QList<QComboBox *> auswahlen = familie<QComboBox>(liste, "Combo1");
    QCOMPARE(auswahlen.size(), erwartet.size());
    QCOMPARE(beschriftungen.size(), erwartet.size());
    for (int n = 1; n <= erwartet.size(); ++n) {
        QCOMPARE(beschriftungen[n - 1]->text(), QStringLiteral("Option %1:").arg(n));
        // Each picker needs all 27 actions to choose from, including those made in a batch, not
        // just the one it shows.
        QCOMPARE(auswahlen[n - 1]->count(), 27);
        const QString name =
            erwartet[n - 1] < 0 ? QString() : Aktionskatalog::anzeigename(erwartet[n - 1]);
        QCOMPARE(auswahlen[n - 1]->currentText(), name);
    }
    // After a load the buttons follow the new length: "+" works below twenty options and "-" above
    // one. Twenty-five loaded options therefore leave "+" off although the list is longer than the
    // limit.
    QCOMPARE(element<Klickfeld>(liste, "Label11")->isEnabled(), erwartet.size() < 20);
    QCOMPARE(element<Klickfeld>(liste, "Label12")->isEnabled(), erwartet.size() > 1);
    // Longer lists need the scroll bar, and a load leaves them scrolled to the end. The sum of
    // position and height puts the lower edge of Picture1 exactly at the bottom of Picture2, so
    // the last option is in view with no gap below it.
    if (erwartet.size() > 6) {
        QVERIFY(element<QScrollBar>(liste, "VScroll1")->isEnabled());
        QCOMPARE(element<QScrollBar>(liste, "VScroll1")->value(),
                 element<QScrollBar>(liste, "VScroll1")->maximum());
        QCOMPARE(element<QWidget>(liste, "Picture1")->y() +
                     element<QWidget>(liste, "Picture1")->height(),
                 element<QWidget>(liste, "Picture2")->height());
    }
    // Nothing but the list was in the file.
    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("!knÃ¼xeln"));
    QCOMPARE(element<Eingabefeld>(w.f, "Text1")->text(), QStringLiteral("7"));
}

// Keys count only when written exactly and at the start of a line: "[befehl]" and "
// [AnzeigeModus]" are passed over like the comment line. Of repeated keys the last wins, for the
// list as well, so {1, 2} gives way to {26}. A key with nothing behind it empties its field, a key
// that is absent leaves its field alone, and the last line counts without a line end.
void TestBackupFenster::dateiMitWiederholtenUndFremdenZeilen()
{
    Fenster w;
    w.laden(QStringLiteral("hand.wbu"), "[befehl]klein\r\n"
                                        "Kommentar\r\n"
                                        "[Befehl]eins\r\n"
                                        "[Befehl]zwei\r\n"
                                        "[WerbeRunden]\r\n"
                                        "[Aktionen]001002\r\n"
                                        " [AnzeigeModus]2\r\n"
                                        "[Aktionen]026");

    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("zwei"));
    QCOMPARE(element<Eingabefeld>(w.f, "Text1")->text(), QString());
    QCOMPARE(element<Eingabefeld>(w.f, "Text3")->text(),
             QStringLiteral("Gib !knÃ¼xeln ein, um einen WÃ¼rfel rollen zu lassen!"));
    QCOMPARE(element<Eingabefeld>(w.f, "Text7")->text(), QStringLiteral("1"));
    QCOMPARE(element<Optionsliste>(w.f, "Frame4")->aktionen(), QList<qint16>{26});
    QCOMPARE(w.plattform.meldungen.size(), 1);
}

// An empty file is no error: the question comes as usual and, after the Yes, fields and list stay
// as they were.
void TestBackupFenster::leereDatei()
{
    Fenster w;
    w.felderSetzen(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                   QStringLiteral("d"));
    w.listeSetzen({4, 5});
    w.laden(QStringLiteral("leer.wbu"), QByteArray());

    QCOMPARE(w.felder(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                      QStringLiteral("d")}));
    QCOMPARE(element<Optionsliste>(w.f, "Frame4")->aktionen(), (QList<qint16>{4, 5}));
    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), weiss);
}

void TestBackupFenster::umlautBeimLaden()
{
    // The file holds Windows-1252: FC is "ü".
    Fenster w;
    w.laden(QStringLiteral("umlaut.wbu"), "[Befehl]!k\xFCr\xFC\r\n"
                                          "[WerbeText]T\xFC\r\n"
                                          "[WerbeRunden]\xFC\r\n"
                                          "[AnzeigeModus]\xFC\r\n");

    // Of the two "ü" in the command only the last turns into "Ã¼", which is how its UTF-8 bytes C3
    // BC look when read as Windows-1252. The advertising text is changed in the same way, while
    // rounds and display mode keep their "ü".
    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("!kürÃ¼"));
    QCOMPARE(element<Eingabefeld>(w.f, "Text3")->text(), QStringLiteral("TÃ¼"));
    QCOMPARE(element<Eingabefeld>(w.f, "Text1")->text(), QStringLiteral("ü"));
    QCOMPARE(element<Eingabefeld>(w.f, "Text7")->text(), QStringLiteral("ü"));
}

// The ending is added without looking at the name, so "mein.wbu" becomes "mein.wbu.wbu" on disk
// while the name field keeps what was typed.
void TestBackupFenster::nameMitEndungBekommtSieZweimal()
{
    Fenster w;
    Form4 *dialog = w.dialogOeffnen();
    QVERIFY(dialog != nullptr);
    element<QLineEdit>(*dialog, "Text6")->setText(QStringLiteral("mein.wbu"));
    w.plattform.ordner = w.ordner.path();
    QTest::mouseClick(element<QPushButton>(*dialog, "Command1"), Qt::LeftButton);

    QCOMPARE(alleEintraege(w.ordner.path()), QStringList{QStringLiteral("mein.wbu.wbu")});

    // A second save under the same name replaces the file without asking.
    element<Eingabefeld>(w.f, "Text1")->setText(QStringLiteral("12"));
    QTest::mouseClick(element<QPushButton>(w.f, "Command2"), Qt::LeftButton);
    QCOMPARE(element<QLineEdit>(*dialog, "Text6")->text(), QStringLiteral("mein.wbu"));
    QTest::mouseClick(element<QPushButton>(*dialog, "Command1"), Qt::LeftButton);
    QCOMPARE(alleEintraege(w.ordner.path()), QStringList{QStringLiteral("mein.wbu.wbu")});
    QVERIFY(lesen(w.pfad(QStringLiteral("mein.wbu.wbu"))).contains("[WerbeRunden]12\r\n"));
    // Only information messages may have come up over both saves; a question about replacing the
    // file would show here.
    for (const Meldung &m : std::as_const(w.plattform.meldungen))
        QCOMPARE(m.symbol, Symbol::Information);
}

// The dialog is hidden and not destroyed when it closes. Cancelling and opening again has to find
// the same object, and that is why a typed name survives, while the other fields are filled anew
// each time.
void TestBackupFenster::nameBleibtUeberAnzeigenHinweg()
{
    Fenster w;
    Form4 *dialog = w.dialogOeffnen();
    QVERIFY(dialog != nullptr);
    QCOMPARE(element<QLineEdit>(*dialog, "Text6")->text(), heutigerName());
    // All selected, so typing replaces the name.
    QCOMPARE(element<QLineEdit>(*dialog, "Text6")->selectedText(),
             element<QLineEdit>(*dialog, "Text6")->text());

    QTest::mouseClick(element<QPushButton>(*dialog, "Command2"), Qt::LeftButton);
    QVERIFY(w.f.isVisible());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(geladen<Form4>(), dialog);

    QTest::mouseClick(element<QPushButton>(w.f, "Command2"), Qt::LeftButton);
    QCOMPARE(geladen<Form4>(), dialog);
    QCOMPARE(element<QLineEdit>(*dialog, "Text6")->text(), heutigerName());

    element<QLineEdit>(*dialog, "Text6")->setText(QStringLiteral("Mein Server"));
    QTest::mouseClick(element<QPushButton>(*dialog, "Command2"), Qt::LeftButton);
    QTest::mouseClick(element<QPushButton>(w.f, "Command2"), Qt::LeftButton);
    QCOMPARE(element<QLineEdit>(*dialog, "Text6")->text(), QStringLiteral("Mein Server"));
    QCOMPARE(element<QLineEdit>(*dialog, "Text6")->selectedText(), QStringLiteral("Mein Server"));
}

void TestBackupFenster::dialogZeigtAktuelleEinstellungen()
{
    Fenster w;
    Form4 *dialog = w.dialogOeffnen();
    QVERIFY(dialog != nullptr);
    // Text5 shows the names of the actions and carries their code as its tooltip; "000" is the
    // single option the program starts with.
    QCOMPARE(element<QPlainTextEdit>(*dialog, "Text5")->toolTip(), QStringLiteral("000"));
    QCOMPARE(element<QPlainTextEdit>(*dialog, "Text5")->toPlainText(), QStringLiteral("Niete!"));
    QCOMPARE(element<QLineEdit>(*dialog, "Text1")->text(), QStringLiteral("!knÃ¼xeln"));
    QVERIFY(element<QLineEdit>(*dialog, "Text1")->isReadOnly());
    QVERIFY(element<QPlainTextEdit>(*dialog, "Text5")->isReadOnly());

    QTest::mouseClick(element<QPushButton>(*dialog, "Command2"), Qt::LeftButton);
    // The settings change while the dialog is hidden, so its next showing has to read them again
    // instead of keeping the copies of the first.
    w.felderSetzen(QStringLiteral("!neu"), QStringLiteral("Text"), QStringLiteral("3"),
                   QStringLiteral("2"));
    w.listeSetzen({3, 26, 0});
    QTest::mouseClick(element<QPushButton>(w.f, "Command2"), Qt::LeftButton);

    QCOMPARE(element<QLineEdit>(*dialog, "Text1")->text(), QStringLiteral("!neu"));
    QCOMPARE(element<QLineEdit>(*dialog, "Text2")->text(), QStringLiteral("Text"));
    QCOMPARE(element<QLineEdit>(*dialog, "Text3")->text(), QStringLiteral("3"));
    QCOMPARE(element<QLineEdit>(*dialog, "Text4")->text(), QStringLiteral("2"));
    QCOMPARE(element<QPlainTextEdit>(*dialog, "Text5")->toolTip(), QStringLiteral("003026000"));
    // One line per option, in the order of the list, and action 0 reads "Niete!" here too.
    QCOMPARE(
        ohneCr(element<QPlainTextEdit>(*dialog, "Text5")->toPlainText()).split(QLatin1Char('\n')),
        (QStringList{Aktionskatalog::anzeigename(3), Aktionskatalog::anzeigename(26),
                     QStringLiteral("Niete!")}));
}

void TestBackupFenster::speichernAbgebrochen()
{
    Fenster w;
    Form4 *dialog = w.dialogOeffnen();
    QVERIFY(dialog != nullptr);
    // An empty answer is the user cancelling the folder question. That is not a failure: no
    // message, no file, and the dialog stays open for another try.
    w.plattform.ordner.reset();
    QTest::mouseClick(element<QPushButton>(*dialog, "Command1"), Qt::LeftButton);

    QCOMPARE(w.plattform.ordnerFragen.size(), 1);
    QVERIFY(w.plattform.meldungen.isEmpty());
    QVERIFY(alleEintraege(w.ordner.path()).isEmpty());
    QVERIFY(dialog->isVisible());
    QVERIFY(!w.f.isVisible());
}

void TestBackupFenster::speichernScheitert_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("schreibgeschuetzt");

    // The test makes a folder "unter" inside the target, so "unter/name" would be a writable path.
    // The row demands that a slash in the name is refused all the same.
    QTest::newRow("Schrägstrich im Namen") << QStringLiteral("unter/name") << false;
    QTest::newRow("Ordner ohne Schreibrecht") << QStringLiteral("gesperrt") << true;
}

void TestBackupFenster::speichernScheitert()
{
    QFETCH(QString, name);
    QFETCH(bool, schreibgeschuetzt);

    Fenster w;
    const QString ziel = w.pfad(QStringLiteral("ziel"));
    QVERIFY(QDir().mkpath(ziel + QStringLiteral("/unter")));
    if (schreibgeschuetzt) {
        QVERIFY(QFile::setPermissions(ziel, QFile::ReadOwner | QFile::ExeOwner));
        // Root may write despite the missing permission, and some file systems ignore it. The save
        // would then succeed, so the row is skipped after the permissions have been put back.
        if (geteuid() == 0 || QFileInfo(ziel).isWritable()) {
            QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("Write permissions do not bite here (root).");
        }
    }

    Form4 *dialog = w.dialogOeffnen();
    QVERIFY(dialog != nullptr);
    element<QLineEdit>(*dialog, "Text6")->setText(name);
    w.plattform.ordner = ziel;
    QTest::mouseClick(element<QPushButton>(*dialog, "Command1"), Qt::LeftButton);
    // The listing goes into subfolders, so the comparison at the end also proves that nothing was
    // written into "unter".
    const QStringList danach = alleEintraege(ziel);
    // Put back before the checks on the result, because a failing check leaves the function at
    // once and the temporary folder could then not be removed.
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(w.plattform.meldungen.size(), 1);
    const Meldung &m = w.plattform.meldungen[0];
    QCOMPARE(m.symbol, Symbol::Fehler);
    QCOMPARE(m.caption, QStringLiteral("Fehler:"));
    QCOMPARE(m.knoepfe, Dialoge::Knoepfe::Ok);
    QVERIFY(!m.text.isEmpty());
    QVERIFY(dialog->isVisible());
    QVERIFY(!w.f.isVisible());
    QCOMPARE(element<QLineEdit>(*dialog, "Text6")->text(), name);
    QCOMPARE(danach, QStringList{QStringLiteral("unter")});
}

// Only the last three characters count, in any case. "sicherungxwbu" is therefore taken without a
// dot, while "sicherung.wb" ends in ".wb" and is turned away.
void TestBackupFenster::ablegenNachEndung_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("angenommen");

    QTest::newRow("klein") << QStringLiteral("sicherung.wbu") << true;
    QTest::newRow("gross") << QStringLiteral("SICHERUNG.WBU") << true;
    QTest::newRow("gemischt") << QStringLiteral("sicherung.WbU") << true;
    QTest::newRow("ohne Punkt") << QStringLiteral("sicherungxwbu") << true;
    QTest::newRow("txt") << QStringLiteral("sicherung.txt") << false;
    QTest::newRow("zu kurz") << QStringLiteral("sicherung.wb") << false;
    QTest::newRow("wbu vorn") << QStringLiteral("sicherung.wbu.txt") << false;
}

void TestBackupFenster::ablegenNachEndung()
{
    QFETCH(QString, name);
    QFETCH(bool, angenommen);

    Fenster w;
    QList<QColor> farbenOffen;
    // The hook runs while a message is open, which is the only moment the signal colour can be
    // seen; by the time the drop returns, the field is white again.
    w.plattform.beiMeldung = [&](const Meldung &) {
        farbenOffen << element<Ablagefeld>(w.f, "Label19")->farbe();
    };
    w.laden(name, "[Befehl]geladen\r\n");

    QCOMPARE(w.plattform.meldungen.size(), 1);
    const Meldung &m = w.plattform.meldungen[0];
    QCOMPARE(m.owner.data(), static_cast<QWidget *>(&w.f));
    if (angenommen) {
        QCOMPARE(m.symbol, Symbol::Frage);
        QCOMPARE(m.caption, QStringLiteral("Frage:"));
        QCOMPARE(m.knoepfe, Dialoge::Knoepfe::JaNein);
        QCOMPARE(ohneCr(m.text), frageText);
        QCOMPARE(farbenOffen, QList<QColor>{gruen});
        QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("geladen"));
    } else {
        QCOMPARE(m.symbol, Symbol::Fehler);
        QCOMPARE(m.caption, QStringLiteral("Fehler:"));
        QCOMPARE(m.knoepfe, Dialoge::Knoepfe::Ok);
        QCOMPARE(m.text, falscheDatei);
        QCOMPARE(farbenOffen, QList<QColor>{rot});
        QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("!knÃ¼xeln"));
    }
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), weiss);
}

// The file holds a different value for each of the four fields and for the list, so any part that
// was loaded despite the No would show.
void TestBackupFenster::neinAendertNichts()
{
    Fenster w;
    w.felderSetzen(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                   QStringLiteral("d"));
    w.listeSetzen({4, 5, 6});
    QVERIFY(schreiben(w.pfad(QStringLiteral("b.wbu")),
                      "[Befehl]x\r\n[WerbeText]y\r\n[WerbeRunden]1\r\n[AnzeigeModus]2\r\n"
                      "[Aktionen]026\r\n"));
    QList<QColor> farbenOffen;
    w.plattform.beiMeldung = [&](const Meldung &) {
        farbenOffen << element<Ablagefeld>(w.f, "Label19")->farbe();
    };
    w.plattform.antwortJaNein = Antwort::Nein;
    emit element<Ablagefeld>(w.f, "Label19")->abgelegt({w.pfad(QStringLiteral("b.wbu"))});

    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(w.plattform.meldungen[0].symbol, Symbol::Frage);
    QCOMPARE(farbenOffen, QList<QColor>{gruen});
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), weiss);
    QCOMPARE(w.felder(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                      QStringLiteral("d")}));
    QCOMPARE(element<Optionsliste>(w.f, "Frame4")->aktionen(), (QList<qint16>{4, 5, 6}));
}

// Only the first path of a drop counts. If it is a backup, the others are ignored without a
// message; if it is not, the backups behind it are not tried.
void TestBackupFenster::mehrereDateien_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<int>("symbol");

    QTest::newRow("erste wbu") << QStringList{QStringLiteral("eins.wbu"),
                                              QStringLiteral("zwei.wbu"),
                                              QStringLiteral("drei.txt")}
                               << QStringLiteral("eins") << int(Symbol::Frage);
    QTest::newRow("erste txt") << QStringList{QStringLiteral("drei.txt"),
                                              QStringLiteral("eins.wbu"),
                                              QStringLiteral("zwei.wbu")}
                               << QStringLiteral("!knÃ¼xeln") << int(Symbol::Fehler);
}

void TestBackupFenster::mehrereDateien()
{
    QFETCH(QStringList, namen);
    QFETCH(QString, befehl);
    QFETCH(int, symbol);

    Fenster w;
    QStringList pfade;
    // The command in each file is the file's own base name, so the command field tells afterwards
    // which of them was loaded.
    for (const QString &name : std::as_const(namen)) {
        QVERIFY(
            schreiben(w.pfad(name), "[Befehl]" + QFileInfo(name).baseName().toLatin1() + "\r\n"));
        pfade << w.pfad(name);
    }
    // No answer is set here, so the first row rests on the fake platform saying Yes unless told
    // otherwise.
    emit element<Ablagefeld>(w.f, "Label19")->abgelegt(pfade);

    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(int(w.plattform.meldungen[0].symbol), symbol);
    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), befehl);
}

void TestBackupFenster::ablageOhneDatei()
{
    Fenster w;
    w.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.f));
    // Text without a file must not touch the field at all, so the check is repeated from its
    // starting colour, from red and from green. The list is built before the first pass, so the
    // starting colour is read before anything sets another.
    for (const QColor &farbe : {element<Ablagefeld>(w.f, "Label19")->farbe(), rot, gruen}) {
        element<Ablagefeld>(w.f, "Label19")->setFarbe(farbe);
        QMimeData mime;
        mime.setText(QStringLiteral("[Befehl]nur Text"));
        ablegen(element<Ablagefeld>(w.f, "Label19"), mime);
        QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), farbe);
    }
    QVERIFY(w.plattform.meldungen.isEmpty());
    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("!knÃ¼xeln"));
}

void TestBackupFenster::ablageMitDatei()
{
    Fenster w;
    w.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.f));
    QVERIFY(schreiben(w.pfad(QStringLiteral("echt.wbu")), "[Befehl]abgelegt\r\n"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(w.pfad(QStringLiteral("echt.wbu")))});

    // Goes through real drag events instead of emitting abgelegt, and so covers the step from the
    // dropped URL to the local path as well.
    QVERIFY(ablegen(element<Ablagefeld>(w.f, "Label19"), mime));
    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(w.plattform.meldungen[0].symbol, Symbol::Frage);
    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("abgelegt"));
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), weiss);
}

// Qt offers a drag enter to the parents of a widget too, up to its window. Refusals on a button,
// on a picker and on the window itself show that neither these nor anything above them takes
// files.
void TestBackupFenster::ablageAnderswoNichtAngenommen()
{
    Fenster w;
    w.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.f));
    QVERIFY(schreiben(w.pfad(QStringLiteral("echt.wbu")), "[Befehl]abgelegt\r\n"));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(w.pfad(QStringLiteral("echt.wbu")))});

    QVERIFY(!ablegen(element<QPushButton>(w.f, "Command1"), mime));
    QVERIFY(!ablegen(familie<QComboBox>(w.f, "Combo1")[0], mime));
    QVERIFY(!ablegen(&w.f, mime));
    QVERIFY(w.plattform.meldungen.isEmpty());
    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("!knÃ¼xeln"));
}

void TestBackupFenster::gruenWirdBeiMausbewegungWeiss_data()
{
    QTest::addColumn<QColor>("farbe");
    QTest::addColumn<bool>("ueberSteuerelement");
    QTest::addColumn<QColor>("danach");

    QTest::newRow("grün, freie Fläche") << gruen << false << weiss;
    QTest::newRow("rot, freie Fläche") << rot << false << rot;
    QTest::newRow("grün, über einem Knopf") << gruen << true << gruen;
}

void TestBackupFenster::gruenWirdBeiMausbewegungWeiss()
{
    QFETCH(QColor, farbe);
    QFETCH(bool, ueberSteuerelement);
    QFETCH(QColor, danach);

    Fenster w;
    w.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.f));
    const QPoint punkt =
        ueberSteuerelement
            ? element<QPushButton>(w.f, "Command1")
                  ->mapTo(&w.f, element<QPushButton>(w.f, "Command1")->rect().center())
            : QPoint(2, 2);
    // Makes sure the chosen point is what the row says. A move over a button goes to the button
    // and not to the window, which is why green stays there.
    QCOMPARE(w.f.childAt(punkt) == nullptr, !ueberSteuerelement);

    // Start somewhere else so that the move to the point is a real movement.
    QTest::mouseMove(&w.f, QPoint(3, 3) + punkt);
    // The colour is set after the first move; set earlier, that move over the free area would
    // already have turned green to white and the second would prove nothing.
    element<Ablagefeld>(w.f, "Label19")->setFarbe(farbe);
    QTest::mouseMove(&w.f, punkt);
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), danach);
}

// Two ways for a file to fail only after the Yes: a folder whose name ends in .wbu, and a file
// that vanishes while the question is open. In both cases the ending passes, so the question still
// comes first.
void TestBackupFenster::unlesbarNachJa_data()
{
    QTest::addColumn<bool>("ordner");

    QTest::newRow("Ordner x.wbu") << true;
    QTest::newRow("vor dem Ja entfernt") << false;
}

void TestBackupFenster::unlesbarNachJa()
{
    QFETCH(bool, ordner);

    Fenster w;
    w.felderSetzen(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                   QStringLiteral("d"));
    w.listeSetzen({4, 5, 6});
    const QString pfad = w.pfad(QStringLiteral("x.wbu"));
    if (ordner) {
        QVERIFY(QDir().mkpath(pfad));
    } else {
        QVERIFY(schreiben(pfad, "[Befehl]x\r\n[Aktionen]026\r\n"));
        // Removing the file from the hook puts the loss between the drop and the reading: the file
        // is there when the question opens and gone when the Yes is acted on.
        w.plattform.beiMeldung = [&](const Meldung &m) {
            if (m.symbol == Symbol::Frage)
                QFile::remove(pfad);
        };
    }
    w.plattform.antwortJaNein = Antwort::Ja;
    emit element<Ablagefeld>(w.f, "Label19")->abgelegt({pfad});

    QCOMPARE(w.plattform.meldungen.size(), 2);
    QCOMPARE(w.plattform.meldungen[0].symbol, Symbol::Frage);
    const Meldung &fehler = w.plattform.meldungen[1];
    QCOMPARE(fehler.symbol, Symbol::Fehler);
    QCOMPARE(fehler.caption, QStringLiteral("Fehler:"));
    QCOMPARE(fehler.knoepfe, Dialoge::Knoepfe::Ok);
    QVERIFY(!fehler.text.isEmpty());
    QCOMPARE(w.felder(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                      QStringLiteral("d")}));
    QCOMPARE(element<Optionsliste>(w.f, "Frame4")->aktionen(), (QList<qint16>{4, 5, 6}));
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), weiss);
    // A load that fails has to release the list again, or the buttons for options would stay dead
    // after the error.
    QVERIFY(w.nimmtKlicks());
}

// A double click asks for a file and then takes the same path as a drop: green during the
// question, the load after the Yes, white at the end. Both questions belong to the main window.
void TestBackupFenster::doppelklickFragtNachDatei()
{
    Fenster w;
    w.f.show();
    QVERIFY(schreiben(w.pfad(QStringLiteral("gewaehlt.wbu")), "[Befehl]gewaehlt\r\n"));
    w.plattform.datei = w.pfad(QStringLiteral("gewaehlt.wbu"));
    QList<QColor> farbenOffen;
    w.plattform.beiMeldung = [&](const Meldung &) {
        farbenOffen << element<Ablagefeld>(w.f, "Label19")->farbe();
    };

    QTest::mouseDClick(element<Ablagefeld>(w.f, "Label19"), Qt::LeftButton);

    QCOMPARE(w.plattform.dateiFragen.size(), 1);
    QCOMPARE(w.plattform.dateiFragen[0].first.data(), static_cast<QWidget *>(&w.f));
    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(w.plattform.meldungen[0].symbol, Symbol::Frage);
    QCOMPARE(farbenOffen, QList<QColor>{gruen});
    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("gewaehlt"));
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), weiss);
}

void TestBackupFenster::doppelklickAbgebrochen()
{
    Fenster w;
    w.f.show();
    const QColor vorher = element<Ablagefeld>(w.f, "Label19")->farbe();
    // An empty answer is a cancelled file picker. The drop field keeps its colour, and neither a
    // question nor an error follows.
    w.plattform.datei.reset();
    QTest::mouseDClick(element<Ablagefeld>(w.f, "Label19"), Qt::LeftButton);

    QCOMPARE(w.plattform.dateiFragen.size(), 1);
    QVERIFY(w.plattform.meldungen.isEmpty());
    QCOMPARE(element<Ablagefeld>(w.f, "Label19")->farbe(), vorher);
}

void TestBackupFenster::klicksWaehrendDesNeuaufbaus()
{
    Fenster w;
    w.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.f));
    Optionsliste *liste = element<Optionsliste>(w.f, "Frame4");

    // The clicks below do reach the buttons when no backup is loading.
    w.listeSetzen({1, 1, 1});
    QTest::mouseClick(element<Klickfeld>(*liste, "Label12"), Qt::LeftButton);
    QCOMPARE(liste->anzahl(), 2);
    QTest::mouseClick(element<Klickfeld>(*liste, "Label11"), Qt::LeftButton);
    QCOMPARE(liste->anzahl(), 3);

    w.listeSetzen({9, 9, 9, 9, 9});
    const QList<qint16> erwartet{2, 4, 6, 8, 10, 12};
    // Clicks "-" and "+" each time the loader lets pending events run.
    int klicksImLaden = 0;
    // Restricts the clicks to the load. The timer can also fire whenever other code lets events
    // run, and clicks there would change the list for real.
    bool imLaden = false;
    QTimer klicker;
    klicker.setInterval(0);
    connect(&klicker, &QTimer::timeout, liste, [&] {
        if (!imLaden)
            return;
        ++klicksImLaden;
        // Odd counts press "-" and even counts "+", so both buttons are tried at different stages
        // of the rebuild.
        if (klicksImLaden % 2 == 1)
            QTest::mouseClick(element<Klickfeld>(*liste, "Label12"), Qt::LeftButton);
        else
            QTest::mouseClick(element<Klickfeld>(*liste, "Label11"), Qt::LeftButton);
    });
    klicker.start();
    QTimer::singleShot(0, element<Klickfeld>(*liste, "Label12"), [&] {
        QTest::mouseClick(element<Klickfeld>(*liste, "Label12"), Qt::LeftButton);
    });
    imLaden = true;
    w.laden(QStringLiteral("lang.wbu"), "[Aktionen]" + codeAus(erwartet) + "\r\n");
    imLaden = false;
    klicker.stop();

    // Guards the test itself: had the loader not let events run several times, no click would have
    // arrived and the comparison below would say nothing.
    QVERIFY(klicksImLaden > 2);
    QCOMPARE(liste->aktionen(), erwartet);
    QCOMPARE(familie<QComboBox>(*liste, "Combo1").size(), erwartet.size());
    QCOMPARE(familie<QLabel>(*liste, "Label10").last()->text(), QStringLiteral("Option 6:"));
    QVERIFY(w.nimmtKlicks());
}

void TestBackupFenster::fokusBleibtBeimNeuaufbau()
{
    // The first picker, which a load keeps, keeps the focus as well, and the list shows its
    // end as after any load instead of scrolling back to the focused row.
    Fenster w;
    w.f.show();
    w.f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.f));
    Optionsliste *liste = element<Optionsliste>(w.f, "Frame4");
    w.listeSetzen({4, 4, 4});
    QComboBox *erste = auswahl(*liste, 1);
    erste->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), erste);

    // Twelve options, more than fit without scrolling, so that the end of the list and the focused
    // first row cannot both be in view.
    const QList<qint16> erwartet{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
    w.laden(QStringLiteral("fokus.wbu"), "[Aktionen]" + codeAus(erwartet) + "\r\n");

    QCOMPARE(liste->aktionen(), erwartet);
    // Compares the pointers: the picker of option 1 must be the very same widget, since a new one
    // in its place could not have kept the focus.
    QCOMPARE(auswahl(*liste, 1), erste);
    QCOMPARE(QApplication::focusWidget(), erste);
    auto *balken = element<QScrollBar>(*liste, "VScroll1");
    QVERIFY(balken->isEnabled());
    QCOMPARE(balken->value(), balken->maximum());
    QVERIFY(familie<QComboBox>(*liste, "Combo1").last()->isVisible());
}

void TestBackupFenster::schliessenBeendetDenNeuaufbau()
{
    Fenster w;
    w.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.f));
    QSignalSpy geschlossen(&w.f, &Form1::geschlossen);
    bool offenImLaden = false;
    // The window manager's close arrives while the loader lets pending events run.
    QTimer::singleShot(0, &w.f, [&] {
        QVERIFY(!w.nimmtKlicks());
        w.f.close();
        // Taken right after close(): the window is still visible and has not reported its closing,
        // because the request is put off until the load has stopped.
        offenImLaden = w.f.isVisible() && geschlossen.isEmpty();
    });
    // Two lines of 16 000 options: loading them whole would take minutes.
    const QList<qint16> aktionen(16000, 2);
    const QByteArray zeile = "[Aktionen]" + codeAus(aktionen) + "\r\n";
    QElapsedTimer uhr;
    uhr.start();
    // The line stands in the file twice, so stopping the first list is not enough; the load must
    // not start on the second one either.
    w.laden(QStringLiteral("lang.wbu"), zeile + zeile);

    // The close waited for no more than the step it came in: the load stopped there.
    QVERIFY(offenImLaden);
    QVERIFY2(uhr.elapsed() < 1000, qPrintable(QString::number(uhr.elapsed())));
    // Fewer options than the file holds prove that the load broke off and did not merely run fast.
    QVERIFY(element<Optionsliste>(w.f, "Frame4")->aktionen().size() < aktionen.size());
    QCOMPARE(geschlossen.size(), 1);
    QVERIFY(!w.f.isVisible());
    // Even a load that was broken off has to leave the list taking clicks again.
    QVERIFY(w.nimmtKlicks());
}

void TestBackupFenster::schliessenWaehrendDerDialogSichFuellt()
{
    Fenster w;
    w.f.show();
    QSignalSpy geschlossen(&w.f, &Form1::geschlossen);
    // The close waits among the events that the dialog's refresh lets run.
    QMetaObject::invokeMethod(&w.f, &QWidget::close, Qt::QueuedConnection);
    // The close is already queued at this point, so it is handled inside this click, in the middle
    // of opening the dialog. The main window has to close once and the dialog must not appear
    // after it.
    element<QPushButton>(w.f, "Command2")->click();
    QCOMPARE(geschlossen.size(), 1);
    QVERIFY(!w.f.isVisible());
    QVERIFY(!geladen<Form4>());
    for (const QWidget *fenster : QApplication::topLevelWidgets())
        QVERIFY2(!fenster->isVisible(), fenster->metaObject()->className());
    // No event loop runs here, so objects marked with deleteLater would linger. This deletes them
    // now, while the main window's owner still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBackupFenster::beschriftungenNachDemStartladen()
{
    // A backup given at start is dropped once the event loop runs, on the shown main window.
    Fenster w;
    w.f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.f));
    QVERIFY(schreiben(w.pfad(QStringLiteral("start.wbu")), "[Aktionen]000001013020\r\n"));
    w.plattform.antwortJaNein = Antwort::Ja;
    QTimer::singleShot(0, &w.f, [&w] {
        emit element<Ablagefeld>(w.f, "Label19")->abgelegt({w.pfad(QStringLiteral("start.wbu"))});
    });
    // The drop runs only once events are handled, so the test has to wait for the four options
    // instead of checking at once.
    QTRY_COMPARE(element<Optionsliste>(w.f, "Frame4")->anzahl(), 4);
    // Gives the painting that follows the load time to reach the screen before it is grabbed.
    QTest::qWait(50);
    // What the window shows on the screen, not a painting of its own made for the test.
    const QImage bild = w.f.screen()->grabWindow(w.f.winId()).toImage();
    const QList<QLabel *> beschriftungen = familie<QLabel>(w.f, "Label10");
    QCOMPARE(beschriftungen.size(), 4);
    for (int i = 0; i < beschriftungen.size(); ++i) {
        QLabel *l = beschriftungen[i];
        QVERIFY(l->isVisible());
        QCOMPARE(l->text(), QStringLiteral("Option %1:").arg(i + 1));
        const QImage eigenes = l->grab().toImage();
        // The screen picture covers the whole window, so the label's place has to be expressed in
        // the window's coordinates. The copy counts in image pixels, which agree with these
        // coordinates at a scale of one.
        const QRect feld(l->mapTo(&w.f, QPoint()), l->size());
        const QImage gezeigt = bild.copy(feld);
        // The label's own painting must have content first; two blank pictures would otherwise
        // match and hide a label that shows nothing.
        QVERIFY(!einfarbig(eigenes));
        QVERIFY2(!einfarbig(gezeigt), qPrintable(l->objectName()));
        // The border and the text in dark on the white field, as the label paints itself.
        QCOMPARE(gezeigt.convertToFormat(QImage::Format_RGB32),
                 eigenes.convertToFormat(QImage::Format_RGB32));
    }
}

QTEST_MAIN(TestBackupFenster)
#include "tst_backupfenster.moc"
