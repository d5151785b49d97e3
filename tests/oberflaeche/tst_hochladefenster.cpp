/*
 * Drives the upload dialog through its named widgets and compares what it shows and requests with
 * what a fake platform recorded. A click puts an upload request into auftraege or a console load
 * into ladeauftraege; the test then plays the helper by hand, reporting lines with melden() and
 * ending the run with beenden(). Questions land in meldungen and get the answer in antwortJaNein,
 * which has to be set before they come up. Settings, saved servers and trusted fingerprints lie in
 * files that outlast a dialog, so they are wiped before each test and written before the dialog
 * that reads them.
 */
#include "element.h"
#include "ergebnisse.h"
#include "fakeplattform.h"
#include "generator/ausskript.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "kern/fernkonsole.h"
#include "kern/sammelvorgang.h"
#include "kern/serverliste.h"
#include "kern/vertrauen.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/hochladefenster.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

using Art = hochladen::Meldung::Art;

// Lets the data tables carry an answer as a column and QFETCH take it out again. The macro
// specialises a Qt template, so it stands at global scope, ahead of the first addColumn that names
// the type.
Q_DECLARE_METATYPE(Dialoge::Antwort)

namespace
{

// The text holds a letter outside ASCII and CRLF line ends, so a request whose bytes differ in
// encoding or line ends from what skriptdatei() makes of it fails the comparison in the tests.
const QString skript = QStringLiteral("// Knüxeln\r\nes_xsetinfo x 1\r\n");

// Fills in what an upload needs. The index picks the kind of connection: 0 is plain FTP, 1 FTPS
// and 2 SFTP. The port is left alone here and follows the kind as long as nobody has typed one, so
// the default gives 22 and the other two 21. A test that wants another port sets it after this
// call.
void ausfuellen(Hochladefenster &d, int art = 2)
{
    element<QComboBox>(d, "verbindung")->setCurrentIndex(art);
    element<QLineEdit>(d, "server")->setText(QStringLiteral("css.example.net"));
    element<QLineEdit>(d, "benutzer")->setText(QStringLiteral("bodo"));
    element<QLineEdit>(d, "passwort")->setText(QStringLiteral("geheim"));
}

// Turns a short label into a fingerprint in the program's own form. The same label gives the same
// value, so fp("alt") and fp("neu") can stand for a known and a new key, both in the store and in
// a helper's message.
QString fp(const char *was)
{
    return Vertrauen::fingerabdruck(was);
}

// Fills in the remote console's fields. The port is 27016 and not the dialog's default 27015, so a
// load request with 27016 shows that the field was read. The password can be passed as an empty
// text for the cases without one.
void konsoleAusfuellen(Hochladefenster &d, const QString &passwort = QStringLiteral("rcongeheim"))
{
    element<QSpinBox>(d, "rconPort")->setValue(27016);
    element<QLineEdit>(d, "rconPasswort")->setText(passwort);
}

// The folder of the dialog's settings file.
QString einstellungsordner()
{
    // Derived from the path of one settings file, so the tests follow wherever the program puts
    // it. init() deletes this whole folder.
    return QFileInfo(einstellungsdatei(QStringLiteral("hochladen.conf"))).absolutePath();
}

// What every file in the folder of the dialog's settings holds, one after another.
QByteArray einstellungsbytes()
{
    // Reads the files directly in the folder, not those of subfolders, and leaves out one that
    // does not open. An empty result would satisfy a check that a password is absent, so the
    // caller also looks for a value that must be there.
    const QDir ordner(einstellungsordner());
    QByteArray alles;
    for (const QString &datei : ordner.entryList(QDir::Files)) {
        QFile f(ordner.filePath(datei));
        if (f.open(QIODevice::ReadOnly))
            alles += f.readAll();
    }
    return alles;
}

} // namespace

// Qt Test runs the private slots in order; a slot whose name ends in _data fills the table for the
// slot named before it, which then runs once per row. Each test builds a platform of its own, so
// recorded requests, messages and keyring entries start empty; what lies on disk is reset by
// init().
class TestHochladefenster : public QObject
{
    Q_OBJECT
private slots:
    // Has to run before init(), which deletes files: in test mode QStandardPaths answers with
    // separate test locations instead of the user's own. Qt Test calls this once, before the first
    // test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every test and before every row of a table. Without it the row "vertrauen" of
    // unbekannterServer would leave its fingerprint behind, and the row "ablehnen", which expects
    // none for the same server and port, would fail.
    void init()
    {
        // The trust store is removed by its own path, so the reset does not depend on it lying in
        // the settings folder.
        QFile::remove(Vertrauen::standardDatei());
        QDir(einstellungsordner()).removeRecursively();
    }

    // Beside "Probewurf…", left of "Zurück"; the layout's controls keep their places.
    void knopfInDerVorschau()
    {
        // Goes the user's way, from the main window to the preview and from there to the dialog,
        // so that the wiring between the windows is tested along with the button.
        FakePlattform plattform;
        Fensterwechsel w(plattform);
        w.hauptfenster().show();
        element<QPushButton>(w.hauptfenster(), "Command1")->click();
        Form2 *vorschau = geladen<Form2>();
        QVERIFY(vorschau);
        QCOMPARE(element<QPushButton>(*vorschau, "Command1")->geometry(),
                 twRect(6480, 8760, 2655, 435));
        QCOMPARE(element<QPushButton>(*vorschau, "Command2")->geometry(),
                 twRect(9240, 8760, 2655, 435));
        // The three buttons share the top 8760 and the height 435. This one ends at 120 + 2655 =
        // 2775 and Command1 begins at 6480, which leaves the stretch between them free for the new
        // button.
        QCOMPARE(element<QPushButton>(*vorschau, "probewurf")->geometry(),
                 twRect(120, 8760, 2655, 435));
        auto *knopf = element<QPushButton>(*vorschau, "hochladen");
        QCOMPARE(knopf->text(), QStringLiteral("Hochladen…"));
        // A widget's geometry is given in its parent's coordinates. The preview's rect() and the
        // geometries of its direct children can therefore be compared without mapping; a control
        // inside another container would need it.
        QVERIFY(vorschau->rect().contains(knopf->geometry()));
        for (const QWidget *anderes :
             {static_cast<QWidget *>(element<QPlainTextEdit>(*vorschau, "Text1")),
              static_cast<QWidget *>(element<QPushButton>(*vorschau, "probewurf")),
              static_cast<QWidget *>(element<Klickfeld>(*vorschau, "hinweiszeile")),
              static_cast<QWidget *>(element<QPushButton>(*vorschau, "Command1"))})
            QVERIFY(!knopf->geometry().intersects(anderes->geometry()));

        // No dialog may exist before the click, or finding one afterwards would not show that the
        // click opened it.
        QVERIFY(!geladen<Hochladefenster>());
        QTest::mouseClick(knopf, Qt::LeftButton);
        // A QPointer turns null when its object is destroyed. The check at the end relies on that:
        // a plain pointer would dangle there and could not tell whether the dialog is gone.
        QPointer<Hochladefenster> dialog = geladen<Hochladefenster>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Auf den Server hochladen"));
        QVERIFY(vorschau->isVisible());
        // It goes with the preview.
        element<QPushButton>(*vorschau, "Command1")->click();
        // An object given to deleteLater() dies when its DeferredDelete event is delivered. The
        // test function does not return to an event loop here, so it delivers those events itself;
        // otherwise the dialog would still exist at the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }

    // Follows the port through changes of the kind: 21 at the start, 22 after SFTP, 21 again after
    // FTPS. Once the user has set 2121, the change to SFTP no longer turns it into 22. The count
    // of three and the name at index 1 also pin the indices that ausfuellen() passes.
    void portNachArt()
    {
        FakePlattform plattform;
        Hochladefenster d(plattform, skript);
        QCOMPARE(element<QComboBox>(d, "verbindung")->count(), 3);
        QCOMPARE(element<QComboBox>(d, "verbindung")->itemText(1),
                 QStringLiteral("FTP mit TLS (FTPS, explizit)"));
        QCOMPARE(element<QSpinBox>(d, "port")->value(), 21);
        element<QComboBox>(d, "verbindung")->setCurrentIndex(2);
        QCOMPARE(element<QSpinBox>(d, "port")->value(), 22);
        element<QComboBox>(d, "verbindung")->setCurrentIndex(1);
        QCOMPARE(element<QSpinBox>(d, "port")->value(), 21);
        // A port of the user's stays.
        element<QSpinBox>(d, "port")->setValue(2121);
        // The same change that gave 22 above, now with a port that is not one of the defaults: the
        // dialog must tell a number it set itself from one the user chose.
        element<QComboBox>(d, "verbindung")->setCurrentIndex(2);
        QCOMPARE(element<QSpinBox>(d, "port")->value(), 2121);
        QCOMPARE(element<QLineEdit>(d, "spielordner")->text(), QStringLiteral("cstrike"));
        QVERIFY(element<QCheckBox>(d, "autoexec")->isChecked());
        QCOMPARE(element<QLineEdit>(d, "passwort")->echoMode(), QLineEdit::Password);
    }

    // Before plain FTP connects, the user hears that the password goes unencrypted.
    void warnungVorFtp_data()
    {
        QTest::addColumn<Dialoge::Antwort>("antwort");
        QTest::addRow("Nein") << Dialoge::Antwort::Nein;
        QTest::addRow("Ja") << Dialoge::Antwort::Ja;
    }
    void warnungVorFtp()
    {
        QFETCH(Dialoge::Antwort, antwort);
        FakePlattform plattform;
        // Set before the click, because the question is asked and answered while the click is
        // being handled.
        plattform.antwortJaNein = antwort;
        Hochladefenster d(plattform, skript);
        ausfuellen(d, 0);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.meldungen.size(), 1);
        QVERIFY(plattform.meldungen[0].text.contains(hochladen::klartextWarnung()));
        QCOMPARE(plattform.meldungen[0].knoepfe, Dialoge::Knoepfe::JaNein);
        // The warning comes in both rows and the request depends on the answer: Ja gives one, Nein
        // none. A refusal thus leaves the platform without any request, and so without the
        // password.
        QCOMPARE(plattform.auftraege.size(), antwort == Dialoge::Antwort::Ja ? 1 : 0);
    }

    // The request carries the fields, the bytes the save writes and the trusted fingerprint;
    // steps show line by line, and only one upload runs at a time.
    void auftragUndSchritte()
    {
        FakePlattform plattform;
        // The store keeps a fingerprint per host and port. It is written for 2222, the port set in
        // the field below; under the default 22 the dialog would look up another entry and the
        // request would carry no fingerprint.
        QVERIFY(Vertrauen().merken(QStringLiteral("css.example.net"), 2222, fp("alt")));
        Hochladefenster d(plattform, skript);
        ausfuellen(d);
        element<QSpinBox>(d, "port")->setValue(2222);
        // Typed with a slash at the end and expected without it in the request, where it reads
        // "srv/cstrike".
        element<QLineEdit>(d, "spielordner")->setText(QStringLiteral("srv/cstrike/"));
        element<QCheckBox>(d, "autoexec")->setChecked(false);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.meldungen.size(), 0);
        QCOMPARE(plattform.auftraege.size(), 1);
        // A reference into the platform's list, good as long as nothing is appended to it, since a
        // growing list may move its elements. It is last read before the second click below.
        const hochladen::Auftrag &a = plattform.auftraege[0];
        QCOMPARE(a.ziel.art, Ziel::Art::Sftp);
        QCOMPARE(a.ziel.host, QStringLiteral("css.example.net"));
        QCOMPARE(a.ziel.port, 2222);
        QCOMPARE(a.ziel.benutzer, QStringLiteral("bodo"));
        QCOMPARE(a.ziel.spielordner, QStringLiteral("srv/cstrike"));
        QCOMPARE(a.passwort, QStringLiteral("geheim"));
        QVERIFY(!a.autoexec);
        QCOMPARE(a.vertraut, fp("alt"));
        QCOMPARE(a.skript, *skriptdatei(skript));

