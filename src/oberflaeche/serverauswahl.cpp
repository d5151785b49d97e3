/*
 * Keeps a list of named servers and uploads the script to all ticked ones, or has them load it, in
 * one run with a row of progress for each. An upload and a mere load both freeze the ticked
 * servers, build their jobs and hand these to one Sammelvorgang; its signals fill the rows, and
 * its end leads to a summary. While that object exists, no second run starts. Uploads go once per
 * group of servers that share a folder but loads go to each server, so job numbers have to be
 * translated back into rows. Passwords come from the keyring first, then from the field.
 */
#include "oberflaeche/serverauswahl.h"

#include "kern/fernkonsole.h"
#include "kern/sammelvorgang.h"
#include "kern/vertrauen.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/plattform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// A row's text after what it showed before.
QString dahinter(const QString &vorne, const QString &text)
{
    return vorne.isEmpty() ? text : vorne + QLatin1Char(' ') + text;
}

QString zeigen(const Server &s)
{
    return QStringLiteral("%1 (%2)").arg(s.name, s.ziel.adresse());
}

template <class T> T *glied(const QWidget &ziele, const char *familie, int i)
{
    // Finds a widget of a row by its object name, such as "zielzeile[0]", as laufAnlegen sets it;
    // null when there is no such row.
    return ziele.findChild<T *>(QStringLiteral("%1[%2]").arg(QLatin1String(familie)).arg(i));
}

} // namespace

// The functions passed in are stored and asked when a value is needed, so a click or the end of a
// run sees what they return at that moment.
Serverauswahl::Serverauswahl(Plattform &plattform, QString datei, std::function<Ziel()> felder,
                             std::function<int()> rconport, std::function<QString()> merkpasswort,
                             std::function<QString()> rconMerkpasswort, QWidget *parent)
    : QGroupBox(QStringLiteral("Gespeicherte Server"), parent), m_plattform(plattform),
      m_datei(std::move(datei)), m_felder(std::move(felder)), m_rconport(std::move(rconport)),
      m_merkpasswort(std::move(merkpasswort)), m_rconMerkpasswort(std::move(rconMerkpasswort))
{
    setObjectName(QStringLiteral("serverauswahl"));
    serverliste = fenster::benannt(QStringLiteral("serverliste"), new QListWidget(this));
    serverliste->setToolTip(QStringLiteral("Angehakte Server bekommen das Skript beim Hochladen "
                                           "alle zugleich; ein Doppelklick übernimmt einen in "
                                           "die Felder."));
    // Two rows at the least, so that the dialog fits a screen 768 pixels high.
    serverliste->setMinimumHeight(serverliste->fontMetrics().lineSpacing() * 2 +
                                  2 * serverliste->frameWidth() + 4);
    serverliste->setMaximumHeight(96);
    servername = fenster::benannt(QStringLiteral("servername"), new QLineEdit(this));
    servername->setPlaceholderText(QStringLiteral("Name, etwa Öffentlich"));
    serverMerken = fenster::benannt(QStringLiteral("serverMerken"),
                                    new QPushButton(QStringLiteral("Felder merken"), this));
    // Keeps Enter in a dialog from pressing this button.
    serverMerken->setAutoDefault(false);
    serverEntfernen = fenster::benannt(QStringLiteral("serverEntfernen"),
                                       new QPushButton(QStringLiteral("Entfernen"), this));
    serverEntfernen->setAutoDefault(false);
    serverHinweis = fenster::benannt(QStringLiteral("serverHinweis"), new QLabel(this));
    serverHinweis->setWordWrap(true);
    serverHinweis->setVisible(false);
    ziele = fenster::benannt(QStringLiteral("ziele"), new QWidget(this));
    zielraster = new QGridLayout(ziele);
    zielraster->setContentsMargins(0, 0, 0, 0);
    zielraster->setColumnStretch(2, 1);
    ziele->setVisible(false);

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Name:"), this));
    zeile->addWidget(servername, 1);
    zeile->addWidget(serverMerken);
    zeile->addWidget(serverEntfernen);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(serverliste);
    spalte->addLayout(zeile);
    spalte->addWidget(serverHinweis);
    spalte->addWidget(ziele);

    connect(serverMerken, &QPushButton::clicked, this, &Serverauswahl::merkenKlick);
    connect(serverEntfernen, &QPushButton::clicked, this, &Serverauswahl::entfernenKlick);
    connect(serverliste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        const Server &s = m_liste[serverliste->row(item)];
        servername->setText(s.name);
        emit uebernehmen(s);
    });
    // Before "::" the name means the namespace, although the list widget of this class is called
    // the same.
    m_liste = serverliste::laden(m_datei);
    listeZeigen();
}

