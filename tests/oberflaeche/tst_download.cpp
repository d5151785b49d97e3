/*
 * Checks dateiHerunterladen, and the helper program behind EchteHelfer, against a scripted HTTP
 * server on the loopback interface, looking at the result and at what is left in the target
 * folder. Server answers only while the event loop of the test's thread runs, which happens inside
 * the waiting call under test. A test fills antworten and verzoegerungMs, calls starten() and only
 * then asks for adresse(), because the port is known once the server listens. A request passes
 * from annehmen() to beantworten(), which logs its path in anfragen and then replies, keeps silent
 * or drips bytes as Art says.
 */
#include "netz/download.h"
#include "oberflaeche/helfer.h"
#include "testdateien.h"
#include "warten.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace
{

using testdateien::lesen;
using testdateien::schreiben;

// Mixed line ends and a byte that is not valid UTF-8 here: a copy that went through text mode or a
// decoder would no longer compare equal.
const QByteArray versionsdatei("Knuexeln-Maker\r\n[Neueste_Version]1.3\r\n\xE4\n");

// status is code and reason together, as in "404 Not Found". Extra lines in kopf must each end in
// \r\n, because the blank line that closes the header follows directly.
QByteArray antwort(const QByteArray &status, const QByteArray &rumpf,
                   const QByteArray &kopf = QByteArray())
{
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(rumpf.size()) +
           "\r\nConnection: close\r\n" + kopf + "\r\n" + rumpf;
}

// A small HTTP server on 127.0.0.1 in the test's own thread: the download's wait loop serves it.
class Server : public QObject
{
public:
    enum class Art {
        // Sends the scripted answer for the path, after verzoegerungMs, and closes.
        Antworten,
        // Takes the connection and says nothing.
        Schweigen,
        // One byte of a header that never ends, every 300 ms.
        KopfTropfen,
        // A complete header promising much, then one byte of the body every 300 ms.
        RumpfTropfen,
    };

    explicit Server(Art art) : m_art(art)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { annehmen(); });
    }

    // Without a port argument the system picks a free one, so no fixed number can clash with
    // another program.
    bool starten() { return m_server.listen(QHostAddress::LocalHost); }
    // pfad needs its leading slash, as it is put straight behind the port: 40000 and "/leer.txt"
    // end in ":40000/leer.txt".
    QUrl adresse(const QString &pfad = QStringLiteral("/knuexelnupdate.txt")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pfad));
    }

    // Answer for each requested path; paths not listed get a 404.
    QHash<QByteArray, QByteArray> antworten;
    int verzoegerungMs = 0;
    // Requested paths in order of arrival; a followed redirect adds a second entry.
    QList<QByteArray> anfragen;

private:
    void annehmen()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // The socket now belongs to this object and stays until the Server is destroyed, even
            // after the client has gone.
            socket->setParent(this);
            // A request may arrive in pieces, so each connection collects its own. The buffer is
            // freed by the socket's destroyed signal; that connection has no other context object,
            // so it still runs when the Server's destructor deletes the socket.
            auto *gelesen = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [gelesen] { delete gelesen; });
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, gelesen] {
                // Looking before and after appending makes the answer go out exactly once, when
                // the blank line ending the header is complete. Searching the whole buffer also
                // finds a blank line split over two reads.
                const bool schonDa = gelesen->contains("\r\n\r\n");
                *gelesen += socket->readAll();
                if (!schonDa && gelesen->contains("\r\n\r\n"))
                    beantworten(socket, *gelesen);
            });
        }
    }

    void beantworten(QTcpSocket *socket, const QByteArray &anfrage)
    {
        // "GET /leer.txt HTTP/1.1" split at the spaces gives "/leer.txt" at index 1; value()
        // yields an empty path for a malformed line instead of asserting.
        const QByteArray pfad = anfrage.left(anfrage.indexOf("\r\n")).split(' ').value(1);
        anfragen.append(pfad);
        switch (m_art) {
        case Art::Antworten: {
            const QByteArray text =
                antworten.value(pfad, antwort("404 Not Found", "<html>Nicht gefunden</html>"));
            // The timer fires after this function has returned, even with 0 ms; the pointer is
            // null if the socket was destroyed meanwhile.
            QPointer<QTcpSocket> ziel(socket);
            QTimer::singleShot(verzoegerungMs, this, [ziel, text] {
                if (!ziel)
                    return;
                ziel->write(text);
                // Closes only after the pending bytes are written. In the "abgebrochen" row this
                // close ends the body after 22 of the 100 announced bytes.
                ziel->disconnectFromHost();
            });
            break;
        }
        case Art::Schweigen:
            break;
        case Art::KopfTropfen:
            tropfen(socket, "HTTP/1.1 200 OK\r\nX-Endlos: ");
            break;
        case Art::RumpfTropfen:
            // The first body bytes already look like a usable version file. At one byte per 300 ms
            // the rest would take over 80 hours, and a limit on idle time alone would not end it.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                          "1000000\r\n\r\n[Neueste_Version]1.3\r\n");
            tropfen(socket, QByteArray());
            break;
        }
    }

    // Sends start, then one more byte every 300 ms for as long as the client listens.
    void tropfen(QTcpSocket *socket, const QByteArray &start)
    {
        // As a child of the socket the timer stops when the socket is destroyed.
        auto *takt = new QTimer(socket);
        // Shared, because the remainder has to shrink from one tick to the next and a lambda's
        // captured copy is const.
        auto rest = std::make_shared<QByteArray>(start);
        QObject::connect(takt, &QTimer::timeout, socket, [socket, rest] {
            if (!rest->isEmpty()) {
                // The 17 bytes of the status line alone need about 5 s, so with a limit of 1500 ms
                // the client sees roughly five bytes and no status.
                socket->write(rest->left(1));
                rest->remove(0, 1);
            } else {
                socket->write("a");
            }
        });
        takt->start(300);
    }

    Art m_art;
    QTcpServer m_server;
};

} // namespace

