// The first opening of the feedback window in a fresh process, as the feedback button does it:
// milliseconds until Form6::erstellen returns (browser module loaded, engine started, page
// asked for), until the window's first paint, and until the browser has loaded its first page.
// The page is this program's own, served on 127.0.0.1, so that the figure is one of a load that
// succeeded and not of the network; only a load that reports success counts.
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/form6.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace
{

// Runs once, the first time the watched widget paints.
class ErsterPaint : public QObject
{
public:
    explicit ErsterPaint(std::function<void()> danach) : m_danach(std::move(danach)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_danach)
            std::exchange(m_danach, nullptr)();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_danach;
};

// The browser's loadFinished(bool), taken by name: this program links no web engine.
class Geladen : public QObject
{
    Q_OBJECT
public:
    qint64 ms = -1;
    QElapsedTimer *uhr = nullptr;

public slots:
    void fertig(bool ok)
    {
        if (!ok)
            return;
        ms = uhr->elapsed();
        QCoreApplication::quit();
    }
};

// A contact page of a few hundred bytes from a server on 127.0.0.1 in a thread of its own;
// returns its port, 0 when none could be opened.
int seiteAnbieten()
{
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    if (server < 0 || bind(server, reinterpret_cast<const sockaddr *>(&adresse), laenge) != 0 ||
        listen(server, 8) != 0 ||
        getsockname(server, reinterpret_cast<sockaddr *>(&adresse), &laenge) != 0)
        return 0;
    std::thread([server] {
        const std::string seite =
            "<!doctype html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>Kontakt"
            "</title></head><body><h1>Kontakt</h1><p>Fragen, Fehler und W\xc3\xbcnsche zum "
            "Kn\xc3\xbcxeln-Maker: schreib uns.</p><form><textarea rows=\"8\" cols=\"60\">"
            "</textarea><br><button>Senden</button></form></body></html>";
        for (;;) {
            const int verbindung = accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
            if (verbindung < 0)
                continue;
            std::string anfrage;
            char puffer[4096];
            while (anfrage.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(verbindung, puffer, sizeof puffer);
                if (n <= 0)
                    break;
                anfrage.append(puffer, static_cast<size_t>(n));
            }
            const bool startseite = anfrage.rfind("GET / ", 0) == 0;
            const std::string koerper = startseite ? seite : std::string();
            const std::string antwort =
                std::string(startseite ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                std::to_string(koerper.size()) + "\r\nConnection: close\r\n\r\n" + koerper;
            const ssize_t geschrieben = write(verbindung, antwort.data(), antwort.size());
            static_cast<void>(geschrieben);
            close(verbindung);
        }
    }).detach();
    return ntohs(adresse.sin_port);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int port = seiteAnbieten();
    if (port == 0) {
        std::fprintf(stderr, "bench_feedback: no local server\n");
        return 1;
    }
    const QUrl seite(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    // Answers in place of the desktop.
    FakePlattform plattform;
    QWidget owner;
    owner.resize(961, 399);

    QElapsedTimer uhr;
    Geladen geladen;
    geladen.uhr = &uhr;
    QPointer<Form6> feedback;
    qint64 erstellt = -1;
    qint64 gezeigt = -1;
    ErsterPaint feedbackGezeigt([&] { gezeigt = uhr.elapsed(); });
    ErsterPaint ownerGezeigt([&] {
        QTimer::singleShot(0, [&] {
            uhr.start();
            feedback = Form6::erstellen(plattform, &owner);
            erstellt = uhr.elapsed();
            if (!feedback) {
                std::fprintf(stderr, "bench_feedback: no feedback window\n");
                QCoreApplication::exit(1);
                return;
            }
            // The local page in place of the contact page, before the engine has begun on it.
            QWidget *browser = element<QWidget>(*feedback, "WebBrowser1");
            browser->setProperty("url", seite);
            QObject::connect(browser, SIGNAL(loadFinished(bool)), &geladen, SLOT(fertig(bool)));
            feedback->installEventFilter(&feedbackGezeigt);
            feedback->show();
        });
    });
    owner.installEventFilter(&ownerGezeigt);
    owner.show();
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    const int ergebnis = QApplication::exec();
    delete feedback;
    if (ergebnis != 0 || geladen.ms < 0) {
        std::fprintf(stderr, "bench_feedback: the page did not load\n");
        return 1;
    }
    std::printf("%lld %lld %lld\n", erstellt, gezeigt, geladen.ms);
    return 0;
}

#include "bench_feedback.moc"