        QVERIFY(!element<QPushButton>(d, "hochladen")->isEnabled());
        QVERIFY(element<QPushButton>(d, "abbrechen")->isEnabled());
        // The button is disabled by now, so this click must reach nothing and the count of
        // requests stays at one.
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 1);
        // The fake's handle on the running upload. melden() and beenden() stand in for what the
        // helper process would send, at the moment the test chooses.
        auto *h = plattform.hochladungen[0].data();
        h->melden(Art::Schritt, QStringLiteral("Verbunden."));
        h->melden(Art::Schritt, QStringLiteral("Ordner angelegt."));
        QCOMPARE(element<QPlainTextEdit>(d, "schritte")->toPlainText(),
                 QStringLiteral("Verbunden.\nOrdner angelegt."));
        QTest::mouseClick(element<QPushButton>(d, "abbrechen"), Qt::LeftButton);
        QVERIFY(h->abgebrochen);
        // Abbrechen merely asks the helper to stop. The helper's answer is played here as a last
        // line and then the status, and the buttons are checked after the status, which is what
        // ends the run.
        h->melden(Art::Fehler, QStringLiteral("Abgebrochen."));
        h->beenden(hochladen::Fehlgeschlagen);
        QVERIFY(element<QPushButton>(d, "hochladen")->isEnabled());
        QVERIFY(!element<QPushButton>(d, "abbrechen")->isEnabled());
        // Compared by its end and not as a whole, because the click on Abbrechen writes a line of
        // the dialog's own between the steps and the helper's last word.
        QVERIFY(element<QPlainTextEdit>(d, "schritte")
                    ->toPlainText()
                    .endsWith(QStringLiteral("\nAbgebrochen.")));
    }

    // "Vom Server holen" from the preview: the fetch with the dialog's fields, then the backup's
    // question. Yes loads the settings into the main window, which takes the preview's place
    // (its script was the old settings'); no, or a script the reader refuses, changes nothing.
    void vomServerHolen_data()
    {
        // The column eigenes says whether the server holds a script this program wrote,
        // uebernommen whether the settings must have arrived in the main window. Both conditions
        // have to hold: the last row answers Ja as well, but the text cannot be read back.
        QTest::addColumn<Dialoge::Antwort>("antwort");
        QTest::addColumn<bool>("eigenes");
        QTest::addColumn<bool>("uebernommen");
        QTest::addRow("Ja") << Dialoge::Antwort::Ja << true << true;
        QTest::addRow("Nein") << Dialoge::Antwort::Nein << true << false;
        QTest::addRow("abgelehntes Skript") << Dialoge::Antwort::Ja << false << false;
    }
    void vomServerHolen()
    {
        QFETCH(Dialoge::Antwort, antwort);
        QFETCH(bool, eigenes);
        QFETCH(bool, uebernommen);
        // These settings differ from the start settings in the command and the actions, the two
        // fields compared at the end. Equal values there would not show whether anything was
        // loaded.
        Einstellungen e = Einstellungen::startwerte();
        e.Befehl = QStringLiteral("!wuerfel");
        e.Aktionen = {3, -1, 7};
        // The program's own script goes through the same two steps as a save, first text and then
        // bytes, so the fetch has to read back exactly what an upload would have put on the
        // server.
        const QByteArray bytes =
            eigenes ? *skriptdatei(skripterstellen(e)) : QByteArray("// von Hand\r\n");

        FakePlattform plattform;
        plattform.antwortJaNein = antwort;
        Fensterwechsel w(plattform);
        Form1 &f = w.hauptfenster();
        f.show();
        // Taken before the fetch, as the measure for the rows in which the form must stay as it
        // was.
        const Einstellungen vorher = f.einstellungen();
        element<QPushButton>(f, "Command1")->click();
        // The preview and the dialog are held by QPointer because a successful fetch destroys
        // both, and the test asks afterwards whether they still exist.
        QPointer<Form2> vorschau = geladen<Form2>();
        QVERIFY(vorschau);
        element<QPushButton>(*vorschau, "hochladen")->click();
        QPointer<Hochladefenster> dialog = geladen<Hochladefenster>();
        QVERIFY(dialog);
        ausfuellen(*dialog);
        // A plain pointer to a child of the dialog. It may be used after the end of the run only
        // in the rows where the dialog survives, which is why its last use stands under
        // !uebernommen.
        auto *holen = element<QPushButton>(*dialog, "vomServerHolen");
        QCOMPARE(holen->text(), QStringLiteral("Vom Server holen"));
        QTest::mouseClick(holen, Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 1);
        QCOMPARE(plattform.auftraege[0].aufgabe, hochladen::Aufgabe::Holen);
        QCOMPARE(plattform.auftraege[0].ziel.host, QStringLiteral("css.example.net"));
        QCOMPARE(plattform.auftraege[0].passwort, QStringLiteral("geheim"));
        // A fetch shares the request type and the list with the uploads; what sets it apart is its
        // task and the empty script.
        QVERIFY(plattform.auftraege[0].skript.isEmpty());
        QVERIFY(!holen->isEnabled());
        QVERIFY(!element<QPushButton>(*dialog, "hochladen")->isEnabled());

        auto *h = plattform.hochladungen[0].data();
        h->melden(Art::Schritt, QStringLiteral("Verbunden."));
        h->liefern(bytes);
        // The bytes alone raise no question. It waits for the end of the run, so a transfer that
        // breaks off after a delivery has not yet touched the form.
        QCOMPARE(plattform.meldungen.size(), 0);
        // What came stands in the dialog when the question is asked.
        QString gezeigt;
        // Called by the fake at the moment a message is shown, and set before the lines that lead
        // to the question. It notes what the result line says at that moment. With a refused
        // script a second message follows; the test for an empty text keeps the first view. The
        // dialog is checked because it can be gone by the time of a message.
        plattform.beiMeldung = [&](const FakePlattform::Meldung &) {
            if (dialog && gezeigt.isEmpty())
                gezeigt = element<QLabel>(*dialog, "ergebnis")->isVisible()
                              ? element<QLabel>(*dialog, "ergebnis")->text()
                              : QStringLiteral("(nicht zu sehen)");
        };
        // The "12 Bytes" is part of the made-up line and is not derived from the length of the
        // delivered bytes; the test is about the line being passed on unchanged.
        h->melden(Art::Fertig, QStringLiteral("es_knuexeln.txt geholt (12 Bytes)."));
        h->beenden(hochladen::Fertig);
        // Taking over the settings may leave the old windows to deleteLater(). Their events are
        // delivered here, so that the QPointers below tell the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(!plattform.meldungen.isEmpty());
        QVERIFY2(gezeigt.contains(QStringLiteral("es_knuexeln.txt geholt (12 Bytes).")),
                 qPrintable(gezeigt));
        QCOMPARE(plattform.meldungen[0].text,
                 QStringLiteral("Soll diese Backup Datei wirklich geladen werden?\nDas aktuelle "
                                "Formular kann nicht wiederhergestellt werden."));
        const Einstellungen nachher = f.einstellungen();
        QCOMPARE(nachher.Befehl, uebernommen ? e.Befehl : vorher.Befehl);
        QCOMPARE(nachher.Aktionen, uebernommen ? e.Aktionen : vorher.Aktionen);
        // The question itself counts one. Ja with a foreign script adds the refusal, which makes
        // two; Ja with a script of the program's own and Nein both stay at one.
        QCOMPARE(plattform.meldungen.size(), antwort == Dialoge::Antwort::Ja && !eigenes ? 2 : 1);
        if (!eigenes)
            QCOMPARE(plattform.meldungen.last().text, grund(ausSkript(bytes)));
        // Exactly one side is left in view. After a takeover the preview and the dialog are
        // destroyed and the main window is shown; otherwise both still exist and the main window
        // stays hidden behind the preview.
        QCOMPARE(bool(vorschau), !uebernommen);
        QCOMPARE(bool(dialog), !uebernommen);
        QCOMPARE(f.isVisible(), uebernommen);
        if (!uebernommen) {
            QVERIFY(vorschau->isVisible());
            QVERIFY(holen->isEnabled());
        }
    }

    // The fields are checked before a request is made. With the server cleared, the click hands
    // nothing to the platform and the output holds the reason as its whole text.
    void ungueltigeFelder()
    {
        FakePlattform plattform;
        Hochladefenster d(plattform, skript);
        ausfuellen(d);
        element<QLineEdit>(d, "server")->clear();
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 0);
        QCOMPARE(element<QPlainTextEdit>(d, "schritte")->toPlainText(),
                 QStringLiteral("Der Server fehlt."));
    }

    // An unknown certificate or key: "Diesem Server vertrauen?" with its fingerprint; yes
    // remembers it for that server and port and goes again, no leaves all as it was.
    void unbekannterServer_data()
    {
        QTest::addColumn<Dialoge::Antwort>("antwort");
        QTest::addRow("vertrauen") << Dialoge::Antwort::Ja;
        QTest::addRow("ablehnen") << Dialoge::Antwort::Nein;
    }
    void unbekannterServer()
    {
        QFETCH(Dialoge::Antwort, antwort);
        FakePlattform plattform;
        plattform.antwortJaNein = antwort;
        Hochladefenster d(plattform, skript);
        // Kind 1 is FTPS with its port 21, hence the 21 in the look into the trust store below.
        ausfuellen(d, 1);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 1);
        // No fingerprint is known yet. The helper gets that as an empty optional, so it has to
        // report what it sees instead of comparing.
        QCOMPARE(plattform.auftraege[0].vertraut, std::nullopt);
        // The message carries the fingerprint the server showed, and the status after it says that
        // the run ended for want of trust. Both are needed: the first supplies the value for the
        // question, the second ends the run so that another can begin.
        plattform.hochladungen[0]->melden(Art::Unbekannt, {}, fp("neu"));
        plattform.hochladungen[0]->beenden(hochladen::NichtVertraut);
        QCOMPARE(plattform.meldungen.size(), 1);
        QVERIFY(plattform.meldungen[0].text.contains(fp("neu")));
        QVERIFY(plattform.meldungen[0].text.endsWith(QStringLiteral("Diesem Server vertrauen?")));
        // Enter alone never trusts.
        QCOMPARE(plattform.meldungen[0].knoepfe, Dialoge::Knoepfe::JaNeinVorsicht);
        const bool ja = antwort == Dialoge::Antwort::Ja;
        // The star opens the result of reading the store; inside it lies an optional that is empty
        // when the server has no entry. A fresh Vertrauen is asked, so the answer comes from what
        // was stored and not from the dialog's memory.
        QCOMPARE(*Vertrauen().vertraut(QStringLiteral("css.example.net"), 21),
                 ja ? std::optional(fp("neu")) : std::nullopt);
        // Ja starts a second upload by itself, without another click, and its request carries the
        // fingerprint just accepted. After Nein the first request stays the only one.
        QCOMPARE(plattform.auftraege.size(), ja ? 2 : 1);
        if (ja)
            QCOMPARE(plattform.auftraege[1].vertraut, fp("neu"));
    }

    // A changed one is refused and shown as seen: both fingerprints, the kind of key and the
    // server, in a fixed-width font to compare. Only the second, explicit step, and there only a
    // Ja to a question whose default is Nein, trusts the new one and goes again.
    void geaenderterSchluessel_data()
    {
        QTest::addColumn<Dialoge::Antwort>("antwort");
        QTest::addRow("ersetzt") << Dialoge::Antwort::Ja;
        QTest::addRow("nicht ersetzt") << Dialoge::Antwort::Nein;
    }
    void geaenderterSchluessel()
    {
        QFETCH(Dialoge::Antwort, antwort);
        FakePlattform plattform;
        plattform.antwortJaNein = antwort;
        // The fingerprint on record for SFTP's port 22, which makes the "neu" reported below a
        // changed key and not an unknown one.
        QVERIFY(Vertrauen().merken(QStringLiteral("css.example.net"), 22, fp("alt")));
        Hochladefenster d(plattform, skript);
        // isVisible() is true only when the parents are shown too, so the dialog has to be on
        // screen for the checks of the warning and its button.
        d.show();
        ausfuellen(d);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        // Built by hand and sent through the signal because this message has more parts than the
        // calls of melden() here pass: the old fingerprint, the address and the kind of key.
        hochladen::Meldung m;
        m.art = Art::Geaendert;
        m.alt = fp("alt");
        m.fingerabdruck = fp("neu");
        m.text = QStringLiteral("css.example.net:22");
        m.schluesselart = QStringLiteral("SSH-Schlüssel, ssh-ed25519");
        emit plattform.hochladungen[0]->gemeldet(m);
        plattform.hochladungen[0]->beenden(hochladen::NichtVertraut);
        // Here a changed key differs from an unknown one. The end of the run asks nothing, starts
        // nothing and leaves the old fingerprint in the store, even in the row whose answer would
        // be Ja.
        QCOMPARE(plattform.meldungen.size(), 0);
        QCOMPARE(plattform.auftraege.size(), 1);
        QCOMPARE(*Vertrauen().vertraut(QStringLiteral("css.example.net"), 22), fp("alt"));

        auto *warnung = element<QPlainTextEdit>(d, "schluesselwarnung");
        QVERIFY(warnung->isVisible());
        QVERIFY(warnung->isReadOnly());
        // QFontInfo describes the font that is really used, while QFont holds what was asked for.
        // Where the wanted family is not installed, only the former shows that the letters line
        // up.
        QVERIFY(QFontInfo(warnung->font()).fixedPitch());
        for (const QString &teil : {fp("alt"), fp("neu"), QStringLiteral("css.example.net:22"),
                                    QStringLiteral("ssh-ed25519")})
            QVERIFY2(warnung->toPlainText().contains(teil), qPrintable(teil));
        auto *neu = element<QPushButton>(d, "neuVertrauen");
        QVERIFY(neu->isVisible());
        // Enter in a dialog presses its default button. That has to stay the upload, which would
        // merely meet the refusal again, and not the button that replaces the key.
        QVERIFY(!neu->isDefault());
        QVERIFY(element<QPushButton>(d, "hochladen")->isDefault());

        QTest::mouseClick(neu, Qt::LeftButton);
        QCOMPARE(plattform.meldungen.size(), 1);
        QCOMPARE(plattform.meldungen[0].knoepfe, Dialoge::Knoepfe::JaNeinVorsicht);
        QVERIFY(plattform.meldungen[0].text.contains(fp("neu")));
        const bool ja = antwort == Dialoge::Antwort::Ja;
        // The store changes after this second step and not before: Ja leaves "neu" in it, Nein
        // still "alt".
        QCOMPARE(*Vertrauen().vertraut(QStringLiteral("css.example.net"), 22),
                 ja ? fp("neu") : fp("alt"));
        QCOMPARE(plattform.auftraege.size(), ja ? 2 : 1);
        if (ja)
            QCOMPARE(plattform.auftraege[1].vertraut, fp("neu"));
        // The warning goes away once the new key is trusted. After Nein it stays, so the
        // fingerprints can still be compared.
        QCOMPARE(warnung->isVisible(), !ja);
    }

    // While the helper runs, no field can change and no second job starts; the bar shows the
    // bytes; Abbrechen tells the user at once and the helper is told; the outcome line tells
    // success from failure.
    void waehrendDerUebertragung()
    {
        FakePlattform plattform;
        Hochladefenster d(plattform, skript);
        // Shown because the progress bar and the result line are tested with isVisible(), which is
        // false inside a hidden dialog.
        d.show();
        ausfuellen(d);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 1);
        // The name of the widget doubles as the failure message, so a failing run says which
        // control was still open.
        for (const char *name :
             {"verbindung", "server", "port", "benutzer", "passwort", "spielordner", "autoexec",
              "hochladen", "vomServerHolen", "verbindungTesten"})
            QVERIFY2(!element<QWidget>(d, name)->isEnabled(), name);
        auto *h = plattform.hochladungen[0].data();
        emit h->fortschritt(1000, 4000);
        auto *balken = element<QProgressBar>(d, "fortschritt");
        QVERIFY(balken->isVisible());
        // The bar counts plain bytes with the total as its maximum: 1000 of 4000 and not 25 of
        // 100. Its text is made from the same two numbers.
        QCOMPARE(balken->value(), 1000);
        QCOMPARE(balken->maximum(), 4000);
        QCOMPARE(balken->text(), QStringLiteral("1000 von 4000 Bytes"));

        auto *abbrechen = element<QPushButton>(d, "abbrechen");
        QTest::mouseClick(abbrechen, Qt::LeftButton);
        QVERIFY(h->abgebrochen);
        // One click on Abbrechen is enough: the button locks itself although the helper has not
        // ended yet, and the line in the output tells the user that the request is on its way.
        QVERIFY(!abbrechen->isEnabled());
        QVERIFY(element<QPlainTextEdit>(d, "schritte")
                    ->toPlainText()
                    .endsWith(QStringLiteral("Wird abgebrochen …")));
        h->melden(Art::Fehler, QStringLiteral("Abgebrochen. Nichts geändert."));
        h->beenden(hochladen::Fehlgeschlagen);
        auto *ergebnis = element<QLabel>(d, "ergebnis");
        QVERIFY(ergebnis->isVisible());
        // The outcome is read from a dynamic property, which spares the tests a fixed colour. A
        // property that was never set also reads as false, so the later check for true after a
        // success is what proves that the dialog sets it.
        QCOMPARE(ergebnis->property("gelungen").toBool(), false);
        QVERIFY(ergebnis->text().contains(QStringLiteral("Abgebrochen. Nichts geändert.")));
        // Kept to compare with the colour after a success. The test asks that the two differ and
        // does not settle which they are.
        const QColor rot = ergebnis->palette().color(QPalette::WindowText);
        for (const char *name : {"server", "hochladen", "verbindungTesten"})
            QVERIFY2(element<QWidget>(d, name)->isEnabled(), name);

        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        // A new run takes the old outcome off the screen, so that a failure of the last run is not
        // read as one of the present run.
        QVERIFY(!ergebnis->isVisible());
        // The second click made a second entry in the lists; index 1 is the new run, while index 0
        // has ended.
        plattform.hochladungen[1]->melden(Art::Fertig, QStringLiteral("es_knuexeln.txt ersetzt."));
        plattform.hochladungen[1]->beenden(hochladen::Fertig);
        QCOMPARE(ergebnis->property("gelungen").toBool(), true);
        QVERIFY(ergebnis->text().contains(QStringLiteral("es_knuexeln.txt ersetzt.")));
        QVERIFY(ergebnis->palette().color(QPalette::WindowText) != rot);
    }

    // "Verbindung testen" sends a check with the fields and no script.
    void verbindungTesten()
    {
        FakePlattform plattform;
        Hochladefenster d(plattform, skript);
        ausfuellen(d);
        QTest::mouseClick(element<QPushButton>(d, "verbindungTesten"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 1);
        QCOMPARE(plattform.auftraege[0].aufgabe, hochladen::Aufgabe::Pruefen);
        QVERIFY(plattform.auftraege[0].skript.isEmpty());
        // The box for autoexec is ticked by default and ausfuellen() leaves it so. The request
        // still says no, because a check is not to change anything on the server.
        QVERIFY(!plattform.auftraege[0].autoexec);
        QCOMPARE(plattform.auftraege[0].ziel.host, QStringLiteral("css.example.net"));
    }

    // The remote console's fields: the game port by default, the password hidden.
    void konsolenfelder()
    {
        FakePlattform plattform;
        Hochladefenster d(plattform, skript);
        QCOMPARE(element<QSpinBox>(d, "rconPort")->value(), 27015);
        QCOMPARE(element<QLineEdit>(d, "rconPasswort")->echoMode(), QLineEdit::Password);
        QCOMPARE(element<QCheckBox>(d, "danachLaden")->text(),
                 QStringLiteral("Danach auf dem Server laden"));
        QVERIFY(!element<QCheckBox>(d, "danachLaden")->isChecked());
        QCOMPARE(element<QPushButton>(d, "aufDemServerLaden")->text(),
                 QStringLiteral("Auf dem Server laden"));
    }

    // "Danach auf dem Server laden" loads once the upload has succeeded, and only then: not
    // after a failure, not after a refused trust, not when it is not chosen.
    void ladenNachHochladen_data()
    {
        // The status is carried as an int, the type that beenden() is given below, so the rows
        // convert the names of the outcomes.
        QTest::addColumn<bool>("danach");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("laedt");
        QTest::addRow("gelungen") << true << int(hochladen::Fertig) << true;
        QTest::addRow("fehlgeschlagen") << true << int(hochladen::Fehlgeschlagen) << false;
        QTest::addRow("nicht vertraut") << true << int(hochladen::NichtVertraut) << false;
        QTest::addRow("nicht gewählt") << false << int(hochladen::Fertig) << false;
    }
    void ladenNachHochladen()
    {
        QFETCH(bool, danach);
        QFETCH(int, status);
        QFETCH(bool, laedt);
        FakePlattform plattform;
        // Matters for the row "nicht vertraut": with Ja the dialog would trust the reported key
        // and upload again, and the single request expected below would become two.
        plattform.antwortJaNein = Dialoge::Antwort::Nein;
        Hochladefenster d(plattform, skript);
        ausfuellen(d);
        konsoleAusfuellen(d);
        element<QCheckBox>(d, "danachLaden")->setChecked(danach);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 1);
        // The load waits for the end of the upload. Started earlier, the server would read the
        // script it had before.
        QVERIFY(plattform.ladeauftraege.isEmpty());
        auto *h = plattform.hochladungen[0].data();
        // Each status gets the message that belongs to it: a distrusted server reports its
        // fingerprint, the other two report a closing line.
        if (status == hochladen::NichtVertraut)
            h->melden(Art::Unbekannt, {}, fp("neu"));
        else
            h->melden(status == hochladen::Fertig ? Art::Fertig : Art::Fehler,
                      QStringLiteral("es_knuexeln.txt hochgeladen."));
        h->beenden(status);
        // The load begins while beenden() is still being handled, so the count can be checked
        // without waiting for events.
        QCOMPARE(plattform.ladeauftraege.size(), laedt ? 1 : 0);
        QCOMPARE(plattform.auftraege.size(), 1);
        if (!laedt)
            return;
        const Ladeauftrag &a = plattform.ladeauftraege[0];
        QCOMPARE(a.host, QStringLiteral("css.example.net"));
        QCOMPARE(a.port, 27016);
        QCOMPARE(a.passwort, QStringLiteral("rcongeheim"));
        QVERIFY(!a.nurPruefen);
        // The upload's lines stay above the load's; nothing else starts while it runs.
        const QString schritte = element<QPlainTextEdit>(d, "schritte")->toPlainText();
        // A load that follows an upload adds to the output. One started on its own clears it
        // first, as ladenAllein shows.
        QVERIFY2(schritte.startsWith(QStringLiteral("es_knuexeln.txt hochgeladen.\n")),
                 qPrintable(schritte));
        // The upload is over but the dialog stays locked until the load has ended too, and
        // Abbrechen now belongs to the load.
        for (const char *name : {"hochladen", "verbindungTesten", "aufDemServerLaden", "server"})
            QVERIFY2(!element<QWidget>(d, name)->isEnabled(), name);
        QVERIFY(element<QPushButton>(d, "abbrechen")->isEnabled());
        plattform.ladungen[0]->melden(Art::Fertig, QStringLiteral("Geladen."));
        plattform.ladungen[0]->beenden(hochladen::Fertig);
        QVERIFY(element<QPushButton>(d, "hochladen")->isEnabled());
        QCOMPARE(plattform.auftraege.size(), 1);
    }

    // "Auf dem Server laden" alone: no upload, the server from the field above ("host:port"
    // taken apart), every line of the server's answer in the output, the outcome in its line.
    // Abbrechen and closing reach the running load.
    void ladenAllein()
    {
        FakePlattform plattform;
        Hochladefenster d(plattform, skript);
        d.show();
        ausfuellen(d);
        // The 2022 typed behind the host is the port for the files and goes into that field. The
        // console keeps its own 27016, so the two numbers must not be mixed up.
        element<QLineEdit>(d, "server")->setText(QStringLiteral("css.example.net:2022"));
        konsoleAusfuellen(d);
        // A mark from an earlier run. It has to be gone at the end, since a load on its own starts
        // with an empty output.
        element<QPlainTextEdit>(d, "schritte")->setPlainText(QStringLiteral("von vorher"));
        QTest::mouseClick(element<QPushButton>(d, "aufDemServerLaden"), Qt::LeftButton);
        QVERIFY(plattform.auftraege.isEmpty());
        QCOMPARE(plattform.ladeauftraege.size(), 1);
        QCOMPARE(plattform.ladeauftraege[0].host, QStringLiteral("css.example.net"));
        QCOMPARE(plattform.ladeauftraege[0].port, 27016);
        QVERIFY(!plattform.ladeauftraege[0].nurPruefen);
        QCOMPARE(element<QSpinBox>(d, "port")->value(), 2022);
        QVERIFY(!element<QPushButton>(d, "aufDemServerLaden")->isEnabled());
        QTest::mouseClick(element<QPushButton>(d, "aufDemServerLaden"), Qt::LeftButton);
        QCOMPARE(plattform.ladeauftraege.size(), 1);

        auto *l = plattform.ladungen[0].data();
        const QStringList antwort{QStringLiteral("Server: Loaded scripts:"),
                                  QStringLiteral("Server:   corelib"),
                                  QStringLiteral("Server: [EventScripts] knuexeln geladen.")};
        for (const QString &zeile : antwort)
            l->melden(Art::Schritt, zeile);
        QTest::mouseClick(element<QPushButton>(d, "abbrechen"), Qt::LeftButton);
        QVERIFY(l->abgebrochen);
        // Reset so that the next check is about closing alone; the click on Abbrechen has already
        // set it.
        l->abgebrochen = false;
        // Closing during a run is put off: the dialog asks the helper to stop and stays on screen,
        // so that the helper still has somebody to report to. It goes once the helper has ended.
        d.close();
        QVERIFY(l->abgebrochen);
        QVERIFY(d.isVisible());
        l->melden(Art::Fertig, QStringLiteral("Der Server hat \"es_load knuexeln\" ausgeführt."));
        l->beenden(hochladen::Fertig);
        const QString schritte = element<QPlainTextEdit>(d, "schritte")->toPlainText();
        QVERIFY2(!schritte.contains(QStringLiteral("von vorher")), qPrintable(schritte));
        // The console takes its password unencrypted, and the user is told so in the output, ahead
        // of the server's answer.
        QVERIFY2(schritte.contains(Fernkonsole::klartextWarnung()), qPrintable(schritte));
        // Joined with line ends, the answer must appear as one piece, which proves its order and
        // that nothing was slipped in between.
        QVERIFY2(schritte.contains(antwort.join(QLatin1Char('\n'))), qPrintable(schritte));
        auto *ergebnis = element<QLabel>(d, "ergebnis");
        QVERIFY(ergebnis->isVisible());
        QCOMPARE(ergebnis->property("gelungen").toBool(), true);
        QVERIFY(ergebnis->text().contains(QStringLiteral("\"es_load knuexeln\" ausgeführt")));
        QVERIFY(element<QPushButton>(d, "aufDemServerLaden")->isEnabled());
        // The close that waited for the helper comes now.
        QTRY_VERIFY(!d.isVisible());
    }

    // What is missing is said, and nothing goes to the console.
    void ladenOhneAngaben_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<QString>("grund");
        // The columns are of type QString; Qt Test converts the plain literals of a row by itself.
        QTest::addRow("ohne Server") << ""
                                     << "rcongeheim"
                                     << "Der Server fehlt";
        QTest::addRow("ohne Passwort") << "css.example.net"
                                       << ""
                                       << "RCON-Passwort fehlt";
        // A password with a line break. The expected reason comes from the check itself, so the
        // row holds whatever its wording.
        QTest::addRow("Zeilenumbruch im Passwort")
            << "css.example.net"
            << "a\nb" << grund(hochladen::passwortPruefen(QStringLiteral("a\nb")));
    }
    void ladenOhneAngaben()
    {
        QFETCH(QString, server);
        QFETCH(QString, passwort);
        // From here on the fetched text hides the function grund() that the table above calls.
        QFETCH(QString, grund);
        FakePlattform plattform;
        // The upload's user and password stay empty on purpose: a load needs the server and the
        // RCON password, and the reason shown must be about those two.
        Hochladefenster d(plattform, skript);
        element<QLineEdit>(d, "server")->setText(server);
        konsoleAusfuellen(d, passwort);
        QTest::mouseClick(element<QPushButton>(d, "aufDemServerLaden"), Qt::LeftButton);
        QVERIFY(plattform.ladeauftraege.isEmpty());
        QVERIFY(element<QLabel>(d, "ergebnis")->text().contains(grund));
        QCOMPARE(element<QLabel>(d, "ergebnis")->property("gelungen").toBool(), false);
        QVERIFY(element<QPushButton>(d, "aufDemServerLaden")->isEnabled());
    }

    // A refused password: the helper's words once, in red; the field and the keyring lose it, so
    // that another click sends nothing until the user types one again.
    void falschesPasswort()
    {
        FakePlattform plattform;
        // The keyring's key for a console is made of "rcon:", the host and the console's port,
        // here the 27016 that konsoleAusfuellen() sets. The entry holds the same wrong password as
        // the field.
        plattform.passwoerter.insert(QStringLiteral("rcon:css.example.net:27016"),
                                     QStringLiteral("falsch"));
        Hochladefenster d(plattform, skript);
        ausfuellen(d);
        konsoleAusfuellen(d, QStringLiteral("falsch"));
        // Keeping passwords is switched on, so the entry has to go because the server refused it
        // and not because the user wanted none kept.
        element<QCheckBox>(d, "schluesselbund")->setChecked(true);
        QTest::mouseClick(element<QPushButton>(d, "aufDemServerLaden"), Qt::LeftButton);
        QCOMPARE(plattform.ladeauftraege.size(), 1);
        plattform.ladungen[0]->melden(Art::Fehler, Fernkonsole::abgewiesenText());
        plattform.ladungen[0]->beenden(hochladen::Fehlgeschlagen);
        QCOMPARE(plattform.ladeauftraege.size(), 1);
        auto *ergebnis = element<QLabel>(d, "ergebnis");
        QCOMPARE(ergebnis->property("gelungen").toBool(), false);
        QVERIFY(ergebnis->text().contains(Fernkonsole::abgewiesenText()));
        const QString schritte = element<QPlainTextEdit>(d, "schritte")->toPlainText();
        // The refusal comes from the helper as a line and serves the result line as well. The
        // count of one makes sure that the dialog does not write it into the output a second time.
        QCOMPARE(schritte.count(Fernkonsole::abgewiesenText()), 1);
        QVERIFY(element<QLineEdit>(d, "rconPasswort")->text().isEmpty());
        QVERIFY(!plattform.passwoerter.contains(QStringLiteral("rcon:css.example.net:27016")));

        // With the field and the keyring empty, this click ends at the dialog's own check. Sending
        // the refused password over and over could get the user locked out by the server.
        QTest::mouseClick(element<QPushButton>(d, "aufDemServerLaden"), Qt::LeftButton);
        QCOMPARE(plattform.ladeauftraege.size(), 1);
        QVERIFY(ergebnis->text().contains(QStringLiteral("RCON-Passwort fehlt")));
    }

    // "Verbindung testen" checks the console too when an RCON password is given: one login and
    // the harmless question, after the file access's check. When that failed, its red line
    // stays and the console's lines follow in the output.
    void verbindungTestenMitKonsole_data()
    {
        QTest::addColumn<QString>("rconPasswort");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("prueft");
        QTest::addRow("ohne RCON-Passwort") << "" << int(hochladen::Fertig) << false;
        QTest::addRow("Dateizugang gut") << "rcongeheim" << int(hochladen::Fertig) << true;
        QTest::addRow("Dateizugang gescheitert")
            << "rcongeheim" << int(hochladen::Fehlgeschlagen) << true;
        QTest::addRow("nicht vertraut") << "rcongeheim" << int(hochladen::NichtVertraut) << false;
    }
    void verbindungTestenMitKonsole()
    {
        QFETCH(QString, rconPasswort);
        QFETCH(int, status);
        QFETCH(bool, prueft);
        FakePlattform plattform;
        // Keeps the row "nicht vertraut" from trusting the key and testing again, which would
        // start another run.
        plattform.antwortJaNein = Dialoge::Antwort::Nein;
        Hochladefenster d(plattform, skript);
        ausfuellen(d);
        konsoleAusfuellen(d, rconPasswort);
        QTest::mouseClick(element<QPushButton>(d, "verbindungTesten"), Qt::LeftButton);
        QVERIFY(plattform.ladeauftraege.isEmpty());
        auto *h = plattform.hochladungen[0].data();
        const QString datei = status == hochladen::Fertig ? QStringLiteral("Zugang in Ordnung.")
                                                          : QStringLiteral("Anmeldung abgelehnt.");
        if (status == hochladen::NichtVertraut)
            h->melden(Art::Unbekannt, {}, fp("neu"));
        else
            h->melden(status == hochladen::Fertig ? Art::Fertig : Art::Fehler, datei);
        h->beenden(status);
        // Unlike the load after an upload, the console's check also follows a failed file check,
        // since the two logins do not depend on each other. A distrusted server stops it, and so
        // does an empty RCON password.
        QCOMPARE(plattform.ladeauftraege.size(), prueft ? 1 : 0);
        if (!prueft)
            return;
        QVERIFY(plattform.ladeauftraege[0].nurPruefen);
        QCOMPARE(plattform.ladeauftraege[0].port, 27016);
        plattform.ladungen[0]->melden(Art::Fertig, QStringLiteral("Die Fernkonsole antwortet."));
        plattform.ladungen[0]->beenden(hochladen::Fertig);
        // The result line has to speak for both checks. If the files failed, it stays red with
        // that reason although the console answered; the console's text takes the line when both
        // went well.
        const bool gut = status == hochladen::Fertig;
        auto *ergebnis = element<QLabel>(d, "ergebnis");
        QCOMPARE(ergebnis->property("gelungen").toBool(), gut);
        QVERIFY(
            ergebnis->text().contains(gut ? QStringLiteral("Die Fernkonsole antwortet.") : datei));
        // In either case the console's answer is the last line of the output, so it can be read
        // even where the result line does not mention it.
        QVERIFY(element<QPlainTextEdit>(d, "schritte")
                    ->toPlainText()
                    .endsWith(QStringLiteral("\nDie Fernkonsole antwortet.")));
    }

    // The RCON password after a load the server took: in the keyring under its own key when
    // the user keeps passwords there, otherwise nowhere; never in the settings file. The port
    // and the choice come back in the next dialog.
    void rconPasswortGemerkt_data()
    {
        QTest::addColumn<bool>("merken");
        QTest::addRow("ohne Schlüsselbund") << false;
        QTest::addRow("mit Schlüsselbund") << true;
    }
    void rconPasswortGemerkt()
    {
        QFETCH(bool, merken);
        FakePlattform plattform;
        {
            // The inner block destroys the first dialog before the second is built, so what the
            // second one shows can come from the files and the keyring alone.
            Hochladefenster d(plattform, skript);
            ausfuellen(d);
            konsoleAusfuellen(d);
            element<QCheckBox>(d, "danachLaden")->setChecked(true);
            element<QCheckBox>(d, "schluesselbund")->setChecked(merken);
            QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
            plattform.hochladungen[0]->melden(Art::Fertig, QStringLiteral("fertig"));
            plattform.hochladungen[0]->beenden(hochladen::Fertig);
            // Both passwords are at stake here: the upload's was proved by the first run, the
            // console's is proved by this load.
            QCOMPARE(plattform.ladeauftraege.size(), 1);
            plattform.ladungen[0]->melden(Art::Fertig, QStringLiteral("geladen"));
            plattform.ladungen[0]->beenden(hochladen::Fertig);
        }
        // value() gives an empty text for a key that does not exist, which is what the row without
        // the keyring expects.
        QCOMPARE(plattform.passwoerter.value(QStringLiteral("rcon:css.example.net:27016")),
                 merken ? QStringLiteral("rcongeheim") : QString());
        // The upload's own entry holds the upload's password, not the console's.
        QCOMPARE(plattform.passwoerter.value(QStringLiteral("bodo@css.example.net:22")),
                 merken ? QStringLiteral("geheim") : QString());
        const QByteArray gespeichert = einstellungsbytes();
        // Proves that the settings were written and read at all. Without it the next check would
        // also pass on an empty folder.
        QVERIFY(gespeichert.contains("27016"));
        QVERIFY(!gespeichert.contains("rcongeheim"));
        Hochladefenster neu(plattform, skript);
        QCOMPARE(element<QSpinBox>(neu, "rconPort")->value(), 27016);
        QVERIFY(element<QCheckBox>(neu, "danachLaden")->isChecked());
        QCOMPARE(element<QLineEdit>(neu, "rconPasswort")->text(),
                 merken ? QStringLiteral("rcongeheim") : QString());
    }

    // "host:port" in the server field goes into both fields.
    void serverMitPort()
    {
        FakePlattform plattform;
        Hochladefenster d(plattform, skript);
        ausfuellen(d);
        // The port typed behind the host wins over the 22 that came with the kind of connection.
        // The click takes the text apart, and afterwards the field holds the bare host while the
        // port stands in its own field.
        element<QLineEdit>(d, "server")->setText(QStringLiteral("css.example.net:2022"));
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 1);
        QCOMPARE(plattform.auftraege[0].ziel.host, QStringLiteral("css.example.net"));
        QCOMPARE(plattform.auftraege[0].ziel.port, 2022);
        QCOMPARE(element<QLineEdit>(d, "server")->text(), QStringLiteral("css.example.net"));
        QCOMPARE(element<QSpinBox>(d, "port")->value(), 2022);
    }

    // Everything but the password comes back in the next dialog; the password only from the
    // keyring, when the user asked for it.
    void gemerkt_data()
    {
        QTest::addColumn<bool>("merken");
        QTest::addRow("ohne Schlüsselbund") << false;
        QTest::addRow("mit Schlüsselbund") << true;
    }
    void gemerkt()
    {
        QFETCH(bool, merken);
        FakePlattform plattform;
        {
            Hochladefenster d(plattform, skript);
            ausfuellen(d);
            element<QLineEdit>(d, "spielordner")->setText(QStringLiteral("css"));
            element<QCheckBox>(d, "autoexec")->setChecked(false);
            // The box can be used here because the platform names no reason against a keyring;
            // ohneSchluesselbund shows the other case.
            QVERIFY(element<QCheckBox>(d, "schluesselbund")->isEnabled());
            element<QCheckBox>(d, "schluesselbund")->setChecked(merken);
            QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
            plattform.hochladungen[0]->melden(Art::Fertig, QStringLiteral("fertig"));
            plattform.hochladungen[0]->beenden(hochladen::Fertig);
        }
        // The key is made of user, host and port, here the 22 that belongs to SFTP. The same user
        // on another port has another entry.
        QCOMPARE(plattform.passwoerter.value(QStringLiteral("bodo@css.example.net:22")),
                 merken ? QStringLiteral("geheim") : QString());
        Hochladefenster neu(plattform, skript);
        QCOMPARE(element<QComboBox>(neu, "verbindung")->currentIndex(), 2);
        QCOMPARE(element<QLineEdit>(neu, "server")->text(), QStringLiteral("css.example.net"));
        QCOMPARE(element<QSpinBox>(neu, "port")->value(), 22);
        QCOMPARE(element<QLineEdit>(neu, "benutzer")->text(), QStringLiteral("bodo"));
        QCOMPARE(element<QLineEdit>(neu, "spielordner")->text(), QStringLiteral("css"));
        QVERIFY(!element<QCheckBox>(neu, "autoexec")->isChecked());
        // The wish itself is remembered as a setting, whichever way it was chosen; the password is
        // not.
        QCOMPARE(element<QCheckBox>(neu, "schluesselbund")->isChecked(), merken);
        QCOMPARE(element<QLineEdit>(neu, "passwort")->text(),
                 merken ? QStringLiteral("geheim") : QString());
        // The settings file never holds the password.
        const QString ordner = einstellungsordner();
        const QStringList dateien = QDir(ordner).entryList(QDir::Files);
        // At least one file has to exist, or the loop would check nothing and the test would pass
        // without having looked.
        QVERIFY(!dateien.isEmpty());
        for (const QString &datei : dateien) {
            QFile f(QDir(ordner).filePath(datei));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains("geheim"));
        }
    }

    // Ticked servers go up at once, those naming one folder once; each has its line, one
    // failing leaves the others, and the summary names the ones without the script.
    void mehrereServer()
    {
        FakePlattform plattform;
        // The addresses name no port. The kind supplies it, 22 for sftp and 21 for ftps, and these
        // numbers turn up in the keys of the keyring and the trust store below.
        const Ergebnis<Ziel> oeffentlich =
            Ziel::lesen(QStringLiteral("sftp://gs@css.example.net/srv/css"));
        const Ergebnis<Ziel> training = Ziel::lesen(QStringLiteral("ftps://bodo@10.0.0.5/cstrike"));
        QVERIFY(oeffentlich && training);
        // The same folder written differently: capitals in the host and a slash at the end. The
        // dialog has to see through both and upload once for the two servers.
        Ziel gleich = *oeffentlich;
        gleich.host = QStringLiteral("CSS.example.net");
        gleich.spielordner = QStringLiteral("srv/css/");
        // "Aus" names the same target as "Training" but is not ticked, so it must get neither a
        // line nor an upload.
        QVERIFY(serverliste::speichern({{QStringLiteral("Öffentlich"), *oeffentlich, 27015},
                                        {QStringLiteral("Deathmatch"), gleich, 27016},
                                        {QStringLiteral("Training"), *training, 27015},
                                        {QStringLiteral("Aus"), *training, 27015}},
                                       einstellungsdatei(QStringLiteral("hochladen.conf"))));
        // One server has a password in the keyring and the other has none, so that the first must
        // use the kept one and the second the one typed, whatever stands in the field.
        plattform.passwoerter.insert(QStringLiteral("gs@css.example.net:22"),
                                     QStringLiteral("ausdembund"));
        QVERIFY(Vertrauen().merken(QStringLiteral("10.0.0.5"), 21, fp("training")));
        Hochladefenster d(plattform, skript);
        auto *liste = element<QListWidget>(d, "serverliste");
        QCOMPARE(liste->count(), 4);
        for (int i = 0; i < 3; ++i)
            liste->item(i)->setCheckState(Qt::Checked);
        element<QLineEdit>(d, "passwort")->setText(QStringLiteral("getippt"));
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.meldungen.size(), 0);
        // Both at once, before either ends.
        QCOMPARE(plattform.auftraege.size(), 2);
        QCOMPARE(plattform.auftraege[0].ziel.adresse(), oeffentlich->adresse());
        QCOMPARE(plattform.auftraege[0].passwort, QStringLiteral("ausdembund"));
        QCOMPARE(plattform.auftraege[0].vertraut, std::nullopt);
        QCOMPARE(plattform.auftraege[1].ziel.adresse(), training->adresse());
        QCOMPARE(plattform.auftraege[1].passwort, QStringLiteral("getippt"));
        QCOMPARE(plattform.auftraege[1].vertraut, fp("training"));
        QCOMPARE(plattform.auftraege[1].skript, *skriptdatei(skript));
        QVERIFY(!element<QPushButton>(d, "hochladen")->isEnabled());
        QVERIFY(!liste->isEnabled());
        QVERIFY(element<QPushButton>(d, "abbrechen")->isEnabled());

        const QList<QLabel *> zeilen = familie<QLabel>(d, "zielzeile");
        const QList<QProgressBar *> balken = familie<QProgressBar>(d, "zielfortschritt");
        // A line and a bar for each ticked server, not for each upload: three of both although two
        // uploads run.
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(balken.size(), 3);
        for (QLabel *zeile : zeilen)
            QCOMPARE(zeile->text(), QStringLiteral("läuft …"));
        auto *erster = plattform.hochladungen[0].data();
        auto *zweiter = plattform.hochladungen[1].data();
        emit zweiter->fortschritt(30, 120);
        // Progress of the second upload moves the bar of the third server and leaves the first
        // one's at 0.
        QCOMPARE(balken[2]->value(), 30);
        QCOMPARE(balken[2]->maximum(), 120);
        QCOMPARE(balken[0]->value(), 0);
        zweiter->melden(Art::Fehler, QStringLiteral("Anmeldung abgelehnt."));
        zweiter->beenden(hochladen::Fehlgeschlagen);
        QCOMPARE(zeilen[2]->text(), QStringLiteral("✘ Anmeldung abgelehnt."));
        // One run has ended and the other has not, so the dialog stays locked; the last one to end
        // opens it again.
        QVERIFY(!element<QPushButton>(d, "hochladen")->isEnabled());
        erster->melden(Art::Schritt, QStringLiteral("Verbunden."));
        // A step of the shared upload shows in the lines of both servers that wait for it.
        QCOMPARE(zeilen[0]->text(), QStringLiteral("Verbunden."));
        QCOMPARE(zeilen[1]->text(), QStringLiteral("Verbunden."));
        erster->melden(Art::Fertig, QStringLiteral("es_knuexeln.txt ersetzt."));
        erster->beenden(hochladen::Fertig);
        QCOMPARE(zeilen[0]->text(), QStringLiteral("✔ es_knuexeln.txt ersetzt."));
        QCOMPARE(zeilen[1]->text(),
                 QStringLiteral("✔ es_knuexeln.txt ersetzt. (derselbe Ordner wie Öffentlich: "
                                "einmal hochgeladen)"));
        // Counts servers and not uploads: one upload succeeded but two servers read its folder, so
        // it is 2 of 3.
        QCOMPARE(element<QLabel>(d, "ergebnis")->text(),
                 QStringLiteral("✘ Das Skript liegt auf 2 von 3 Servern; ohne: Training."));
        QVERIFY(element<QPushButton>(d, "hochladen")->isEnabled());
        QVERIFY(liste->isEnabled());
        // The password typed is no one's to keep unless asked.
        QVERIFY(!plattform.passwoerter.contains(QStringLiteral("bodo@10.0.0.5:21")));
        // Not asked to load, none loads.
        QVERIFY(plattform.ladeauftraege.isEmpty());
    }

    // With "Danach auf dem Server laden" each server loads on its own console once its folder is
    // up, two instances of one folder after its one upload; a failed upload loads nothing. Each
    // row ends with its load's last line, the steps hold every console's answer, and the
    // summary counts the loads.
    void mehrereLaden()
    {
        FakePlattform plattform;
        const Ergebnis<Ziel> oeffentlich =
            Ziel::lesen(QStringLiteral("sftp://gs@css.example.net/srv/css"));
        const Ergebnis<Ziel> training = Ziel::lesen(QStringLiteral("ftps://bodo@10.0.0.5/cstrike"));
        QVERIFY(oeffentlich && training);
        Ziel gleich = *oeffentlich;
        // Differs in the host's capitals alone. That is enough to share the upload, while the load
        // for this server still goes out with the host as written here.
        gleich.host = QStringLiteral("CSS.example.net");
        QVERIFY(serverliste::speichern({{QStringLiteral("Öffentlich"), *oeffentlich, 27015},
                                        {QStringLiteral("Deathmatch"), gleich, 27016},
                                        {QStringLiteral("Training"), *training, 27015}},
                                       einstellungsdatei(QStringLiteral("hochladen.conf"))));
        // Kept for the console on 27015 and for no other, so the instance on 27016 has to fall
        // back on the typed password.
        plattform.passwoerter.insert(QStringLiteral("rcon:css.example.net:27015"),
                                     QStringLiteral("ausdembund"));
        Hochladefenster d(plattform, skript);
        auto *liste = element<QListWidget>(d, "serverliste");
        for (int i = 0; i < 3; ++i)
            liste->item(i)->setCheckState(Qt::Checked);
        element<QLineEdit>(d, "passwort")->setText(QStringLiteral("geheim"));
        element<QLineEdit>(d, "rconPasswort")->setText(QStringLiteral("getippt"));
        element<QCheckBox>(d, "danachLaden")->setChecked(true);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 2);
        QVERIFY(plattform.ladeauftraege.isEmpty());
        const QList<QLabel *> zeilen = familie<QLabel>(d, "zielzeile");
        QCOMPARE(zeilen.size(), 3);

        plattform.hochladungen[1]->melden(Art::Fehler, QStringLiteral("Anmeldung abgelehnt."));
        plattform.hochladungen[1]->beenden(hochladen::Fehlgeschlagen);
        QVERIFY(plattform.ladeauftraege.isEmpty());
        // The reason for the load that will not come is put behind the upload's own failure at
        // once, while the other upload is still running.
        QCOMPARE(zeilen[2]->text(), QStringLiteral("✘ Anmeldung abgelehnt. Nicht geladen: das "
                                                   "Hochladen misslang."));
        plattform.hochladungen[0]->melden(Art::Fertig, QStringLiteral("es_knuexeln.txt ersetzt."));
        plattform.hochladungen[0]->beenden(hochladen::Fertig);
        // Both instances at once, each on its own port with its own password.
        QCOMPARE(plattform.ladeauftraege.size(), 2);
        QCOMPARE(plattform.ladeauftraege[0].host, QStringLiteral("css.example.net"));
        QCOMPARE(plattform.ladeauftraege[0].port, 27015);
        QCOMPARE(plattform.ladeauftraege[0].passwort, QStringLiteral("ausdembund"));
        QVERIFY(!plattform.ladeauftraege[0].nurPruefen);
        QCOMPARE(plattform.ladeauftraege[1].host, QStringLiteral("CSS.example.net"));
        QCOMPARE(plattform.ladeauftraege[1].port, 27016);
        QCOMPARE(plattform.ladeauftraege[1].passwort, QStringLiteral("getippt"));
        // No upload is running any more, but the loads hold the dialog as the uploads did.
        QVERIFY(!element<QPushButton>(d, "hochladen")->isEnabled());
        QVERIFY(element<QPushButton>(d, "abbrechen")->isEnabled());

        auto *erste = plattform.ladungen[0].data();
        auto *zweite = plattform.ladungen[1].data();
        erste->melden(Art::Schritt, QStringLiteral("Server: [EventScripts] knuexeln geladen."));
        // During the load the line keeps the upload's outcome and shows the console's latest words
        // behind it. The other instance's line is not touched by them.
        QCOMPARE(zeilen[0]->text(), QStringLiteral("✔ es_knuexeln.txt ersetzt. Server: "
                                                   "[EventScripts] knuexeln geladen."));
        QVERIFY(zeilen[1]->text().endsWith(QStringLiteral("Lädt über die Fernkonsole …")));
        erste->melden(Art::Fertig,
                      QStringLiteral("Der Server hat \"es_load knuexeln\" ausgeführt."));
        erste->beenden(hochladen::Fertig);
        QCOMPARE(zeilen[0]->text(),
                 QStringLiteral("✔ es_knuexeln.txt ersetzt. ✔ Geladen: Der Server hat \"es_load "
                                "knuexeln\" ausgeführt."));
        QVERIFY(zeilen[0]->property("gelungen").toBool());
        // The first console is done and the second is not, so the run as a whole still goes on.
        QVERIFY(!element<QPushButton>(d, "hochladen")->isEnabled());
        zweite->melden(Art::Fehler, Fernkonsole::abgewiesenText());
        zweite->beenden(hochladen::Fehlgeschlagen);
        // The line of a server shows the first line of a refusal that may have several; section()
        // cuts it the same way. The output below holds the full text.
        QCOMPARE(zeilen[1]->text(),
                 QStringLiteral("✔ es_knuexeln.txt ersetzt. (derselbe Ordner wie Öffentlich: "
                                "einmal hochgeladen) ✘ Nicht geladen: ") +
                     Fernkonsole::abgewiesenText().section(QLatin1Char('\n'), 0, 0));
        // The mark of a line speaks for upload and load together: this server has the script, but
        // its load failed, so the line counts as failed.
        QVERIFY(!zeilen[1]->property("gelungen").toBool());
        // Two counts over the same three ticked servers. The script lies on 2, since Training
        // failed; 1 has loaded it, since Deathmatch refused the password and Training never came
        // to a login.
        QCOMPARE(element<QLabel>(d, "ergebnis")->text(),
                 QStringLiteral("✘ Das Skript liegt auf 2 von 3 Servern; ohne: Training. Geladen "
                                "auf 1 von 3 Servern; nicht geladen: Deathmatch, Training."));
        QVERIFY(element<QPushButton>(d, "hochladen")->isEnabled());
        const QString schritte = element<QPlainTextEdit>(d, "schritte")->toPlainText();
        // The output is shared by several runs, so each line begins with the name of the server it
        // came from, and a heading tells which console was asked.
        for (const QString &text :
             {Fernkonsole::klartextWarnung(),
              QStringLiteral("Öffentlich: Fernkonsole (RCON) von css.example.net:27015:"),
              QStringLiteral("Öffentlich: Server: [EventScripts] knuexeln geladen."),
              QStringLiteral("Deathmatch: Fernkonsole (RCON) von CSS.example.net:27016:"),
              QStringLiteral("Deathmatch: ") + Fernkonsole::abgewiesenText()})
            QVERIFY2(schritte.contains(text), qPrintable(schritte));
        QVERIFY(!schritte.contains(QStringLiteral("Training: Fernkonsole")));
    }

    // Each console's password: the keyring's under its server, else the one typed, kept when
    // it worked and the user keeps passwords; a kept one the server refused is taken out.
    void mehrereLadenPasswoerter_data()
    {
        QTest::addColumn<QString>("gemerkt"); // in the keyring before, "" none
        QTest::addColumn<bool>("merken");
        // Whether the console accepts the password. From this and the two columns before it follow
        // the password sent and what the keyring holds afterwards.
        QTest::addColumn<bool>("genommen");
        QTest::addColumn<QString>("gesendet");
        QTest::addColumn<QString>("danach"); // in the keyring after, "" none
        QTest::addRow("getippt, genommen, gemerkt") << "" << true << true << "getippt"
                                                    << "getippt";
        QTest::addRow("getippt, genommen, nicht merken") << "" << false << true << "getippt"
                                                         << "";
        // Keeping is switched on, yet nothing is stored: a password enters the keyring after it
        // has worked.
        QTest::addRow("getippt, abgewiesen") << "" << true << false << "getippt"
                                             << "";
        // The kept password goes before the typed one. Not wanting to keep passwords stops new
        // entries and does not take out an old one that still works.
        QTest::addRow("gemerkt, genommen") << "alt" << false << true << "alt"
                                           << "alt";
        // The refused entry is removed although keeping is on. The typed password is not tried in
        // its place during the same run: one request goes out and it holds "alt".
        QTest::addRow("gemerkt, abgewiesen") << "alt" << true << false << "alt"
                                             << "";
    }
    void mehrereLadenPasswoerter()
    {
        QFETCH(QString, gemerkt);
        QFETCH(bool, merken);
        QFETCH(bool, genommen);
        QFETCH(QString, gesendet);
        QFETCH(QString, danach);
        FakePlattform plattform;
        const Server dm{QStringLiteral("Deathmatch"),
                        *Ziel::lesen(QStringLiteral("sftp://gs@css.example.net/dm")), 27016};
        QVERIFY(serverliste::speichern({dm}, einstellungsdatei(QStringLiteral("hochladen.conf"))));
        const QString schluessel = QStringLiteral("rcon:css.example.net:27016");
        // An empty text in the table means that there is no entry. Storing it would create one
        // with an empty password, which is another case.
        if (!gemerkt.isEmpty())
            plattform.passwoerter.insert(schluessel, gemerkt);
        Hochladefenster d(plattform, skript);
        element<QListWidget>(d, "serverliste")->item(0)->setCheckState(Qt::Checked);
        element<QCheckBox>(d, "schluesselbund")->setChecked(merken);
        element<QLineEdit>(d, "passwort")->setText(QStringLiteral("geheim"));
        element<QLineEdit>(d, "rconPasswort")->setText(QStringLiteral("getippt"));
        element<QCheckBox>(d, "danachLaden")->setChecked(true);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        plattform.hochladungen[0]->melden(Art::Fertig, QStringLiteral("ersetzt."));
        plattform.hochladungen[0]->beenden(hochladen::Fertig);
        QCOMPARE(plattform.ladeauftraege.size(), 1);
        QCOMPARE(plattform.ladeauftraege[0].passwort, gesendet);
        plattform.ladungen[0]->melden(genommen ? Art::Fertig : Art::Fehler,
                                      genommen ? QStringLiteral("geladen")
                                               : Fernkonsole::abgewiesenText());
        plattform.ladungen[0]->beenden(genommen ? hochladen::Fertig : hochladen::Fehlgeschlagen);
        // An entry that was taken out or never made reads as an empty text, so one comparison
        // covers both the kept and the removed password.
        QCOMPARE(plattform.passwoerter.value(schluessel), danach);
        // With a single server the summary names no count for the upload. The failed load turns
        // the whole line into a failure even though the script has arrived.
        QCOMPARE(element<QLabel>(d, "ergebnis")->text(),
                 genommen ? QStringLiteral("✔ Das Skript liegt auf dem Server. Der Server hat das "
                                           "Skript geladen.")
                          : QStringLiteral("✘ Das Skript liegt auf dem Server. Geladen auf 0 von "
                                           "1 Servern; nicht geladen: Deathmatch."));
    }

    // A server without an RCON password anywhere gets its upload and no login at all.
    void mehrereLadenOhnePasswort()
    {
        FakePlattform plattform;
        QVERIFY(serverliste::speichern(
            {Server{QStringLiteral("A"), *Ziel::lesen(QStringLiteral("sftp://u@a/css")), 27015}},
            einstellungsdatei(QStringLiteral("hochladen.conf"))));
        Hochladefenster d(plattform, skript);
        element<QListWidget>(d, "serverliste")->item(0)->setCheckState(Qt::Checked);
        element<QLineEdit>(d, "passwort")->setText(QStringLiteral("geheim"));
        element<QCheckBox>(d, "danachLaden")->setChecked(true);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        plattform.hochladungen[0]->melden(Art::Fertig, QStringLiteral("ersetzt."));
        plattform.hochladungen[0]->beenden(hochladen::Fertig);
        // The absence of the password shows before a login is tried, so the console is not
        // bothered with an empty one. The upload does not depend on it and has succeeded.
        QVERIFY(plattform.ladeauftraege.isEmpty());
        QCOMPARE(familie<QLabel>(d, "zielzeile")[0]->text(),
                 QStringLiteral("✔ ersetzt. ✘ Nicht geladen: Das RCON-Passwort fehlt "
                                "(rcon_password in der server.cfg des Servers)."));
        QCOMPARE(element<QLabel>(d, "ergebnis")->text(),
                 QStringLiteral("✘ Das Skript liegt auf dem Server. Geladen auf 0 von 1 Servern; "
                                "nicht geladen: A."));
    }

    // "Auf dem Server laden" with servers ticked loads the script on each of their consoles at
    // once, without an upload, and not the one of the fields' server.
    void mehrereLadenAllein()
    {
        FakePlattform plattform;
        QVERIFY(serverliste::speichern(
            {Server{QStringLiteral("A"), *Ziel::lesen(QStringLiteral("sftp://u@a/css")), 27015},
             Server{QStringLiteral("B"), *Ziel::lesen(QStringLiteral("sftp://u@b/css")), 27016}},
            einstellungsdatei(QStringLiteral("hochladen.conf"))));
        plattform.passwoerter.insert(QStringLiteral("rcon:a:27015"), QStringLiteral("ausdembund"));
        Hochladefenster d(plattform, skript);
        // The fields name a third server. If the dialog loaded there as well, a further request
        // would show up beside those of the two ticked ones.
        ausfuellen(d);
        konsoleAusfuellen(d, QStringLiteral("getippt"));
        auto *l = element<QListWidget>(d, "serverliste");
        l->item(0)->setCheckState(Qt::Checked);
        l->item(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(element<QPushButton>(d, "aufDemServerLaden"), Qt::LeftButton);
        QVERIFY(plattform.auftraege.isEmpty());
        QCOMPARE(plattform.ladeauftraege.size(), 2);
        QCOMPARE(plattform.ladeauftraege[0].host, QStringLiteral("a"));
        QCOMPARE(plattform.ladeauftraege[0].port, 27015);
        QCOMPARE(plattform.ladeauftraege[0].passwort, QStringLiteral("ausdembund"));
        QCOMPARE(plattform.ladeauftraege[1].host, QStringLiteral("b"));
        QCOMPARE(plattform.ladeauftraege[1].port, 27016);
        QCOMPARE(plattform.ladeauftraege[1].passwort, QStringLiteral("getippt"));
        QVERIFY(!element<QPushButton>(d, "hochladen")->isEnabled());
        const QList<QLabel *> zeilen = familie<QLabel>(d, "zielzeile");
        // Checked before a console has said anything: this is the text a line starts with when
        // there is no upload outcome to go before it.
        QCOMPARE(zeilen[1]->text(), QStringLiteral("Lädt über die Fernkonsole …"));
        plattform.ladungen[0]->melden(Art::Fertig, QStringLiteral("Ausgeführt."));
        plattform.ladungen[0]->beenden(hochladen::Fertig);
        plattform.ladungen[1]->melden(Art::Fehler, QStringLiteral("Keine Verbindung."));
        plattform.ladungen[1]->beenden(hochladen::Fehlgeschlagen);
        // Nothing was uploaded, so neither the lines nor the summary say where the script lies;
        // they speak of the loads alone.
        QCOMPARE(zeilen[0]->text(), QStringLiteral("✔ Geladen: Ausgeführt."));
        QCOMPARE(zeilen[1]->text(), QStringLiteral("✘ Nicht geladen: Keine Verbindung."));
        QCOMPARE(element<QLabel>(d, "ergebnis")->text(),
                 QStringLiteral("✘ Geladen auf 1 von 2 Servern; nicht geladen: B."));
        QVERIFY(element<QPushButton>(d, "hochladen")->isEnabled());
        const QString schritte = element<QPlainTextEdit>(d, "schritte")->toPlainText();
        for (const QString &text :
             {Fernkonsole::klartextWarnung(), QStringLiteral("A: Fernkonsole (RCON) von a:27015:"),
              QStringLiteral("B: Fernkonsole (RCON) von b:27016:"),
              QStringLiteral("B: Keine Verbindung.")})
            QVERIFY2(schritte.contains(text), qPrintable(schritte));
        // Counted again after the end, so that a load started by the end of the run would be
        // noticed too.
        QCOMPARE(plattform.ladeauftraege.size(), 2);
    }

    // "Abbrechen" stops the running loads too, and a folder that is up after it gets no load.
    void mehrereLadenAbbrechen()
    {
        FakePlattform plattform;
        QVERIFY(serverliste::speichern(
            {Server{QStringLiteral("A"), *Ziel::lesen(QStringLiteral("sftp://u@a/css")), 27015},
             Server{QStringLiteral("B"), *Ziel::lesen(QStringLiteral("sftp://u@b/css")), 27015}},
            einstellungsdatei(QStringLiteral("hochladen.conf"))));
        Hochladefenster d(plattform, skript);
        auto *l = element<QListWidget>(d, "serverliste");
        l->item(0)->setCheckState(Qt::Checked);
        l->item(1)->setCheckState(Qt::Checked);
        element<QLineEdit>(d, "passwort")->setText(QStringLiteral("geheim"));
        element<QLineEdit>(d, "rconPasswort")->setText(QStringLiteral("rcongeheim"));
        element<QCheckBox>(d, "danachLaden")->setChecked(true);
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        // Brings the two servers into different stages: A is uploaded and loading, while B still
        // uploads. One click on Abbrechen has to reach both kinds of run.
        plattform.hochladungen[0]->melden(Art::Fertig, QStringLiteral("ersetzt."));
        plattform.hochladungen[0]->beenden(hochladen::Fertig);
        QCOMPARE(plattform.ladeauftraege.size(), 1);
        QTest::mouseClick(element<QPushButton>(d, "abbrechen"), Qt::LeftButton);
        QVERIFY(plattform.ladungen[0]->abgebrochen);
        QVERIFY(plattform.hochladungen[1]->abgebrochen);
        // A helper may finish before the request to stop reaches it. The script then lies on B and
        // its line says so, but the cancelled run must not go on to the load.
        plattform.hochladungen[1]->melden(Art::Fertig, QStringLiteral("ersetzt."));
        plattform.hochladungen[1]->beenden(hochladen::Fertig);
        QCOMPARE(plattform.ladeauftraege.size(), 1);
        QCOMPARE(familie<QLabel>(d, "zielzeile")[1]->text(),
                 QStringLiteral("✔ ersetzt. ✘ Nicht geladen: ") + hochladen::nichtGeladen());
        // A's load has not ended, so there is no summary yet. isHidden() asks for the label's own
        // state; isVisible() would be false in any case, because this dialog is not shown.
        QVERIFY(element<QLabel>(d, "ergebnis")->isHidden());
        plattform.ladungen[0]->melden(Art::Fehler, QStringLiteral("Abgebrochen."));
        plattform.ladungen[0]->beenden(hochladen::Fehlgeschlagen);
        // Both uploads count as done and neither load: A's was stopped, B's was not begun.
        QCOMPARE(element<QLabel>(d, "ergebnis")->text(),
                 QStringLiteral("✘ Das Skript liegt auf allen 2 Servern. Geladen auf 0 von 2 "
                                "Servern; nicht geladen: A, B."));
    }

    // "Abbrechen" stops every running upload; the summary comes once all have ended.
    void mehrereAbbrechen()
    {
        FakePlattform plattform;
        QList<Server> liste;
        for (int i = 0; i < 3; ++i)
            liste << Server{QStringLiteral("S%1").arg(i),
                            *Ziel::lesen(QStringLiteral("sftp://u@h%1/css").arg(i)), 27015};
        QVERIFY(serverliste::speichern(liste, einstellungsdatei(QStringLiteral("hochladen.conf"))));
        QVERIFY(Vertrauen().merken(QStringLiteral("h0"), 22, fp("h0")));
        Hochladefenster d(plattform, skript);
        auto *l = element<QListWidget>(d, "serverliste");
        // Servers 0 and 2 are ticked with a gap between them, so request 1 belongs to S2. Taking
        // the request's number for the row in the list would give h1 here instead of h2.
        l->item(0)->setCheckState(Qt::Checked);
        l->item(2)->setCheckState(Qt::Checked);
        element<QLineEdit>(d, "passwort")->setText(QStringLiteral("geheim"));
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.auftraege.size(), 2);
        QCOMPARE(plattform.auftraege[1].ziel.host, QStringLiteral("h2"));
        QTest::mouseClick(element<QPushButton>(d, "abbrechen"), Qt::LeftButton);
        QVERIFY(plattform.hochladungen[0]->abgebrochen);
        QVERIFY(plattform.hochladungen[1]->abgebrochen);
        plattform.hochladungen[0]->beenden(hochladen::Fehlgeschlagen);
        QVERIFY(!element<QLabel>(d, "ergebnis")->isVisible() ||
                element<QLabel>(d, "ergebnis")->text().isEmpty());
        // This upload got through in spite of the cancel and counts as a success, so the summary
        // says 1 of 2 and names S0 alone.
        plattform.hochladungen[1]->melden(Art::Fertig, QStringLiteral("fertig"));
        plattform.hochladungen[1]->beenden(hochladen::Fertig);
        QCOMPARE(element<QLabel>(d, "ergebnis")->text(),
                 QStringLiteral("✘ Das Skript liegt auf 1 von 2 Servern; ohne: S0."));
    }

    // Closing while several run stops them and closes once they have ended; the next run's end
    // leaves the dialog open.
    void schliessenWaehrendMehrerer()
    {
        FakePlattform plattform;
        QVERIFY(serverliste::speichern(
            {Server{QStringLiteral("A"), *Ziel::lesen(QStringLiteral("sftp://u@a/css")), 27015},
             Server{QStringLiteral("B"), *Ziel::lesen(QStringLiteral("sftp://u@b/css")), 27015}},
            einstellungsdatei(QStringLiteral("hochladen.conf"))));
        Hochladefenster d(plattform, skript);
        auto *l = element<QListWidget>(d, "serverliste");
        l->item(0)->setCheckState(Qt::Checked);
        l->item(1)->setCheckState(Qt::Checked);
        d.show();
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.hochladungen.size(), 2);
        // Refused for now as with a single run, except that every upload is told to stop and the
        // closing waits until the last of them has ended.
        d.close();
        QVERIFY(d.isVisible());
        QVERIFY(plattform.hochladungen[0]->abgebrochen && plattform.hochladungen[1]->abgebrochen);
        plattform.hochladungen[0]->beenden(hochladen::Fehlgeschlagen);
        plattform.hochladungen[1]->beenden(hochladen::Fehlgeschlagen);
        // The closing comes through the event loop, so the test keeps processing events until it
        // happens instead of asking once.
        QTRY_VERIFY(!d.isVisible());
        // The same dialog is used again. The wish to close belongs to the run before, and if it
        // were kept, the end of this run would close the dialog unasked.
        d.show();
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        QCOMPARE(plattform.hochladungen.size(), 4);
        // The lists of the platform keep growing over both runs: 0 and 1 have ended, 2 and 3
        // belong to this one.
        plattform.hochladungen[2]->beenden(hochladen::Fertig);
        plattform.hochladungen[3]->beenden(hochladen::Fertig);
        // Gives a closing that was queued the time to take effect. Asked at once, the dialog would
        // still be visible even if it were about to close.
        QTest::qWait(20);
        QVERIFY(d.isVisible());
    }

    // The fields kept as a server, its password only in the keyring; a double click brings it
    // back into the fields of a new dialog.
    void serverMerken()
    {
        FakePlattform plattform;
        {
            Hochladefenster d(plattform, skript);
            ausfuellen(d);
            element<QLineEdit>(d, "spielordner")->setText(QStringLiteral("srv/dm"));
            element<QCheckBox>(d, "schluesselbund")->setChecked(true);
            // The first click comes before a name is given: the dialog asks for one and keeps
            // nothing. The second, with a name, stores the server and hides the hint again.
            QTest::mouseClick(element<QPushButton>(d, "serverMerken"), Qt::LeftButton);
            QCOMPARE(element<QLabel>(d, "serverHinweis")->text(),
                     QStringLiteral("Der Server braucht einen Namen."));
            QCOMPARE(element<QListWidget>(d, "serverliste")->count(), 0);
            element<QLineEdit>(d, "servername")->setText(QStringLiteral("Deathmatch"));
            element<QSpinBox>(d, "rconPort")->setValue(27016);
            element<QLineEdit>(d, "rconPasswort")->setText(QStringLiteral("rcongeheim"));
            QTest::mouseClick(element<QPushButton>(d, "serverMerken"), Qt::LeftButton);
            QCOMPARE(element<QListWidget>(d, "serverliste")->count(), 1);
            QVERIFY(element<QLabel>(d, "serverHinweis")->isHidden());
        }
        // Both passwords go into the keyring as soon as the server is kept, without an upload or a
        // load having tried them. The user's choice in the box is what allows it.
        QCOMPARE(plattform.passwoerter.value(QStringLiteral("bodo@css.example.net:22")),
                 QStringLiteral("geheim"));
        QCOMPARE(plattform.passwoerter.value(QStringLiteral("rcon:css.example.net:27016")),
                 QStringLiteral("rcongeheim"));
        {
            // Closed again before the next save: Windows replaces no file that is open.
            QFile f(einstellungsdatei(QStringLiteral("hochladen.conf")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray inhalt = f.readAll();
            // The folder must be in the file, which proves that the server was saved there; only
            // then does the absence of a password mean something. Looking for "geheim" covers the
            // console's password as well, since "rcongeheim" ends in it.
            QVERIFY(inhalt.contains("srv/dm"));
            QVERIFY(!inhalt.contains("geheim"));
        }

        Hochladefenster neu(plattform, skript);
        auto *liste = element<QListWidget>(neu, "serverliste");
        QCOMPARE(liste->count(), 1);
        // A new dialog may already come up with the last values. Both fields are emptied first, so
        // that what they hold afterwards was brought by the double click.
        element<QLineEdit>(neu, "spielordner")->clear();
        element<QLineEdit>(neu, "passwort")->clear();
        // Sends the list's signal directly, so the test does not have to find the row's place on
        // the screen.
        emit liste->itemDoubleClicked(liste->item(0));
        QCOMPARE(element<QComboBox>(neu, "verbindung")->currentIndex(), 2);
        QCOMPARE(element<QLineEdit>(neu, "spielordner")->text(), QStringLiteral("srv/dm"));
        QCOMPARE(element<QSpinBox>(neu, "rconPort")->value(), 27016);
        QCOMPARE(element<QLineEdit>(neu, "passwort")->text(), QStringLiteral("geheim"));
        // The button removes the current row, which is separate from the ticks, so a row has to be
        // made current first.
        liste->setCurrentRow(0);
        QTest::mouseClick(element<QPushButton>(neu, "serverEntfernen"), Qt::LeftButton);
        QCOMPARE(liste->count(), 0);
        // Read again from the saved list: the removal has to reach the file, or the server would
        // be back in the next dialog.
        QCOMPARE(serverliste::laden().size(), 0);
    }

    // With the saved servers and a run's lines, the dialog fits a 1280×800 screen.
    void passtAufDenBildschirm()
    {
        FakePlattform plattform;
        QList<Server> liste;
        for (int i = 0; i < 8; ++i)
            liste << Server{QStringLiteral("Server %1").arg(i),
                            *Ziel::lesen(QStringLiteral("sftp://u@h%1/css").arg(i)), 27015};
        QVERIFY(serverliste::speichern(liste, einstellungsdatei(QStringLiteral("hochladen.conf"))));
        Hochladefenster d(plattform, skript);
        auto *l = element<QListWidget>(d, "serverliste");
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Checked);
        element<QLineEdit>(d, "passwort")->setText(QStringLiteral("geheim"));
        d.show();
        QTest::mouseClick(element<QPushButton>(d, "hochladen"), Qt::LeftButton);
        // Eight different hosts share no folder, so there are eight uploads and as many lines. The
        // size is measured after the start because the lines are what makes the dialog grow.
        QCOMPARE(plattform.auftraege.size(), 8);
        // The limit for the height is 760, which leaves 40 of the 800 pixels. A failure prints the
        // size the dialog really had.
        QVERIFY2(d.width() <= 1280 && d.height() <= 760,
                 qPrintable(QStringLiteral("%1×%2").arg(d.width()).arg(d.height())));
        // The layout's minimum is checked as well: a larger one would keep the user from making
        // the dialog small enough for the screen.
        QVERIFY(d.minimumSizeHint().width() <= 1280 && d.minimumSizeHint().height() <= 760);
    }

    // A platform without a keyring gives its reason as a text, set before the dialog is built. The
    // box is then off and cannot be ticked, so no password can be promised a place, and the reason
    // stands beside it word for word.
    void ohneSchluesselbund()
    {
        FakePlattform plattform;
        plattform.schluesselbundGrund = QStringLiteral("Kein Schlüsselbund: kein D-Bus.");
        Hochladefenster d(plattform, skript);
        d.show();
        QVERIFY(!element<QCheckBox>(d, "schluesselbund")->isEnabled());
        QVERIFY(!element<QCheckBox>(d, "schluesselbund")->isChecked());
        QVERIFY(element<QLabel>(d, "schluesselbundHinweis")->isVisible());
        QCOMPARE(element<QLabel>(d, "schluesselbundHinweis")->text(),
                 plattform.schluesselbundGrund);
    }
};

// Widgets need an application object, which this macro creates before it runs the tests. The moc
// file has to be included after it because the class with Q_OBJECT is defined in a source file and
// has no header of its own.
QTEST_MAIN(TestHochladefenster)
#include "tst_hochladefenster.moc"
