// Draws every window of the program in a few telling states and saves each as a PNG, so that the
// layout can be looked at without clicking through the program, and the operator's guide shows
// the windows as they are (tools/anleitungsbilder.sh). Usage: fensterbilder FOLDER
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/form3.h"
#include "oberflaeche/form4.h"
#include "oberflaeche/form5.h"
#include "oberflaeche/hochladefenster.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/optionsliste.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/probewurffenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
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

    // The operator's guide: six options, each with its action, and settings the server reads
    // otherwise than typed, whose hints the preview offers.
    FakePlattform anleitung;
    Fensterwechsel a(anleitung);
    Form1 &haupt = a.hauptfenster();
    element<QTimer>(haupt, "Timer2")->stop();
    auto *liste = element<Optionsliste>(haupt, "Frame4");
    const QList<qint16> aktionen{0, 1, 13, 20, 7, 2};
    for (int n = 1; n <= aktionen.size(); ++n) {
        if (n > 1)
            liste->hinzufuegen();
        liste->setAktion(n, aktionen[n - 1]);
    }
    speichern(&haupt, ziel.filePath(QStringLiteral("form1-optionen.png")));
    element<QLineEdit>(haupt, "Text2")->setText(QStringLiteral("!würfel"));
    element<QLineEdit>(haupt, "Text1")->setText(QStringLiteral("0"));
    element<QPushButton>(haupt, "Command1")->click();
    Form2 *vorschau = a.form2();
    speichern(vorschau, ziel.filePath(QStringLiteral("form2-hinweise.png")));
    // The hints' box as the program shows it: the real desktop's message box, grabbed once it
    // is up and then closed.
    emit element<Klickfeld>(*vorschau, "hinweiszeile")->clicked();
    EchteDialoge echt;
    QTimer::singleShot(300, [&ziel] {
        QWidget *box = QApplication::activeModalWidget();
        box->grab().save(ziel.filePath(QStringLiteral("hinweise.png")));
        box->close();
    });
    echt.meldung(vorschau, Dialoge::Symbol::Information, QStringLiteral("Hinweise:"),
                 anleitung.meldungen.last().text, Dialoge::Knoepfe::Ok);

    // The upload dialog filled in, before "Hochladen".
    Hochladefenster hochladen(anleitung, QStringLiteral("// es_knuexeln.txt"));
    element<QComboBox>(hochladen, "verbindung")->setCurrentIndex(2);
    element<QLineEdit>(hochladen, "server")->setText(QStringLiteral("css.example.net"));
    element<QLineEdit>(hochladen, "benutzer")->setText(QStringLiteral("bodo"));
    element<QLineEdit>(hochladen, "passwort")->setText(QStringLiteral("geheim"));
    // At least as large as its scrolling content asks for, so that every button shows.
    if (const auto *inhalt = hochladen.findChild<QWidget *>(QStringLiteral("inhalt")))
        hochladen.resize(hochladen.size().expandedTo(inhalt->sizeHint() + QSize(4, 4)));
    speichern(&hochladen, ziel.filePath(QStringLiteral("hochladen.png")));
    return 0;
}
