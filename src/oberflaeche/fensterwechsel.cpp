#include "oberflaeche/fensterwechsel.h"

#include "oberflaeche/fenster.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/form3.h"
#include "oberflaeche/form4.h"
#include "oberflaeche/form5.h"
#include "oberflaeche/form6.h"
#include "oberflaeche/hochladefenster.h"
#include "oberflaeche/probewurffenster.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>

Fensterwechsel::Fensterwechsel(Plattform &plattform)
    : m_plattform(plattform), m_form1(std::make_unique<Form1>(plattform))
{
    Form1 *f = m_form1.get();
    connect(f, &Form1::skriptErstellt, this, &Fensterwechsel::vorschauZeigen);
    connect(f, &Form1::backupGewuenscht, this, &Fensterwechsel::backupdialogZeigen);
    connect(f, &Form1::updateGefunden, this, &Fensterwechsel::updateEintragen);
    connect(f, &Form1::updateFensterGewuenscht, this, [this] { danebenZeigen(form5()); });
    connect(f, &Form1::feedbackGewuenscht, this, [this] {
        // Without its browser module the window cannot be made; the user has been told why, and
        // the page went to the desktop's browser instead.
        if (Form6 *feedback = form6())
            danebenZeigen(feedback);
    });
    connect(f, &Form1::geschlossen, this, &Fensterwechsel::alleSchliessen);
    qApp->installEventFilter(this);
}

Fensterwechsel::~Fensterwechsel()
{
    qApp->removeEventFilter(this);
    delete m_form2;
    delete m_form3;
    delete m_form4;
    delete m_form5;
    delete m_form6;
    delete m_probewurf;
    delete m_hochladen;
}

Form2 *Fensterwechsel::form2()
{
    if (!m_form2) {
        m_form2 = new Form2(m_plattform);
        connect(m_form2, &Form2::zurueck, this, [this] {
            form2Entladen();
            m_form1->show();
        });
        connect(m_form2, &Form2::gespeichert, this, [this] {
            // Hidden, not unloaded: the next script reuses it.
            m_form2->hide();
            nebenfensterSchliessen();
            form3()->show();
        });
        connect(m_form2, &Form2::probewurfGewuenscht, this, &Fensterwechsel::probewurfZeigen);
        // An open trial runs the script the preview shows now.
        connect(m_form2, &Form2::skriptGewechselt, this, [this] {
            if (m_probewurf)
                m_probewurf->setSkriptform(m_form2->skriptform());
        });
        connect(m_form2, &Form2::hochladenGewuenscht, this, &Fensterwechsel::hochladenZeigen);
        // An open upload dialog puts the script the preview shows now.
        connect(m_form2, &Form2::skriptGewechselt, this, [this](const QString &skript) {
            if (m_hochladen)
                m_hochladen->setSkript(skript);
        });
    }
    return m_form2;
}

Form3 *Fensterwechsel::form3()
{
    if (!m_form3) {
        m_form3 = new Form3(m_plattform);
        connect(m_form3, &Form3::verstanden, this, &Fensterwechsel::form3Entladen);
    }
    return m_form3;
}

Form4 *Fensterwechsel::form4()
{
    if (!m_form4) {
        m_form4 = new Form4(m_plattform, [this] { return m_form1->einstellungen(); });
        connect(m_form4, &Form4::zurueck, this, [this] {
            m_form1->show();
            m_form4->hide();
        });
    }
    return m_form4;
}

Form5 *Fensterwechsel::form5()
{
    if (!m_form5) {
        m_form5 = new Form5(m_plattform);
        // Closing the update window unloads it.
        m_form5->setAttribute(Qt::WA_DeleteOnClose);
    }
    return m_form5;
}

Form6 *Fensterwechsel::form6()
{
    if (!m_form6)
        m_form6 = Form6::erstellen(m_plattform, m_form1.get());
    return m_form6;
}

