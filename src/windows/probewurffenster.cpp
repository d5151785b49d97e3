/*
 * Simulates dice rolls with the script made from the current settings and shows what comes of
 * them. wurfZeigen is the centre: it builds the script from the settings and the chosen mode, runs
 * it and sorts the resulting events. Chat and private lines become coloured chat lines, menu notes
 * are drawn on the game picture, and server effects go into the text field as words. Changing a
 * control repeats the whole run, while setEinstellungen refills the pickers silently and then
 * rolls once. Spielbild keeps copies of what it was last given and draws from them alone.
 */
#include "windows/probewurffenster.h"

#include "generator/skripterstellen.h"
#include "kern/sicherspeichern.h"
#include "simulator/probewurf.h"
#include "simulator/texte.h"
#include "windows/chatbild.h"
#include "windows/farben.h"
#include "windows/fenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QColor grau(190, 190, 190);

QColor farbeVon(simulator::Farbe farbe)
{
    switch (farbe) {
    case simulator::Farbe::Gruen:
        return chatfarbe::gruen;
    case simulator::Farbe::Hellgruen:
        return chatfarbe::hellgruen;
    case simulator::Farbe::Standard:
        break;
    }
    // Reached for Standard and for any value the switch does not name.
    return chatfarbe::normal;
}

// The chat lines of what the script answered, in the chat's colours.
QList<ChatZeile> chatzeilen(const QList<simulator::Ereignis> &ereignisse)
{
    QList<ChatZeile> zeilen;
    for (const simulator::Ereignis &e : ereignisse) {
        if (e.art != simulator::Art::Chat && e.art != simulator::Art::Privat)
            continue;
        ChatZeile zeile;
        // A delayed event gets its prefix in grey, ahead of the coloured pieces of the line
        // itself.
        if (e.verzoegerung > 0)
            zeile.append({grau, simulator::vorsatz(e)});
        for (const simulator::Abschnitt &a : e.abschnitte)
            zeile.append({farbeVon(a.farbe), a.text});
        // The other players do not read a private line.
        if (e.art == simulator::Art::Privat)
            zeile.append({grau, QStringLiteral("  (nur für %1)").arg(e.spieler)});
        zeilen.append(zeile);
    }
    return zeilen;
}

} // namespace

Spielbild::Spielbild(QWidget *parent) : QWidget(parent)
{
    // The layout may enlarge the picture but not shrink it below 620 by 300.
    setMinimumSize(sizeHint());
    setAccessibleName(QStringLiteral("Bildschirm des Spielers"));
}

// Only stores the data and asks for a repaint; the drawing happens later in paintEvent.
void Spielbild::zeigen(const QList<ChatZeile> &chat, const QList<simulator::Ereignis> &ereignisse)
{
    m_chat = chat;
    m_ereignisse = ereignisse;
    update();
}

void Spielbild::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    spielszene(p, rect());

    // The note on the roller's screen, top left, one box for each.
    const QFont notiz = chatschrift();
    const QFontMetrics metrik(notiz);
    int oben = 10;
    for (const simulator::Ereignis &e : std::as_const(m_ereignisse)) {
        if (e.art != simulator::Art::Menue)
            continue;
        // The prefix is added before splitting, so it counts towards the width of the first line.
        const QStringList zeilen = (simulator::vorsatz(e) + e.text).split(QLatin1Char('\n'));
        int breite = 0;
        for (const QString &zeile : zeilen)
            breite = std::max(breite, metrik.horizontalAdvance(zeile));
        // 8 pixels of margin on either side and 16 pixels per line: a note of two lines is 2 * 16
        // + 10 = 42 pixels high.
        const QRect box(10, oben, breite + 16, static_cast<int>(zeilen.size()) * 16 + 10);
        p.fillRect(box, QColor(0, 0, 0, 150));
        p.setFont(notiz);
        p.setPen(Qt::white);
        // drawText takes the baseline, not the top edge, so the ascent is added.
        int y = box.top() + 5 + metrik.ascent();
        for (const QString &zeile : zeilen) {
            p.drawText(box.left() + 8, y, zeile);
            y += 16;
        }
        // Notes with a duration show it in grey to the right of the box, level with the first
        // line.
        if (e.dauer > 0) {
            p.setPen(grau);
            p.drawText(
                box.right() + 6, box.top() + 5 + metrik.ascent(),
                QStringLiteral("%1 s").arg(simulator::texte::zahl(QString::number(e.dauer))));
        }
        // The next note starts below this one. After a 42 pixel box at 10, bottom() is 51 and the
        // next starts at 59.
        oben = box.bottom() + 8;
    }

    // The chat at the bottom, as far up as its lines reach.
    const int hoehe = static_cast<int>(m_chat.size()) * chatZeilenabstand + 8;
    // The chat box normally sits 4 pixels above the lower edge: at height 300 and 88 pixels of
    // chat it starts at 208. If that would reach into the notes, it starts below the last one
    // instead.
    const QRect box(4, std::max(oben, height() - 4 - hoehe), width() - 8, hoehe);
    chatkasten(p, box);
    chatZeichnen(p, box.left() + 6, box.top() + 4, m_chat);
}