Serverauswahl::~Serverauswahl()
{
    // Ended here, while the members still exist. Its callbacks use them, and they would be gone by
    // the time QObject deletes its children.
    delete m_sammlung;
}

void Serverauswahl::listeZeigen()
{
    // A tick stays with its server's name when the list changes.
    QStringList angehakt;
    // Has to come before clear(). It matches the old rows against the list already replaced, so
    // the tick of a removed server finds no partner and goes.
    for (const Server &s : gewaehlt())
        angehakt << s.name;
    serverliste->clear();
    for (const Server &s : std::as_const(m_liste)) {
        auto *item = new QListWidgetItem(zeigen(s), serverliste);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The name is kept apart from the shown text, which also holds the address, so that
        // gewaehlt can compare it.
        item->setData(Qt::UserRole, s.name);
        item->setCheckState(angehakt.contains(s.name) ? Qt::Checked : Qt::Unchecked);
    }
    serverEntfernen->setEnabled(!m_liste.isEmpty());
}

QList<Server> Serverauswahl::gewaehlt() const
{
    // By name: while the list is replaced, the rows still show the one before.
    QList<Server> liste;
    for (int i = 0; i < serverliste->count(); ++i) {
        const QListWidgetItem *item = serverliste->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString name = item->data(Qt::UserRole).toString();
        for (const Server &s : m_liste) {
            if (s.name == name)
                liste << s;
        }
    }
    return liste;
}

bool Serverauswahl::laeuft() const
{
    return !m_sammlung.isNull();
}

void Serverauswahl::sperren(bool laeuft)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{serverliste, servername, serverMerken, serverEntfernen})
        w->setEnabled(!laeuft);
    // The loop has just treated this button like the others; with an empty list it has to stay off
    // even when no run is going on.
    serverEntfernen->setEnabled(!laeuft && !m_liste.isEmpty());
}

void Serverauswahl::hinweisZeigen(const QString &text)
{
    serverHinweis->setText(text);
    serverHinweis->setVisible(!text.isEmpty());
}

// The fields under the name typed; a name already kept is replaced, in its place.
void Serverauswahl::merkenKlick()
{
    Server neu;
    neu.name = servername->text().trimmed();
    neu.ziel = m_felder();
    neu.rconPort = m_rconport();
    // Changes are made on a copy, which replaces the list once it has been saved.
    QList<Server> liste = m_liste;
    const auto da = std::find_if(liste.begin(), liste.end(),
                                 [&](const Server &s) { return s.name == neu.name; });
    if (da != liste.end())
        *da = neu;
    else
        liste << neu;
    if (!listeUebernehmen(liste))
        return;
    // Passwords follow after the list is saved, so a failed save leaves nothing in the keyring for
    // a server that is not listed. An empty one is skipped, because merken would take it as an
    // order to remove the password kept.
    if (const QString pw = m_merkpasswort();
        !pw.isEmpty() && !m_plattform.schluesselbund.merken(neu.schluessel(), pw))
        hinweisZeigen(schluesselbund::passwortNichtAbgelegt());
    if (const QString pw = m_rconMerkpasswort();
        !pw.isEmpty() && !m_plattform.schluesselbund.merken(neu.rconSchluessel(), pw))
        hinweisZeigen(schluesselbund::rconPasswortNichtAbgelegt());
}

