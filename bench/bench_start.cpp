// One start of a window, for the start-up benchmark: "form1" builds the main window as the
// program does, "bare" a plain Qt window of the same size. At the first paint it prints a line;
// half a second later, idle, its resident memory in kB; then it exits.
#include "fakeplattform.h"
#include "settings/uebersetzung.h"
#include "windows/form1.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace
{

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : status.readAll().split('\n')) {
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class ErsterPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_gemeldet) {
            m_gemeldet = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QTimer::singleShot(500, [] {
                std::printf("rss %ld\n", residentKb());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_gemeldet = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool form1 = app.arguments().value(1) == QLatin1String("form1");
    // Answers in place of the desktop; nothing goes online.
    FakePlattform plattform;
    std::unique_ptr<QWidget> fenster;
    if (form1) {
        deutscheTexteLaden(app);
        fenster = std::make_unique<Form1>(plattform);
    } else {
        fenster = std::make_unique<QWidget>();
        fenster->resize(961, 399);
    }
    ErsterPaint beobachter;
    fenster->installEventFilter(&beobachter);
    fenster->show();
    return QApplication::exec();
}
