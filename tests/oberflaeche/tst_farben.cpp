#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/form3.h"
#include "oberflaeche/form4.h"
#include "oberflaeche/form5.h"
#include "oberflaeche/form6.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/rahmen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <memory>

namespace
{

// The desktop themes the program meets. Each sets every group alike.
QPalette desktop(const QString &name)
{
    struct Farben {
        QColor fenster, fensterText, grund, text, knopf, knopfText, auswahl, auswahlText;
    };
    const QHash<QString, Farben> themen = {
        {QStringLiteral("hell"),
         {QColor(239, 240, 241), QColor(35, 38, 41), Qt::white, QColor(35, 38, 41),
          QColor(252, 252, 252), QColor(35, 38, 41), QColor(61, 174, 233), Qt::white}},
        // Breeze Dark.
        {QStringLiteral("dunkel"),
         {QColor(32, 35, 38), QColor(252, 252, 252), QColor(20, 22, 24), QColor(252, 252, 252),
          QColor(41, 44, 48), QColor(252, 252, 252), QColor(61, 174, 233), QColor(252, 252, 252)}},
        // High contrast, white on black.
        {QStringLiteral("hoher Kontrast"),
         {Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, Qt::white, QColor(26, 235, 255),
          Qt::black}},
    };
    const Farben f = themen.value(name);
    QPalette p(f.knopf, f.fenster);
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(gruppe, QPalette::Window, f.fenster);
        p.setColor(gruppe, QPalette::WindowText, f.fensterText);
        p.setColor(gruppe, QPalette::Base, f.grund);
        p.setColor(gruppe, QPalette::AlternateBase, f.grund);
        p.setColor(gruppe, QPalette::Text, f.text);
        p.setColor(gruppe, QPalette::PlaceholderText, f.text);
        p.setColor(gruppe, QPalette::Button, f.knopf);
        p.setColor(gruppe, QPalette::ButtonText, f.knopfText);
        p.setColor(gruppe, QPalette::Highlight, f.auswahl);
        p.setColor(gruppe, QPalette::HighlightedText, f.auswahlText);
        p.setColor(gruppe, QPalette::ToolTipBase, f.fenster);
        p.setColor(gruppe, QPalette::ToolTipText, f.fensterText);
    }
    return p;
}

// The theme as a desktop hands it over: for the application and for single classes of widget,
// then the program's own colours on top, as main() does it.
void themaUndProgramm(const QString &name)
{
    const QPalette p = desktop(name);
    QApplication::setPalette(p);
    for (const char *klasse : {"QAbstractButton", "QComboBox", "QLineEdit", "QPlainTextEdit",
                               "QTextEdit", "QLabel", "QAbstractItemView", "QMenu"})
        QApplication::setPalette(p, klasse);
    QToolTip::setPalette(p);
    farben::anwenden(*qApp);
}

// One window of the program, built as the program builds it. The windows' constructors are
// known only here.
struct Fenster {
    FakePlattform plattform;
    Fensterwechsel wechsel{plattform};
    Form1 *hauptfenster = &wechsel.hauptfenster();
    QWidget *fenster = hauptfenster;

    explicit Fenster(const QString &name)
    {
        if (name == QLatin1String("Form1 mit Hilfen")) {
            for (QFrame *popup : {element<QFrame>(*hauptfenster, "Picture4"),
                                  element<QFrame>(*hauptfenster, "Picture5"),
                                  element<QFrame>(*hauptfenster, "Picture6")})
                popup->show();
        } else if (name == QLatin1String("Form2")) {
            Form2 *vorschau = wechsel.form2();
            vorschau->setSkript(QStringLiteral("es_xsetinfo wuerfelbefehl \"!knÃ¼xeln\""));
            fenster = vorschau;
        } else if (name == QLatin1String("Form3")) {
            fenster = wechsel.form3();
        } else if (name == QLatin1String("Form4")) {
            Form4 *dialog = wechsel.form4();
            // Filled from the main window as it is each time it is shown.
            dialog->aktualisieren();
            fenster = dialog;
        } else if (name == QLatin1String("Form5")) {
            fenster = wechsel.form5();
        } else if (name == QLatin1String("Form6")) {
            fenster = wechsel.form6();
        }
    }