// Lets Server::Art be a column of the test table; the macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Server::Art)

class TestDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void erfolg_data();
    void erfolg();
    void fehler_data();
    void fehler();
    void verweigerterPort();
    void zielNichtSchreibbar();
    void helfer_data();
    void helfer();
};

void TestDownload::initTestCase()
{
    // The test server is local; a proxy from the environment must not stand in between.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDownload::erfolg_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<int>("verzoegerungMs");
    QTest::addColumn<QByteArray>("erwartet");
    QTest::addColumn<QByteArray>("letzteAnfrage");

    QTest::newRow("Versionsdatei") << QStringLiteral("/knuexelnupdate.txt") << 0 << versionsdatei
                                   << QByteArray("/knuexelnupdate.txt");
    // An empty body with status 200 is a success and must empty the older copy.
    QTest::newRow("leere Datei") << QStringLiteral("/leer.txt") << 0 << QByteArray()
                                 << QByteArray("/leer.txt");
    // The Location is only a path, so it has to be resolved against the address first asked for.
    QTest::newRow("Umleitung") << QStringLiteral("/alt.txt") << 0 << versionsdatei
                               << QByteArray("/knuexelnupdate.txt");
    // Slow, but well inside the time limit.
    QTest::newRow("spaete Antwort") << QStringLiteral("/knuexelnupdate.txt") << 500 << versionsdatei
                                    << QByteArray("/knuexelnupdate.txt");
}

void TestDownload::erfolg()
{
    QFETCH(QString, pfad);
    QFETCH(int, verzoegerungMs);
    QFETCH(QByteArray, erwartet);
    QFETCH(QByteArray, letzteAnfrage);

    Server server(Server::Art::Antworten);
    server.antworten.insert("/knuexelnupdate.txt", antwort("200 OK", versionsdatei));
    server.antworten.insert("/leer.txt", antwort("200 OK", QByteArray()));
    server.antworten.insert("/alt.txt", antwort("301 Moved Permanently", QByteArray(),
                                                "Location: /knuexelnupdate.txt\r\n"));
    server.verzoegerungMs = verzoegerungMs;
    QVERIFY(server.starten());

    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString ziel = ordner.filePath(QStringLiteral("updatedatei"));
    // An older, longer copy from an earlier check is replaced as a whole.
    QVERIFY(schreiben(ziel, QByteArray(4096, 'x')));

    QVERIFY(dateiHerunterladen(server.adresse(pfad), ziel, 3000));
    QCOMPARE(lesen(ziel), erwartet);
    QVERIFY(!server.anfragen.isEmpty());
    QCOMPARE(server.anfragen.last(), letzteAnfrage);
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("updatedatei")});
}

void TestDownload::fehler_data()
{
    QTest::addColumn<Server::Art>("art");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("404") << Server::Art::Antworten
                         << antwort("404 Not Found", "<html>Nicht gefunden</html>");
    // The body is a valid version file, so only the status can make this row fail.
    QTest::newRow("500") << Server::Art::Antworten
                         << antwort("500 Internal Server Error", "[Neueste_Version]1.3\r\n");
    // Fewer bytes than announced: the file is incomplete.
    QTest::newRow("abgebrochen")
        << Server::Art::Antworten
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n"
                      "[Neueste_Version]1.3\r\n");
    // One byte over the limit, with a correct Content-Length: the size is the only thing wrong.
    QTest::newRow("zu gross") << Server::Art::Antworten
                              << antwort("200 OK", QByteArray(downloadHoechstgroesse + 1, 'x'));
    // The rows with an empty text register no answer; Art alone decides what the server does.
    QTest::newRow("keine Antwort") << Server::Art::Schweigen << QByteArray();
    QTest::newRow("Kopf tropft") << Server::Art::KopfTropfen << QByteArray();
    QTest::newRow("Rumpf tropft") << Server::Art::RumpfTropfen << QByteArray();
}

