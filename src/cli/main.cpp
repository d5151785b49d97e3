// knuexeln-cli: writes the script (and optionally a backup) without the window, plays a trial
// roll on the server model, and names settings the server reads otherwise.
#include "buildsettings.h"
#include "cli/hochladen.h"
#include "cli/laden.h"
#include "cli/mehrere.h"
#include "generator/ausskript.h"
#include "generator/skripterstellen.h"
#include "kern/backup.h"
#include "kern/ergebnis.h"
#include "kern/sicherspeichern.h"
#include "kern/skriptdatei.h"
#include "kern/uebersetzung.h"
#include "proberunden.h"
#include "simulator/ausgabe.h"
#include "simulator/hinweise.h"
#include "simulator/probewurf.h"
#include "simulator/texte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <memory>
#include <optional>
#include <vector>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace
{

// The exit statuses this program sets itself. Functions return them as int because the status of
// cli::hochladen(), cli::holen() or cli::laden() is handed through unchanged, including the 4 for
// a server that is not trusted, which has no name here.
enum Exit { Ok = 0, Fehler = 1, Aufruf = 2, Hinweise = 3 };

// Kept by hand next to auswerten(): an option added or renamed there has to be changed here too,
// since nothing derives one from the other.
QString hilfe()
{
    return QStringLiteral(
        "Aufruf: knuexeln-cli [-o ORDNER] [--backup-schreiben DATEI] [EINGABE]\n"
        "        knuexeln-cli --probewurf N[,N…] [--spieler NAME] [--tot] [EINGABE]\n"
        "        knuexeln-cli --proberunden ABLAUF [--steamid NAME=ID]… [EINGABE]\n"
        "        knuexeln-cli --pruefen [EINGABE]\n"
        "        knuexeln-cli --hochladen ZIEL [--laden rcon://HOST[:PORT]]\n"
        "                     [--hochladen ZIEL [--laden rcon://HOST[:PORT]]]…\n"
        "                     [--autoexec] [--vertrauen FINGERABDRUCK]\n"
        "                     [--passwort-stdin | --rcon-passwort-stdin] [EINGABE]\n"
        "        knuexeln-cli --laden rcon://HOST[:PORT] [--rcon-passwort-stdin]\n"
        "EINGABE: BACKUP, --aus-skript SKRIPT oder --vom-server ZIEL\n"
        "\n"
        "Schreibt das Knüxeln-Skript für die Start-Einstellungen oder, mit BACKUP,\n"
        "für die Einstellungen der Backup-Datei (*.wbu), so wie der Knüxeln-Maker\n"
        "sie lädt.\n"
        "\n"
        "  --aus-skript SKRIPT   die Einstellungen aus einem Knüxeln-Skript\n"
        "                        (es_knuexeln.txt) lesen, statt aus BACKUP; ein\n"
        "                        Skript, das der Knüxeln-Maker so nicht schreibt,\n"
        "                        wird abgelehnt\n"
        "  --vom-server ZIEL     das Skript vom Server holen (ZIEL wie bei\n"
        "                        --hochladen, das Passwort ebenso) und die\n"
        "                        Einstellungen daraus lesen; die Schritte gehen auf\n"
        "                        die Standardfehlerausgabe\n"
        "  -o ORDNER             das Skript als ORDNER/es_knuexeln.txt speichern\n"
        "                        (ohne -o geht es auf die Standardausgabe)\n"
        "  --sicheres-skript     das sichere Skript schreiben, ausführen, prüfen oder\n"
        "                        hochladen: Der Server wertet den Text der Spieler\n"
        "                        (ihre Namen) nur einmal aus, auch nach „then“\n"
        "  --backup-schreiben DATEI\n"
        "                        die Einstellungen auch als Backup in DATEI speichern\n"
        "                        (der alte Name --write-backup gilt weiter)\n"
        "  --probewurf N[,N…]    das Skript wie der Server ausführen: eine Runde\n"
        "                        beginnt, der Spieler sagt den Befehl einmal je Zahl,\n"
        "                        und der Würfel zeigt diese Zahl; ausgegeben wird,\n"
        "                        was geschieht (Chat:, Privat:, Menü:, Server:)\n"
        "  --spieler NAME        der Name des Spielers (sonst „Spieler“)\n"
        "  --tot                 der Spieler ist tot\n"
        "  --proberunden ABLAUF  das Skript über mehrere Runden mit mehreren Spielern\n"
        "                        ausführen; ABLAUF sind Schritte mit Kommas dazwischen:\n"
        "                        R (nächste Runde), NAME=N (NAME würfelt N), NAME=?\n"
        "                        (zufällig), NAME=tot (NAME stirbt), +S (S Sekunden\n"
        "                        vergehen); jede Zeile: „Runde R, S s: ART: TEXT“\n"
        "  --steamid NAME=ID     die SteamID des Spielers NAME (mehrmals möglich)\n"
        "  --pruefen             Einstellungen nennen, die der Server anders liest,\n"
        "                        als sie eingetippt wurden; Rückgabewert 3, wenn es\n"
        "                        welche gibt\n"
        "  --hochladen ZIEL      das Skript auf den Server laden, ZIEL ist\n"
        "                        ftp://BENUTZER@HOST[:PORT]/SPIELORDNER, ftps://…\n"
        "                        (FTP mit TLS) oder sftp://…; das Passwort kommt aus\n"
        "                        KNUEXELN_PASSWORT; Rückgabewert 4, wenn dem\n"
        "                        Zertifikat oder Schlüssel niemand vertraut;\n"
        "                        mehrmals angegeben geht das Skript auf alle Ziele\n"
        "                        zugleich (ein Ordner, den zwei nennen, einmal), mit\n"
        "                        einer Ergebniszeile je Ziel; Rückgabewert 0 nur,\n"
        "                        wenn alle es haben\n"
        "  --autoexec            es_load knuexeln in cfg/autoexec.cfg eintragen\n"
        "  --vertrauen FINGERABDRUCK  diesem Zertifikat oder Schlüssel vertrauen\n"
        "  --passwort-stdin      das Passwort aus der ersten Zeile der Standardeingabe\n"
        "  --laden rcon://HOST[:PORT]\n"
        "                        das Skript über die Fernkonsole (RCON) des Servers\n"
        "                        laden (es_load) oder neu laden (es_reload), mit\n"
        "                        --hochladen erst nach gelungenem Hochladen; der Port\n"
        "                        ist sonst 27015, das Passwort kommt aus\n"
        "                        KNUEXELN_RCON_PASSWORT; Rückgabewert 0, wenn der\n"
        "                        Server den Befehl ausgeführt hat, sonst 1; mit\n"
        "                        mehreren --hochladen gehört es zu dem davor (eines\n"
        "                        vor dem ersten zum ersten), und jede Instanz lädt,\n"
        "                        sobald ihr Ordner oben ist, über ihre eigene\n"
        "                        Fernkonsole\n"
        "  --rcon-passwort-stdin das RCON-Passwort aus der ersten Zeile der\n"
        "                        Standardeingabe (nicht mit --passwort-stdin)\n"
        "  -h, --help            diese Hilfe zeigen\n"
        "  -V, --version         die Version zeigen\n"
        "  --                    alles danach ist die BACKUP-Datei\n");
}

// Goes to standard error, because standard output may be carrying the script itself into a file or
// pipe.
void fehler(const QString &text)
{
    QTextStream(stderr) << "knuexeln-cli: " << text << Qt::endl;
}

// What is wrong with the call, and where to read more.
int falscherAufruf(const QString &grund)
{
    fehler(grund);
    QTextStream(stderr) << "Mehr mit --help." << Qt::endl;
    return Aufruf;
}

// Writes the bytes unchanged to the already open stdout. The flush is part of the test because a
// buffered write can succeed and the error, such as a full disk, show only when the buffer goes
// out. Empty input passes: zero bytes written equals size zero.
int ausgeben(const QByteArray &bytes)
{
    QFile ausgabe;
    if (!ausgabe.open(stdout, QIODevice::WriteOnly) || ausgabe.write(bytes) != bytes.size() ||
        !ausgabe.flush()) {
        fehler(QStringLiteral("Die Standardausgabe kann nicht geschrieben werden."));
        return Fehler;
    }
    return Ok;
}

// The call as auswerten() read it. An optional without a value means the option was not given,
// which differs from one given with an empty text. Once auswerten() has succeeded, the rest of the
// program relies on the combinations it refused and doesn't test them again.
struct Argumente {
    std::optional<QString> ordner;
    std::optional<QString> backupZiel;
    std::optional<QString> backup;
    std::optional<QString> skript;
    std::optional<QString> probewurf;
    std::optional<QString> spieler;
    std::optional<QString> hochladen;
    // --hochladen given more than once: the targets after the first.
    QStringList weitereZiele;
    // Counts as an input like backup and skript, so at most one of the three is set after
    // auswerten().
    std::optional<QString> vomServer;
    std::optional<QString> vertrauen;
    bool autoexec = false;
    bool passwortStdin = false;
    bool sicher = false;
    // The first --laden; with several --hochladen, ladungen holds each target's own.
    std::optional<QString> laden;
    // One for each --hochladen, in their order: the --laden that follows it (the one given before
    // every --hochladen belongs to the first).
    QList<std::optional<QString>> ladungen;
    // Never true together with passwortStdin after auswerten(), as both would want the first line
    // of the same standard input.
    bool rconPasswortStdin = false;
    std::optional<QString> proberunden;
    QStringList steamids;
    // The parsed form of probewurf, filled by auswerten() and empty without that option. The
    // numbers are whole but not yet checked against the number of actions.
    QList<qint64> zahlen;
    bool tot = false;
    bool pruefen = false;
    bool hilfe = false;
    bool version = false;
};

// "1,3,2": the numbers, or nothing when the list holds anything else.
std::optional<QList<qint64>> zahlenliste(const QString &text)
{
    // Empty parts are kept by the split and fail as numbers, so "1,,3", "1," and an empty text all
    // give nothing rather than a shorter list.
    QList<qint64> zahlen;
    for (const QString &teil : text.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 zahl = teil.toLongLong(&ok);
        // toLongLong() ignores white space around a number, so the comparison with the trimmed
        // text is what refuses "1, 3".
        if (!ok || teil.trimmed() != teil)
            return std::nullopt;
        zahlen << zahl;
    }
    return zahlen;
}

// Describes the first target only; for the further ones the caller puts another ziel into a copy.
// The values are matched to the fields of Verbindungsangaben by position, so their order must
// follow the struct.
cli::Verbindungsangaben hochladeangaben(const Argumente &a)
{
    return {a.hochladen.value_or(QString()), a.autoexec, a.vertrauen, a.passwortStdin};
}

// Carries the first --laden address. The check of each target's own address replaces adresse in a
// copy and keeps the password source, which is common to all.
cli::Ladeangaben ladeangaben(const Argumente &a)
{
    return {a.laden.value_or(QString()), a.rconPasswortStdin};
}

// autoexec is fixed to false because that option belongs to the upload. Fingerprint and password
// source are the same ones hochladeangaben() hands out, so a call that both fetches and uploads
// uses them for both.
cli::Verbindungsangaben holeangaben(const Argumente &a)
{
    return {a.vomServer.value_or(QString()), false, a.vertrauen, a.passwortStdin};
}

// The arguments, or the reason why they make no sense.
Ergebnis<Argumente> auswerten(const QStringList &args)
{
    // Works in two passes: the loop sorts the arguments into fields, then the checks below look at
    // combinations. They have to wait for the end of the loop, since options may come in any
    // order.
    Argumente a;
    bool optionen = true;
    // Takes one --steamid value at a time through the same path as the other options, and is
    // emptied into steamids before the next argument is read.
    std::optional<QString> steamid;
    // Starts at 1 because the first entry is the program's name. The body moves i on as well
    // whenever an option consumes the argument after it.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Branches for options with a value only point this at their field; the value itself is
        // fetched once, after the chain. It stays null for switches, for the input file and for
        // the two branches that fetch their value themselves.
        std::optional<QString> *wert = nullptr;
        if (optionen && arg == QLatin1String("--"))
            optionen = false;
        else if (optionen && (arg == QLatin1String("-h") || arg == QLatin1String("--help")))
            a.hilfe = true;
        else if (optionen && (arg == QLatin1String("-V") || arg == QLatin1String("--version")))
            a.version = true;
        else if (optionen && arg == QLatin1String("--tot"))
            a.tot = true;
        else if (optionen && arg == QLatin1String("--pruefen"))
            a.pruefen = true;
        else if (optionen && arg == QLatin1String("--autoexec"))
            a.autoexec = true;
        else if (optionen && arg == QLatin1String("--passwort-stdin"))
            a.passwortStdin = true;
        else if (optionen && arg == QLatin1String("--hochladen") && a.hochladen &&
                 i + 1 < args.size()) {
            // Only a repeated --hochladen with a value gets here. One at the very end of the call
            // falls through to the plain branch below, where the missing value is reported.
            a.weitereZiele << args[++i];
            // Keeps ladungen in step with the targets: one entry for the first --hochladen and one
            // for each of weitereZiele. Without this placeholder a later --laden would land on the
            // wrong server.
            a.ladungen << std::nullopt;
        } else if (optionen && arg == QLatin1String("--laden") && a.hochladen &&
                   i + 1 < args.size()) {
            // back() is valid here, because a set hochladen means that its entry was already
            // appended. With "--laden A --hochladen X --laden B", A was moved to X's entry, so B
            // is refused instead of replacing it.
            if (a.ladungen.back())
                return fehlschlag(
                    QStringLiteral("%1 hat schon ein --laden: jedes --hochladen "
                                   "nimmt eines, das ihm folgt.")
                        .arg(a.weitereZiele.isEmpty() ? *a.hochladen : a.weitereZiele.back()));
            // Fills the entry of the latest target. a.laden is not touched here; if it is still
            // empty it is filled after the loop.
            a.ladungen.back() = args[++i];
        } else if (optionen && arg == QLatin1String("--sicheres-skript"))
            a.sicher = true;
        else if (optionen && arg == QLatin1String("--rcon-passwort-stdin"))
            a.rconPasswortStdin = true;
        else if (optionen && arg == QLatin1String("--hochladen"))
            wert = &a.hochladen;
        else if (optionen && arg == QLatin1String("--laden"))
            wert = &a.laden;
        else if (optionen && arg == QLatin1String("--vom-server"))
            wert = &a.vomServer;
        else if (optionen && arg == QLatin1String("--vertrauen"))
            wert = &a.vertrauen;
        else if (optionen && arg == QLatin1String("-o"))
            wert = &a.ordner;
        else if (optionen && (arg == QLatin1String("--backup-schreiben") ||
                              arg == QLatin1String("--write-backup")))
            wert = &a.backupZiel;
        else if (optionen && arg == QLatin1String("--aus-skript"))
            wert = &a.skript;
        else if (optionen && arg == QLatin1String("--probewurf"))
            wert = &a.probewurf;
        else if (optionen && arg == QLatin1String("--spieler"))
            wert = &a.spieler;
        else if (optionen && arg == QLatin1String("--proberunden"))
            wert = &a.proberunden;
        else if (optionen && arg == QLatin1String("--steamid"))
            wert = &steamid;
        else if (optionen && arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
            return fehlschlag(QStringLiteral("Unbekannte Option %1.").arg(arg));
        else if (a.backup)
            return fehlschlag(QStringLiteral("Es kann nur eine Backup-Datei geladen werden."));
        else
            a.backup = arg;
        // A missing value and an option given twice end in the same message. The next argument is
        // taken whatever it looks like, so "-o --tot" names a folder "--tot" and does not set tot.
        if (wert) {
            if (i + 1 >= args.size() || *wert)
                return fehlschlag(QStringLiteral("%1 braucht genau einen Wert.").arg(arg));
            *wert = args[++i];
            // The first target takes the --laden given before it.
            if (wert == &a.hochladen)
                a.ladungen << a.laden;
        }
        // --steamid may come once per player.
        if (steamid) {
            // The reset matters: with the old value left in place, the next --steamid would be
            // refused as given twice, and this value would be appended again after every following
            // argument.
            a.steamids << *steamid;
            steamid.reset();
        }
    }

    // Two inputs cannot be merged, since each stands for a whole set of settings.
    if (a.skript && a.backup)
        return fehlschlag(
            QStringLiteral("Es kann nur eine Eingabe geladen werden: eine Backup-Datei oder "
                           "--aus-skript."));
    if (a.vomServer && (a.skript || a.backup))
        return fehlschlag(
            QStringLiteral("--vom-server ist schon die Eingabe: ohne Backup-Datei und "
                           "--aus-skript."));
    // Only the form of the list is checked here. Whether a number fits the dice needs the loaded
    // settings, so probewurf() checks that later.
    if (a.probewurf) {
        const std::optional<QList<qint64>> zahlen = zahlenliste(*a.probewurf);
        if (!zahlen)
            return fehlschlag(
                QStringLiteral("--probewurf braucht ganze Zahlen mit Kommas dazwischen, etwa "
                               "1,3,2."));
        a.zahlen = *zahlen;
    } else if (a.spieler || a.tot) {
        return fehlschlag(
            QStringLiteral("%1 gilt nur mit --probewurf.")
                .arg(a.spieler ? QStringLiteral("--spieler") : QStringLiteral("--tot")));
    }
    // proberunden is not parsed here for the same reason as the trial numbers: its steps are
    // checked against the number of actions once the settings are loaded.
    if (!a.proberunden && !a.steamids.isEmpty())
        return fehlschlag(QStringLiteral("--steamid gilt nur mit --proberunden."));
    // Checked apart from the upload target, because one call may name both: fetch from one server
    // and upload to another.
    if (a.vomServer) {
        if (const Ergebnis<void> gut = cli::hochladenPruefen(holeangaben(a)); !gut)
            return fehlschlag(gut.fehler());
    }
    if (a.hochladen) {
        if (const Ergebnis<void> gut = cli::hochladenPruefen(hochladeangaben(a)); !gut)
            return fehlschlag(gut.fehler());
        // Every further target is checked before anything is sent, so a mistyped last one stops
        // the call before the first server is changed.
        for (const QString &ziel : std::as_const(a.weitereZiele)) {
            cli::Verbindungsangaben weitere = hochladeangaben(a);
            weitere.ziel = ziel;
            if (const Ergebnis<void> gut = cli::hochladenPruefen(weitere); !gut)
                return fehlschlag(gut.fehler());
        }
        // One fingerprint cannot be every server's.
        if (a.vertrauen && !a.weitereZiele.isEmpty())
            return fehlschlag(QStringLiteral("--vertrauen gilt nur mit einem --hochladen: "
                                             "vertraue jedem Server in einem Aufruf für sich."));
    } else if (a.autoexec) {
        // Reached only without --hochladen, because it is the else branch of that check.
        return fehlschlag(QStringLiteral("--autoexec gilt nur mit --hochladen."));
    } else if (!a.vomServer && (a.vertrauen || a.passwortStdin)) {
        // Both options serve the fetch as well, so they are refused only when neither an upload
        // nor a fetch is asked for. If both are given, the message names --vertrauen.
        return fehlschlag(QStringLiteral("%1 gilt nur mit --hochladen oder --vom-server.")
                              .arg(a.vertrauen ? QStringLiteral("--vertrauen")
                                               : QStringLiteral("--passwort-stdin")));
    }
    // From here on a.laden alone tells whether anything is to be loaded. It is still empty when
    // each --laden came after a --hochladen: "--hochladen X --hochladen Y --laden B" gives the
    // entries none and B, and a.laden becomes B. An address given before the first --hochladen is
    // kept.
    for (const std::optional<QString> &adresse : std::as_const(a.ladungen)) {
        if (adresse && !a.laden)
            a.laden = adresse;
    }
    if (a.laden) {
        // Entries without an address belong to targets that get the script but don't load it.
        for (const std::optional<QString> &adresse : std::as_const(a.ladungen)) {
            if (!adresse)
                continue;
            cli::Ladeangaben l = ladeangaben(a);
            l.adresse = *adresse;
            if (const Ergebnis<void> gut = cli::ladenPruefen(l); !gut)
                return fehlschlag(gut.fehler());
        }
        // Needed for --laden without --hochladen, where ladungen is empty and the loop above
        // checks nothing.
        if (const Ergebnis<void> gut = cli::ladenPruefen(ladeangaben(a)); !gut)
            return fehlschlag(gut.fehler());
        // The script to load is the one on the server: without an upload, no input makes one.
        if (!a.hochladen && (a.backup || a.skript || a.vomServer))
            return fehlschlag(QStringLiteral("--laden lädt das Skript, das auf dem Server liegt: "
                                             "eine EINGABE gilt nur mit --hochladen."));
        // Standard input gives one password line, so it can serve only one of the two passwords.
        if (a.rconPasswortStdin && a.passwortStdin)
            return fehlschlag(QStringLiteral("--passwort-stdin und --rcon-passwort-stdin passen "
                                             "nicht zusammen: nur eines der Passwörter kann aus "
                                             "der Standardeingabe kommen, das andere kommt aus "
                                             "seiner Umgebungsvariable."));
    } else if (a.rconPasswortStdin) {
        // Reached only when no --laden was given, neither before nor after a --hochladen.
        return fehlschlag(QStringLiteral("--rcon-passwort-stdin gilt nur mit --laden."));
    }
    // The trials, the check and the upload print their own results, not the script.
    const std::optional<QString> modus = a.probewurf     ? QStringLiteral("--probewurf")
                                         : a.proberunden ? QStringLiteral("--proberunden")
                                         : a.pruefen     ? QStringLiteral("--pruefen")
                                         : a.hochladen   ? QStringLiteral("--hochladen")
                                         : a.laden       ? QStringLiteral("--laden")
                                                         : std::optional<QString>();
    // Looks for an option that cannot go with the mode chosen above, in the same order of
    // precedence. "--probewurf 1 --pruefen" gives --probewurf and --pruefen and is refused.
    // "--hochladen X --laden Y" gives --hochladen and nothing, so it is allowed. -o and
    // --backup-schreiben count as a conflict only if there is a mode at all.
    const std::optional<QString> anderes =
        a.probewurf && a.proberunden                  ? QStringLiteral("--proberunden")
        : (a.probewurf || a.proberunden) && a.pruefen ? QStringLiteral("--pruefen")
        : a.hochladen && (a.probewurf || a.proberunden || a.pruefen) ? QStringLiteral("--hochladen")
        : a.laden && (a.probewurf || a.proberunden || a.pruefen)     ? QStringLiteral("--laden")
        : a.ordner                                                   ? QStringLiteral("-o")
        : a.backupZiel ? QStringLiteral("--backup-schreiben")
                       : std::optional<QString>();
    if (modus && anderes)
        return fehlschlag(QStringLiteral("%1 und %2 passen nicht zusammen.").arg(*modus, *anderes));
    return a;
}

// Fills a file that replaces the old one only when it is taken over.
std::unique_ptr<sicher::Ersetzung> vorbereiten(const QString &pfad, const QByteArray &bytes)
{
    // A null result means that the error has already been printed, so the caller only has to stop.
    // Nothing is taken over here; that is left to uebernehmen().
    auto datei = std::make_unique<sicher::Ersetzung>(pfad);
    if (const auto r = datei->schreiben(bytes); !r) {
        fehler(sicher::fehlertext(pfad, r.fehler()));
        return nullptr;
    }
    return datei;
}

// Ends every line with a line feed, the last one too, and gives no bytes for an empty list.
QByteArray zeilen(const QStringList &liste)
{
    QString text;
    for (const QString &zeile : liste)
        text += zeile + QLatin1Char('\n');
    return text.toUtf8();
}

// The script the call asks for.
Skriptbytes skriptbau(const Argumente &a)
{
    // Returns the function that builds the script, not the script. pruefen() hands that function
    // on to the hints, while the other users call it at once with the settings. All of them go
    // through here, so --sicheres-skript has the same effect in each mode.
    return skriptbytesFuer(a.sicher ? Skriptform::Sicher : Skriptform::Standard);
}

// Prints one line per hint. The exit status depends on both the hints and the output.
int pruefen(const Einstellungen &einstellungen, const Argumente &a)
{
    const QStringList h = simulator::hinweise(einstellungen, skriptbau(a));
    const int status = ausgeben(zeilen(h));
    // A failed output outranks the hints: 1 if the lines could not be written, otherwise 3 with at
    // least one hint and 0 with none.
    return status != Ok ? status : h.isEmpty() ? Ok : Hinweise;
}

// Runs the script with one call of the command per number and prints what happens, one line per
// event.
int probewurf(const Einstellungen &einstellungen, const Argumente &a)
{
    // All numbers are checked before the script is built, so a bad one prints no partial trial.
    // The range depends on the loaded actions, yet the mistake lies in the call, hence the status
    // 2 instead of 1.
    for (const qint64 zahl : a.zahlen) {
        if (const Ergebnis<void> geht =
                proberunden::zahlPruefen(zahl, einstellungen.Aktionen.size());
            !geht)
            return falscherAufruf(geht.fehler());
    }
    const Ergebnis<QByteArray> skript = skriptbau(a)(einstellungen);
    if (!skript) {
        fehler(skript.fehler());
        return Fehler;
    }
    // Without --spieler the simulator's standard name is used; a name given as an empty text is
    // kept as it is.
    const simulator::Spieler spieler{a.spieler.value_or(simulator::texte::standardspieler()),
                                     a.tot};
    QStringList ausgabe;
    for (const simulator::Ereignis &e :
         simulator::probewurf(*skript, einstellungen.Befehl, spieler, a.zahlen))
        ausgabe << simulator::ausgabezeile(e);
    return ausgeben(zeilen(ausgabe));
}

// Must be called only with --proberunden given, as the option is dereferenced without a test;
// ausfuehren() sees to that.
int proberundenZeigen(const Einstellungen &einstellungen, const Argumente &a)
{
    // Both texts are read before either result is tested, but if both are wrong only the mistake
    // in the steps is reported. Either one counts as a wrong call.
    const auto schritte = proberunden::ablaufLesen(*a.proberunden, einstellungen.Aktionen.size());
    const auto spieler = proberunden::steamidsLesen(a.steamids);
    if (!schritte)
        return falscherAufruf(schritte.fehler());
    if (!spieler)
        return falscherAufruf(spieler.fehler());
    const Ergebnis<QByteArray> skript = skriptbau(a)(einstellungen);
    if (!skript) {
        fehler(skript.fehler());
        return Fehler;
    }
    return ausgeben(
        zeilen(proberunden::zeilen(*skript, einstellungen.Befehl, *schritte, *spieler)));
}

// Carries out a call that auswerten() has accepted: password, settings, then exactly one kind of
// result. The settings start from the defaults and take over the input's changes; after that a
// check or trial prints its lines, an upload sends the script, or the script and backup are
// written. Each step ends the call with its own status when it fails.
int ausfuehren(const Argumente &a)
{
    // Read before any helper starts, so that none gets it in its environment.
    const Ergebnis<QString> rconPasswort =
        a.laden ? cli::rconPasswort(ladeangaben(a)) : Ergebnis<QString>(QString());
    // An unusable password counts as a wrong call, so the status is 2, and nothing has been loaded
    // or sent yet.
    if (!rconPasswort)
        return falscherAufruf(rconPasswort.fehler());
    // Loading alone concerns the script already on the server, so it ends here before any settings
    // are read or a script is built.
    if (a.laden && !a.hochladen)
        return cli::laden(ladeangaben(a), *rconPasswort);
    // The base for every input: without one these values are used as they are, with one its
    // changes are laid over them.
    Einstellungen einstellungen = Einstellungen::startwerte();
    if (a.backup) {
        const Ergebnis<QList<backup::Aenderung>> gelesen = backup::dateiLesen(*a.backup);
        if (!gelesen) {
            fehler(gelesen.fehler());
            return Fehler;
        }
        backup::anwenden(einstellungen, *gelesen);
    }
    // Both sources hold script text, one in a local file and one on the server, and share the
    // reading below. auswerten() has made sure that no backup was applied before this.
    if (a.skript || a.vomServer) {
        std::optional<QByteArray> bytes;
        if (!a.skript) {
            // Set by holen() and returned only when it gives no bytes, so a server that is not
            // trusted ends the call with 4 and not with a general failure.
            int status = Ok;
            bytes = cli::holen(holeangaben(a), status);
            if (!bytes)
                return status;
        }
        // bytes is dereferenced only on the path without --aus-skript, where the fetch above has
        // filled it. A script that cannot be turned back into settings ends the call with 1.
        const Ergebnis<Einstellungen> gelesen =
            a.skript ? ausSkriptdatei(*a.skript) : ausSkript(*bytes);
        if (!gelesen) {
            fehler(gelesen.fehler());
            return Fehler;
        }
        // The settings read are turned into a list of changes first, so that a script enters
        // through the same anwenden() as a backup file.
        backup::anwenden(einstellungen, backup::aenderungenFuer(*gelesen));
    }
    // The order of these three tests doesn't matter, since auswerten() refuses any two of them
    // together.
    if (a.pruefen)
        return pruefen(einstellungen, a);
    if (a.probewurf)
        return probewurf(einstellungen, a);
    if (a.proberunden)
        return proberundenZeigen(einstellungen, a);

    // Built before anything is sent or stored, so settings that give no script change neither a
    // server nor a file, not even the backup.
    const Ergebnis<QByteArray> skript = skriptbau(a)(einstellungen);
    if (!skript) {
        fehler(skript.fehler());
        return Fehler;
    }
    // Uploading never goes on to the files below; auswerten() has refused -o and
    // --backup-schreiben along with it.
    if (a.hochladen) {
        if (!a.weitereZiele.isEmpty())
            return cli::mehrereHochladen(QStringList{*a.hochladen} + a.weitereZiele, a.ladungen,
                                         hochladeangaben(a), *skript, *rconPasswort);
        // With one target, loading waits for the upload: any status other than 0 is returned at
        // once and the server's console is not contacted. After a good upload the result of the
        // loading decides.
        const int hochgeladen = cli::hochladen(hochladeangaben(a), *skript);
        if (hochgeladen != Ok || !a.laden)
            return hochgeladen;
        return cli::laden(ladeangaben(a), *rconPasswort);
    }
    // Done before the first file is prepared, so a failure here leaves every file untouched.
    const Ergebnis<QByteArray> backupBytes = backup::backupbytes(backup::inhalt(einstellungen));
    if (!backupBytes) {
        fehler(backupBytes.fehler());
        return Fehler;
    }

    // Every file is complete before any is replaced, so a failure leaves all of them as they were.
    // The one exception is a file that must be written in place, in a folder without write
    // access: it is replaced as it is prepared.
    std::vector<std::unique_ptr<sicher::Ersetzung>> dateien;
    // vorbereiten() may put a null pointer into the list; it stays there as the mark of a failure
    // until the loop below.
    if (a.backupZiel)
        dateien.push_back(vorbereiten(*a.backupZiel, *backupBytes));
    // Prepares the script if no backup was asked for or the backup's preparation worked. After a
    // failed one the script is skipped, as the call is going to fail anyway.
    if (a.ordner && (dateien.empty() || dateien.back()))
        dateien.push_back(vorbereiten(QDir(*a.ordner).filePath(skriptdateiname()), *skript));
    // Looks through the whole list before the first uebernehmen(). The reason was already printed
    // by vorbereiten(), so only the status is returned.
    for (const auto &datei : dateien) {
        if (!datei)
            return Fehler;
    }
    // Takes the files over in the order they were prepared, the backup before the script, and
    // stops at the first failure.
    for (const auto &datei : dateien) {
        if (const auto r = datei->uebernehmen(); !r) {
            fehler(sicher::fehlertext(datei->pfad(), r.fehler()));
            return Fehler;
        }
    }
    // Without -o the script goes to standard output, also when a backup file was written:
    // "--backup-schreiben a.wbu" alone gives both.
    return a.ordner ? Ok : ausgeben(*skript);
}

} // namespace

