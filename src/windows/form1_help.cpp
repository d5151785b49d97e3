/*
 * Builds the main window's three help pop-ups and answers its help, feedback and link buttons. An
 * info button shows or hides its pop-up and the red "x" only hides it; the pop-ups do not affect
 * each other, so several can be open at once. The feedback button brings up Form6 inside the
 * program, while the help and drag-and-drop buttons hand an address to linkoeffnen.
 */
#include "buildsettings.h"
#include "windows/chatbild.h"
#include "windows/clicklabel.h"
#include "windows/fenster.h"
#include "windows/form1.h"
#include "windows/form6.h"
#include "windows/infoknopf.h"
#include "windows/plattform.h"
#include "windows/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

namespace
{

// The box is a child of the main window, not a window of its own. Its position is therefore in the
// main window's coordinates, and it shows above the controls only because aufbauen raises it.
QFrame *popup(QWidget *parent, const QRect &rect, const QColor &hintergrund)
{
    auto *box = new QFrame(parent);
    box->setGeometry(rect);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    fenster::hintergrund(box, hintergrund);
    // Without this the box would appear together with its parent when the main window is first
    // shown.
    box->hide();
    return box;
}

QLabel *hilfetext(const QString &text, QFrame *box, const QRect &rect)
{
    auto *label = new QLabel(text, box);
    label->setGeometry(rect);
    label->setFont(schrift(QStringLiteral("Tahoma"), 9.75, true));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The red "x" in the box's top right corner, 60 above its edge so that the box cuts its top off.
ClickLabel *schliessen(QFrame *box)
{
    auto *label = new ClickLabel(QStringLiteral("x"), box);
    const int breite = px(255);
    // Reads the box's width, so the box must have its final geometry before the "x" is made.
    label->setGeometry(box->width() - breite, px(-60), breite, px(375));
    label->setFont(schrift(QStringLiteral("Arial"), 14.25));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #FF0000;"));
    label->setAccessibleDescription(QStringLiteral("Hilfe schließen"));
    QObject::connect(label, &ClickLabel::clicked, box, &QWidget::hide);
    return label;
}

void umschalten(QWidget *box)
{
    // isVisible is also false while the parent window is hidden, so this toggles properly only
    // when called with the main window showing, as from a click.
    box->setVisible(!box->isVisible());
}

} // namespace

void Form1::hilfeAufbauen()
{
    Picture5 = popup(this, twRect(6840, 1320, 4935, 1095), Qt::white);
    Label18 = hilfetext(QStringLiteral("Da es in CSS keine Umlaute gibt funktionieren diese nicht. "
                                       "Stattdessen kann man allerdings Zeichen einsetzten, die "
                                       "dann inGame das Umlaut ergeben. Statt ü wird desshalb Ã¼ "
                                       "geschrieben."),
                        Picture5, twRect(60, 45, 4755, 975));
    Label17 = schliessen(Picture5);

    Picture6 = popup(this, twRect(1080, 2940, 5355, 855), Qt::white);
    Label22 = hilfetext(QStringLiteral("Bei Aktionen, die für einen Terroristen vorteilhaft sind "
                                       "(Waffe oder Granate) steht im Chat eine andere zufällige "
                                       "Aktion, sodass die CT's es nicht mitkriegen."),
                        Picture6, twRect(60, 45, 5175, 735));
    Label21 = schliessen(Picture6);

    Picture4 = popup(this, twRect(6840, 2520, 6795, 1275), palette().color(QPalette::Base));
    // The picture fills the whole box, so it is made before the "x", which would otherwise lie
    // beneath it.
    auto *bild = new QLabel(Picture4);
    bild->setGeometry(0, 0, Picture4->width(), Picture4->height());
    bild->setPixmap(QPixmap::fromImage(chatbild()));
    bild->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bild->setAccessibleName(QStringLiteral("Beispiel aus dem Chat des Spiels"));
    Label15 = schliessen(Picture4);

    Label16->setAccessibleDescription(QStringLiteral("Erklärung zu den Umlauten zeigen"));
    Label20->setAccessibleDescription(QStringLiteral("Erklärung zu Waffen und Granaten zeigen"));
    Label14->setAccessibleDescription(QStringLiteral("Beispiel der drei Chatzeilen zeigen"));
    Label24->setAccessibleDescription(QStringLiteral("Bild zu Drag and Drop im Browser öffnen"));
    // Label24 is not among these because it has no pop-up; aufbauen connects it to Label24_Click.
    connect(Label16, &ClickLabel::clicked, this, [this] { umschalten(Picture5); });
    connect(Label20, &ClickLabel::clicked, this, [this] { umschalten(Picture6); });
    connect(Label14, &ClickLabel::clicked, this, [this] { umschalten(Picture4); });
}

void Form1::Command3_Click()
{
    // form6 makes the window on first use and may give null, in which case the click does nothing.
    Form6 *fenster = form6();
    if (!fenster)
        return;
    fenster->show();
    // show does nothing for a window that is already open, so these two calls bring it to the
    // front and ask for the focus.
    fenster->raise();
    fenster->activateWindow();
}

void Form1::Command4_Click()
{
    linkoeffnen(m_plattform, this, buildsettings::helpVideoUrl());
}

void Form1::Label24_Click()
{
    linkoeffnen(m_plattform, this, buildsettings::dragDropUrl());
}
