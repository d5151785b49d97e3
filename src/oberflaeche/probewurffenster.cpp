/*
 * Runs the generated script in the simulator over the rounds and rolls picked in a table and
 * paints what happened as a timeline. New settings first refill the mode list and the table, then
 * refresh the hints, and end in wurfZeigen, as does a change to a choice. wurfZeigen reads the
 * table, not the player field or the round count, so tabelleFuellen has to run first whenever the
 * players, the rounds or the settings change. The events then go to the timeline widget, which
 * turns them into rows and gives these their positions; painting and tooltips both rely on those
 * positions and on the same width calculation.
 */
#include "oberflaeche/probewurffenster.h"

#include "generator/skripterstellen.h"
#include "kern/aktionskatalog.h"
#include "kern/sicherspeichern.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/hinweisspeicher.h"
#include "simulator/probewurf.h"
#include "simulator/texte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <utility>

namespace
{

const QColor grau(190, 190, 190);
const QColor hinweisrot(255, 110, 110);
// Pixels kept free at the left of a row for its second. Painting, the room for the text and the
// hover test all count from this edge.
constexpr int zeitbreite = 44;

QColor farbeVon(simulator::Farbe farbe)
{
    // There is no default label, so a compiler that checks switches over enums can report a colour
    // added later. Standard shares the return below.
    switch (farbe) {
    case simulator::Farbe::Gruen:
        return chatfarbe::gruen;
    case simulator::Farbe::Hellgruen:
        return chatfarbe::hellgruen;
    case simulator::Farbe::Name:
        return chatfarbe::terrorist;
    case simulator::Farbe::Standard:
        break;
    }
    return chatfarbe::normal;
}

// One event as a line of the course: chat in the chat's colours, the rest in plain words.
ChatZeile zeileVon(const simulator::Ereignis &e)
{
    // Chat keeps its coloured sections. The rest becomes a single piece behind a label for its
    // kind, with line breaks turned into " / " because a row shows one line of text.
    if (e.art != simulator::Art::Chat && e.art != simulator::Art::Privat) {
        const QColor farbe = e.art == simulator::Art::Menue ? Qt::white : grau;
        QString text = e.text;
        text.replace(QLatin1Char('\n'), QLatin1String(" / "));
        return {{farbe, simulator::texte::artFuer(e.art, e.spieler) + QStringLiteral(": ") + text}};
    }
    ChatZeile zeile;
    for (const simulator::Abschnitt &a : e.abschnitte)
        zeile.append({farbeVon(a.farbe), a.text});
    // The other players do not read a private line.
    if (e.art == simulator::Art::Privat)
        zeile.append({grau, QStringLiteral("  (nur für %1)").arg(e.spieler)});
    return zeile;
}

// "1: Niete!", what the picker offers for option n.
QString optionstext(const Einstellungen &e, qsizetype n)
{
    // n counts from 1, as the options do, while the list counts from 0: n = 1 reads Aktionen[0].
    // The caller keeps n between 1 and the size of the list.
    const qint16 aktion = e.Aktionen[n - 1];
    return Aktionskatalog::gueltig(aktion)
               ? QStringLiteral("%1: %2").arg(n).arg(Aktionskatalog::anzeigename(aktion))
               : QStringLiteral("%1: ohne Aktion").arg(n);
}

// The line as far as it fits into breite pixels, ending in "…" where it does not fit whole.
ChatZeile gekuerzt(const ChatZeile &zeile, int breite)
{
    const QFontMetrics metrik(chatschrift());
    if (metrik.horizontalAdvance(klartext(zeile)) <= breite)
        return zeile;
    const QString auslassung = QStringLiteral("…");
    // The ellipsis gets its room before any text is placed, so it fits wherever the cut falls.
    // With 100 pixels and an ellipsis of 10, 90 remain; a first piece of 60 is taken whole and
    // leaves 30 for the second. If not even the ellipsis fits, frei is negative, no character
    // passes and "…" stands alone.
    int frei = breite - metrik.horizontalAdvance(auslassung);
    ChatZeile kurz;
    for (const Chatstueck &stueck : zeile) {
        QString passt;
        for (const QChar zeichen : stueck.text) {
            // Measures the whole beginning of the piece again instead of adding up single
            // characters, whose widths need not sum to that of the joined text.
            const int w = metrik.horizontalAdvance(passt + zeichen);
            if (w > frei)
                break;
            passt += zeichen;
        }
        if (!passt.isEmpty())
            kurz.append({stueck.farbe, passt});
        // Something of this piece was left out, so the ellipsis follows in the piece's own colour
        // and the later pieces are dropped.
        if (passt.size() < stueck.text.size()) {
            kurz.append({stueck.farbe, auslassung});
            return kurz;
        }
        frei -= metrik.horizontalAdvance(passt);
    }
    return kurz;
}

// Labels for the fixed entries of a picker: the first, the second and the last. They are
// recognised by position and not by text, so a new wording is harmless but a new order is not.
const QString nichts = QStringLiteral("—");
const QString zufaellig = QStringLiteral("zufällig");
const QString alsToter = QStringLiteral("stirbt, würfelt dann zufällig");

} // namespace

