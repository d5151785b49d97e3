#include "element.h"
#include "fakeplattform.h"
#include "generator/skripterstellen.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/probewurffenster.h"
#include "oberflaeche/twips.h"
#include "simulator/hinweise.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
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

// The picker of round r (from 1) and player s (from 1): nothing, a random roll, the options
// from 1 on, last "stirbt".
QComboBox *wahl(const Probewurffenster &f, int r, int s)
{
    return element<QComboBox>(f, QStringLiteral("wahl_%1_%2").arg(r).arg(s));
}

// Player s rolls option n in round r.
void wuerfelt(const Probewurffenster &f, int r, int s, int n)
{
    wahl(f, r, s)->setCurrentIndex(n + 1);
}

QStringList zeilen(const Probewurffenster &f)
{
    QStringList liste;
    for (const Verlauf::Zeile &z : element<Verlauf>(f, QStringLiteral("verlauf"))->zeilen())
        liste << klartext(z.text);
    return liste;
}

// The hints as the preview gets them.
QStringList pruefen(const Einstellungen &e)
{
    return simulator::hinweise(e, skriptbytes);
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
    void platzNebenDerVorschau_data();
    void platzNebenDerVorschau();
    void modusVoreingestellt_data();
    void modusVoreingestellt();
    void anzeigemodus_data();
    void anzeigemodus();
    void getarnterWurf();
    void zweiterWurfUndTot();
    void spielerUndRunden();
    void verlauf();
    void zweiteAuswertung();
    void auswertungBeimZeigen();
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
    QVERIFY(pruefen(Einstellungen::startwerte()).isEmpty());
    QVERIFY(!element<Klickfeld>(vorschau, "hinweiszeile")->isVisible());

    // A blank in the command: how the server compares its two words, the model cannot tell.
    Einstellungen e = Einstellungen::startwerte();
    e.Befehl = QStringLiteral("!kn xeln");
    vorschau.setEinstellungen(e);
    QCOMPARE(pruefen(e).size(), 1);
    QVERIFY(element<Klickfeld>(vorschau, "hinweiszeile")->isVisible());
    QCOMPARE(element<Klickfeld>(vorschau, "hinweiszeile")->text(),
             QStringLiteral("1 Hinweis vor dem Hochladen…"));

    e.AnzeigeModus = QStringLiteral("4");
    vorschau.setEinstellungen(e);
    QCOMPARE(element<Klickfeld>(vorschau, "hinweiszeile")->text(),
             QStringLiteral("2 Hinweise vor dem Hochladen…"));
    QTest::mouseClick(element<Klickfeld>(vorschau, "hinweiszeile"), Qt::LeftButton);
    QCOMPARE(plattform.meldungen.size(), 1);
    QCOMPARE(plattform.meldungen[0].symbol, Dialoge::Symbol::Information);
    QCOMPARE(plattform.meldungen[0].caption, QStringLiteral("Hinweise:"));
    QCOMPARE(plattform.meldungen[0].text, pruefen(e).join(QLatin1Char('\n')));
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
    QVERIFY(!geladen<Probewurffenster>());

    QTest::mouseClick(element<QPushButton>(*vorschau, "probewurf"), Qt::LeftButton);
    QPointer<Probewurffenster> wurf = geladen<Probewurffenster>();
    QVERIFY(wurf);
    QVERIFY(wurf->isVisible());
    // Beside the preview, which stays.
    QVERIFY(vorschau->isVisible());
    QVERIFY(!f.isVisible());
    // A second click brings up the same window.
    QTest::mouseClick(element<QPushButton>(*vorschau, "probewurf"), Qt::LeftButton);
    QCOMPARE(geladen<Probewurffenster>(), wurf.data());

    // Back to the main window: the trial roll goes with the preview.
    element<QPushButton>(*vorschau, "Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!wurf);
    QVERIFY(f.isVisible());
}

void TestProbewurf::platzNebenDerVorschau_data()
{
    QTest::addColumn<QSize>("bildschirm");
    for (const QSize groesse :
         {QSize(1024, 768), QSize(1280, 800), QSize(1366, 768), QSize(1440, 900), QSize(1600, 1200),
          QSize(1920, 1080), QSize(2560, 1440)})
        QTest::addRow("%dx%d", groesse.width(), groesse.height()) << groesse;
}

void TestProbewurf::platzNebenDerVorschau()
{
    // The preview centred on the screen, as it opens, with a window manager's frame; the
    // trial window as it is made. Both stay whole on the screen, and the trial window leaves
    // all of the preview in sight: the script, its scroll bars and the buttons below it.
    QFETCH(QSize, bildschirm);
    FakePlattform plattform;
    Form2 vorschau(plattform);
    Probewurffenster wurf(probe());
    const QRect bereich(QPoint(0, 0), bildschirm - QSize(0, 30)); // a panel at the bottom
    const QMargins rahmen(4, 24, 4, 4);
    const QSize aussen = vorschau.size().grownBy(rahmen);
    const QRect neben(fenster::zentriert(bereich, aussen), aussen);
    const QRect text = neben;
    const auto [verschoben, platz] = fenster::nebeneinander(
        neben, text, wurf.size().grownBy(rahmen), wurf.minimumSize().grownBy(rahmen), bereich);
    QVERIFY(bereich.contains(verschoben));
    QVERIFY(bereich.contains(platz));
    QCOMPARE(verschoben.size(), neben.size());
    const QRect textDanach = text.translated(verschoben.topLeft() - neben.topLeft());
    QVERIFY2(!platz.intersects(textDanach), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(platz.x())
                                                           .arg(platz.y())
                                                           .arg(platz.width())
                                                           .arg(platz.height())));
    // Narrower than it would be, where it must: its content then scrolls.
    QVERIFY(platz.width() >= fenster::kleinsteFenstergroesse.width());
    QVERIFY(platz.height() <= bereich.height());
    wurf.resize(platz.size().shrunkBy(rahmen));
    wurf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wurf));
    const auto *rollen = element<QScrollArea>(wurf, "inhaltRollen");
    QCOMPARE(rollen->horizontalScrollBar()->isVisible(), wurf.width() < 440);
    // Where there is room beside the preview nothing moves.
    if (bereich.right() - neben.right() >= platz.width())
        QCOMPARE(verschoben, neben);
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
    Probewurffenster wurf(probe(einstellung));
    QComboBox *modus = element<QComboBox>(wurf, QStringLiteral("modus"));
    QCOMPARE(modus->currentText(), einstellung);
    QStringList modi;
    for (int i = 0; i < modus->count(); ++i)
        modi << modus->itemText(i);
    QCOMPARE(modi, angeboten);
    // The picker says that it overrides the setting for this trial only.
    const auto labels = wurf.findChildren<QLabel *>();
    const auto beschriftung = std::find_if(labels.cbegin(), labels.cend(),
                                           [&](const QLabel *l) { return l->buddy() == modus; });
    QVERIFY(beschriftung != labels.cend());
    QCOMPARE((*beschriftung)->text(),
             QStringLiteral("Anzeigemodus nur für diesen Probewurf (statt der Einstellung):"));

    // Nothing, random, one entry per option with its action's name, and dying.
    QComboBox *w = wahl(wurf, 1, 1);
    QStringList angebot;
    for (int i = 0; i < w->count(); ++i)
        angebot << w->itemText(i);
    QCOMPARE(angebot, (QStringList{QStringLiteral("—"), QStringLiteral("zufällig"),
                                   QStringLiteral("1: Niete!"),
                                   QStringLiteral("2: Dem Spieler eine Deagle geben."),
                                   QStringLiteral("3: Dem Spieler 50 Hp abziehen."),
                                   QStringLiteral("stirbt, würfelt dann zufällig")}));
    QCOMPARE(w->currentText(), QStringLiteral("zufällig"));
    QCOMPARE(element<QTableWidget>(wurf, QStringLiteral("ablauf"))->horizontalHeaderItem(0)->text(),
             QStringLiteral("Spieler"));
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
    Probewurffenster wurf(probe());
    wuerfelt(wurf, 1, 1, 3);
    // Choosing the mode redraws at once.
    element<QComboBox>(wurf, QStringLiteral("modus"))->setCurrentText(modus);
    const QStringList chat = texte(wurf.ereignisse(), Art::Chat);
    QCOMPARE(chat.filter(QStringLiteral("Für Spieler rollt jetzt der Wuerfel")).size(),
             rolltJetzt ? 1 : 0);
    QCOMPARE(chat.filter(QStringLiteral("Spieler dein Wuerfel rollte 3")).size(), rollte ? 1 : 0);
    // The third line, the result, shows in every mode.
    QCOMPARE(chat.filter(QStringLiteral("Spieler  wurden 50Hp abgezogen!")).size(), 1);
    QVERIFY(zeilen(wurf).contains(QStringLiteral("Server: Spieler verliert 50 HP")));
}