    // The window as drawn at three times the pixel density, so that even thin and slanted
    // strokes have pixels of the full text colour; the web page blanked, its colours are the
    // page's.
    QImage bild() const
    {
        fenster->ensurePolished();
        QImage image(fenster->size() * dichte, QImage::Format_RGB32);
        image.setDevicePixelRatio(dichte);
        image.fill(Qt::black);
        fenster->render(&image);
        QPainter p(&image);
        if (const auto *feedback = qobject_cast<const Form6 *>(fenster)) {
            const QWidget *seite = element<QWidget>(*feedback, "WebBrowser1");
            p.fillRect(QRect(seite->mapTo(fenster, QPoint()), seite->size()), Qt::black);
        }
        return image;
    }

    static constexpr int dichte = 3;
};

double leuchtdichte(QRgb farbe)
{
    const auto kanal = [](int wert) {
        const double v = wert / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(qRed(farbe)) + 0.7152 * kanal(qGreen(farbe)) +
           0.0722 * kanal(qBlue(farbe));
}

double kontrast(QRgb a, QRgb b)
{
    const double la = leuchtdichte(a);
    const double lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where a control draws its text, in its own coordinates; empty for controls without text.
QRect textflaeche(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text().isEmpty() ? QRect() : label->contentsRect();
    if (auto *feld = qobject_cast<QLineEdit *>(w))
        return feld->text().isEmpty() ? QRect() : feld->rect().adjusted(3, 3, -3, -3);
    if (auto *auswahl = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(auswahl);
        return auswahl->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, auswahl);
    }
    if (auto *knopf = qobject_cast<QAbstractButton *>(w))
        return knopf->text().isEmpty() ? QRect() : knopf->rect().adjusted(3, 3, -3, -3);
    if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
        if (text->toPlainText().isEmpty())
            return QRect();
        return text->viewport()->geometry().adjusted(2, 2, -2, -2);
    }
    if (auto *rahmen = qobject_cast<Rahmen *>(w))
        return QRect(0, 0, rahmen->width(), rahmen->fontMetrics().height());
    return QRect();
}

// The part of the window that shows the text of w: clipped by every parent on the way up.
QRect sichtbar(QWidget *w, QWidget *fenster)
{
    QRect r = textflaeche(w);
    for (QWidget *teil = w; teil != fenster && !r.isEmpty(); teil = teil->parentWidget())
        r = r.translated(teil->pos()).intersected(QRect(QPoint(), teil->parentWidget()->size()));
    return r;
}

// The contrast the text of a control shows: its most common colour is the background, the
// colour farthest from it the text. Smoothed glyph edges only lower the figure.
double textkontrast(const QImage &bild, const QRect &flaeche)
{
    const auto d = static_cast<int>(bild.devicePixelRatio());
    const QRect pixel(flaeche.topLeft() * d, flaeche.size() * d);
    QHash<QRgb, int> anzahl;
    for (int y = pixel.top(); y <= pixel.bottom(); ++y)
        for (int x = pixel.left(); x <= pixel.right(); ++x)
            ++anzahl[bild.pixel(x, y)];
    QRgb grund = 0;
    int meiste = 0;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it) {
        if (it.value() > meiste) {
            meiste = it.value();
            grund = it.key();
        }
    }
    double bester = 1;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        bester = std::max(bester, kontrast(grund, it.key()));
    return bester;
}

QString beschreibung(const QWidget *w)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (const auto *feld = qobject_cast<const QLineEdit *>(w))
        text = feld->text();
    else if (const auto *knopf = qobject_cast<const QAbstractButton *>(w))
        text = knopf->text();
    else if (const auto *auswahl = qobject_cast<const QComboBox *>(w))
        text = auswahl->currentText();
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), text.left(40));
}

