/*
 * Builds the main window from controls at fixed positions, turns its settings into a script and
 * guards its activation, closing and input. Construction has two steps: aufbauen() creates the
 * controls in stacking order and connects them, then laden() does what needs finished controls.
 * From then on the fields and the option list are themselves the store of the settings;
 * einstellungen() reads them out, and a click on Command1 builds the script from that snapshot and
 * announces both by signal. While a check or a backup load runs, aktiviert() and closeEvent() put
 * their work off and note it in a waiting flag.
 */
#include "oberflaeche/form1.h"

#include "generator/skripterstellen.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/infoknopf.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/optionsliste.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/rahmen.h"
#include "oberflaeche/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace
{

// Widths in twips of the title box and of the update banner, which are placed on the outer width.
constexpr float titelBreite = 4515.0f;
// The banner is resized to this width and bannerLinks() subtracts it again, so the gap at the
// right stays correct only while both use the same value.
constexpr float bannerBreite = 3135.0f;

// Gives a control its fixed name and places it, in twips.
template <class T> T *platziert(const QString &name, T *steuerelement, const QRect &rect)
{
    // The rectangle counts from the parent's top left corner, so a control inside a frame keeps
    // its place when the frame is moved.
    fenster::benannt(name, steuerelement)->setGeometry(rect);
    return steuerelement;
}

// A caption-less band in the windows' fixed window colour (white, the program's Base) with a flat
// single-line border.
QLabel *band(const QString &name, QWidget *parent, const QRect &rect)
{
    auto *label = platziert(name, new QLabel(parent), rect);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    fenster::hintergrund(label, farben::palette().color(QPalette::Base));
    return label;
}

QLabel *text(const QString &name, const QString &inhalt, QWidget *parent, const QRect &rect,
             const QFont &font)
{
    auto *label = platziert(name, new QLabel(inhalt, parent), rect);
    label->setFont(font);
    return label;
}

Eingabefeld *feld(const QString &name, const QString &start, QWidget *parent, const QRect &rect,
                  const QString &beschreibung)
{
    // The text is set before verbinden() connects the field. Callers pass the caption or question
    // beside the field as its description, since a screen reader finds no text on the field
    // itself.
    auto *edit = platziert(name, new Eingabefeld(parent), rect);
    edit->setFont(schrift(QStringLiteral("Arial"), 12, true));
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(start);
    edit->setAccessibleName(beschreibung);
    // Changes a copy of the palette and sets it back, so that only the field's background turns
    // grey and its other colours stay.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, farben::grau);
    edit->setPalette(palette);
    return edit;
}

// The "i" in a frame's top right corner, 315 twips across.
Infoknopf *info(const QString &name, QWidget *parent, int links, int oben)
{
    return platziert(name, new Infoknopf(parent), twRect(links, oben, 315, 315));
}

Rahmen *rahmen(const QString &name, const QString &caption, QWidget *parent, const QRect &rect)
{
    return platziert(
        name, new Rahmen(caption, schrift(QStringLiteral("Arial"), 12, false, true), parent), rect);
}

// A push button that shows the focus mark whenever it has the focus: Fusion draws the default
// button alike with and without it.
class Knopf : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The button paints first and the mark goes on top, 3 pixels inside the edge; the other
        // way round the button's face would cover it.
        QPushButton::paintEvent(event);
        if (hasFocus())
            fenster::fokusMalen(this, rect().adjusted(3, 3, -3, -3));
    }
};

// A push button whose caption wraps onto a second line where it does not fit, as the narrow
// help buttons need.
QPushButton *knopf(const QString &name, const QString &caption, QWidget *parent, const QRect &rect,
                   const QFont &font)
{
    auto *button = platziert(name, new Knopf(parent), rect);
    // The caption sits in a child label and the button's own text stays empty, so the accessible
    // name has to be set by hand. Trimming drops the leading space that Command4's caption
    // carries.
    button->setAccessibleName(caption.trimmed());
    auto *beschriftung = fenster::benannt(QStringLiteral("beschriftung"), new QLabel(caption));
    beschriftung->setFont(font);
    beschriftung->setWordWrap(true);
    beschriftung->setAlignment(Qt::AlignCenter);
    // The label covers most of the button; letting the mouse through makes hovering and clicking
    // reach the button itself.
    beschriftung->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(3, 1, 3, 1);
    // The label was created without a parent. Adding it to the button's layout makes it a child of
    // the button, which then deletes it.
    layout->addWidget(beschriftung);
    return button;
}

