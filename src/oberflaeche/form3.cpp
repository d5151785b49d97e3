/*
 * Shows the steps for installing the script on a server, a red box about ES_Tools with a link, and
 * one button to finish. The constructor lays everything out at fixed places in twips, using small
 * helpers for texts, bullets and lines. After that the window holds no changing state: aktiviert()
 * reports the success, the link goes to the browser through the platform, and both the button and
 * closing the window end in the signal verstanden.
 */
#include "oberflaeche/form3.h"

#include "buildsettings.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace
{

// The red rounded box behind the ES_Tools notice.
class RoteBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Only the rounded shape is filled, so the window's background shows at the four corners.
    // Without NoPen the painter would draw an outline around it as well.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(farben::rot);
        p.drawRoundedRect(QRectF(rect()), px(180), px(180));
    }
};

// The parent owns the label. The rectangle is fixed and does not grow with the text: a longer text
// wraps downwards from the top and is cut off at the lower edge, so a changed text may need a
// taller rectangle.
QLabel *text(const QString &name, const QString &inhalt, const QRect &rect, const QFont &font,
             QWidget *parent)
{
    auto *label = fenster::benannt(name, new QLabel(inhalt, parent));
    label->setGeometry(rect);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The bullet is an empty label with a black background. Callers place it 60 twips below the top of
// its text, for example 840 beside a text at 780, to sit level with the first line.
void punkt(const QString &name, const QRect &rect, QWidget *parent)
{
    auto *label = fenster::benannt(name, new QLabel(parent));
    label->setGeometry(rect);
    fenster::hintergrund(label, Qt::black);
}

// Takes its positions in twips, unlike the other helpers, which get a finished rectangle. Ends
// beyond the window are allowed: a line from -60 to 7020 in a window 6540 wide is clipped and so
// runs from edge to edge.
void linie(const QString &name, int x1, int x2, int y, QWidget *parent)
{
    auto *line = fenster::benannt(name, new QFrame(parent));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Both ends are converted before subtracting, so the right end lands exactly on px(x2),
    // without a rounding difference. The line is 2 pixels high and starts one above y: with px(y)
    // = 200 it covers rows 199 and 200.
    line->setGeometry(px(x1), px(y) - 1, px(x2) - px(x1), 2);
}

} // namespace

