#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/hochladefenster.h"
#include "oberflaeche/probewurffenster.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The trial and upload windows open beside the preview on a framed desktop, the first time as
// every later time, whole on the screen.

namespace
{

QString rechteck(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Opens the side window behind the preview's button and waits until it is framed.
QWidget *oeffnen(Form2 &vorschau, const QString &knopf)
{
    QTest::mouseClick(element<QPushButton>(vorschau, qPrintable(knopf)), Qt::LeftButton);
    QWidget *fenster = knopf == QLatin1String("probewurf")
                           ? static_cast<QWidget *>(geladen<Probewurffenster>())
                           : static_cast<QWidget *>(geladen<Hochladefenster>());
    if (fenster == nullptr || !QTest::qWaitForWindowExposed(fenster))
        return nullptr;
    QCoreApplication::processEvents();
    return fenster;
}

// The main window shown and "Knüxeln erstellen!" clicked: the preview once it is on the screen,
// or nullptr.
Form2 *vorschauZeigen(Fensterwechsel &w)
{
    w.hauptfenster().show();
    if (!QTest::qWaitForWindowExposed(&w.hauptfenster()))
        return nullptr;
    element<QPushButton>(w.hauptfenster(), "Command1")->click();
    Form2 *vorschau = geladen<Form2>();
    if (vorschau == nullptr || !QTest::qWaitForWindowExposed(vorschau))
        return nullptr;
    QCoreApplication::processEvents();
    return vorschau;
}

} // namespace

class TestNebenfenster : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void nebenDerVorschau_data();
    void nebenDerVorschau();
    void ganzUndFreiDieKnoepfe_data();
    void ganzUndFreiDieKnoepfe();
};

void TestNebenfenster::nebenDerVorschau_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::newRow("Probewurf") << QStringLiteral("probewurf");
    QTest::newRow("Hochladen") << QStringLiteral("hochladen");
}

void TestNebenfenster::nebenDerVorschau()
{
    QFETCH(QString, knopf);
    // No complaint from the widgets about the sizes they are given; the offscreen platform's own
    // notes (it cannot raise a window) are not the program's.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QWidget::")));
    FakePlattform plattform;
    Fensterwechsel w(plattform);
    Form2 *vorschau = vorschauZeigen(w);
    QVERIFY(vorschau);
    const QRect bereich = vorschau->screen()->availableGeometry();
    // The frame is known, as a window manager's or Windows' own.
    QVERIFY(vorschau->frameGeometry() != vorschau->geometry());

    QPointer<QWidget> erstes = oeffnen(*vorschau, knopf);
    QVERIFY(erstes);
    const QRect vorschauErst = vorschau->frameGeometry();
    const QRect erstesFenster = erstes->frameGeometry();
    const QString lage = rechteck(vorschauErst) + QStringLiteral(" / ") + rechteck(erstesFenster) +
                         QStringLiteral(" in ") + rechteck(bereich);
    QVERIFY2(bereich.contains(vorschauErst), qPrintable(lage));
    QVERIFY2(bereich.contains(erstesFenster), qPrintable(lage));
    // Beside the preview where the screen has room for the window's whole content there.
    const QSize ganz = erstes->findChild<QWidget *>(QStringLiteral("inhalt"))->minimumSizeHint();
    if (bereich.width() - vorschauErst.width() >= ganz.width() + 8)
        QVERIFY2(!erstesFenster.intersects(vorschauErst), qPrintable(lage));
    // On a screen 1280 pixels wide every button of the window is in sight, none scrolled away.
    if (bereich.width() >= 1280) {
        for (const QPushButton *b : erstes->findChildren<QPushButton *>()) {
            if (b->isVisible())
                QVERIFY2(erstes->rect().contains(QRect(b->mapTo(erstes, QPoint()), b->size())),
                         qPrintable(b->objectName()));
        }
    }

    // Closed and opened again: the same places.
    erstes->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!erstes);
    QWidget *zweites = oeffnen(*vorschau, knopf);
    QVERIFY(zweites);
    QCOMPARE(vorschau->frameGeometry(), vorschauErst);
    QCOMPARE(zweites->frameGeometry(), erstesFenster);
}