void TestProbewurf::getarnterWurf()
{
    Probewurffenster wurf(probe());
    wuerfelt(wurf, 1, 1, 2);
    const QList<Ereignis> &e = wurf.ereignisse();
    // The public chat names no weapon; the note on the roller's screen tells the truth.
    for (const QString &zeile : texte(e, Art::Chat))
        QVERIFY2(!zeile.contains(QStringLiteral("Deagle")), qPrintable(zeile));
    QCOMPARE(texte(e, Art::Menue),
             QStringList{QStringLiteral("Psst!\nDein Wuerfel rollte 2!\nDir wurde eine Deagle "
                                        "zugesteckt!")});
    QVERIFY(zeilen(wurf).contains(QStringLiteral("Server: Spieler bekommt eine Deagle")));
    QVERIFY(zeilen(wurf).contains(
        QStringLiteral("Menü an Spieler: Psst! / Dein Wuerfel rollte 2! / Dir wurde eine Deagle "
                       "zugesteckt!")));
}

void TestProbewurf::zweiterWurfUndTot()
{
    Probewurffenster wurf(probe());
    wuerfelt(wurf, 1, 1, 1);
    const QString ablehnung = QStringLiteral("Du darfst nur einmal pro Runde knüxeln!");
    QVERIFY(texte(wurf.ereignisse(), Art::Privat).filter(ablehnung).isEmpty());
    element<QCheckBox>(wurf, QStringLiteral("zweiterWurf"))->setChecked(true);
    QCOMPARE(texte(wurf.ereignisse(), Art::Privat).filter(ablehnung).size(), 1);

    element<QCheckBox>(wurf, QStringLiteral("zweiterWurf"))->setChecked(false);
    QComboBox *w = wahl(wurf, 1, 1);
    w->setCurrentIndex(w->count() - 1);
    const QStringList privat = texte(wurf.ereignisse(), Art::Privat);
    QCOMPARE(
        privat.filter(QStringLiteral("Du bist tot! Keine Zahl würde dich wiederbeleben!")).size(),
        1);
    QVERIFY(texte(wurf.ereignisse(), Art::Chat).filter(QStringLiteral("rollte")).isEmpty());
    QVERIFY(texte(wurf.ereignisse(), Art::Server).contains(QStringLiteral("Spieler stirbt")));
}