ProbewurfFenster::ProbewurfFenster(const Einstellungen &einstellungen)
{
    fenster::einrichten(this, QStringLiteral("Probewurf"), QSize(660, 560),
                        Qt::Tool | Qt::WindowCloseButtonHint);
    fenster::hintergrund(this, farben::grau);

    zahl = fenster::benannt(QStringLiteral("zahl"), new QComboBox(this));
    modus = fenster::benannt(QStringLiteral("modus"), new QComboBox(this));
    spieler = fenster::benannt(QStringLiteral("spieler"),
                               new QLineEdit(simulator::texte::standardspieler(), this));
    tot = fenster::benannt(QStringLiteral("tot"), new QCheckBox(QStringLiteral("tot"), this));
    zweiterWurf =
        fenster::benannt(QStringLiteral("zweiterWurf"),
                         new QCheckBox(QStringLiteral("Zweiter Wurf in derselben Runde"), this));
    wuerfeln = fenster::benannt(QStringLiteral("wuerfeln"),
                                new QPushButton(QStringLiteral("Würfeln"), this));
    bild = fenster::benannt(QStringLiteral("bild"), new Spielbild(this));
    wirkungen = fenster::benannt(QStringLiteral("wirkungen"), new QPlainTextEdit(this));
    wirkungen->setReadOnly(true);
    wirkungen->setAccessibleName(QStringLiteral("Auf dem Server:"));

    auto *wahl = new QFormLayout;
    wahl->addRow(QStringLiteral("Gewürfelte Zahl:"), zahl);
    wahl->addRow(QStringLiteral("Anzeigemodus des Wurfs:"), modus);
    auto *wer = new QHBoxLayout;
    wer->addWidget(spieler, 1);
    wer->addWidget(tot);
    wahl->addRow(QStringLiteral("Spieler:"), wer);
    auto *oben = new QHBoxLayout;
    oben->addLayout(wahl, 1);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(zweiterWurf);
    rechts->addWidget(wuerfeln);
    oben->addLayout(rechts);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(bild, 3);
    layout->addWidget(fenster::benannt(QStringLiteral("wirkungenTitel"),
                                       new QLabel(wirkungen->accessibleName(), this)));
    layout->addWidget(wirkungen, 1);

    // Fills both pickers and makes the first roll, so all widgets must exist by now. The controls
    // are connected only afterwards, which keeps this set-up from triggering further rolls.
    setEinstellungen(einstellungen);

    connect(zahl, &QComboBox::currentIndexChanged, this, &ProbewurfFenster::wurfZeigen);
    connect(modus, &QComboBox::currentIndexChanged, this, &ProbewurfFenster::wurfZeigen);
    connect(spieler, &QLineEdit::textChanged, this, &ProbewurfFenster::wurfZeigen);
    connect(tot, &QCheckBox::toggled, this, &ProbewurfFenster::wurfZeigen);
    connect(zweiterWurf, &QCheckBox::toggled, this, &ProbewurfFenster::wurfZeigen);
    // Rolls again with unchanged choices, which matters when the number is left to chance.
    connect(wuerfeln, &QPushButton::clicked, this, &ProbewurfFenster::wurfZeigen);
}

