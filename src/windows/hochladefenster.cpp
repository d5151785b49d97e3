/*
 * Lets the user send the script to a server, or fetch one from it, and shows the run's steps as a
 * log. A click goes through verbindungPruefen, which checks and saves the form, then to starten,
 * which hands an order to the platform and listens to the Vorgang it gets back. The messages end
 * up in m_letzte, a fetched script in m_geholt, and beendet judges both once the run is over. If
 * the server is still unknown, beendet asks the user, stores the fingerprint and calls starten
 * again with the same target. m_vorgang is non-null exactly while a run is under way and bars a
 * second one.
 */
#include "windows/hochladefenster.h"

#include "generator/ausskript.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "kern/sicherspeichern.h"
#include "kern/vertrauen.h"
#include "windows/fenster.h"
#include "windows/plattform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

namespace
{

QString titel()
{
    return QStringLiteral("Auf den Server hochladen");
}

static_assert(hochladen::hoechstGeholt == skriptHoechstgroesse,
              "a fetch takes every script the reader takes");

// Indexed by the position in the verbindung picker, so the order must match its addItems call. The
// same index is written to the settings file: reordering would give saved files another meaning,
// and a fourth kind also needs the bound in einstellungenLaden raised.
constexpr Ziel::Art arten[] = {Ziel::Art::Ftp, Ziel::Art::Ftps, Ziel::Art::Sftp};

// The user's own settings file, shared with the cli; never the password.
QString hochladeeinstellungen()
{
    return einstellungsdatei(QStringLiteral("hochladen.conf"));
}

} // namespace

Hochladefenster::Hochladefenster(Plattform &plattform, const QString &skript)
    : m_plattform(plattform), m_skript(skript)
{
    setWindowTitle(titel());
    setWindowFlag(Qt::Tool);

    verbindung = fenster::benannt(QStringLiteral("verbindung"), new QComboBox(this));
    verbindung->addItems({QStringLiteral("FTP"), QStringLiteral("FTP mit TLS (FTPS, explizit)"),
                          QStringLiteral("SFTP")});
    server = fenster::benannt(QStringLiteral("server"), new QLineEdit(this));
    port = fenster::benannt(QStringLiteral("port"), new QSpinBox(this));
    port->setRange(1, 65535);
    port->setValue(Ziel::standardport(Ziel::Art::Ftp));
    benutzer = fenster::benannt(QStringLiteral("benutzer"), new QLineEdit(this));
    passwort = fenster::benannt(QStringLiteral("passwort"), new QLineEdit(this));
    passwort->setEchoMode(QLineEdit::Password);
    spielordner = fenster::benannt(QStringLiteral("spielordner"),
                                   new QLineEdit(Ziel::standardSpielordner(), this));
    spielordner->setToolTip(QStringLiteral("relativ zum Ordner, in dem die Anmeldung beginnt"));
    autoexec = fenster::benannt(
        QStringLiteral("autoexec"),
        new QCheckBox(QStringLiteral("es_load knuexeln in cfg/autoexec.cfg eintragen"), this));
    autoexec->setChecked(true);
    schluesselbund =
        fenster::benannt(QStringLiteral("schluesselbund"),
                         new QCheckBox(QStringLiteral("Passwort im Schlüsselbund merken"), this));
    schluesselbundHinweis =
        fenster::benannt(QStringLiteral("schluesselbundHinweis"), new QLabel(this));
    schluesselbundHinweis->setWordWrap(true);
    schritte = fenster::benannt(QStringLiteral("schritte"), new QPlainTextEdit(this));
    schritte->setReadOnly(true);
    schritte->setMinimumHeight(140);
    hochladen = fenster::benannt(QStringLiteral("hochladen"),
                                 new QPushButton(QStringLiteral("Hochladen"), this));
    hochladen->setDefault(true);
    vomServerHolen = fenster::benannt(QStringLiteral("vomServerHolen"),
                                      new QPushButton(QStringLiteral("Vom Server holen"), this));
    abbrechen = fenster::benannt(QStringLiteral("abbrechen"),
                                 new QPushButton(QStringLiteral("Abbrechen"), this));
    abbrechen->setEnabled(false);
    schliessen = fenster::benannt(QStringLiteral("schliessen"),
                                  new QPushButton(QStringLiteral("Schließen"), this));

    auto *formular = new QFormLayout;
    formular->addRow(QStringLiteral("Verbindung:"), verbindung);
    formular->addRow(QStringLiteral("Server:"), server);
    formular->addRow(QStringLiteral("Port:"), port);
    formular->addRow(QStringLiteral("Benutzer:"), benutzer);
    formular->addRow(QStringLiteral("Passwort:"), passwort);
    formular->addRow(QStringLiteral("Spielordner:"), spielordner);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(vomServerHolen);
    knoepfe->addStretch();
    knoepfe->addWidget(hochladen);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(schliessen);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(formular);
    spalte->addWidget(autoexec);
    spalte->addWidget(schluesselbund);
    spalte->addWidget(schluesselbundHinweis);
    spalte->addWidget(schritte, 1);
    spalte->addLayout(knoepfe);
    resize(480, 460);

    // An empty reason means the key ring can be used; otherwise the box is disabled and the reason
    // stands below it.
    const QString grund = m_plattform.schluesselbundFehlt();
    schluesselbund->setEnabled(grund.isEmpty());
    schluesselbundHinweis->setText(grund);
    schluesselbundHinweis->setVisible(!grund.isEmpty());

    connect(verbindung, &QComboBox::currentIndexChanged, this, &Hochladefenster::artGewechselt);
    connect(hochladen, &QPushButton::clicked, this, &Hochladefenster::hochladenKlick);
    connect(vomServerHolen, &QPushButton::clicked, this, &Hochladefenster::holenKlick);
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        if (m_vorgang)
            m_vorgang->abbrechen();
    });
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because loading relies on the steps above: the kind's change signal must already
    // reach artGewechselt, and the key-ring box must already be enabled or disabled.
    einstellungenLaden();
}

