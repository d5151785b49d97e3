/*
 * Shows the finished script read-only and offers the ways on from it: back, save, trial roll and
 * upload. The caller supplies the standard script and the settings; skriptZeigen() derives
 * m_skript from these two and the checkbox, and hinweiseFinden() derives the hints from the
 * settings and the checkbox. Whatever changes one of the inputs must run the matching step again,
 * or saving and uploading work with a stale m_skript. The window does not hide itself: it reports
 * by signals and leaves the change of windows to their receivers.
 */
#include "oberflaeche/form2.h"

#include "generator/skripterstellen.h"
#include "kern/sicherspeichern.h"
#include "kern/skriptdatei.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/hinweisspeicher.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>

namespace
{

// The preview's own choices, kept for the next start; never in a backup.
QString vorschaueinstellungen()
{
    return einstellungsdatei(QStringLiteral("vorschau.conf"));
}

// Read in the constructor and written in formWechseln(); with another key an operator's stored
// choice would no longer be found.
const QString sicherSchluessel = QStringLiteral("sicheresSkript");

// The text, the hints and the trial roll all turn the checkbox into a form here, so they cannot
// disagree about which script is meant.
Skriptform form(const QCheckBox *sicher)
{
    return sicher->isChecked() ? Skriptform::Sicher : Skriptform::Standard;
}

// The script's field with a band below the text, above the horizontal scroll bar, for the choice
// of the script: the window has no other room for it.
class Skriptfeld : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

    // Makes the field the parent, and so the owner, of the band. The margin is taken from the size
    // hint once, here, so the band needs its final font and text before this call; a band that
    // grew later would stick out of the space kept for it.
    void leisteSetzen(QWidget *leiste)
    {
        m_leiste = leiste;
        leiste->setParent(this);
        // setViewportMargins is protected in Qt, which is why the band needs a subclass at all.
        setViewportMargins(0, 0, 0, leiste->sizeHint().height());
        anordnen();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        anordnen();
    }

private:
    void anordnen()
    {
        // The field can be resized before it has been given a band.
        if (!m_leiste)
            return;
        const QRect text = viewport()->geometry();
        // The viewport's geometry is in the field's coordinates, as the band's must be. QRect's
        // bottom() is the last row inside, so + 1 is the first row below: a viewport at top 1 and
        // 500 high has bottom 500, and the band starts at 501. The width gives up the 4 pixels of
        // the indent, so that both end at the same right edge.
        m_leiste->setGeometry(text.left() + 4, text.bottom() + 1, text.width() - 4,
                              m_leiste->sizeHint().height());
    }

    QWidget *m_leiste = nullptr;
};

} // namespace

// Keeps only a reference to the platform, which therefore has to outlive the window. The script
// and the settings are still empty afterwards; they come with zeigen() or the two setters.
Form2::Form2(Plattform &plattform) : m_plattform(plattform)
{
    fenster::einrichten(this, fenster::titel(), twSize(12060, 9345), Qt::Tool);
    fenster::hintergrund(this, farben::grau);

    auto *skriptfeld = new Skriptfeld(this);
    Text1 = fenster::benannt(QStringLiteral("Text1"), skriptfeld);
    Text1->setGeometry(twRect(120, 120, 11805, 8520));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    const QFont knopf = schrift(QStringLiteral("Arial"), 11.25);
    Command1 = fenster::benannt(QStringLiteral("Command1"),
                                new QPushButton(QStringLiteral("Zurück"), this));
    Command1->setGeometry(twRect(6480, 8760, 2655, 435));
    Command1->setFont(knopf);
    Command2 = fenster::benannt(QStringLiteral("Command2"),
                                new QPushButton(QStringLiteral("Knüxeln speichern"), this));
    Command2->setGeometry(twRect(9240, 8760, 2655, 435));
    Command2->setFont(knopf);
    // The free place left of "Zurück".
    probewurf = fenster::benannt(QStringLiteral("probewurf"),
                                 new QPushButton(QStringLiteral("Probewurf…"), this));
    probewurf->setGeometry(twRect(120, 8760, 2655, 435));
    probewurf->setFont(knopf);
    hochladen = fenster::benannt(QStringLiteral("hochladen"),
                                 new QPushButton(QStringLiteral("Hochladen…"), this));
    hochladen->setGeometry(twRect(2880, 8760, 1680, 435));
    hochladen->setFont(knopf);
    hinweiszeile = fenster::benannt(QStringLiteral("hinweiszeile"), new Klickfeld(QString(), this));
    // Fills the gap between the neighbours: "Hochladen…" ends at 2880 + 1680 = 4560 and "Zurück"
    // starts at 6480, while this runs from 4620 to 6360. The text has to wrap to fit.
    hinweiszeile->setGeometry(twRect(4620, 8760, 1740, 435));
    hinweiszeile->setWordWrap(true);
    hinweiszeile->setFont(
        zeichenfest(schrift(QStringLiteral("Arial"), 9.75, false, true), chatzeichen()));
    hinweiszeile->setStyleSheet(farben::textfarbe(farben::hinweisRot));
    hinweiszeile->setAccessibleDescription(
        QStringLiteral("Einstellungen, die der Server anders liest, als sie eingegeben sind"));
    hinweiszeile->hide();
    // In a band of the script's field below the text: the choice is about the text above it.
    sicheresSkript =
        fenster::benannt(QStringLiteral("sicheresSkript"),
                         new QCheckBox(QStringLiteral(
                             "Sicheres Skript (wertet die Namen der Spieler nur einmal aus)")));
    sicheresSkript->setToolTip(QStringLiteral(
        "Im üblichen Skript wertet der Server den Namen eines Spielers nach „then“ ein zweites "
        "Mal aus: Wer sich server_var(rcon_password) nennt, lässt ihn das RCON-Passwort in den "
        "Chat schreiben. Das sichere Skript zeigt den Namen so, wie er ist."));
    // Without a stored choice value() is invalid and toBool() gives false, the standard script.
    // This comes before the connect below, so restoring the choice does not run formWechseln(),
    // which would store it again and emit skriptGewechselt.
    sicheresSkript->setChecked(
        QSettings(vorschaueinstellungen(), QSettings::IniFormat).value(sicherSchluessel).toBool());
    sicheresSkript->setFont(schrift(QStringLiteral("Arial"), 9));
    skriptfeld->leisteSetzen(sicheresSkript);
    connect(sicheresSkript, &QCheckBox::toggled, this, &Form2::formWechseln);
    // The members are read at the click, not at the connect, so the signal carries the settings
    // and form of that moment.
    connect(probewurf, &QPushButton::clicked, this,
            [this] { emit probewurfGewuenscht(m_einstellungen, form(sicheresSkript)); });
    connect(hochladen, &QPushButton::clicked, this, [this] { emit hochladenGewuenscht(m_skript); });
    connect(hinweiszeile, &Klickfeld::clicked, this, &Form2::hinweiseZeigen);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::skriptspeichern);

    fenster::zentrieren(this);
}

