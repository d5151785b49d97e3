#include "oberflaeche/klickfeld.h"

#include "oberflaeche/fenster.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace
{

// Screen readers see the label as a button named by its caption that can be pressed.
class Klickfeldzugang : public QAccessibleWidget
{
public:
    explicit Klickfeldzugang(Klickfeld *label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const Klickfeld *>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    void doAction(const QString &action) override
    {
        auto *label = static_cast<Klickfeld *>(widget());
        if (action == pressAction() && label->isEnabled())
            emit label->clicked();
    }
};

QAccessibleInterface *zugangsFabrik(const QString &className, QObject *object)
{
    if (className == QLatin1String("Klickfeld") && object->isWidgetType())
        return new Klickfeldzugang(static_cast<Klickfeld *>(object));
    return nullptr;
}

} // namespace

Klickfeld::Klickfeld(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    static const bool fabrikEingerichtet = [] {
        QAccessible::installFactory(zugangsFabrik);
        return true;
    }();
    Q_UNUSED(fabrikEingerichtet);
    // Reached by Tab only: a click must leave the focus, caret and selection of the field being
    // edited where they are.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void Klickfeld::setVertieft(bool vertieft)
{
    m_vertieft = vertieft;
    rahmenSetzen();
}

void Klickfeld::setUmrandet(bool umrandet)
{
    m_umrandet = umrandet;
    rahmenSetzen();
}

void Klickfeld::rahmenSetzen()
{
    if (m_vertieft) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else if (m_umrandet) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void Klickfeld::mousePressEvent(QMouseEvent *event)
{
    m_gedrueckt = true;
    if (m_gedruecktZeigen)
        setVertieft(true);
    event->accept();
}

void Klickfeld::mouseReleaseEvent(QMouseEvent *event)
{
    const bool warGedrueckt = m_gedrueckt;
    m_gedrueckt = false;
    if (m_gedruecktZeigen)
        setVertieft(false);
    event->accept();
    // Any button shows the pressed look; only the left one clicks.
    if (warGedrueckt && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

void Klickfeld::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press like the first: its release clicks again,
    // so two quick clicks on "+" add two options.
    m_gedrueckt = true;
    if (m_gedruecktZeigen)
        setVertieft(true);
    event->accept();
    emit doubleClicked();
}

void Klickfeld::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            perTasteAusloesen();
        event->accept();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void Klickfeld::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (hasFocus())
        fenster::fokusMalen(this, contentsRect().adjusted(1, 1, -1, -1),
                            palette().color(backgroundRole()));
}
