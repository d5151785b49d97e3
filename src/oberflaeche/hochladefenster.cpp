/*
 * Sends the script to a game server, fetches one from it, or tests the connection. For a single
 * server, auftragKlick() checks the input and looks up the known fingerprint, starten() launches
 * the helper job, gemeldet() keeps its latest report, and beendet() judges that report together
 * with the exit status, restarting the job if the user trusts a new fingerprint. With saved
 * servers ticked, Serverauswahl runs the uploads instead, and Ladeleiste handles loading through
 * the remote console. sperren() locks the inputs during a run, and a set m_vorgang marks a running
 * single job.
 */
#include "oberflaeche/hochladefenster.h"

#include "generator/ausskript.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "kern/vertrauen.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/ladeleiste.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/serverauswahl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

namespace
{

QString titel()
{
    return QStringLiteral("Auf den Server hochladen");
}

// The build stops when the two limits drift apart, so changing one means changing the other.
static_assert(hochladen::hoechstGeholt == skriptHoechstgroesse,
              "a fetch takes every script the reader takes");

// The order must match the entries of the box "verbindung": index 0 is FTP, 1 FTPS, 2 SFTP. That
// index is also what the settings file stores, so a new order would change the meaning of saved
// files.
constexpr Ziel::Art arten[] = {Ziel::Art::Ftp, Ziel::Art::Ftps, Ziel::Art::Sftp};

// The user's own settings file, shared with the cli; never the password.
QString hochladeeinstellungen()
{
    return einstellungsdatei(QStringLiteral("hochladen.conf"));
}

} // namespace

