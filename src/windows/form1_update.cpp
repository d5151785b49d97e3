/*
 * Runs the update check and moves its banner. Timer2 ticks the banner model, whose callback starts
 * updatepruefung; that downloads the version file, and pruefungAuswerten reads it against
 * dieseversion and sets the banner's text and colour. A click on the banner only asks for the
 * update window by signal.
 */
#include "buildsettings.h"
#include "kern/versionslesen.h"
#include "windows/farben.h"
#include "windows/fenster.h"
#include "windows/form1.h"
#include "windows/klickfeld.h"
#include "windows/plattform.h"
#include "windows/twips.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QTimer>

void Form1::Timer2_Timer()
{
    m_banner.tick([this] {
        // Stops the timer first, because the download waits in an event loop where further ticks
        // would arrive.
        m_ui.Timer2->stop();
        updatepruefung();
    });
    bannerSetzen();
    // The callback may have stopped the timer, so it is brought back in line with the model here.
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
    // Focus moves on before the policy changes, so that it does not stay on text nobody can see.
    if (!sichtbar && m_ui.Label23->hasFocus())
        focusNextChild();
    m_ui.Label23->setFocusPolicy(sichtbar ? Qt::TabFocus : Qt::NoFocus);
}

void Form1::updatepruefung()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pruefungLaeuft = true;
    // A close while the check runs ends it; the closed window shows no result.
    bool geschlossen = false;
    // The lambda holds a reference to a local variable, so the connection must be cut before this
    // method returns.
    const QMetaObject::Connection abbruch = connect(this, &Form1::geschlossen, this, [&] {
        geschlossen = true;
        m_plattform.herunterladenAbbrechen();
    });
    const bool geladen = m_plattform.herunterladen(QUrl(buildsettings::updateUrl()), updatedatei());
    disconnect(abbruch);
    m_pruefungLaeuft = false;
    QApplication::restoreOverrideCursor();
    if (geschlossen)
        return;
    pruefungAuswerten(geladen);
    if (m_aktivierungWartet) {
        m_aktivierungWartet = false;
        aktiviert();
    }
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
    const versionslesen::Ergebnis ergebnis = versionslesen::auswerten(inhalt, dieseversion);
    // A newer version alone does not call hochfahren, unlike a failed download or the answer that
    // there is no update.
    if (ergebnis.neuere) {
        m_ui.Label23->setText(QStringLiteral("Ein Update ist verfügbar! >Hier klicken<"));
        emit updateGefunden(dieseversion, *ergebnis.neuere);
        fenster::hintergrund(m_ui.Picture7, farben::gruen);
    }
    if (ergebnis.ende == versionslesen::Ergebnis::Ende::KeinUpdate) {
        m_ui.Label23->setText(QStringLiteral("Es ist kein Update verfügbar!"));
        m_banner.hochfahren();
    }
}

void Form1::Label23_Click()
{
    emit updateFensterGewuenscht();
}
