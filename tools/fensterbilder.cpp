// Draws every window of the program in a few telling states and saves each as a PNG, so that the
// layout can be looked at without clicking through the program. Usage: fensterbilder FOLDER
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/form3.h"
#include "oberflaeche/form4.h"
#include "oberflaeche/form5.h"
#include "oberflaeche/optionsliste.h"
#include "oberflaeche/probewurffenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace
{

void speichern(QWidget *fenster, const QString &pfad)
{
    fenster->show();
    QApplication::processEvents();
    fenster->grab().save(pfad);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir ziel(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // Answers in place of the desktop; the update check finds a newer version.
    FakePlattform plattform;
    plattform.versionsdatei = QByteArrayLiteral("[Neueste_Version]1.3\r\n");
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    element<QTimer>(f, "Timer2")->stop();
    speichern(&f, ziel.filePath(QStringLiteral("form1.png")));

    // The banner down and green, all three pop-ups open, a list that scrolls.
    f.aktiviert();
    for (int i = 0; i < 51; ++i)
        ablaufen(element<QTimer>(f, "Timer2"));
    element<QFrame>(f, "Picture4")->show();
    element<QFrame>(f, "Picture5")->show();
    element<QFrame>(f, "Picture6")->show();
    for (int i = 0; i < 8; ++i)
        element<Optionsliste>(f, "Frame4")->hinzufuegen();
    speichern(&f, ziel.filePath(QStringLiteral("form1-hilfe.png")));

    element<QPushButton>(f, "Command1")->click();
    speichern(w.form2(), ziel.filePath(QStringLiteral("form2.png")));
    speichern(w.form3(), ziel.filePath(QStringLiteral("form3.png")));
    w.form4()->aktualisieren();
    speichern(w.form4(), ziel.filePath(QStringLiteral("form4.png")));
    speichern(w.form5(), ziel.filePath(QStringLiteral("form5.png")));

    // A trial roll of a disguised weapon; then two players over two rounds, rolling twice.
    Einstellungen probe = Einstellungen::startwerte();
    probe.Aktionen = {0, 1, 13, 20};
    probe.WerbeRunden = QStringLiteral("1");
    Probewurffenster wurf(probe);
    // The pickers offer nothing, a random roll, then the options from 1 on.
    element<QComboBox>(wurf, "wahl_1_1")->setCurrentIndex(3);
    speichern(&wurf, ziel.filePath(QStringLiteral("probewurf.png")));
    element<QLineEdit>(wurf, "neuerSpieler")->setText(QStringLiteral("Bodo"));
    element<QPushButton>(wurf, "spielerHinzufuegen")->click();
    element<QSpinBox>(wurf, "runden")->setValue(2);
    element<QComboBox>(wurf, "wahl_1_2")->setCurrentIndex(4);
    element<QComboBox>(wurf, "wahl_2_1")->setCurrentIndex(5);
    element<QCheckBox>(wurf, "zweiterWurf")->setChecked(true);
    speichern(&wurf, ziel.filePath(QStringLiteral("probewurf-zweimal.png")));
    return 0;
}
