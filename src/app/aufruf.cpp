/*
 * Decides from the command line whether the program ends at once or goes on to its window.
 * aufrufBearbeiten prints help or version to stdout, sends complaints to stderr, and returns
 * either an exit code or, with std::nullopt in its place, the file to load.
 */
#include "app/aufruf.h"

#include "app/start.h"
#include "buildsettings.h"

#include <QByteArray>

#include <cstdio>

namespace
{

enum Exit { Ok = 0, Fehler = 1, Falsch = 2 };

QString hilfe()
{
    return QStringLiteral(
        "Aufruf: knuexeln-maker [--help | --version | BACKUP.wbu]\n"
        "Öffnet den Knüxeln-Maker, der das EventScripts-Skript es_knuexeln.txt für ein\n"
        "Chat-Würfelspiel auf Counter-Strike: Source-Servern erstellt.\n"
        "\n"
        "  -h, --help     diese Hilfe ausgeben\n"
        "  -V, --version  die Versionsnummer ausgeben\n"
        "  BACKUP.wbu     diese Backup-Datei laden, nach derselben Frage wie beim Hineinziehen\n"
        "\n"
        "Ohne Fenster erstellt knuexeln-cli dasselbe Skript.\n");
}

// Output that cannot be written (a full disk) fails the call.
int ausgeben(const QString &text)
{
    const QByteArray bytes = konsolentext(text);
    const bool geschrieben = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()),
                                         stdout) == static_cast<size_t>(bytes.size());
    // fwrite may only fill the buffer, so a write error can first appear at the flush; both must
    // succeed for Ok.
    return geschrieben && std::fflush(stdout) == 0 ? Ok : Fehler;
}

void melden(const QString &text)
{
    std::fputs(konsolentext(QStringLiteral("knuexeln-maker: %1\n").arg(text)).constData(), stderr);
}

bool hilfeGefragt(const QString &arg)
{
    return arg == QLatin1String("-h") || arg == QLatin1String("--help");
}

bool versionGefragt(const QString &arg)
{
    return arg == QLatin1String("-V") || arg == QLatin1String("--version");
}

} // namespace

Aufruf aufrufBearbeiten(const QStringList &argumente)
{
    // Help and version count only as the sole argument; next to others they reach the loop below
    // and make the call wrong.
    if (argumente.size() == 1 && hilfeGefragt(argumente.first()))
        return {ausgeben(hilfe()), {}};
    if (argumente.size() == 1 && versionGefragt(argumente.first()))
        return {
            ausgeben(QStringLiteral("knuexeln-maker %1\n").arg(buildsettings::programVersion())),
            {}};

    // After "--" every argument is a file, also one whose name begins with "-".
    QStringList dateien;
    bool nurDateien = false;
    bool optionen = false;
    std::optional<QString> falsch;
    for (const QString &arg : argumente) {
        if (!nurDateien && arg == QLatin1String("--")) {
            // Only the first "--" is a separator; a second one is taken as a file name.
            nurDateien = true;
        } else if (arg.isEmpty() || (!nurDateien && arg.startsWith(u'-'))) {
            // An empty argument is refused even after "--", as it can name no file.
            optionen = true;
            // Name the first argument that is wrong in itself, else the one too many.
            if (!falsch && !hilfeGefragt(arg) && !versionGefragt(arg))
                falsch = arg;
        } else {
            dateien << arg;
        }
    }
    if (optionen) {
        // If falsch is unset, at least two arguments were given, since a lone option has returned
        // above. For "--help a.wbu" the message therefore names a.wbu.
        melden(QStringLiteral("nimmt nur --help, --version oder eine Backup-Datei an, nicht „%1“.")
                   .arg(falsch.value_or(argumente.value(1))));
        return {Falsch, {}};
    }
    // This check comes last, so help, version and wrong arguments are answered without it.
    if (const Ergebnis<void> anzeige = anzeigePruefen(); !anzeige) {
        melden(anzeige.fehler());
        return {Fehler, {}};
    }
    // Without a file, value(0) yields a null QString instead of reading past the list's end.
    return {std::nullopt, dateien.value(0)};
}
