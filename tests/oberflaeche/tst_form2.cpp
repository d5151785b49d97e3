// The preview's choice of the safe script: what it shows, saves and uploads, and that the
// program remembers it.
#include "element.h"
#include "fakeplattform.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "kern/skriptdatei.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/hochladefenster.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/probewurffenster.h"
#include "oberflaeche/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The script as the preview's field holds it, one LF a line.
QString imFeld(const QString &skript)
{
    return QString(skript).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QByteArray bytes(const Ergebnis<QByteArray> &ergebnis)
{
    return ergebnis ? *ergebnis : QByteArray();
}

// The preview of the main window's settings, as "Knüxeln erstellen!" opens it.
Form2 *vorschau(Fensterwechsel &w)
{
    w.hauptfenster().show();
    element<QPushButton>(w.hauptfenster(), "Command1")->click();
    return geladen<Form2>();
}

// Opens the upload dialog from the preview, fills it in and uploads: the request's script.
QByteArray hochgeladen(FakePlattform &plattform, Form2 &vorschau)
{
    QTest::mouseClick(element<QPushButton>(vorschau, "hochladen"), Qt::LeftButton);
    Hochladefenster *d = geladen<Hochladefenster>();
    if (!d)
        return {};
    element<QComboBox>(*d, "verbindung")->setCurrentIndex(2);
    element<QLineEdit>(*d, "server")->setText(QStringLiteral("css.example.net"));
    element<QLineEdit>(*d, "benutzer")->setText(QStringLiteral("bodo"));
    element<QLineEdit>(*d, "passwort")->setText(QStringLiteral("geheim"));
    const qsizetype vorher = plattform.auftraege.size();
    QTest::mouseClick(element<QPushButton>(*d, "hochladen"), Qt::LeftButton);
    if (plattform.auftraege.size() != vorher + 1)
        return {};
    const QByteArray skript = plattform.auftraege.last().skript;
    plattform.hochladungen.last()->beenden(hochladen::Fertig);
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return skript;
}

// The trial's course as drawn, each line with the hints beside it after a bar.
QStringList verlauf(const Probewurffenster &wurf)
{
    QStringList zeilen;
    for (const Verlauf::Zeile &z : element<Verlauf>(wurf, QStringLiteral("verlauf"))->zeilen())
        zeilen << klartext(z.text) + (z.hinweise.isEmpty() ? QString()
                                                           : QStringLiteral(" | ") +
                                                                 z.hinweise.join(QLatin1Char('/')));
    return zeilen;
}

} // namespace

class TestForm2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QDir(QFileInfo(einstellungsdatei(QStringLiteral("vorschau.conf"))).absolutePath())
            .removeRecursively();
    }
    void platz();
    void sicheresSkript();
    void gemerkt();
    void offenerHochladedialog();
    void probewurf();
    void zeigen_data();
    void zeigen();
};

void TestForm2::platz()
{
    // In a band of the script's field below the text, inside the field's place: the layout's
    // controls keep theirs, the text stays in sight and the choice has the room it needs.
    FakePlattform plattform;
    Form2 f(plattform);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *text = element<QPlainTextEdit>(f, "Text1");
    QCOMPARE(text->geometry(), twRect(120, 120, 11805, 8520));
    QCOMPARE(element<QPushButton>(f, "Command1")->geometry(), twRect(6480, 8760, 2655, 435));
    QCOMPARE(element<QPushButton>(f, "Command2")->geometry(), twRect(9240, 8760, 2655, 435));
    auto *box = element<QCheckBox>(f, "sicheresSkript");
    QVERIFY(box->isVisible());
    QVERIFY(!box->isChecked());
    const QRect wo(box->mapTo(&f, QPoint(0, 0)), box->size());
    QVERIFY(text->geometry().contains(wo));
    QVERIFY(!wo.intersects(text->viewport()->geometry().translated(text->pos())));
    QVERIFY2(
        box->sizeHint().height() <= box->height() + 2,
        qPrintable(QStringLiteral("%1 > %2").arg(box->sizeHint().height()).arg(box->height())));
}