Verlauf::Verlauf(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("verlauf"));
    setAccessibleName(QStringLiteral("Verlauf der Runden"));
}

int Verlauf::hinweisbreite() const
{
    // Two fifths of the width, but at least 120 pixels: 460 gives 184, while 250 gives 120 instead
    // of 100.
    return std::max(120, width() * 2 / 5);
}

void Verlauf::zeigen(const QList<simulator::Ereignis> &ereignisse)
{
    m_zeilen.clear();
    // Differs from round 0, so that the loading of the script gets a band of its own as well.
    int runde = -1;
    for (const simulator::Ereignis &e : ereignisse) {
        // A hint joins the row before it. That row is an event and not a band, since a band is
        // followed at once by the event that opened it. A hint that comes first of all has no row
        // to join and becomes one itself.
        if (e.art == simulator::Art::Hinweis && !m_zeilen.isEmpty()) {
            m_zeilen.last().hinweise << e.text;
            continue;
        }
        // A change of round puts a band before the event. Events of the rounds 0, 0 and 1 give
        // five rows: "Skript geladen", two events, "Runde 1" and one event.
        if (e.runde != runde) {
            runde = e.runde;
            const QString titel = runde == 0 ? QStringLiteral("Skript geladen")
                                             : QStringLiteral("Runde %1").arg(runde);
            m_zeilen.append({runde, 0, true, {{Qt::white, titel}}, {}, 0, 0});
        }
        // Position and height stay 0 until anordnen has run over all rows, since hints that come
        // later can still make this one taller.
        m_zeilen.append({e.runde, e.sekunde, false, zeileVon(e), {}, 0, 0});
    }
    anordnen();
    update();
}

void Verlauf::anordnen()
{
    const QFontMetrics metrik(font());
    int y = 0;
    for (Zeile &z : m_zeilen) {
        z.oben = y;
        // A band is 6 pixels taller than a plain row, which leaves space around its title.
        z.hoehe = chatZeilenabstand + (z.rundenbeginn ? 6 : 0);
        if (!z.hinweise.isEmpty()) {
            // Measured with the font and the width that paintEvent uses for the hints, so that the
            // text wraps here as it does there. A change to one of the two has to be made in the
            // other, or hints run into the next row.
            const QRect noetig =
                metrik.boundingRect(QRect(0, 0, hinweisbreite() - 8, 10000), Qt::TextWordWrap,
                                    z.hinweise.join(QLatin1Char('\n')));
            // Hints can make a row taller but not lower than its line of text. The 4 pixels cover
            // the offset of 2 at which they are drawn and a gap below.
            z.hoehe = std::max(z.hoehe, noetig.height() + 4);
        }
        y += z.hoehe;
    }
    // The surrounding scroll area fits this widget to its viewport, so the minimum height is what
    // makes a long course scroll.
    setMinimumHeight(y + 4);
}

int Verlauf::zeilenraum(const Zeile &zeile) const
{
    // A line with hints gives up the room beside it to them.
    const int rechts = zeile.hinweise.isEmpty() ? width() : width() - hinweisbreite() - 4;
    // At a width of 460 a row without hints has 460 - 44 - 2 = 414 pixels for its text, one with
    // hints 460 - 184 - 4 - 44 - 2 = 226.
    return rechts - zeitbreite - 2;
}

