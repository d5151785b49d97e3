#include "app/start.h"

#include "buildsettings.h"

#include <QByteArray>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace
{

// Qt's platform plugins lie in its own folder and in those the environment adds.
bool waylandPluginVorhanden()
{
    QStringList ordner{QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms")};
    for (const QString &pfad :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        ordner << pfad + QStringLiteral("/platforms");
    ordner += qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    for (const QString &pfad : ordner) {
        if (!QDir(pfad).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

// A Wayland display is a socket in the runtime folder, or one named by its full path.
bool waylandAntwortet(const QByteArray &name)
{
    const QByteArray pfad = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (static_cast<size_t>(pfad.size()) >= sizeof(adresse.sun_path))
        return false;
    std::memcpy(adresse.sun_path, pfad.constData(), static_cast<size_t>(pfad.size()));
    const int verbindung = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (verbindung < 0)
        return false;
    const bool ok =
        ::connect(verbindung, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) == 0;
    ::close(verbindung);
    return ok;
}

// The connection that found the X display answering. It stays open until Qt has its own: an X
// server that resets when its last client leaves (Xvfb, so xvfb-run) would refuse Qt meanwhile.
xcb_connection_t *xProbe = nullptr;

bool xAntwortet(const QByteArray &display)
{
    xcb_connection_t *verbindung = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(verbindung) != 0) {
        xcb_disconnect(verbindung);
        return false;
    }
    if (xProbe != nullptr)
        xcb_disconnect(xProbe);
    xProbe = verbindung;
    return true;
}

int signalRohr[2] = {-1, -1};

void signalAngekommen(int)
{
    const char zeichen = 1;
    [[maybe_unused]] const ssize_t geschrieben = ::write(signalRohr[1], &zeichen, 1);
}

} // namespace

QByteArray konsolentext(const QString &text)
{
    return text.toLocal8Bit();
}

QStringList argumente(int argc, char **argv)
{
    QStringList liste;
    for (int i = 1; i < argc; ++i)
        liste << QString::fromLocal8Bit(argv[i]);
    return liste;
}

// Qt ends the program with an abort when none of the platforms it tries works, so this tries them
// first: Wayland where WAYLAND_DISPLAY names one, X where DISPLAY does, or those that
// QT_QPA_PLATFORM lists. Where Qt would try one that cannot work first, it is told the one that
// does.
Ergebnis<void> anzeigePruefen()
{
    const QString ausweg = QStringLiteral("ohne Fenster erstellt knuexeln-cli das Skript.");
    const QString gewaehlt = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList plattformen;
    for (const QString &eintrag : gewaehlt.split(u';', Qt::SkipEmptyParts))
        plattformen << eintrag.section(u':', 0, 0);
    if (plattformen.isEmpty())
        plattformen = {QStringLiteral("wayland"), QStringLiteral("xcb")};
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x = qgetenv("DISPLAY");
    QStringList gruende;
    QStringList nutzbar;
    for (const QString &plattform : plattformen) {
        if (plattform.startsWith(QLatin1String("wayland"))) {
            if (wayland.isEmpty())
                continue;
            if (!waylandPluginVorhanden())
                gruende << QStringLiteral("für WAYLAND_DISPLAY=%1 fehlt Qts Wayland-Plugin (Paket "
                                          "qt6-wayland)")
                               .arg(QString::fromLocal8Bit(wayland));
            else if (!waylandAntwortet(wayland))
                gruende << QStringLiteral("WAYLAND_DISPLAY=%1 antwortet nicht")
                               .arg(QString::fromLocal8Bit(wayland));
            else
                nutzbar << plattform;
        } else if (plattform == QLatin1String("xcb")) {
            if (x.isEmpty())
                continue;
            if (xAntwortet(x))
                nutzbar << plattform;
            else
                gruende
                    << QStringLiteral("DISPLAY=%1 antwortet nicht").arg(QString::fromLocal8Bit(x));
        } else {
            // offscreen, vnc, eglfs …: Qt's own affair.
            return {};
        }
    }
    if (nutzbar.isEmpty() && gruende.isEmpty())
        return fehlschlag(QStringLiteral("Keine grafische Anzeige gefunden (weder DISPLAY noch "
                                         "WAYLAND_DISPLAY ist gesetzt); ") +
                          ausweg);
    if (nutzbar.isEmpty())
        return fehlschlag(
            QStringLiteral("Die Anzeige lässt sich nicht nutzen: %1; ").arg(gruende.join(u"; ")) +
            ausweg);
    // Only one of the two works: Qt is to take it without trying the other.
    if (gewaehlt.isEmpty() && nutzbar.size() == 1)
        qputenv("QT_QPA_PLATFORM", nutzbar.first().toLatin1());
    return {};
}

void anzeigeProbeSchliessen()
{
    if (xProbe != nullptr)
        xcb_disconnect(xProbe);
    xProbe = nullptr;
}

// Wine's Tahoma (Debian's fonts-wine) has Tahoma's widths; Debian keeps Wine's fonts out of the
// system's font folders, so the program adds them for itself.
void layoutSchriftenLaden()
{
    for (const char *datei : {"tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(buildsettings::wineFontsDir() + u'/' +
                                          QLatin1String(datei));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
}

// The handler only writes to a pipe; the window closes in the event loop.
void endeWieSchliessen(QWidget &hauptfenster)
{
    if (::pipe2(signalRohr, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *melder = new QSocketNotifier(signalRohr[0], QSocketNotifier::Read, &hauptfenster);
    QObject::connect(melder, &QSocketNotifier::activated, &hauptfenster, [&hauptfenster] {
        char zeichen = 0;
        while (::read(signalRohr[0], &zeichen, 1) > 0) {
        }
        hauptfenster.close();
    });
    struct sigaction aktion {
    };
    aktion.sa_handler = signalAngekommen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &aktion, nullptr);
    sigaction(SIGINT, &aktion, nullptr);
}