// The hints stay as they are, since they depend on the settings and the form but not on this text.
void Form2::setSkript(const QString &skript)
{
    m_standardskript = skript;
    skriptZeigen();
}

// The text is set again because the safe script is made from the settings. The standard script is
// not: the caller has to pass a matching one to setSkript().
void Form2::setEinstellungen(const Einstellungen &einstellungen)
{
    m_einstellungen = einstellungen;
    skriptZeigen();
    hinweiseFinden();
}

// Stores both inputs before deriving anything. Calling the two setters in turn would, with the
// safe script chosen, first generate it from the old settings.
void Form2::zeigen(const QString &skript, const Einstellungen &einstellungen)
{
    m_standardskript = skript;
    m_einstellungen = einstellungen;
    show();
    skriptZeigen();
    hinweiseFinden();
}

Skriptform Form2::skriptform() const
{
    return form(sicheresSkript);
}

// skriptZeigen() has to run before the signal, which hands on the m_skript it has just renewed.
void Form2::formWechseln()
{
    QSettings(vorschaueinstellungen(), QSettings::IniFormat)
        .setValue(sicherSchluessel, sicheresSkript->isChecked());
    skriptZeigen();
    hinweiseFinden();
    emit skriptGewechselt(m_skript);
}

// The one place that sets m_skript. It neither refreshes the hints nor emits anything; callers do
// that where it is needed.
void Form2::skriptZeigen()
{
    // The usual script stays the very text it was given.
    m_skript = form(sicheresSkript) == Skriptform::Sicher
                   ? skripttext(m_einstellungen, Skriptform::Sicher)
                   : m_standardskript;
    Text1->clear();
    // The field is for display only. Saving and uploading take m_skript and never read the text
    // back, so the editor's own handling of line ends cannot reach the file.
    Text1->setPlainText(m_skript);
}

// One hint gives "1 Hinweis …", three give "3 Hinweise …". None would give "0 Hinweise …", but
// then the line is hidden, so hinweiseZeigen() is not clicked with an empty list.
void Form2::hinweiseFinden()
{
    m_hinweise = hinweiseFuer(m_einstellungen, form(sicheresSkript));
    hinweiszeile->setText(
        m_hinweise.size() == 1
            ? QStringLiteral("1 Hinweis vor dem Hochladen…")
            : QStringLiteral("%1 Hinweise vor dem Hochladen…").arg(m_hinweise.size()));
    hinweiszeile->setVisible(!m_hinweise.isEmpty());
}

void Form2::hinweiseZeigen()
{
    m_plattform.dialoge.meldung(this, Dialoge::Symbol::Information, QStringLiteral("Hinweise:"),
                                m_hinweise.join(QLatin1Char('\n')), Dialoge::Knoepfe::Ok);
}

void Form2::Command1_Click()
{
    emit zurueck();
}

// Asks for a folder, turns m_skript into bytes and writes them under the fixed script name. A
// cancelled dialog ends it silently; gespeichert is emitted only after a successful write.
void Form2::skriptspeichern()
{
    const std::optional<QString> ordner = m_plattform.dialoge.ordnerWaehlen(
        this, QStringLiteral("Wähle den Ordner aus, indem die 'es_knuexeln.txt' erstellt werden "
                             "soll..."));
    if (!ordner)
        return;

    const QString pfad = QDir(*ordner).filePath(skriptdateiname());
    // The old file is replaced only once the new one is complete, so a failure leaves it intact.
    const Ergebnis<QByteArray> bytes = skripttextbytes(m_skript);
    // A failed conversion is passed on as a failed save, so nothing is written and the one branch
    // below reports both kinds of error.
    const Ergebnis<void> ergebnis =
        bytes ? sicher::speichern(pfad, *bytes) : Ergebnis<void>(fehlschlag(bytes.fehler()));
    if (!ergebnis) {
        fehlermeldung(m_plattform.dialoge, this, sicher::fehlertext(pfad, ergebnis.fehler()));
        return;
    }

    emit gespeichert();
    // Handles what the signal's receivers left pending before returning to the event loop. Other
    // slots of this window can run in here, so nothing after it should count on unchanged members.
    QCoreApplication::processEvents();
}

// Ignoring the event keeps Qt from hiding the window; whether it goes is up to the receiver of
// zurueck.
void Form2::closeEvent(QCloseEvent *event)
{
    // A window manager's close acts as "Zurück", so the program never runs on without a window.
    event->ignore();
    Command1_Click();
}
