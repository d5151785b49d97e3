#include "element.h"
#include "fakeplattform.h"
#include "simulator/hinweise.h"
#include "windows/chatbild.h"
#include "windows/fensterwechsel.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/klickfeld.h"
#include "windows/probewurffenster.h"
#include "windows/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using simulator::Art;
using simulator::Ereignis;

namespace
{

// Options 1 to 3: "Niete!" (nothing happens), a Deagle (disguised), 50 HP off.
Einstellungen probe(const QString &modus = QStringLiteral("1"))
{
    Einstellungen e = Einstellungen::startwerte();
    e.AnzeigeModus = modus;
    e.Aktionen = {0, 1, 9};
    return e;
}

QStringList texte(const QList<Ereignis> &ereignisse, Art art)
{
    QStringList result;
    for (const Ereignis &e : ereignisse) {
        if (e.art == art)
            result << e.text;
    }
    return result;
}

} // namespace

class TestProbewurf : public QObject
{
    Q_OBJECT
private slots:
    void vorschauBehaeltIhrenPlatz();
    void hinweiszeile();
    void fensterNebenDerVorschau();
    void modusVoreingestellt_data();
    void modusVoreingestellt();
    void anzeigemodus_data();
    void anzeigemodus();
    void getarnterWurf();
    void zweiterWurfUndTot();
    void chatImBild();
};

void TestProbewurf::vorschauBehaeltIhrenPlatz()
{
    FakePlattform plattform;
    Form2 vorschau(plattform);
    QCOMPARE(element<QPlainTextEdit>(vorschau, "Text1")->geometry(), twRect(120, 120, 11805, 8520));
    QCOMPARE(element<QPushButton>(vorschau, "Command1")->geometry(), twRect(6480, 8760, 2655, 435));
    QCOMPARE(element<QPushButton>(vorschau, "Command2")->geometry(), twRect(9240, 8760, 2655, 435));
    // The new controls lie in the free place left of "Zurück", inside the window.
    for (const QWidget *neu :
         {static_cast<QWidget *>(element<QPushButton>(vorschau, "probewurf")),
          static_cast<QWidget *>(element<Klickfeld>(vorschau, "hinweiszeile"))}) {
        QVERIFY(vorschau.rect().contains(neu->geometry()));
        QVERIFY(
            !neu->geometry().intersects(element<QPlainTextEdit>(vorschau, "Text1")->geometry()));
        QVERIFY(neu->geometry().right() <
                element<QPushButton>(vorschau, "Command1")->geometry().left());
    }
    QCOMPARE(element<QPushButton>(vorschau, "probewurf")->text(), QStringLiteral("Probewurf…"));
}

void TestProbewurf::hinweiszeile()
{
    FakePlattform plattform;
    Form2 vorschau(plattform);
    vorschau.show();
    vorschau.setEinstellungen(Einstellungen::startwerte());
    QVERIFY(simulator::hinweise(Einstellungen::startwerte()).isEmpty());
    QVERIFY(!element<Klickfeld>(vorschau, "hinweiszeile")->isVisible());

    // A blank in the command: the server splits it into two words.
    Einstellungen e = Einstellungen::startwerte();
    e.Befehl = QStringLiteral("!kn xeln");
    vorschau.setEinstellungen(e);
    QCOMPARE(simulator::hinweise(e).size(), 1);
    QVERIFY(element<Klickfeld>(vorschau, "hinweiszeile")->isVisible());
    QCOMPARE(element<Klickfeld>(vorschau, "hinweiszeile")->text(),
             QStringLiteral("1 Hinweis vor dem Hochladen…"));

    e.AnzeigeModus = QStringLiteral("4");
    vorschau.setEinstellungen(e);
    QCOMPARE(element<Klickfeld>(vorschau, "hinweiszeile")->text(),
             QStringLiteral("2 Hinweise vor dem Hochladen…"));
    QTest::mouseClick(element<Klickfeld>(vorschau, "hinweiszeile"), Qt::LeftButton);
    QCOMPARE(plattform.meldungen.size(), 1);
    QCOMPARE(plattform.meldungen[0].symbol, Plattform::Symbol::Information);
    QCOMPARE(plattform.meldungen[0].caption, QStringLiteral("Hinweise:"));
    QCOMPARE(plattform.meldungen[0].text, simulator::hinweise(e).join(QLatin1Char('\n')));
}