// Two texts whose colour and ground the layout fixes both, below 4.5:1 under every theme: the
// red "x" on the dark chat picture and the blue ">link<" on the red box of the install hints.
// The theme cannot touch them (the comparison of the pictures shows it).
bool vomLayoutFest(const Fenster &w, const QWidget *teil)
{
    if (teil == element<Klickfeld>(*w.hauptfenster, "Label15"))
        return true;
    const auto *hinweise = qobject_cast<const Form3 *>(w.fenster);
    return hinweise && teil == element<Klickfeld>(*hinweise, "Label14");
}

const QStringList alleFenster = {QStringLiteral("Form1"), QStringLiteral("Form1 mit Hilfen"),
                                 QStringLiteral("Form2"), QStringLiteral("Form3"),
                                 QStringLiteral("Form4"), QStringLiteral("Form5"),
#ifndef Q_OS_WIN
                                 // Windows has no browser module, so no feedback window.
                                 QStringLiteral("Form6")
#endif
};

} // namespace

class TestFarben : public QObject
{
    Q_OBJECT

private slots:
    void paletteVollstaendig();
    void lesbarUndUnveraendert_data();
    void lesbarUndUnveraendert();
};

void TestFarben::paletteVollstaendig()
{
    // A role left open would be filled from the desktop's theme.
    const QPalette p = farben::palette();
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int rolle = 0; rolle < QPalette::NColorRoles; ++rolle) {
            QVERIFY2(p.isBrushSet(gruppe, static_cast<QPalette::ColorRole>(rolle)),
                     qPrintable(QStringLiteral("group %1, role %2").arg(gruppe).arg(rolle)));
        }
    }
    // Dark text on light ground.
    QVERIFY(leuchtdichte(p.color(QPalette::Base).rgb()) > 0.8);
    QVERIFY(leuchtdichte(p.color(QPalette::Window).rgb()) > 0.8);
    QVERIFY(leuchtdichte(p.color(QPalette::Text).rgb()) < 0.05);
}

void TestFarben::lesbarUndUnveraendert_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("thema");
    for (const QString &thema :
         {QStringLiteral("hell"), QStringLiteral("dunkel"), QStringLiteral("hoher Kontrast")}) {
        for (const QString &fenster : alleFenster)
            QTest::newRow(qPrintable(fenster + QStringLiteral(", ") + thema)) << fenster << thema;
    }
}

void TestFarben::lesbarUndUnveraendert()
{
    QFETCH(QString, fenster);
    QFETCH(QString, thema);

    themaUndProgramm(QStringLiteral("hell"));
    const QImage hell = Fenster(fenster).bild();

    themaUndProgramm(thema);
    Fenster w(fenster);
    const QImage bild = w.bild();

    int geprueft = 0;
    for (QWidget *teil : w.fenster->findChildren<QWidget *>()) {
        if (!teil->isVisibleTo(w.fenster))
            continue;
        const QRect flaeche = sichtbar(teil, w.fenster);
        if (flaeche.isEmpty() || vomLayoutFest(w, teil))
            continue;
        // The red "x" of a pop-up is the layout's close symbol: 3:1, as for any control's
        // symbol. Text needs 4.5:1.
        const auto *label = qobject_cast<QLabel *>(teil);
        const double mindestens = label && label->text() == QLatin1String("x") ? 3.0 : 4.5;
        const double wert = textkontrast(bild, flaeche);
        QVERIFY2(
            wert >= mindestens,
            qPrintable(QStringLiteral("%1: %2:1").arg(beschreibung(teil)).arg(wert, 0, 'f', 2)));
        ++geprueft;
    }
    // The feedback window shows only its page; every other has texts of its own.
    QVERIFY(geprueft > 0 || fenster == QLatin1String("Form6"));
    // The theme changes nothing on the window.
    QVERIFY(bild == hell);
}

// As root (as the tests run here) the feedback window's browser only starts without Chromium's
// sandbox.
int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    TestFarben test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_farben.moc"