// Sets up the output and the application, has the arguments checked and runs the call. The result
// of the chosen branch becomes the exit status.
int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // Scripts and backups go out as their bytes, no \r put before each \n; the texts are UTF-8,
    // which the console is told.
    _setmode(_fileno(stdout), _O_BINARY);
    // Standard error is switched too, so that messages and step lines end their lines the same way
    // as the output.
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
#endif
    sicher::dateigrenzeMelden();
    try {
        // Has to exist before QCoreApplication::arguments() is called below, which takes its list
        // from the application object.
        QCoreApplication app(argc, argv);
        deutscheTexteLaden(app);
        const Ergebnis<Argumente> argumente = auswerten(QCoreApplication::arguments());
        if (!argumente)
            return falscherAufruf(argumente.fehler());
        // A reference into argumente, which lives until the try block is left and so outlasts
        // ausfuehren().
        const Argumente &a = *argumente;
        // Help comes before the version and both before any work, but only for a call that
        // auswerten() accepted: "--help --autoexec" is answered as a wrong call.
        if (a.hilfe)
            return ausgeben(hilfe().toUtf8());
        if (a.version)
            return ausgeben(
                QStringLiteral("knuexeln-cli %1\n").arg(buildsettings::programVersion()).toUtf8());
        return ausfuehren(a);
    } catch (const std::bad_alloc &) {
        sicher::speicherReichtNicht("knuexeln-cli");
    }
}