// Unloading may be asked from inside the window's own button handler, so the instance is
// forgotten at once and destroyed once that handler has returned; what it asks meanwhile goes
// unheard.
template <typename Fenster> void Fensterwechsel::entladen(QPointer<Fenster> &fenster)
{
    if (!fenster)
        return;
    fenster->disconnect(this);
    fenster->hide();
    fenster->deleteLater();
    fenster = nullptr;
}

void Fensterwechsel::form2Entladen()
{
    nebenfensterSchliessen();
    entladen(m_form2);
}

void Fensterwechsel::probewurfZeigen(const Einstellungen &einstellungen, Skriptform form)
{
    if (!m_probewurf) {
        m_probewurf = new Probewurffenster(einstellungen, form, Probewurffenster::Lauf::BeimZeigen);
        m_probewurf->setAttribute(Qt::WA_DeleteOnClose);
        if (m_form2 && m_form2->screen() != nullptr)
            nebenDieVorschau(m_probewurf);
    } else {
        m_probewurf->setEinstellungen(einstellungen, form);
    }
    danebenZeigen(m_probewurf);
}

namespace
{

// The smallest size that shows all of the window's content, none of it scrolled away.
QSize ganzSichtbar(const QWidget *fenster)
{
    const auto *inhalt = fenster->findChild<QWidget *>(QStringLiteral("inhalt"));
    if (inhalt == nullptr)
        return fenster->minimumSizeHint();
    QSize ganz = inhalt->minimumSize().expandedTo(inhalt->minimumSizeHint());
    // Wrapped lines are at their highest at the narrowest.
    if (inhalt->hasHeightForWidth())
        ganz.setHeight(std::max(ganz.height(), inhalt->heightForWidth(ganz.width())));
    return ganz;
}

} // namespace

// Beside the preview, whose script, scroll bars and buttons stay in sight: the two move, and
// zweites narrows down to the size that shows all of it. Where even that leaves no room beside,
// zweites goes over the right of the preview's script at the screen's edge and the preview to the
// screen's bottom, so that zweites ends above the preview's buttons. With the other side window
// open, zweites cascades from it, whose title bar stays in sight.
void Fensterwechsel::nebenDieVorschau(QWidget *zweites)
{
    const QRect aussen = m_form2->frameGeometry();
    const QRect innen = m_form2->geometry();
    const QMargins rahmen(innen.left() - aussen.left(), innen.top() - aussen.top(),
                          aussen.right() - innen.right(), aussen.bottom() - innen.bottom());
    const QRect bereich = m_form2->screen()->availableGeometry();
    const QSize mindestens = ganzSichtbar(zweites).grownBy(rahmen);
    auto [vorschau, platz] = fenster::nebeneinander(aussen, aussen, zweites->size().grownBy(rahmen),
                                                    mindestens, bereich);
    // As high as its content where the screen allows: its buttons come last.
    platz.setHeight(std::min(bereich.height(), std::max(platz.height(), mindestens.height())));
    platz.moveBottom(std::min(platz.bottom(), bereich.bottom()));
    if (platz.intersects(vorschau)) {
        // The preview's buttons lie in one row, "Zurück"'s.
        const int knoepfe =
            rahmen.top() + m_form2->findChild<QWidget *>(QStringLiteral("Command1"))->y();
        const int unten = std::max(bereich.top(), bereich.bottom() + 1 - vorschau.height());
        // A little apart from them, whatever frame the window manager gives zweites.
        const int frei = unten + knoepfe - rahmen.bottom() - 8 - bereich.top();
        if (frei >= mindestens.height()) {
            vorschau.moveTop(unten);
            platz.setTop(bereich.top());
            platz.setHeight(std::min(platz.height(), frei));
        }
    }
    QWidget *anderes = zweites == m_probewurf ? static_cast<QWidget *>(m_hochladen)
                                              : static_cast<QWidget *>(m_probewurf);
    if (anderes != nullptr && anderes->isVisible()) {
        // Cascaded by a title bar's height, no lower than the other ends.
        const QRect belegt = anderes->frameGeometry();
        const QPoint ecke = belegt.topLeft() + QPoint(rahmen.top(), rahmen.top());
        const int hoehe = std::max(mindestens.height(), belegt.bottom() + 1 - ecke.y());
        platz = QRect(ecke, QSize(platz.width(), std::min(platz.height(), hoehe)));
        platz.moveRight(std::min(platz.right(), bereich.right()));
        platz.moveBottom(std::min(platz.bottom(), bereich.bottom()));
    }
    m_form2->move(vorschau.topLeft());
    zweites->resize(platz.size().shrunkBy(rahmen));
    zweites->move(platz.topLeft());
    // Its own frame may differ from the preview's.
    fenster::imBereichHalten(zweites);
}

