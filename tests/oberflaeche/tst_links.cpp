#include "buildsettings.h"
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/plattform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// A link that no browser takes says so, with the address to copy; one that a browser takes says
// nothing.
class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void linkoeffnen_data();
    void linkoeffnen();
    void hilfeKnopfOhneBrowser();
    void adresseZumKopieren();
    void xdgOpenOhneBrowser_data();
    void xdgOpenOhneBrowser();
    void uploadHelferFehlt();
};

void TestLinks::linkoeffnen_data()
{
    QTest::addColumn<bool>("startet");
    QTest::newRow("Browser startet") << true;
    QTest::newRow("kein Browser") << false;
}

void TestLinks::linkoeffnen()
{
    QFETCH(bool, startet);
    FakePlattform plattform;
    plattform.browserStartet = startet;
    QWidget owner;
    const QString adresse = QStringLiteral("https://example.org/knuexeln/seite?a=1&b=%C3%BC");
    ::linkoeffnen(plattform, &owner, adresse);
    QCOMPARE(plattform.links.size(), 1);
    QCOMPARE(plattform.links.first().adresse, QUrl(adresse));
    if (startet) {
        QVERIFY(plattform.meldungen.isEmpty());
        return;
    }
    QCOMPARE(plattform.meldungen.size(), 1);
    const FakePlattform::Meldung &meldung = plattform.meldungen.first();
    QCOMPARE(meldung.owner.data(), &owner);
    QCOMPARE(meldung.symbol, Dialoge::Symbol::Fehler);
    QCOMPARE(meldung.knoepfe, Dialoge::Knoepfe::Ok);
    // The address as it was given, on a line of its own, so that it copies whole.
    QVERIFY2(meldung.text.endsWith(QStringLiteral("\n\n") + adresse), qPrintable(meldung.text));
    QVERIFY2(!meldung.text.contains(QStringLiteral("öffnet sich")), qPrintable(meldung.text));
}

// The same on a window's own link.
void TestLinks::hilfeKnopfOhneBrowser()
{
    FakePlattform plattform;
    plattform.browserStartet = false;
    Fensterwechsel w(plattform);
    Form1 &f = w.hauptfenster();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(element<QPushButton>(f, "Command4"), Qt::LeftButton);
    QCOMPARE(plattform.meldungen.size(), 1);
    QCOMPARE(plattform.meldungen.first().owner.data(), &f);
    QCOMPARE(plattform.meldungen.first().text, nichtGeoeffnet(buildsettings::helpVideoUrl()));
    QVERIFY(f.isVisible());
}

// The desktop's message box lets the mouse select its text, the address among it, whatever the
// style would allow by itself.
void TestLinks::adresseZumKopieren()
{
    QApplication::setStyle(QStringLiteral("Windows"));
    EchteDialoge dialoge;
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    Qt::TextInteractionFlags flags;
    QString gezeigt;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            flags = label->textInteractionFlags();
            gezeigt = label->text();
        }
        box->button(QMessageBox::Ok)->click();
    });
    const QString text = nichtGeoeffnet(buildsettings::contactUrl());
    fehlermeldung(dialoge, &owner, text);
    QCOMPARE(gezeigt, text);
    QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
}

void TestLinks::xdgOpenOhneBrowser_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ohneMeldung");
    QTest::addColumn<bool>("meldung");
    QTest::newRow("Browser nimmt sie") << 0 << false << false;
    // xdg-open's own status where no browser is registered.
    QTest::newRow("kein Browser") << 3 << false << true;
    QTest::newRow("Browser scheitert") << 4 << false << true;
    // The caller's box gives the address already; a second box would stack on it.
    QTest::newRow("kein Browser, die Adresse steht schon da") << 3 << true << false;
}

// xdg-open is there but no browser takes the address: the address to copy shows once it says so.
void TestLinks::xdgOpenOhneBrowser()
{
#ifdef Q_OS_WIN
    QSKIP("xdg-open is the Linux desktop's; Windows opens an address itself.");
#endif
    QFETCH(int, status);
    QFETCH(bool, ohneMeldung);
    QFETCH(bool, meldung);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QFile oeffner(ordner.filePath(QStringLiteral("xdg-open")));
    QVERIFY(oeffner.open(QIODevice::WriteOnly));
    oeffner.write("#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/adresse\"\nexit " +
                  QByteArray::number(status) + "\n");
    oeffner.close();
    oeffner.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray pfad = qgetenv("PATH");
    qputenv("PATH", ordner.path().toLocal8Bit() + ':' + pfad);
    const auto zurueck = qScopeGuard([&] { qputenv("PATH", pfad); });

    EchteDialoge dialoge;
    EchterBrowser browser(dialoge);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QString gezeigt;
    QTimer wache;
    connect(&wache, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            gezeigt = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    wache.start(20);
    const QString adresse = QStringLiteral("https://example.org/knuexeln/hilfe-video");
    QVERIFY(browser.adresseOeffnen(&owner, QUrl(adresse),
                                   ohneMeldung ? Browser::Spaeter::Schweigen
                                               : Browser::Spaeter::Melden));
    QTRY_VERIFY(QFile::exists(ordner.filePath(QStringLiteral("adresse"))));
    QTest::qWait(300);
    QCOMPARE(gezeigt, meldung ? nichtGeoeffnet(adresse) : QString());
}

// A helper that is not there: the message says what to do in a build tree and after an install.
void TestLinks::uploadHelferFehlt()
{
    const QString programm = QStringLiteral("/nicht/da/knuexeln-upload");
    EchteHelfer helfer(EchteHelfer::standardDownloadProgramm(), programm);
    hochladen::Auftrag auftrag;
    auftrag.skript = "x";
    std::unique_ptr<hochladen::Vorgang> vorgang(helfer.hochladen(auftrag));
    QStringList texte;
    connect(vorgang.get(), &hochladen::Vorgang::gemeldet, this,
            [&](const hochladen::Meldung &m) { texte << m.text; });
    QTRY_VERIFY(!texte.isEmpty());
    const QString text = texte.last();
#ifdef Q_OS_WIN
    // A Windows user is told about the setup program and the zip, never about apt-get.
    const QStringList teile{QDir::toNativeSeparators(programm), QStringLiteral("Setup-Programm"),
                            QStringLiteral("Zip-Archiv"), QStringLiteral("scripts/windows.sh"),
                            QStringLiteral("--target knuexeln-upload)")};
    QVERIFY2(!text.contains(QStringLiteral("apt-get")), qPrintable(text));
#else
    const QStringList teile{programm, QStringLiteral("scripts/run.sh"),
                            QStringLiteral("--target knuexeln-upload"),
                            QStringLiteral("apt-get install --reinstall knuexeln-maker")};
#endif
    for (const QString &teil : teile)
        QVERIFY2(text.contains(teil), qPrintable(text));
}

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