bool Serverauswahl::listeUebernehmen(const QList<Server> &liste)
{
    // Saved before anything here changes: on failure the list and the rows stay as they were, and
    // the caller learns of it by false.
    if (const Ergebnis<void> gut = serverliste::speichern(liste, m_datei); !gut) {
        hinweisZeigen(gut.fehler());
        return false;
    }
    m_liste = liste;
    hinweisZeigen({});
    listeZeigen();
    return true;
}

void Serverauswahl::entfernenKlick()
{
    const int zeile = serverliste->currentRow();
    // Rows stand in the order of the list, so the row number is also the index. It is -1 when no
    // row is chosen.
    if (zeile < 0 || zeile >= m_liste.size()) {
        hinweisZeigen(QStringLiteral("Wähle zuerst den Server, der weg soll."));
        return;
    }
    QList<Server> liste = m_liste;
    liste.removeAt(zeile);
    listeUebernehmen(liste);
}

void Serverauswahl::zeileSetzen(int nummer, const QString &text)
{
    if (QLabel *l = glied<QLabel>(*ziele, "zielzeile", nummer))
        l->setText(text);
}

void Serverauswahl::laufAnlegen(const std::optional<QString> &rconFeldpasswort)
{
    // Frozen for the whole run: the index i of a row, and of the lists below, means m_laufend[i]
    // until the next run.
    m_laufend = gewaehlt();
    // Without a value the script is uploaded and not loaded. With one, even an empty one, loading
    // is wanted, and the password serves where the keyring has none.
    m_rconFeldpasswort = rconFeldpasswort;
    const qsizetype anzahl = m_laufend.size();
    // One entry per row in each of these lists. m_oben keeps the outcome of the upload, which the
    // load's messages are put behind; m_ohneLaden keeps the reason why a load could not be
    // prepared and is empty otherwise.
    m_oben = QList<QString>(anzahl);
    m_geladen = QList<bool>(anzahl, false);
    m_ohneLaden = QList<QString>(anzahl);
    m_rconAusFeld = QList<bool>(anzahl, false);
    m_letzteLadung = QList<std::optional<hochladen::Meldung>>(anzahl);
    m_ladeziel.clear();
    m_gruppen.clear();
    m_status.clear();
    // takeAt only takes an item out of the layout, so the item and its widget are deleted one by
    // one. The old widgets have to go before new ones get the same object names, or glied could
    // find a stale row.
    while (QLayoutItem *alt = zielraster->takeAt(0)) {
        delete alt->widget();
        delete alt;
    }
    for (int i = 0; i < m_laufend.size(); ++i) {
        auto *name = fenster::benannt(QStringLiteral("zielname[%1]").arg(i),
                                      new QLabel(m_laufend[i].name, ziele));
        auto *balken =
            fenster::benannt(QStringLiteral("zielfortschritt[%1]").arg(i), new QProgressBar(ziele));
        // A range of 0 to 0 would show a bar in constant motion, so it is 0 to 1 until the first
        // progress arrives.
        balken->setRange(0, 1);
        balken->setValue(0);
        balken->setMaximumWidth(120);
        auto *letzte = fenster::benannt(QStringLiteral("zielzeile[%1]").arg(i),
                                        new QLabel(QStringLiteral("wartet …"), ziele));
        letzte->setWordWrap(true);
        letzte->setTextInteractionFlags(Qt::TextSelectableByMouse);
        zielraster->addWidget(name, i, 0);
        zielraster->addWidget(balken, i, 1);
        zielraster->addWidget(letzte, i, 2);
    }
    ziele->setVisible(!m_laufend.isEmpty());
}