// Widgets come first, then layout, keychain check and connections. The stored settings are loaded
// last, because loading relies on artGewechselt() being connected and on the keychain's state
// being known.
Hochladefenster::Hochladefenster(Plattform &plattform, const QString &skript)
    : m_plattform(plattform), m_skript(skript)
{
    setWindowTitle(titel());
    setWindowFlag(Qt::Tool);
    // Escape closes the window, as its close button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    verbindung = fenster::benannt(QStringLiteral("verbindung"), new QComboBox(this));
    verbindung->addItems({QStringLiteral("FTP"), QStringLiteral("FTP mit TLS (FTPS, explizit)"),
                          QStringLiteral("SFTP")});
    server = fenster::benannt(QStringLiteral("server"), new QLineEdit(this));
    port = fenster::benannt(QStringLiteral("port"), new QSpinBox(this));
    port->setRange(1, 65535);
    // Fits the box's first entry, FTP, so that artGewechselt() recognises the port as a default
    // and not as one the user typed.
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
    // Four lines at the least, and no more asked for: with a wrapped line in the dialog its
    // content is as high as the rows' wishes, and the log's own would push the buttons out of
    // sight on a screen 800 pixels high. It takes the room that is left.
    schritte->setMinimumHeight(schritte->fontMetrics().lineSpacing() * 4 +
                               2 * schritte->frameWidth() + 8);
    schritte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    fortschritt = fenster::benannt(QStringLiteral("fortschritt"), new QProgressBar(this));
    fortschritt->setFormat(QStringLiteral("%v von %m Bytes"));
    // Not 0 to 0, which a QProgressBar shows as a busy animation.
    fortschritt->setRange(0, 1);
    fortschritt->setValue(0);
    fortschritt->setVisible(false);
    ergebnis = fenster::benannt(QStringLiteral("ergebnis"), new QLabel(this));
    ergebnis->setWordWrap(true);
    ergebnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ergebnis->setVisible(false);
    schluesselwarnung =
        fenster::benannt(QStringLiteral("schluesselwarnung"), new QPlainTextEdit(this));
    schluesselwarnung->setReadOnly(true);
    schluesselwarnung->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    schluesselwarnung->setLineWrapMode(QPlainTextEdit::NoWrap);
    schluesselwarnung->setVisible(false);
    neuVertrauen = fenster::benannt(
        QStringLiteral("neuVertrauen"),
        new QPushButton(QStringLiteral("Dem neuen Fingerabdruck vertrauen…"), this));
    neuVertrauen->setAutoDefault(false);
    neuVertrauen->setVisible(false);
    hochladen = fenster::benannt(QStringLiteral("hochladen"),
                                 new QPushButton(QStringLiteral("Hochladen"), this));
    hochladen->setDefault(true);
    vomServerHolen = fenster::benannt(QStringLiteral("vomServerHolen"),
                                      new QPushButton(QStringLiteral("Vom Server holen"), this));
    verbindungTesten = fenster::benannt(QStringLiteral("verbindungTesten"),
                                        new QPushButton(QStringLiteral("Verbindung testen"), this));
    abbrechen = fenster::benannt(QStringLiteral("abbrechen"),
                                 new QPushButton(QStringLiteral("Abbrechen"), this));
    abbrechen->setEnabled(false);
    schliessen = fenster::benannt(QStringLiteral("schliessen"),
                                  new QPushButton(QStringLiteral("Schließen"), this));
    // Host and keychain tick are passed as callbacks, so the bar gets what the fields hold when it
    // asks, not a copy from now.
    ladeleiste = fenster::benannt(QStringLiteral("ladeleiste"),
                                  new Ladeleiste(
                                      plattform, [this] { return ziel().host; },
                                      [this] { return schluesselbund->isChecked(); }, this));

    // The two password callbacks give an empty text unless the keychain is there and its box is
    // ticked, so without that tick no password passes through them.
    serverauswahl = new Serverauswahl(
        m_plattform, hochladeeinstellungen(), [this] { return ziel(); },
        [this] { return ladeleiste->rconport(); },
        [this] {
            return m_schluesselbundDa && schluesselbund->isChecked() ? passwort->text() : QString();
        },
        [this] {
            return m_schluesselbundDa && schluesselbund->isChecked() ? ladeleiste->passwort()
                                                                     : QString();
        },
        this);

    auto *formular = new QFormLayout;
    formular->addRow(QStringLiteral("Verbindung:"), verbindung);
    formular->addRow(QStringLiteral("Server:"), server);
    formular->addRow(QStringLiteral("Port:"), port);
    formular->addRow(QStringLiteral("Benutzer:"), benutzer);
    formular->addRow(QStringLiteral("Passwort:"), passwort);
    formular->addRow(QStringLiteral("Spielordner:"), spielordner);
    // Two rows, so that beside the preview on a screen 1280 pixels wide every button is in sight.
    auto *pruefknoepfe = new QHBoxLayout;
    pruefknoepfe->addWidget(vomServerHolen);
    pruefknoepfe->addWidget(verbindungTesten);
    pruefknoepfe->addStretch();
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(hochladen);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(schliessen);
    // On a small screen the window may be narrower or lower than its content, which then scrolls;
    // how small the content gets, its layout alone says.
    auto *spalte = new QVBoxLayout(fenster::rollbarerInhalt(this, QSize(0, 0)));
    spalte->addLayout(formular);
    spalte->addWidget(autoexec);
    spalte->addWidget(schluesselbund);
    spalte->addWidget(schluesselbundHinweis);
    spalte->addWidget(serverauswahl);
    spalte->addWidget(ladeleiste);
    // The only entry with a stretch factor: the log takes the height that is left over.
    spalte->addWidget(schritte, 1);
    spalte->addWidget(fortschritt);
    spalte->addWidget(ergebnis);
    spalte->addWidget(schluesselwarnung);
    spalte->addWidget(neuVertrauen, 0, Qt::AlignLeft);
    spalte->addLayout(pruefknoepfe);
    spalte->addLayout(knoepfe);
    // Room for the saved servers and the remote console; inside a 1280×800 screen.
    resize(560, 720);

    // An empty reason means the keychain can be used. Otherwise the box is disabled and the reason
    // stands below it.
    const QString grund = m_plattform.schluesselbund.fehlt();
    // Kept apart from the box's enabled state, which sperren() changes during a run; it must not
    // switch the box on afterwards where there is no keychain.
    m_schluesselbundDa = grund.isEmpty();
    schluesselbund->setEnabled(m_schluesselbundDa);
    schluesselbundHinweis->setText(grund);
    schluesselbundHinweis->setVisible(!grund.isEmpty());

    connect(verbindung, &QComboBox::currentIndexChanged, this, &Hochladefenster::artGewechselt);
    connect(hochladen, &QPushButton::clicked, this, &Hochladefenster::hochladenKlick);
    connect(vomServerHolen, &QPushButton::clicked, this,
            [this] { auftragKlick(hochladen::Aufgabe::Holen); });
    connect(verbindungTesten, &QPushButton::clicked, this,
            [this] { auftragKlick(hochladen::Aufgabe::Pruefen); });
    connect(neuVertrauen, &QPushButton::clicked, this, &Hochladefenster::neuVertrauenKlick);
    connect(server, &QLineEdit::editingFinished, this, &Hochladefenster::serverAufteilen);
    // Told at once; the helper stops at its next step and says what lies on the server.
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        // A run over saved servers is stopped on its own and ends the handler; below, the single
        // job and the load bar are told together, since either may be the one running.
        if (serverauswahl->laeuft()) {
            abbrechen->setEnabled(false);
            serverauswahl->abbrechen();
            return;
        }
        if (!m_vorgang && !ladeleiste->laeuft())
            return;
        // Keeps a second click from asking again; sperren(true) switches the button back on for
        // the next run.
        abbrechen->setEnabled(false);
        zeile(QStringLiteral("Wird abgebrochen …"));
        if (m_vorgang)
            m_vorgang->abbrechen();
        ladeleiste->abbrechen();
    });
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(serverauswahl, &Serverauswahl::uebernehmen, this, [this](const Server &s) {
        // Set before the port, because the change of kind runs artGewechselt(), which may put in
        // the default port. A saved port of 2222 written afterwards stands.
        verbindung->setCurrentIndex(
            int(std::find(std::begin(arten), std::end(arten), s.ziel.art) - std::begin(arten)));
        server->setText(s.ziel.host);
        port->setValue(s.ziel.port);
        benutzer->setText(s.ziel.benutzer);
        spielordner->setText(s.ziel.spielordner);
        ladeleiste->setRconport(s.rconPort);
        if (m_schluesselbundDa) {
            if (const std::optional<QString> gemerkt =
                    m_plattform.schluesselbund.lesen(s.schluessel()))
                passwort->setText(*gemerkt);
        }
    });
    connect(serverauswahl, &Serverauswahl::zeile, this, &Hochladefenster::zeile);
    connect(serverauswahl, &Serverauswahl::fertig, this, [this](bool gut, const QString &text) {
        sperren(false);
        ergebnisZeigen(gut, text);
    });
    // Splits "host:port" first, so that the settings saved at the end hold host and port apart.
    connect(ladeleiste, &Ladeleiste::neu, this, [this] {
        serverAufteilen();
        schritte->clear();
        ergebnis->setVisible(false);
        einstellungenSpeichern();
    });
    // With saved servers ticked, the load goes to each of them, as "Hochladen" does.
    ladeleiste->setUebernahme([this] {
        // False leaves the load to the bar itself; true says that Serverauswahl has taken it over.
        // It declines without ticked servers and while another run is going on.
        if (serverauswahl->gewaehlt().isEmpty() || serverauswahl->laeuft() || m_vorgang)
            return false;
        sperren(true);
        serverauswahl->laden(ladeleiste->passwort());
        return true;
    });
    connect(ladeleiste, &Ladeleiste::zeile, this, &Hochladefenster::zeile);
    connect(ladeleiste, &Ladeleiste::ergebnis, this, &Hochladefenster::ergebnisZeigen);
    connect(ladeleiste, &Ladeleiste::gesperrt, this, &Hochladefenster::sperren);
    einstellungenLaden();
}