// The platform is kept by reference and has to outlive the window. The order of creation matters
// from Shape1 on, because siblings created later lie on top.
Form3::Form3(Plattform &plattform) : m_plattform(plattform)
{
    fenster::einrichten(this, fenster::titel(), twSize(6540, 4965), Qt::Dialog);

    const QFont arial = schrift(QStringLiteral("Arial"), 12);
    const QFont tahoma = schrift(QStringLiteral("Tahoma"), 9.75);
    text(QStringLiteral("Label1"), QStringLiteral("Und nun...?"), twRect(60, 60, 2835, 555),
         schrift(QStringLiteral("Tahoma"), 24), this);
    punkt(QStringLiteral("Label3"), twRect(60, 840, 135, 135), this);
    text(QStringLiteral("Label2"),
         QStringLiteral("Mach auf eurem FTP in \"cstrike/addons/eventscripts/\" einen Ordner und "
                        "nennt ihn \"knuexeln\"."),
         twRect(240, 780, 6195, 555), arial, this);
    punkt(QStringLiteral("Label5"), twRect(60, 1440, 135, 135), this);
    text(QStringLiteral("Label4"),
         QStringLiteral("Die vom Programm erstellte \"es_knuexeln.txt\" in diesen Ordner "
                        "hochladen."),
         twRect(240, 1380, 6195, 555), arial, this);
    punkt(QStringLiteral("Label7"), twRect(60, 2040, 135, 135), this);
    text(QStringLiteral("Label6"),
         QStringLiteral("In eure autoexec.cfg \"es_load knuexeln\" schreiben."),
         twRect(240, 1980, 6195, 315), arial, this);
    punkt(QStringLiteral("Label9"), twRect(60, 2400, 135, 135), this);
    text(QStringLiteral("Label8"),
         QStringLiteral("Map wechseln, falls das Plugin dann noch nicht geht den Server neustarten "
                        "(Bei einigen Hostern nötig!)."),
         twRect(240, 2340, 6195, 555), arial, this);
    linie(QStringLiteral("Line1"), -60, 7020, 3000, this);

    // Has to be created before Label10 to Label14, which are its siblings and not its children;
    // created after them, the box would paint over them. Their coordinates therefore count from
    // the window, not from the box.
    auto *shape1 = fenster::benannt(QStringLiteral("Shape1"), new RoteBox(this));
    shape1->setGeometry(twRect(60, 3060, 6375, 1215));
    text(QStringLiteral("Label10"), QStringLiteral("ES_Tools wird benötigt!"),
         twRect(120, 3120, 6255, 375), schrift(QStringLiteral("Tahoma"), 14.25), this);
    text(QStringLiteral("Label11"),
         QStringLiteral("Ohne ES_Tools werden die meisten Aktionen nicht funktionieren!"),
         twRect(120, 3480, 6255, 255), tahoma, this);
    // One sentence spread over Label12 and Label13, so that its second half ends at a known place,
    // where the link follows.
    text(QStringLiteral("Label12"),
         QStringLiteral("Geht auf folgenden Link, lest euch die installationsbeschreibung durch,"),
         twRect(120, 3780, 6315, 255), tahoma, this);
    text(QStringLiteral("Label13"),
         QStringLiteral("ladet euch dann es_tools.zip runter und installiert es."),
         twRect(120, 3960, 6315, 255), tahoma, this);

    // Label13 reaches from 120 to 6435 and so covers the link's place, 4740 to 5415. Created after
    // it, the link lies on top and gets the clicks.
    Label14 =
        fenster::benannt(QStringLiteral("Label14"), new Klickfeld(QStringLiteral(">link<"), this));
    Label14->setGeometry(twRect(4740, 3960, 675, 195));
    Label14->setFont(schrift(QStringLiteral("Tahoma"), 9.75, true));
    Label14->setStyleSheet(farben::textfarbe(farben::infoBlau));
    Label14->setAccessibleDescription(
        QStringLiteral("Die Anleitung zu ES_Tools im Browser öffnen"));
    connect(Label14, &Klickfeld::clicked, this, &Form3::Label14_Click);

    linie(QStringLiteral("Line2"), -240, 6840, 4320, this);
    Command1 = fenster::benannt(QStringLiteral("Command1"),
                                new QPushButton(QStringLiteral("Verstanden"), this));
    // Ends at 3900 + 2535 = 6435, flush with the right edge of the red box at 60 + 6375.
    Command1->setGeometry(twRect(3900, 4440, 2535, 435));
    Command1->setFont(schrift(QStringLiteral("MS Sans Serif"), 12));
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);

    fenster::zentrieren(this);
}

// Shows the message at each call and keeps no note of it, so the caller decides when and how often
// it appears. The box's title is a literal of its own, apart from fenster::titel(), and has to be
// changed here by hand.
void Form3::aktiviert()
{
    m_plattform.dialoge.meldung(this, Dialoge::Symbol::Information, QStringLiteral("Knuexeln V1.6"),
                                QStringLiteral("Knuexeln wurde erfolgreich erstellt!"),
                                Dialoge::Knoepfe::Ok);
}

// Only reports; hiding the window is left to the receiver. closeEvent() comes through here too, so
// anything added applies to both ways out.
void Form3::Command1_Click()
{
    emit verstanden();
}

void Form3::Label14_Click()
{
    linkoeffnen(m_plattform, this, buildsettings::esToolsThreadUrl());
}

// The ignored event leaves the window open until the receiver of verstanden acts.
void Form3::closeEvent(QCloseEvent *event)
{
    // Any other way of closing acts as "Verstanden".
    event->ignore();
    Command1_Click();
}
