// Text too long for its place says so: the trial window's chat lines and the backup dialog's
// copies end in "…" and show their whole text on hover.
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form4.h"
#include "oberflaeche/probewurffenster.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace
{

// What a hover over punkt of widget shows, "" for nothing.
QString hover(QWidget *widget, QPoint punkt)
{
    QToolTip::hideText();
    QTest::qWait(10);
    QHelpEvent hilfe(QEvent::ToolTip, punkt, widget->mapToGlobal(punkt));
    QApplication::sendEvent(widget, &hilfe);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

Einstellungen probe()
{
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen = {0, 1, 2};
    return e;
}

} // namespace

class TestAbgeschnitten : public QObject
{
    Q_OBJECT

private slots:
    void chatzeile_data();
    void chatzeile();
    void backupKopie_data();
    void backupKopie();
};

void TestAbgeschnitten::chatzeile_data()
{
    QTest::addColumn<int>("breite");
    QTest::addColumn<bool>("ganz");
    // As it opens where there is room: a typical line fits.
    QTest::newRow("wie geöffnet") << 0 << true;
    QTest::newRow("breit") << 900 << true;
    QTest::newRow("schmal") << 440 << false;
}

void TestAbgeschnitten::chatzeile()
{
    QFETCH(int, breite);
    QFETCH(bool, ganz);
    Probewurffenster wurf(probe());
    if (breite > 0)
        wurf.resize(breite, 720);
    wurf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wurf));
    auto *verlauf = element<Verlauf>(wurf, "verlauf");
    // The load line names the script's version and its maker: the longest of a round.
    const auto zeilen = verlauf->zeilen();
    const auto lang =
        std::max_element(zeilen.cbegin(), zeilen.cend(), [](const auto &a, const auto &b) {
            return klartext(a.text).size() < klartext(b.text).size();
        });
    QVERIFY(lang != zeilen.cend());
    const QString text = klartext(lang->text);
    QCOMPARE(hover(verlauf, QPoint(60, lang->oben + lang->hoehe / 2)), ganz ? QString() : text);
}

void TestAbgeschnitten::backupKopie_data()
{
    QTest::addColumn<QString>("werbung");
    QTest::addColumn<bool>("ganz");
    QTest::newRow("kurz") << QStringLiteral("Würfeln!") << true;
    QTest::newRow("lang") << QStringLiteral("Gib !knüxeln ein, um einen Würfel rollen zu lassen, "
                                            "jede Runde, bis zum Ende der Karte!")
                          << false;
}

void TestAbgeschnitten::backupKopie()
{
    QFETCH(QString, werbung);
    QFETCH(bool, ganz);
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    element<Eingabefeld>(f, "Text3")->setText(werbung);
    element<QPushButton>(f, "Command2")->click();
    Form4 *dialog = geladen<Form4>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *kopie = element<QLineEdit>(*dialog, "Text2");
    QCOMPARE(kopie->text(), werbung);
    QCOMPARE(hover(kopie, kopie->rect().center()), ganz ? QString() : werbung);
    // The field ends in "…" while its text does not fit: its last pixels differ from the same
    // field's with a short text.
    const QImage bild = kopie->grab().toImage();
    const QString alt = kopie->text();
    kopie->setText(QStringLiteral("x"));
    const QImage kurz = kopie->grab().toImage();
    kopie->setText(alt);
    const QRect ende(kopie->width() - 12, 0, 12, kopie->height());
    QCOMPARE(bild.copy(ende) == kurz.copy(ende), ganz);
}

QTEST_MAIN(TestAbgeschnitten)
#include "tst_abgeschnitten.moc"
