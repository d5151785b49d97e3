/*
 * Turns error numbers and file modes into the German sentences a user reads when a save or a load
 * fails. One switch maps the errno value to its text, and the small functions below it wrap that
 * text as a failure result. Two of them first catch a number whose general text would mislead
 * after one particular call, then hand the rest to the shared table. No state is kept: the number
 * comes in as an argument, so the caller must read errno before another system call can overwrite
 * it.
 */
#include "kern/sicherspeichern_linux_p.h"
#include "kern/sicherspeichern_p.h"

#include <cerrno>
#include <sys/stat.h>

// The causes of a failed save or load on Linux, in words: the errno table.
namespace sicher
{

// Every cause a save or a load can meet, in words.
QString ursache(int fehler)
{
    switch (fehler) {
    case ENOSPC:
        // Full disk, used-up quota and I/O error take their wording from texte, which the Windows
        // table uses too, so both systems say the same.
        return texte::keinPlatz();
    case EDQUOT:
        return texte::kontingentErschoepft();
    case EIO:
        return texte::einAusgabefehler();
    case EFBIG:
        return QStringLiteral("Die Datei wäre größer, als das System oder die Grenze für "
                              "Dateigrößen (ulimit -f) erlaubt.");
    case EACCES:
        return QStringLiteral("Zugriff verweigert.");
    case EPERM:
        return QStringLiteral("Die Aktion ist nicht erlaubt.");
    case ENOENT:
        return QStringLiteral("Die Datei oder ein Ordner auf dem Weg dorthin existiert nicht.");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case EISDIR:
        // The same sentence that keineDatei gives for a folder's mode, whether the folder was
        // noticed by its mode or by a failed call.
        return texte::keineDatei(texte::Art::Ordner);
    case ELOOP:
        return QStringLiteral("Zu viele symbolische Verweise hintereinander.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name ist zu lang.");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist nur lesbar eingehängt.");
    case ETXTBSY:
        return QStringLiteral("Die Datei wird gerade als Programm ausgeführt.");
    case EBUSY:
        return QStringLiteral("Die Datei oder das Gerät ist belegt.");
    // EINVAL can blame the name or the file system, so the text offers both. When renameat2
    // reports it in anlegen, linkat is tried first and only that call's error can get here.
    case EINVAL:
        return QStringLiteral("Der Name ist ungültig, oder das Dateisystem unterstützt den Vorgang "
                              "nicht.");
    // On Linux EOPNOTSUPP has the same value, so a case of its own would not compile.
    case ENOTSUP:
        return QStringLiteral("Der Vorgang wird vom Dateisystem nicht unterstützt.");
    case ENOMEM:
        return QStringLiteral("Der Arbeitsspeicher reicht nicht.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele offene Dateien.");
    case EEXIST:
        return QStringLiteral("Die Datei existiert bereits.");
    case EXDEV:
        return QStringLiteral("Die Datei liegt auf einem anderen Dateisystem.");
    // EWOULDBLOCK is the same number on Linux and gets this text too.
    case EAGAIN:
        return QStringLiteral("Die Datei hat sich währenddessen geändert; bitte erneut "
                              "versuchen.");
    case EINTR:
        return QStringLiteral("Der Vorgang wurde unterbrochen.");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Das Gerät ist nicht vorhanden.");
    case EOVERFLOW:
        return QStringLiteral("Die Datei ist zu groß.");
    case ESTALE:
        return QStringLiteral("Die Datei auf dem Netzlaufwerk ist nicht mehr gültig.");
    case ENOLCK:
        return QStringLiteral("Die Datei kann nicht gesperrt werden.");
    case EMLINK:
        return QStringLiteral("Zu viele Verweise auf die Datei.");
    case ETIMEDOUT:
        return QStringLiteral("Das Netzlaufwerk antwortet nicht.");
    case EBADF:
        return QStringLiteral("Die Datei ist nicht geöffnet.");
    case ENOTCONN:
        return QStringLiteral("Die Verbindung zum Netzlaufwerk ist getrennt.");
    case ENOKEY:
        return QStringLiteral("Der Schlüssel für das verschlüsselte Verzeichnis fehlt.");
    case EUCLEAN:
        return QStringLiteral("Das Dateisystem ist beschädigt.");
    case EILSEQ:
        return QStringLiteral("Der Name enthält Zeichen, die das Dateisystem nicht annimmt.");
    case ENOSYS:
        return QStringLiteral("Das System kennt diesen Vorgang nicht.");
    case E2BIG:
    case ERANGE:
        return QStringLiteral("Ein Wert ist zu groß für das Dateisystem.");
    default:
        // The number stays in the text so that an unlisted error can still be looked up: ECHILD,
        // 10, gives "Unbekannter Fehler (Nummer 10)."
        return QStringLiteral("Unbekannter Fehler (Nummer %1).").arg(fehler);
    }
}

// Takes the whole st_mode, as the S_IS macros mask out the permission bits: 040755 is a folder. A
// regular file would end up as Art::Anderes, so callers must rule it out beforehand.
QString keineDatei(mode_t modus)
{
    using texte::Art;
    return texte::keineDatei(S_ISDIR(modus)                     ? Art::Ordner
                             : S_ISCHR(modus) || S_ISBLK(modus) ? Art::Geraet
                             : S_ISFIFO(modus)                  ? Art::Pipe
                             : S_ISSOCK(modus)                  ? Art::Socket
                                                                : Art::Anderes);
}

// The result can be returned from functions with different Ergebnis types, as ordnerOeffnen and
// nachholen do.
Fehlschlag gescheitert(int fehler)
{
    return fehlschlag(ursache(fehler));
}

// For an open with O_NOFOLLOW, where ELOOP means a link at the name, not a chain of them.
Fehlschlag ohneVerweis(int fehler)
{
    if (fehler == ELOOP)
        return fehlschlag(QStringLiteral("Wo kein symbolischer Verweis sein darf, liegt einer."));
    return gescheitert(fehler);
}

// For tempAnlegen, where EEXIST means that every name it tried was taken.
Fehlschlag tempGescheitert(int fehler)
{
    // The table's text for EEXIST would say that the file exists already, though only temporary
    // names were taken.
    if (fehler == EEXIST)
        return fehlschlag(
            QStringLiteral("Es fand sich kein freier Name für die vorläufige Datei."));
    return gescheitert(fehler);
}

} // namespace sicher
