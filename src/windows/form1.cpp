#include "windows/form1.h"

#include "generator/skripterstellen.h"
#include "settings/eingabefeld.h"
#include "settings/form4.h"
#include "settings/optionlisteditor.h"
#include "windows/clicklabel.h"
#include "windows/dropzone.h"
#include "windows/fenster.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form5.h"
#include "windows/form6.h"
#include "windows/infoknopf.h"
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

// A caption-less band in the system's window colour with a flat single-line border.
QLabel *band(QWidget *parent, const QRect &rect)
{
    auto *label = new QLabel(parent);
    label->setGeometry(rect);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    fenster::hintergrund(label, parent->palette().color(QPalette::Base));
    return label;
}

QLabel *text(const QString &inhalt, QWidget *parent, const QRect &rect, const QFont &font)
{
    auto *label = new QLabel(inhalt, parent);
    label->setGeometry(rect);
    label->setFont(font);
    return label;
}

EingabeFeld *feld(const QString &start, QWidget *parent, const QRect &rect,
                  const QString &beschreibung)
{
    auto *edit = new EingabeFeld(parent);
    edit->setGeometry(rect);
    edit->setFont(schrift(QStringLiteral("Arial"), 12, true));
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(start);
    edit->setAccessibleName(beschreibung);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor(224, 224, 224));
    edit->setPalette(palette);
    return edit;
}

