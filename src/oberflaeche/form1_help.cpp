#include "buildsettings.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/infoknopf.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QShortcut>

namespace
{

QFrame *popup(QWidget *parent, const QRect &rect, const QColor &hintergrund)
{
    auto *box = new QFrame(parent);
    box->setGeometry(rect);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    fenster::hintergrund(box, hintergrund);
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
// Reached by Tab, it hands the focus back to the "i" that opened the box, so that the focus does
// not move on into a field and select its text.
Klickfeld *schliessen(QFrame *box, QWidget *oeffner)
{
    auto *label = new Klickfeld(QStringLiteral("x"), box);
    const int breite = px(255);
    label->setGeometry(box->width() - breite, px(-60), breite, px(375));
    label->setFont(schrift(QStringLiteral("Arial"), 14.25));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(farben::textfarbe(farben::rot));
    label->setAccessibleDescription(QStringLiteral("Hilfe schließen"));
    QObject::connect(label, &Klickfeld::clicked, box, [label, box, oeffner] {
        if (label->hasFocus())
            oeffner->setFocus(Qt::OtherFocusReason);
        box->hide();
    });
    return label;
}

// The chat picture is painted the first time its pop-up opens: at start nothing else needs its
// font, and a start should cost no more than the window shows.
class Chatbildfeld : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void showEvent(QShowEvent *event) override
    {
        if (pixmap().isNull())
            setPixmap(QPixmap::fromImage(chatbild()));
        QLabel::showEvent(event);
    }
};

void umschalten(QWidget *box)
{
    box->setVisible(!box->isVisible());
}

} // namespace

void Form1::hilfeAufbauen()
{
    // As wide as Picture6, the text up to the "x": Windows spaces Tahoma's 13 px lines 16 px
    // apart (its win metrics; Linux 13 px, its typo metrics), 975 twips hold four of them, and
    // the umlaut text wraps into four here, into five at 4755 twips. Not taller: Picture4 opens
    // 105 twips below.
    m_ui.Picture5 = fenster::benannt(QStringLiteral("Picture5"),
                                     popup(this, twRect(6840, 1320, 5355, 1095), farben::weiss));
    m_ui.Label18 = fenster::benannt(
        QStringLiteral("Label18"),
        hilfetext(QStringLiteral("Da es in CSS keine Umlaute gibt funktionieren diese nicht. "
                                 "Stattdessen kann man allerdings Zeichen einsetzten, die "
                                 "dann inGame das Umlaut ergeben. Statt ü wird desshalb Ã¼ "
                                 "geschrieben."),
                  m_ui.Picture5, twRect(60, 45, 5040, 975)));
    m_ui.Label17 =
        fenster::benannt(QStringLiteral("Label17"), schliessen(m_ui.Picture5, m_ui.Label16));

    m_ui.Picture6 = fenster::benannt(QStringLiteral("Picture6"),
                                     popup(this, twRect(1080, 2940, 5355, 855), farben::weiss));
    m_ui.Label22 = fenster::benannt(
        QStringLiteral("Label22"),
        hilfetext(QStringLiteral("Bei Aktionen, die für einen Terroristen vorteilhaft sind "
                                 "(Waffe oder Granate) steht im Chat eine andere zufällige "
                                 "Aktion, sodass die CT's es nicht mitkriegen."),
                  m_ui.Picture6, twRect(60, 45, 5175, 735)));
    m_ui.Label21 =
        fenster::benannt(QStringLiteral("Label21"), schliessen(m_ui.Picture6, m_ui.Label20));

    m_ui.Picture4 = fenster::benannt(
        QStringLiteral("Picture4"),
        popup(this, twRect(6840, 2520, 6795, 1275), farben::palette().color(QPalette::Base)));
    auto *bild = fenster::benannt(QStringLiteral("chatbild"), new Chatbildfeld(m_ui.Picture4));
    bild->setGeometry(0, 0, m_ui.Picture4->width(), m_ui.Picture4->height());
    bild->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bild->setAccessibleName(QStringLiteral("Beispiel aus dem Chat des Spiels"));
    m_ui.Label15 =
        fenster::benannt(QStringLiteral("Label15"), schliessen(m_ui.Picture4, m_ui.Label14));

    m_ui.Label16->setAccessibleDescription(QStringLiteral("Erklärung zu den Umlauten zeigen"));
    m_ui.Label20->setAccessibleDescription(
        QStringLiteral("Erklärung zu Waffen und Granaten zeigen"));
    m_ui.Label14->setAccessibleDescription(QStringLiteral("Beispiel der drei Chatzeilen zeigen"));
    m_ui.Label24->setAccessibleDescription(
        QStringLiteral("Bild zu Drag and Drop im Browser öffnen"));
    connect(m_ui.Label16, &Klickfeld::clicked, this, [this] { umschalten(m_ui.Picture5); });
    connect(m_ui.Label20, &Klickfeld::clicked, this, [this] { umschalten(m_ui.Picture6); });
    connect(m_ui.Label14, &Klickfeld::clicked, this, [this] { umschalten(m_ui.Picture4); });
    // Escape closes the open pop-ups, each as its "x" does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        for (Klickfeld *x : {m_ui.Label17, m_ui.Label21, m_ui.Label15}) {
            if (x->parentWidget()->isVisible())
                emit x->clicked();
        }
    });
}

void Form1::Command3_Click()
{
    emit feedbackGewuenscht();
}

void Form1::Command4_Click()
{
    linkoeffnen(m_plattform, this, buildsettings::helpVideoUrl());
}

void Form1::Label24_Click()
{
    linkoeffnen(m_plattform, this, buildsettings::dragDropUrl());
}