bool Verlauf::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *hilfe = static_cast<QHelpEvent *>(event);
    const QFontMetrics metrik(chatschrift());
    for (const Zeile &z : std::as_const(m_zeilen)) {
        // Passes over bands, rows that are not under the pointer and the hint area at the right.
        // The column of seconds counts as part of the row.
        if (z.rundenbeginn || hilfe->pos().y() < z.oben || hilfe->pos().y() >= z.oben + z.hoehe ||
            hilfe->pos().x() >= zeitbreite + zeilenraum(z))
            continue;
        // The same comparison that gekuerzt makes, so the tooltip appears for just those lines
        // that are painted with an ellipsis.
        if (metrik.horizontalAdvance(klartext(z.text)) > zeilenraum(z)) {
            QToolTip::showText(hilfe->globalPos(), klartext(z.text), this);
            return true;
        }
    }
    // Nothing cut short lies under the pointer, so a tooltip left from another row has to go.
    QToolTip::hideText();
    event->ignore();
    return true;
}

void Verlauf::resizeEvent(QResizeEvent *)
{
    // The width decides how the hints wrap and thereby how tall the rows are, so all positions are
    // worked out again.
    anordnen();
}

void Verlauf::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // The dark of the chat box over the game, as the chat is read.
    p.fillRect(event->rect(), QColor(44, 40, 34));
    const int hinweisLinks = width() - hinweisbreite();
    const QFontMetrics chatmetrik(chatschrift());
    for (const Zeile &z : std::as_const(m_zeilen)) {
        const QRect zeile(0, z.oben, width(), z.hoehe);
        // Rows outside the exposed part are skipped, which keeps scrolling through a long course
        // cheap.
        if (!zeile.intersects(event->rect()))
            continue;
        if (z.rundenbeginn) {
            p.fillRect(zeile.adjusted(0, 2, 0, -1), QColor(255, 255, 255, 40));
            chatZeichnen(p, 6, z.oben + 3, {z.text});
            continue;
        }
        // Set anew for each row, and again before the hints, because chatZeichnen draws with the
        // same painter in between.
        p.setFont(font());
        p.setPen(grau);
        // The second stands level with the first line of a row that hints have made taller. The
        // German locale writes 1.5 as "1,5 s".
        p.drawText(QRect(0, z.oben, zeitbreite - 6, chatZeilenabstand),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 s").arg(QLocale(QLocale::German).toString(z.sekunde)));
        // A line too long for its room ends in "…"; the whole line shows on hover.
        chatZeichnen(p, zeitbreite, z.oben + (chatZeilenabstand - chatmetrik.height()) / 2,
                     {gekuerzt(z.text, zeilenraum(z))});
        if (!z.hinweise.isEmpty()) {
            p.setFont(font());
            p.setPen(hinweisrot);
            p.drawText(QRect(hinweisLinks + 4, z.oben + 2, hinweisbreite() - 8, z.hoehe),
                       Qt::TextWordWrap, z.hinweise.join(QLatin1Char('\n')));
        }
    }
}

Probewurffenster::Probewurffenster(const Einstellungen &einstellungen)
    : Probewurffenster(einstellungen, Skriptform::Standard)
{
}

