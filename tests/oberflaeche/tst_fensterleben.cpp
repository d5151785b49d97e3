#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/form2.h"
#include "oberflaeche/form3.h"
#include "oberflaeche/form4.h"
#include "oberflaeche/form5.h"
#include "oberflaeche/form6.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/optionsliste.h"
#include "oberflaeche/probewurffenster.h"
#include "testdateien.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The windows' life as the user and the window manager drive it: what stays open, what ends the
// program, and whether the main window still takes clicks afterwards.

namespace
{

enum class Fall {
    // The window manager asks a window to close.
    VorschauSchliessen,
    HinweiseSchliessen,
    BackupdialogSchliessen,
    UpdatefensterSchliessen,
    ProbewurfSchliessen,
    FeedbackSchliessen,
    // The main window closes.
    HauptfensterSchliessen,
    // After a drop on the backup zone.
    NachBackupLaden,
    NachKeinerBackupDatei,
    NachUnlesbaremBackup,
    NachNein,
    // A press on "+" released outside it.
    LoslassenAusserhalb,
};

// The program as it starts, with settings of its own typed in.
struct Programm {
    FakePlattform plattform;
    Fensterwechsel wechsel{plattform};
    Form1 &f = wechsel.hauptfenster();
    QTemporaryDir ordner;

    Programm()
    {
        plattform.ordner = ordner.path();
        f.show();
        element<Eingabefeld>(f, "Text2")->setText(QStringLiteral("!probe"));
        element<Eingabefeld>(f, "Text3")->setText(QStringLiteral("Probiert es aus"));
        element<Eingabefeld>(f, "Text1")->setText(QStringLiteral("7"));
        element<Eingabefeld>(f, "Text7")->setText(QStringLiteral("2"));
        auto *liste = element<Optionsliste>(f, "Frame4");
        liste->hinzufuegen();
        liste->hinzufuegen();
        auswahl(f, 1)->setCurrentIndex(4);
        auswahl(f, 3)->setCurrentIndex(11);
    }

    // The settings as the main window's fields and option list hold them.
    QStringList felder() const
    {
        QStringList werte;
        for (const char *name : {"Text2", "Text3", "Text1", "Text7"})
            werte << element<Eingabefeld>(f, name)->text();
        for (const QComboBox *picker : familie<QComboBox>(f, "Combo1"))
            werte << picker->currentText();
        return werte;
    }

    // Whether a click on "+" adds an option; the option it added goes again.
    bool nimmtKlicks() const
    {
        auto *liste = element<Optionsliste>(f, "Frame4");
        const int vorher = liste->anzahl();
        QTest::mouseClick(element<Klickfeld>(*liste, "Label11"), Qt::LeftButton);
        if (liste->anzahl() == vorher)
            return false;
        liste->entfernen();
        return true;
    }

    void klicken(const QWidget &fenster, const char *knopf)
    {
        QTest::mouseClick(element<QPushButton>(fenster, knopf), Qt::LeftButton);
    }

    void ablegen(const QString &pfad) { emit element<Ablagefeld>(f, "Label19")->abgelegt({pfad}); }

    // Opens the window the case closes, the way the user reaches it.
    QWidget *oeffnen(Fall fall)
    {
        switch (fall) {
        case Fall::VorschauSchliessen:
            klicken(f, "Command1");
            return geladen<Form2>();
        case Fall::HinweiseSchliessen:
            klicken(f, "Command1");
            klicken(*geladen<Form2>(), "Command2");
            return geladen<Form3>();
        case Fall::BackupdialogSchliessen:
            klicken(f, "Command2");
            return geladen<Form4>();
        case Fall::UpdatefensterSchliessen:
            emit element<Klickfeld>(f, "Label23")->clicked();
            return geladen<Form5>();
        case Fall::ProbewurfSchliessen:
            klicken(f, "Command1");
            klicken(*geladen<Form2>(), "probewurf");
            return geladen<Probewurffenster>();
        case Fall::FeedbackSchliessen:
            klicken(f, "Command3");
            return geladen<Form6>();
        default:
            return &f;
        }
    }
};

QList<QWidget *> sichtbare()
{
    QList<QWidget *> fenster;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            fenster << w;
    }
    return fenster;
}

} // namespace