void TestNebenfenster::ganzUndFreiDieKnoepfe_data()
{
    QTest::addColumn<QStringList>("knoepfe");
    QTest::newRow("Probewurf") << QStringList{QStringLiteral("probewurf")};
    QTest::newRow("Hochladen") << QStringList{QStringLiteral("hochladen")};
    QTest::newRow("beide") << QStringList{QStringLiteral("probewurf"), QStringLiteral("hochladen")};
    QTest::newRow("beide, andersherum")
        << QStringList{QStringLiteral("hochladen"), QStringLiteral("probewurf")};
}

void TestNebenfenster::ganzUndFreiDieKnoepfe()
{
    // Down to 1024×768, each side window lies on the screen with all of its content in sight,
    // the preview's "Zurück" and "Knüxeln speichern" stay clear, and a second side window
    // leaves the first one's title bar free.
    QFETCH(QStringList, knoepfe);
    FakePlattform plattform;
    // As in a session without a keyring: one wrapped line more in the upload dialog.
    plattform.schluesselbundGrund =
        QStringLiteral("Kein Schlüsselbund: die Sitzung hat keinen D-Bus.");
    Fensterwechsel w(plattform);
    Form2 *vorschau = vorschauZeigen(w);
    QVERIFY(vorschau);
    const QRect bereich = vorschau->screen()->availableGeometry();
    QList<QWidget *> offen;
    for (const QString &knopf : knoepfe) {
        QWidget *fenster = oeffnen(*vorschau, knopf);
        QVERIFY(fenster);
        offen << fenster;
    }
    const auto global = [](const QWidget *widget) {
        return QRect(widget->mapToGlobal(QPoint()), widget->size());
    };
    const QRect vorschauRahmen = vorschau->frameGeometry();
    QVERIFY(bereich.contains(vorschauRahmen));
    for (const QWidget *fenster : std::as_const(offen)) {
        const QRect r = fenster->frameGeometry();
        const QString lage = rechteck(vorschauRahmen) + QStringLiteral(" / ") + rechteck(r) +
                             QStringLiteral(" in ") + rechteck(bereich);
        QVERIFY2(bereich.contains(r), qPrintable(lage));
        // Nothing of it scrolled away.
        const auto *rollen = element<QScrollArea>(*fenster, "inhaltRollen");
        QVERIFY2(!rollen->horizontalScrollBar()->isVisible() &&
                     !rollen->verticalScrollBar()->isVisible(),
                 qPrintable(lage));
        for (const char *name : {"Command1", "Command2"})
            QVERIFY2(!r.intersects(global(element<QPushButton>(*vorschau, name))),
                     qPrintable(lage + QLatin1Char(' ') + QLatin1String(name)));
    }
    if (offen.size() == 2) {
        const QRect erstes = offen[0]->frameGeometry();
        const QRect titelleiste(erstes.topLeft(),
                                QSize(erstes.width(), offen[0]->geometry().top() - erstes.top()));
        QVERIFY2(!offen[1]->frameGeometry().intersects(titelleiste),
                 qPrintable(rechteck(erstes) + QStringLiteral(" / ") +
                            rechteck(offen[1]->frameGeometry())));
    }
}

// The offscreen platform frames its windows, as soon as it makes them, on a screen of the size
// this run is given (KNUEXELN_BILDSCHIRM, WIDTHxHEIGHT); another platform keeps its own screen.
int main(int argc, char *argv[])
{
    QTemporaryDir ordner;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QStringList masse =
            qEnvironmentVariable("KNUEXELN_BILDSCHIRM", QStringLiteral("1024x768"))
                .split(QLatin1Char('x'));
        if (masse.size() != 2 || !ordner.isValid())
            return 2;
        const QString datei = ordner.filePath(QStringLiteral("bildschirm.json"));
        QFile konfiguration(datei);
        if (!konfiguration.open(QIODevice::WriteOnly))
            return 2;
        konfiguration.write(
            QStringLiteral("{\"windowFrameMargins\": true, \"screens\": [{\"name\": "
                           "\"s\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": "
                           "%2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                           "\"dpr\": 1}]}")
                .arg(masse[0], masse[1])
                .toUtf8());
        konfiguration.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + datei.toLocal8Bit());
    }
    QApplication app(argc, argv);
    TestNebenfenster test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nebenfenster.moc"