// The job is also a child of the window, but Qt deletes children in the base class's destructor,
// when this class's members are gone. Deleting it here ends it while they still exist, and also
// takes it off the list of children. Null is fine.
Hochladefenster::~Hochladefenster()
{
    delete m_vorgang;
}

// The signal brings just the new index, so m_alteArt remembers the one before. If the port equals
// the old kind's default it changes to the new kind's default; a typed 2121 matches no default and
// stays.
void Hochladefenster::artGewechselt(int index)
{
    // A port the user typed stays; the default one follows the kind.
    if (port->value() == Ziel::standardport(arten[m_alteArt]))
        port->setValue(Ziel::standardport(arten[index]));
    m_alteArt = index;
}

// "host:port" typed into the server field goes into both fields.
void Hochladefenster::serverAufteilen()
{
    // "host:2121" becomes "host" in the one field and 2121 in the other. With a port outside 1 to
    // 65535, as in "host:70000", both fields keep what they hold.
    if (const auto teile = Ziel::hostUndPort(server->text());
        teile && teile->second >= 1 && teile->second <= 65535) {
        server->setText(teile->first);
        port->setValue(teile->second);
    }
}

// Reads the fields without changing them. It splits "host:port" itself, as callbacks may ask
// before serverAufteilen() has run; a port in the server field then beats the port field.
Ziel Hochladefenster::ziel() const
{
    Ziel z;
    // The index is -1 when nothing is selected; that counts as FTP here instead of reading before
    // the array.
    z.art = arten[std::max(0, verbindung->currentIndex())];
    z.host = server->text().trimmed();
    z.port = port->value();
    if (const auto teile = Ziel::hostUndPort(z.host)) {
        z.host = teile->first;
        z.port = teile->second;
    }
    z.benutzer = benutzer->text();
    z.spielordner = spielordner->text().trimmed();
    // Takes off every slash at the end: "spiel//" becomes "spiel".
    while (z.spielordner.endsWith(QLatin1Char('/')))
        z.spielordner.chop(1);
    return z;
}