void TestProbewurf::spielerUndRunden()
{
    Probewurffenster wurf(probe());
    QLineEdit *name = element<QLineEdit>(wurf, QStringLiteral("neuerSpieler"));
    QPushButton *hinzu = element<QPushButton>(wurf, QStringLiteral("spielerHinzufuegen"));
    QTableWidget *ablauf = element<QTableWidget>(wurf, QStringLiteral("ablauf"));
    name->setText(QStringLiteral("Bodo"));
    hinzu->click();
    QCOMPARE(ablauf->columnCount(), 2);
    QCOMPARE(ablauf->horizontalHeaderItem(1)->text(), QStringLiteral("Bodo"));
    QVERIFY(name->text().isEmpty());
    // A name twice is the same player: no second column.
    name->setText(QStringLiteral("Bodo"));
    hinzu->click();
    QCOMPARE(ablauf->columnCount(), 2);

    element<QSpinBox>(wurf, QStringLiteral("runden"))->setValue(3);
    QCOMPARE(ablauf->rowCount(), 3);
    wuerfelt(wurf, 1, 1, 1);
    wuerfelt(wurf, 1, 2, 3);
    wahl(wurf, 2, 1)->setCurrentIndex(0);
    wuerfelt(wurf, 2, 2, 1);
    wuerfelt(wurf, 3, 2, 2);
    wahl(wurf, 3, 1)->setCurrentIndex(0);
    QStringList gesagt;
    for (const Ereignis &e : wurf.ereignisse()) {
        if (e.art == Art::Chat && e.text.endsWith(QStringLiteral(" :  !knüxeln")))
            gesagt << QStringLiteral("%1 %2").arg(e.runde).arg(e.spieler);
    }
    QCOMPARE(gesagt, (QStringList{QStringLiteral("1 Spieler"), QStringLiteral("1 Bodo"),
                                  QStringLiteral("2 Bodo"), QStringLiteral("3 Bodo")}));
    // The players' own SteamIDs: the script refuses nobody.
    QVERIFY(texte(wurf.ereignisse(), Art::Privat).isEmpty());
    QVERIFY(texte(wurf.ereignisse(), Art::Hinweis).isEmpty());

    // Removing the first player keeps Bodo's choices.
    ablauf->setCurrentCell(0, 0);
    element<QPushButton>(wurf, QStringLiteral("spielerEntfernen"))->click();
    QCOMPARE(ablauf->columnCount(), 1);
    QCOMPARE(ablauf->horizontalHeaderItem(0)->text(), QStringLiteral("Bodo"));
    QCOMPARE(wahl(wurf, 3, 1)->currentIndex(), 3);
    QVERIFY(texte(wurf.ereignisse(), Art::Hinweis).isEmpty());
}

