/*
 * Builds the main window, gathers its fields into one Einstellungen value and reports to the code
 * around it by signals. The constructor runs aufbauen, which makes, stacks and connects the
 * controls, and then laden, which places the banner and the title box and starts the option list.
 * Command1_Click turns the fields into the script and emits both together. Flags shared with the
 * update check and the backup loading put off an activation or a close that arrives while one of
 * them is running.
 */
#include "windows/form1.h"

#include "generator/skripterstellen.h"
#include "windows/clicklabel.h"
#include "windows/dropzone.h"
#include "windows/eingabefeld.h"
#include "windows/farben.h"
#include "windows/fenster.h"
#include "windows/infoknopf.h"
#include "windows/optionlisteditor.h"
#include "windows/plattform.h"
#include "windows/rahmen.h"
#include "windows/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace
{

// Widths in twips of the title box and of the update banner, which are placed on the outer width.
constexpr float titelBreite = 4515.0f;
constexpr float bannerBreite = 3135.0f;

// A caption-less band in the layout's window colour (white, the program's Base) with a flat
// single-line border.
QLabel *band(QWidget *parent, const QRect &rect)
{
    auto *label = new QLabel(parent);
    label->setGeometry(rect);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    fenster::hintergrund(label, farben::palette().color(QPalette::Base));
    return label;
}

QLabel *text(const QString &inhalt, QWidget *parent, const QRect &rect, const QFont &font)
{
    auto *label = new QLabel(inhalt, parent);
    label->setGeometry(rect);
    label->setFont(font);
    return label;
}

// The description goes to accessibility tools only, since the visible caption of a field is a
// frame or label of its own.
EingabeFeld *feld(const QString &start, QWidget *parent, const QRect &rect,
                  const QString &beschreibung)
{
    auto *edit = new EingabeFeld(parent);
    edit->setGeometry(rect);
    edit->setFont(schrift(QStringLiteral("Arial"), 12, true));
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(start);
    edit->setAccessibleName(beschreibung);
    // Changes a copy of the field's own palette, so that only Base turns grey and the text and
    // selection colours stay.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, farben::grau);
    edit->setPalette(palette);
    return edit;
}

// A push button whose caption wraps onto a second line where it does not fit, as the narrow
// help buttons need.
QPushButton *knopf(const QString &caption, QWidget *parent, const QRect &rect, const QFont &font)
{
    auto *button = new QPushButton(parent);
    button->setGeometry(rect);
    // The button's own text stays empty, so without this a screen reader would find no name. The
    // trim takes off blanks that are in a caption only for its looks, as in the one for Command4.
    button->setAccessibleName(caption.trimmed());
    // QPushButton does not wrap its text, so a label inside the button carries the caption.
    auto *beschriftung = fenster::benannt(QStringLiteral("beschriftung"), new QLabel(caption));
    beschriftung->setFont(font);
    beschriftung->setWordWrap(true);
    beschriftung->setAlignment(Qt::AlignCenter);
    // The label covers nearly the whole button, so it lets the mouse through and presses and
    // releases go straight to the button beneath.
    beschriftung->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(3, 1, 3, 1);
    // The label was made without a parent; adding it to the button's layout makes it the button's
    // child, which is then deleted with the button.
    layout->addWidget(beschriftung);
    return button;
}

QFont rahmenSchrift()
{
    return schrift(QStringLiteral("Arial"), 12, false, true);
}

QFont knopfSchrift()
{
    return schrift(QStringLiteral("MS Sans Serif"), 12, true);
}

} // namespace

// Keeps only a reference to plattform, which must therefore outlive the window. The two calls
// cannot be swapped, since laden moves and fills controls that aufbauen makes.
Form1::Form1(Plattform &plattform, bool updatepruefungAn)
    : m_plattform(plattform), m_updatepruefungAn(updatepruefungAn)
{
    aufbauen();
    laden();
}

Form1::~Form1() = default;

