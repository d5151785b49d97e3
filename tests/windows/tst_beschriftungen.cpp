#include "app/schriften.h"
#include "fakeplattform.h"
#include "windows/fensterwechsel.h"
#include "windows/form1.h"
#include "windows/form2.h"
#include "windows/form3.h"
#include "windows/form4.h"
#include "windows/form5.h"
#include "windows/rahmen.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QTest>

// Every caption of every window, measured with the fonts that fontconfig resolves on this machine:
// a missing or wider stand-in font clips captions, which no comparison of texts would notice.
class TestBeschriftungen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void passen_data();
    void passen();

private:
    // Declared before m_wechsel, which is built on it, so it is destroyed after it.
    FakePlattform m_plattform;
    std::unique_ptr<Fensterwechsel> m_wechsel;
};

namespace
{

// Where the text of w must fit, and the text; nothing for widgets without a caption of their own.
struct Beschriftung {
    QString text;
    // In the widget's own coordinates.
    QRect platz;
    // Qt text flags for measuring: Qt::TextWordWrap or 0 for text that is not wrapped.
    int flags = 0;
};

std::optional<Beschriftung> beschriftung(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty())
            return std::nullopt;
        const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        // A negative indent, QLabel's default, counts as 0. Margin 2 and indent 3 give 5, taken
        // off all four sides, so a 100 x 20 box leaves 90 x 10.
        const int rand = label->margin() + (label->indent() > 0 ? label->indent() : 0);
        return Beschriftung{label->text(), label->contentsRect().adjusted(rand, rand, -rand, -rand),
                            flags};
    }
    if (const auto *knopf = qobject_cast<const QAbstractButton *>(w)) {
        if (knopf->text().isEmpty())
            return std::nullopt;
        // The style's margin inside a push button.
        return Beschriftung{knopf->text(), knopf->rect().adjusted(3, 2, -3, -2), 0};
    }
    if (const auto *rahmen = qobject_cast<const Rahmen *>(w)) {
        // The caption sits in the top border line, 10 px in from the left.
        return Beschriftung{rahmen->caption(), QRect(10, 0, rahmen->width() - 20, rahmen->height()),
                            0};
    }
    return std::nullopt;
}

// Walks up through the parents and prepends each one, so the outermost widget comes first. A
// widget without an object name shows its class: an unnamed QLabel in a window named A gives
// A/QLabel.
QString pfad(const QWidget *w)
{
    QStringList teile;
    for (const QWidget *x = w; x != nullptr; x = x->parentWidget())
        teile.prepend(x->objectName().isEmpty() ? QString::fromLatin1(x->metaObject()->className())
                                                : x->objectName());
    return teile.join(QLatin1Char('/'));
}

} // namespace

// Qt Test runs this once before the first _data function, so passen_data can already use
// m_wechsel.
void TestBeschriftungen::initTestCase()
{
    // The fonts the program adds for itself, as it does at start.
    layoutSchriftenLaden();
    // Built only after the fonts are added, so that no window resolves its fonts without them.
    m_wechsel = std::make_unique<Fensterwechsel>(m_plattform);
}

void TestBeschriftungen::passen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("schrift");
    QTest::addColumn<QRect>("platz");
    QTest::addColumn<int>("flags");

    Form1 &f = m_wechsel->hauptfenster();
    const QList<QWidget *> fenster{&f, m_wechsel->form2(), m_wechsel->form3(), m_wechsel->form4(),
                                   m_wechsel->form5()};
    for (QWidget *w : fenster) {
        // Lay out every control as it will show.
        w->ensurePolished();
        // Nothing here calls show(), so polishing and layout are forced by hand. This is a loop of
        // its own because activating one layout can still resize widgets elsewhere in the tree;
        // boxes are read only once all of them are settled.
        for (QWidget *kind : w->findChildren<QWidget *>()) {
            kind->ensurePolished();
            if (kind->layout() != nullptr)
                kind->layout()->activate();
        }
        for (const QWidget *kind : w->findChildren<QWidget *>()) {
            const std::optional<Beschriftung> b = beschriftung(kind);
            if (!b)
                continue;
            // Both values go into one arg() call, so a percent sign in a caption is not taken for
            // a place marker. The caption is cut to 40 characters to keep row names readable.
            const QString name = QStringLiteral("%1 \"%2\"").arg(pfad(kind), b->text.left(40));
            QTest::newRow(qPrintable(name)) << b->text << kind->font() << b->platz << b->flags;
        }
    }
}

void TestBeschriftungen::passen()
{
    QFETCH(QString, text);
    QFETCH(QFont, schrift);
    QFETCH(QRect, platz);
    QFETCH(int, flags);
    const QFontMetrics fm(schrift);
    // Wrapped text is broken at the width of platz, so it mostly shows a lack of room by growing
    // too high; it gets too wide only where a single word does not fit.
    QRect gebraucht = fm.boundingRect(platz, flags, text);
    // A single line is cut off only where its letters are: a font's line height has room above
    // and below them, and the last letter's advance room after it, that the box may shave off.
    if (!(flags & Qt::TextWordWrap)) {
        // Letters that start right of the origin need that gap too: x 2 and width 50 make 52. A
        // negative x counts as 0, so x -1 and width 50 stay 50.
        const QRect tinte = fm.tightBoundingRect(text);
        gebraucht.setSize({std::max(tinte.x(), 0) + tinte.width(), tinte.height()});
    }
    // Names the requested family and the one it resolved to, so a failure shows whether a
    // substitute font was measured.
    const QString wo = QStringLiteral("%1 %2 pt als \"%3\": braucht %4 x %5, hat %6 x %7")
                           .arg(schrift.family())
                           .arg(schrift.pointSizeF())
                           .arg(QFontInfo(schrift).family())
                           .arg(gebraucht.width())
                           .arg(gebraucht.height())
                           .arg(platz.width())
                           .arg(platz.height());
    // Only the sizes are compared; where the text sits within the box plays no part.
    QVERIFY2(gebraucht.width() <= platz.width(), qPrintable(wo));
    QVERIFY2(gebraucht.height() <= platz.height(), qPrintable(wo));
}

// Creates the QApplication before the test object, as widgets and fonts need it. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestBeschriftungen)
#include "tst_beschriftungen.moc"
