#include "app/aufruf.h"

#include "buildsettings.h"
#include "kern/ergebnis.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace
{

enum Exit { Ok = 0, Fehler = 1, Aufruf = 2 };

QString hilfe()
{
    return QStringLiteral(
        "Aufruf: knuexeln-maker [--help | --version]\n"
        "Öffnet den Knüxeln-Maker, der das EventScripts-Skript es_knuexeln.txt für ein\n"
        "Chat-Würfelspiel auf Counter-Strike: Source-Servern erstellt.\n"
        "\n"
        "  -h, --help     diese Hilfe ausgeben\n"
        "  -V, --version  die Versionsnummer ausgeben\n"
        "\n"
        "Ohne Fenster erstellt knuexeln-cli dasselbe Skript.\n");
}

// Output that cannot be written (a full disk) fails the call.
int ausgeben(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const bool geschrieben = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()),
                                         stdout) == static_cast<size_t>(bytes.size());
    return geschrieben && std::fflush(stdout) == 0 ? Ok : Fehler;
}

void melden(const QString &text)
{
    std::fputs(QStringLiteral("knuexeln-maker: %1\n").arg(text).toLocal8Bit().constData(), stderr);
}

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

// Whether Qt finds a display to open its windows on. Qt ends the program with an abort when none
// of the platforms it tries works, so this tries them first: Wayland where WAYLAND_DISPLAY names
// one, X where DISPLAY does, or those that QT_QPA_PLATFORM lists. Where Qt would try one that
// cannot work first, it is told the one that does. Fails with why there is none.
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

} // namespace

std::optional<int> aufrufBearbeiten(int argc, char **argv)
{
    const auto hilfeGefragt = [](const QString &arg) {
        return arg == QLatin1String("-h") || arg == QLatin1String("--help");
    };
    const auto versionGefragt = [](const QString &arg) {
        return arg == QLatin1String("-V") || arg == QLatin1String("--version");
    };
    if (argc == 2) {
        const QString arg = QString::fromLocal8Bit(argv[1]);
        if (hilfeGefragt(arg))
            return ausgeben(hilfe());
        if (versionGefragt(arg))
            return ausgeben(
                QStringLiteral("knuexeln-maker %1\n").arg(buildsettings::programVersion()));
    }
    if (argc > 1) {
        // Name the first argument that is wrong in itself, else the one too many.
        QString falsch = QString::fromLocal8Bit(argv[argc > 2 ? 2 : 1]);
        for (int i = 1; i < argc; ++i) {
            const QString arg = QString::fromLocal8Bit(argv[i]);
            if (!hilfeGefragt(arg) && !versionGefragt(arg)) {
                falsch = arg;
                break;
            }
        }
        melden(QStringLiteral("nimmt nur --help oder --version an, nicht „%1“.").arg(falsch));
        return Aufruf;
    }
    if (const Ergebnis<void> anzeige = anzeigePruefen(); !anzeige) {
        melden(anzeige.fehler());
        return Fehler;
    }
    return std::nullopt;
}

void anzeigeProbeSchliessen()
{
    if (xProbe != nullptr)
        xcb_disconnect(xProbe);
    xProbe = nullptr;
}