// The name under which the keychain holds the password, such as "ich@host:2121".
// einstellungenLaden() looks up by it and beendet() stores by it, so with a new format passwords
// stored earlier would no longer be found.
QString Hochladefenster::schluessel() const
{
    const Ziel z = ziel();
    return QStringLiteral("%1@%2:%3").arg(z.benutzer, z.host).arg(z.port);
}

void Hochladefenster::zeile(const QString &text)
{
    schritte->appendPlainText(text);
}

// Locks the inputs at the start of a run and frees them at its end. "Abbrechen" works the other
// way round, and "Schließen" is left alone, because closeEvent() deals with a close during a run.
void Hochladefenster::sperren(bool laeuft)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             verbindung, server, port, benutzer, passwort, spielordner, autoexec, hochladen,
             vomServerHolen, verbindungTesten, ladeleiste})
        w->setEnabled(!laeuft);
    // Outside the loop, since unlocking must not enable the box where the keychain is missing.
    schluesselbund->setEnabled(!laeuft && m_schluesselbundDa);
    serverauswahl->sperren(laeuft);
    abbrechen->setEnabled(laeuft);
}

void Hochladefenster::ergebnisZeigen(bool gut, const QString &text)
{
    QPalette farben = ergebnis->palette();
    farben.setColor(QPalette::WindowText,
                    gut ? QColor(0x00, 0x6b, 0x1f) : QColor(0xb0, 0x00, 0x20));
    ergebnis->setPalette(farben);
    ergebnis->setProperty("gelungen", gut);
    // The mark tells success from failure without the colour.
    ergebnis->setText((gut ? QStringLiteral("✔ ") : QStringLiteral("✘ ")) + text);
    ergebnis->setVisible(true);
}

