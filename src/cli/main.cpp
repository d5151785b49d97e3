// knuexeln-cli: writes the script (and optionally a backup) without the window.
#include "generator/sicherspeichern.h"
#include "generator/skripterstellen.h"
#include "generator/windows1252.h"
#include "settings/backup.h"
#include "settings/uebersetzung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <memory>
#include <optional>
#include <vector>

namespace
{

enum Exit { Ok = 0, Fehler = 1, Aufruf = 2 };

QString hilfe()
{
    return QStringLiteral(
        "Aufruf: knuexeln-cli [-o ORDNER] [--write-backup DATEI] [BACKUP]\n"
        "\n"
        "Schreibt das Knüxeln-Skript für die Start-Einstellungen oder, mit BACKUP,\n"
        "für die Einstellungen der Backup-Datei (*.wbu), so wie der Knüxeln-Maker sie lädt.\n"
        "\n"
        "  -o ORDNER             das Skript als ORDNER/es_knuexeln.txt speichern\n"
        "                        (ohne -o geht es auf die Standardausgabe)\n"
        "  --write-backup DATEI  die Einstellungen auch als Backup in DATEI speichern\n"
        "  -h, --help            diese Hilfe zeigen\n");
}

void fehler(const QString &text)
{
    QTextStream(stderr) << "knuexeln-cli: " << text << Qt::endl;
}

struct Argumente {
    std::optional<QString> ordner;
    std::optional<QString> backupZiel;
    std::optional<QString> backup;
    bool hilfe = false;
};

// Nothing when the arguments make no sense; the reason has been printed.
std::optional<Argumente> auswerten(const QStringList &args)
{
    Argumente a;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            a.hilfe = true;
        } else if (arg == QLatin1String("-o") || arg == QLatin1String("--write-backup")) {
            std::optional<QString> &ziel = arg == QLatin1String("-o") ? a.ordner : a.backupZiel;
            if (i + 1 >= args.size() || ziel) {
                fehler(QStringLiteral("%1 braucht genau einen Wert.").arg(arg));
                return std::nullopt;
            }
            ziel = args[++i];
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            fehler(QStringLiteral("Unbekannte Option %1.").arg(arg));
            return std::nullopt;
        } else if (a.backup) {
            fehler(QStringLiteral("Es kann nur eine Backup-Datei geladen werden."));
            return std::nullopt;
        } else {
            a.backup = arg;
        }
    }
    return a;
}

// Opens and fills a file that replaces the old one only on commit.
std::unique_ptr<QSaveFile> vorbereiten(const QString &pfad, const QByteArray &bytes)
{
    auto datei = std::make_unique<QSaveFile>(pfad);
    if (!sicher::schreiben(*datei, bytes)) {
        fehler(sicher::fehlertext(pfad, datei->errorString()));
        return nullptr;
    }
    return datei;
}

int ausfuehren(const Argumente &a)
{
    Einstellungen einstellungen = Einstellungen::startwerte();
    if (a.backup) {
        const backup::Lesen gelesen = backup::dateiLesen(*a.backup);
        if (!gelesen.fehler.isEmpty()) {
            fehler(gelesen.fehler);
            return Fehler;
        }
        backup::anwenden(einstellungen, gelesen.aenderungen);
    }

    const std::optional<QByteArray> skript = skriptdatei(skripterstellen(einstellungen));
    const std::optional<QByteArray> backupBytes =
        windows1252::encode(backup::inhalt(einstellungen));
    if (!skript || !backupBytes) {
        fehler(sicher::nichtDarstellbar());
        return Fehler;
    }

    // Every file is complete before any is replaced, so a failure leaves all of them as they were.
    std::vector<std::unique_ptr<QSaveFile>> dateien;
    if (a.backupZiel)
        dateien.push_back(vorbereiten(*a.backupZiel, *backupBytes));
    if (a.ordner)
        dateien.push_back(vorbereiten(QDir(*a.ordner).filePath(skriptdateiname()), *skript));
    for (const auto &datei : dateien) {
        if (!datei)
            return Fehler;
    }
    for (const auto &datei : dateien) {
        if (!datei->commit()) {
            fehler(sicher::fehlertext(datei->fileName(), datei->errorString()));
            return Fehler;
        }
    }
    if (!a.ordner) {
        QFile ausgabe;
        if (!ausgabe.open(stdout, QIODevice::WriteOnly) ||
            ausgabe.write(*skript) != skript->size() || !ausgabe.flush()) {
            fehler(QStringLiteral("Die Standardausgabe kann nicht geschrieben werden."));
            return Fehler;
        }
    }
    return Ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    deutscheTexteLaden(app);
    const std::optional<Argumente> argumente = auswerten(QCoreApplication::arguments());
    if (!argumente) {
        QTextStream(stderr) << hilfe();
        return Aufruf;
    }
    if (argumente->hilfe) {
        QTextStream(stdout) << hilfe();
        return Ok;
    }
    return ausfuehren(*argumente);
}
