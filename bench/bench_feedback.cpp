// The first opening of the feedback window in a fresh process, as the feedback button does it:
// milliseconds until Form6::erstellen returns (browser module loaded, engine started, page
// asked for), until the window's first paint, and until the browser has loaded its first page.
#include "element.h"
#include "fakeplattform.h"
#include "windows/form6.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <functional>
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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Answers in place of the desktop.
    FakePlattform plattform;
    QWidget owner;
    owner.resize(961, 399);

    QElapsedTimer uhr;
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
            // The browser's signal by name: this program links no web engine.
            QObject::connect(element<QWidget>(*feedback, "WebBrowser1"), SIGNAL(loadFinished(bool)),
                             qApp, SLOT(quit()));
            feedback->installEventFilter(&feedbackGezeigt);
            feedback->show();
        });
    });
    owner.installEventFilter(&ownerGezeigt);
    owner.show();
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    const int ergebnis = QApplication::exec();
    const qint64 geladen = uhr.elapsed();
    delete feedback;
    if (ergebnis == 0)
        std::printf("%lld %lld %lld\n", erstellt, gezeigt, geladen);
    return ergebnis;
}