Probewurffenster::Probewurffenster(const Einstellungen &einstellungen, Skriptform form, Lauf lauf)
    : m_form(form), m_spieler{simulator::texte::standardspieler()}
{
    fenster::einrichten(this, QStringLiteral("Probewurf"), QSize(660, 720),
                        Qt::Tool | Qt::WindowCloseButtonHint);
    // Escape closes the window, as its close button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    // Beside the preview there may be less room; the course then scrolls, and below 440 x 520
    // the whole window.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QWidget *inhalt = fenster::rollbarerInhalt(this, QSize(440, 520));
    fenster::hintergrund(this, farben::grau);

    m_neuerSpieler = fenster::benannt(QStringLiteral("neuerSpieler"), new QLineEdit(this));
    m_neuerSpieler->setPlaceholderText(QStringLiteral("Name"));
    m_hinzufuegen = fenster::benannt(QStringLiteral("spielerHinzufuegen"),
                                     new QPushButton(QStringLiteral("Spieler hinzufügen"), this));
    m_entfernen = fenster::benannt(QStringLiteral("spielerEntfernen"),
                                   new QPushButton(QStringLiteral("Entfernen"), this));
    m_entfernen->setToolTip(QStringLiteral("Den Spieler der gewählten Spalte entfernen"));
    m_runden = fenster::benannt(QStringLiteral("runden"), new QSpinBox(this));
    // At least one round, so the table does not become empty.
    m_runden->setRange(1, 20);
    m_zweiterWurf =
        fenster::benannt(QStringLiteral("zweiterWurf"),
                         new QCheckBox(QStringLiteral("Jeder würfelt zweimal pro Runde"), this));
    m_modus = fenster::benannt(QStringLiteral("modus"), new QComboBox(this));
    m_wuerfeln = fenster::benannt(QStringLiteral("wuerfeln"),
                                  new QPushButton(QStringLiteral("Neu würfeln"), this));
    m_ablauf = fenster::benannt(QStringLiteral("ablauf"), new QTableWidget(this));
    m_ablauf->setAccessibleName(QStringLiteral("Wer in welcher Runde was würfelt"));
    m_ablauf->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A click marks a player's whole column, which is what the remove button then takes away.
    m_ablauf->setSelectionBehavior(QAbstractItemView::SelectColumns);
    m_verlauf = new Verlauf(this);
    m_hinweise = fenster::benannt(QStringLiteral("hinweise"), new QLabel(this));
    m_hinweise->setWordWrap(true);
    m_hinweise->setStyleSheet(QStringLiteral("color: %1;").arg(farben::hinweisRot.name()));
    auto *rollen = fenster::benannt(QStringLiteral("verlaufRollen"), new QScrollArea(this));
    rollen->setWidget(m_verlauf);
    // The course takes the width of the viewport. Together with the missing horizontal bar this
    // means that long lines are cut short instead of scrolling sideways.
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *spieler = new QHBoxLayout;
    spieler->addWidget(m_neuerSpieler, 1);
    spieler->addWidget(m_hinzufuegen);
    spieler->addWidget(m_entfernen);
    auto *wahl = new QFormLayout;
    wahl->addRow(QStringLiteral("Spieler:"), spieler);
    auto *runden = new QHBoxLayout;
    runden->addWidget(m_runden);
    runden->addWidget(m_zweiterWurf, 1);
    runden->addWidget(m_wuerfeln);
    wahl->addRow(QStringLiteral("Runden:"), runden);
    auto *modusLabel = new QLabel(
        QStringLiteral("Anzeigemodus nur für diesen Probewurf (statt der Einstellung):"), this);
    modusLabel->setWordWrap(true);
    modusLabel->setBuddy(m_modus);

    auto *layout = new QVBoxLayout(inhalt);
    layout->addLayout(wahl);
    layout->addWidget(m_ablauf, 2);
    auto *modus = new QHBoxLayout;
    modus->addWidget(modusLabel, 1);
    modus->addWidget(m_modus);
    layout->addLayout(modus);
    layout->addWidget(rollen, 5);
    layout->addWidget(m_hinweise);

    // Comes before the connections below, so that filling the choices starts no trial; the first
    // one is run by auswerten, now or when the window is shown.
    einstellungenUebernehmen(einstellungen, form);
    if (lauf == Lauf::Sofort)
        auswerten();
    else
        m_auswertenBeimZeigen = true;

    connect(m_modus, &QComboBox::currentIndexChanged, this, &Probewurffenster::wurfZeigen);
    connect(m_zweiterWurf, &QCheckBox::toggled, this, &Probewurffenster::wurfZeigen);
    connect(m_wuerfeln, &QPushButton::clicked, this, &Probewurffenster::wurfZeigen);
    // The table has to get its new number of rows first, because wurfZeigen takes the rounds from
    // those rows.
    connect(m_runden, &QSpinBox::valueChanged, this, [this] {
        tabelleFuellen();
        wurfZeigen();
    });
    connect(m_hinzufuegen, &QPushButton::clicked, this, &Probewurffenster::spielerHinzufuegen);
    connect(m_neuerSpieler, &QLineEdit::returnPressed, this, &Probewurffenster::spielerHinzufuegen);
    connect(m_entfernen, &QPushButton::clicked, this, &Probewurffenster::spielerEntfernen);
}

void Probewurffenster::setEinstellungen(const Einstellungen &einstellungen, Skriptform form)
{
    einstellungenUebernehmen(einstellungen, form);
    // The trial runs right here. Left set, the flag would run it once more when the window is
    // shown and replace the random rolls.
    m_auswertenBeimZeigen = false;
    auswerten();
}