// The course as drawn: the rounds marked, every line with its second, the roller's own line in
// the chat's colours, a private line marked as such, the hints beside their line.
void TestProbewurf::verlauf()
{
    Einstellungen e = probe();
    e.WerbeRunden = QStringLiteral("1");
    Probewurffenster wurf(e);
    wuerfelt(wurf, 1, 1, 1);
    element<QCheckBox>(wurf, QStringLiteral("zweiterWurf"))->setChecked(true);
    element<QLineEdit>(wurf, QStringLiteral("neuerSpieler"))->setText(QStringLiteral("Bodo"));
    element<QPushButton>(wurf, QStringLiteral("spielerHinzufuegen"))->click();
    wahl(wurf, 1, 2)->setCurrentIndex(0);
    const QList<Verlauf::Zeile> &z = element<Verlauf>(wurf, QStringLiteral("verlauf"))->zeilen();
    QStringList text;
    for (const Verlauf::Zeile &zeile : z)
        text << QStringLiteral("%1 %2 s %3%4")
                    .arg(zeile.runde)
                    .arg(zeile.sekunde)
                    .arg(zeile.rundenbeginn ? QStringLiteral("| ") : QString(),
                         klartext(zeile.text));
    QCOMPARE(text, (QStringList{
                       QStringLiteral("0 0 s | Skript geladen"),
                       QStringLiteral("0 0 s [Knuexeln] Knuexeln V1.6 by Bodo Pl\uFFFDmmelhuhn "
                                      "geladen..."),
                       QStringLiteral("1 0 s | Runde 1"),
                       QStringLiteral("1 0 s Spieler :  !knüxeln"),
                       QStringLiteral("1 0 s  Für Spieler rollt jetzt der Wuerfel..."),
                       QStringLiteral("1 0 s  Spieler dein Wuerfel rollte 1"),
                       QStringLiteral("1 0 s  Spieler  hat eine Niete gewürfelt!"),
                       QStringLiteral("1 0 s Spieler :  !knüxeln"),
                       QStringLiteral("1 0 s [Knuexeln] Du darfst nur einmal pro Runde knüxeln!  "
                                      "(nur für Spieler)"),
                       QStringLiteral("1 30 s [Knuexeln]  Gib !knüxeln ein, um einen Würfel "
                                      "rollen zu lassen!"),
                   }));
    // The name in the terrorists' red, the typed text in the chat's plain colour.
    QCOMPARE(z[3].text.first().farbe, chatfarbe::terrorist);
    QCOMPARE(z[3].text.last().farbe, chatfarbe::normal);
    QVERIFY(std::all_of(z.cbegin(), z.cend(), [](const auto &x) { return x.hinweise.isEmpty(); }));

    // Bodo rolls twice after Spieler; the script remembers only the first roller of a round,
    // so it lets Bodo's second roll through: the hint stands beside its last line.
    wuerfelt(wurf, 1, 2, 1);
    const QList<Verlauf::Zeile> &mit = element<Verlauf>(wurf, QStringLiteral("verlauf"))->zeilen();
    QStringList mitHinweis;
    for (const Verlauf::Zeile &zeile : mit) {
        if (zeile.hinweise.isEmpty())
            continue;
        mitHinweis << klartext(zeile.text);
        QCOMPARE(zeile.hinweise,
                 QStringList{QStringLiteral("Bodo würfelt ein weiteres Mal in dieser Runde, und "
                                            "das Skript lässt es zu, obwohl jeder nur einmal pro "
                                            "Runde würfeln darf.")});
        QVERIFY(zeile.hoehe > chatZeilenabstand);
    }
    QCOMPARE(mitHinweis, QStringList{QStringLiteral(" Bodo  hat eine Niete gewürfelt!")});

    // The hints on the settings stand below the course, and go with them.
    QLabel *einstellungen = element<QLabel>(wurf, "hinweise");
    QVERIFY(einstellungen->isHidden());
    e.Befehl = QStringLiteral("!w\u00FCrfeln");
    wurf.setEinstellungen(e, Skriptform::Standard);
    QCOMPARE(einstellungen->text(), pruefen(e).join(QLatin1Char('\n')));
    QVERIFY(einstellungen->text().contains(QStringLiteral("kann kein Spieler eintippen")));
    QVERIFY(!einstellungen->isHidden());
}

