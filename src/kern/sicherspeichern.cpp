/*
 * Provides the system-independent side of saving and reading files: the order of the steps, the
 * names of temporary files and the German wording of errors. speichern() hands the work to
 * Ersetzung and lesen() to Lesedatei. fehlertext() chooses its wording by how a reason begins, so
 * the reasons and that check depend on each other. tempName() and istTempName() likewise share one
 * name pattern and must change together.
 */
#include "kern/sicherspeichern.h"
#include "kern/sicherspeichern_p.h"

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

// What the safe save says and does the same way on every system.
namespace sicher
{

// fehlertext() recognises this case by the opening words, so a reason that uses this text must
// start with it. It reads on from the sentence there that says the file is written.
QString nichtAufDemDatentraeger()
{
    return QStringLiteral("Sie ist aber womöglich noch nicht dauerhaft auf dem Datenträger; ein "
                          "Stromausfall könnte die alte Datei zurückbringen. ");
}

// When schreiben() fails, its error is returned at once and uebernehmen() is not reached. Errors
// come back as they are, without the wrapping that lesen() does; fehlertext() adds the path.
Ergebnis<void> speichern(const QString &pfad, const QByteArray &bytes)
{
    Ersetzung ersetzung(pfad);
    if (auto r = ersetzung.schreiben(bytes); !r)
        return r;
    return ersetzung.uebernehmen();
}

QString fehlertext(const QString &pfad, const QString &grund)
{
    // Here the new content is in place and only its durability is in doubt, so the message must
    // not say that saving failed.
    if (grund.startsWith(nichtAufDemDatentraeger()))
        return QStringLiteral("Die Datei \"%1\" ist geschrieben.\n%2")
            .arg(QDir::toNativeSeparators(pfad), grund);
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n%2")
        .arg(QDir::toNativeSeparators(pfad), grund);
}

QString lesefehlertext(const QString &pfad, const QString &grund)
{
    // The path as the system writes it: one kind of slash in a message on Windows too.
    return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
        .arg(QDir::toNativeSeparators(pfad), grund);
}

// A file of exactly hoechstgroesse bytes is still accepted. zuGross is returned unchanged, while
// other failures are wrapped with the path.
Ergebnis<QByteArray> lesen(const QString &pfad, qint64 hoechstgroesse, const QString &zuGross)
{
    Lesedatei datei;
    const Ergebnis<qint64> groesse = datei.oeffnen(pfad);
    if (!groesse)
        return fehlschlag(lesefehlertext(pfad, groesse.fehler()));
    // A file too large is refused before it is read, one that grew past the limit meanwhile once
    // it is.
    if (*groesse > hoechstgroesse)
        return fehlschlag(zuGross);
    // One byte beyond the limit is asked for so that growth shows: with a limit of 100, a result
    // of 101 bytes is refused below, where a read capped at 100 would pass as complete.
    // hoechstgroesse must therefore be below the largest qint64.
    Ergebnis<QByteArray> bytes = datei.lesen(hoechstgroesse + 1, *groesse + 1);
    if (!bytes)
        return fehlschlag(lesefehlertext(pfad, bytes.fehler()));
    if (bytes->size() > hoechstgroesse)
        return fehlschlag(zuGross);
    return bytes;
}

QString nichtDarstellbar()
{
    return QStringLiteral("Die Einstellungen enthalten Zeichen, die Windows-1252 nicht "
                          "darstellen kann.");
}

namespace
{

// istTempName() counts back by this length, so after a change it no longer recognises leftovers
// with the old one.
constexpr qsizetype zufallslaenge = 8;
constexpr char zufallszeichen[] = "0123456789abcdefghijklmnopqrstuvwxyz";

} // namespace

// "a.cfg" becomes ".a.cfg", then tempMarke, then eight random characters. Nothing here checks
// whether the name is taken; the random part only makes a clash unlikely.
QByteArray tempName(const QByteArray &name)
{
    QByteArray temp = '.' + name + tempMarke;
    // The alphabet has 36 characters, so the index runs from 0 to 35 and misses the closing NUL. A
    // changed alphabet needs a changed bound.
    for (qsizetype i = 0; i < zufallslaenge; ++i)
        temp += zufallszeichen[QRandomGenerator::global()->bounded(36)];
    return temp;
}

bool istTempName(const QByteArray &name)
{
    // Where the marker must begin, counted from the end. It is at least 2 for a real name, one
    // place for the dot and one for a character of the name; a short name makes it negative, which
    // has to be caught before sliced() is called.
    const qsizetype marke = name.size() - zufallslaenge - qsizetype(std::strlen(tempMarke));
    if (!name.startsWith('.') || marke < 2 || !name.sliced(marke).startsWith(tempMarke))
        return false;
    return std::all_of(name.cend() - zufallslaenge, name.cend(), [](char c) {
        // strchr() also finds the terminating NUL of the alphabet, so a NUL byte in the name has
        // to be ruled out separately.
        return c != '\0' && std::strchr(zufallszeichen, c) != nullptr;
    });
}

namespace texte
{

QString keinPlatz()
{
    return QStringLiteral("Kein Platz mehr auf dem Datenträger.");
}

QString kontingentErschoepft()
{
    return QStringLiteral("Das Speicherkontingent (Quota) ist erschöpft.");
}

QString einAusgabefehler()
{
    return QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den Datenträger.");
}

// Meant for something already known not to be a regular file: a kind not named here is reported as
// "etwas anderes".
QString keineDatei(Art art)
{
    if (art == Art::Ordner)
        return QStringLiteral("Das ist ein Ordner.");
    const QString name = art == Art::Geraet   ? QStringLiteral("ein Gerät")
                         : art == Art::Pipe   ? QStringLiteral("eine Pipe (FIFO)")
                         : art == Art::Socket ? QStringLiteral("ein Socket")
                                              : QStringLiteral("etwas anderes");
    return QStringLiteral("Das ist keine gewöhnliche Datei, sondern %1.").arg(name);
}

// The first half of a sentence, to be appended to a reason: it opens with a line break and ends in
// "; ", so a lower-case clause such as alterInhaltErhalten() or sicherungGescheitert() has to
// follow.
QString anOrtUndStelle()
{
    return QStringLiteral("\nWeil der Ordner keine neuen Dateien aufnimmt, wird die Datei an Ort "
                          "und Stelle überschrieben; ");
}

QString alterInhaltErhalten()
{
    return QStringLiteral("ihr alter Inhalt ist erhalten.");
}

// Has no full stop, so that liegtIn() can follow with its own semicolon and close the sentence.
QString alterInhaltVerloren()
{
    return QStringLiteral("ihr alter Inhalt konnte nicht wiederhergestellt werden");
}

QString liegtIn(const QString &kopie)
{
    return QStringLiteral("; er liegt in \"%1\".").arg(kopie);
}

QString sicherungGescheitert(const QString &wo)
{
    return QStringLiteral("zuvor wird ihr alter Inhalt in \"%1\" gesichert, und das gelang "
                          "nicht. Die Datei ist unverändert.")
        .arg(wo);
}

QString fruehereSicherung(const QString &kopie)
{
    return QStringLiteral("Eine frühere Sicherung ihres alten Inhalts liegt noch in \"%1\" und "
                          "wird nicht überschrieben.")
        .arg(kopie);
}

// Both values go in with one arg() call, so a "%2" inside grund stays as it is; chained calls
// would replace it. grund lands in brackets within the sentence.
QString nichtZurueckgeschrieben(const QString &grund, const QString &kopie)
{
    return QStringLiteral("Ein früheres Speichern an Ort und Stelle wurde unterbrochen, und ihr "
                          "alter Inhalt konnte nicht zurückgeschrieben werden (%1). Er liegt in "
                          "\"%2\".")
        .arg(grund, kopie);
}

} // namespace texte

} // namespace sicher