Hochladefenster::~Hochladefenster()
{
    // Deleted here, while the window's own members still exist. Left to Qt's clean-up of children,
    // it would go only after they are gone. Without a run the pointer is null and this does
    // nothing.
    delete m_vorgang;
}

void Hochladefenster::artGewechselt(int index)
{
    // A port the user typed stays; the default one follows the kind.
    if (port->value() == Ziel::standardport(arten[m_alteArt]))
        port->setValue(Ziel::standardport(arten[index]));
    // The signal brings only the new index, so the old one is kept for the next comparison.
    m_alteArt = index;
}

// Reads the form afresh on each call. The user name is taken exactly as typed, while host and
// folder lose surrounding blanks.
Ziel Hochladefenster::ziel() const
{
    Ziel z;
    // A picker without a selection reports -1, which counts as the first kind here.
    z.art = arten[std::max(0, verbindung->currentIndex())];
    z.host = server->text().trimmed();
    z.port = port->value();
    z.benutzer = benutzer->text();
    z.spielordner = spielordner->text().trimmed();
    // Strips all trailing slashes: "a/b//" becomes "a/b", and "/" becomes empty.
    while (z.spielordner.endsWith(QLatin1Char('/')))
        z.spielordner.chop(1);
    return z;
}

// Key of the password in the key ring, for instance "u@h:21" for user u on host h. The connection
// kind is not part of it, so two kinds on the same port share an entry.
QString Hochladefenster::schluessel() const
{
    const Ziel z = ziel();
    return QStringLiteral("%1@%2:%3").arg(z.benutzer, z.host).arg(z.port);
}

void Hochladefenster::zeile(const QString &text)
{
    schritte->appendPlainText(text);
}

// Gate for both buttons: fills z and returns true only if a run may start. The log is cleared
// after the check for a running Vorgang, so that a running one keeps its lines.
bool Hochladefenster::verbindungPruefen(Ziel &z)
{
    if (m_vorgang)
        return false;
    schritte->clear();
    z = ziel();
    if (const QString grund = z.fehler(); !grund.isEmpty()) {
        zeile(grund);
        return false;
    }
    if (z.art == Ziel::Art::Ftp &&
        m_plattform.meldung(this, Plattform::Symbol::Frage, titel(),
                            hochladen::klartextWarnung() + QStringLiteral("\n\nTrotzdem senden?"),
                            Plattform::Knoepfe::JaNein) != Plattform::Antwort::Ja)
        return false;
    // Saved only after the target is valid and a plain FTP connection was agreed to, so a refused
    // form leaves the file as it was.
    einstellungenSpeichern();
    return true;
}