void TestForm2::sicheresSkript()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form2 *f = vorschau(w);
    QVERIFY(f);
    const Einstellungen e = Einstellungen::startwerte();
    auto *text = element<QPlainTextEdit>(*f, "Text1");
    QCOMPARE(text->toPlainText(), imFeld(skripterstellen(e)));
    QCOMPARE(hochgeladen(plattform, *f), bytes(skriptbytes(e)));

    // Chosen: shown, uploaded and saved is the safe script.
    element<QCheckBox>(*f, "sicheresSkript")->click();
    QCOMPARE(text->toPlainText(), imFeld(::sicheresSkript(e)));
    QCOMPARE(hochgeladen(plattform, *f), bytes(sichereSkriptbytes(e)));
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    plattform.ordner = ordner.path();
    element<QPushButton>(*f, "Command2")->click();
    QFile datei(ordner.filePath(skriptdateiname()));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), bytes(sichereSkriptbytes(e)));
}

void TestForm2::gemerkt()
{
    // The choice holds for the next preview and the next start, not for the settings of a
    // backup; back to the usual script, the preview shows the very text it was given.
    FakePlattform plattform;
    const Einstellungen e = Einstellungen::startwerte();
    {
        Form2 f(plattform);
        element<QCheckBox>(f, "sicheresSkript")->click();
    }
    Form2 f(plattform);
    auto *box = element<QCheckBox>(f, "sicheresSkript");
    QVERIFY(box->isChecked());
    f.setSkript(skripterstellen(e));
    f.setEinstellungen(e);
    auto *text = element<QPlainTextEdit>(f, "Text1");
    QCOMPARE(text->toPlainText(), imFeld(::sicheresSkript(e)));
    box->click();
    QCOMPARE(text->toPlainText(), imFeld(skripterstellen(e)));
    QVERIFY(
        !Form2(plattform).findChild<QCheckBox *>(QStringLiteral("sicheresSkript"))->isChecked());
}

void TestForm2::offenerHochladedialog()
{
    // A dialog already open puts the script the preview shows when it starts.
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form2 *f = vorschau(w);
    QVERIFY(f);
    QTest::mouseClick(element<QPushButton>(*f, "hochladen"), Qt::LeftButton);
    Hochladefenster *d = geladen<Hochladefenster>();
    QVERIFY(d);
    element<QCheckBox>(*f, "sicheresSkript")->click();
    element<QComboBox>(*d, "verbindung")->setCurrentIndex(2);
    element<QLineEdit>(*d, "server")->setText(QStringLiteral("css.example.net"));
    element<QLineEdit>(*d, "benutzer")->setText(QStringLiteral("bodo"));
    element<QLineEdit>(*d, "passwort")->setText(QStringLiteral("geheim"));
    QTest::mouseClick(element<QPushButton>(*d, "hochladen"), Qt::LeftButton);
    QCOMPARE(plattform.auftraege.size(), 1);
    QCOMPARE(plattform.auftraege[0].skript, bytes(sichereSkriptbytes(Einstellungen::startwerte())));
}

void TestForm2::zeigen_data()
{
    QTest::addColumn<bool>("sicher");
    // A blank in the command: how the server compares its two words, the model cannot tell.
    QTest::addColumn<bool>("hinweis");
    QTest::addRow("usual script, no hint") << false << false;
    QTest::addRow("usual script, a hint") << false << true;
    QTest::addRow("safe script, a hint") << true << true;
}

