/*
 * Turns what a failed request left behind into one message for the user, with the cause and what
 * to do. grund() goes by the most telling sign first: a greeting in another protocol, then a
 * refused login whose reply speaks of encryption, then a full disk or a timeout of our own, and
 * only then libcurl's code. speicherVoll() stands apart because the upload also uses its text when
 * a transfer breaks off while the server still answers.
 */
#include "netz/fehlertexte.h"

#include <QRegularExpression>
#include <curl/curl.h>

namespace netz
{

QString speicherVoll()
{
    return QStringLiteral("Der Server nimmt die Datei nicht an, sein Speicher ist voll: schaffe "
                          "dort Platz oder frag den Anbieter.");
}

QString grund(const Fehlerbild &bild, const Ziel &ziel, bool hochladen, const QString &ordner)
{
    const auto code = CURLcode(bild.curlcode);
    const QString adresse = QStringLiteral("%1:%2").arg(ziel.host).arg(ziel.port);
    const long antwort = bild.antwortcode;
    QString grund;
    // 451, 452 and 552 are FTP's answers for a file the server could not write whole: a full
    // disk or quota, as vsftpd says when writing fails.
    const bool voll = hochladen && (antwort == 451 || antwort == 452 || antwort == 552);
    // Matches parts of words in either case, so "530 Must use encryption" is found through
    // "encrypt". Static, so the pattern is built once.
    static const QRegularExpression verschluesselt(QStringLiteral("encrypt|TLS|SSL|secure|verschl"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QString &letzte = bild.antwortzeile;
    // Comes before the code, which in this case only says how talking the wrong protocol ended.
    if (bild.fremderGruss) {
        grund = ziel.art == Ziel::Art::Sftp
                    ? QStringLiteral("%1 spricht FTP, nicht SFTP: wähle FTP oder FTP mit TLS, "
                                     "oder den SFTP-Port des Servers (meist 22).")
                          .arg(adresse)
                    : QStringLiteral("%1 spricht SFTP (SSH), nicht FTP: wähle SFTP.").arg(adresse);
    } else if (code == CURLE_LOGIN_DENIED && ziel.art == Ziel::Art::Ftp &&
               letzte.contains(verschluesselt)) {
        // Only for plain FTP: with TLS already chosen this advice would lead nowhere, and the
        // refusal is treated as one of user or password.
        grund = QStringLiteral("%1 verlangt eine verschlüsselte Verbindung: wähle FTP mit TLS.")
                    .arg(adresse);
    } else {
        // Our own connect, or the greeting, ran out of time.
        const bool zeit = code == CURLE_COULDNT_CONNECT && bild.zeitAbgelaufen;
        // Both flags override the code. An upload refused with 552 would otherwise read as missing
        // write permission, and our own timeout as a refused connection.
        switch (voll ? CURLE_REMOTE_DISK_FULL : zeit ? CURLE_OPERATION_TIMEDOUT : code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            grund =
                QStringLiteral("Der Server %1 ist unbekannt: prüfe seinen Namen.").arg(ziel.host);
            break;
        case CURLE_COULDNT_CONNECT:
            grund = QStringLiteral("%1 lehnt die Verbindung ab: prüfe Port und Verbindungsart und "
                                   "ob der Dienst dort läuft.")
                        .arg(adresse);
            break;
        case CURLE_OPERATION_TIMEDOUT:
            grund = QStringLiteral("%1 antwortet nicht (Zeitüberschreitung): prüfe Server, Port "
                                   "und Firewall und versuche es später noch einmal.")
                        .arg(adresse);
            break;
        case CURLE_LOGIN_DENIED:
            grund = QStringLiteral("Anmeldung als %1 abgelehnt: prüfe Benutzer und Passwort.")
                        .arg(ziel.benutzer);
            break;
        case CURLE_USE_SSL_FAILED:
            grund = QStringLiteral("%1 bietet kein TLS an: wähle FTP oder SFTP.").arg(adresse);
            break;
        case CURLE_REMOTE_DISK_FULL:
            grund = speicherVoll();
            break;
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
            // The same codes come from reading and writing, so hochladen picks the right to ask
            // for. An empty ordner is the login folder and gets words instead of a gap.
            grund = (hochladen ? QStringLiteral("Keine Berechtigung in %1: %2 braucht dort "
                                                "Schreibrechte.")
                               : QStringLiteral("Keine Berechtigung in %1: %2 braucht dort "
                                                "Leserechte."))
                        .arg(ordner.isEmpty() ? QStringLiteral("dem Anmeldeordner") : ordner,
                             ziel.benutzer);
            break;
        // All of these are taken as a connection that broke or got muddled on the way, where
        // trying again is the advice.
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_SSH:
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
        case CURLE_WEIRD_SERVER_REPLY:
            grund = QStringLiteral("Die Verbindung zu %1 ist abgerissen: versuche es noch einmal.")
                        .arg(adresse);
            break;
        default:
            // For codes without a text of their own, the number and libcurl's words are shown.
            // Those words go in last, so a percent sign in them is not taken for a placeholder.
            grund = QStringLiteral("Die Verbindung mit %1 ist fehlgeschlagen (libcurl %2: %3): "
                                   "versuche es noch einmal.")
                        .arg(adresse)
                        .arg(bild.curlcode)
                        .arg(bild.curltext);
            break;
        }
    }
    return grund;
}

} // namespace netz
