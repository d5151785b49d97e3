// The update check as the desktop runs it, through the download helper: what the user does
// meanwhile takes effect at once; a close or leaving the main window ends the check at once; a
// server that never ends its header is given up within the time limit.
#include "buildsettings.h"
#include "element.h"
#include "kern/versionslesen.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/klickfeld.h"
#include "oberflaeche/plattform.h"
#include "warten.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <csignal>
#include <unistd.h>

namespace
{

// A helper that notes its process id and takes its time, as over a slow network; then it fails,
// or with liefert delivers a version file that names a newer version.
QString langsamerHelfer(const QTemporaryDir &ordner, int sekunden, bool liefert = false)
{
    const QString pfad = ordner.filePath(QStringLiteral("helfer.sh"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return {};
    const QByteArray warten = "sleep " + QByteArray::number(sekunden) + "\n";
    datei.write(
        "#!/bin/sh\necho $$ > '" + ordner.filePath(QStringLiteral("pid")).toUtf8() + "'\n" +
        (liefert ? warten + "printf '[Neueste_Version]9.9\\r\\n' > \"$2\"\n" : "exec " + warten));
    datei.close();
    datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

// The helper's process id once it runs, else 0.
pid_t helfer(const QTemporaryDir &ordner)
{
    QFile datei(ordner.filePath(QStringLiteral("pid")));
    return datei.open(QIODevice::ReadOnly) ? datei.readAll().trimmed().toInt() : 0;
}

bool laeuft(pid_t pid)
{
    // A zombie has no maps left: the helper is gone even before its parent reaps it.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return ::kill(pid, 0) == 0 && maps.open(QIODevice::ReadOnly) && !maps.readAll().isEmpty();
}

// A key typed on the desktop: it goes through the window system's queue, as real input does.
void tippen(QWindow *fenster, Qt::Key taste, const QString &text)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        fenster, QEvent::KeyPress, taste, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        fenster, QEvent::KeyRelease, taste, Qt::NoModifier, text);
}

// Activates the window and lets the banner's timer tick until the check has started.
void pruefen(Form1 &f)
{
    f.aktiviert();
    for (int i = 0; i < 51; ++i)
        ablaufen(element<QTimer>(f, "Timer2"));
}

} // namespace

class TestPruefungseingaben : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eingabeWirktSofort();
    void schliessenBeendetPruefung_data();
    void schliessenBeendetPruefung();
    void endloserKopf();
};

void TestPruefungseingaben::initTestCase()
{
    if (buildsettings::updateUrlPlatzhalter)
        QSKIP("the build's update address is the placeholder, so the window makes no check "
              "(scripts/test.sh sets one)");
}

void TestPruefungseingaben::eingabeWirktSofort()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    EchtePlattform plattform(langsamerHelfer(ordner, 3, true));
    Form1 f(plattform);
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit *befehl = element<Eingabefeld>(f, "Text2");
    befehl->setFocus();
    befehl->setText(QStringLiteral("abc"));
    befehl->end(false);

    QElapsedTimer uhr;
    uhr.start();
    pruefen(f);
    QTRY_VERIFY(helfer(ordner) != 0);
    QVERIFY(laeuft(helfer(ordner)));
    // Typed while the helper waits, each key shows at once, and none comes twice.
    tippen(f.windowHandle(), Qt::Key_X, QStringLiteral("x"));
    QTRY_COMPARE_WITH_TIMEOUT(befehl->text(), QStringLiteral("abcx"), 1000);
    tippen(f.windowHandle(), Qt::Key_Y, QStringLiteral("y"));
    QTRY_COMPARE_WITH_TIMEOUT(befehl->text(), QStringLiteral("abcxy"), 1000);
    QVERIFY2(uhr.elapsed() < 2500, qPrintable(QString::number(uhr.elapsed())));
    QVERIFY(laeuft(helfer(ordner)));
    // The result shows when the helper ends, and the text stays as typed.
    QTRY_COMPARE_WITH_TIMEOUT(element<Klickfeld>(f, "Label23")->text(),
                              QStringLiteral("Ein Update ist verfügbar! >Hier klicken<"), 6000);
    QCOMPARE(befehl->text(), QStringLiteral("abcxy"));
}

void TestPruefungseingaben::schliessenBeendetPruefung_data()
{
    QTest::addColumn<bool>("schliessen");
    QTest::newRow("geschlossen") << true;
    QTest::newRow("verlassen") << false;
}

void TestPruefungseingaben::schliessenBeendetPruefung()
{
    QFETCH(bool, schliessen);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    EchtePlattform plattform(langsamerHelfer(ordner, 30));
    Form1 f(plattform);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QSignalSpy geschlossen(&f, &Form1::geschlossen);
    pruefen(f);
    QTRY_VERIFY(helfer(ordner) != 0);
    QVERIFY(laeuft(helfer(ordner)));

    if (schliessen)
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            f.windowHandle());
    else
        f.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!laeuft(helfer(ordner)), 1000);
    QCOMPARE(geschlossen.size(), schliessen ? 1 : 0);
    QVERIFY(!f.isVisible());
    // Ended, not failed: the banner shows no result.
    QTest::qWait(100);
    QCOMPARE(element<QFrame>(f, "Picture7")->palette().color(QPalette::Window),
             QColor(255, 255, 192));
}

void TestPruefungseingaben::endloserKopf()
{
    // The status line, then header lines as fast as the connection takes them, never the end.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> verbindungen;
    const QByteArray zeilen = QByteArray("X-Kopf: ").append(100, 'a').append("\r\n").repeated(500);
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        verbindungen << s;
        s->write("HTTP/1.1 200 OK\r\n");
        connect(s, &QTcpSocket::bytesWritten, s, [s, &zeilen] {
            if (s->bytesToWrite() < zeilen.size())
                s->write(zeilen);
        });
        s->write(zeilen);
    });
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    EchteHelfer helfer(QStringLiteral(KNUEXELN_DOWNLOAD));
    QElapsedTimer uhr;
    uhr.start();
    const QUrl adresse(
        QStringLiteral("http://127.0.0.1:%1/knuexelnupdate.txt").arg(server.serverPort()));
    QCOMPARE(
        herunterladenUndWarten(helfer, adresse, ordner.filePath(QStringLiteral("updatedatei"))),
        std::optional(false));
    QVERIFY2(uhr.elapsed() < downloadZeitlimitMs + 500, qPrintable(QString::number(uhr.elapsed())));
    QVERIFY(!verbindungen.isEmpty());
}

QTEST_MAIN(TestPruefungseingaben)
#include "tst_pruefungseingaben.moc"
