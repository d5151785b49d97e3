#include "buildsettings.h"
#include "kern/versionslesen.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/twips.h"

#include <QFile>
#include <QFrame>
#include <QTimer>

void Form1::Timer2_Timer()
{
    m_banner.tick([this] {
        m_ui.Timer2->stop();
        updatepruefung();
    });
    bannerSetzen();
    if (!m_banner.timerAn)
        m_ui.Timer2->stop();
    else if (!m_ui.Timer2->isActive())
        m_ui.Timer2->start();
}

void Form1::bannerSetzen()
{
    m_ui.Picture7->move(m_ui.Picture7->x(), px(m_banner.top));
    // Tab reaches the banner's text only while some of the banner shows.
    const bool sichtbar = m_ui.Picture7->geometry().bottom() >= 0;
    if (!sichtbar && m_ui.Label23->hasFocus())
        focusNextChild();
    m_ui.Label23->setFocusPolicy(sichtbar ? Qt::TabFocus : Qt::NoFocus);
}

void Form1::updatepruefung()
{
    // The windows take input as ever meanwhile; the result comes when the helper is done.
    m_pruefungLaeuft = true;
    m_plattform.helfer.herunterladen(QUrl(buildsettings::updateUrl()), updatedatei(),
                                     [this](bool geladen) { pruefungFertig(geladen); });
}

void Form1::pruefungFertig(bool geladen)
{
    m_pruefungLaeuft = false;
    pruefungAuswerten(geladen);
    if (m_aktivierungWartet) {
        m_aktivierungWartet = false;
        aktiviert();
        return;
    }
    // Within a tick the tick goes on; a result that came later moves the banner from here.
    if (m_banner.timerAn && !m_ui.Timer2->isActive())
        m_ui.Timer2->start();
}

void Form1::pruefungBeenden()
{
    if (!m_pruefungLaeuft)
        return;
    m_plattform.helfer.herunterladenAbbrechen();
    m_pruefungLaeuft = false;
    m_aktivierungWartet = false;
}

void Form1::pruefungAuswerten(bool geladen)
{
    if (!geladen) {
        fenster::hintergrund(m_ui.Picture7, farben::rot);
        m_banner.hochfahren();
        return;
    }

    // A file that vanished or cannot be read after the download reads as an empty one.
    QFile datei(updatedatei());
    const QByteArray inhalt = datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    const versionslesen::Auswertung ergebnis = versionslesen::auswerten(inhalt, dieseversion);
    if (ergebnis.neuere) {
        m_ui.Label23->setText(QStringLiteral("Ein Update ist verfügbar! >Hier klicken<"));
        emit updateGefunden(dieseversion, *ergebnis.neuere);
        fenster::hintergrund(m_ui.Picture7, farben::gruen);
    }
    if (ergebnis.ende == versionslesen::Auswertung::Ende::KeinUpdate) {
        m_ui.Label23->setText(QStringLiteral("Es ist kein Update verfügbar!"));
        m_banner.hochfahren();
    }
}

void Form1::Label23_Click()
{
    emit updateFensterGewuenscht();
}