Q_DECLARE_METATYPE(Fall)

class TestFensterleben : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void leben_data();
    void leben();
    void schliessenWaehrendEinFensterWartet_data();
    void schliessenWaehrendEinFensterWartet();
};

void TestFensterleben::initTestCase()
{
    // As in the program: it ends when the main window closes, not when some other window is the
    // last one open.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestFensterleben::leben_data()
{
    QTest::addColumn<Fall>("fall");
    QTest::newRow("Vorschau schließen") << Fall::VorschauSchliessen;
    QTest::newRow("Installationshinweise schließen") << Fall::HinweiseSchliessen;
    QTest::newRow("Backup-Dialog schließen") << Fall::BackupdialogSchliessen;
    QTest::newRow("Updatefenster schließen") << Fall::UpdatefensterSchliessen;
    QTest::newRow("Probewurf schließen") << Fall::ProbewurfSchliessen;
    QTest::newRow("Feedback schließen") << Fall::FeedbackSchliessen;
    QTest::newRow("Hauptfenster schließen") << Fall::HauptfensterSchliessen;
    QTest::newRow("nach dem Laden eines Backups") << Fall::NachBackupLaden;
    QTest::newRow("nach einer Datei, die kein Backup ist") << Fall::NachKeinerBackupDatei;
    QTest::newRow("nach einem unlesbaren Backup") << Fall::NachUnlesbaremBackup;
    QTest::newRow("nach Nein auf die Frage") << Fall::NachNein;
    QTest::newRow("Loslassen außerhalb") << Fall::LoslassenAusserhalb;
}

void TestFensterleben::leben()
{
    QFETCH(Fall, fall);
    Programm p;
    const QStringList vorher = p.felder();

    switch (fall) {
    case Fall::VorschauSchliessen:
    case Fall::HinweiseSchliessen:
    case Fall::BackupdialogSchliessen:
    case Fall::UpdatefensterSchliessen:
    case Fall::ProbewurfSchliessen:
    case Fall::FeedbackSchliessen: {
        QPointer<QWidget> fenster = p.oeffnen(fall);
        if (fall == Fall::FeedbackSchliessen && fenster == nullptr)
            QSKIP("the feedback module cannot serve on this platform");
        QVERIFY(fenster);
        QVERIFY(fenster->isVisible());
        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Some window of the program is still open, and the settings are as they were.
        QVERIFY(!sichtbare().isEmpty());
        QCOMPARE(p.felder(), vorher);
        if (p.f.isVisible())
            QVERIFY(p.nimmtKlicks());
        return;
    }
    case Fall::HauptfensterSchliessen: {
        // A version file of this run exists once the update check has fetched one.
        const QString versionsdatei = p.f.updatedatei();
        QVERIFY(testdateien::schreiben(versionsdatei, "[Neueste_Version]1.2\r\n"));
        // The program's event loop, as main() runs it: only the program's own end stops it with
        // 0; the guard ends a loop that runs on.
        QTimer::singleShot(0, &p.f, [&] { p.f.close(); });
        QTimer wache;
        wache.setSingleShot(true);
        connect(&wache, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        wache.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!p.f.isVisible());
        QVERIFY(!QFile::exists(versionsdatei));
        return;
    }
    case Fall::NachBackupLaden: {
        const QString pfad = p.ordner.filePath(QStringLiteral("b.wbu"));
        QVERIFY(testdateien::schreiben(pfad, "[Befehl]!neu\r\n[Aktionen]003001\r\n"));
        p.plattform.antwortJaNein = Dialoge::Antwort::Ja;
        p.ablegen(pfad);
        QCOMPARE(element<Eingabefeld>(p.f, "Text2")->text(), QStringLiteral("!neu"));
        QCOMPARE(familie<QComboBox>(p.f, "Combo1").size(), 2);
        QVERIFY(p.nimmtKlicks());
        return;
    }
    case Fall::NachKeinerBackupDatei: {
        const QString pfad = p.ordner.filePath(QStringLiteral("b.txt"));
        QVERIFY(testdateien::schreiben(pfad, "[Befehl]!neu\r\n"));
        p.ablegen(pfad);
        break;
    }
    case Fall::NachUnlesbaremBackup:
        p.ablegen(p.ordner.filePath(QStringLiteral("fehlt.wbu")));
        break;
    case Fall::NachNein: {
        const QString pfad = p.ordner.filePath(QStringLiteral("b.wbu"));
        QVERIFY(testdateien::schreiben(pfad, "[Befehl]!neu\r\n"));
        p.plattform.antwortJaNein = Dialoge::Antwort::Nein;
        p.ablegen(pfad);
        break;
    }
    case Fall::LoslassenAusserhalb: {
        auto *liste = element<Optionsliste>(p.f, "Frame4");
        auto *plus = element<Klickfeld>(*liste, "Label11");
        const int anzahl = liste->anzahl();
        QTest::mousePress(plus, Qt::LeftButton);
        QTest::mouseRelease(plus, Qt::LeftButton, {},
                            QPoint(plus->width() + 5, plus->height() / 2));
        QCOMPARE(liste->anzahl(), anzahl);
        // Released inside, the same press adds one.
        QVERIFY(p.nimmtKlicks());
        return;
    }
    }
    // A drop that loads nothing leaves every setting and lets the window take clicks.
    QVERIFY(!p.plattform.meldungen.isEmpty());
    QCOMPARE(p.felder(), vorher);
    QVERIFY(p.nimmtKlicks());
}

void TestFensterleben::schliessenWaehrendEinFensterWartet_data()
{
    QTest::addColumn<QString>("wo");
    QTest::newRow("Skript wird erstellt") << QStringLiteral("erstellen");
    QTest::newRow("Ordnerwahl fürs Skript") << QStringLiteral("skriptordner");
    QTest::newRow("Bestätigung des Backups") << QStringLiteral("backupmeldung");
}

void TestFensterleben::schliessenWaehrendEinFensterWartet()
{
    // The main window closes while a window's handler waits (pending events, a picker, a box);
    // what that handler goes on to ask shows no window any more, the main window included.
    QFETCH(QString, wo);
    Programm p;
    QSignalSpy geschlossen(&p.f, &Form1::geschlossen);
    const auto schliessen = [&p] { p.f.close(); };
    if (wo == QLatin1String("erstellen")) {
        QMetaObject::invokeMethod(&p.f, &QWidget::close, Qt::QueuedConnection);
        p.klicken(p.f, "Command1");
    } else if (wo == QLatin1String("skriptordner")) {
        p.klicken(p.f, "Command1");
        p.plattform.beiOrdnerwahl = schliessen;
        p.klicken(*geladen<Form2>(), "Command2");
        // The save itself went through.
        QVERIFY(QFile::exists(p.ordner.filePath(QStringLiteral("es_knuexeln.txt"))));
    } else {
        p.klicken(p.f, "Command2");
        p.plattform.beiMeldung = [&](const FakePlattform::Meldung &) { schliessen(); };
        p.klicken(*geladen<Form4>(), "Command1");
        QCOMPARE(p.plattform.meldungen.size(), 1);
    }
    QCOMPARE(geschlossen.size(), 1);
    for (const QWidget *fenster : QApplication::topLevelWidgets())
        QVERIFY2(!fenster->isVisible(), fenster->metaObject()->className());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Qt WebEngine, which the feedback window loads, wants shared OpenGL contexts before the
// application exists, and as root (as the tests run here) it only starts without Chromium's
// sandbox.
int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestFensterleben test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fensterleben.moc"