void ProbewurfFenster::setEinstellungen(const Einstellungen &einstellungen)
{
    m_einstellungen = einstellungen;
    // Clearing and refilling change the current index several times. Unblocked, each change would
    // run the script against a half-filled picker; the blockers last to the end of the method, and
    // the one roll is made by the explicit call.
    const QSignalBlocker zahlRuhig(zahl);
    const QSignalBlocker modusRuhig(modus);
    // Must be read before clear(), which resets the index to -1.
    const int gewaehlt = zahl->currentIndex();
    zahl->clear();
    zahl->addItem(QStringLiteral("zufällig"));
    for (qsizetype n = 1; n <= einstellungen.Aktionen.size(); ++n)
        zahl->addItem(QString::number(n));
    // The index equals the number rolled. With 5 options the picker has 6 entries, so a choice of
    // 5 stays and a choice of 7 falls back to "zufällig". The first call finds -1 and also ends
    // there.
    zahl->setCurrentIndex(gewaehlt >= 0 && gewaehlt < zahl->count() ? gewaehlt : 0);
    modiFuellen();
    wurfZeigen();
}

// Expects the signals of modus to be blocked by the caller, as setEinstellungen does.
void ProbewurfFenster::modiFuellen()
{
    // The three modes; a setting that is none of them is offered as typed, since the script
    // takes it so. A mode chosen before stays while it is still offered.
    const QString gewaehlt = modus->currentText();
    modus->clear();
    QStringList modi{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    if (!modi.contains(m_einstellungen.AnzeigeModus))
        modi.prepend(m_einstellungen.AnzeigeModus);
    modus->addItems(modi);
    // If "5" was offered and selected before and the setting is now "2", the list is 1, 2, 3, "5"
    // is gone and "2" gets selected.
    modus->setCurrentText(modi.contains(gewaehlt) ? gewaehlt : m_einstellungen.AnzeigeModus);
}

void ProbewurfFenster::wurfZeigen()
{
    // Works on a copy, so the mode chosen for the trial never gets into m_einstellungen.
    Einstellungen e = m_einstellungen;
    e.AnzeigeModus = modus->currentText();
    const simulator::Spieler wer{spieler->text(), tot->isChecked()};
    // The index is the number rolled; 0 lets the die roll.
    const std::optional<qint64> erzwungen =
        zahl->currentIndex() > 0 ? std::optional<qint64>(zahl->currentIndex()) : std::nullopt;

    const std::optional<QByteArray> skript = skriptdatei(skripterstellen(e));
    // A script that cannot be turned into bytes is not run. The reason appears as the only event
    // and in the text field, and the picture is emptied so that no earlier roll stays visible.
    if (!skript) {
        m_ereignisse = {{simulator::Art::Unbekannt, sicher::nichtDarstellbar(), {}, {}, 0, 0, 0}};
        wirkungen->setPlainText(sicher::nichtDarstellbar());
        bild->zeigen({}, {});
        return;
    }
    // The list has one entry per roll, each with the same forced number: 4 with a second roll
    // gives 4, 4. Empty entries leave both rolls to the script's die.
    const simulator::Ablauf ablauf = simulator::probewurfAblauf(
        *skript, e.Befehl, wer,
        QList<std::optional<qint64>>(zweiterWurf->isChecked() ? 2 : 1, erzwungen));

    // Starts with the events from before the first roll and appends the answers in order, so
    // ereignisse() gives the whole run as a sequence.
    m_ereignisse = ablauf.vorher;
    QList<ChatZeile> chat = chatzeilen(ablauf.vorher);
    for (const QList<simulator::Ereignis> &antwort : ablauf.wuerfe) {
        // The roller's own line, as everyone reads it while he is alive.
        if (!wer.tot)
            chat.append(gesagt(wer.name, simulator::imChat(e.Befehl)));
        chat += chatzeilen(antwort);
        m_ereignisse += antwort;
    }

    QStringList zeilen;
    for (const simulator::Ereignis &ereignis : std::as_const(m_ereignisse)) {
        // Chat, private and menu events are left out here, as the picture shows them.
        if (ereignis.art == simulator::Art::Server || ereignis.art == simulator::Art::Unbekannt)
            zeilen << simulator::ausgabezeile(ereignis);
    }
    wirkungen->setPlainText(zeilen.join(QLatin1Char('\n')));
    bild->zeigen(chat, m_ereignisse);
}