void TestProbewurf::fensterNebenDerVorschau()
{
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    element<QPushButton>(f, "Command1")->click();
    Form2 *vorschau = geladen<Form2>();
    QVERIFY(vorschau->isVisible());
    QVERIFY(!geladen<ProbewurfFenster>());

    QTest::mouseClick(element<QPushButton>(*vorschau, "probewurf"), Qt::LeftButton);
    QPointer<ProbewurfFenster> wurf = geladen<ProbewurfFenster>();
    QVERIFY(wurf);
    QVERIFY(wurf->isVisible());
    // Beside the preview, which stays.
    QVERIFY(vorschau->isVisible());
    QVERIFY(!f.isVisible());
    // A second click brings up the same window.
    QTest::mouseClick(element<QPushButton>(*vorschau, "probewurf"), Qt::LeftButton);
    QCOMPARE(geladen<ProbewurfFenster>(), wurf.data());

    // Back to the main window: the trial roll goes with the preview.
    element<QPushButton>(*vorschau, "Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!wurf);
    QVERIFY(f.isVisible());
}

void TestProbewurf::modusVoreingestellt_data()
{
    QTest::addColumn<QString>("einstellung");
    QTest::addColumn<QStringList>("angeboten");
    const QStringList drei{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    QTest::newRow("2") << QStringLiteral("2") << drei;
    // A mode as typed that is none of the three runs as the script takes it.
    QTest::newRow("5") << QStringLiteral("5") << (QStringList{QStringLiteral("5")} + drei);
}

void TestProbewurf::modusVoreingestellt()
{
    QFETCH(QString, einstellung);
    QFETCH(QStringList, angeboten);
    ProbewurfFenster wurf(probe(einstellung));
    QCOMPARE(element<QComboBox>(wurf, "modus")->currentText(), einstellung);
    QStringList modi;
    for (int i = 0; i < element<QComboBox>(wurf, "modus")->count(); ++i)
        modi << element<QComboBox>(wurf, "modus")->itemText(i);
    QCOMPARE(modi, angeboten);
    // "zufällig", then one number per option.
    QCOMPARE(element<QComboBox>(wurf, "zahl")->count(), 4);
    QCOMPARE(element<QLineEdit>(wurf, "spieler")->text(), QStringLiteral("Spieler"));
}

void TestProbewurf::anzeigemodus_data()
{
    QTest::addColumn<QString>("modus");
    QTest::addColumn<bool>("rolltJetzt");
    QTest::addColumn<bool>("rollte");
    // Mode 1 shows all three lines, mode 2 the second and third, mode 3 only the third.
    QTest::newRow("1") << QStringLiteral("1") << true << true;
    QTest::newRow("2") << QStringLiteral("2") << false << true;
    QTest::newRow("3") << QStringLiteral("3") << false << false;
}

void TestProbewurf::anzeigemodus()
{
    QFETCH(QString, modus);
    QFETCH(bool, rolltJetzt);
    QFETCH(bool, rollte);
    ProbewurfFenster wurf(probe());
    element<QComboBox>(wurf, "zahl")->setCurrentIndex(3);
    // Choosing the mode redraws at once.
    element<QComboBox>(wurf, "modus")->setCurrentText(modus);
    const QStringList chat = texte(wurf.ereignisse(), Art::Chat);
    QCOMPARE(chat.filter(QStringLiteral("Für Spieler rollt jetzt der Wuerfel")).size(),
             rolltJetzt ? 1 : 0);
    QCOMPARE(chat.filter(QStringLiteral("Spieler dein Wuerfel rollte 3")).size(), rollte ? 1 : 0);
    // The third line, the result, shows in every mode.
    QCOMPARE(chat.filter(QStringLiteral("Spieler  wurden 50Hp abgezogen!")).size(), 1);
    QVERIFY(element<QPlainTextEdit>(wurf, "wirkungen")
                ->toPlainText()
                .contains(QStringLiteral("Spieler verliert 50 HP")));
}

void TestProbewurf::getarnterWurf()
{
    ProbewurfFenster wurf(probe());
    element<QComboBox>(wurf, "zahl")->setCurrentIndex(2);
    const QList<Ereignis> &e = wurf.ereignisse();
    // The public chat names no weapon; the note on the roller's screen tells the truth.
    for (const QString &zeile : texte(e, Art::Chat))
        QVERIFY2(!zeile.contains(QStringLiteral("Deagle")), qPrintable(zeile));
    QCOMPARE(texte(e, Art::Menue),
             QStringList{QStringLiteral("Psst!\nDein Wuerfel rollte 2!\nDir wurde eine Deagle "
                                        "zugesteckt!")});
    QVERIFY(element<QPlainTextEdit>(wurf, "wirkungen")
                ->toPlainText()
                .contains(QStringLiteral("Spieler bekommt eine Deagle")));
}

void TestProbewurf::zweiterWurfUndTot()
{
    ProbewurfFenster wurf(probe());
    element<QComboBox>(wurf, "zahl")->setCurrentIndex(1);
    const QString ablehnung = QStringLiteral("Du darfst nur einmal pro Runde knüxeln!");
    QVERIFY(texte(wurf.ereignisse(), Art::Privat).filter(ablehnung).isEmpty());
    element<QCheckBox>(wurf, "zweiterWurf")->setChecked(true);
    QCOMPARE(texte(wurf.ereignisse(), Art::Privat).filter(ablehnung).size(), 1);

    element<QCheckBox>(wurf, "zweiterWurf")->setChecked(false);
    element<QCheckBox>(wurf, "tot")->setChecked(true);
    const QStringList privat = texte(wurf.ereignisse(), Art::Privat);
    QCOMPARE(
        privat.filter(QStringLiteral("Du bist tot! Keine Zahl würde dich wiederbeleben!")).size(),
        1);
    QVERIFY(texte(wurf.ereignisse(), Art::Chat).filter(QStringLiteral("rollte")).isEmpty());

    // Another name is another player.
    element<QCheckBox>(wurf, "tot")->setChecked(false);
    element<QLineEdit>(wurf, "spieler")->setText(QStringLiteral("Bodo"));
    QCOMPARE(texte(wurf.ereignisse(), Art::Chat)
                 .filter(QStringLiteral("Bodo dein Wuerfel rollte 1"))
                 .size(),
             1);
}

// What the window itself adds to the model's events: the roller's own line while he lives, the
// private lines marked as such, a delay in front of a delayed line.
void TestProbewurf::chatImBild()
{
    ProbewurfFenster wurf(probe());
    element<QComboBox>(wurf, "zahl")->setCurrentIndex(1);
    element<QCheckBox>(wurf, "zweiterWurf")->setChecked(true);
    QStringList zeilen;
    for (const ChatZeile &zeile : element<Spielbild>(wurf, "bild")->chat())
        zeilen << klartext(zeile);
    // The load announcement first, then the command typed, the three lines of mode 1, the
    // command again and the refusal, which only the roller reads.
    QCOMPARE(zeilen.size(), 7);
    QVERIFY2(zeilen[0].contains(QStringLiteral("geladen")), qPrintable(zeilen[0]));
    QCOMPARE(zeilen[1], QStringLiteral("Spieler :  !knüxeln"));
    QCOMPARE(zeilen[5], zeilen[1]);
    QVERIFY2(zeilen[6].endsWith(QStringLiteral("Du darfst nur einmal pro Runde knüxeln!  (nur "
                                               "für Spieler)")),
             qPrintable(zeilen[6]));
    // The name in the terrorists' red, the typed text in the chat's plain colour.
    QCOMPARE(element<Spielbild>(wurf, "bild")->chat()[1].first().farbe, chatfarbe::terrorist);
    QCOMPARE(element<Spielbild>(wurf, "bild")->chat()[1].last().farbe, chatfarbe::normal);

    // A dead player's words do not reach the others' chat.
    element<QCheckBox>(wurf, "zweiterWurf")->setChecked(false);
    element<QCheckBox>(wurf, "tot")->setChecked(true);
    zeilen.clear();
    for (const ChatZeile &zeile : element<Spielbild>(wurf, "bild")->chat())
        zeilen << klartext(zeile);
    QVERIFY(zeilen.filter(QStringLiteral(" :  !knüxeln")).isEmpty());
    QCOMPARE(zeilen.filter(QStringLiteral("Du bist tot!")).size(), 1);

    // The advert comes 30 s after a round start, here every round.
    Einstellungen jedeRunde = probe();
    jedeRunde.WerbeRunden = QStringLiteral("1");
    wurf.setEinstellungen(jedeRunde);
    zeilen.clear();
    for (const ChatZeile &zeile : element<Spielbild>(wurf, "bild")->chat())
        zeilen << klartext(zeile);
    QCOMPARE(zeilen.filter(QStringLiteral("(nach 30 s) ")).size(), 1);
}

QTEST_MAIN(TestProbewurf)
#include "tst_probewurf.moc"
