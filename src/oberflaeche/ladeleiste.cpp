#include "oberflaeche/ladeleiste.h"

#include "kern/fernkonsole.h"
#include "kern/serverliste.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/plattform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

Ladeleiste::Ladeleiste(Plattform &plattform, std::function<QString()> host,
                       std::function<bool()> merken, QWidget *parent)
    : QWidget(parent), m_plattform(plattform), m_host(std::move(host)), m_merken(std::move(merken))
{
    auto *rahmen = new QGroupBox(QStringLiteral("Fernkonsole (RCON)"), this);
    rconPort = fenster::benannt(QStringLiteral("rconPort"), new QSpinBox(rahmen));
    rconPort->setRange(1, 65535);
    rconPort->setValue(Ladeauftrag().port);
    rconPasswort = fenster::benannt(QStringLiteral("rconPasswort"), new QLineEdit(rahmen));
    rconPasswort->setEchoMode(QLineEdit::Password);
    rconPasswort->setToolTip(Fernkonsole::klartextWarnung());
    danachLaden =
        fenster::benannt(QStringLiteral("danachLaden"),
                         new QCheckBox(QStringLiteral("Danach auf dem Server laden"), rahmen));
    aufDemServerLaden =
        fenster::benannt(QStringLiteral("aufDemServerLaden"),
                         new QPushButton(QStringLiteral("Auf dem Server laden"), rahmen));
    aufDemServerLaden->setAutoDefault(false);
    m_schluesselbundDa = m_plattform.schluesselbund.fehlt().isEmpty();

    // Two rows, so that the dialog grows by little.
    auto *raster = new QGridLayout(rahmen);
    auto *portBeschriftung = new QLabel(QStringLiteral("RCON-Port:"), rahmen);
    portBeschriftung->setBuddy(rconPort);
    auto *passwortBeschriftung = new QLabel(QStringLiteral("RCON-Passwort:"), rahmen);
    passwortBeschriftung->setBuddy(rconPasswort);
    raster->addWidget(portBeschriftung, 0, 0);
    raster->addWidget(rconPort, 0, 1);
    raster->addWidget(passwortBeschriftung, 0, 2);
    raster->addWidget(rconPasswort, 0, 3);
    raster->addWidget(danachLaden, 1, 0, 1, 3);
    raster->addWidget(aufDemServerLaden, 1, 3, Qt::AlignRight);
    raster->setColumnStretch(3, 1);
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rahmen);

    connect(aufDemServerLaden, &QPushButton::clicked, this, [this] {
        emit neu();
        if (!m_uebernahme || !m_uebernahme())
            starten(false, true);
    });
}

Ladeleiste::~Ladeleiste()
{
    delete m_vorgang;
}

int Ladeleiste::rconport() const
{
    return rconPort->value();
}

void Ladeleiste::setRconport(int port)
{
    rconPort->setValue(port);
}

void Ladeleiste::abbrechen()
{
    if (m_vorgang)
        m_vorgang->abbrechen();
}

void Ladeleiste::nachAuftrag(hochladen::Aufgabe aufgabe, int status)
{
    if (aufgabe == hochladen::Aufgabe::Hochladen && status == hochladen::Fertig &&
        danachLaden->isChecked())
        starten(false, true);
    else if (aufgabe == hochladen::Aufgabe::Pruefen && status != hochladen::NichtVertraut &&
             !rconPasswort->text().isEmpty())
        starten(true, status == hochladen::Fertig);
}

QString Ladeleiste::schluessel() const
{
    return serverliste::rconSchluessel(m_host(), rconPort->value());
}

bool Ladeleiste::danach() const
{
    return danachLaden->isChecked();
}

QString Ladeleiste::passwort() const
{
    return rconPasswort->text();
}

void Ladeleiste::starten(bool nurPruefen, bool ergebnisZeigen)
{
    if (m_vorgang)
        return;
    m_ergebnisZeigen = ergebnisZeigen;
    const auto fehler = [this](const QString &text) {
        emit zeile(text);
        if (m_ergebnisZeigen)
            emit ergebnis(false, text);
    };
    Ladeauftrag auftrag;
    auftrag.host = m_host();
    auftrag.port = rconPort->value();
    auftrag.passwort = rconPasswort->text();
    auftrag.nurPruefen = nurPruefen;
    if (auftrag.host.isEmpty())
        return fehler(QStringLiteral("Der Server fehlt: die Fernkonsole ist die des Servers "
                                     "oben."));
    if (auftrag.passwort.isEmpty())
        return fehler(QStringLiteral("Das RCON-Passwort fehlt (rcon_password in der server.cfg "
                                     "des Servers)."));
    if (const Ergebnis<void> gut = hochladen::passwortPruefen(auftrag.passwort); !gut)
        return fehler(gut.fehler());
    m_schluessel = schluessel();
    m_letzte.reset();
    emit zeile(QStringLiteral("Fernkonsole (RCON) von %1:%2:").arg(auftrag.host).arg(auftrag.port));
    emit zeile(Fernkonsole::klartextWarnung());
    m_vorgang = m_plattform.helfer.laden(auftrag);
    m_vorgang->setParent(this);
    connect(m_vorgang, &hochladen::Vorgang::gemeldet, this, [this](const hochladen::Meldung &m) {
        m_letzte = m;
        emit zeile(m.anzeige());
    });
    connect(m_vorgang, &hochladen::Vorgang::beendet, this, &Ladeleiste::fertig);
    emit gesperrt(true);
}

void Ladeleiste::fertig(int status)
{
    if (m_vorgang)
        m_vorgang->deleteLater();
    m_vorgang = nullptr;
    emit gesperrt(false);
    const bool gut = status == hochladen::Fertig;
    const bool letzte = m_letzte && m_letzte->art != hochladen::Meldung::Art::Schritt;
    if (!letzte)
        emit zeile(hochladen::helferAbgestuerzt());
    if (m_ergebnisZeigen)
        emit ergebnis(gut, letzte ? m_letzte->text : hochladen::helferAbgestuerzt());
    if (gut && m_schluesselbundDa) {
        if (!m_plattform.schluesselbund.merken(m_schluessel,
                                               m_merken() ? rconPasswort->text() : QString()))
            emit zeile(schluesselbund::rconPasswortNichtAbgelegt());
    } else if (letzte && m_letzte->text == Fernkonsole::abgewiesenText()) {
        // Whoever clicks again types it anew: the same wrong one never goes out twice unasked.
        rconPasswort->clear();
        if (m_schluesselbundDa)
            m_plattform.schluesselbund.merken(m_schluessel, QString());
    }
    emit beendet();
}

void Ladeleiste::einstellungenLaden(const QSettings &s)
{
    rconPort->setValue(s.value(QStringLiteral("rconport"), rconPort->value()).toInt());
    danachLaden->setChecked(s.value(QStringLiteral("danachladen"), false).toBool());
    if (m_schluesselbundDa && m_merken() && !m_host().isEmpty()) {
        if (const std::optional<QString> gemerkt = m_plattform.schluesselbund.lesen(schluessel()))
            rconPasswort->setText(*gemerkt);
    }
}

void Ladeleiste::einstellungenSpeichern(QSettings &s) const
{
    s.setValue(QStringLiteral("rconport"), rconPort->value());
    s.setValue(QStringLiteral("danachladen"), danachLaden->isChecked());
}
