#include "oberflaeche/fenster.h"

#include "oberflaeche/icon.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <algorithm>

namespace fenster
{

QString titel()
{
    return QStringLiteral("Knüxeln-Maker by Lutz Brammeier 06/2009");
}

void einrichten(QWidget *fenster, const QString &caption, QSize client, Qt::WindowFlags typ)
{
    fenster->setWindowFlags(typ | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fenster->setWindowTitle(caption);
    fenster->setWindowIcon(programmIcon());
    fenster->setFixedSize(client);
}

QPoint zentriert(const QRect &bereich, QSize aussen)
{
    // A window larger than the area keeps its title bar and its left edge on it.
    return {std::max(bereich.x(), bereich.x() + (bereich.width() - aussen.width()) / 2),
            std::max(bereich.y(), bereich.y() + (bereich.height() - aussen.height()) / 2)};
}

std::pair<QRect, QRect> nebeneinander(const QRect &neben, const QRect &frei, QSize gewuenscht,
                                      QSize mindestens, const QRect &bereich)
{
    const int hoehe = std::min(bereich.height(), gewuenscht.height());
    const auto oben = [&](int top) {
        return std::clamp(top, bereich.top(),
                          std::max(bereich.top(), bereich.bottom() + 1 - hoehe));
    };
    const int rechtsFrei = bereich.right() - neben.right();
    const int linksFrei = neben.left() - bereich.left();
    const int breite = gewuenscht.width();
    if (std::max(rechtsFrei, linksFrei) >= breite) {
        const int x = rechtsFrei >= linksFrei ? neben.right() + 1 : neben.left() - breite;
        return {neben, QRect(x, oben(neben.top()), breite, hoehe)};
    }
    if (bereich.right() - frei.right() >= breite)
        return {neben, QRect(frei.right() + 1, oben(neben.top()), breite, hoehe)};
    if (frei.left() - bereich.left() >= breite)
        return {neben, QRect(frei.left() - breite, oben(neben.top()), breite, hoehe)};
    // No room beside: neben goes to the left edge, the other window into what is left right of
    // frei, narrower than it would be, down to mindestens where frei leaves less than that.
    const QRect verschoben = neben.translated(bereich.left() - neben.left(), 0);
    const int rechts = frei.right() + verschoben.left() - neben.left() + 1;
    const int rest = std::min(breite, bereich.right() + 1 - rechts);
    if (rest >= mindestens.width())
        return {verschoben, QRect(rechts, oben(verschoben.top()), rest, hoehe)};
    const int schmal = std::min(mindestens.width(), bereich.width());
    return {verschoben, QRect(bereich.right() + 1 - schmal, oben(verschoben.top()), schmal, hoehe)};
}

QWidget *rollbarerInhalt(QWidget *fenster, QSize mindestens)
{
    auto *rollen = benannt(QStringLiteral("inhaltRollen"), new QScrollArea(fenster));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    auto *inhalt = benannt(QStringLiteral("inhalt"), new QWidget);
    inhalt->setMinimumSize(mindestens);
    rollen->setWidget(inhalt);
    auto *aussen = new QVBoxLayout(fenster);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rollen);
    fenster->setMinimumSize(kleinsteFenstergroesse);
    return inhalt;
}

namespace
{

// The frame the window manager put around the last of the program's windows it framed.
QMargins gesehenerRahmen;

QMargins rahmenVon(const QWidget *fenster)
{
    const QRect innen = fenster->geometry();
    const QRect aussen = fenster->frameGeometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(),
            aussen.right() - innen.right(), aussen.bottom() - innen.bottom()};
}

void mitRahmenZentrieren(QWidget *fenster, const QMargins &rahmen)
{
    const QScreen *screen =
        fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize aussen = fenster->size().grownBy(rahmen);
    fenster->move(zentriert(screen->availableGeometry(), aussen));
}

// Whether the window's frame is known: at its showing where the system frames a window as it
// makes it (Windows), else at the first move after it, once the window manager has framed it.
bool gerahmt(QObject *watched, QEvent *event, const QWidget *fenster)
{
    return watched == fenster && (event->type() == QEvent::Show || event->type() == QEvent::Move) &&
           fenster->isVisible() && !rahmenVon(fenster).isNull();
}

// Waits until the window's frame is known, then centres it once more if the frame is not the one
// it was centred with. Not later: a move the program makes after that stays.
class Rahmenwaechter : public QObject
{
public:
    Rahmenwaechter(QWidget *fenster, const QMargins &benutzt, std::function<void()> rahmenBekannt)
        : QObject(fenster), m_fenster(fenster), m_benutzt(benutzt),
          m_rahmenBekannt(std::move(rahmenBekannt))
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (gerahmt(watched, event, m_fenster)) {
            const QMargins rahmen = rahmenVon(m_fenster);
            m_fenster->removeEventFilter(this);
            gesehenerRahmen = rahmen;
            if (rahmen != m_benutzt)
                mitRahmenZentrieren(m_fenster, rahmen);
            if (m_rahmenBekannt)
                m_rahmenBekannt();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_fenster;
    // The frame the window was first centred with.
    QMargins m_benutzt;
    std::function<void()> m_rahmenBekannt;
};

// Once the window's frame is known, moves and, where it must, shrinks the frame into
// the screen's available area: placed before the frame was known, a window may hang over the
// edge by the frame's height.
class Bereichswaechter : public QObject
{
public:
    explicit Bereichswaechter(QWidget *fenster) : QObject(fenster), m_fenster(fenster)
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (gerahmt(watched, event, m_fenster) && m_fenster->screen() != nullptr) {
            m_fenster->removeEventFilter(this);
            const QRect bereich = m_fenster->screen()->availableGeometry();
            const QRect aussen = m_fenster->frameGeometry();
            if (!bereich.contains(aussen)) {
                const QMargins rahmen = rahmenVon(m_fenster);
                const QSize groesse = aussen.size().boundedTo(bereich.size());
                m_fenster->resize(groesse.shrunkBy(rahmen));
                m_fenster->move(std::clamp(aussen.left(), bereich.left(),
                                           bereich.right() + 1 - groesse.width()),
                                std::clamp(aussen.top(), bereich.top(),
                                           bereich.bottom() + 1 - groesse.height()));
            }
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_fenster;
};

} // namespace

void imBereichHalten(QWidget *fenster)
{
    new Bereichswaechter(fenster);
}

void zentrieren(QWidget *fenster, std::function<void()> rahmenBekannt)
{
    mitRahmenZentrieren(fenster, gesehenerRahmen);
    new Rahmenwaechter(fenster, gesehenerRahmen, std::move(rahmenBekannt));
}

void hintergrund(QWidget *widget, const QColor &farbe)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, farbe);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void fokusMalen(QWidget *widget, const QRect &rahmen, const QColor &hinterMarke)
{
    QPainter maler(widget);
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = rahmen;
    option.backgroundColor = hinterMarke;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &maler, widget);
}

} // namespace fenster
