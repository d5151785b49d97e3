#include "oberflaeche/optionsliste.h"

#include "kern/aktionskatalog.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QStringListModel>
#include <QTime>
#include <QWheelEvent>

namespace
{

// The names to choose from; not to be edited or dragged through a picker.
class Namensliste : public QStringListModel
{
public:
    Namensliste(const QStringList &namen, QObject *parent) : QStringListModel(namen, parent) {}
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }
};

QStringList katalognamen()
{
    QStringList list;
    for (qint16 k = 0; k < Aktionskatalog::anzahl; ++k)
        list << Aktionskatalog::anzeigename(k);
    return list;
}

Klickfeld *knopf(const QString &name, const QString &text, const QFont &font, const QRect &rect,
                 QWidget *parent)
{
    auto *label = new Klickfeld(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setUmrandet(true);
    // The window and window-text colours the windows are drawn in (the program's palette's Base and
    // Text), taken from the palette whenever drawn.
    label->setBackgroundRole(QPalette::Base);
    label->setForegroundRole(QPalette::Text);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

Optionsliste::Optionsliste(QWidget *parent)
    : Rahmen(QStringLiteral("Die Aktionen, die gewürfelt werden können:"),
             schrift(QStringLiteral("Arial"), 12, false, true), parent)
{
    setGeometry(twRect(7200, 1080, 7095, 3915));

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(twRect(120, 420, 6555, 2850));
    fenster::hintergrund(Picture2, farben::grau);

    Picture1 = new QWidget(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twRect(0, 0, 6555, Optionslistenmodell::zeilenHoehe));
    fenster::hintergrund(Picture1, farben::weiss);
    Picture1->setFont(schrift(QStringLiteral("Arial"), 12));
    m_zeilenschrift = schrift(QStringLiteral("Arial"), 12, true);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(twRect(6720, 420, 255, 2835));
    VScroll1->setSingleStep(1);
    // The bar's value and the panel's top edge are the same number of twips, with opposite sign.
    connect(VScroll1, &QScrollBar::valueChanged, this, &Optionsliste::VScroll1_Change);
    // The wheel over the panel and over the bar moves the bar, and with it the panel.
    Picture2->installEventFilter(this);
    VScroll1->installEventFilter(this);

    // Row 0 comes before the buttons in the Tab order; later rows follow it.
    zeileAnlegen(0);
    zeileSichtbar();

    const QFont plusMinus = schrift(QStringLiteral("Arial Black"), 14.25, true);
    Label11 = knopf(QStringLiteral("Label11"), QStringLiteral("+"), plusMinus,
                    twRect(120, 3360, 435, 435), this);
    Label12 = knopf(QStringLiteral("Label12"), QStringLiteral("-"), plusMinus,
                    twRect(600, 3360, 435, 435), this);
    Label13 =
        knopf(QStringLiteral("Label13"), QStringLiteral("Zufällig"),
              schrift(QStringLiteral("Courier New"), 18), twRect(4560, 3360, 2415, 435), this);
    Label11->setGedruecktZeigen(true);
    Label12->setGedruecktZeigen(true);
    Label11->setAccessibleDescription(QStringLiteral("Eine Option anfügen"));
    Label12->setAccessibleDescription(QStringLiteral("Die letzte Option entfernen"));
    Label12->setEnabled(false);
    connect(Label11, &Klickfeld::clicked, this, &Optionsliste::hinzufuegen);
    connect(Label12, &Klickfeld::clicked, this, &Optionsliste::entfernen);
    connect(Label13, &Klickfeld::clicked, this, &Optionsliste::zufaellig);

    anzeigen();
}

void Optionsliste::zeileAnlegen(int zeile)
{
    const int oben = Optionslistenmodell::zeilenOben(zeile);
    auto *caption = new QLabel(QStringLiteral("Option %1:").arg(zeile + 1), Picture1);
    caption->setObjectName(QStringLiteral("Label10[%1]").arg(zeile));
    caption->setGeometry(twRect(0, oben, 1455, Optionslistenmodell::zeilenHoehe));
    caption->setFont(m_zeilenschrift);
    // On the panel's white, which it does not fill itself: a widget that fills its background is
    // left out when its parent is painted and waits for a painting of its own, which a load
    // drops (panelZeigen).
    caption->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The picker's font is Picture1's: one set on the picker itself would make its list of
    // choices at once.
    auto *picker = new QComboBox(Picture1);
    picker->setObjectName(QStringLiteral("Combo1[%1]").arg(zeile));
    picker->setGeometry(twRect(1500, oben, 5055, 390));
    picker->setAccessibleName(caption->text());
    // Without the focus the wheel scrolls the list instead of changing the action.
    picker->setFocusPolicy(Qt::StrongFocus);
    picker->installEventFilter(this);
    caption->setBuddy(picker);
    if (zeile > 0) {
        // The captions take no focus and stay at the end of the window's focus chain, where
        // setTabOrder would walk back over all of them to find the picker's predecessor; for
        // that moment the new caption counts as one that takes the focus.
        caption->setFocusPolicy(Qt::TabFocus);
        setTabOrder(Combo1.last(), picker);
        caption->setFocusPolicy(Qt::NoFocus);
    }
    Label10.append(caption);
    Combo1.append(picker);
}

void Optionsliste::zeileSichtbar()
{
    // Only now: a row that changes while it shows is painted anew, and finding what of it shows
    // takes a look at every row.
    Label10.last()->show();
    Combo1.last()->show();
}

void Optionsliste::neuBeginnen()
{
    entfernenBis(1);
    m_modell.zuruecksetzen();
    aktionenladen();
    anzeigen();
}

void Optionsliste::hinzufuegen()
{
    m_modell.hinzufuegen();
    zeileAnlegen(m_modell.letzterIndex());
    aktionenladen();
    zeileSichtbar();
    anzeigen();
}

void Optionsliste::entfernen()
{
    letzteZeileEntfernen();
    anzeigen();
}

void Optionsliste::letzteZeileEntfernen()
{
    Q_ASSERT(m_modell.anzahl() > 1);
    delete Label10.takeLast();
    delete Combo1.takeLast();
    m_modell.entfernen();
}

void Optionsliste::entfernenBis(int anzahl)
{
    const int bleiben = qMax(anzahl, 1);
    const int weg = m_modell.anzahl() - bleiben;
    if (weg <= 0) {
        anzeigen();
        return;
    }
    if (weg > bleiben) {
        // Qt finds a child that goes by a search from the front of its parent's children, so
        // that removing rows from the end takes a look at every row for each. The rows that
        // stay go to the end of that list instead, and the others go from its front.
        for (int zeile = 0; zeile < bleiben; ++zeile) {
            Label10[zeile]->raise();
            Combo1[zeile]->raise();
        }
        for (int zeile = bleiben; zeile < bleiben + weg; ++zeile) {
            delete Label10[zeile];
            delete Combo1[zeile];
            m_modell.entfernen();
        }
        Label10.resize(bleiben);
        Combo1.resize(bleiben);
    } else {
        while (m_modell.anzahl() > bleiben)
            letzteZeileEntfernen();
    }
    anzeigen();
}

void Optionsliste::anfuegen(const QList<qint16> &aktionen)
{
    const bool verborgen = panelVerbergen();
    for (const qint16 aktion : aktionen) {
        m_modell.hinzufuegen();
        zeileAnlegen(m_modell.letzterIndex());
        aktionenladen();
        Combo1.last()->setCurrentIndex(aktion);
        zeileSichtbar();
    }
    if (verborgen)
        panelZeigen();
    anzeigen();
}

void Optionsliste::umbauBeginnen()
{
    m_umbau = panelVerbergen();
}

void Optionsliste::umbauBeenden()
{
    if (m_umbau)
        panelZeigen();
    m_umbau = false;
    anzeigen();
}

bool Optionsliste::panelVerbergen()
{
    // Each row shown on a shown panel asks the window system where the pointer is, a round trip
    // to the X server per widget; rows shown on a hidden panel show with it, at no such cost.
    if (Picture1->isHidden())
        return false;
    // Hidden, the panel would hand the focus on to the next control.
    QWidget *fokus = QApplication::focusWidget();
    m_fokus = Picture1->isAncestorOf(fokus) ? fokus : nullptr;
    if (m_fokus)
        m_fokus->clearFocus();
    Picture1->hide();
    return true;
}

void Optionsliste::panelZeigen()
{
    // A shown widget asks to be painted in the next round of events, wherever it lies, and the
    // painter looks at every row for each such request. The rows' requests are dropped and the
    // panel is painted once instead, which paints the rows in view; requests of others made
    // before are delivered first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    Picture1->show();
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    Picture1->update();
    // As on coming back to the window: the list stays where it is.
    if (m_fokus)
        m_fokus->setFocus(Qt::ActiveWindowFocusReason);
    m_fokus = nullptr;
}

void Optionsliste::zufaellig()
{
    const QList<qint16> neu = Optionslistenmodell::zufallsaktionen(
        anzahl(), Optionslistenmodell::startwert(QTime::currentTime()));
    for (int n = 1; n <= neu.size(); ++n)
        setAktion(n, neu.at(n - 1));
}

void Optionsliste::aktionenladen()
{
    const int zeile = m_modell.letzterIndex();
    QComboBox *picker = Combo1[zeile];
    const auto liste = static_cast<qsizetype>(zeile / zeilenJeNamensliste);
    while (m_namen.size() <= liste)
        m_namen << new Namensliste(katalognamen(), this);
    if (picker->model() != m_namen[liste])
        picker->setModel(m_namen[liste]);
    picker->setCurrentIndex(0);
}

void Optionsliste::setAktion(int n, qint16 aktion)
{
    Combo1[n - 1]->setCurrentIndex(aktion);
}

QList<qint16> Optionsliste::aktionen() const
{
    QList<qint16> result;
    result.reserve(Combo1.size());
    for (const QComboBox *picker : Combo1)
        result << static_cast<qint16>(picker->currentIndex());
    return result;
}

void Optionsliste::anzeigen()
{
    Picture1->setGeometry(0, px(m_modell.panelOben()), Picture1->width(),
                          px(m_modell.panelHoehe()));
    Label11->setEnabled(m_modell.plusAktiv());
    Label12->setEnabled(m_modell.minusAktiv());
    m_balkenSetzen = true;
    VScroll1->setRange(0, -m_modell.scrollMaximum());
    VScroll1->setPageStep(m_modell.scrollLargeChange());
    VScroll1->setValue(-m_modell.scrollWert());
    VScroll1->setEnabled(m_modell.scrollAktiv());
    m_balkenSetzen = false;
}

void Optionsliste::VScroll1_Change(int balkenwert)
{
    if (m_balkenSetzen)
        return;
    m_modell.scrollen(-balkenwert);
    Picture1->move(0, px(m_modell.panelOben()));
}

bool Optionsliste::eventFilter(QObject *objekt, QEvent *event)
{
    auto *picker = qobject_cast<QComboBox *>(objekt);
    if (event->type() == QEvent::Wheel) {
        if (picker && picker->hasFocus())
            return false;
        radDrehen(static_cast<QWheelEvent *>(event));
        return true;
    }
    // Coming back to the window leaves the list where the user scrolled it.
    if (event->type() == QEvent::FocusIn && picker &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason)
        zeileZeigen(static_cast<int>(Combo1.indexOf(picker)));
    return Rahmen::eventFilter(objekt, event);
}

void Optionsliste::radDrehen(const QWheelEvent *event)
{
    if (!m_modell.scrollAktiv())
        return;
    // 120 is one notch of a common wheel; finer wheels send parts of it.
    m_radRest += event->angleDelta().y() * radSchritt;
    const int twips = m_radRest / 120;
    m_radRest -= twips * 120;
    // Turning the wheel away from the user shows the upper rows: a smaller bar value.
    VScroll1->setValue(VScroll1->value() - twips);
}

void Optionsliste::zeileZeigen(int zeile)
{
    const int ziel = m_modell.panelObenFuerZeile(zeile);
    if (ziel != m_modell.panelOben())
        VScroll1->setValue(-ziel);
}