// True means that a job may start, and only then is z meant to be used. Everything shown from the
// run before is cleared first, whatever the checks say.
bool Hochladefenster::verbindungPruefen(Ziel &z)
{
    if (m_vorgang)
        return false;
    schritte->clear();
    ergebnis->setVisible(false);
    schluesselwarnung->setVisible(false);
    neuVertrauen->setVisible(false);
    // A changed fingerprint belongs to the attempt that met it; kept, it could be trusted after
    // the fields name another server.
    m_geaendert.reset();
    // Before ziel(), so that the fields, the target checked and the settings saved below agree.
    serverAufteilen();
    z = ziel();
    const Ergebnis<void> gut = z.pruefen();
    if (!gut) {
        zeile(gut.fehler());
        ergebnisZeigen(false, gut.fehler());
        return false;
    }
    // Plain FTP sends the password unencrypted, so each start over it asks; an answer other than
    // Ja ends the attempt before anything is saved or sent.
    if (z.art == Ziel::Art::Ftp &&
        m_plattform.dialoge.meldung(this, Dialoge::Symbol::Frage, titel(),
                                    hochladen::klartextWarnung() +
                                        QStringLiteral("\n\nTrotzdem senden?"),
                                    Dialoge::Knoepfe::JaNein) != Dialoge::Antwort::Ja)
        return false;
    einstellungenSpeichern();
    return true;
}

void Hochladefenster::hochladenKlick()
{
    if (!serverauswahl->gewaehlt().isEmpty())
        mehrereKlick();
    else
        auftragKlick(hochladen::Aufgabe::Hochladen);
}

// Works on the ticked servers, so the target in the form is not checked here. One question covers
// them together: with three ticked, two of them FTP, it is asked once.
void Hochladefenster::mehrereKlick()
{
    if (m_vorgang || serverauswahl->laeuft())
        return;
    schritte->clear();
    ergebnis->setVisible(false);
    schluesselwarnung->setVisible(false);
    neuVertrauen->setVisible(false);
    const QList<Server> gewaehlt = serverauswahl->gewaehlt();
    if (std::any_of(gewaehlt.begin(), gewaehlt.end(),
                    [](const Server &s) { return s.ziel.art == Ziel::Art::Ftp; }) &&
        m_plattform.dialoge.meldung(this, Dialoge::Symbol::Frage, titel(),
                                    hochladen::klartextWarnung() +
                                        QStringLiteral("\n\nTrotzdem senden?"),
                                    Dialoge::Knoepfe::JaNein) != Dialoge::Antwort::Ja)
        return;
    // Before sperren(true), so a script that cannot be turned into bytes leaves the window usable.
    const Ergebnis<QByteArray> bytes = skripttextbytes(m_skript);
    if (!bytes) {
        ergebnisZeigen(false, bytes.fehler());
        return;
    }
    einstellungenSpeichern();
    sperren(true);
    // The console password goes along only if a load is to follow. No value at all stands for "no
    // load", which is different from an empty password.
    serverauswahl->hochladen(*bytes, autoexec->isChecked(), passwort->text(),
                             ladeleiste->danach() ? std::optional(ladeleiste->passwort())
                                                  : std::nullopt);
}

void Hochladefenster::auftragKlick(hochladen::Aufgabe aufgabe)
{
    Ziel z;
    if (!verbindungPruefen(z))
        return;
    // Two outcomes to keep apart: an error ends the attempt, while a success without a value means
    // that no fingerprint is known yet and goes on to starten().
    const Ergebnis<std::optional<QString>> vertraut = Vertrauen().vertraut(z.host, z.port);
    if (!vertraut) {
        zeile(vertraut.fehler());
        ergebnisZeigen(false, vertraut.fehler());
        return;
    }
    // Remembered because starten() may run again for the same task after a fingerprint question.
    m_aufgabe = aufgabe;
    starten(z, *vertraut);
}