// A push button whose caption wraps onto a second line where it does not fit, as the narrow
// help buttons need.
QPushButton *knopf(const QString &caption, QWidget *parent, const QRect &rect, const QFont &font)
{
    auto *button = new QPushButton(parent);
    button->setGeometry(rect);
    button->setAccessibleName(caption.trimmed());
    auto *beschriftung = new QLabel(caption);
    beschriftung->setFont(font);
    beschriftung->setWordWrap(true);
    beschriftung->setAlignment(Qt::AlignCenter);
    beschriftung->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(3, 1, 3, 1);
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

Form1::Form1(Plattform &plattform) : m_plattform(plattform)
{
    aufbauen();
    laden();
    qApp->installEventFilter(this);
}

Form1::~Form1()
{
    qApp->removeEventFilter(this);
    delete m_form2;
    delete m_form3;
    delete m_form4;
    delete m_form5;
    delete m_form6;
}

void Form1::aufbauen()
{
    fenster::einrichten(this, fenster::titel(), twSize(14415, 5985),
                        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    fenster::hintergrund(this, QColor(224, 224, 224));
    // Pointer movement over the bare surface resets a green drop zone.
    setMouseTracking(true);

    // The fields start with the start-up settings.
    const Einstellungen start = Einstellungen::startwerte();

    Label3 = band(this, twRect(-60, 60, 14595, 795));
    Picture3 = new QWidget(this);
    Picture3->setGeometry(twRect(1920, 120, 4515, 675));
    fenster::hintergrund(Picture3, Qt::white);
    Label1 = text(QStringLiteral("Knüxeln Maker für Version 1.66"), Picture3,
                  twRect(60, 0, 4455, 435), schrift(QStringLiteral("Tahoma"), 15.75, false, true));
    Label2 = text(QStringLiteral("by Bodo Plümmelhuhn"), Picture3, twRect(2400, 360, 2055, 255),
                  schrift(QStringLiteral("Tahoma"), 9.75));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Label4 = band(this, twRect(60, 960, 14295, 4155));

    Frame3 = new Rahmen(QStringLiteral("Der Befehl mit dem der Würfel gerollt werden soll:"),
                        rahmenSchrift(), this);
    Frame3->setGeometry(twRect(120, 1080, 6975, 915));
    Text2 = feld(start.Befehl, Frame3, twRect(120, 420, 6735, 375), Frame3->caption());
    Text2->umlautRegelAnwenden();
    Label16 = new InfoKnopf(Frame3);
    Label16->setGeometry(twRect(6540, 60, 315, 315));

    Frame1 =
        new Rahmen(QStringLiteral("Ein Text der auf Knuexeln hinweist:"), rahmenSchrift(), this);
    Frame1->setGeometry(twRect(120, 2100, 6975, 1395));
    Text3 = feld(start.WerbeText, Frame1, twRect(120, 420, 6735, 375), Frame1->caption());
    Text3->umlautRegelAnwenden();
    Label9 =
        text(QStringLiteral("Jede wievielte Runde soll dieser Text kommen? (-1 = aus)"), Frame1,
             twRect(120, 960, 6195, 255), schrift(QStringLiteral("MS Sans Serif"), 9.75, true));
    fenster::hintergrund(Label9, palette().color(QPalette::Base));
    Text1 = feld(start.WerbeRunden, Frame1, twRect(6360, 900, 495, 375), Label9->text());
    Label9->setBuddy(Text1);

    Frame5 = new Rahmen(QStringLiteral("Anzeigemodus:"), rahmenSchrift(), this);
    Frame5->setGeometry(twRect(120, 3600, 6975, 1155));
    const QFont modusSchrift = schrift(QStringLiteral("Tahoma"), 9.75);
    Label6 = text(QStringLiteral("1= Alle drei Zeilen werden im Chatbereich angezeigt."), Frame5,
                  twRect(120, 360, 6135, 255), modusSchrift);
    Label7 =
        text(QStringLiteral("2= Nur die zweite und dritte Zeile wird im Chatbereich angezeigt."),
             Frame5, twRect(120, 600, 6135, 255), modusSchrift);
    Label8 = text(QStringLiteral("3= Nur die dritte Zeile wird im Chatbereich angezeigt."), Frame5,
                  twRect(120, 840, 6135, 255), modusSchrift);
    Text7 = feld(start.AnzeigeModus, Frame5, twRect(6360, 660, 495, 375), Frame5->caption());
    Label20 = new InfoKnopf(Frame5);
    Label20->setGeometry(twRect(6180, 60, 315, 315));
    Label14 = new InfoKnopf(Frame5);
    Label14->setGeometry(twRect(6540, 60, 315, 315));

    Frame4 = new OptionListEditor(this);

    Label5 = band(this, twRect(-60, 5220, 14595, 675));
    Label19 =
        new DropZone(QStringLiteral("Backup Datei hier per Drag and Drop hineinziehen!"), this);
    Label19->setGeometry(twRect(60, 5325, 2235, 465));
    Label19->setFont(schrift(QStringLiteral("Arial"), 8.25));
    Label19->setAlignment(Qt::AlignCenter);
    Label19->setWordWrap(true);
    Label19->setBordered(true);
    Label19->setFarbe(palette().color(QPalette::Base));
    Label24 = new InfoKnopf(this);
    Label24->setGeometry(twRect(2220, 5160, 315, 315));

    const QFont standard = schrift(QStringLiteral("MS Sans Serif"), 8.25);
    Command4 = knopf(QStringLiteral(" Ich brauche Hilfe mit dem Programm!"), this,
                     twRect(3900, 5340, 1815, 435), standard);
    Command3 = knopf(QStringLiteral("Feedback abgeben / Bug melden"), this,
                     twRect(5760, 5340, 1815, 435), standard);
    Command2 = new QPushButton(QStringLiteral("Als Backup speichern "), this);
    Command2->setGeometry(twRect(7680, 5340, 3255, 435));
    Command2->setFont(knopfSchrift());
    Command1 = new QPushButton(QStringLiteral("Knüxeln erstellen!"), this);
    Command1->setGeometry(twRect(11040, 5340, 3255, 435));
    Command1->setFont(knopfSchrift());
    Command1->setDefault(true);

    Picture7 = new QFrame(this);
    Picture7->resize(twSize(3135, 315));
    Picture7->setFrameStyle(QFrame::Box | QFrame::Plain);
    fenster::hintergrund(Picture7, QColor(255, 255, 192));
    Label23 = new ClickLabel(QStringLiteral("Update Überprüfung läuft."), Picture7);
    Label23->setGeometry(twRect(60, 60, 3015, 195));
    Label23->setFont(schrift(QStringLiteral("Arial"), 8.25));
    Label23->setAlignment(Qt::AlignCenter);

    hilfeAufbauen();
    fenster::zentrieren(this);
    // The banner and the pop-ups lie above everything else.
    Picture7->raise();
    Picture4->raise();
    Picture5->raise();
    Picture6->raise();

    Timer2 = new QTimer(this);
    Timer2->setInterval(BannerModel::tickIntervallMs);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    Timer2->start();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Label23, &ClickLabel::clicked, this, &Form1::Label23_Click);
    connect(Label24, &ClickLabel::clicked, this, &Form1::Label24_Click);
    connect(Label19, &DropZone::abgelegt, this, &Form1::Label19_Drop);
    connect(Label19, &ClickLabel::doubleClicked, this, &Form1::Label19_DblClick);
}

void Form1::laden()
{
    dieseversion = QStringLiteral("1.2");

    // Before the first show the frame is not known yet; the outer width is then the client's.
    const float aussen = static_cast<float>(frameGeometry().width() * 15);
    const float bannerBreite = static_cast<float>(Picture7->width() * 15);
    Picture7->move(px(aussen - bannerBreite - 600.0f), px(banner.top));
    const float titelBreite = static_cast<float>(Picture3->width() * 15);
    Picture3->move(px(aussen / 2.0f - titelBreite / 2.0f), Picture3->y());

    Frame4->neuBeginnen();
    Label19->setAcceptDrops(true);
}

Form2 *Form1::form2Geladen() const
{
    return m_form2;
}

Form3 *Form1::form3Geladen() const
{
    return m_form3;
}

Form4 *Form1::form4Geladen() const
{
    return m_form4;
}

Form5 *Form1::form5Geladen() const
{
    return m_form5;
}

Form6 *Form1::form6Geladen() const
{
    return m_form6;
}

QString Form1::updatedatei() const
{
    return m_privat.filePath(QStringLiteral("updatedatei"));
}

Einstellungen Form1::einstellungen() const
{
    return {Text2->text(), Text3->text(), Text1->text(), Text7->text(), Frame4->aktionen()};
}

void Form1::Command1_Click()
{
    const QString skript = skripterstellen(einstellungen());
    QCoreApplication::processEvents();
    Form2 *vorschau = form2();
    vorschau->setSkript(skript);
    vorschau->show();
    hide();
}

void Form1::aktiviert()
{
    // The download waits in an event loop; an activation meanwhile counts once the check is done.
    if (m_pruefungLaeuft) {
        m_aktivierungWartet = true;
        return;
    }
    banner.aktivieren();
    Timer2->start();
}

Form2 *Form1::form2()
{
    if (!m_form2)
        m_form2 = new Form2(*this);
    return m_form2;
}

// Unloading may be asked from inside the window's own button handler, so the instance is
// forgotten at once and destroyed once that handler has returned.
template <typename Fenster> static void entladen(QPointer<Fenster> &fenster)
{
    if (!fenster)
        return;
    fenster->hide();
    fenster->deleteLater();
    fenster = nullptr;
}

void Form1::form2Entladen()
{
    entladen(m_form2);
}

Form3 *Form1::form3()
{
    if (!m_form3)
        m_form3 = new Form3(*this);
    return m_form3;
}

void Form1::form3Entladen()
{
    entladen(m_form3);
    show();
}

Form4 *Form1::form4()
{
    if (!m_form4)
        m_form4 = new Form4(*this);
    return m_form4;
}

Form5 *Form1::form5()
{
    if (!m_form5) {
        m_form5 = new Form5(m_plattform);
        // Closing the update window unloads it.
        m_form5->setAttribute(Qt::WA_DeleteOnClose);
    }
    return m_form5;
}

Form6 *Form1::form6()
{
    if (!m_form6) {
        m_form6 = Form6::erstellen(m_plattform, this);
        if (!m_form6)
            return nullptr;
        m_form6->setAttribute(Qt::WA_DeleteOnClose);
    }
    return m_form6;
}

// Input that would reach the main window while a backup rebuilds its option list.
static bool istEingabe(const QEvent *event)
{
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
    if (m_ladevorgang && istEingabe(event)) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget != nullptr && widget->window() == this)
            return true;
    }
    if (event->type() == QEvent::WindowActivate) {
        auto *fenster = qobject_cast<QWidget *>(watched);
        const bool unseres = fenster == this || fenster == m_form2 || fenster == m_form3 ||
                             fenster == m_form4 || fenster == m_form5 || fenster == m_form6;
        if (unseres && m_aktivierung.aktiv(fenster)) {
            if (fenster == this) {
                aktiviert();
            } else if (fenster == m_form3) {
                // The confirmation comes once the activation itself is done.
                QTimer::singleShot(0, m_form3.data(), &Form3::aktiviert);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Closing waits until a backup has rebuilt the option list.
    if (m_ladevorgang) {
        event->ignore();
        return;
    }
    // Nothing here may stop the program from ending; a file that is not there is no error.
    QFile::remove(updatedatei());
    delete m_form2;
    delete m_form3;
    delete m_form4;
    delete m_form5;
    delete m_form6;
    event->accept();
    QCoreApplication::quit();
}

void Form1::mouseMoveEvent(QMouseEvent *event)
{
    if (childAt(event->position().toPoint()) == nullptr && Label19->farbe() == QColor(0, 255, 0))
        Label19->setFarbe(Qt::white);
    QWidget::mouseMoveEvent(event);
}