void Probewurffenster::setVisible(bool visible)
{
    // The window is shown before the trial runs. The flag is cleared on the way, so hiding and
    // showing the window later keeps the course as it was.
    QWidget::setVisible(visible);
    if (visible && std::exchange(m_auswertenBeimZeigen, false))
        auswerten();
}

void Probewurffenster::einstellungenUebernehmen(const Einstellungen &einstellungen, Skriptform form)
{
    m_einstellungen = einstellungen;
    m_form = form;
    // Clearing and refilling the mode list would otherwise start trials with half-filled choices.
    // The callers run one themselves through auswerten once everything is in place.
    const QSignalBlocker modusRuhig(m_modus);
    modiFuellen();
    tabelleFuellen();
}

void Probewurffenster::auswerten()
{
    // What the settings themselves lead to, whatever the trial's choices.
    const QStringList hinweise = hinweiseFuer(m_einstellungen, m_form);
    m_hinweise->setText(hinweise.join(QLatin1Char('\n')));
    m_hinweise->setVisible(!hinweise.isEmpty());
    wurfZeigen();
}

void Probewurffenster::setSkriptform(Skriptform form)
{
    setEinstellungen(m_einstellungen, form);
}

void Probewurffenster::modiFuellen()
{
    // The three modes; a setting that is none of them is offered as typed, since the script
    // takes it so. A mode chosen before stays while it is still offered.
    const QString gewaehlt = m_modus->currentText();
    // The choice has to be read before this, since clear() empties the current text too.
    m_modus->clear();
    QStringList modi{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // With a setting of "5" the list reads 5, 1, 2, 3.
    if (!modi.contains(m_einstellungen.AnzeigeModus))
        modi.prepend(m_einstellungen.AnzeigeModus);
    m_modus->addItems(modi);
    // On the first fill nothing has been chosen yet, so the mode of the settings is selected.
    m_modus->setCurrentText(modi.contains(gewaehlt) ? gewaehlt : m_einstellungen.AnzeigeModus);
}

QComboBox *Probewurffenster::wahl(int runde, int spieler) const
{
    // Both indices count from 0, unlike the object names of the pickers. The result is null where
    // a cell has no picker; callers stay within the table as tabelleFuellen filled it and use the
    // result unchecked.
    return qobject_cast<QComboBox *>(m_ablauf->cellWidget(runde, spieler));
}

// One picker per round and player: nothing, a random roll or an option with its action's name.
// A choice made before stays while its option is still offered.
void Probewurffenster::tabelleFuellen()
{
    const qsizetype optionen = m_einstellungen.Aktionen.size();
    // Kept as picked, "stirbt" as the last entry whatever the option count.
    constexpr int letzter = -2;
    // The old choices are collected before the table is cleared, since they exist nowhere but in
    // the pickers.
    QList<QList<int>> vorher(m_ablauf->rowCount());
    for (int r = 0; r < m_ablauf->rowCount(); ++r) {
        for (int s = 0; s < m_ablauf->columnCount(); ++s) {
            const QComboBox *w = wahl(r, s);
            // With 3 options a picker has 6 entries and death is index 5, stored as -2. After a
            // change to 5 options it comes back as index 7; stored as 5 it would have turned into
            // option 4.
            vorher[r] << (w->currentIndex() == w->count() - 1 ? letzter : w->currentIndex());
        }
    }
    m_ablauf->clear();
    m_ablauf->setRowCount(m_runden->value());
    m_ablauf->setColumnCount(static_cast<int>(m_spieler.size()));
    m_ablauf->setHorizontalHeaderLabels(m_spieler);
    QStringList zeilen;
    for (int r = 1; r <= m_runden->value(); ++r)
        zeilen << QStringLiteral("Runde %1").arg(r);
    m_ablauf->setVerticalHeaderLabels(zeilen);
    // wurfZeigen decodes this order by index: 0 is nothing, 1 a random roll, n + 1 option n, and
    // the last entry death.
    QStringList angebot{nichts, zufaellig};
    for (qsizetype n = 1; n <= optionen; ++n)
        angebot << optionstext(m_einstellungen, n);
    angebot << alsToter;
    for (int r = 0; r < m_ablauf->rowCount(); ++r) {
        for (int s = 0; s < m_ablauf->columnCount(); ++s) {
            auto *picker =
                fenster::benannt(QStringLiteral("wahl_%1_%2").arg(r + 1).arg(s + 1), new QComboBox);
            picker->addItems(angebot);
            // Rows and columns that were not there before start with a random roll.
            const int alt = r < vorher.size() && s < vorher[r].size() ? vorher[r][s] : 1;
            // An option that is gone falls back to a random roll. If 3 of 5 options remain, option
            // 4 was index 5, which now is death; the test against the last index keeps it from
            // becoming that.
            picker->setCurrentIndex(alt == letzter                          ? picker->count() - 1
                                    : alt >= 0 && alt < picker->count() - 1 ? alt
                                                                            : 1);
            // Connected after the index is set, so that building the table runs no trial.
            connect(picker, &QComboBox::currentIndexChanged, this, &Probewurffenster::wurfZeigen);
            m_ablauf->setCellWidget(r, s, picker);
        }
    }
}

void Probewurffenster::spielerHinzufuegen()
{
    const QString name = m_neuerSpieler->text().trimmed();
    // An empty or already listed name is ignored and stays in the field. Names are unique in this
    // list, compared after outer spaces are removed.
    if (name.isEmpty() || m_spieler.contains(name))
        return;
    // A new player goes to the end, so the columns before keep their index and with it their
    // choices.
    m_spieler << name;
    m_neuerSpieler->clear();
    tabelleFuellen();
    wurfZeigen();
}

void Probewurffenster::spielerEntfernen()
{
    const int spalte = m_ablauf->currentColumn();
    // The last player cannot be removed. Without a current cell the column is -1.
    if (m_spieler.size() <= 1 || spalte < 0 || spalte >= m_spieler.size())
        return;
    // The later columns move left with their choices.
    for (int r = 0; r < m_ablauf->rowCount(); ++r) {
        // tabelleFuellen keeps choices by column number, so they have to be moved before the name
        // goes. When column 1 of 0 to 3 is removed, 2 moves to 1 and 3 to 2, and the surplus last
        // column is dropped in the rebuild.
        for (int s = spalte; s + 1 < m_ablauf->columnCount(); ++s)
            wahl(r, s)->setCurrentIndex(wahl(r, s + 1)->currentIndex());
    }
    m_spieler.removeAt(spalte);
    tabelleFuellen();
    wurfZeigen();
}

void Probewurffenster::wurfZeigen()
{
    // A copy, so that the mode picked for the trial does not reach the settings kept here.
    Einstellungen e = m_einstellungen;
    e.AnzeigeModus = m_modus->currentText();
    const Ergebnis<QByteArray> skript = skriptbytesFuer(m_form)(e);
    if (!skript) {
        // A script that cannot be made shows its reason as the only event of the course, and
        // ereignisse() returns that one too.
        m_ereignisse = {{simulator::Art::Unbekannt, skript.fehler(), {}, {}, 0, 0, 0}};
        m_verlauf->zeigen(m_ereignisse);
        return;
    }
    using Wahl = simulator::Wahl;
    QList<QList<Wahl>> runden;
    // Rows are rounds and columns are players, so runden[r][s] is the choice of m_spieler[s] in
    // round r + 1.
    for (int r = 0; r < m_ablauf->rowCount(); ++r) {
        QList<Wahl> runde;
        for (int s = 0; s < m_ablauf->columnCount(); ++s) {
            // The picker lists nothing, a random roll, the options from 1 on and, last, death.
            const QComboBox *w = wahl(r, s);
            const int i = w->currentIndex();
            // The last entry is tested before options are counted. With 3 options index 4 is
            // option 3 and index 5 is death; with none at all index 2 is already death.
            if (i == 0)
                runde.append({Wahl::Art::Nichts});
            else if (i == 1)
                runde.append({Wahl::Art::Zufall});
            else if (i == w->count() - 1)
                runde.append({Wahl::Art::Stirbt});
            else
                runde.append({Wahl::Art::Zahl, i - 1});
        }
        runden.append(runde);
    }
    m_ereignisse = simulator::proberunden(
        *skript, e.Befehl, simulator::rundenplan(m_spieler, runden, m_zweiterWurf->isChecked()));
    m_verlauf->zeigen(m_ereignisse);
}