// Also called after a fingerprint was accepted, so script and password are read afresh from window
// and fields. The early returns come before m_vorgang is set and the window locked, so there is
// nothing to undo.
void Hochladefenster::starten(const Ziel &z, const std::optional<QString> &vertraut)
{
    hochladen::Auftrag auftrag;
    auftrag.aufgabe = m_aufgabe;
    auftrag.autoexec = false;
    // Fetching and testing carry no script and leave autoexec off, whatever the checkbox says.
    if (m_aufgabe == hochladen::Aufgabe::Hochladen) {
        const Ergebnis<QByteArray> bytes = skripttextbytes(m_skript);
        if (!bytes) {
            zeile(bytes.fehler());
            ergebnisZeigen(false, bytes.fehler());
            return;
        }
        auftrag.skript = *bytes;
        auftrag.autoexec = autoexec->isChecked();
    }
    if (const Ergebnis<void> gut = hochladen::passwortPruefen(passwort->text()); !gut) {
        zeile(gut.fehler());
        ergebnisZeigen(false, gut.fehler());
        return;
    }
    auftrag.ziel = z;
    auftrag.passwort = passwort->text();
    auftrag.vertraut = vertraut;
    // An accepted fingerprint is stored for this target, the one the job really used, and not for
    // what the fields say later.
    m_ziel = z;
    // Without these resets, beendet() could take the last report or the fetched script of an
    // earlier job for this one's.
    m_letzte.reset();
    m_geholt.reset();
    m_vorgang = m_plattform.helfer.hochladen(auftrag);
    m_vorgang->setParent(this);
    connect(m_vorgang, &hochladen::Vorgang::gemeldet, this, &Hochladefenster::gemeldet);
    // The fetched bytes wait in m_geholt until beendet() sees that the job succeeded.
    connect(m_vorgang, &hochladen::Vorgang::geholt, this,
            [this](const QByteArray &skript) { m_geholt = skript; });
    connect(m_vorgang, &hochladen::Vorgang::beendet, this, &Hochladefenster::beendet);
    connect(m_vorgang, &hochladen::Vorgang::fortschritt, this,
            [this](qint64 erledigt, qint64 gesamt) {
                // The bar counts in int, so larger sizes are capped: 3000000000 bytes show as
                // 2147483647.
                fortschritt->setRange(0, int(std::min<qint64>(gesamt, INT_MAX)));
                fortschritt->setValue(int(std::min<qint64>(erledigt, INT_MAX)));
                fortschritt->setVisible(true);
            });
    ergebnis->setVisible(false);
    fortschritt->setVisible(false);
    sperren(true);
}

// Each report overwrites the one before; beendet() decides by the last.
void Hochladefenster::gemeldet(const hochladen::Meldung &meldung)
{
    m_letzte = meldung;
    zeile(meldung.anzeige());
}

// The second, explicit step: only a Ja to the question (its default is Nein) trusts the new one.
void Hochladefenster::neuVertrauenKlick()
{
    if (!m_geaendert || m_vorgang)
        return;
    // A copy, because m_geaendert is reset below before the fingerprint goes to starten().
    const hochladen::Meldung m = *m_geaendert;
    if (m_plattform.dialoge.meldung(this, Dialoge::Symbol::Frage, titel(),
                                    Vertrauen::ersetzenFrage(m.text) + QStringLiteral("\n\n") +
                                        m.fingerabdruck,
                                    Dialoge::Knoepfe::JaNeinVorsicht) != Dialoge::Antwort::Ja)
        return;
    // If storing fails, the warning and its button stay, so the user can try again, and no job
    // starts.
    if (const Ergebnis<void> gemerkt =
            Vertrauen().merken(m_ziel.host, m_ziel.port, m.fingerabdruck);
        !gemerkt) {
        zeile(gemerkt.fehler());
        return;
    }
    m_geaendert.reset();
    schluesselwarnung->setVisible(false);
    neuVertrauen->setVisible(false);
    schritte->clear();
    starten(m_ziel, m.fingerabdruck);
}