std::optional<Ladeauftrag> Serverauswahl::ladeauftrag(int i)
{
    const Server &s = m_laufend[i];
    Ladeauftrag l;
    l.host = s.ziel.host;
    l.port = s.rconPort;
    const std::optional<QString> gemerkt = m_plattform.schluesselbund.lesen(s.rconSchluessel());
    l.passwort = gemerkt.value_or(m_rconFeldpasswort.value_or(QString()));
    // Remembered for the end of the load: a typed password that worked may then be kept, while a
    // kept one that was refused is removed.
    m_rconAusFeld[i] = !gemerkt;
    if (l.passwort.isEmpty()) {
        // The reason is stored and not shown here, because the callers show it differently: a mere
        // load at once, an upload behind its own outcome.
        m_ohneLaden[i] = QStringLiteral("Das RCON-Passwort fehlt (rcon_password in der server.cfg "
                                        "des Servers).");
        return std::nullopt;
    }
    if (const Ergebnis<void> gut = hochladen::passwortPruefen(l.passwort); !gut) {
        m_ohneLaden[i] = gut.fehler();
        return std::nullopt;
    }
    return l;
}

void Serverauswahl::hochladen(const QByteArray &skript, bool autoexec, const QString &feldpasswort,
                              const std::optional<QString> &rconFeldpasswort)
{
    if (m_sammlung)
        return;
    laufAnlegen(rconFeldpasswort);
    m_nurLaden = false;
    m_feldpasswort = feldpasswort;
    QList<QList<Ladeauftrag>> ladungen;
    QList<Ziel> zielliste;
    for (const Server &s : std::as_const(m_laufend))
        zielliste << s.ziel;
    // The groups hold indices into m_laufend. If the first and third of three servers share a
    // folder, the groups can be {0, 2} and {1}, and two uploads serve three rows.
    m_gruppen = serverliste::gruppieren(zielliste);
    // Starts as failed, so that a group which gets no job below counts as failed in the summary.
    m_status = QList<int>(m_gruppen.size(), hochladen::Fehlgeschlagen);
    m_ausFeld = QList<bool>(m_gruppen.size(), false);
    m_gruppeVon.clear();
    QList<hochladen::Auftrag> auftraege;
    QList<int> auftragsgruppe;
    for (int g = 0; g < m_gruppen.size(); ++g) {
        // The first server of a group stands for all of them: its address and its entry in the
        // keyring are used for the upload.
        const Server &erster = m_laufend[m_gruppen[g].first()];
        hochladen::Auftrag a;
        a.ziel = erster.ziel;
        a.autoexec = autoexec;
        a.skript = skript;
        const std::optional<QString> gemerkt =
            m_plattform.schluesselbund.lesen(erster.schluessel());
        a.passwort = gemerkt.value_or(feldpasswort);
        m_ausFeld[g] = !gemerkt;
        const Ergebnis<void> passwortGut = hochladen::passwortPruefen(a.passwort);
        const Ergebnis<std::optional<QString>> vertraut =
            Vertrauen().vertraut(a.ziel.host, a.ziel.port);
        // Such a group is marked in its rows and gets no job, which moves the numbers apart: if
        // group 1 of 0 to 2 drops out, job 1 belongs to group 2. auftragsgruppe records this.
        if (!passwortGut || !vertraut) {
            const QString grund = !passwortGut ? passwortGut.fehler() : vertraut.fehler();
            for (const int i : std::as_const(m_gruppen[g]))
                zeileSetzen(i, QStringLiteral("✘ ") + grund);
            continue;
        }
        a.vertraut = *vertraut;
        auftraege << a;
        auftragsgruppe << g;
        // Each server of the folder on its own console.
        QList<Ladeauftrag> laden;
        QList<int> ladeziele;
        for (const int i : std::as_const(m_gruppen[g])) {
            // No loading is wanted, so the job gets an empty list of loads.
            if (!rconFeldpasswort)
                break;
            // A server without a usable password gets no load, but its folder is still uploaded.
            if (const std::optional<Ladeauftrag> l = ladeauftrag(i)) {
                laden << *l;
                ladeziele << i;
            }
        }
        // Appended even when empty, so that both lists keep the same index as auftraege.
        ladungen << laden;
        m_ladeziel << ladeziele;
    }
    // Set before the run starts, since the handlers below look up their group in it.
    m_gruppeVon = auftragsgruppe;
    m_sammlung = new hochladen::Sammelvorgang(
        auftraege, [this](const hochladen::Auftrag &a) { return m_plattform.helfer.hochladen(a); },
        this);
    m_sammlung->danachLaden(ladungen,
                            [this](const Ladeauftrag &l) { return m_plattform.helfer.laden(l); });
    if (rconFeldpasswort)
        emit zeile(Fernkonsole::klartextWarnung());
    ladungenVerbinden();
    connect(m_sammlung, &hochladen::Sammelvorgang::begonnen, this, [this](int nummer) {
        for (const int i : std::as_const(m_gruppen[m_gruppeVon[nummer]]))
            zeileSetzen(i, QStringLiteral("läuft …"));
    });
    connect(m_sammlung, &hochladen::Sammelvorgang::gemeldet, this,
            [this](int nummer, const hochladen::Meldung &m) {
                // The row has room for the first line of a message only.
                QString text = m.anzeige().section(QLatin1Char('\n'), 0, 0);
                // These two kinds are not settled within a run over several servers, so the row
                // sends the user to the single upload.
                if (m.art == hochladen::Meldung::Art::Unbekannt ||
                    m.art == hochladen::Meldung::Art::Geaendert)
                    text += QStringLiteral(" Lade einzeln auf ihn hoch, um das zu klären.");
                for (const int i : std::as_const(m_gruppen[m_gruppeVon[nummer]]))
                    zeileSetzen(i, text);
            });
    connect(m_sammlung, &hochladen::Sammelvorgang::fortschritt, this,
            [this](int nummer, qint64 erledigt, qint64 gesamt) {
                for (const int i : std::as_const(m_gruppen[m_gruppeVon[nummer]])) {
                    if (auto *b = glied<QProgressBar>(*ziele, "zielfortschritt", i)) {
                        // The bar counts in int while sizes are qint64. Larger values stop at
                        // INT_MAX instead of wrapping round to negative ones.
                        b->setRange(0, int(std::min<qint64>(gesamt, INT_MAX)));
                        b->setValue(int(std::min<qint64>(erledigt, INT_MAX)));
                    }
                }
            });
    connect(m_sammlung, &hochladen::Sammelvorgang::beendet, this,
            [this](int nummer, int status) { zielBeendet(m_gruppeVon[nummer], status); });
    connect(m_sammlung, &hochladen::Sammelvorgang::alleBeendet, this, &Serverauswahl::alleBeendet);
    // Started last, so that no signal is sent before its handler is connected.
    m_sammlung->starten();
}