void Hochladefenster::hochladenKlick()
{
    Ziel z;
    if (!verbindungPruefen(z))
        return;
    m_holen = false;
    starten(z, Vertrauen().vertraut(z.host, z.port));
}

void Hochladefenster::holenKlick()
{
    Ziel z;
    if (!verbindungPruefen(z))
        return;
    m_holen = true;
    starten(z, Vertrauen().vertraut(z.host, z.port));
}

// Starts one run, as upload or fetch depending on m_holen, which the caller must have set. It
// serves the first attempt and the repeat after a trust question; vertraut is the accepted
// fingerprint, if there is one.
void Hochladefenster::starten(const Ziel &z, const std::optional<QString> &vertraut)
{
    hochladen::Auftrag auftrag;
    auftrag.holen = m_holen;
    if (!m_holen) {
        const std::optional<QByteArray> bytes = skriptdatei(m_skript);
        // A script that cannot be turned into bytes ends here, before m_vorgang and the buttons
        // change, so the window stays ready for another try.
        if (!bytes) {
            zeile(sicher::nichtDarstellbar());
            return;
        }
        auftrag.skript = *bytes;
        auftrag.autoexec = autoexec->isChecked();
    } else {
        auftrag.autoexec = false;
    }
    auftrag.ziel = z;
    auftrag.passwort = passwort->text();
    auftrag.vertraut = vertraut;
    // Keeps the target of this run for the trust question, whatever the fields say by then. On a
    // repeat z refers to m_ziel itself, so m_ziel must not be cleared before z has been read.
    m_ziel = z;
    // Drops the results of the run before, so that beendet cannot judge this one by an old message
    // or script.
    m_letzte.reset();
    m_geholt.reset();
    m_vorgang = m_plattform.hochladen(auftrag);
    m_vorgang->setParent(this);
    // The signals are connected only after the platform has returned the object; anything emitted
    // earlier would be missed.
    connect(m_vorgang, &hochladen::Vorgang::gemeldet, this, &Hochladefenster::gemeldet);
    connect(m_vorgang, &hochladen::Vorgang::geholt, this,
            [this](const QByteArray &skript) { m_geholt = skript; });
    connect(m_vorgang, &hochladen::Vorgang::beendet, this, &Hochladefenster::beendet);
    hochladen->setEnabled(false);
    vomServerHolen->setEnabled(false);
    abbrechen->setEnabled(true);
}

void Hochladefenster::gemeldet(const hochladen::Meldung &meldung)
{
    m_letzte = meldung;
    zeile(meldung.anzeige());
}