// Cleans up, shows the result, stores the password, tells the load bar, and then handles either a
// fetched script or a fingerprint that is not trusted. The last two may close the window or start
// a new job, so they come at the end.
void Hochladefenster::beendet(int status)
{
    // This runs inside the job's own signal, so the job is deleted later from the event loop.
    // m_vorgang is cleared right away, so that a new job can start further down.
    if (m_vorgang)
        m_vorgang->deleteLater();
    m_vorgang = nullptr;
    sperren(false);
    const bool gut = status == hochladen::Fertig;
    // A closing report supplies the result text: in full for Fertig and Fehler, the first line of
    // its display text for other kinds. If the last word was a mere step, or nothing came, a
    // failing status is shown as a crash of the helper.
    if (m_letzte && m_letzte->art != hochladen::Meldung::Art::Schritt)
        ergebnisZeigen(gut, m_letzte->art == hochladen::Meldung::Art::Fertig ||
                                    m_letzte->art == hochladen::Meldung::Art::Fehler
                                ? m_letzte->text
                                : m_letzte->anzeige().section(QLatin1Char('\n'), 0, 0));
    else if (!gut)
        ergebnisZeigen(false, hochladen::helferAbgestuerzt());
    // Only after success, so a password the server refused is not put into the keychain.
    if (status == hochladen::Fertig && m_schluesselbundDa) {
        if (!m_plattform.schluesselbund.merken(
                schluessel(), schluesselbund->isChecked() ? passwort->text() : QString()))
            zeile(schluesselbund::passwortNichtAbgelegt());
    }
    // Told of failed jobs too; task and status let the bar decide what to do next.
    ladeleiste->nachAuftrag(m_aufgabe, status);
    if (status == hochladen::Fertig && m_aufgabe == hochladen::Aufgabe::Holen) {
        // A job that reports success but delivered no script is treated like a crashed helper.
        if (!m_geholt) {
            zeile(hochladen::helferAbgestuerzt());
            ergebnisZeigen(false, hochladen::helferAbgestuerzt());
            return;
        }
        // What came is on screen before the question whether to load it.
        ergebnis->repaint();
        // Last: loading the settings may close this window.
        const QByteArray skript = *std::exchange(m_geholt, std::nullopt);
        // The bytes are in a local copy, so they outlive the window if a receiver closes it;
        // nothing after this line touches a member.
        emit skriptGeholt(skript);
        return;
    }
    if (status != hochladen::NichtVertraut || !m_letzte)
        return;
    // A changed fingerprint is not asked about here: it takes a click on the button first and then
    // a Ja. An unknown one, further down, is asked about at once.
    if (m_letzte->art == hochladen::Meldung::Art::Geaendert) {
        // Refused; shown as seen, for comparing with what the server's operator says.
        m_geaendert = m_letzte;
        schluesselwarnung->setPlainText(m_letzte->anzeige());
        schluesselwarnung->setVisible(true);
        neuVertrauen->setVisible(true);
        return;
    }
    if (m_letzte->art != hochladen::Meldung::Art::Unbekannt)
        return;
    // Copied out, since starten() resets m_letzte.
    const QString fp = m_letzte->fingerabdruck;
    if (m_plattform.dialoge.meldung(this, Dialoge::Symbol::Frage, titel(),
                                    m_letzte->anzeige() + QStringLiteral("\n\n") +
                                        Vertrauen::frage(),
                                    Dialoge::Knoepfe::JaNeinVorsicht) != Dialoge::Antwort::Ja)
        return;
    // Stored before the restart; if that fails, the job is not run again.
    if (const Ergebnis<void> gemerkt = Vertrauen().merken(m_ziel.host, m_ziel.port, fp); !gemerkt) {
        zeile(gemerkt.fehler());
        return;
    }
    schritte->clear();
    // The same task on the same target once more, this time with the fingerprint known.
    starten(m_ziel, fp);
}