void Serverauswahl::ladungenVerbinden()
{
    // Used by both kinds of run. nummer is the job and ladung the place among its loads: with {2,
    // 4} stored for a job, its load 1 belongs to row 4. A mere load stores a single list, at index
    // 0.
    connect(m_sammlung, &hochladen::Sammelvorgang::ladungBegonnen, this,
            [this](int nummer, int ladung) {
                const int i = m_ladeziel[nummer][ladung];
                zeileSetzen(i, dahinter(m_oben[i], QStringLiteral("Lädt über die Fernkonsole …")));
                emit zeile(QStringLiteral("%1: Fernkonsole (RCON) von %2:%3:")
                               .arg(m_laufend[i].name, m_laufend[i].ziel.host)
                               .arg(m_laufend[i].rconPort));
            });
    connect(m_sammlung, &hochladen::Sammelvorgang::ladungGemeldet, this,
            [this](int nummer, int ladung, const hochladen::Meldung &m) {
                const int i = m_ladeziel[nummer][ladung];
                // Steps on the way are shown but not remembered; the last message of another kind
                // becomes the outcome in ladungBeendet.
                if (m.art != hochladen::Meldung::Art::Schritt)
                    m_letzteLadung[i] = m;
                zeileSetzen(i, dahinter(m_oben[i], m.anzeige().section(QLatin1Char('\n'), 0, 0)));
                emit zeile(QStringLiteral("%1: %2").arg(m_laufend[i].name, m.anzeige()));
            });
    connect(m_sammlung, &hochladen::Sammelvorgang::ladungBeendet, this,
            [this](int nummer, int ladung, int status) {
                ladungBeendet(m_ladeziel[nummer][ladung], status);
            });
}

