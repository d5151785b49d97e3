/*
 * Remembers server fingerprints in a text file and answers which one belongs to a host and port.
 * Lookup and rewrite both read through zeilen, which first has nurEigene refuse a list that others
 * could have changed. merken then rebuilds the whole content in memory and saves it in one go. An
 * object holds just the path, so each call reads the file afresh. The static functions compute and
 * check fingerprints or build the German texts for the user.
 */
#include "kern/vertrauen.h"

#include "kern/einstellungen.h"
#include "kern/sicherspeichern.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

// One line per server: "host:port SHA256:…".
QString schluessel(const QString &host, int port)
{
    // Lower case lets a host match however it is typed: "Example.ORG" with port 22 gives
    // "example.org:22".
    return host.toLower() + QLatin1Char(':') + QString::number(port);
}

// Far beyond any user's servers; a bigger file is no list of ours.
constexpr qint64 hoechstgroesse = 64 * 1024 * 1024;

// What the user can do about it: take the others' right to write, or, for a link, which no
// mode mends, put a file of the user's own in its place.
enum class Abhilfe { Rechte, Link };

// grund has to be a whole sentence, since the message goes on with a new one after it. All three
// texts go in through one arg call, so a percent sign in the path is not taken for a placeholder.
Fehlschlag fremd(const QString &datei, const QString &grund, Abhilfe abhilfe = Abhilfe::Rechte)
{
    const QString tun = abhilfe == Abhilfe::Link
                            ? QStringLiteral("Prüfe ihre Zeilen und lege sie als eigene Datei "
                                             "an Stelle des Links an, oder lösche den Link")
                            : QStringLiteral("Prüfe ihre Zeilen und nimm den anderen das "
                                             "Schreibrecht (chmod go-w), oder lösche sie");
    return fehlschlag(QStringLiteral("Die Liste der vertrauten Server %1 wird nicht verwendet: %2 "
                                     "So könnte ein anderer einem fremden Server das Vertrauen "
                                     "verschaffen. %3: dann fragt das Programm bei jedem Server "
                                     "von Neuem.")
                          .arg(QDir::toNativeSeparators(datei), grund, tun));
}

// Whether only the user could have put a fingerprint into the list: it is no link (whose target
// anyone may own, now or later), and neither it nor its folder is another user's or may be
// written by group or others; a sticky folder keeps others from replacing it. On Windows the
// folder in the user's profile is the user's own.
Ergebnis<void> nurEigene(const QString &datei)
{
    const QFileInfo info(datei);
    if (info.isSymLink())
        return fremd(datei,
                     QStringLiteral("sie ist ein symbolischer Link, und wer dessen Ziel "
                                    "ändern kann, bestimmt, welchen Servern das Programm "
                                    "vertraut."),
                     Abhilfe::Link);
#ifndef Q_OS_WIN
    const auto andere = [](const struct stat &st) {
        // Root is no stranger here: it can change the file whatever its mode says.
        return st.st_uid != geteuid() && st.st_uid != 0;
    };
    const auto modus = [](const struct stat &st) {
        // Four octal digits without the file type bits, the way chmod takes them, such as 0775.
        return QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    };
    struct stat st = {};
    const QString ordner = info.absolutePath();
    // A folder that cannot be examined, such as one that does not exist yet, is passed over;
    // otherwise the first merken could never create it.
    if (::stat(QFile::encodeName(ordner).constData(), &st) == 0) {
        if (andere(st))
            return fremd(datei, QStringLiteral("ihr Ordner %1 gehört einem anderen Benutzer "
                                               "(Nummer %2).")
                                    .arg(QDir::toNativeSeparators(ordner))
                                    .arg(st.st_uid));
        // A folder with mode 1777 passes thanks to its sticky bit, one with 0777 does not.
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX))
            return fremd(datei, QStringLiteral("in ihren Ordner %1 dürfen auch Gruppe oder "
                                               "andere Benutzer schreiben (Rechte %2).")
                                    .arg(QDir::toNativeSeparators(ordner), modus(st)));
    }
    // lstat judges the entry itself and follows no link; a list that is not there yet passes.
    if (::lstat(QFile::encodeName(datei).constData(), &st) == 0) {
        if (andere(st))
            return fremd(
                datei,
                QStringLiteral("sie gehört einem anderen Benutzer (Nummer %1).").arg(st.st_uid));
        if (st.st_mode & (S_IWGRP | S_IWOTH))
            return fremd(datei, QStringLiteral("auch Gruppe oder andere Benutzer dürfen sie "
                                               "ändern (Rechte %1).")
                                    .arg(modus(st)));
    }
#endif
    return {};
}

// The file's lines, none when it is not there; never a part of it.
Ergebnis<QList<QByteArray>> zeilen(const QString &datei)
{
    // Has to come before the test for existence: QFileInfo reports a link with a missing target as
    // not existing, which would otherwise pass for an empty list.
    if (const Ergebnis<void> eigen = nurEigene(datei); !eigen)
        return fehlschlag(eigen.fehler());
    if (!QFileInfo::exists(datei))
        return QList<QByteArray>();
    const Ergebnis<QByteArray> gelesen =
        sicher::lesen(datei, hoechstgroesse,
                      QStringLiteral("Die Liste der vertrauten Server %1 ist größer als %2 "
                                     "Bytes: so lang ist keine, sie bleibt unangetastet.")
                          .arg(datei)
                          .arg(hoechstgroesse));
    if (!gelesen)
        return fehlschlag(gelesen.fehler());
    QList<QByteArray> liste = gelesen->split('\n');
    // The line end after the last entry leaves an empty piece: "a\nb\n" splits into "a", "b" and
    // "".
    liste.removeAll(QByteArray());
    return liste;
}

} // namespace