// The order matters: the kind comes before the port, and server, port and user before the
// password, which is looked up by them.
void Hochladefenster::einstellungenLaden()
{
    QSettings s(hochladeeinstellungen(), QSettings::IniFormat);
    const int art = s.value(QStringLiteral("verbindung"), 0).toInt();
    // A number outside 0 to 2, as a file edited by hand may hold, falls back to FTP.
    verbindung->setCurrentIndex(art >= 0 && art < 3 ? art : 0);
    server->setText(s.value(QStringLiteral("server")).toString());
    // Without a stored port the field keeps its value, which artGewechselt() has just set to the
    // default of the loaded kind.
    port->setValue(s.value(QStringLiteral("port"), port->value()).toInt());
    benutzer->setText(s.value(QStringLiteral("benutzer")).toString());
    spielordner->setText(
        s.value(QStringLiteral("spielordner"), Ziel::standardSpielordner()).toString());
    autoexec->setChecked(s.value(QStringLiteral("autoexec"), true).toBool());
    // A stored tick counts only where the keychain is there; otherwise the box stays empty as well
    // as disabled.
    schluesselbund->setChecked(schluesselbund->isEnabled() &&
                               s.value(QStringLiteral("schluesselbund"), false).toBool());
    if (schluesselbund->isChecked() && !server->text().isEmpty()) {
        if (const std::optional<QString> gemerkt = m_plattform.schluesselbund.lesen(schluessel()))
            passwort->setText(*gemerkt);
    }
    ladeleiste->einstellungenLaden(s);
}

// The keys must match those in einstellungenLaden(). The load bar adds its own values to the same
// open file.
void Hochladefenster::einstellungenSpeichern() const
{
    QSettings s(hochladeeinstellungen(), QSettings::IniFormat);
    s.setValue(QStringLiteral("verbindung"), verbindung->currentIndex());
    s.setValue(QStringLiteral("server"), server->text().trimmed());
    s.setValue(QStringLiteral("port"), port->value());
    s.setValue(QStringLiteral("benutzer"), benutzer->text());
    s.setValue(QStringLiteral("spielordner"), spielordner->text().trimmed());
    s.setValue(QStringLiteral("autoexec"), autoexec->isChecked());
    s.setValue(QStringLiteral("schluesselbund"), schluesselbund->isChecked());
    ladeleiste->einstellungenSpeichern(s);
}

// While something runs, the close is refused, the run is told to stop, and its end triggers
// close() again. That second close comes through here too and is accepted once nothing is running.
void Hochladefenster::closeEvent(QCloseEvent *event)
{
    // Running uploads are stopped first; each helper says what lies on its server.
    if (serverauswahl->laeuft()) {
        // The repeated close is queued, so the other slots on the signal, which unlock the window
        // and show the result, are done before it.
        serverauswahl->abbrechen();
        event->ignore();
        // Once: the dialog stays for the next run after this close.
        connect(serverauswahl, &Serverauswahl::fertig, this, &QWidget::close,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    // A running upload or load is stopped first; the helper says what it did.
    if (ladeleiste->laeuft()) {
        ladeleiste->abbrechen();
        event->ignore();
        connect(ladeleiste, &Ladeleiste::beendet, this, &QWidget::close,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    if (m_vorgang) {
        m_vorgang->abbrechen();
        event->ignore();
        // Queued, so beendet() has cleared m_vorgang by the time the window closes; called
        // directly, the close could find the job still set. The connection needs no single shot,
        // as it goes away with the job.
        connect(m_vorgang, &hochladen::Vorgang::beendet, this, &QWidget::close,
                Qt::QueuedConnection);
        return;
    }
    event->accept();
}