// The controls get this window or one of its boxes as parent, so Qt deletes them with it. Of two
// siblings the later one lies on top; each band is therefore made before the controls that sit on
// it, and a control added earlier than its band would be covered.
void Form1::aufbauen()
{
    fenster::einrichten(this, fenster::titel(), twSize(14415, 5985),
                        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    fenster::hintergrund(this, farben::grau);
    // Pointer movement over the bare surface resets a green drop zone.
    setMouseTracking(true);

    // The fields start with the start-up settings.
    const Einstellungen start = Einstellungen::startwerte();

    // The band runs from -60 to 14535 twips in a window 14415 wide, so its left and right borders
    // fall outside and only the upper and lower lines show. Label5 at the bottom does the same.
    m_ui.Label3 = fenster::benannt(QStringLiteral("Label3"), band(this, twRect(-60, 60, 14595, 795)));
    m_ui.Picture3 = fenster::benannt(QStringLiteral("Picture3"), new QWidget(this));
    m_ui.Picture3->setGeometry(twRect(1920, 120, titelBreite, 675));
    fenster::hintergrund(m_ui.Picture3, Qt::white);
    // Label1 and Label2 are children of Picture3 and use its coordinates, so they move along when
    // aussenBreiteAnwenden shifts the box.
    m_ui.Label1 = fenster::benannt(QStringLiteral("Label1"), text(QStringLiteral("Knüxeln Maker für Version 1.66"), m_ui.Picture3,
             twRect(60, 0, 4455, 435), schrift(QStringLiteral("Tahoma"), 15.75, false, true)));
    m_ui.Label2 = fenster::benannt(QStringLiteral("Label2"), text(QStringLiteral("by Bodo Plümmelhuhn"), m_ui.Picture3,
                       twRect(2400, 360, 2055, 255), schrift(QStringLiteral("Tahoma"), 9.75)));
    m_ui.Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);

    m_ui.Label4 = fenster::benannt(QStringLiteral("Label4"), band(this, twRect(60, 960, 14295, 4155)));

    m_ui.Frame3 = fenster::benannt(QStringLiteral("Frame3"), new Rahmen(QStringLiteral("Der Befehl mit dem der Würfel gerollt werden soll:"),
                             rahmenSchrift(), this));
    m_ui.Frame3->setGeometry(twRect(120, 1080, 6975, 915));
    // The frame's caption doubles as the field's accessible name, so a change to the caption
    // reaches both. The other fields take theirs from a frame or label in the same way.
    m_ui.Text2 = fenster::benannt(QStringLiteral("Text2"), feld(start.Befehl, m_ui.Frame3, twRect(120, 420, 6735, 375), m_ui.Frame3->caption()));
    m_ui.Text2->umlautRegelAnwenden();
    m_ui.Label16 = fenster::benannt(QStringLiteral("Label16"), new InfoKnopf(m_ui.Frame3));
    m_ui.Label16->setGeometry(twRect(6540, 60, 315, 315));

    m_ui.Frame1 = fenster::benannt(QStringLiteral("Frame1"), new Rahmen(QStringLiteral("Ein Text der auf Knuexeln hinweist:"), rahmenSchrift(), this));
    m_ui.Frame1->setGeometry(twRect(120, 2100, 6975, 1395));
    m_ui.Text3 = fenster::benannt(QStringLiteral("Text3"), feld(start.WerbeText, m_ui.Frame1, twRect(120, 420, 6735, 375), m_ui.Frame1->caption()));
    m_ui.Text3->umlautRegelAnwenden();
    m_ui.Label9 = fenster::benannt(QStringLiteral("Label9"), text(QStringLiteral("Jede wievielte Runde soll dieser Text kommen? (-1 = aus)"),
                       m_ui.Frame1, twRect(120, 960, 6195, 255),
                       schrift(QStringLiteral("MS Sans Serif"), 9.75, true)));
    fenster::hintergrund(m_ui.Label9, farben::palette().color(QPalette::Base));
    m_ui.Text1 = fenster::benannt(QStringLiteral("Text1"), feld(start.WerbeRunden, m_ui.Frame1, twRect(6360, 900, 495, 375), m_ui.Label9->text()));
    // Ties the label to its field for accessibility tools. The caption has no "&", so this gives
    // no keyboard shortcut.
    m_ui.Label9->setBuddy(m_ui.Text1);

    m_ui.Frame5 = fenster::benannt(QStringLiteral("Frame5"), new Rahmen(QStringLiteral("Anzeigemodus:"), rahmenSchrift(), this));
    m_ui.Frame5->setGeometry(twRect(120, 3600, 6975, 1155));
    const QFont modusSchrift = schrift(QStringLiteral("Tahoma"), 9.75);
    m_ui.Label6 = fenster::benannt(QStringLiteral("Label6"), text(QStringLiteral("1= Alle drei Zeilen werden im Chatbereich angezeigt."),
                       m_ui.Frame5, twRect(120, 360, 6135, 255), modusSchrift));
    m_ui.Label7 = fenster::benannt(QStringLiteral("Label7"), text(QStringLiteral("2= Nur die zweite und dritte Zeile wird im Chatbereich angezeigt."),
             m_ui.Frame5, twRect(120, 600, 6135, 255), modusSchrift));
    m_ui.Label8 = fenster::benannt(QStringLiteral("Label8"), text(QStringLiteral("3= Nur die dritte Zeile wird im Chatbereich angezeigt."),
                       m_ui.Frame5, twRect(120, 840, 6135, 255), modusSchrift));
    m_ui.Text7 = fenster::benannt(QStringLiteral("Text7"), feld(start.AnzeigeModus, m_ui.Frame5, twRect(6360, 660, 495, 375), m_ui.Frame5->caption()));
    m_ui.Label20 = fenster::benannt(QStringLiteral("Label20"), new InfoKnopf(m_ui.Frame5));
    m_ui.Label20->setGeometry(twRect(6180, 60, 315, 315));
    m_ui.Label14 = fenster::benannt(QStringLiteral("Label14"), new InfoKnopf(m_ui.Frame5));
    m_ui.Label14->setGeometry(twRect(6540, 60, 315, 315));

    m_ui.Frame4 = fenster::benannt(QStringLiteral("Frame4"), new OptionListEditor(this));

    m_ui.Label5 = fenster::benannt(QStringLiteral("Label5"), band(this, twRect(-60, 5220, 14595, 675)));
    m_ui.Label19 = fenster::benannt(QStringLiteral("Label19"), new DropZone(QStringLiteral("Backup Datei hier per Drag and Drop hineinziehen!"), this));
    m_ui.Label19->setGeometry(twRect(60, 5325, 2235, 465));
    m_ui.Label19->setFont(schrift(QStringLiteral("Arial"), 8.25));
    m_ui.Label19->setAlignment(Qt::AlignCenter);
    m_ui.Label19->setWordWrap(true);
    m_ui.Label19->setUmrandet(true);
    m_ui.Label19->setFarbe(farben::palette().color(QPalette::Base));
    m_ui.Label24 = fenster::benannt(QStringLiteral("Label24"), new InfoKnopf(this));
    // Overlaps the right end of the drop zone, which reaches to 60 + 2235 = 2295 twips while this
    // starts at 2220. It stays visible there because it is made after Label19.
    m_ui.Label24->setGeometry(twRect(2220, 5160, 315, 315));

    const QFont standard = schrift(QStringLiteral("MS Sans Serif"), 8.25);
    m_ui.Command4 = fenster::benannt(QStringLiteral("Command4"), knopf(QStringLiteral(" Ich brauche Hilfe mit dem Programm!"), this,
                          twRect(3900, 5340, 1815, 435), standard));
    m_ui.Command3 = fenster::benannt(QStringLiteral("Command3"), knopf(QStringLiteral("Feedback abgeben / Bug melden"), this,
                          twRect(5760, 5340, 1815, 435), standard));
    m_ui.Command2 = fenster::benannt(QStringLiteral("Command2"), new QPushButton(QStringLiteral("Als Backup speichern "), this));
    m_ui.Command2->setGeometry(twRect(7680, 5340, 3255, 435));
    m_ui.Command2->setFont(knopfSchrift());
    m_ui.Command1 = fenster::benannt(QStringLiteral("Command1"), new QPushButton(QStringLiteral("Knüxeln erstellen!"), this));
    m_ui.Command1->setGeometry(twRect(11040, 5340, 3255, 435));
    m_ui.Command1->setFont(knopfSchrift());
    m_ui.Command1->setDefault(true);

    m_ui.Picture7 = fenster::benannt(QStringLiteral("Picture7"), new QFrame(this));
    // Only the size is set here. The x position comes from aussenBreiteAnwenden and the y position
    // from bannerSetzen, both called by laden.
    m_ui.Picture7->resize(twSize(bannerBreite, 315));
    m_ui.Picture7->setFrameStyle(QFrame::Box | QFrame::Plain);
    fenster::hintergrund(m_ui.Picture7, farben::bannerGelb);
    m_ui.Label23 = fenster::benannt(QStringLiteral("Label23"), new ClickLabel(QStringLiteral("Update Überprüfung läuft."), m_ui.Picture7));
    m_ui.Label23->setGeometry(twRect(60, 60, 3015, 195));
    m_ui.Label23->setFont(schrift(QStringLiteral("Arial"), 8.25));
    m_ui.Label23->setAlignment(Qt::AlignCenter);

    // Has to come after the four info buttons, which it describes and partly connects, and before
    // the raise calls below, which need the pop-ups it makes.
    hilfeAufbauen();
    fenster::zentrieren(this, [this] { aussenBreiteAnwenden(); });
    // The banner and the pop-ups lie above everything else.
    m_ui.Picture7->raise();
    m_ui.Picture4->raise();
    m_ui.Picture5->raise();
    m_ui.Picture6->raise();

    m_ui.Timer2 = fenster::benannt(QStringLiteral("Timer2"), new QTimer(this));
    m_ui.Timer2->setInterval(BannerModel::tickIntervallMs);
    connect(m_ui.Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    // With the check off the timer is not started here, and aktiviert returns early on the same
    // flag, so a later activation does not bring the banner back.
    if (m_updatepruefungAn) {
        m_ui.Timer2->start();
    } else {
        m_banner.aus();
        m_ui.Picture7->hide();
    }

    connect(m_ui.Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_ui.Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_ui.Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(m_ui.Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(m_ui.Label23, &ClickLabel::clicked, this, &Form1::Label23_Click);
    connect(m_ui.Label24, &ClickLabel::clicked, this, &Form1::Label24_Click);
    connect(m_ui.Label19, &DropZone::abgelegt, this, &Form1::Label19_Drop);
    connect(m_ui.Label19, &ClickLabel::doubleClicked, this, &Form1::Label19_DblClick);
}

// Left edge of the banner, which ends 600 twips before the right end of the outer width. For an
// outer width of 14415 twips that is 14415 - 3135 - 600 = 10680, turned into pixels as the last
// step.
int Form1::bannerLinks(int aussenBreite)
{
    const float aussen = static_cast<float>(twips(aussenBreite));
    return px(aussen - bannerBreite - 600.0f);
}

int Form1::titelLinks(int aussenBreite)
{
    const float aussen = static_cast<float>(twips(aussenBreite));
    return px(aussen / 2.0f - titelBreite / 2.0f);
}

// Moves both boxes sideways only. The banner's y position belongs to bannerSetzen and is kept, so
// this can run while the banner is partly rolled in. A repeated call with the same frame width
// changes nothing.
void Form1::aussenBreiteAnwenden()
{
    const int aussen = frameGeometry().width();
    m_ui.Picture7->move(bannerLinks(aussen), m_ui.Picture7->y());
    m_ui.Picture3->move(titelLinks(aussen), m_ui.Picture3->y());
}

void Form1::laden()
{
    // Before the first show the frame is not known yet; the outer width is then the client's,
    // and the window places both again once the window manager has framed it.
    aussenBreiteAnwenden();
    // Gives the banner its first height from the model; until here it still lies at y 0.
    bannerSetzen();

    m_ui.Frame4->neuBeginnen();
    m_ui.Label19->setAcceptDrops(true);
}

// The private folder is made on the first call and kept, so later calls give the same path and a
// run without a check makes no folder. closeEvent tests m_privat first, because asking for the
// path would create the folder.
QString Form1::updatedatei()
{
    if (!m_privat)
        m_privat.emplace();
    return m_privat->filePath(QStringLiteral("updatedatei"));
}

// Takes the texts as they stand. Nothing is checked or turned into a number here, so whatever the
// round and mode fields hold goes on to the caller.
Einstellungen Form1::einstellungen() const
{
    return {.Befehl = m_ui.Text2->text(),
            .WerbeText = m_ui.Text3->text(),
            .WerbeRunden = m_ui.Text1->text(),
            .AnzeigeModus = m_ui.Text7->text(),
            .Aktionen = m_ui.Frame4->aktionen()};
}

void Form1::Command1_Click()
{
    // One reading serves both the script and the signal. Events handled by processEvents below
    // could change a field, and a second reading might then no longer match the script that goes
    // out with it.
    const Einstellungen werte = einstellungen();
    const QString skript = skripterstellen(werte);
    QCoreApplication::processEvents();
    emit skriptErstellt(skript, werte);
}

// Hands the activation to the banner model and starts its timer. During a check it is only noted,
// and updatepruefung calls this again afterwards; since the note is a flag, several activations in
// one check count as one.
void Form1::aktiviert()
{
    // The download waits in an event loop; an activation meanwhile counts once the check is done.
    if (m_pruefungLaeuft) {
        m_aktivierungWartet = true;
        return;
    }
    if (!m_updatepruefungAn)
        return;
    m_banner.aktivieren();
    m_ui.Timer2->start();
}

// Input that would reach the main window while a backup rebuilds its option list.
static bool istEingabe(const QEvent *event)
{
    // Shortcut stands beside the key events because Qt delivers a matched shortcut as an event of
    // its own, which a test for KeyPress alone would let through. Painting, timers and Close fall
    // to the default and pass, so the window keeps drawing and closeEvent can put off a close.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// While installed as a filter, this swallows input meant for the window or a control inside it.
// Dialogs and other top-level windows have a different window() and keep working, even if this
// window is their parent.
bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (istEingabe(event)) {
        // The watched object need not be a widget; a QWindow, for example, gives null here and its
        // event goes on to the base class.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget != nullptr && widget->window() == this)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // A close asked for while a backup rebuilds the option list is carried out when it is done.
    if (m_ladevorgang) {
        // Ignoring the event keeps the window open, so this flag is the only trace of the user's
        // wish to close.
        m_schliessenWartet = true;
        event->ignore();
        return;
    }
    // Nothing here may stop the program from ending; a file that is not there is no error.
    if (m_privat)
        QFile::remove(updatedatei());
    event->accept();
    // A running updatepruefung listens for this signal, cancels its download and then shows no
    // result.
    emit geschlossen();
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    // childAt gives null where no visible child lies under the pointer. The test for green leaves
    // any other colour of the drop zone as it is.
    if (childAt(event->position().toPoint()) == nullptr &&
        m_ui.Label19->farbe() == farben::gruen)
        m_ui.Label19->setFarbe(farben::weiss);
    QWidget::mouseMoveEvent(event);
}