// The two big buttons on the right of the bottom band.
QPushButton *grosserKnopf(const QString &name, const QString &caption, QWidget *parent,
                          const QRect &rect)
{
    auto *button = platziert(name, new Knopf(caption, parent), rect);
    button->setFont(schrift(QStringLiteral("MS Sans Serif"), 12, true));
    return button;
}

} // namespace

// The plattform is kept as a reference and must outlive the window. Both conditions for the online
// check are folded into one constant here, so the later code asks m_updatepruefungAn alone.
Form1::Form1(Plattform &plattform, bool updatepruefungAn)
    : m_plattform(plattform), m_updatepruefungAn(updatepruefungAn && plattform.updateServerBekannt)
{
    aufbauen();
    laden();
}

Form1::~Form1()
{
    // A window can be destroyed without having been closed. After a normal close this is a
    // repeated call, so pruefungBeenden() has to cope with no check running.
    pruefungBeenden();
}

void Form1::aufbauen()
{
    // No layout moves the controls when the size changes; their fixed rectangles fit just this
    // client size, hence the fixed-size hint.
    fenster::einrichten(this, fenster::titel(), twSize(14415, 5985),
                        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    fenster::hintergrund(this, farben::grau);
    // Pointer movement over the bare surface resets a green drop zone.
    setMouseTracking(true);

    // The fields start with the start-up settings.
    const Einstellungen start = Einstellungen::startwerte();
    titelAufbauen();
    // Sibling widgets stack in the order of their creation. The band has to come before the frames
    // that stand on it, or it would cover them.
    m_ui.Label4 = band(QStringLiteral("Label4"), this, twRect(60, 960, 14295, 4155));
    befehlAufbauen(start);
    werbungAufbauen(start);
    modusAufbauen(start);
    m_ui.Frame4 = fenster::benannt(QStringLiteral("Frame4"), new Optionsliste(this));
    fussAufbauen();
    bannerAufbauen();
    hilfeAufbauen();
    // The callback places the banner and title box anew, because their left edges depend on the
    // outer width, which is known only once the window has its frame.
    fenster::zentrieren(this, [this] { aussenBreiteAnwenden(); });
    // The banner and the pop-ups lie above everything else.
    for (QFrame *oben : {m_ui.Picture7, m_ui.Picture4, m_ui.Picture5, m_ui.Picture6})
        oben->raise();
    // Comes after all builders, as connect() needs the controls behind the m_ui pointers to exist.
    verbinden();
}

void Form1::titelAufbauen()
{
    // Wider than the window on purpose of its border: from -60 to 14535 twips in a client area of
    // 14415, so the left and right border lines fall outside and only the upper and lower ones
    // show. Label5 at the bottom uses the same measures.
    m_ui.Label3 = band(QStringLiteral("Label3"), this, twRect(-60, 60, 14595, 795));
    // The left edge of 1920 is provisional: aussenBreiteAnwenden() replaces it and keeps the upper
    // edge.
    m_ui.Picture3 = platziert(QStringLiteral("Picture3"), new QWidget(this),
                              twRect(1920, 120, titelBreite, 675));
    fenster::hintergrund(m_ui.Picture3, farben::weiss);
    m_ui.Label1 = text(QStringLiteral("Label1"), QStringLiteral("Knüxeln Maker für Version 1.66"),
                       m_ui.Picture3, twRect(60, 0, 4455, 435),
                       schrift(QStringLiteral("Tahoma"), 15.75, false, true));
    m_ui.Label2 =
        text(QStringLiteral("Label2"), QStringLiteral("by Bodo Plümmelhuhn"), m_ui.Picture3,
             twRect(2400, 360, 2055, 255), schrift(QStringLiteral("Tahoma"), 9.75));
    m_ui.Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void Form1::befehlAufbauen(const Einstellungen &start)
{
    m_ui.Frame3 = rahmen(QStringLiteral("Frame3"),
                         QStringLiteral("Der Befehl mit dem der Würfel gerollt werden soll:"), this,
                         twRect(120, 1080, 6975, 915));
    m_ui.Text2 = feld(QStringLiteral("Text2"), start.Befehl, m_ui.Frame3,
                      twRect(120, 420, 6735, 375), m_ui.Frame3->caption());
    // The two free-text fields, Text2 and Text3, get this rule; the fields for the interval and
    // the display mode do not.
    m_ui.Text2->umlautRegelAnwenden();
    // 6540 plus the width of 315 gives 6855, the right edge of the field below (120 + 6735).
    m_ui.Label16 = info(QStringLiteral("Label16"), m_ui.Frame3, 6540, 60);
}

void Form1::werbungAufbauen(const Einstellungen &start)
{
    m_ui.Frame1 =
        rahmen(QStringLiteral("Frame1"), QStringLiteral("Ein Text der auf Knuexeln hinweist:"),
               this, twRect(120, 2100, 6975, 1395));
    m_ui.Text3 = feld(QStringLiteral("Text3"), start.WerbeText, m_ui.Frame1,
                      twRect(120, 420, 6735, 375), m_ui.Frame1->caption());
    m_ui.Text3->umlautRegelAnwenden();
    m_ui.Label9 = text(QStringLiteral("Label9"),
                       QStringLiteral("Jede wievielte Runde soll dieser Text kommen? (-1 = aus)"),
                       m_ui.Frame1, twRect(120, 960, 6195, 255),
                       schrift(QStringLiteral("MS Sans Serif"), 9.75, true));
    fenster::hintergrund(m_ui.Label9, farben::palette().color(QPalette::Base));
    m_ui.Text1 = feld(QStringLiteral("Text1"), start.WerbeRunden, m_ui.Frame1,
                      twRect(6360, 900, 495, 375), m_ui.Label9->text());
    // The text holds no "&", so the buddy brings no shortcut key; it links the question to its
    // field for accessibility tools.
    m_ui.Label9->setBuddy(m_ui.Text1);
}

void Form1::modusAufbauen(const Einstellungen &start)
{
    m_ui.Frame5 = rahmen(QStringLiteral("Frame5"), QStringLiteral("Anzeigemodus:"), this,
                         twRect(120, 3600, 6975, 1155));
    // Each row names, as a pointer to member, the m_ui slot its label is stored in. A further line
    // needs a slot in Steuerelemente and a row here, 240 twips below the last.
    const struct {
        QLabel *Steuerelemente::*zeile;
        const char *name;
        int oben;
        QString inhalt;
    } zeilen[] = {
        {&Steuerelemente::Label6, "Label6", 360,
         QStringLiteral("1= Alle drei Zeilen werden im Chatbereich angezeigt.")},
        {&Steuerelemente::Label7, "Label7", 600,
         QStringLiteral("2= Nur die zweite und dritte Zeile wird im Chatbereich angezeigt.")},
        {&Steuerelemente::Label8, "Label8", 840,
         QStringLiteral("3= Nur die dritte Zeile wird im Chatbereich angezeigt.")},
    };
    for (const auto &z : zeilen)
        m_ui.*z.zeile =
            text(QLatin1String(z.name), z.inhalt, m_ui.Frame5, twRect(120, z.oben, 6135, 255),
                 schrift(QStringLiteral("Tahoma"), 9.75));
    m_ui.Text7 = feld(QStringLiteral("Text7"), start.AnzeigeModus, m_ui.Frame5,
                      twRect(6360, 660, 495, 375), m_ui.Frame5->caption());
    m_ui.Label20 = info(QStringLiteral("Label20"), m_ui.Frame5, 6180, 60);
    m_ui.Label14 = info(QStringLiteral("Label14"), m_ui.Frame5, 6540, 60);
}

void Form1::fussAufbauen()
{
    m_ui.Label5 = band(QStringLiteral("Label5"), this, twRect(-60, 5220, 14595, 675));
    m_ui.Label19 = platziert(
        QStringLiteral("Label19"),
        new Ablagefeld(QStringLiteral("Backup Datei hier per Drag and Drop hineinziehen!"), this),
        twRect(60, 5325, 2235, 465));
    m_ui.Label19->setFont(schrift(QStringLiteral("Arial"), 8.25));
    m_ui.Label19->setAlignment(Qt::AlignCenter);
    m_ui.Label19->setWordWrap(true);
    m_ui.Label19->setUmrandet(true);
    m_ui.Label19->setFarbe(farben::palette().color(QPalette::Base));
    // Overlaps the drop zone, which ends at 2295 twips, by 75. Being created after Label19, it
    // lies on top and gets the clicks there.
    m_ui.Label24 = info(QStringLiteral("Label24"), this, 2220, 5160);

    const QFont standard = schrift(QStringLiteral("MS Sans Serif"), 8.25);
    m_ui.Command4 =
        knopf(QStringLiteral("Command4"), QStringLiteral(" Ich brauche Hilfe mit dem Programm!"),
              this, twRect(3900, 5340, 1815, 435), standard);
    m_ui.Command3 =
        knopf(QStringLiteral("Command3"), QStringLiteral("Feedback abgeben / Bug melden"), this,
              twRect(5760, 5340, 1815, 435), standard);
    m_ui.Command2 =
        grosserKnopf(QStringLiteral("Command2"), QStringLiteral("Als Backup speichern "), this,
                     twRect(7680, 5340, 3255, 435));
    m_ui.Command1 = grosserKnopf(QStringLiteral("Command1"), QStringLiteral("Knüxeln erstellen!"),
                                 this, twRect(11040, 5340, 3255, 435));
    m_ui.Command1->setDefault(true);
}

void Form1::bannerAufbauen()
{
    m_ui.Picture7 = fenster::benannt(QStringLiteral("Picture7"), new QFrame(this));
    // Only the size is fixed here. The left edge comes from aussenBreiteAnwenden() and the height
    // of the slide from bannerSetzen(), both called in laden().
    m_ui.Picture7->resize(twSize(bannerBreite, Bannermodell::hoehe));
    m_ui.Picture7->setFrameStyle(QFrame::Box | QFrame::Plain);
    fenster::hintergrund(m_ui.Picture7, farben::bannerGelb);
    m_ui.Label23 =
        platziert(QStringLiteral("Label23"),
                  new Klickfeld(QStringLiteral("Update Überprüfung läuft."), m_ui.Picture7),
                  twRect(60, 60, 3015, 195));
    m_ui.Label23->setFont(schrift(QStringLiteral("Arial"), 8.25));
    m_ui.Label23->setAlignment(Qt::AlignCenter);

    // The timer is created even when the check is off, because verbinden() connects it in either
    // case. Starting it before that loses no tick, as timeouts arrive through the event loop.
    m_ui.Timer2 = fenster::benannt(QStringLiteral("Timer2"), new QTimer(this));
    m_ui.Timer2->setInterval(Bannermodell::tickIntervallMs);
    if (m_updatepruefungAn) {
        m_ui.Timer2->start();
    } else {
        // Switches the model off along with the widget, so that a later bannerSetzen() works from
        // the same state.
        m_banner.aus();
        m_ui.Picture7->hide();
    }
}

void Form1::verbinden()
{
    connect(m_ui.Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    connect(m_ui.Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_ui.Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_ui.Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(m_ui.Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(m_ui.Label23, &Klickfeld::clicked, this, &Form1::Label23_Click);
    // Infoknopf and Ablagefeld both derive from Klickfeld, so its click signals serve for them
    // too.
    connect(m_ui.Label24, &Klickfeld::clicked, this, &Form1::Label24_Click);
    connect(m_ui.Label19, &Ablagefeld::abgelegt, this, &Form1::Label19_Drop);
    connect(m_ui.Label19, &Klickfeld::doubleClicked, this, &Form1::Label19_DblClick);
    // A window is no dialog, so Qt gives Return to no default button: the fields do, to the one
    // drawn as default.
    for (Eingabefeld *feld : {m_ui.Text2, m_ui.Text3, m_ui.Text1, m_ui.Text7})
        connect(feld, &QLineEdit::returnPressed, m_ui.Command1, &QPushButton::animateClick);
}

// Takes and returns pixels but reckons in twips. For an outer width of 14415 twips the left edge
// is 14415 - 3135 - 600 = 10680, which leaves 600 twips free to the right of the banner.
int Form1::bannerLinks(int aussenBreite)
{
    const float aussen = static_cast<float>(twips(aussenBreite));
    return px(aussen - bannerBreite - 600.0f);
}

int Form1::titelLinks(int aussenBreite)
{
    // Floats keep the halves until px() converts the result: 14415 twips give 7207.5 - 2257.5 =
    // 4950.
    const float aussen = static_cast<float>(twips(aussenBreite));
    return px(aussen / 2.0f - titelBreite / 2.0f);
}

void Form1::aussenBreiteAnwenden()
{
    const int aussen = frameGeometry().width();
    // Changes the left edge alone. The current upper edge is passed back, so a banner in the
    // middle of its slide does not jump.
    m_ui.Picture7->move(bannerLinks(aussen), m_ui.Picture7->y());
    m_ui.Picture3->move(titelLinks(aussen), m_ui.Picture3->y());
}

void Form1::laden()
{
    // Before the first show the frame is not known yet; the outer width is then the client's,
    // and the window places both again once the window manager has framed it.
    aussenBreiteAnwenden();
    bannerSetzen();

    m_ui.Frame4->neuBeginnen();
    // Drops are let in last, when the signal is connected and the option list has been set up.
    m_ui.Label19->setAcceptDrops(true);
}

QString Form1::updatedatei()
{
    // The first call creates the folder and later calls reuse it; it is removed together with the
    // window. If it cannot be created, filePath() returns an empty string. Since a mere call
    // creates the folder, closeEvent() looks at m_privat first.
    if (!m_privat)
        m_privat.emplace();
    return m_privat->filePath(QStringLiteral("updatedatei"));
}

Einstellungen Form1::einstellungen() const
{
    // Gives the texts exactly as typed, numbers included, without checking them. The designated
    // initialisers must keep the order in which Einstellungen declares its fields.
    return {.Befehl = m_ui.Text2->text(),
            .WerbeText = m_ui.Text3->text(),
            .WerbeRunden = m_ui.Text1->text(),
            .AnzeigeModus = m_ui.Text7->text(),
            .Aktionen = m_ui.Frame4->aktionen()};
}

void Form1::Command1_Click()
{
    // Taken once, before pending events run, so the script and the settings sent with it belong
    // together even if a field changes in between.
    const Einstellungen werte = einstellungen();
    const QString skript = skripterstellen(werte);
    // Pending events may do anything here, even close the window, so nothing below may rely on the
    // window's state from before this call.
    QCoreApplication::processEvents();
    emit skriptErstellt(skript, werte);
}

void Form1::aktiviert()
{
    // An activation while the check runs counts once the check is done.
    if (m_pruefungLaeuft) {
        // A flag and no counter: several activations during one check count as one.
        m_aktivierungWartet = true;
        return;
    }
    if (!m_updatepruefungAn)
        return;
    m_banner.aktivieren();
    // Starting a timer that already runs begins its interval afresh, so no second series of ticks
    // arises.
    m_ui.Timer2->start();
}

// Input that would reach the main window while a backup rebuilds its option list.
static bool istEingabe(const QEvent *event)
{
    // Painting and timer events are not listed and go through, so the window keeps redrawing.
    // Closing is not listed either; closeEvent() postpones it by itself.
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

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // There is no look at m_ladevorgang here: as long as the filter is installed it swallows this
    // input, so it may stay installed only during the rebuild. Comparing window() covers all child
    // controls but leaves dialogs with a window of their own usable.
    if (istEingabe(event)) {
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
        // Ignoring the event keeps the window open; the flag is what preserves the user's wish
        // until the load is over.
        m_schliessenWartet = true;
        event->ignore();
        return;
    }
    // Nothing here may stop the program from ending; a file that is not there is no error.
    if (m_privat)
        QFile::remove(updatedatei());
    pruefungBeenden();
    event->accept();
    // Sent last, when the check has ended and the event is accepted, because the receiver shuts
    // the other windows and ends the program.
    emit geschlossen();
}

void Form1::hideEvent(QHideEvent *event)
{
    // The main window was left (another window took its place): its check is ended. A hide
    // by the window system, as on minimizing, is no leaving.
    if (!event->spontaneous())
        pruefungBeenden();
    QWidget::hideEvent(event);
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    // Moves over a child that does not handle them are passed up to the window, so childAt() has
    // to tell the bare surface apart. Colours other than green are left alone.
    if (childAt(event->position().toPoint()) == nullptr && m_ui.Label19->farbe() == farben::gruen)
        m_ui.Label19->setFarbe(farben::weiss);
    QWidget::mouseMoveEvent(event);
}
