#include "buildsettings.h"
#include "windows/clicklabel.h"
#include "windows/fenster.h"
#include "windows/form1.h"
#include "windows/form5.h"
#include "windows/plattform.h"
#include "windows/twips.h"
#include "windows/versionfile.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QTimer>

void Form1::Timer2_Timer()
{
    banner.tick([this] {
        Timer2->stop();
        updatepruefung();
    });
    Picture7->move(Picture7->x(), px(banner.top));
    if (!banner.timerAn)
        Timer2->stop();
    else if (!Timer2->isActive())
        Timer2->start();
}

void Form1::updatepruefung()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pruefungLaeuft = true;
    const bool geladen = m_plattform.herunterladen(QUrl(buildsettings::updateUrl()), updatedatei());
    m_pruefungLaeuft = false;
    QApplication::restoreOverrideCursor();
    pruefungAuswerten(geladen);
    if (m_aktivierungWartet) {
        m_aktivierungWartet = false;
        aktiviert();
    }
}

void Form1::pruefungAuswerten(bool geladen)
{

    if (!geladen) {
        fenster::hintergrund(Picture7, QColor(255, 0, 0));
        banner.hochfahren();
        return;
    }

    // A file that vanished or cannot be read after the download reads as an empty one.
    QFile datei(updatedatei());
    const QByteArray inhalt = datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    const versionfile::Ergebnis ergebnis = versionfile::auswerten(inhalt, dieseversion);
    if (ergebnis.neuere) {
        Label23->setText(QStringLiteral("Ein Update ist verfügbar! >Hier klicken<"));
        Form5 *fenster = form5();
        fenster->Text1->setText(dieseversion);
        fenster->Text2->setText(*ergebnis.neuere);
        fenster::hintergrund(Picture7, QColor(0, 255, 0));
    }
    if (ergebnis.ende == versionfile::Ergebnis::Ende::KeinUpdate) {
        Label23->setText(QStringLiteral("Es ist kein Update verfügbar!"));
        banner.hochfahren();
    }
}

void Form1::Label23_Click()
{
    Form5 *fenster = form5();
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}