// A name that holds a server variable: the lines that expand it twice show its value, each with
// the hint beside it; the line that expands it once shows the name.
void TestProbewurf::zweiteAuswertung()
{
    Probewurffenster wurf(probe());
    wahl(wurf, 1, 1)->setCurrentIndex(0);
    const QString name = QStringLiteral("server_var(wuerfelbefehl)");
    element<QLineEdit>(wurf, QStringLiteral("neuerSpieler"))->setText(name);
    element<QPushButton>(wurf, QStringLiteral("spielerHinzufuegen"))->click();
    wuerfelt(wurf, 1, 2, 1);
    QStringList gezeigt;
    for (const Verlauf::Zeile &z : element<Verlauf>(wurf, QStringLiteral("verlauf"))->zeilen())
        gezeigt << klartext(z.text) +
                       (z.hinweise.isEmpty()
                            ? QString()
                            : QStringLiteral(" | ") + z.hinweise.join(QLatin1Char('/')));
    const QString hinweis =
        QStringLiteral(" | „server_var(wuerfelbefehl)“ von server_var(wuerfelbefehl) wird vom "
                       "Server ein zweites Mal ausgewertet: Statt des Textes setzt er den Wert "
                       "der Variablen ein. Das sichere Skript (knuexeln-cli --sicheres-skript, in "
                       "der Vorschau „Sicheres Skript“) wertet den Text der Spieler nur einmal "
                       "aus.");
    QCOMPARE(
        gezeigt.mid(3),
        (QStringList{name + QStringLiteral(" :  !knüxeln"),
                     QStringLiteral(" Für !knüxeln rollt jetzt der Wuerfel...") + hinweis,
                     QStringLiteral(" !knüxeln dein Wuerfel rollte 1") + hinweis,
                     QStringLiteral(" server_var(wuerfelbefehl)  hat eine Niete gewürfelt!")}));
}

void TestProbewurf::auswertungBeimZeigen()
{
    // Made to run once it shows, the window runs nothing before, and shown it shows what a
    // window that ran at once shows: the course and the hints, here on a mode the script does
    // not know.
    const Einstellungen e = probe(QStringLiteral("4"));
    QVERIFY(!pruefen(e).isEmpty());
    Probewurffenster sofort(e, Skriptform::Standard);
    Probewurffenster spaeter(e, Skriptform::Standard, Probewurffenster::Lauf::BeimZeigen);
    QVERIFY(spaeter.ereignisse().isEmpty());
    QVERIFY(zeilen(spaeter).isEmpty());
    QVERIFY(element<QLabel>(spaeter, "hinweise")->text().isEmpty());
    // Option 1 for both, rather than a random roll.
    wuerfelt(sofort, 1, 1, 1);
    wuerfelt(spaeter, 1, 1, 1);
    QVERIFY(element<QLabel>(spaeter, "hinweise")->text().isEmpty());
    spaeter.show();
    QVERIFY(!sofort.ereignisse().isEmpty());
    QCOMPARE(spaeter.ereignisse(), sofort.ereignisse());
    QCOMPARE(zeilen(spaeter), zeilen(sofort));
    QCOMPARE(element<QLabel>(spaeter, "hinweise")->text(), pruefen(e).join(QLatin1Char('\n')));
    QVERIFY(!element<QLabel>(spaeter, "hinweise")->isHidden());
}

QTEST_MAIN(TestProbewurf)
#include "tst_probewurf.moc"
