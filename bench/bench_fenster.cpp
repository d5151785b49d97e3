// The time from a click until the window it opens is mapped and painted (its first expose
// handled), for the preview ("Knüxeln erstellen" in the main window) and the trial window
// ("Probewurf…" in the preview), against a bare window of the same size that a click on a plain
// button opens in the same process. Beside it, when the click's handler returned and when the
// window system's expose reached the window: what follows is the first paint. The four are
// measured in turn, RUNS times after one round that is not counted, and the medians and their
// ratios are printed. Each round the advert text changes, as the user edits before a preview:
// the hints on the settings are found afresh, not taken from the round before.
// Usage: bench_fenster [RUNS]   (default 21)
#include "app/start.h"
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/probewurffenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace
{

// Notes when the window system's first expose reaches the window it watches.
class Belichtung : public QObject
{
public:
    void beobachten(QWidget *fenster, const QElapsedTimer &uhr)
    {
        m_fenster = fenster;
        m_uhr = &uhr;
        m_ms = -1;
    }
    double ms() const { return m_ms; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_fenster && m_ms < 0 &&
            watched == m_fenster->windowHandle())
            m_ms = static_cast<double>(m_uhr->nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_fenster = nullptr;
    const QElapsedTimer *m_uhr = nullptr;
    double m_ms = -1;
};

Belichtung belichtung;

// Waits until the window is exposed; the milliseconds since uhr started, or -1 after 5 s.
// belichtung then holds when the expose arrived.
double bisAbgebildet(QWidget *fenster, const QElapsedTimer &uhr)
{
    belichtung.beobachten(fenster, uhr);
    while (!(fenster->windowHandle() && fenster->windowHandle()->isExposed())) {
        if (uhr.elapsed() > 5000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
}

// Lets the window system settle after a window went, so that the next click starts alike.
void ruhen()
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}

// The yardstick: a plain button whose click opens a plain window of the given size.
struct Vergleichsfenster {
    QWidget basis;
    QPushButton *knopf = new QPushButton(QStringLiteral("Öffnen"), &basis);
    QSize groesse;
    QWidget *offen = nullptr;
    double belichtet = -1;

    Vergleichsfenster()
    {
        basis.resize(200, 60);
        QObject::connect(knopf, &QPushButton::clicked, &basis, [this] {
            offen = new QWidget;
            offen->setAttribute(Qt::WA_DeleteOnClose);
            offen->resize(groesse);
            offen->show();
        });
    }

    double messen(QSize neu)
    {
        groesse = neu;
        QElapsedTimer uhr;
        uhr.start();
        knopf->click();
        const double ms = bisAbgebildet(offen, uhr);
        belichtet = belichtung.ms();
        offen->close();
        ruhen();
        return ms;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.installEventFilter(&belichtung);
    const int runden = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 21;
    layoutSchriftenLaden();
    FakePlattform plattform;
    Fensterwechsel wechsel(plattform);
    Form1 &haupt = wechsel.hauptfenster();
    element<QTimer>(haupt, "Timer2")->stop();
    haupt.show();
    QElapsedTimer start;
    start.start();
    if (bisAbgebildet(&haupt, start) < 0)
        return 1;
    Vergleichsfenster vergleich;
    vergleich.basis.show();
    if (bisAbgebildet(&vergleich.basis, start) < 0)
        return 1;

    QList<double> vorschau;
    QList<double> probewurf;
    QList<double> vorschauGemacht;
    QList<double> probewurfGemacht;
    QList<double> vergleichVorschau;
    QList<double> vergleichProbewurf;
    QList<double> vorschauBelichtet;
    QList<double> probewurfBelichtet;
    QList<double> vergleichVorschauBelichtet;
    QList<double> vergleichProbewurfBelichtet;
    QSize vorschauGroesse;
    QSize probewurfGroesse;
    const QString werbetext = element<QLineEdit>(haupt, "Text3")->text();
    for (int runde = 0; runde <= runden; ++runde) {
        element<QLineEdit>(haupt, "Text3")->setText(werbetext + QString::number(runde % 2));
        QElapsedTimer uhr;
        uhr.start();
        element<QPushButton>(haupt, "Command1")->click();
        const double msVorschauGemacht = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        Form2 *form2 = wechsel.form2();
        const double msVorschau = bisAbgebildet(form2, uhr);
        const double msVorschauBelichtet = belichtung.ms();
        ruhen();
        uhr.restart();
        element<QPushButton>(*form2, "probewurf")->click();
        const double msProbewurfGemacht = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        Probewurffenster *fenster = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<Probewurffenster *>(w); p && p->isVisible())
                fenster = p;
        if (fenster == nullptr)
            return 1;
        const double msProbewurf = bisAbgebildet(fenster, uhr);
        const double msProbewurfBelichtet = belichtung.ms();
        vorschauGroesse = form2->size();
        probewurfGroesse = fenster->size();
        fenster->close();
        element<QPushButton>(*form2, "Command1")->click();
        if (bisAbgebildet(&haupt, uhr) < 0)
            return 1;
        ruhen();
        const double msVergleichVorschau = vergleich.messen(vorschauGroesse);
        const double msVergleichVorschauBelichtet = vergleich.belichtet;
        const double msVergleichProbewurf = vergleich.messen(probewurfGroesse);
        const double msVergleichProbewurfBelichtet = vergleich.belichtet;
        if (msVorschau < 0 || msProbewurf < 0 || msVergleichVorschau < 0 ||
            msVergleichProbewurf < 0)
            return 1;
        // The first round makes every window for the first time: not counted.
        if (runde == 0)
            continue;
        vorschau << msVorschau;
        probewurf << msProbewurf;
        vorschauGemacht << msVorschauGemacht;
        probewurfGemacht << msProbewurfGemacht;
        vergleichVorschau << msVergleichVorschau;
        vergleichProbewurf << msVergleichProbewurf;
        vorschauBelichtet << msVorschauBelichtet;
        probewurfBelichtet << msProbewurfBelichtet;
        vergleichVorschauBelichtet << msVergleichVorschauBelichtet;
        vergleichProbewurfBelichtet << msVergleichProbewurfBelichtet;
    }
    const auto zeile = [](const char *name, QSize groesse, double ms, double gemacht,
                          double belichtet, double msVergleich, double vergleichBelichtet) {
        return QStringLiteral("%1 (%2 x %3): %4 ms (the click handled after %5 ms, exposed after "
                              "%6 ms), bare window %7 ms (exposed after %8 ms), ratio %9\n")
            .arg(QLatin1String(name))
            .arg(groesse.width())
            .arg(groesse.height())
            .arg(ms, 0, 'f', 1)
            .arg(gemacht, 0, 'f', 1)
            .arg(belichtet, 0, 'f', 1)
            .arg(msVergleich, 0, 'f', 1)
            .arg(vergleichBelichtet, 0, 'f', 1)
            .arg(ms / msVergleich, 0, 'f', 2);
    };
    QTextStream out(stdout);
    out << "click until mapped, median of " << runden << " on " << QApplication::platformName()
        << ":\n"
        << zeile("preview", vorschauGroesse, median(vorschau), median(vorschauGemacht),
                 median(vorschauBelichtet), median(vergleichVorschau),
                 median(vergleichVorschauBelichtet))
        << zeile("trial window", probewurfGroesse, median(probewurf), median(probewurfGemacht),
                 median(probewurfBelichtet), median(vergleichProbewurf),
                 median(vergleichProbewurfBelichtet));
    return 0;
}
