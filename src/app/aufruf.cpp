#include "app/aufruf.h"

#include "buildsettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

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

// A display server to talk to, or a platform chosen that needs none.
bool anzeigeVorhanden()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const QString plattform = qEnvironmentVariable("QT_QPA_PLATFORM").section(u':', 0, 0);
    static const QStringList ohneServer = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                           QStringLiteral("vnc"), QStringLiteral("linuxfb"),
                                           QStringLiteral("eglfs")};
    return ohneServer.contains(plattform);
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
    if (!anzeigeVorhanden()) {
        melden(QStringLiteral("Keine grafische Anzeige gefunden (weder DISPLAY noch "
                              "WAYLAND_DISPLAY ist gesetzt); ohne Fenster erstellt "
                              "knuexeln-cli das Skript."));
        return Fehler;
    }
    return std::nullopt;
}