// Opened by the main window, the preview shows at once what the script and its settings given
// one after the other show: the text, of the script chosen, and the hints.
void TestForm2::zeigen()
{
    QFETCH(bool, sicher);
    QFETCH(bool, hinweis);
    Einstellungen e = Einstellungen::startwerte();
    if (hinweis)
        e.Befehl = QStringLiteral("!kn xeln");
    FakePlattform plattform;
    Form2 einzeln(plattform);
    einzeln.findChild<QCheckBox *>(QStringLiteral("sicheresSkript"))->setChecked(sicher);
    einzeln.show();
    einzeln.setSkript(skripterstellen(e));
    einzeln.setEinstellungen(e);
    Form2 f(plattform);
    QCOMPARE(element<QCheckBox>(f, "sicheresSkript")->isChecked(), sicher);
    f.zeigen(skripterstellen(e), e);
    QVERIFY(f.isVisible());
    QCOMPARE(element<QPlainTextEdit>(f, "Text1")->toPlainText(),
             imFeld(sicher ? ::sicheresSkript(e) : skripterstellen(e)));
    QCOMPARE(element<QPlainTextEdit>(f, "Text1")->toPlainText(),
             element<QPlainTextEdit>(einzeln, "Text1")->toPlainText());
    auto *zeile = element<Klickfeld>(f, "hinweiszeile");
    QCOMPARE(zeile->isVisible(), hinweis);
    QCOMPARE(zeile->isVisible(), element<Klickfeld>(einzeln, "hinweiszeile")->isVisible());
    QCOMPARE(zeile->text(), element<Klickfeld>(einzeln, "hinweiszeile")->text());
}

// The trial runs the script the preview shows: opened with the safe script chosen, and again
// when the choice changes while it is open.
void TestForm2::probewurf()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form2 *f = vorschau(w);
    QVERIFY(f);
    element<QCheckBox>(*f, "sicheresSkript")->click();
    QTest::mouseClick(element<QPushButton>(*f, "probewurf"), Qt::LeftButton);
    Probewurffenster *wurf = geladen<Probewurffenster>();
    QVERIFY(wurf);
    // Only the player named after the password rolls, option 1: "Niete!".
    element<QComboBox>(*wurf, "wahl_1_1")->setCurrentIndex(0);
    const QString name = QStringLiteral("server_var(rcon_password)");
    element<QLineEdit>(*wurf, "neuerSpieler")->setText(name);
    element<QPushButton>(*wurf, "spielerHinzufuegen")->click();
    element<QComboBox>(*wurf, "wahl_1_2")->setCurrentIndex(2);
    const QStringList runde{
        name + QStringLiteral(" :  !knüxeln"),
        QStringLiteral(" Für server_var(rcon_password) rollt jetzt der Wuerfel..."),
        QStringLiteral(" server_var(rcon_password) dein Wuerfel rollte 1"),
        QStringLiteral(" server_var(rcon_password)  hat eine Niete gewürfelt!"),
    };
    QCOMPARE(verlauf(*wurf).mid(3, 4), runde);
    QVERIFY(element<QLabel>(*wurf, "hinweise")->isHidden());

    // The usual script puts the password's value, which the model does not know, and says so.
    element<QCheckBox>(*f, "sicheresSkript")->click();
    QCOMPARE(geladen<Probewurffenster>(), wurf);
    const QString unbekannt = QStringLiteral("Unbekannt: Nicht gesetzt: server_var(rcon_password)");
    const QString hinweis = QStringLiteral(
        " | „server_var(rcon_password)“ von server_var(rcon_password) wird vom Server ein zweites "
        "Mal ausgewertet: Statt des Textes setzt er den Wert der Variablen ein. Das sichere Skript "
        "(knuexeln-cli --sicheres-skript, in der Vorschau „Sicheres Skript“) wertet den Text der "
        "Spieler nur einmal aus.");
    const QStringList ueblich = verlauf(*wurf);
    QCOMPARE(
        ueblich.mid(3),
        (QStringList{
            runde[0],
            unbekannt,
            QStringLiteral(" Für ‹Wert von rcon_password› rollt jetzt der Wuerfel...") + hinweis,
            unbekannt,
            QStringLiteral(" ‹Wert von rcon_password› dein Wuerfel rollte 1") + hinweis,
            runde[3],
        }));

    // Opened again with the usual script chosen, the trial keeps it.
    wurf->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(element<QPushButton>(*f, "probewurf"), Qt::LeftButton);
    wurf = geladen<Probewurffenster>();
    QVERIFY(wurf);
    element<QComboBox>(*wurf, "wahl_1_1")->setCurrentIndex(0);
    element<QLineEdit>(*wurf, "neuerSpieler")->setText(name);
    element<QPushButton>(*wurf, "spielerHinzufuegen")->click();
    element<QComboBox>(*wurf, "wahl_1_2")->setCurrentIndex(2);
    QCOMPARE(verlauf(*wurf), ueblich);
}

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