void Serverauswahl::laden(const QString &rconFeldpasswort)
{
    if (m_sammlung)
        return;
    laufAnlegen(rconFeldpasswort);
    // Makes the summary speak of loading alone. The groups stay empty in such a run, so no upload
    // counts as failed.
    m_nurLaden = true;
    QList<Ladeauftrag> ladungen;
    QList<int> ladeziele;
    for (int i = 0; i < m_laufend.size(); ++i) {
        if (const std::optional<Ladeauftrag> l = ladeauftrag(i)) {
            ladungen << *l;
            ladeziele << i;
        } else {
            // No upload comes before, so the row is final at once. Its entry in m_geladen stays
            // false, and the summary lists the server as not loaded.
            zeileZeigen(i, QStringLiteral("✘ Nicht geladen: ") + m_ohneLaden[i], false);
        }
    }
    m_ladeziel << ladeziele;
    emit zeile(Fernkonsole::klartextWarnung());
    m_sammlung = new hochladen::Sammelvorgang(
        ladungen, [this](const Ladeauftrag &l) { return m_plattform.helfer.laden(l); }, this);
    ladungenVerbinden();
    connect(m_sammlung, &hochladen::Sammelvorgang::alleBeendet, this, &Serverauswahl::alleBeendet);
    m_sammlung->starten();
}

void Serverauswahl::zielBeendet(int gruppe, int status)
{
    m_status[gruppe] = status;
    const bool gut = status == hochladen::Fertig;
    const QList<int> &glieder = m_gruppen[gruppe];
    for (const int i : glieder) {
        QLabel *l = glied<QLabel>(*ziele, "zielzeile", i);
        // The label still holds the last message of the upload; the mark is put in front of it.
        QString text = (gut ? QStringLiteral("✔ ") : QStringLiteral("✘ ")) + l->text();
        // The further servers of a group had no upload of their own, so their rows name the one
        // that stood for them.
        if (i != glieder.first())
            text += QStringLiteral(" (derselbe Ordner wie %1: einmal hochgeladen)")
                        .arg(m_laufend[glieder.first()].name);
        m_oben[i] = text;
        // The row is final here in three cases: no load was wanted, the upload failed, or the load
        // could not be prepared. Otherwise it gets no colour yet, and the load's messages continue
        // it from m_oben.
        if (!m_rconFeldpasswort)
            zeileZeigen(i, text, gut);
        else if (!gut)
            zeileZeigen(i, text + QLatin1Char(' ') + hochladen::ohneHochladenNichtGeladen(), false);
        else if (!m_ohneLaden[i].isEmpty())
            zeileZeigen(i, text + QStringLiteral(" ✘ Nicht geladen: ") + m_ohneLaden[i], false);
    }
    // A password typed that worked is kept as the single upload keeps it, when asked to.
    const QString pw = m_merkpasswort();
    // Compared with the password this run began with, because the field may have been edited
    // meanwhile and the new text has not been tried.
    if (gut && m_ausFeld[gruppe] && !pw.isEmpty() && pw == m_feldpasswort)
        m_plattform.schluesselbund.merken(m_laufend[glieder.first()].schluessel(), pw);
}

void Serverauswahl::zeileZeigen(int i, const QString &text, bool gut)
{
    QLabel *l = glied<QLabel>(*ziele, "zielzeile", i);
    l->setText(text);
    QPalette farben = l->palette();
    farben.setColor(QPalette::WindowText,
                    gut ? QColor(0x00, 0x6b, 0x1f) : QColor(0xb0, 0x00, 0x20));
    l->setPalette(farben);
    l->setProperty("gelungen", gut);
}