void TestDownload::fehler()
{
    QFETCH(Server::Art, art);
    QFETCH(QByteArray, text);

    Server server(art);
    if (!text.isEmpty())
        server.antworten.insert("/knuexelnupdate.txt", text);
    QVERIFY(server.starten());

    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString ziel = ordner.filePath(QStringLiteral("updatedatei"));
    const QByteArray alt("[Neueste_Version]1.1\r\n");
    QVERIFY(schreiben(ziel, alt));

    QElapsedTimer uhr;
    uhr.start();
    QVERIFY(!dateiHerunterladen(server.adresse(), ziel, 1500));
    // Ends near the limit, not when the server gives up (the drippers never do).
    QVERIFY2(uhr.elapsed() < 5000, QByteArray::number(uhr.elapsed()).constData());
    // One request also means that a failure is not tried again.
    QCOMPARE(server.anfragen.size(), 1);

    // The copy from before stays as it was, and no half-written file is left beside it.
    QCOMPARE(lesen(ziel), alt);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("updatedatei")});
}

void TestDownload::verweigerterPort()
{
    quint16 port = 0;
    {
        // Listening and closing again yields a port number on which nothing listens, so the
        // connection is refused.
        QTcpServer frei;
        QVERIFY(frei.listen(QHostAddress::LocalHost));
        port = frei.serverPort();
        frei.close();
    }
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString ziel = ordner.filePath(QStringLiteral("updatedatei"));

    QElapsedTimer uhr;
    uhr.start();
    QVERIFY(!dateiHerunterladen(
        QUrl(QStringLiteral("http://127.0.0.1:%1/knuexelnupdate.txt").arg(port)), ziel, 1500));
    QVERIFY2(uhr.elapsed() < 5000, QByteArray::number(uhr.elapsed()).constData());
    // Nothing came, so nothing is written.
    QVERIFY(!QFile::exists(ziel));
}

void TestDownload::zielNichtSchreibbar()
{
    Server server(Server::Art::Antworten);
    // The server's answer is good, so only the writing can fail.
    server.antworten.insert("/knuexelnupdate.txt", antwort("200 OK", versionsdatei));
    QVERIFY(server.starten());
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    // The folder for the copy does not exist.
    const QString ziel = ordner.filePath(QStringLiteral("fehlt/updatedatei"));
    QVERIFY(!dateiHerunterladen(server.adresse(), ziel, 3000));
    QVERIFY(!QFile::exists(ziel));
}

void TestDownload::helfer_data()
{
    QTest::addColumn<QString>("programm");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("erfolg");
    const QString helfer = QStringLiteral(KNUEXELN_DOWNLOAD);
    QTest::newRow("Versionsdatei") << helfer << antwort("200 OK", versionsdatei) << true;
    QTest::newRow("404") << helfer << antwort("404 Not Found", "<html>Nicht gefunden</html>")
                         << false;
    // The server would give the good answer, so the failure can come only from the missing
    // program.
    QTest::newRow("Helfer fehlt") << QStringLiteral("/nicht/da/knuexeln-download")
                                  << antwort("200 OK", versionsdatei) << false;
}

// The desktop's download runs the helper and waits for it; the server here is served meanwhile.
void TestDownload::helfer()
{
    QFETCH(QString, programm);
    QFETCH(QByteArray, text);
    QFETCH(bool, erfolg);
    Server server(Server::Art::Antworten);
    server.antworten.insert("/knuexelnupdate.txt", text);
    QVERIFY(server.starten());
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString ziel = ordner.filePath(QStringLiteral("updatedatei"));
    const QByteArray alt("[Neueste_Version]1.1\r\n");
    QVERIFY(schreiben(ziel, alt));

    EchteHelfer helfer(programm);
    // An empty optional would differ from false as well, so the failure rows also demand that a
    // result is reported.
    QCOMPARE(herunterladenUndWarten(helfer, server.adresse(), ziel), std::optional(erfolg));
    QCOMPARE(lesen(ziel), erfolg ? versionsdatei : alt);
}

QTEST_MAIN(TestDownload)
#include "tst_download.moc"