Vertrauen::Vertrauen(QString datei) : m_datei(std::move(datei)) {}

QString Vertrauen::standardDatei()
{
    return datendatei(QStringLiteral("vertraute-server"));
}

QString Vertrauen::fingerabdruck(const QByteArray &bytes)
{
    // The 32 bytes of the digest make 44 base64 characters, the last of them '='; without it 43
    // remain, the length istFingerabdruck asks for.
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::OmitTrailingEquals));
}

bool Vertrauen::istFingerabdruck(const QString &text)
{
    const QString kopf = QStringLiteral("SHA256:");
    if (!text.startsWith(kopf) || text.size() != kopf.size() + 43)
        return false;
    const QByteArray teil = text.mid(kopf.size()).toLatin1();
    // The '=' is put back to complete the last group of four. Without the abort option Qt would
    // skip foreign characters instead of reporting them.
    const auto gelesen =
        QByteArray::fromBase64Encoding(teil + '=', QByteArray::AbortOnBase64DecodingErrors);
    return gelesen.decodingStatus == QByteArray::Base64DecodingStatus::Ok &&
           gelesen.decoded.size() == 32;
}

Ergebnis<std::optional<QString>> Vertrauen::vertraut(const QString &host, int port) const
{
    // The space closes the key, so that a search for port 22 does not hit the line of port 2222.
    const QByteArray gesucht = schluessel(host, port).toUtf8() + ' ';
    const Ergebnis<QList<QByteArray>> liste = zeilen(m_datei);
    if (!liste)
        return fehlschlag(liste.fehler());
    for (const QByteArray &zeile : *liste) {
        if (zeile.startsWith(gesucht)) {
            // The list is split at LF alone, so a CR before it would still hang on the line;
            // trimmed takes it off.
            const QString fp = QString::fromLatin1(zeile.mid(gesucht.size()).trimmed());
            // A line with a malformed fingerprint is passed over and the search goes on. If no
            // good one follows, the server counts as unknown, which is a success with an empty
            // optional and not a failure.
            if (istFingerabdruck(fp))
                return std::optional(fp);
        }
    }
    return std::optional<QString>();
}

Ergebnis<void> Vertrauen::merken(const QString &host, int port, const QString &fingerabdruck)
{
    const QByteArray eigene = schluessel(host, port).toUtf8() + ' ';
    const Ergebnis<QList<QByteArray>> liste = zeilen(m_datei);
    // Stops before anything is written: going on without the old lines would save a list with this
    // server alone.
    if (!liste)
        return fehlschlag(liste.fehler());
    QByteArray inhalt;
    for (const QByteArray &zeile : *liste) {
        // Drops every earlier line of this server, even several; lines of other servers are
        // carried over as they stand, and the new entry goes to the end.
        if (!zeile.startsWith(eigene))
            inhalt += zeile + '\n';
    }
    inhalt += eigene + fingerabdruck.toLatin1() + '\n';
    // A folder or list made here is writable by the user alone whatever the umask, or the next
    // read would refuse it.
    const QFileInfo info(m_datei);
    // Asked before saving, because afterwards the file is there in either case.
    const bool neu = !info.exists();
    const QFile::Permissions nurIch = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!info.dir().exists()) {
        // The folders above get the default rights; only the last one, which nurEigene looks at,
        // is made with nurIch.
        QDir().mkpath(QFileInfo(info.absolutePath()).absolutePath());
        QDir().mkdir(info.absolutePath(), nurIch);
    }
    if (const auto r = sicher::speichern(m_datei, inhalt); !r)
        return fehlschlag(sicher::fehlertext(m_datei, r.fehler()));
    // Mode 0644 has no write bit for group or others, so nurEigene accepts it. An existing list is
    // left out, so that narrower rights the user gave it are not widened here.
    if (neu)
        QFile::setPermissions(m_datei, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther);
    return {};
}

QString Vertrauen::unbekanntText(const QString &adresse, const QString &art,
                                 const QString &fingerabdruck)
{
    return QStringLiteral("Der Server %1 weist sich mit einem unbekannten Zertifikat oder "
                          "Schlüssel aus (%2): %3")
        .arg(adresse, art, fingerabdruck);
}

QString Vertrauen::frage()
{
    return QStringLiteral("Diesem Server vertrauen?");
}

QString Vertrauen::geaendertText(const QString &adresse, const QString &art, const QString &alt,
                                 const QString &neu)
{
    // The blanks after "jetzt:" put the two fingerprints exactly below each other, which makes
    // them easy to compare.
    return QStringLiteral("Warnung: Der Server %1 weist sich anders aus als beim letzten Mal "
                          "(%2).\ngemerkt: %3\njetzt:   %4\nDas kann ein Angriff sein; nichts "
                          "wurde gesendet. Frag den Betreiber des Servers, ob er das Zertifikat "
                          "oder den Schlüssel getauscht hat.")
        .arg(adresse, art, alt, neu);
}

QString Vertrauen::ersetzenFrage(const QString &adresse)
{
    // Builds only the question; the replacing is done by merken, which drops the old line.
    return QStringLiteral("Hat der Betreiber dir bestätigt, dass %1 jetzt diesen neuen "
                          "Fingerabdruck hat? Nur dann: dem neuen vertrauen und den gemerkten "
                          "ersetzen?")
        .arg(adresse);
}