void Serverauswahl::ladungBeendet(int i, int status)
{
    const bool gut = status == hochladen::Fertig;
    m_geladen[i] = gut;
    const std::optional<hochladen::Meldung> &letzte = m_letzteLadung[i];
    // A load that ended without any message but steps is reported as a crashed helper.
    const QString text = letzte ? letzte->anzeige().section(QLatin1Char('\n'), 0, 0)
                                : hochladen::helferAbgestuerzt();
    const QString wie = gut ? QStringLiteral("✔ Geladen: ") : QStringLiteral("✘ Nicht geladen: ");
    zeileZeigen(i, dahinter(m_oben[i], wie + text), gut);
    const QString schluessel = m_laufend[i].rconSchluessel();
    // A load exists only in runs where m_rconFeldpasswort has a value, so it is read unchecked
    // below. Passing an empty password in the other branch removes the entry from the keyring.
    if (gut && m_rconAusFeld[i]) {
        // A password typed that worked is kept as the single load keeps it, when asked to.
        if (const QString pw = m_rconMerkpasswort(); !pw.isEmpty() && pw == *m_rconFeldpasswort)
            m_plattform.schluesselbund.merken(schluessel, pw);
    } else if (!m_rconAusFeld[i] && letzte && letzte->text == Fernkonsole::abgewiesenText()) {
        // A kept one that the server refused never goes out again by itself.
        m_plattform.schluesselbund.merken(schluessel, QString());
    }
}

QString Serverauswahl::ungeladenText(qsizetype alle) const
{
    QStringList ungeladen;
    for (int i = 0; i < alle; ++i) {
        if (!m_geladen[i])
            ungeladen << m_laufend[i].name;
    }
    // Of 3 servers with one left out, the text at the end says "Geladen auf 2 von 3 Servern" and
    // names the third.
    if (ungeladen.isEmpty())
        return alle == 1 ? QStringLiteral("Der Server hat das Skript geladen.")
                         : QStringLiteral("Alle %1 Server haben das Skript geladen.").arg(alle);
    return QStringLiteral("Geladen auf %1 von %2 Servern; nicht geladen: %3.")
        .arg(alle - ungeladen.size())
        .arg(alle)
        .arg(ungeladen.join(QStringLiteral(", ")));
}

void Serverauswahl::alleBeendet()
{
    // This runs inside a signal of that very object, so it must not be deleted before control has
    // returned to it.
    if (m_sammlung)
        m_sammlung->deleteLater();
    // Cleared before fertig is emitted, so laeuft() is already false for the receiver and a new
    // run could start from there.
    m_sammlung = nullptr;
    QStringList ohne;
    for (int g = 0; g < m_gruppen.size(); ++g) {
        if (m_status[g] == hochladen::Fertig)
            continue;
        // Counted by server and not by upload: if the group {0, 2} of three servers fails, both
        // names are listed and the text says 1 of 3.
        for (const int i : std::as_const(m_gruppen[g]))
            ohne << m_laufend[i].name;
    }
    const qsizetype alle = m_laufend.size();
    QString text;
    if (m_nurLaden)
        text = ungeladenText(alle);
    else if (ohne.isEmpty())
        text = alle == 1 ? QStringLiteral("Das Skript liegt auf dem Server.")
                         : QStringLiteral("Das Skript liegt auf allen %1 Servern.").arg(alle);
    else
        text = QStringLiteral("Das Skript liegt auf %1 von %2 Servern; ohne: %3.")
                   .arg(alle - ohne.size())
                   .arg(alle)
                   .arg(ohne.join(QStringLiteral(", ")));
    if (m_rconFeldpasswort && !m_nurLaden)
        text += QLatin1Char(' ') + ungeladenText(alle);
    // One server that was not loaded is enough to make the run count as failed when loading was
    // wanted, even if its upload went through.
    const bool geladen =
        !m_rconFeldpasswort || std::all_of(m_geladen.cbegin(), m_geladen.cend(), std::identity());
    emit fertig(ohne.isEmpty() && geladen, text);
}

void Serverauswahl::abbrechen()
{
    // The pointer is not cleared here; laeuft() stays true until alleBeendet has run.
    if (m_sammlung)
        m_sammlung->abbrechen();
}
