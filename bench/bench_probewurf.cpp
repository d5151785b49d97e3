// Times the trial window's redraw after a change: 20 rounds, 10 players, one picker changed,
// the model run again and the whole window painted (offscreen).
#include "kern/einstellungen.h"
#include "oberflaeche/probewurffenster.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextStream>
#include <algorithm>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen.clear();
    for (int i = 0; i < 20; ++i)
        e.Aktionen << static_cast<qint16>(i);
    e.WerbeRunden = QStringLiteral("1");

    Probewurffenster fenster(e);
    fenster.resize(660, 720);
    fenster.show();
    auto *name = fenster.findChild<QLineEdit *>(QStringLiteral("neuerSpieler"));
    auto *hinzu = fenster.findChild<QPushButton *>(QStringLiteral("spielerHinzufuegen"));
    for (int s = 2; s <= 10; ++s) {
        name->setText(QStringLiteral("Spieler%1").arg(s));
        hinzu->click();
    }
    fenster.findChild<QSpinBox *>(QStringLiteral("runden"))->setValue(20);
    // The pickers of the table before go now, so that only the new ones are found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    QList<double> zeiten;
    for (int i = 0; i < 51; ++i) {
        auto *wahl = fenster.findChild<QComboBox *>(
            QStringLiteral("wahl_%1_%2").arg(1 + i % 20).arg(1 + i % 10));
        QElapsedTimer timer;
        timer.start();
        // Each time another option, so that every change is one.
        wahl->setCurrentIndex(wahl->currentIndex() == 2 ? 3 : 2);
        fenster.repaint();
        zeiten << double(timer.nsecsElapsed()) / 1e6;
    }
    std::sort(zeiten.begin(), zeiten.end());
    out << "trial window, 20 rounds x 10 players (" << fenster.ereignisse().size()
        << " events), one picker changed, model run and window painted, 51 changes: median "
        << QString::number(zeiten[25], 'f', 1) << " ms, worst "
        << QString::number(zeiten.last(), 'f', 1) << " ms\n";
    return 0;
}