void Hochladefenster::beendet(int status)
{
    // This slot runs inside a signal of that object, so it may be deleted only later. The pointer
    // is cleared at once, which lets starten and closeEvent see that no run is left.
    if (m_vorgang)
        m_vorgang->deleteLater();
    m_vorgang = nullptr;
    hochladen->setEnabled(true);
    vomServerHolen->setEnabled(true);
    abbrechen->setEnabled(false);
    // The password is stored only once a run has succeeded with it. With the box unticked a null
    // string goes out in its place. A failure here is just logged and the rest goes on.
    if (status == hochladen::Fertig && schluesselbund->isEnabled()) {
        if (!m_plattform.passwortMerken(schluessel(),
                                        schluesselbund->isChecked() ? passwort->text() : QString()))
            zeile(QStringLiteral("Das Passwort ließ sich nicht im Schlüsselbund ablegen."));
    }
    if (status == hochladen::Fertig && m_holen) {
        // A fetch that reports success without having delivered a script is treated as a crashed
        // helper.
        if (!m_geholt) {
            zeile(hochladen::helferAbgestuerzt());
            return;
        }
        // Last: loading the settings may close this window.
        const QByteArray skript = *std::exchange(m_geholt, std::nullopt);
        // The bytes sit in a local and m_geholt is already empty, so nothing of this window is
        // touched after the signal.
        emit skriptGeholt(skript);
        return;
    }
    if (status != hochladen::NichtVertraut || !m_letzte)
        return;
    // A changed fingerprint is only reported. Unlike an unknown one, it cannot be accepted from
    // here.
    if (m_letzte->art == hochladen::Meldung::Art::Geaendert) {
        m_plattform.meldung(this, Plattform::Symbol::Fehler, titel(), m_letzte->anzeige(),
                            Plattform::Knoepfe::Ok);
        return;
    }
    if (m_letzte->art != hochladen::Meldung::Art::Unbekannt)
        return;
    // Copied because starten resets m_letzte.
    const QString fp = m_letzte->fingerabdruck;
    if (m_plattform.meldung(this, Plattform::Symbol::Frage, titel(),
                            m_letzte->anzeige() + QStringLiteral("\n\n") + Vertrauen::frage(),
                            Plattform::Knoepfe::JaNein) != Plattform::Antwort::Ja)
        return;
    Vertrauen vertrauen;
    // If the fingerprint cannot be stored, no repeat is started.
    if (!vertrauen.merken(m_ziel.host, m_ziel.port, fp)) {
        zeile(vertrauen.fehler());
        return;
    }
    schritte->clear();
    // m_holen still holds the direction of the click, so the repeat does the same job.
    starten(m_ziel, fp);
}

void Hochladefenster::einstellungenLaden()
{
    QSettings s(hochladeeinstellungen(), QSettings::IniFormat);
    const int art = s.value(QStringLiteral("verbindung"), 0).toInt();
    // Anything but 0 to 2 falls back to the first kind; text that is no number reads as 0. Setting
    // the kind before the port lets artGewechselt run first, so the port it leaves is the default
    // for a file without one.
    verbindung->setCurrentIndex(art >= 0 && art < 3 ? art : 0);
    server->setText(s.value(QStringLiteral("server")).toString());
    // The spin box clamps to its range: a stored 70000 becomes 65535.
    port->setValue(s.value(QStringLiteral("port"), port->value()).toInt());
    benutzer->setText(s.value(QStringLiteral("benutzer")).toString());
    spielordner->setText(
        s.value(QStringLiteral("spielordner"), Ziel::standardSpielordner()).toString());
    autoexec->setChecked(s.value(QStringLiteral("autoexec"), true).toBool());
    schluesselbund->setChecked(schluesselbund->isEnabled() &&
                               s.value(QStringLiteral("schluesselbund"), false).toBool());
    // Needs server, port and user to be filled in already, since schluessel() reads them from the
    // fields.
    if (schluesselbund->isChecked() && !server->text().isEmpty()) {
        if (const std::optional<QString> gemerkt = m_plattform.passwortLesen(schluessel()))
            passwort->setText(*gemerkt);
    }
}

void Hochladefenster::einstellungenSpeichern() const
{
    QSettings s(hochladeeinstellungen(), QSettings::IniFormat);
    s.setValue(QStringLiteral("verbindung"), verbindung->currentIndex());
    s.setValue(QStringLiteral("server"), server->text().trimmed());
    s.setValue(QStringLiteral("port"), port->value());
    s.setValue(QStringLiteral("benutzer"), benutzer->text());
    // Trailing slashes stay in the file; ziel() removes them on each use.
    s.setValue(QStringLiteral("spielordner"), spielordner->text().trimmed());
    s.setValue(QStringLiteral("autoexec"), autoexec->isChecked());
    s.setValue(QStringLiteral("schluesselbund"), schluesselbund->isChecked());
}

void Hochladefenster::closeEvent(QCloseEvent *event)
{
    // A running upload is stopped first; the helper leaves the old files whole.
    if (m_vorgang) {
        m_vorgang->abbrechen();
        event->ignore();
        // Queued, so that close() runs from the event loop after beendet has returned and cleared
        // m_vorgang; the second closeEvent is then accepted. If beendet has started a repeat
        // meanwhile, that run is stopped in the same way.
        connect(m_vorgang, &hochladen::Vorgang::beendet, this, &QWidget::close,
                Qt::QueuedConnection);
        return;
    }
    event->accept();
}
