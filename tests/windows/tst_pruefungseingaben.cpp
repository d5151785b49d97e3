// The update check as the desktop runs it, through the download helper: what the user does
// meanwhile is dropped, not replayed afterwards; a close ends the check at once; a server that
// never ends its header is given up within the time limit.
#include "element.h"
#include "kern/versionslesen.h"
#include "windows/eingabefeld.h"
#include "windows/form1.h"
#include "windows/plattform.h"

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

namespace
{

// A helper that takes its time and then fails, as over a slow network.
QString langsamerHelfer(const QTemporaryDir &ordner, int sekunden)
{
    const QString pfad = ordner.filePath(QStringLiteral("helfer.sh"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return {};
    datei.write("#!/bin/sh\nexec sleep " + QByteArray::number(sekunden) + "\n");
    datei.close();
    datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pfad;
}

// A key typed on the desktop: it goes through the window system's queue, as real input does.
void tippen(QWindow *fenster, Qt::Key taste, const QString &text)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        fenster, QEvent::KeyPress, taste, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        fenster, QEvent::KeyRelease, taste, Qt::NoModifier, text);
}

// Activates the window and lets the banner's timer tick until the check has run: it runs within
// the tick that starts it.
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
    void eingabeVerworfen();
    void schliessenBeendetPruefung();
    void endloserKopf();
};

void TestPruefungseingaben::eingabeVerworfen()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    EchtePlattform plattform(langsamerHelfer(ordner, 2));
    Form1 f(plattform);
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit *befehl = element<EingabeFeld>(f, "Text2");
    befehl->setFocus();
    befehl->setText(QStringLiteral("abc"));
    befehl->end(false);

    // Outside the check the same key is typed, so the drop below is the check's doing.
    tippen(f.windowHandle(), Qt::Key_X, QStringLiteral("x"));
    QTRY_COMPARE(befehl->text(), QStringLiteral("abcx"));

    QTimer::singleShot(500, &f, [&] { tippen(f.windowHandle(), Qt::Key_Y, QStringLiteral("y")); });
    QElapsedTimer uhr;
    uhr.start();
    pruefen(f);
    QVERIFY2(uhr.elapsed() > 1500, "the check did not run");
    QTest::qWait(200);
    QCOMPARE(befehl->text(), QStringLiteral("abcx"));
}

void TestPruefungseingaben::schliessenBeendetPruefung()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    EchtePlattform plattform(langsamerHelfer(ordner, 30));
    Form1 f(plattform);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QSignalSpy geschlossen(&f, &Form1::geschlossen);

    QElapsedTimer uhr;
    qint64 schliessenBei = -1;
    QTimer::singleShot(500, &f, [&] {
        schliessenBei = uhr.elapsed();
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            f.windowHandle());
    });
    uhr.start();
    pruefen(f);
    const qint64 ende = uhr.elapsed();

    QVERIFY(schliessenBei >= 0);
    QVERIFY2(ende - schliessenBei < 1000, qPrintable(QString::number(ende - schliessenBei)));
    QCOMPARE(geschlossen.size(), 1);
    QVERIFY(!f.isVisible());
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
    EchtePlattform plattform(QStringLiteral(KNUEXELN_DOWNLOAD));
    QElapsedTimer uhr;
    uhr.start();
    const QUrl adresse(
        QStringLiteral("http://127.0.0.1:%1/knuexelnupdate.txt").arg(server.serverPort()));
    QVERIFY(!plattform.herunterladen(adresse, ordner.filePath(QStringLiteral("updatedatei"))));
    QVERIFY2(uhr.elapsed() < downloadZeitlimitMs + 500, qPrintable(QString::number(uhr.elapsed())));
    QVERIFY(!verbindungen.isEmpty());
}

QTEST_MAIN(TestPruefungseingaben)
#include "tst_pruefungseingaben.moc"