void Fensterwechsel::nebenfensterSchliessen()
{
    if (m_probewurf)
        m_probewurf->close();
    if (m_hochladen)
        m_hochladen->close();
}

void Fensterwechsel::hochladenZeigen(const QString &skript)
{
    if (!m_hochladen) {
        m_hochladen = new Hochladefenster(m_plattform, skript);
        m_hochladen->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_hochladen, &Hochladefenster::skriptGeholt, this,
                &Fensterwechsel::skriptVomServer);
        if (m_form2 && m_form2->screen() != nullptr)
            nebenDieVorschau(m_hochladen);
    } else {
        m_hochladen->setSkript(skript);
    }
    danebenZeigen(m_hochladen);
}

void Fensterwechsel::skriptVomServer(const QByteArray &skript)
{
    // The question and the load let pending events run, a close among them.
    if (!m_form1->ladenBestaetigt() || !m_form1->skriptLaden(skript) || m_geschlossen)
        return;
    // The preview, the trial and the upload dialog show the old settings' script.
    form2Entladen();
    m_form1->show();
}

void Fensterwechsel::form3Entladen()
{
    entladen(m_form3);
    m_form1->show();
}

void Fensterwechsel::vorschauZeigen(const QString &skript, const Einstellungen &einstellungen)
{
    form2()->zeigen(skript, einstellungen);
    m_form1->hide();
}

void Fensterwechsel::backupdialogZeigen()
{
    // The refresh lets pending events run, a close among them.
    Form4 *dialog = form4();
    dialog->aktualisieren();
    if (m_geschlossen)
        return;
    dialog->show();
    dialog->activateWindow();
    m_form1->hide();
}

void Fensterwechsel::updateEintragen(const QString &diese, const QString &neueste)
{
    form5()->versionenZeigen(diese, neueste);
}

void Fensterwechsel::danebenZeigen(QWidget *fenster)
{
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void Fensterwechsel::alleSchliessen()
{
    // The close may arrive while a handler of one of the windows lets pending events run (the
    // backup dialog's refresh, a save, the generate step), so they are unloaded as "Zurück"
    // unloads the preview, and what any of them asks from now on goes unheard.
    m_geschlossen = true;
    m_form1->disconnect(this);
    entladen(m_form2);
    entladen(m_form3);
    entladen(m_form4);
    entladen(m_form5);
    entladen(m_form6);
    entladen(m_probewurf);
    entladen(m_hochladen);
    QCoreApplication::quit();
}

bool Fensterwechsel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        auto *fenster = qobject_cast<QWidget *>(watched);
        const bool unseres = fenster == m_form1.get() || fenster == m_form2 || fenster == m_form3 ||
                             fenster == m_form4 || fenster == m_form5 || fenster == m_form6 ||
                             fenster == m_probewurf;
        if (unseres && m_aktivierung.aktiv(fenster)) {
            if (fenster == m_form1.get()) {
                m_form1->aktiviert();
            } else if (fenster == m_form3) {
                // The confirmation comes once the activation itself is done.
                QTimer::singleShot(0, m_form3.data(), &Form3::aktiviert);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
